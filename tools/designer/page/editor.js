// The designer's page: the level being drawn, kept as its source text, with the board, the
// source, the verdict, the history, the address and the browser's storage kept in step.
import { BoardGestures } from './board-gestures.js';
import { BoardView } from './board-view.js';
import { lineOfDifference, textOfBytes } from './file-text.js';
import { GeneratePanel } from './generate-panel.js';
import { History } from './history.js';
import { KeptWork, StorageFailed } from './kept-work.js';
import { keepForOffline } from './offline.js';
import { compileDesigner, LevelTool, toolSays } from './level-tool.js';
import { SetPanel } from './set-panel.js';
import { kLongestAddress, opensInBrowsers } from './set-address.js';
import { SetRatings } from './set-ratings.js';
import { AddressTooLong, carriesLevel, carriesSet, fragmentOf, setFragmentOf, setTextOf, sourceOf } from './share.js';
import { VerdictRunner } from './verdict.js';
import { storedZip } from './zip.js';
import { arrows, showSearching, showVerdict } from './verdict-view.js';

// Every cell kind by its source character.
const kKinds = [
  ['.', 'Boden'], ['#', 'Wand'], ['@', 'Start'], ['>', 'Ausgang'], ['/', 'Spiegel /'], ['\\', 'Spiegel \\'],
  ['b', 'Ziel blau'], ['g', 'Ziel grün'], ['r', 'Ziel rot'], ['y', 'Ziel gelb'],
  ['B', 'Farbe blau'], ['G', 'Farbe grün'], ['R', 'Farbe rot'], ['Y', 'Farbe gelb'],
];
const kNewLevel = 'title: Neuer Level\n########\n#@.....#\n#......#\n#.....>#\n########\n';
const kStorageKey = 'plimsaw-designer-level';
// The game's page keeps its "Farben mit Zeichen" under the same name: one choice for both.
const kColourMarksKey = 'plimsaw-colour-marks';
const kSetStorageKey = 'plimsaw-designer-set';
// Which level of the kept set the kept level is, when it is one of them.
const kPickedStorageKey = 'plimsaw-designer-set-picked';
const kMaxSide = 256;
const kTextSettle = 400;
const kAddressSettle = 200;
const kCursorSteps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
// Room kept below the board when it is fitted to the window, and the least height it gets.
const kBelowBoard = 8;
const kLeastBoardHeight = 240;
// What the page says instead of the level an address could not give.
const kInstead = {
  kept: 'geöffnet ist der im Browser gespeicherte Level',
  fresh: 'ein neuer Level ist angelegt',
  current: 'der Level im Editor bleibt, wie er ist',
};

const isCellKey = key => kKinds.some(([char]) => char === key);
// The page's own shortcuts: Ctrl (or Cmd) with Z or Y. Ctrl with Alt is AltGr on Windows,
// which types characters, among them the cells @ and \ on some layouts.
const isShortcut = event => (event.ctrlKey || event.metaKey) && !event.altKey && ['z', 'y'].includes(event.key.toLowerCase());

const $ = id => document.getElementById(id);
// A source as a set holds it: a level that another follows ends its last line.
const withLineEnd = text => (text.endsWith('\n') ? text : `${text}\n`);
// A file's bytes, or an error in the page's words quoting the browser's.
async function bytesOf(blob) {
  try {
    return new Uint8Array(await blob.arrayBuffer());
  } catch (error) {
    throw new Error(`der Browser kann die Datei nicht lesen („${error.message}“)`);
  }
}
// A file name made of a title or name, or fallback when nothing of it is left.
const stemOf = (title, fallback) => title.replace(/[^A-Za-z0-9äöüÄÖÜß_-]+/g, '-').replace(/^-+|-+$/g, '') || fallback;

class Editor {
  // code is the module's compiled code, shared with the workers.
  constructor(tool, code) {
    this.tool = tool;
    this.code = code;
    this.view = new BoardView($('board'), $('overlay'));
    this.level = null;       // the last source that parsed: {title, par, solution, rows}
    this.text = '';          // its text
    this.kind = '#';
    this.cursor = { x: 1, y: 1 };
    this.verdict = null;
    this.replayStep = 0;
    this.stroke = null;      // the source before a stroke of the mouse, a pen or a finger began
    this.history = null;
    this.verdictFor = null;  // the board the newest search was asked about
    this.latencies = [];     // for the measurements: from a click to the redrawn board, ms
    this.verdictElements = {
      status: $('verdict-status'), closed: $('verdict-closed'), states: $('verdict-states'),
      note: $('verdict-note'), difficulty: $('verdict-difficulty'), previous: $('verdict-previous'),
    };
    this.runner = new VerdictRunner(code, (verdict, milliseconds) => this.onVerdict(verdict, milliseconds));
    // The set being made: its name, its levels' sources in play order, and which of them the
    // editor shows (null while it shows a level of no set). Edits of a picked level are
    // edits of the set.
    // head is the set's first line as it was read, kept so that the set is written back the same.
    this.set = { name: '', head: '', levels: [], picked: null };
    this.parsedLevels = new Map();
    this.ratings = new SetRatings(code, () => this.showSet());
    this.gameLevels = null;  // the level files of the game in the frame, while it is open
  }

  // The level the page opens with: the address's, else the stored one, else a new one. An
  // address that cannot be read never replaces the stored level: the maker's work is there.
  async start() {
    this.limits = this.tool.limits();
    this.buildPalette();
    this.connect();
    this.store = new KeptWork({ level: kStorageKey, set: kSetStorageKey, picked: kPickedStorageKey });
    let storage = { level: null, set: null, picked: null };
    try {
      storage = this.store.read();
    } catch (error) {
      if (!(error instanceof StorageFailed)) throw error;
      this.storageFailed(error);
    }
    const stored = storage.level;
    const kept = stored !== null && this.tool.parse(stored).ok ? stored : null;
    const keptSet = this.storedSet(storage, kept);
    if (keptSet) this.set = keptSet;
    const addressed = carriesLevel(location.hash) || carriesSet(location.hash);
    let text = null;
    if (carriesLevel(location.hash)) text = await this.fromAddress(location.hash, kept !== null ? 'kept' : 'fresh');
    if (carriesSet(location.hash)) {
      const set = await this.setFromAddress(location.hash, kept !== null ? 'kept' : 'fresh');
      if (set) {
        this.set = set;
        this.setHeld = false;
        text = set.levels[0];
      } else if (this.set.levels.length) {
        this.notify(`${$('notice').textContent} Die gespeicherte Sammlung bleibt.`);
      }
    }
    if (text === null && kept !== null) {
      text = kept;
      if (!addressed) this.notify('Der Level vom letzten Besuch ist wiederhergestellt (im Browser gespeichert).');
    }
    if (text === null) {
      text = kNewLevel;
      if (stored !== null && kept === null) {
        // Kept until the maker changes something: it may be mended by hand from the storage.
        this.holdingStored = true;
        if (!addressed) {
          this.notify('Der im Browser gespeicherte Level lässt sich nicht lesen; ein neuer Level ist angelegt, ' +
            'der gespeicherte bleibt, bis hier etwas geändert wird.');
        }
      }
    }
    if (this.setHeld) {
      const before = $('notice').hidden ? '' : `${$('notice').textContent} `;
      this.notify(`${before}Die im Browser gespeicherte Sammlung lässt sich nicht lesen (${this.setUnread}); ` +
        'sie bleibt, bis die Sammlung geändert wird.');
    }
    if (this.set.picked !== null && this.set.levels[this.set.picked] !== text) this.set.picked = null;
    this.history = new History(this.stateOf(text));
    this.setText(text);
    this.showSet();
    window.designerReady = true;
  }

  // The set kept in the browser (storage as KeptWork read it), or null; kept is the level
  // kept with it. A kept set that cannot be read stays kept, unread, until the maker changes the set.
  storedSet(storage, kept) {
    if (storage.set === null) return null;
    const read = this.tool.readSet(storage.set);
    if (!read.ok) {
      this.setHeld = true;
      this.setUnread = toolSays(read);
      return null;
    }
    const picked = Number.parseInt(storage.picked ?? '', 10);
    const isKept = Number.isInteger(picked) && read.levels[picked] === kept;
    return { name: read.name, head: read.head, levels: read.levels, picked: isKept ? picked : null };
  }

  // The set an address carries, its first level picked, or null after saying why not and
  // what is shown instead (a key of kInstead).
  async setFromAddress(fragment, instead) {
    try {
      const { set, read, changedLine } = this.setOfText(await setTextOf(fragment, this.limits.largestSet));
      if (set) return set;
      const why = read ? toolSays(read) : `Zeile ${changedLine} schriebe der Editor anders zurück`;
      this.notify(`Die Sammlung im Link lässt sich nicht lesen (${why}); ${kInstead[instead]}.`);
    } catch (error) {
      this.notify(error instanceof AddressTooLong
        ? `Der Link ist länger, als eine Sammlung sein kann, und wird nicht gelesen; ${kInstead[instead]}.`
        : `Der Link enthält keine lesbare Sammlung; ${kInstead[instead]}.`);
    }
    return null;
  }

  // The set a text holds, its first level picked, when the page writes it back byte for byte;
  // else the tool's refusal (read) or the line from which the page would write it otherwise
  // (changedLine): a "---" whose line end is not its level's.
  setOfText(text) {
    const read = this.tool.readSet(text);
    if (!read.ok) return { read };
    const joined = this.tool.joinSet(read.name, read.levels, read.head);
    const changedLine = lineOfDifference(text, joined.ok ? joined.text : '');
    if (changedLine !== null) return { changedLine };
    return { set: { name: read.name, head: read.head, levels: read.levels, picked: 0 } };
  }

  // What undo steps through: the level's source and the set together.
  stateOf(text) {
    return JSON.stringify({ text, set: this.set });
  }

  record() {
    this.history.record(this.stateOf(this.text));
  }

  applyState(state) {
    const { text, set } = JSON.parse(state);
    this.set = set;
    this.setText(text);
    this.showSet();
  }

  // A level that belongs to no set replaces the one shown, as one step.
  openLoose(text) {
    const picked = this.set.picked;
    this.set.picked = null;
    if (this.setText(text)) {
      this.record();
      this.showSet();
    } else {
      this.set.picked = picked;
    }
  }

  // Changes the set by change(set) as one step (settle: once the typing pauses); a change
  // that leaves a set the tool would refuse is not made, and says why.
  changeSet(change, { settle = false } = {}) {
    const changed = structuredClone(this.set);
    change(changed);
    const joined = changed.levels.length ? this.tool.joinSet(changed.name, changed.levels, changed.head) : { ok: true };
    if (!joined.ok) {
      this.setPanel.say(`Die Sammlung kann so nicht sein: ${joined.message}`);
      return false;
    }
    this.setPanel.say('');
    this.setHeld = false;
    this.set = changed;
    if (changed.picked !== null && changed.levels[changed.picked] !== this.text) this.setText(changed.levels[changed.picked]);
    this.showSet();
    this.keep();
    clearTimeout(this.setNameTimer);
    if (settle) this.setNameTimer = setTimeout(() => this.record(), kTextSettle);
    else this.record();
    return true;
  }

  connectSet() {
    this.setPanel = new SetPanel({
      pick: index => this.changeSet(set => { set.picked = index; }),
      add: () => this.changeSet(set => {
        set.levels.push(withLineEnd(this.text));
        set.picked = set.levels.length - 1;
      }),
      duplicate: () => this.changeSet(set => {
        set.levels.splice(set.picked + 1, 0, set.levels[set.picked]);
        set.picked += 1;
      }),
      remove: () => this.changeSet(set => {
        set.levels.splice(set.picked, 1);
        set.picked = null;
      }),
      move: step => this.changeSet(set => {
        const to = set.picked + step;
        [set.levels[set.picked], set.levels[to]] = [set.levels[to], set.levels[set.picked]];
        set.picked = to;
      }),
      rename: name => this.changeSet(set => { set.name = name; }, { settle: true }),
    });
    $('set-play').addEventListener('click', () => this.playSet());
    $('set-zip').addEventListener('click', () => {
      const zip = this.setZip();
      if (zip) this.download(`${this.setStem()}.zip`, zip, 'application/zip');
    });
    $('set-play-link').addEventListener('click', () => this.copySetLink('index.html', 'zum Spielen'));
    $('set-edit-link').addEventListener('click', () => this.copySetLink('editor.html', 'zum Bearbeiten'));
    $('set-save').addEventListener('click', () => {
      const joined = this.joinedSet();
      if (joined) this.download(`${this.setStem()}.set`, joined, 'text/plain');
    });
  }

  // The set's text, or null after saying why the tool refuses it.
  joinedSet() {
    const joined = this.tool.joinSet(this.set.name, this.set.levels, this.set.head);
    if (joined.ok) return joined.text;
    this.setPanel.say(`Die Sammlung lässt sich nicht schreiben: ${joined.message}`);
    return null;
  }

  setStem() {
    return stemOf(this.set.name, 'sammlung');
  }

  // Copies the address of page with the set, and shows it beside the set for copying by hand;
  // an address longer than browsers open is refused, and the files offered instead.
  async copySetLink(page, what) {
    const joined = this.joinedSet();
    if (joined === null) return;
    const link = new URL(page, location.href).href + await setFragmentOf(joined);
    if (!opensInBrowsers(link)) {
      $('set-link').hidden = true;
      const numbers = new Intl.NumberFormat('de-DE');
      this.setPanel.say(`Der Link ${what} wäre ${numbers.format(link.length)} Zeichen lang; Browser öffnen Adressen ` +
        `nur bis ${numbers.format(kLongestAddress)} Zeichen (2 MiB). Diese Sammlung reist als Datei: ` +
        '„.set herunterladen“ für den Editor, „.zip für das Spiel“ für das Spiel auf dem Rechner.');
      return;
    }
    $('set-link').value = link;
    $('set-link').hidden = false;
    try {
      await navigator.clipboard.writeText(link);
      this.setPanel.say(`Der Link ${what} ist kopiert.`);
    } catch {
      this.setPanel.say(`Kopieren ging nicht; der Link ${what} steht im Feld darunter.`);
    }
  }

  // The list as the set stands, each level's title and par as its source says and what the
  // searches found; the levels not yet searched are searched one after another.
  showSet() {
    if (this.parsedLevels.size > 2000) this.parsedLevels.clear();
    const levels = this.set.levels.map(text => {
      let parsed = this.parsedLevels.get(text);
      if (!parsed) {
        parsed = this.tool.parse(text);
        this.parsedLevels.set(text, parsed);
      }
      const board = parsed.ok ? parsed.rows.join('\n') : text;
      return { text, board, title: parsed.ok ? parsed.title : '?', par: parsed.ok ? parsed.par : null, known: this.ratings.of(board) };
    });
    this.setPanel.show({ name: this.set.name, levels, picked: this.set.picked });
    const searching = this.verdict === null ? this.verdictFor : null;
    this.ratings.want(levels.filter(level => level.board !== searching).map(level => [level.board, level.text]));
  }

  // What of the set is kept in the browser beside the level (KeptWork's values): nothing
  // while a kept set that could not be read waits for the maker's first change of the set.
  setToKeep() {
    if (this.setHeld) return {};
    if (this.set.levels.length === 0) return { set: null, picked: null };
    const joined = this.tool.joinSet(this.set.name, this.set.levels, this.set.head);
    if (!joined.ok) {
      this.setPanel?.say(`Die Sammlung lässt sich so nicht speichern: ${joined.message}`);
      return {};
    }
    return { set: joined.text, picked: String(this.set.picked ?? '') };
  }

  // Says that the browser keeps none of this, and what to do instead; the work on the page
  // stays as it is.
  storageFailed(error) {
    const what = this.set.levels.length ? ['Diese Sammlung', 'sie', '.set herunterladen'] : ['Dieser Level', 'ihn', '.lvl herunterladen'];
    const why = error.full
      ? `${what[0]} ist zu groß, um ${what[1]} in diesem Browser zu speichern (er gibt einer Seite nur wenige Megabyte).`
      : `Der Browser lässt diese Seite nichts speichern (${error.message}).`;
    this.storageNotice = `${why} Im Browser bleibt, was zuletzt gespeichert war. Damit nichts verloren geht: „${what[2]}“.`;
    this.notify(this.storageNotice);
    $('saved').textContent = 'Nicht im Browser gespeichert.';
  }

  // The source the address carries, or null after saying why not and what is shown
  // instead (a key of kInstead).
  async fromAddress(fragment, instead) {
    try {
      const text = await sourceOf(fragment);
      const parsed = this.tool.parse(text);
      if (parsed.ok) return text;
      this.notify(`Der Level im Link lässt sich nicht lesen (${toolSays(parsed)}); ${kInstead[instead]}.`);
    } catch (error) {
      this.notify(error instanceof AddressTooLong
        ? `Der Link ist länger, als ein Level sein kann, und wird nicht gelesen; ${kInstead[instead]}.`
        : `Der Link enthält keinen lesbaren Level; ${kInstead[instead]}.`);
    }
    return null;
  }

  notify(text) {
    $('notice').textContent = text;
    $('notice').hidden = false;
  }

  buildPalette() {
    for (const [char, name] of kKinds) {
      const button = document.createElement('button');
      button.type = 'button';
      button.role = 'radio';
      button.dataset.kind = char;
      button.textContent = `${char} ${name}`;
      button.addEventListener('click', () => this.choose(char));
      $('palette').append(button);
    }
    this.choose(this.kind);
  }

  choose(kind) {
    this.kind = kind;
    for (const button of $('palette').children) button.setAttribute('aria-checked', String(button.dataset.kind === kind));
  }

  // Takes a source text as the level: parsed, drawn, searched, kept. A text that does not
  // parse only shows its error; the board keeps the last good level.
  setText(text, { fromSource = false } = {}) {
    const parsed = this.tool.parse(text);
    if (!parsed.ok) {
      $('source-error').textContent = toolSays(parsed);
      return false;
    }
    $('source-error').textContent = '';
    this.level = parsed;
    this.text = text;
    if (this.set.picked !== null && this.set.levels[this.set.picked] !== text) {
      this.set.levels[this.set.picked] = text;
      if (this.setPanel) this.showSet();
    }
    if (!fromSource) $('source').value = text;
    if (document.activeElement !== $('title')) $('title').value = parsed.title;
    $('width').value = this.columns();
    $('height').value = parsed.rows.length;
    this.cursor = { x: Math.min(this.cursor.x, this.columns() - 1), y: Math.min(this.cursor.y, this.rows() - 1) };
    const board = parsed.rows.join('\n');
    if (board !== this.verdictFor) {
      this.verdictFor = board;
      this.verdict = null;
      this.replayStep = 0;
      showSearching(this.verdictElements);
      $('replay').hidden = true;
      this.runner.request(text);
    }
    this.draw();
    this.keep();
    return true;
  }

  columns() { return this.level.rows[0]?.length ?? 0; }
  rows() { return this.level.rows.length; }

  // A change of the board or the title: the new source replaces the old one as one step.
  change(level) {
    const text = this.tool.format(level);
    if (this.setText(text)) this.record();
  }

  withoutVerdict(rows) {
    return { title: this.level.title, par: null, solution: null, rows };
  }

  paint(x, y, kind) {
    if (this.level.rows[y][x] === kind) return false;
    const rows = this.level.rows.map(row => (kind === '@' ? row.replaceAll('@', '.') : row));
    rows[y] = rows[y].slice(0, x) + kind + rows[y].slice(x + 1);
    this.setText(this.tool.format(this.withoutVerdict(rows)));
    return true;
  }

  resize(columns, rows) {
    columns = Math.min(Math.max(columns | 0, 1), kMaxSide);
    rows = Math.min(Math.max(rows | 0, 1), kMaxSide);
    const sized = Array.from({ length: rows }, (_, y) =>
      (this.level.rows[y] ?? '').slice(0, columns).padEnd(columns, '.'));
    this.change(this.withoutVerdict(sized));
  }

  undo() {
    const state = this.history.undo();
    if (state !== null) this.applyState(state);
  }

  redo() {
    const state = this.history.redo();
    if (state !== null) this.applyState(state);
  }

  // The board as the game draws it, after the replayed moves, and the layers over it.
  draw() {
    const moves = this.verdict?.solution.slice(0, this.replayStep) ?? '';
    const picture = this.tool.render(this.text, Number($('tile').value), moves, this.boardSpace(), $('colour-marks').checked);
    if (picture) this.view.show(picture);
    this.drawLayers();
  }

  // The pixels the board may fill: the width of its column, and the window's height below
  // the board's top (measured in the page, so scrolling does not change it). On a narrow
  // screen, where the page is one column and the controls fill the window above the board,
  // the whole window's height: the board is scrolled to and then fills the screen.
  boardSpace() {
    const frame = $('board-frame');
    const borders = frame.offsetWidth - frame.clientWidth;
    const oneColumn = getComputedStyle($('main')).flexDirection === 'column';
    const top = oneColumn ? 0 : frame.getBoundingClientRect().top + window.scrollY;
    return {
      width: Math.max($('drawing').clientWidth - borders, 0),
      height: Math.max(window.innerHeight - top - borders - kBelowBoard, kLeastBoardHeight),
    };
  }

  drawLayers() {
    const verdict = this.verdict;
    const rest = verdict?.ok && $('show-rest').checked ? verdict.rest : null;
    let presses = null;
    if (verdict?.ok && verdict.rest.length && $('show-presses').checked) {
      const picked = verdict.rest.find(([x, y]) => x === this.cursor.x && y === this.cursor.y) ?? verdict.rest[0];
      presses = { x: picked[0], y: picked[1], letters: picked[4] };
    }
    let leak = null;
    if (verdict?.ok && verdict.leak) {
      const trail = this.tool.trail(this.text, verdict.leak.moves);
      if (trail.ok) leak = { cells: trail.cells };
    }
    let trail = null;
    if (this.replayStep > 0) {
      const last = this.tool.trail(this.text, verdict.solution.slice(0, this.replayStep));
      if (last.ok) trail = last.cells;
    }
    this.view.drawLayers({
      columns: this.columns(), rows: this.rows(), cursor: this.cursor, grid: $('show-grid').checked,
      rest, presses, leak, trail,
    });
  }

  onVerdict(verdict, milliseconds) {
    this.verdict = verdict;
    showVerdict(this.verdictElements, verdict, milliseconds);
    const solved = verdict.ok && verdict.status === 'solved';
    $('replay').hidden = !solved;
    if (solved) {
      $('solution').textContent = arrows(verdict.solution);
      this.showReplayStep();
    }
    const complete = !solved || (this.level.par === verdict.par && this.level.solution === verdict.solution);
    if (complete || document.activeElement === $('source')) {
      this.pendingVerdictText = !complete;
      this.drawLayers();
    } else {
      const text = this.tool.format({ ...this.level, par: verdict.par, solution: verdict.solution });
      this.setText(text);
      // A drag still going records its end, verdict included, when it ends.
      if (this.stroke === null) this.history.amend(this.stateOf(text));
    }
    this.ratings.learn(this.verdictFor, verdict);
    window.designerVerdicts = (window.designerVerdicts ?? 0) + 1;
  }

  showReplayStep() {
    $('replay-step').textContent = `Zug ${this.replayStep} von ${this.verdict.par}`;
  }

  replayTo(step) {
    if (!this.verdict || this.verdict.status !== 'solved') return;
    this.replayStep = Math.min(Math.max(step, 0), this.verdict.par);
    this.showReplayStep();
    this.draw();
  }

  // The source kept in the browser and in the address, a moment after the last change.
  // A new level opened in place of an unreadable stored one is not stored until the maker
  // changes it (the verdict's par and solution are no change of the maker's).
  keep() {
    const values = this.setToKeep();
    if (!this.holdingStored || this.history.changed()) {
      this.holdingStored = false;
      values.level = this.text;
    }
    try {
      this.store.write(values);
      $('saved').textContent = this.holdingStored ? '' : 'Im Browser gespeichert.';
      if (this.storageNotice && $('notice').textContent === this.storageNotice) $('notice').hidden = true;
      this.storageNotice = null;
    } catch (error) {
      if (!(error instanceof StorageFailed)) throw error;
      this.storageFailed(error);
    }
    clearTimeout(this.addressTimer);
    const text = this.text;
    this.addressTimer = setTimeout(async () => {
      let fragment;
      try {
        fragment = await fragmentOf(text);
      } catch (error) {
        if (!(error instanceof AddressTooLong)) throw error;
        // Too long for an address: the address carries no level rather than an older one.
        fragment = location.pathname + location.search;
      }
      if (text === this.text) {
        this.ownFragment = fragment;
        this.addressText = text;
        history.replaceState(null, '', fragment);
      }
    }, kAddressSettle);
  }

  download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  fileStem() {
    return stemOf(this.level.title, 'level');
  }

  // Opens a .map or a source file; whatever fails is said with the file's name.
  async open(file) {
    if (/\.set$/i.test(file.name)) {
      await this.openSet(file);
      return;
    }
    let text;
    let parsed;
    try {
      text = await this.sourceOfFile(file);
      parsed = this.tool.parse(text);
    } catch (error) {
      this.notify(`${file.name} lässt sich nicht öffnen: ${error.message}`);
      return;
    }
    if (!parsed.ok) {
      this.notify(`${file.name} lässt sich nicht öffnen: ${toolSays(parsed)}`);
      return;
    }
    $('notice').hidden = true;
    this.openLoose(text);
  }

  // Opens a .set as the set, its first level picked; a set longer than any set can be is
  // refused unread, and one that the page would not write back byte for byte is refused.
  async openSet(file) {
    let opened;
    try {
      if (file.size > this.limits.largestSet) {
        throw new Error(`sie ist größer als ${this.limits.largestSet >> 20} MB, weit mehr als jede Sammlung, und wird nicht gelesen`);
      }
      opened = this.setOfText(textOfBytes(await bytesOf(file)));
    } catch (error) {
      this.notify(`${file.name} lässt sich nicht öffnen: ${error.message}`);
      return;
    }
    const { set, read, changedLine } = opened;
    if (read) {
      this.notify(`${file.name} lässt sich nicht öffnen: ${toolSays(read)}`);
      return;
    }
    if (!set) {
      this.notify(`${file.name} lässt sich nicht öffnen: Zeile ${changedLine} schriebe der Editor anders zurück, ` +
        'denn er setzt nach jedem Level „---“ mit dessen eigenem Zeilenende; plimsaw-levels nimmt die Datei, wie sie ist.');
      return;
    }
    $('notice').hidden = true;
    this.changeSet(changed => Object.assign(changed, set));
  }

  // A file's source, read as the tool reads it: of a level file only what the game's
  // loader reads of any level, however long the file is; a source longer than any level
  // needs is refused unread.
  async sourceOfFile(file) {
    if (/\.map$/i.test(file.name)) {
      const title = file.name.replace(/\.map$/i, '');
      const read = this.tool.fromMap(await bytesOf(file.slice(0, this.limits.largestMap)), title);
      // The tool names the level by its title; the page names the file.
      if (!read.ok) throw new Error(read.message.startsWith(`${title}: `) ? read.message.slice(title.length + 2) : read.message);
      return read.source;
    }
    if (file.size > this.limits.largestSource) {
      throw new Error(`sie ist größer als ${this.limits.largestSource >> 20} MB, weit mehr als jede Level-Quelle, und wird nicht gelesen`);
    }
    return textOfBytes(await bytesOf(file));
  }

  // The level file of the level shown, or null after saying that the module could not
  // build it (the level parses, so only a module out of memory fails here).
  levelFile() {
    let bytes = null;
    try {
      bytes = this.tool.map(this.text);
    } catch (error) {
      this.notify(`Die Level-Datei lässt sich nicht bauen: ${error.message}`);
      return null;
    }
    if (!bytes) this.notify('Die Level-Datei lässt sich nicht bauen.');
    return bytes;
  }

  play() {
    const bytes = this.levelFile();
    if (bytes) this.startGame([bytes]);
  }

  // Plays the set from the picked level (from the first when none is picked) to the
  // congratulation screen, each level built as the tool builds it.
  playSet() {
    const files = [];
    for (const [index, text] of this.set.levels.entries()) {
      if (index < (this.set.picked ?? 0)) continue;
      let bytes = null;
      try {
        bytes = this.tool.map(text);
      } catch (error) {
        bytes = null;
      }
      if (!bytes) {
        this.setPanel.say(`Level ${index + 1} lässt sich nicht bauen.`);
        return;
      }
      files.push(bytes);
    }
    if (files.length) this.startGame(files);
  }

  // The set for the desktop game: maps/1.map ... as the tool's build writes them, the
  // sources as unpack names them beside in sources/, and the .set; or null after saying why.
  setZip() {
    const joined = this.joinedSet();
    if (joined === null) return null;
    const encoder = new TextEncoder();
    const digits = this.set.levels.length > 99 ? 3 : 2;
    const files = [];
    for (const [index, text] of this.set.levels.entries()) {
      const bytes = this.tool.map(text);
      if (!bytes) {
        this.setPanel.say(`Level ${index + 1} lässt sich nicht bauen.`);
        return null;
      }
      files.push({ name: `maps/${index + 1}.map`, bytes });
    }
    for (const [index, text] of this.set.levels.entries()) {
      files.push({ name: `sources/${String(index + 1).padStart(digits, '0')}.lvl`, bytes: encoder.encode(text) });
    }
    files.push({ name: `${this.setStem()}.set`, bytes: encoder.encode(joined) });
    return storedZip(files);
  }

  // The game in its frame over the page on these level files, as maps/1.map, maps/2.map, ...
  // They are posted to the game's page when it asks for them (handLevels), not written into
  // its address: Chromium refuses an address past 2 MB, six of the largest level files.
  startGame(files) {
    this.gameLevels = files;
    const game = $('game');
    game.src = 'index.html#designer-levels';
    $('game-frame').hidden = false;
    game.addEventListener('load', () => game.contentWindow.focus(), { once: true });
  }

  // Answers the game's page each time it asks, so that a reload of the frame plays again:
  // with copies of the game's level files, moved into it rather than copied once more.
  handLevels(game) {
    if (!this.gameLevels) return;
    const buffers = this.gameLevels.map(bytes => bytes.slice().buffer);
    game.postMessage({ plimsawLevels: buffers }, location.origin, buffers);
  }

  endPlay() {
    this.gameLevels = null;
    $('game-frame').hidden = true;
    $('game').src = 'about:blank';
    $('board-frame').focus();
  }

  // A source character paints whatever modifiers typed it, unless it makes a shortcut;
  // the cursor's and the paint's own keys count only alone.
  boardKey(event) {
    const alone = !event.ctrlKey && !event.metaKey && !event.altKey;
    const step = alone ? kCursorSteps[event.key] : undefined;
    if (step) {
      this.cursor = {
        x: Math.min(Math.max(this.cursor.x + step[0], 0), this.columns() - 1),
        y: Math.min(Math.max(this.cursor.y + step[1], 0), this.rows() - 1),
      };
      this.drawLayers();
    } else if ((isCellKey(event.key) && !isShortcut(event)) || (alone && (event.key === ' ' || event.key === 'Enter'))) {
      if (isCellKey(event.key)) this.choose(event.key);
      if (this.paint(this.cursor.x, this.cursor.y, this.kind)) this.record();
    } else {
      return;
    }
    event.preventDefault();
  }

  // A stroke that turned out to be the start of a gesture of two fingers: the board as it
  // was before it, and nothing recorded.
  cancelStroke() {
    const before = this.stroke;
    this.stroke = null;
    if (before !== this.text) this.setText(before);
  }

  // The next listed cell size larger (step 1) or smaller (-1) than the board's, kept
  // under the point (clientX, clientY) as far as the frame can scroll.
  zoom(step, clientX, clientY) {
    const { tile, originX, originY } = this.view.picture;
    const sizes = [...$('tile').options].map(option => Number(option.value)).filter(size => size > 0);
    const next = step > 0 ? sizes.find(size => size > tile) : sizes.findLast(size => size < tile);
    if (next === undefined) return;
    const box = $('overlay').getBoundingClientRect();
    const [x, y] = [clientX - box.left, clientY - box.top];
    $('tile').value = String(next);
    this.draw();
    const scale = next / tile;
    $('board-frame').scrollBy((x - originX) * (scale - 1), (y - originY) * (scale - 1));
  }

  pointerCell(event) {
    const box = $('overlay').getBoundingClientRect();
    return this.view.cellAt(event.clientX - box.left, event.clientY - box.top, this.columns(), this.rows());
  }

  paintAtPointer(event) {
    const cell = this.pointerCell(event);
    if (!cell) return;
    this.cursor = cell;
    if (!this.paint(cell.x, cell.y, this.kind)) this.drawLayers();
    requestAnimationFrame(() => this.latencies.push(performance.now() - event.timeStamp));
  }

  connect() {
    this.gestures = new BoardGestures($('board-frame'), $('overlay'), {
      paint: {
        start: event => {
          $('board-frame').focus();
          this.stroke = this.text;
          this.paintAtPointer(event);
        },
        move: event => this.paintAtPointer(event),
        end: () => {
          this.stroke = null;
          this.record();
        },
        cancel: () => this.cancelStroke(),
      },
      zoom: (step, x, y) => this.zoom(step, x, y),
    });
    $('board-frame').addEventListener('keydown', event => this.boardKey(event));
    document.addEventListener('keydown', event => {
      if (!isShortcut(event) || ['INPUT', 'TEXTAREA'].includes(event.target.tagName)) return;
      const key = event.key.toLowerCase();
      if (key === 'z' && !event.shiftKey) this.undo();
      else if ((key === 'z' && event.shiftKey) || key === 'y') this.redo();
      else return;
      event.preventDefault();
    });
    $('source').addEventListener('input', () => {
      this.setText($('source').value, { fromSource: true });
      clearTimeout(this.sourceTimer);
      this.sourceTimer = setTimeout(() => this.record(), kTextSettle);
    });
    $('source').addEventListener('blur', () => {
      if (this.pendingVerdictText && this.verdict && this.tool.parse($('source').value).ok) {
        const text = this.tool.format({ ...this.level, par: this.verdict.par, solution: this.verdict.solution });
        this.pendingVerdictText = false;
        this.setText(text);
        this.record();
      }
    });
    $('title').addEventListener('input', () => {
      this.setText(this.tool.format({ ...this.level, title: $('title').value }));
      clearTimeout(this.titleTimer);
      this.titleTimer = setTimeout(() => this.record(), kTextSettle);
    });
    for (const id of ['width', 'height']) {
      $(id).addEventListener('change', () => this.resize(Number($('width').value), Number($('height').value)));
    }
    $('tile').addEventListener('change', () => this.draw());
    // The choice is shared with the game's page; a browser that keeps nothing keeps it off.
    try { $('colour-marks').checked = localStorage.getItem(kColourMarksKey) === '1'; } catch { /* storage refused */ }
    $('colour-marks').addEventListener('change', () => {
      try { localStorage.setItem(kColourMarksKey, $('colour-marks').checked ? '1' : '0'); } catch { /* kept for this visit */ }
      this.draw();
    });
    window.addEventListener('resize', () => {
      if (Number($('tile').value) !== 0 || this.resizeFrame) return;
      this.resizeFrame = requestAnimationFrame(() => {
        this.resizeFrame = null;
        this.draw();
      });
    });
    for (const id of ['show-grid', 'show-rest', 'show-presses']) $(id).addEventListener('change', () => this.drawLayers());
    $('new').addEventListener('click', () => {
      $('notice').hidden = true;
      this.openLoose(kNewLevel);
    });
    $('undo').addEventListener('click', () => this.undo());
    $('redo').addEventListener('click', () => this.redo());
    $('open').addEventListener('click', () => $('file').click());
    $('file').addEventListener('change', () => {
      const file = $('file').files[0];
      $('file').value = '';
      if (file) this.open(file);
    });
    document.addEventListener('dragover', event => event.preventDefault());
    document.addEventListener('drop', event => {
      event.preventDefault();
      if (event.dataTransfer.files[0]) this.open(event.dataTransfer.files[0]);
    });
    $('save-lvl').addEventListener('click', () => this.download(`${this.fileStem()}.lvl`, this.text, 'text/plain'));
    $('save-map').addEventListener('click', () => {
      const bytes = this.levelFile();
      if (bytes) this.download(`${this.fileStem()}.map`, bytes, 'application/octet-stream');
    });
    $('share').addEventListener('click', async () => {
      try {
        await navigator.clipboard.writeText(location.href);
        this.notify('Der Link zu diesem Level ist kopiert.');
      } catch {
        this.notify('Kopieren ging nicht; die Adresse in der Adresszeile teilt diesen Level.');
      }
    });
    $('play').addEventListener('click', () => this.play());
    $('game-close').addEventListener('click', () => this.endPlay());
    // Only the game in the frame gets its levels and ends the game: another window of this
    // origin may post too.
    window.addEventListener('message', event => {
      if (event.source !== $('game').contentWindow || event.origin !== location.origin) return;
      if (event.data?.plimsawEnded !== undefined) this.endPlay();
      else if (event.data?.plimsawWantsLevels) this.handLevels(event.source);
    });
    window.addEventListener('hashchange', async () => {
      if (carriesSet(location.hash)) {
        const set = await this.setFromAddress(location.hash, 'current');
        if (set) this.changeSet(changed => Object.assign(changed, set));
        else this.keep();
        return;
      }
      if (location.hash === this.ownFragment || !carriesLevel(location.hash)) return;
      const text = await this.fromAddress(location.hash, 'current');
      if (text === null) {
        // The address goes back to the level shown.
        this.keep();
        return;
      }
      this.openLoose(text);
    });
    this.generator = new GeneratePanel(this.code, (text, { toSet }) => {
      $('notice').hidden = true;
      if (!toSet) {
        this.openLoose(text);
        return true;
      }
      return this.changeSet(set => {
        set.levels.push(withLineEnd(text));
        set.picked = set.levels.length - 1;
      });
    }, (parMin, parMax, count, index) => this.tool.risingPar(parMin, parMax, count, index));
    this.connectSet();
    $('replay-start').addEventListener('click', () => this.replayTo(0));
    $('replay-back').addEventListener('click', () => this.replayTo(this.replayStep - 1));
    $('replay-next').addEventListener('click', () => this.replayTo(this.replayStep + 1));
    $('replay-end').addEventListener('click', () => this.replayTo(Infinity));
  }
}

// Without its module the page can do nothing; it says so, as the game's page does.
function moduleMissing(error) {
  const text = `Der Editor konnte nicht geladen werden (${error.message}). Neu laden versucht es noch einmal.`;
  $('verdict-status').textContent = text;
  $('notice').textContent = text;
  $('notice').hidden = false;
}

keepForOffline(() => { $('kept').hidden = false; });
let editor;
try {
  const code = await compileDesigner();
  editor = new Editor(await LevelTool.create(code), code);
} catch (error) {
  moduleMissing(error);
}
if (editor) {
  window.designer = editor;
  await editor.start();
}
