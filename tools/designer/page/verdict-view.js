// The verdict in words: closed or leaking, solvable or not, par and one shortest solution,
// rest states and traps, the difficulty. Every text from a level goes in as text.
import { toolSays } from './level-tool.js';
const kArrows = { L: '←', R: '→', U: '↑', D: '↓' };

export function arrows(moves) {
  return [...moves].map(letter => kArrows[letter] ?? letter).join('');
}

function percent(part, whole) {
  return whole === 0 ? '0 %' : `${(100 * part / whole).toFixed(1).replace('.', ',')} %`;
}

// The level tool's causes of an unsolvable level in the page's words, the cells already
// named as the page names them; a cause not listed here is quoted as the tool says it.
const kColours = { red: 'rot', blue: 'blau', green: 'grün', yellow: 'gelb' };
const kCauses = [
  [/^the level has no exit '>'$/, () => 'der Level hat keinen Ausgang (>)'],
  [/^no arrow key moves the player from the start at (.+)$/, at => `keine Pfeiltaste bewegt das Quadrat vom Start bei ${at}`],
  [/^the (\w+) target at (.+) needs \1 paint, but no \1 pot can be reached$/,
    (colour, at) => `das Ziel ${colour} bei ${at} braucht Farbe ${colour}, aber keine Farbe ${colour} ist erreichbar`],
  [/^the (\w+) target at (.+) needs \1 paint, but the level has no \1 pot$/,
    (colour, at) => `das Ziel ${colour} bei ${at} braucht Farbe ${colour}, aber der Level hat keine Farbe ${colour}`],
  [/^the (\w+) target at (.+) is never crossed while carrying \1$/,
    (colour, at) => `das Ziel ${colour} bei ${at} wird nie mit Farbe ${colour} überquert`],
  [/^the exit cannot be reached once every target is painted$/, () => 'der Ausgang ist nicht mehr erreichbar, sobald alle Ziele gemalt sind'],
  [/^each target can be painted, but never all of them at the same time$/, () => 'jedes Ziel lässt sich malen, aber nie alle zugleich'],
];

function causeText(cause) {
  for (const [pattern, say] of kCauses) {
    const found = pattern.exec(cause);
    if (found) return say(...found.slice(1).map(part => kColours[part] ?? part));
  }
  return cause;
}

function statusText(verdict) {
  switch (verdict.status) {
    case 'solved': return `Lösbar: par ${verdict.par}`;
    case 'unsolvable': return `Nicht lösbar: ${causeText(verdict.cause)}`;
    case 'no-start': return 'Nicht lösbar: das Brett hat keinen Start (@).';
    case 'state-limit':
      return `Suche abgebrochen: die Grenze von ${verdict.max_states} Ruhelagen ist erreicht (${verdict.states} gefunden).`;
    case 'time-limit':
      return `Suche abgebrochen: die Grenze von ${verdict.max_seconds} s ist erreicht (${verdict.states} Ruhelagen gefunden).`;
    default: return verdict.status;
  }
}

function difficultyText(difficulty) {
  if (!difficulty) return '';
  const d = difficulty;
  const solutions = d.solutions_capped ? `mehr als ${d.solutions - 1}` : String(d.solutions);
  return `Schwierigkeit ${d.rating.toFixed(1).replace('.', ',')} von 10 · gerutscht ${d.slid} Felder · ` +
    `kürzeste Lösungen ${solutions} · gute erste Züge ${d.first_good} · ` +
    `erste Falle ${d.first_trap ?? '–'} · Umwege ${d.detours} · Farbwechsel ${d.colour_changes}`;
}

const figureLines = ({ closed, states, note, difficulty }) => [closed, states, note, difficulty];

// Fills the verdict's lines; milliseconds is how long the search took in the worker.
export function showVerdict(elements, verdict, milliseconds) {
  const { status, closed, states, note, difficulty } = elements;
  elements.previous.hidden = true;
  for (const line of figureLines(elements)) line.classList.remove('previous');
  if (!verdict.ok) {
    status.textContent = toolSays(verdict);
    for (const line of [closed, states, note, difficulty]) line.textContent = '';
    return;
  }
  status.textContent = `${statusText(verdict)} (${Math.round(milliseconds)} ms)`;
  closed.textContent = verdict.leak
    ? `Nicht geschlossen: nach ${arrows(verdict.leak.moves)} rutscht das Quadrat bei Spalte ${verdict.leak.x + 1}, Zeile ${verdict.leak.y + 1} vom Brett.`
    : 'Geschlossen.';
  states.textContent = `Ruhelagen ${verdict.states} · Fallen ` +
    (verdict.traps_known ? percent(verdict.traps, verdict.states) : 'unbekannt');
  note.textContent = verdict.endless
    ? `Hinweis: nach ${arrows(verdict.endless.moves)} rutscht das Quadrat für immer im Kreis (ein toter Zug).`
    : '';
  difficulty.textContent = difficultyText(verdict.difficulty);
}

// Says that a newer search runs; the old figures stay until it answers, marked as the
// previous board's, since a search may take its whole 30 s.
export function showSearching(elements) {
  elements.status.textContent = 'Suche läuft …';
  const lines = figureLines(elements);
  elements.previous.hidden = lines.every(line => line.textContent === '');
  for (const line of lines) line.classList.add('previous');
}
