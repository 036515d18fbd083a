// The level tool's functions in the page, through the designer's WebAssembly module: texts
// in and out as JavaScript strings, pictures as ImageData, level files as bytes.
import createDesigner from './designer.js';

const kHeaderInts = 5;

// The module's code, compiled once by the page and handed to every worker it starts, so a
// worker started for each new search does not compile and optimise the code again.
export async function compileDesigner() {
  const response = await fetch(new URL('./designer.wasm', import.meta.url));
  return WebAssembly.compile(await response.arrayBuffer());
}

// Wraps one instance of the module. The editor makes one for its own thread, each worker
// another, all from the code compileDesigner gave.
export class LevelTool {
  static async create(code) {
    return new LevelTool(await createDesigner({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(code, imports).then(instance => receive(instance, code));
        return {};
      },
    }));
  }

  constructor(module) {
    this.module = module;
  }

  // Calls a module function with these strings, frees them and gives back its result.
  #withStrings(strings, call) {
    const pointers = strings.map(text => this.module.allocateUTF8(text));
    try {
      return call(...pointers);
    } finally {
      for (const pointer of pointers) this.module._free(pointer);
    }
  }

  #json(pointer) {
    return JSON.parse(this.module.UTF8ToString(pointer));
  }

  #int(pointer, index) {
    return new DataView(this.module.HEAPU8.buffer).getInt32(pointer + 4 * index, true);
  }

  // {ok, title, par, solution, rows} or {ok: false, message, line, column}.
  parse(text) {
    return this.#withStrings([text], source => this.#json(this.module._designer_parse(source)));
  }

  // The source text of a level: par null and solution null are left out.
  format({ title, par, solution, rows }) {
    return this.#withStrings([title, solution ?? '', rows.join('\n')], (t, s, r) =>
      this.module.UTF8ToString(this.module._designer_format(t, par ?? -1, s, r)));
  }

  // The level file's bytes, or null when the source does not parse.
  map(text) {
    return this.#withStrings([text], source => {
      const pointer = this.module._designer_map(source);
      if (!pointer) return null;
      const length = this.#int(pointer, 0);
      return this.module.HEAPU8.slice(pointer + 4, pointer + 4 + length);
    });
  }

  // {ok, source} or {ok: false, message} for a level file's bytes.
  fromMap(bytes, title) {
    const pointer = this.module._malloc(Math.max(bytes.length, 1));
    try {
      this.module.HEAPU8.set(bytes, pointer);
      return this.#withStrings([title], name => this.#json(this.module._designer_from_map(pointer, bytes.length, name)));
    } finally {
      this.module._free(pointer);
    }
  }

  // {image, tile, originX, originY}: the game's first frame after moves at this cell size
  // (0 picks the size the tool's render picks), or null. The image is this tool's own and
  // is overwritten by its next render, so it is shown at once.
  render(text, tileSize, moves = '') {
    return this.#withStrings([text, moves], (source, played) => {
      const pointer = this.module._designer_render(source, tileSize, played);
      if (!pointer) return null;
      const [width, height, tile, originX, originY] = Array.from({ length: kHeaderInts }, (_, i) => this.#int(pointer, i));
      const start = pointer + 4 * kHeaderInts;
      // One picture of each size is kept and filled again: a fresh picture of a large board
      // at every click is megabytes of garbage, and collecting it stalls the page.
      if (this.image?.width !== width || this.image?.height !== height) this.image = new ImageData(width, height);
      this.image.data.set(this.module.HEAPU8.subarray(start, start + width * height * 4));
      return { image: this.image, tile, originX, originY };
    });
  }

  // {ok, cells: [[x, y], ...], end} for the last of moves.
  trail(text, moves) {
    return this.#withStrings([text, moves], (source, played) => this.#json(this.module._designer_trail(source, played)));
  }

  // A generated level for options (see generate-worker.js); onProgress hears each report.
  // See designer_api.h.
  generate(options, onProgress) {
    const { width, height, colours, targets, deflectors, parMin, parMax, trapsAllowed, seed, seconds } = options;
    this.module.onGenerateProgress = json => onProgress(JSON.parse(json));
    try {
      return this.#json(this.module._designer_generate(
        width, height, colours, targets, deflectors, parMin, parMax, trapsAllowed ? 1 : 0, seed, seconds));
    } finally {
      this.module.onGenerateProgress = null;
    }
  }

  // The solver's verdict; see designer_api.h.
  verdict(text, maxStates, maxSeconds) {
    return this.#withStrings([text], source => this.#json(this.module._designer_verdict(source, maxStates, maxSeconds)));
  }
}
