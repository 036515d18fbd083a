// Runs the verdict in a worker. A newer source cancels the search of an older one: the busy
// worker is ended at once, and the newer search starts on a spare worker, started ahead,
// once the edits pause for a moment, so a quick run of clicks does not start a search each.
const kLimits = { maxStates: 3_000_000, maxSeconds: 30 };
const kSettleAfterCancel = 120;

function startWorker(code) {
  const worker = new Worker(new URL('./verdict-worker.js', import.meta.url), { type: 'module' });
  worker.postMessage({ code });
  const ready = new Promise((resolve, reject) => {
    worker.addEventListener('message', event => { if (event.data.ready) resolve(); });
    worker.addEventListener('error', event => reject(new Error(event.message)));
  });
  return { worker, ready };
}

export class VerdictRunner {
  // onVerdict(verdict, milliseconds) hears only the newest source's verdict; code is the
  // module's, from compileDesigner.
  constructor(code, onVerdict) {
    this.code = code;
    this.onVerdict = onVerdict;
    this.serial = 0;
    this.current = startWorker(code);
    this.spare = null;
    this.searching = false;
    this.settling = false;
    this.timer = null;
  }

  // Starts the search on text; the search of an older text is dropped.
  request(text) {
    const serial = ++this.serial;
    if (this.searching) {
      this.current.worker.terminate();
      this.current = this.spare ?? startWorker(this.code);
      this.spare = null;
      this.searching = false;
      this.settling = true;
    }
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.settling = false;
      this.search(serial, text);
    }, this.settling ? kSettleAfterCancel : 0);
  }

  search(serial, text) {
    this.spare ??= startWorker(this.code);
    const runner = this.current;
    runner.ready.then(() => {
      if (serial !== this.serial) return;
      this.searching = true;
      runner.worker.onmessage = event => {
        if (event.data.serial !== this.serial) return;
        this.searching = false;
        this.onVerdict(event.data.verdict, event.data.milliseconds);
      };
      runner.worker.postMessage({ serial, text, ...kLimits });
    });
  }
}
