// Runs the generator in a worker of its own. The search cannot be reached while it runs, so
// a stop ends the worker and keeps the best level its last progress report carried.
function startWorker(code) {
  const worker = new Worker(new URL('./generate-worker.js', import.meta.url), { type: 'module' });
  worker.postMessage({ code });
  return worker;
}

export class GenerateRunner {
  // onProgress(progress) hears each report; onDone({found, source, stopped, evaluations,
  // seconds}) the end, once.
  // code is the module's, from compileDesigner.
  constructor(code, onProgress, onDone) {
    this.code = code;
    this.onProgress = onProgress;
    this.onDone = onDone;
    this.worker = null;
    this.bestSource = '';
  }

  running() { return this.worker !== null; }

  // Starts a search for options (see generate-worker.js); onError(message) hears options
  // out of range.
  start(options, onError) {
    this.stop({ silent: true });
    this.bestSource = '';
    this.evaluations = 0;
    this.started = performance.now();
    const worker = startWorker(this.code);
    this.worker = worker;
    worker.onmessage = event => {
      if (this.worker !== worker) return;
      const { ready, progress, result } = event.data;
      if (ready) {
        worker.postMessage(options);
      } else if (progress) {
        if (progress.best_source) this.bestSource = progress.best_source;
        this.evaluations = progress.evaluations;
        this.onProgress(progress);
      } else if (result) {
        this.finish();
        if (!result.ok) onError(result.message);
        else this.onDone({ found: result.found, source: result.source ?? '', stopped: false, evaluations: result.evaluations, seconds: this.seconds() });
      }
    };
    worker.onerror = event => {
      if (this.worker !== worker) return;
      this.finish();
      onError(event.message);
    };
  }

  // Ends the search at once; the best level reported so far goes to onDone unless silent.
  stop({ silent = false } = {}) {
    if (!this.worker) return;
    this.finish();
    if (!silent) {
      this.onDone({ found: this.bestSource !== '', source: this.bestSource, stopped: true, evaluations: this.evaluations, seconds: this.seconds() });
    }
  }

  seconds() { return (performance.now() - this.started) / 1000; }

  finish() {
    this.worker.terminate();
    this.worker = null;
  }
}
