// The generator's fields, buttons and progress bar: reads the options, runs the search and
// hands the level found (or the best so far, when stopped) to the editor, or to the set; a
// fill of the set runs one search after another, their par ranges rising evenly.
import { GenerateRunner } from './generate.js';

const $ = id => document.getElementById(id);
const kNumberFields = {
  width: 'gen-width', height: 'gen-height', colours: 'gen-colours', targets: 'gen-targets',
  deflectors: 'gen-deflectors', parMin: 'gen-par-min', parMax: 'gen-par-max', seed: 'gen-seed', number: 'gen-number',
  evaluations: 'gen-evaluations', seconds: 'gen-seconds',
};

// Whether the same seed, number and options give this level again: only when every one of
// the candidates asked was searched, as the tool's --evaluations searches them.
function repeats(stopped, evaluations, asked) {
  if (!stopped && evaluations === asked) return 'derselbe Seed gibt mit denselben Einstellungen denselben Level';
  if (stopped) return 'gestoppt, bevor alle Kandidaten geprüft waren: derselbe Seed gibt nicht sicher denselben Level';
  return `die Zeitgrenze kam vor ${asked} Kandidaten: derselbe Seed gibt nicht sicher denselben Level`;
}

export class GeneratePanel {
  // openLevel(text, {toSet}) takes a generated source into the editor, or adds it to the set
  // and picks it, as one undoable change; risingPar(min, max, count, index) is the module's
  // par range of one level of a rising fill; code is the module's, from compileDesigner.
  constructor(code, openLevel, risingPar) {
    this.openLevel = openLevel;
    this.risingPar = risingPar;
    this.filling = null;  // {count, index, options} while the set is being filled
    this.runner = new GenerateRunner(code, progress => this.onProgress(progress), outcome => this.onDone(outcome));
    $('gen-start').addEventListener('click', () => this.start());
    $('gen-stop').addEventListener('click', () => this.runner.stop());
    $('gen-fill').addEventListener('click', () => this.fill());
  }

  options() {
    const options = { trapsAllowed: $('gen-traps').checked };
    for (const [name, id] of Object.entries(kNumberFields)) options[name] = Number($(id).value);
    return options;
  }

  // The options asked, or null after saying which field holds no number.
  checkedOptions() {
    const options = this.options();
    const bad = Object.entries(kNumberFields).find(([name]) => !Number.isFinite(options[name]));
    if (!bad) return options;
    this.say(`${$(bad[1]).labels[0].textContent.trim()}: keine Zahl`);
    return null;
  }

  start() {
    this.filling = null;
    const options = this.checkedOptions();
    if (options) this.search(options);
  }

  // Fills the set with K levels, level i searched within the i-th of K par ranges that rise
  // evenly from the lowest to the highest par asked, as generate --rising steps them.
  fill() {
    const options = this.checkedOptions();
    if (!options) return;
    const count = Number($('gen-count').value);
    if (!Number.isInteger(count) || count < 1 || count > 255) {
      this.say('Anzahl: 1 bis 255 Levels');
      return;
    }
    this.filling = { count, index: 0, options };
    this.searchNext();
  }

  searchNext() {
    const { count, index, options } = this.filling;
    const range = this.risingPar(options.parMin, options.parMax, count, index);
    if (!range.ok) {
      this.filling = null;
      this.say(`Erzeugen geht nicht: ${range.message}`);
      return;
    }
    this.search({ ...options, parMin: range.min, parMax: range.max, number: Number($('gen-number').value) });
  }

  // Which level of a fill is searched, before what the panel says of it.
  fillPrefix() {
    if (!this.filling) return '';
    const { count, index } = this.filling;
    return `Level ${index + 1} von ${count} (par ${this.asked.parMin} bis ${this.asked.parMax}): `;
  }

  search(options) {
    this.running(true);
    this.asked = options;
    $('gen-progress').value = 0;
    this.say('Suche läuft …');
    this.runner.start(options, message => {
      this.running(false);
      this.filling = null;
      this.say(`Erzeugen geht nicht: ${message}`);
    });
  }

  // The bar runs to whichever end comes first: the candidates asked or the time limit.
  onProgress({ evaluations, seconds, seconds_left: left, best_source: best }) {
    $('gen-progress').value = seconds / Math.max(seconds + left, 1e-9);
    this.say(`${this.fillPrefix()}Suche läuft … ${evaluations} von ${this.asked.evaluations} Kandidaten, ${Math.round(seconds)} s, ` +
      (best ? 'ein Level gefunden' : 'noch kein Level in den Grenzen'));
  }

  onDone(outcome) {
    const prefix = this.fillPrefix();
    const added = this.take(outcome, prefix);
    const filling = this.filling;
    if (!filling) return;
    if (outcome.stopped || !added || filling.index + 1 >= filling.count) {
      this.filling = null;
      if (!outcome.stopped && added) this.say(`Die Sammlung ist gefüllt: ${filling.count} Levels erzeugt und hinzugefügt.`);
      return;
    }
    ++filling.index;
    this.searchNext();
  }

  // Hands the level found to the editor and says so; whether the level was taken.
  take({ found, source, stopped, evaluations, seconds }, prefix) {
    this.running(false);
    $('gen-progress').value = stopped ? $('gen-progress').value : 1;
    if (!found) {
      this.say(prefix + (stopped ? 'Gestoppt: bis jetzt kein Level in den Grenzen gefunden.' : 'Kein Level in den Grenzen gefunden.'));
      return false;
    }
    const toSet = this.filling !== null || $('gen-to-set').checked;
    const { seed, number, evaluations: asked } = this.asked;
    const searched = evaluations ? `, ${evaluations} Kandidaten in ${Math.round(seconds)} s` : '';
    const what = toSet ? 'in die Sammlung aufgenommen' : 'geöffnet';
    this.say(`${prefix}${stopped ? `Gestoppt: der beste Level bis jetzt ist ${what}` : `Der erzeugte Level ist ${what}`} ` +
      `(Seed ${seed}, Nr. ${number}${searched}; ${repeats(stopped, evaluations, asked)}).`);
    // The next level of the same seed is titled apart, as the tool's next level is.
    $('gen-number').value = number + 1;
    return this.openLevel(source, { toSet });
  }

  running(on) {
    $('gen-start').disabled = on;
    $('gen-fill').disabled = on;
    $('gen-stop').disabled = !on;
  }

  say(text) { $('gen-status').textContent = text; }
}
