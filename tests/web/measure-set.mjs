// Measures for the record, not as a test, how long the game's page takes to put level 1 on
// the screen when it plays the shipped levels as one set from its address (the address of
// `plimsaw-levels link` on the folder of their sources), beside the same page playing them
// from the server, in one run: each load in a fresh browser, the two taking turns. Also how
// much more the set's address makes the page load, and where the set's time goes.
//   node measure-set.mjs <built page folder> <plimsaw-levels> <folder of the level sources> [rounds]
import { spawnSync } from 'node:child_process';
import { cpSync, readFileSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, makeSite, serve, temporaryFolder } from './harness.mjs';

const [builtPage, levelTool, sources] = process.argv.slice(2, 5).map(path => resolve(path));
const rounds = Number(process.argv[5] ?? 7);
// The files a set's address loads beyond those of the page that plays from the server.
const kSetFiles = ['set-player.js', 'set-address.js', 'packed-text.js', 'level-tool.js', 'designer.js', 'designer.wasm'];

// Runs in the page before its scripts: notes when the first frame that is not all black
// reached the canvas (the page opens black), and a sum of its pixels to compare the two by.
function recordFirstFrame() {
  window.plimsawFirstFrameAt = null;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    if (window.plimsawFirstFrameAt === null && image.data.some((value, i) => i % 4 !== 3 && value !== 0)) {
      window.plimsawFirstFrameAt = performance.now();
      window.plimsawFirstFrameSum = image.data.reduce((sum, value, i) => (sum * 31 + value + i) % 1_000_000_007, 0);
    }
    return result;
  };
}

// One load of the address in a fresh browser: ms from the start of the navigation to level
// 1 on the screen, to the ends of the loads of the game's and the designer's module, and to
// the set built.
async function load(url) {
  const browser = await launchBrowser();
  try {
    const page = await browser.context.newPage();
    await page.addInitScript(recordFirstFrame);
    await page.goto(url);
    await page.waitForFunction(() => window.plimsawFirstFrameAt !== null, null, { timeout: 30_000 });
    return await page.evaluate(() => {
      const loaded = file => performance.getEntriesByType('resource').find(entry => entry.name.endsWith(`/${file}`))?.responseEnd ?? null;
      return {
        first: window.plimsawFirstFrameAt, sum: window.plimsawFirstFrameSum, game: loaded('plimsaw.wasm'),
        designer: loaded('designer.wasm'), built: performance.getEntriesByName('plimsaw-set-built')[0]?.startTime ?? null,
      };
    });
  } finally {
    await browser.close();
  }
}

const linked = spawnSync(levelTool, ['link', sources], { encoding: 'utf8' });
if (linked.status !== 0) throw new Error(`link failed: ${linked.stderr}`);
const address = linked.stdout.split('\n')[0];
const fragment = address.slice(address.indexOf('#set='));
console.log(`the shipped levels' player's address: ${address.length} characters`);
let extra = 0;
let extraCompressed = 0;
for (const file of kSetFiles) {
  const bytes = readFileSync(join(builtPage, file));
  extra += bytes.length;
  extraCompressed += gzipSync(bytes, { level: 9 }).length;
}
console.log(`a set's address loads ${kSetFiles.length} files more: ${extra} bytes, ${extraCompressed} gzip-compressed`);

const folder = temporaryFolder('plimsaw-measure-set-');
const site = makeSite(folder, builtPage);
const builtIndex = join(builtPage, 'index.html');
cpSync(builtPage, site, { recursive: true, filter: source => source !== builtIndex && !source.endsWith('sw.js') });
const server = await serve(site);
const cases = [
  { name: 'the shipped levels from the server', url: server.url, times: [] },
  { name: 'the shipped levels as one set from the address', url: `${server.url}index.html${fragment}`, times: [] },
];
try {
  for (let round = 0; round < rounds; ++round) {
    for (const c of cases) {
      const times = await load(c.url);
      c.times.push(times);
      c.sum ??= times.sum;
      if (times.sum !== c.sum) throw new Error(`${c.name}: the first frame differs from one load to the next`);
    }
  }
} finally {
  await server.close();
  rmSync(folder, { recursive: true, force: true });
}
if (cases[0].sum !== cases[1].sum) throw new Error('the set\'s level 1 is not the shipped level 1');

const ordered = values => [...values].sort((a, b) => a - b);
const median = values => ordered(values)[Math.floor(values.length / 2)];
const ms = value => `${value.toFixed(0)} ms`;
console.log(`\n== ${rounds} loads each, each in a fresh browser: from the start of the navigation to level 1 on the screen (the same picture both ways)`);
for (const c of cases) {
  const firsts = c.times.map(t => t.first);
  console.log(`${c.name.padEnd(50)} median ${ms(median(firsts))}, fastest ${ms(ordered(firsts)[0])}, slowest ${ms(ordered(firsts).at(-1))}`);
  console.log(`${''.padEnd(50)} plimsaw.wasm loaded at ${ms(median(c.times.map(t => t.game)))}` +
    (c.times[0].designer === null ? '' : `, designer.wasm at ${ms(median(c.times.map(t => t.designer)))}, ` +
      `the set built at ${ms(median(c.times.map(t => t.built)))}`));
}
