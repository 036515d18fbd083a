// Runs the verdict in a worker. A newer source cancels the search of an older one: the busy
// worker is ended and a spare one, started ahead, takes the newer source at once.
const kLimits = { maxStates: 3_000_000, maxSeconds: 30 };

function startWorker() {
  const worker = new Worker(new URL('./verdict-worker.js', import.meta.url), { type: 'module' });
  const ready = new Promise((resolve, reject) => {
    worker.addEventListener('message', event => { if (event.data.ready) resolve(); });
    worker.addEventListener('error', event => reject(new Error(event.message)));
  });
  return { worker, ready };
}

export class VerdictRunner {
  // onVerdict(verdict, milliseconds) hears only the newest source's verdict.
  constructor(onVerdict) {
    this.onVerdict = onVerdict;
    this.serial = 0;
    this.current = startWorker();
    this.spare = null;
    this.searching = false;
  }

  // Starts the search on text; the search of an older text is dropped.
  request(text) {
    const serial = ++this.serial;
    if (this.searching) {
      this.current.worker.terminate();
      this.current = this.spare ?? startWorker();
      this.spare = null;
      this.searching = false;
    }
    this.spare ??= startWorker();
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
