// The generator's fields, buttons and progress bar: reads the options, runs the search and
// hands the level found (or the best so far, when stopped) to the editor.
import { GenerateRunner } from './generate.js';

const $ = id => document.getElementById(id);
const kNumberFields = {
  width: 'gen-width', height: 'gen-height', colours: 'gen-colours', targets: 'gen-targets',
  deflectors: 'gen-deflectors', parMin: 'gen-par-min', parMax: 'gen-par-max', seed: 'gen-seed', number: 'gen-number',
  seconds: 'gen-seconds',
};

export class GeneratePanel {
  // openLevel(text) takes a generated source into the editor as one undoable change; code
  // is the module's, from compileDesigner.
  constructor(code, openLevel) {
    this.openLevel = openLevel;
    this.runner = new GenerateRunner(code, progress => this.onProgress(progress), outcome => this.onDone(outcome));
    $('gen-start').addEventListener('click', () => this.start());
    $('gen-stop').addEventListener('click', () => this.runner.stop());
  }

  options() {
    const options = { trapsAllowed: $('gen-traps').checked };
    for (const [name, id] of Object.entries(kNumberFields)) options[name] = Number($(id).value);
    return options;
  }

  start() {
    const options = this.options();
    const bad = Object.entries(kNumberFields).find(([name]) => !Number.isFinite(options[name]));
    if (bad) {
      this.say(`${$(bad[1]).labels[0].textContent.trim()}: keine Zahl`);
      return;
    }
    this.running(true);
    this.asked = options;
    $('gen-progress').value = 0;
    this.say('Suche läuft …');
    this.runner.start(options, message => {
      this.running(false);
      this.say(`Erzeugen geht nicht: ${message}`);
    });
  }

  onProgress({ seconds, seconds_left: left, best_source: best }) {
    $('gen-progress').value = seconds / Math.max(seconds + left, 1e-9);
    this.say(`Suche läuft … ${Math.round(seconds)} s, ${best ? 'ein Level gefunden' : 'noch kein Level in den Grenzen'}`);
  }

  onDone({ found, source, stopped, evaluations, seconds }) {
    this.running(false);
    $('gen-progress').value = stopped ? $('gen-progress').value : 1;
    if (!found) {
      this.say(stopped ? 'Gestoppt: bis jetzt kein Level in den Grenzen gefunden.' : 'Kein Level in den Grenzen gefunden.');
      return;
    }
    const { seed, number } = this.asked;
    const searched = evaluations ? `, ${evaluations} Kandidaten in ${Math.round(seconds)} s` : '';
    this.say(`${stopped ? 'Gestoppt: der beste Level bis jetzt ist geöffnet' : 'Der erzeugte Level ist geöffnet'} ` +
      `(Seed ${seed}, Nr. ${number}${searched}; derselbe Seed gibt nach Sekunden nicht sicher denselben Level).`);
    // The next level of the same seed is titled apart, as the tool's next level is.
    $('gen-number').value = number + 1;
    this.openLevel(source);
  }

  running(on) {
    $('gen-start').disabled = on;
    $('gen-stop').disabled = !on;
  }

  say(text) { $('gen-status').textContent = text; }
}
