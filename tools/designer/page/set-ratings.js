// The par and rating of every level of the set, searched one level at a time in a worker of
// its own behind the editor's verdict, and kept by board: a verdict depends on the cells only.
const kLimits = { maxStates: 3_000_000, maxSeconds: 30 };

export class SetRatings {
  // onRated() hears each new verdict; code is the module's, from compileDesigner.
  constructor(code, onRated) {
    this.code = code;
    this.onRated = onRated;
    this.known = new Map();   // board -> {par, rating} or {unsolved: status}
    this.waiting = [];        // [board, text] not yet searched
    this.worker = null;
    this.busy = null;         // the board being searched
    this.ready = null;        // the worker's module, once it has one
  }

  // What is known of the board: {par, rating}, {status} when it has no par, or undefined.
  of(board) { return this.known.get(board); }

  // Takes a verdict the editor's own search found.
  learn(board, verdict) {
    if (!verdict.ok) return;
    this.known.set(board, verdict.status === 'solved'
      ? { par: verdict.par, rating: verdict.difficulty?.rating ?? null }
      : { status: verdict.status });
    this.onRated();
  }

  // Asks for the boards not yet known, [board, text] each, in the order given.
  want(levels) {
    this.waiting = levels.filter(([board]) => !this.known.has(board) && board !== this.busy);
    this.next();
  }

  next() {
    if (this.busy !== null || this.waiting.length === 0) return;
    const [board, text] = this.waiting.shift();
    this.busy = board;
    if (!this.worker) {
      this.worker = new Worker(new URL('./verdict-worker.js', import.meta.url), { type: 'module' });
      this.ready = new Promise(resolve => this.worker.addEventListener('message', event => {
        if (event.data.ready) resolve();
      }));
      this.worker.postMessage({ code: this.code });
    }
    this.worker.onmessage = event => {
      if (event.data.ready) return;
      this.busy = null;
      this.learn(board, event.data.verdict);
      if (!this.known.has(board)) this.known.set(board, { status: 'unknown' });
      this.next();
    };
    this.ready.then(() => this.worker.postMessage({ serial: 0, text, ...kLimits }));
  }
}
