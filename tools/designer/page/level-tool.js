// The level tool's functions in the page, through the designer's WebAssembly module: texts
// in and out as JavaScript strings, pictures as ImageData, level files as bytes.
const kHeaderInts = 5;
const kEncoder = new TextEncoder();

// What went wrong loading the module: which file and how.
export class ModuleMissing extends Error {
  constructor(file, why) {
    super(`${file}: ${why}`);
    this.file = file;
  }
}

async function moduleFactory() {
  try {
    return (await import('./designer.js')).default;
  } catch (error) {
    throw new ModuleMissing('designer.js', error.message);
  }
}

// The module's code, compiled once by the page and handed to every worker it starts, so a
// worker started for each new search does not compile and optimise the code again. Throws
// ModuleMissing when designer.js or designer.wasm cannot be loaded.
export async function compileDesigner() {
  const file = 'designer.wasm';
  // Both files are asked for at once; designer.js, which runs the code, is named first.
  const arriving = fetch(new URL(`./${file}`, import.meta.url));
  arriving.catch(() => {});
  await moduleFactory();
  let response;
  try {
    response = await arriving;
  } catch (error) {
    throw new ModuleMissing(file, error.message);
  }
  if (!response.ok) throw new ModuleMissing(file, `der Server antwortete ${response.status}`);
  try {
    return await WebAssembly.compile(await response.arrayBuffer());
  } catch (error) {
    throw new ModuleMissing(file, error.message);
  }
}

// Anything a call into the module threw, as an Error with words: a C++ exception arrives
// as a bare number, a trap as a RuntimeError.
function moduleFailure(error) {
  if (error instanceof Error && !(error instanceof WebAssembly.RuntimeError)) return error;
  return new Error(`das Modul des Editors ist gescheitert (${error instanceof Error ? error.message : String(error)})`);
}

// What the tool found wrong in a source or a set, said once: where, in the page's words,
// then the tool's own message without the file it names (the page names the file, if any).
export function toolSays(refusal) {
  if (refusal.text === undefined) return refusal.message;
  return refusal.line > 0 ? `Zeile ${refusal.line}, Spalte ${refusal.column}: ${refusal.text}` : refusal.text;
}

// Wraps one instance of the module. The editor makes one for its own thread, each worker
// another, all from the code compileDesigner gave.
export class LevelTool {
  static async create(code) {
    const createDesigner = await moduleFactory();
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

  // n bytes of the module's memory, or an error that says the memory ran out.
  #allocate(n) {
    const pointer = this.module._malloc(Math.max(n, 1));
    if (!pointer) throw new Error(`nicht genug Speicher in der Seite für ${n} Bytes`);
    return pointer;
  }

  // Calls a module function with each of these strings as its UTF-8 bytes and their length
  // (two arguments), frees them and gives back its result.
  #withStrings(strings, call) {
    const pointers = [];
    try {
      const args = [];
      for (const text of strings) {
        const bytes = kEncoder.encode(text);
        const pointer = this.#allocate(bytes.length);
        pointers.push(pointer);
        this.module.HEAPU8.set(bytes, pointer);
        args.push(pointer, bytes.length);
      }
      return call(...args);
    } catch (error) {
      throw moduleFailure(error);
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

  // {largestSource, largestMap, largestSet}: the most bytes of a source, of a level file and
  // of a set worth reading.
  limits() {
    const { largest_source: largestSource, largest_map: largestMap, largest_set: largestSet } =
      this.#json(this.module._designer_limits());
    return { largestSource, largestMap, largestSet };
  }

  // {ok, name, head, levels: [source, ...]} or {ok: false, message, line, column} for a set's text.
  readSet(text) {
    return this.#withStrings([text], (set, length) => this.#json(this.module._designer_read_set(set, length)));
  }

  // {ok, text} or {ok: false, message}: the set's text of the sources under name ('' for none),
  // its head as readSet read it kept while the name is the same, its form otherwise.
  joinSet(name, sources, head = '') {
    const encoded = sources.map(source => kEncoder.encode(source));
    const total = encoded.reduce((sum, bytes) => sum + bytes.length, 0);
    const texts = this.#allocate(total);
    const lengths = this.#allocate(4 * encoded.length);
    try {
      let at = texts;
      encoded.forEach((bytes, i) => {
        this.module.HEAPU8.set(bytes, at);
        at += bytes.length;
        new DataView(this.module.HEAPU8.buffer).setInt32(lengths + 4 * i, bytes.length, true);
      });
      return this.#withStrings([name, head], (n, nl, h, hl) =>
        this.#json(this.module._designer_join_set(n, nl, h, hl, texts, lengths, encoded.length)));
    } finally {
      this.module._free(texts);
      this.module._free(lengths);
    }
  }

  // {ok, min, max}: the par range of level index (from 0) of count whose par rises evenly.
  risingPar(parMin, parMax, count, index) {
    return this.#json(this.module._designer_rising_par(parMin, parMax, count, index));
  }

  // {ok, title, par, solution, rows} or {ok: false, message, line, column}.
  parse(text) {
    return this.#withStrings([text], (source, length) => this.#json(this.module._designer_parse(source, length)));
  }

  // The source text of a level: par null and solution null are left out.
  format({ title, par, solution, rows }) {
    return this.#withStrings([title, solution ?? '', rows.join('\n')], (t, tl, s, sl, r, rl) => {
      const answer = this.module.UTF8ToString(this.module._designer_format(t, tl, par ?? -1, s, sl, r, rl));
      // A source begins with its title line; only a refusal begins with a brace.
      if (answer.startsWith('{')) throw new Error(JSON.parse(answer).message);
      return answer;
    });
  }

  // The bytes the module hands out after their length, copied; null for null.
  #lengthPrefixed(pointer) {
    if (!pointer) return null;
    const size = this.#int(pointer, 0);
    return this.module.HEAPU8.slice(pointer + 4, pointer + 4 + size);
  }

  // The level file's bytes, or null when the source does not parse.
  map(text) {
    return this.#withStrings([text], (source, length) => this.#lengthPrefixed(this.module._designer_map(source, length)));
  }

  // Every level of a set's text built as the tool's build of a set builds it, file naming the
  // set in messages: {ok, name, titles, maps} (maps the level files' bytes in play order) or
  // {ok: false, message} with the tool's message, which names the level and its place.
  buildSet(text, file) {
    return this.#withStrings([text, file], (set, length, name, nameLength) => {
      const built = this.#json(this.module._designer_set_build(set, length, name, nameLength));
      if (!built.ok) return built;
      const maps = built.titles.map((_, i) => this.#lengthPrefixed(this.module._designer_set_map(i + 1)));
      return { ...built, maps };
    });
  }

  // {ok, source} or {ok: false, message} for a level file's bytes.
  fromMap(bytes, title) {
    const pointer = this.#allocate(bytes.length);
    try {
      this.module.HEAPU8.set(bytes, pointer);
      return this.#withStrings([title], (name, length) =>
        this.#json(this.module._designer_from_map(pointer, bytes.length, name, length)));
    } finally {
      this.module._free(pointer);
    }
  }

  // {image, tile, originX, originY}: the game's first frame after moves at this cell size
  // (0 picks the largest that fits space, {width, height} in pixels), with the colour marks
  // if marks, or null. The image is this tool's own and is overwritten by its next render,
  // so it is shown at once.
  render(text, tileSize, moves = '', space = { width: 0, height: 0 }, marks = false) {
    return this.#withStrings([text, moves], (source, length, played, playedLength) => {
      const pointer = this.module._designer_render(source, length, tileSize, space.width, space.height, played, playedLength,
        marks ? 1 : 0);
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
    return this.#withStrings([text, moves], (source, length, played, playedLength) =>
      this.#json(this.module._designer_trail(source, length, played, playedLength)));
  }

  // A generated level for options (see generate-worker.js); onProgress hears each report.
  // See designer_api.h.
  generate(options, onProgress) {
    const { width, height, colours, targets, deflectors, parMin, parMax, trapsAllowed, seed, number, evaluations, seconds } = options;
    this.module.onGenerateProgress = json => onProgress(JSON.parse(json));
    try {
      return this.#json(this.module._designer_generate(
        width, height, colours, targets, deflectors, parMin, parMax, trapsAllowed ? 1 : 0, seed, number, evaluations, seconds));
    } catch (error) {
      throw moduleFailure(error);
    } finally {
      this.module.onGenerateProgress = null;
    }
  }

  // The solver's verdict; see designer_api.h.
  verdict(text, maxStates, maxSeconds) {
    return this.#withStrings([text], (source, length) =>
      this.#json(this.module._designer_verdict(source, length, maxStates, maxSeconds)));
  }
}
