// Measures the game's page for the record, not as a test: the sizes of plimsaw.wasm and
// plimsaw.js raw and compressed, the time from loading the page to the first frame, the
// intervals between presented frames, and the browser's processor share (all its
// processes summed) side by side in one run with the floor page (floor/ in the build
// folder: the canvas shown once, then only the game's sleep loop): at rest on a level whose
// exit is shut, so its frame stays the same, on one whose exit flickers, and sliding along
// a corridor; each as a ratio to the floor. The game's page is in page/ of the build folder.
//   node measure.mjs <build folder> <shipped maps folder> [seconds] [rounds] [corridor level file]
import { copyFileSync, cpSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, makeSite, serve, temporaryFolder, writeLevel } from './harness.mjs';

const [build, shippedMaps] = process.argv.slice(2, 4).map(path => resolve(path));
const builtPage = join(build, 'page');
// The floor's own index.html and program over the game page's other files (its manifest, icons
// and worker), which the site is made of.
const floorPage = temporaryFolder('plimsaw-measure-floor-');
cpSync(builtPage, floorPage, { recursive: true });
for (const file of readdirSync(join(build, 'floor'))) copyFileSync(join(build, 'floor', file), join(floorPage, file));
const seconds = Number(process.argv[4] ?? 6);
const rounds = Number(process.argv[5] ?? 3);
const corridor = process.argv[6] ? resolve(process.argv[6]) : null;
const kKeyInterval = 50;
const kWarmUp = 2_000;
// The parent's pid, counted from 1, in /proc/<pid>/stat after the closing parenthesis.
const kParentField = 4;
const kNanosPerSecond = 1e9;

// Notes when each frame reached the canvas, and when the first frame that is not all black
// did: the page opens black. Counts the page's wake-ups too: every timer and animation frame
// whose callback runs.
function recordPresents() {
  window.plimsawWakeUps = 0;
  const counted = callback => function (...values) {
    ++window.plimsawWakeUps;
    return callback.apply(this, values);
  };
  const setTimer = window.setTimeout;
  window.setTimeout = (callback, ...rest) =>
    setTimer(typeof callback === 'function' ? counted(callback) : callback, ...rest);
  const requestFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = callback => requestFrame(counted(callback));
  window.plimsawPresents = [];
  window.plimsawFirstFrameAt = null;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    const now = performance.now();
    window.plimsawPresents.push(now);
    if (window.plimsawFirstFrameAt === null && image.data.some((value, i) => i % 4 !== 3 && value !== 0)) {
      window.plimsawFirstFrameAt = now;
    }
    return result;
  };
}

function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return [pid, stat.slice(0, stat.lastIndexOf(')')), ...stat.slice(stat.lastIndexOf(')') + 2).split(' ')];
}

// The processor time a process's threads have used, in nanoseconds, as the scheduler counts
// it: the clock ticks of /proc/<pid>/stat charge processes that run in short bursts by chance.
function processNanos(pid) {
  let nanos = 0;
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      nanos += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch {
      // The thread ended meanwhile.
    }
  }
  return nanos;
}

// How often a process's threads went to sleep and were woken: their voluntary context switches.
function processWakeUps(pid) {
  let wakeUps = 0;
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      const status = readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8');
      wakeUps += Number(/^voluntary_ctxt_switches:\s*(\d+)/m.exec(status)[1]);
    } catch {
      // The thread ended meanwhile.
    }
  }
  return wakeUps;
}

// Processor seconds and wake-ups of this process's descendants: the browser and all its helpers.
function browserUse() {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      parents.set(entry, statFields(entry)[kParentField - 1]);
    } catch {
      // The process ended meanwhile.
    }
  }
  const isDescendant = pid => {
    for (let p = parents.get(pid); p && p !== '0'; p = parents.get(p)) if (p === String(process.pid)) return true;
    return false;
  };
  let nanos = 0;
  let wakeUps = 0;
  for (const pid of parents.keys()) {
    if (!isDescendant(pid)) continue;
    try {
      nanos += processNanos(pid);
      wakeUps += processWakeUps(pid);
    } catch {
      // The process ended meanwhile.
    }
  }
  return { cpu: nanos / kNanosPerSecond, wakeUps };
}

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = share => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
  return `median ${at(0.5).toFixed(2)} ms, p99 ${at(0.99).toFixed(2)} ms, max ${sorted.at(-1).toFixed(2)} ms`;
}

// One run of a page on one level; returns the browser's share of a core, its wake-ups a
// second and the page's timers a second. act runs on the page for the measured time.
// The floor page shows only black: its first frame is its first present.
async function measureLevel(browser, name, pageFolder, levelBytes, act, blank = false) {
  const folder = temporaryFolder('plimsaw-measure-web-');
  const site = makeSite(folder, pageFolder);
  writeLevel(site, 1, levelBytes);
  const server = await serve(site);
  const page = await browser.context.newPage();
  try {
    await page.addInitScript(recordPresents);
    await page.goto(server.url);
    if (blank) {
      await page.waitForFunction(() => window.plimsawPresents.length > 0);
    } else {
      await page.waitForFunction(() => window.plimsawFirstFrameAt !== null);
    }
    const firstFrame = await page.evaluate(() => window.plimsawFirstFrameAt ?? window.plimsawPresents[0]);
    await page.waitForTimeout(kWarmUp);
    const before = browserUse();
    const timersBefore = await page.evaluate(() => window.plimsawWakeUps);
    const begin = await page.evaluate(() => performance.now());
    await act(page, begin + seconds * 1000);
    const end = await page.evaluate(() => performance.now());
    const timers = await page.evaluate(() => window.plimsawWakeUps) - timersBefore;
    const after = browserUse();
    const cpu = after.cpu - before.cpu;
    const measuredSeconds = (end - begin) / 1000;
    const wakeUps = (after.wakeUps - before.wakeUps) / measuredSeconds;
    const presents = (await page.evaluate(() => window.plimsawPresents)).filter(t => t >= begin && t <= end);
    const intervals = presents.slice(1).map((t, i) => t - presents[i]);
    console.log(`${name}: ${((end - begin) / 1000).toFixed(1)} s, ${presents.length} frames presented, ` +
      `browser processor ${(100 * cpu / measuredSeconds).toFixed(2)} % of a core, ` +
      `${wakeUps.toFixed(1)} wake-ups a second, the page's timers ${(timers / measuredSeconds).toFixed(1)} a second`);
    console.log(`  from loading the page to the first frame: ${firstFrame.toFixed(0)} ms`);
    if (intervals.length > 1) console.log(`  between presented frames: ${spread(intervals)}`);
    return { share: 100 * cpu / measuredSeconds, wakeUps, timers: timers / measuredSeconds };
  } finally {
    await page.close();
    await server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

for (const file of ['plimsaw.wasm', 'plimsaw.js']) {
  const bytes = readFileSync(join(builtPage, file));
  console.log(`${file}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzip-compressed`);
}
const rest = async (page, endAt) => {
  await page.waitForTimeout(Math.max(0, endAt - await page.evaluate(() => performance.now())));
};
const slide = async (page, endAt) => {
  while (await page.evaluate(() => performance.now()) < endAt) {
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(kKeyInterval);
  }
};
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const level = number => readFileSync(join(shippedMaps, `${number}.map`));
const cases = [
  { name: 'the floor page: the canvas shown once, then only the sleep loop', page: floorPage, bytes: level(5), act: rest, blank: true },
  // The keys of the slide cost the browser too, whatever the page does with them.
  { name: 'the floor page, given the keys of the slide', page: floorPage, bytes: level(5), act: slide, blank: true },
  { name: 'shipped level 5 at rest, its exit shut', page: builtPage, bytes: level(5), act: rest },
  { name: 'shipped level 1 at rest, its exit flickering', page: builtPage, bytes: level(1), act: rest },
];
if (corridor) cases.push({ name: 'sliding along a corridor', page: builtPage, bytes: readFileSync(corridor), act: slide });
const browser = await launchBrowser();
try {
  // Round after round, so that whatever else the machine does falls on every case alike.
  for (let round = 0; round < rounds; ++round) {
    for (const c of cases) {
      const measured = await measureLevel(browser, c.name, c.page, c.bytes, c.act, c.blank);
      (c.shares ??= []).push(measured.share);
      (c.wakeUps ??= []).push(measured.wakeUps);
      (c.timers ??= []).push(measured.timers);
    }
  }
} finally {
  await browser.close();
  rmSync(floorPage, { recursive: true, force: true });
}
const floor = median(cases[0].shares);
console.log(`\n== Medians of ${rounds} rounds: all of the browser's processes, % of a core; ratio to the floor;` +
  ` their wake-ups a second; the page's timers and animation frames a second`);
for (const c of cases) {
  console.log(`${c.name.padEnd(66)} ${median(c.shares).toFixed(2).padStart(6)} %  ${(median(c.shares) / floor).toFixed(2)} x` +
    `  ${median(c.wakeUps).toFixed(1).padStart(7)} /s  ${median(c.timers).toFixed(1).padStart(5)} /s`);
}
