// The game's page in the system's Chromium, each scenario served on loopback from a folder
// of its own and compared pixel for pixel with the same game run headlessly. Any error of
// the page or on its console fails the scenario.
//   node suite.mjs <web build folder> <plimsaw_web_frames> <shipped maps folder>
// The web build folder holds the page in page/ and the fault probe in fault-probe/.
import { readFileSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  awaitPicture, expectPicture, headlessPictures, kHeight, kWidth, launchBrowser, makeSite, serve,
  serveWithScript, temporaryFolder, writeLevel,
} from './harness.mjs';

const [webBuild, framesProgram, shippedMaps] = process.argv.slice(2).map(path => resolve(path));
const kPageServer = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'serve-page.py');
const kTitle = 'Plimsaw by Orrimek';
const kPictureTime = 10_000;
const kEndTime = 10_000;
// An arrow that arrives while the last frame of a slide stops the square is thrown away, as
// the game's rules say; this lets the game pass a few frames before the next action.
const kSettle = 100;
// A key that left the picture as it was for this long is sent once more.
const kResendAfter = 1_000;
const kKeyNames = { 37: 'ArrowLeft', 38: 'ArrowUp', 39: 'ArrowRight', 40: 'ArrowDown', 27: 'Escape' };
const kNotchPixels = 100;

// The traps the fault probe commits, with the names and statuses the desktop gives the same
// faults (128 + SIGSEGV, SIGFPE, SIGILL).
const kTraps = [
  ['memory', 'EXCEPTION_ACCESS_VIOLATION', 139],
  ['divide', 'EXCEPTION_INT_DIVIDE_BY_ZERO', 136],
  ['unreachable', 'EXCEPTION_ILLEGAL_INSTRUCTION', 132],
  ['stack', 'EXCEPTION_STACK_OVERFLOW', 139],
];

const shipped = level => readFileSync(join(shippedMaps, `${level}.map`));

class Failure extends Error {}

// message is a text, or a function that makes it, for a text that only a failure can make.
function check(condition, message) {
  if (!condition) throw new Failure(typeof message === 'function' ? message() : message);
}

async function perform(page, action) {
  if (action.kind === 'key') await page.keyboard.press(kKeyNames[action.code]);
  else if (action.kind === 'letter') await page.keyboard.press(String.fromCharCode(action.code));
  else if (action.kind === 'wheel') {
    await page.mouse.move(kWidth / 2, kHeight / 2);
    await page.mouse.wheel(0, -action.code * kNotchPixels);
  } else throw new Error(`no way to perform ${JSON.stringify(action)}`);
}

function describe(difference) {
  const first = difference.first;
  return `${difference.count} pixels differ, the first at (${first.x}, ${first.y}): ` +
    `shown ${first.shown}, expected ${first.expected}`;
}

async function shows(page, picture, what) {
  await expectPicture(page, picture);
  const difference = await awaitPicture(page, kPictureTime);
  check(difference.count === 0, () => `${what}: ${describe(difference)}`);
}

// Checks the first picture, then performs each action and checks the picture after it.
async function play(page, pictures) {
  await shows(page, pictures[0], 'the first frame');
  for (let i = 1; i < pictures.length; ++i) {
    const what = `after action ${i} (${JSON.stringify(pictures[i].after)})`;
    await perform(page, pictures[i].after);
    await expectPicture(page, pictures[i]);
    let difference = await awaitPicture(page, kResendAfter);
    if (difference.count !== 0 && pictures[i].after.kind === 'key') {
      console.log(`${what}: nothing changed in time, the key is sent once more`);
      await perform(page, pictures[i].after);
      difference = await awaitPicture(page, kPictureTime);
    }
    check(difference.count === 0, () => `${what}: ${describe(difference)}`);
    // Only a visible zoom step proves that the game took the action in.
    const zoomSeen = pictures[i].after.kind === 'wheel' && !pictures[i].rgb.equals(pictures[i - 1].rgb);
    if (!zoomSeen) await page.waitForTimeout(kSettle);
  }
}

async function awaitEnd(page) {
  await page.waitForFunction(() => window.plimsawExitStatus !== undefined, null, { timeout: kEndTime });
  return {
    status: await page.evaluate(() => window.plimsawExitStatus),
    line: await page.textContent('#status'),
  };
}

// One scenario: levels written into a fresh site, the headless game's pictures for the
// actions, the page opened on its own server, and body(page, pictures, url) run against it.
// asBuilt serves the build's page folder itself, unchanged, through scripts/serve-page.py.
async function scenario(browser, name, { levels = {}, actions = [], program = 'page', trapping = false, asBuilt = false }, body) {
  const folder = temporaryFolder('plimsaw-web-');
  const errors = [];
  let server = null;
  let page = null;
  const start = Date.now();
  try {
    const site = asBuilt ? join(webBuild, program) : makeSite(folder, join(webBuild, program));
    for (const [number, bytes] of Object.entries(levels)) writeLevel(site, number, bytes);
    const pictures = actions === null ? [] : headlessPictures(framesProgram, site, join(folder, 'expected'), actions);
    server = await (asBuilt ? serveWithScript(kPageServer, site) : serve(site));
    page = await browser.context.newPage();
    page.on('pageerror', error => { if (!trapping) errors.push(`page error: ${error.message}`); });
    page.on('console', message => {
      // A level file the server does not have is how a level pack ends; the browser notes
      // the failed request on the console.
      const missingLevel = /\/maps\/\d+\.map$/.test(message.location().url ?? '');
      if (message.type() === 'error' && !missingLevel) errors.push(`console error: ${message.text()} (${message.location().url})`);
    });
    await page.goto(server.url);
    await body(page, pictures, server.url);
    check(errors.length === 0, errors.join('; '));
    console.log(`PASS ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    return true;
  } catch (error) {
    console.log(`FAIL ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    if (errors.length) console.log(`  and: ${errors.join('; ')}`);
    return false;
  } finally {
    if (page) await page.close();
    if (server) await server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

const kScenarios = [
  ['the page\'s folder is served as it is built, its files only, no folder listed', { asBuilt: true },
    async (page, pictures, url) => {
      await shows(page, pictures[0], 'the first frame');
      for (const [path, expected] of [['maps/1.map', 200], ['maps/', 404], ['CMakeCache.txt', 404], ['host/', 404], ['fault-probe/index.html', 404]]) {
        const answer = await fetch(new URL(path, url));
        check(answer.status === expected, `${path} is answered ${answer.status}`);
      }
    }],
  ['the first frame is the headless game\'s, in an 800 x 600 canvas titled as the game', { levels: { 1: shipped(1) } },
    async (page, pictures) => {
      await shows(page, pictures[0], 'the first frame');
      check(await page.title() === kTitle, `the title is "${await page.title()}"`);
      const box = await page.locator('#screen').boundingBox();
      check(box.width === kWidth && box.height === kHeight, `the canvas shows at ${box.width} x ${box.height}`);
    }],
  ['shipped levels 1 to 3 played by their recorded solutions, every slide as headless',
    { levels: { 1: shipped(1), 2: shipped(2), 3: shipped(3), 4: shipped(4) }, actions: ['solution:1', 'solution:2', 'solution:3'] },
    async (page, pictures) => play(page, pictures)],
  ['the wheel zooms one step a notch and stops at 2 and 64',
    { levels: { 1: shipped(1) }, actions: [...Array(23).fill('wheel-toward'), ...Array(63).fill('wheel-away'), 'wheel-toward'] },
    async (page, pictures) => play(page, pictures)],
  ['R puts the level back as it was loaded', { levels: { 1: shipped(1) }, actions: ['right', 'r'] },
    async (page, pictures) => play(page, pictures)],
  ['Escape ends the game with status 0, the last frame stays and the page says so', { levels: { 1: shipped(1) } },
    async (page, pictures) => {
      await shows(page, pictures[0], 'the first frame');
      await page.keyboard.press('Escape');
      const end = await awaitEnd(page);
      check(end.status === 0, `the game ended with status ${end.status}`);
      check(/beendet.*\b0\b/.test(end.line), `the page says "${end.line}"`);
      await shows(page, pictures[0], 'the last frame after the end');
    }],
  ['without level 1 the page shows the hint', { levels: {} },
    async (page, pictures) => shows(page, pictures[0], 'the hint')],
  ['a level file ending inside an integer ends with status 255 and the stream\'s error',
    { levels: { 1: shipped(1).subarray(0, shipped(1).length - 2) }, actions: null },
    async page => {
      const end = await awaitEnd(page);
      check(end.status === 255, `the game ended with status ${end.status}`);
      check(end.line.includes('Error reading from stream'), `the page says "${end.line}"`);
    }],
  ['a trap shows the fault\'s box and, once it is closed, ends the game with a non-zero status',
    { levels: {}, actions: null, program: 'fault-probe', trapping: true },
    async (page, pictures, url) => {
      for (const [trap, name, status] of kTraps) {
        await page.goto(`${url}?trap=${trap}`);
        await page.waitForSelector('#box[open]', { timeout: kEndTime });
        const box = `${await page.textContent('#box-caption')}: ${await page.textContent('#box-text')}`;
        check(box === `Windows exception: ${name}`, `${trap}: the box says "${box}"`);
        check(await page.evaluate(() => window.plimsawExitStatus) === undefined, `${trap}: ended before the box closed`);
        await page.click('#box button');
        const end = await awaitEnd(page);
        check(end.status === status, `${trap}: the game ended with status ${end.status}`);
      }
    }],
];

async function main() {
  const browser = await launchBrowser();
  let failed = 0;
  try {
    for (const [name, setup, body] of kScenarios) {
      if (!await scenario(browser, name, setup, body)) ++failed;
    }
  } finally {
    await browser.close();
  }
  console.log(failed === 0 ? `All ${kScenarios.length} page scenarios passed`
    : `${failed} of ${kScenarios.length} page scenarios failed`);
  process.exit(failed === 0 ? 0 : 1);
}

await main();
