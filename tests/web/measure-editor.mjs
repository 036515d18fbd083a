// Measures the designer's page for the record, not as a test: the verdict's time in the page
// beside the native tool's on shipped levels and a 33 x 22 open board (built as the solver's
// benchmark builds it), the delay from a click to the redrawn board
// while the worker searches a large level, the sizes of the page's module and scripts, and
// the time from opening the page to a board that takes edits.
//   node measure-editor.mjs <built page folder> <levels_verdict_times of the native build> <shipped sources folder>
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { loadavg } from 'node:os';
import { gzipSync } from 'node:zlib';
import { kLargeLevel } from './editor-steps.mjs';
import { launchBrowser, serve, temporaryFolder } from './harness.mjs';

const [builtPage, verdictTimes, sources] = process.argv.slice(2).map(path => resolve(path));
const kOpenBoard = 'open-33x22';
const kLevels = ['01', '20', '35', kOpenBoard];
const kRuns = 15;
const kClicks = 200;
const kClickGap = 40;
const kLoads = 5;
const kEditorFiles = /^(editor\.(html|css|js)|designer\.(js|wasm)|[a-z-]+\.js)$/;
const kGameFiles = new Set(['plimsaw.js']);

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];
const ms = value => `${value.toFixed(value < 1 ? 3 : 1)} ms`;

// An open board as levels_solver_bench builds it: walls round the interior and one cell in
// ten a wall inside by the same sequence of numbers, the start and the pots in corners,
// targets of two colours spread over it and the exit in the middle.
function openBoard(columns, rows, targets) {
  const lines = Array.from({ length: rows + 2 }, () => Array(columns + 2).fill('.'));
  let random = 2;
  for (let y = 0; y < rows + 2; ++y) {
    for (let x = 0; x < columns + 2; ++x) {
      const border = x === 0 || y === 0 || x === columns + 1 || y === rows + 1;
      if (!border) random = (Math.imul(random, 1103515245) + 12345) & 0x7FFFFFFF;
      if (border || (random >>> 16) % 100 < 10) lines[y][x] = '#';
    }
  }
  lines[1][1] = '@';
  lines[1][columns] = 'R';
  lines[rows][1] = 'B';
  lines[Math.floor(rows / 2)][Math.floor(columns / 2)] = '>';
  for (let i = 0; i < targets; ++i) lines[2 + (i * 5) % (rows - 2)][2 + (i * 7) % (columns - 2)] = i % 2 === 0 ? 'r' : 'b';
  return `title: open board\n${lines.map(line => line.join('')).join('\n')}\n`;
}

const folder = temporaryFolder('plimsaw-measure-');
writeFileSync(join(folder, `${kOpenBoard}.lvl`), openBoard(33, 22, 8));
const sourcePath = level => join(level === kOpenBoard ? folder : sources, `${level}.lvl`);

// The native solver's median time per level, all levels in one process.
function nativeTimes() {
  const run = spawnSync(verdictTimes, [String(kRuns), ...kLevels.map(sourcePath)], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${verdictTimes}: ${run.stderr}`);
  return Object.fromEntries(run.stdout.trim().split('\n').map((line, i) => [kLevels[i], Number(line.split(' ')[1])]));
}

async function openEditor(page, url) {
  await page.goto(`${url}editor.html`);
  await page.waitForFunction(() => window.designerReady === true);
  return page.evaluate(() => performance.now());
}

async function pageVerdictTimes(page) {
  const native = nativeTimes();
  const rows = [];
  for (const level of kLevels) {
    const text = readFileSync(sourcePath(level), 'utf8');
    const { inPage, status } = await page.evaluate(({ text, runs }) => {
      const times = [];
      let verdict = null;
      for (let i = 0; i < runs; ++i) {
        const started = performance.now();
        verdict = window.designer.tool.verdict(text, 3_000_000, 30);
        times.push(performance.now() - started);
      }
      return { inPage: times.sort((a, b) => a - b)[Math.floor(runs / 2)], status: `${verdict.status} par ${verdict.par}, ${verdict.states} states` };
    }, { text, runs: kRuns });
    // From the change of the source to the verdict on the page, through the worker; a
    // small level between the runs makes each run a new search.
    const shown = await page.evaluate(async ({ text, runs }) => {
      const times = [];
      const source = document.getElementById('source');
      const verdictOn = async level => {
        const before = window.designerVerdicts ?? 0;
        const started = performance.now();
        source.value = level;
        source.dispatchEvent(new Event('input'));
        while ((window.designerVerdicts ?? 0) === before) await new Promise(done => setTimeout(done, 0));
        return performance.now() - started;
      };
      for (let i = 0; i < runs; ++i) {
        await verdictOn('title: x\n#####\n#@.>#\n#####\n');
        times.push(await verdictOn(text));
      }
      return times.sort((a, b) => a - b)[Math.floor(runs / 2)];
    }, { text, runs: kRuns });
    rows.push({ level, native: native[level], inPage, shown, status });
  }
  return rows;
}

async function clickLatencies(page) {
  await page.fill('#source', kLargeLevel);
  await page.locator('#board-frame').focus();
  await page.evaluate(() => { window.designer.latencies.length = 0; });
  const { tile, originX, originY } = await page.evaluate(() => window.designer.view.picture);
  const box = await page.locator('#overlay').boundingBox();
  // Each cell of a stretch of floor is walled, then floored again: every click changes the
  // board, so every click redraws it and starts a new search.
  for (let i = 0; i < kClicks; ++i) {
    await page.click(`#palette button[data-kind="${i % 2 ? '.' : '#'}"]`);
    await page.mouse.click(box.x + originX + (13.5 + (Math.floor(i / 2) % 17)) * tile, box.y + originY + 20.5 * tile);
    await page.waitForTimeout(kClickGap);
  }
  const searching = (await page.textContent('#verdict-status')).startsWith('Suche');
  return { latencies: await page.evaluate(() => window.designer.latencies), searching };
}

function sizes() {
  const rows = [];
  for (const name of readdirSync(builtPage)) {
    if (!kEditorFiles.test(name) || kGameFiles.has(name)) continue;
    const bytes = readFileSync(join(builtPage, name));
    rows.push({ name, raw: statSync(join(builtPage, name)).size, gzip: gzipSync(bytes, { level: 9 }).length });
  }
  return rows;
}

const browser = await launchBrowser();
try {
  const loads = [];
  for (let i = 0; i < kLoads; ++i) {
    const server = await serve(builtPage);
    const page = await browser.context.newPage();
    loads.push(await openEditor(page, server.url));
    await page.close();
    await server.close();
  }
  const server = await serve(builtPage);
  const page = await browser.context.newPage();
  await openEditor(page, server.url);
  const verdicts = await pageVerdictTimes(page);
  const clicks = await clickLatencies(page);
  await page.close();
  await server.close();

  console.log(`Load average of the machine at the end: ${loadavg().map(value => value.toFixed(1)).join(', ')}`);
  console.log('Verdict, median of runs: native exploration | page wasm verdict | change to verdict shown');
  for (const row of verdicts) {
    console.log(`  level ${row.level} (${row.status}): ${ms(row.native)} | ${ms(row.inPage)} (${(row.inPage / row.native).toFixed(2)} x native) | ${ms(row.shown)}`);
  }
  console.log(`Click to redrawn board while the worker searches (${clicks.latencies.length} clicks, still searching at the end: ${clicks.searching}):`);
  console.log(`  median ${ms(median(clicks.latencies))}, p99 ${ms(percentile(clicks.latencies, 0.99))}, max ${ms(Math.max(...clicks.latencies))}`);
  console.log('Sizes (raw, gzip -9):');
  let raw = 0;
  let gzip = 0;
  for (const row of sizes()) {
    console.log(`  ${row.name}: ${row.raw} B, ${row.gzip} B`);
    raw += row.raw;
    gzip += row.gzip;
  }
  console.log(`  together: ${raw} B, ${gzip} B`);
  console.log(`Opening the page to an editable board: first ${ms(loads[0])}, median of ${kLoads} ${ms(median(loads))}`);
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
