// The game's page in the system's Chromium, each scenario served on loopback from a folder
// of its own and compared pixel for pixel with the same game run headlessly. Any error of
// the page or on its console fails the scenario.
//   node suite.mjs <web build folder> <plimsaw_web_frames> <shipped maps folder> [part of a name]
// With part of a name, only the scenarios whose names hold it run.
// The web build folder holds the page in page/ and the fault probe in fault-probe/; the
// level tool plimsaw-levels is taken from beside plimsaw_web_frames.
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { constants, deflateRawSync } from 'node:zlib';
import {
  awaitPicture, expectPicture, headlessPictures, kHeight, kTouchStep, kWidth, launchBrowser, makeSite,
  screenshotDifference, serve, serveWithScript, temporaryFolder, touch, writeLevel,
} from './harness.mjs';

const [webBuild, framesProgram, shippedMaps] = process.argv.slice(2, 5).map(path => resolve(path));
const nameFilter = process.argv[5] ?? '';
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
// One notch of a mouse wheel as Chromium on Linux reports it.
const kNotchPixels = 120;
// A frame that takes this long is late for every 60 Hz deadline.
const kSlowFrameMs = 40;
// A window this high shows only part of the page, which could then scroll.
const kShortViewport = 400;
// A level file that stalls gives up after this long in the scenarios that wait for it.
const kShortFetchTimeoutMs = 1000;
// The pauses before each new try in the scenarios that only count the tries.
const kShortRetryDelaysMs = [100, 100, 100];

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

// Checks the first picture, then performs each action (by act, the keyboard and the mouse
// unless told) and checks the picture after it. The page's own wheel notches (byPage), which
// zoom a touch screen's board to fit, are not performed: only the picture where they stop is
// checked, as the pictures before it pass by while the page zooms.
async function play(page, pictures, act = perform) {
  const passesBy = i => pictures[i + 1]?.after.byPage === true;
  if (!passesBy(0)) await shows(page, pictures[0], 'the first frame');
  for (let i = 1; i < pictures.length; ++i) {
    const what = `after action ${i} (${JSON.stringify(pictures[i].after)})`;
    if (pictures[i].after.byPage) {
      if (!passesBy(i)) await shows(page, pictures[i], `the page's own zoom, ${what}`);
      continue;
    }
    await act(page, pictures[i].after);
    if (passesBy(i)) continue;
    await expectPicture(page, pictures[i]);
    let difference = await awaitPicture(page, kResendAfter);
    if (difference.count !== 0 && pictures[i].after.kind === 'key') {
      console.log(`${what}: nothing changed in time, the key is sent once more`);
      await act(page, pictures[i].after);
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
// answers are the server's own answers for some paths (harness.mjs, serve), settings the
// page's own (makeSite); quiet lists the files whose failed requests the browser may
// note on its console. page.plimsawStatusSeen() gives every text the status line showed.
// device opens the page in a browser of its own with those context options (launchBrowser);
// wholePage copies every file of the built page into the site, as the service worker
// needs, before the levels (index.html as makeSite made it); body gets the site's folder too.
// headlessLevels, where given, are the levels of the headless game in place of the site's;
// opening is what the first address adds to the site's, as "index.html#set=...".
async function scenario(browser, name, {
  levels = {}, actions = [], program = 'page', trapping = false, asBuilt = false, answers = {}, settings = {},
  quiet = [], slowFrames = false, device = null, wholePage = false, headlessLevels = null, opening = '',
}, body) {
  const folder = temporaryFolder('plimsaw-web-');
  const errors = [];
  let server = null;
  let page = null;
  let deviceBrowser = null;
  const start = Date.now();
  try {
    const site = asBuilt ? join(webBuild, program) : makeSite(folder, join(webBuild, program), settings);
    if (wholePage) {
      const builtIndex = join(webBuild, program, 'index.html');
      cpSync(join(webBuild, program), site, { recursive: true, filter: source => source !== builtIndex });
    }
    for (const [number, bytes] of Object.entries(levels)) writeLevel(site, number, bytes);
    let headlessSite = site;
    if (headlessLevels) {
      headlessSite = join(folder, 'headless');
      mkdirSync(join(headlessSite, 'maps'), { recursive: true });
      for (const [number, bytes] of Object.entries(headlessLevels)) writeLevel(headlessSite, number, bytes);
    }
    const pictures = actions === null ? [] : headlessPictures(framesProgram, headlessSite, join(folder, 'expected'), actions);
    server = await (asBuilt ? serveWithScript(kPageServer, site) : serve(site, answers));
    if (device) deviceBrowser = await launchBrowser(device);
    page = await (deviceBrowser ?? browser).context.newPage();
    await page.addInitScript(recordStatusLine);
    if (slowFrames) await page.addInitScript(slowDownFrames, kSlowFrameMs);
    page.plimsawStatusSeen = () => page.evaluate(() => window.plimsawStatusSeen);
    page.plimsawRequests = server.requests;
    page.on('pageerror', error => { if (!trapping) errors.push(`page error: ${error.message}`); });
    page.on('console', message => {
      // A level file the server does not have is how a level pack ends; the browser notes
      // the failed request on the console.
      const url = (message.location().url ?? '').replace(/[?#].*$/, '');
      const missingLevel = /\/maps\/\d+\.map$/.test(url);
      const allowed = quiet.some(file => url.endsWith(`/${file}`));
      if (message.type() === 'error' && !missingLevel && !allowed) errors.push(`console error: ${message.text()} (${url})`);
    });
    await page.goto(server.url + opening);
    await body(page, pictures, server.url, site);
    check(errors.length === 0, errors.join('; '));
    console.log(`PASS ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    return true;
  } catch (error) {
    console.log(`FAIL ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    if (errors.length) console.log(`  and: ${errors.join('; ')}`);
    return false;
  } finally {
    if (page) await page.close({ runBeforeUnload: false });
    if (deviceBrowser) await deviceBrowser.close();
    if (server) await server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

// Runs in the page before its own scripts: notes each text the status line shows.
function recordStatusLine() {
  window.plimsawStatusSeen = [];
  new MutationObserver(() => {
    const line = document.getElementById('status');
    if (line && window.plimsawStatusSeen.at(-1) !== line.textContent) window.plimsawStatusSeen.push(line.textContent);
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Runs in the page before its own scripts: every frame the game puts on the canvas takes
// this many milliseconds, as on a slow device.
function slowDownFrames(milliseconds) {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
    const until = performance.now() + milliseconds;
    while (performance.now() < until) { /* busy, as a slow frame is */ }
    return put.apply(this, rest);
  };
}

// Settles with what the page did within the time, or fails when it did not answer.
async function within(milliseconds, what, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Failure(`${what}: the page did not answer within ${milliseconds} ms`)), milliseconds);
  });
  try {
    return await Promise.race([promise, late]);
  } finally {
    clearTimeout(timer);
  }
}

// Presses a key that types a character the browser's keyboard layout of the suite lacks, as
// a German layout's ä, through the browser's own input events.
async function pressKeyOffTheLayout(page, character, code) {
  const session = await page.context().newCDPSession(page);
  try {
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key: character, code, text: character, unmodifiedText: character });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character, code });
  } finally {
    await session.detach();
  }
}

// Waits until the element shows the text.
async function awaitText(page, selector, text) {
  try {
    await page.waitForFunction(([selector, text]) => document.querySelector(selector).textContent === text && !document.querySelector(selector).hidden,
      [selector, text], { timeout: kEndTime });
  } catch {
    throw new Failure(`${selector} never said "${text}"; it says "${await page.textContent(selector)}"`);
  }
}

async function awaitStatus(page, text, timeoutMs = kEndTime) {
  try {
    await page.waitForFunction(expected => document.getElementById('status').textContent === expected, text, { timeout: timeoutMs });
  } catch {
    throw new Failure(`the status line never said "${text}"; it said ${JSON.stringify(await page.plimsawStatusSeen())}`);
  }
}

// An HTML page the server gives for a level file, ending inside the game's 4-byte integers.
function htmlPage() {
  const html = '<!doctype html>\n<html><head><title>Not here</title></head><body>Moved</body></html>\n';
  return html + ' '.repeat((4 - (html.length + 2) % 4) % 4);
}

function answerWith(status, type, body) {
  return (request, response) => {
    response.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    response.end(body);
  };
}

// The server's misbehaviours for a level file, with what the status line says meanwhile
// and at last, and the requests they took: 1 + 3 for what is tried again.
const kRetries = 3;
const retrying = (file, problem) => [1, 2, 3].map(i => `${file}: ${problem}; neuer Versuch (${i + 1} von ${kRetries + 1})`);
const kBadServers = [
  { what: 'a server error (500)', answer: answerWith(500, 'text/plain', 'broken'),
    problem: 'der Server antwortete mit Status 500', again: true, requests: kRetries + 1 },
  { what: 'a refusal (403)', answer: answerWith(403, 'text/plain', 'no'),
    problem: 'der Server antwortete mit Status 403', again: false, requests: 1 },
  { what: 'a reset connection', answer: request => request.socket.destroy(),
    problem: 'die Verbindung brach ab', again: true },
  { what: 'a redirect loop', answer: (request, response) => { response.writeHead(302, { Location: request.url }); response.end(); },
    problem: 'der Server leitete im Kreis weiter', again: true },
  { what: `a stall (the page gives up after ${kShortFetchTimeoutMs} ms)`, answer: () => {},
    problem: `der Server antwortete nicht innerhalb von ${kShortFetchTimeoutMs / 1000} s`, again: false, requests: 1 },
];

// A level that cannot be downloaded is no level that is missing: at the exit of level 1 the
// game ends as with an unreadable level file, never with the congratulation screen, and the
// last line names the file once with what the server did.
function badServerScenarios() {
  const oneStep = toolSet([kSetLevels[0]]).maps[1];
  return kBadServers.map(bad => [
    `maps/2.map answered with ${bad.what}: ${bad.again ? 'tried again, then' : 'at once'} the game ends with status 255 and the line says why`,
    { levels: { 1: oneStep }, answers: { '/maps/2.map': bad.answer },
      settings: { plimsawFetchTimeoutMs: kShortFetchTimeoutMs, plimsawFetchRetryDelaysMs: kShortRetryDelaysMs } },
    async (page, pictures) => {
      await shows(page, pictures[0], 'level 1');
      await page.keyboard.press('ArrowRight');
      const end = await awaitEnd(page);
      check(end.status === 255, `the game ended with status ${end.status}`);
      const last = `maps/2.map: ${bad.problem}`;
      check(end.line === `Das Spiel ist beendet, Exit-Status 255: ${last}`, `the page says "${end.line}"`);
      const seen = (await page.plimsawStatusSeen()).filter(text => text.startsWith('maps/2.map'));
      const expected = ['maps/2.map wird geladen ...', ...(bad.again ? retrying('maps/2.map', bad.problem) : []), last];
      check(JSON.stringify(seen) === JSON.stringify(expected), `the status line said ${JSON.stringify(seen)}`);
      if (bad.requests) check(page.plimsawRequests['/maps/2.map'] === bad.requests, `maps/2.map was asked for ${page.plimsawRequests['/maps/2.map']} times`);
    }]);
}

// Both answers that say a file is missing: the server's own 404 for a file it does not have,
// and 410.
const kMissingLevelScenarios = [
  ['"not found" (404)', {}],
  ['"gone" (410)', { '/maps/1.map': answerWith(410, 'text/plain', 'gone') }],
].map(([what, answers]) => [
  `without level 1 the page shows the hint; ${what} is asked once and the status line stays blank`,
  { levels: {}, answers },
  async (page, pictures) => {
    await shows(page, pictures[0], 'the hint');
    check(page.plimsawRequests['/maps/1.map'] === 1, `maps/1.map was asked for ${page.plimsawRequests['/maps/1.map']} times`);
    check(await page.textContent('#status') === '', `the status line says "${await page.textContent('#status')}"`);
  }]);

// A level file the game cannot read whole ends the game; the status line names the file.
const kUnreadableLevels = [
  ['a level file ending inside an integer', { levels: { 1: shipped(1).subarray(0, shipped(1).length - 2) } }],
  ['an HTML page served as the level file', { answers: { '/maps/1.map': answerWith(200, 'text/html; charset=utf-8', htmlPage()) } }],
].map(([what, setup]) => [
  `${what} ends the game with status 255 and the stream's error beside the file's name`,
  { ...setup, actions: null },
  async page => {
    const end = await awaitEnd(page);
    check(end.status === 255, `the game ended with status ${end.status}`);
    check(end.line === 'Das Spiel ist beendet, Exit-Status 255: maps/1.map: Fehler beim Lesen aus dem Datenstrom', `the page says "${end.line}"`);
  }]);

// The game's own files missing or broken: the page says that the game could not be loaded.
const kUnloadable = [
  ['plimsaw.js is missing', 'plimsaw.js', answerWith(404, 'text/plain', 'not found')],
  ['plimsaw.js is an HTML page', 'plimsaw.js', answerWith(200, 'text/javascript', htmlPage())],
  ['plimsaw.wasm is missing', 'plimsaw.wasm', answerWith(404, 'text/plain', 'not found')],
  ['plimsaw.wasm is an HTML page', 'plimsaw.wasm', answerWith(200, 'application/wasm', htmlPage())],
].map(([what, file, answer]) => [
  `${what}: the page says the game could not be loaded, without a fault box`,
  { levels: { 1: shipped(1) }, actions: null, answers: { [`/${file}`]: answer }, quiet: [file] },
  async page => {
    await awaitStatus(page, `Das Spiel konnte nicht geladen werden (${file}).`);
    check(await page.locator('#box[open]').count() === 0, 'the fault box is open');
    check(await page.evaluate(() => window.plimsawExitStatus) === undefined, 'the page gives an exit status');
    check(await page.isVisible('#restart'), 'the restart button is hidden');
  }]);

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
  ['a flickering exit goes onto the small canvas laid over it, and the browser shows what the two compose',
    { levels: { 1: shipped(1) } },
    async (page, pictures) => {
      await shows(page, pictures[0], 'the first frame');
      await page.waitForFunction(() => getComputedStyle(document.getElementById('screen-change')).visibility === 'visible',
        null, { timeout: kPictureTime });
      // The game's sleeps end no more, so the picture holds still for the screenshot.
      await page.evaluate(() => { window.setTimeout = () => 0; });
      await page.waitForTimeout(kSettle);
      const difference = await screenshotDifference(page);
      check(difference.count === 0, `${difference.count} pixels of the screenshot differ, the first at ${JSON.stringify(difference.first)}`);
    }],
  ['shipped levels 1 to 3 played by their recorded solutions, every slide as headless',
    { levels: { 1: shipped(1), 2: shipped(2), 3: shipped(3), 4: shipped(4) }, actions: ['solution:1', 'solution:2', 'solution:3'] },
    async (page, pictures) => play(page, pictures)],
  ['the wheel zooms one step a notch and stops at 2 and 64',
    { levels: { 1: shipped(1) }, actions: [...Array(23).fill('wheel-toward'), ...Array(63).fill('wheel-away'), 'wheel-toward'] },
    async (page, pictures) => play(page, pictures)],
  // The page fits any window, so nothing would scroll anyway: what shows that the game keeps
  // the wheel to itself is that each turn over the canvas reaches the window already handled.
  ['in a short window the wheel over the canvas zooms, each turn kept from the browser',
    { levels: { 1: shipped(1) }, actions: ['wheel-toward', 'wheel-toward'] },
    async (page, pictures) => {
      await page.setViewportSize({ width: 1000, height: kShortViewport });
      await page.evaluate(() => {
        window.wheelsHandled = [];
        window.addEventListener('wheel', (event) => window.wheelsHandled.push(event.defaultPrevented));
      });
      await play(page, pictures);
      await page.waitForTimeout(kSettle);
      const handled = await page.evaluate(() => window.wheelsHandled);
      check(handled.length >= 2 && handled.every(Boolean), `the wheel's turns were handled as ${JSON.stringify(handled)}`);
      const scrolled = await page.evaluate(() => window.scrollY);
      check(scrolled === 0, `the page scrolled by ${scrolled} pixels`);
    }],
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
  ...kMissingLevelScenarios,
  ['levels in the address from the level editor play as maps/1.map and maps/2.map, every frame as headless, none asked of the server',
    { headlessLevels: { 1: shipped(2), 2: shipped(3) }, actions: ['solution:2', 'solution:3'],
      opening: `#designer-level=${[shipped(2), shipped(3)].map(bytes => bytes.toString('base64url')).join('.')}` },
    async (page, pictures) => {
      await play(page, pictures);
      const asked = Object.keys(page.plimsawRequests).filter(path => path.startsWith('/maps/'));
      check(asked.length === 0, `the server was asked for ${asked}`);
    }],
  ['a damaged level in the address from the level editor hands over no level: the hint, no page error', { levels: {} },
    async (page, pictures, url) => {
      await page.goto('about:blank');
      await page.goto(`${url}#designer-level=%%not-base64%%`);
      await shows(page, pictures[0], 'the hint');
    }],
  ...kUnreadableLevels,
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
  ['a short set played to the congratulation screen, which an ä ends with status 0',
    { levels: { 1: shipped(1) }, actions: ['solution:1'] },
    async (page, pictures) => {
      await play(page, pictures);
      await pressKeyOffTheLayout(page, 'ä', 'Quote');
      const end = await awaitEnd(page);
      check(end.status === 0, `the game ended with status ${end.status}`);
      await shows(page, pictures.at(-1), 'the congratulation screen after the end');
    }],
  ['frames slower than the period: the page still draws, takes the arrows and Escape ends the game',
    { levels: { 1: shipped(1) }, actions: ['right', 'down'], slowFrames: true },
    async (page, pictures) => {
      await within(3 * kPictureTime, 'the slow game', (async () => {
        await play(page, pictures);
        await page.keyboard.press('Escape');
        const end = await awaitEnd(page);
        check(end.status === 0, `the game ended with status ${end.status}`);
      })());
    }],
  ['while a level file is on its way the status line says so, and Escape still ends the game',
    { levels: {}, actions: null, answers: { '/maps/1.map': () => {} } },
    async page => {
      await awaitStatus(page, 'maps/1.map wird geladen ...');
      await page.keyboard.press('Escape');
      const end = await awaitEnd(page);
      check(end.status === 0, `the game ended with status ${end.status}`);
    }],
  ['a server error that passes: the level comes on the third try, the status line cleared',
    { levels: { 1: shipped(1) },
      answers: { '/maps/1.map': (request, response, count) => answerWith(count < 3 ? 503 : 200, 'application/octet-stream', count < 3 ? 'busy' : shipped(1))(request, response) } },
    async (page, pictures) => {
      await shows(page, pictures[0], 'the first frame');
      check(await page.textContent('#status') === '', `the status line says "${await page.textContent('#status')}"`);
      check(page.plimsawRequests['/maps/1.map'] === 3, `maps/1.map was asked for ${page.plimsawRequests['/maps/1.map']} times`);
    }],
  ...kUnloadable,
  ...colourMarkScenarios(),
];

// ---- "Farben mit Zeichen": the colour marks, chosen with a box the browser keeps ----

// A level file from rows of the level sources' characters: the header, then the cells
// column by column, each as its file value.
function levelFileOf(rows) {
  const kFileValues = { '.': 0, '#': 3, '@': 8, '>': 14, r: 7, b: 4, g: 5, y: 9, R: 13, B: 10, G: 11, Y: 15 };
  const columns = rows[0].length;
  const bytes = Buffer.alloc(16 + 4 * columns * rows.length);
  bytes.writeInt32LE(columns, 8);
  bytes.writeInt32LE(rows.length, 12);
  let at = 16;
  for (let x = 0; x < columns; ++x) {
    for (const row of rows) { bytes.writeInt32LE(kFileValues[row[x]], at); at += 4; }
  }
  return bytes;
}

function colourMarkScenarios() {
  // Every colour's pot and target; the slide right paints the top row's targets.
  const level = levelFileOf(['############', '#@RrBbGgYy.#', '#.rbgyRBGY.#', '############']);
  return [
    ['with "Farben mit Zeichen" ticked every frame is the headless game\'s with the marks, and the browser keeps the choice',
      { levels: { 1: level }, actions: ['--colour-marks', 'right', 'wheel-toward', 'wheel-away', 'wheel-away'] },
      async (page, pictures) => {
        check(!await page.isChecked('#colour-marks'), 'the marks are chosen before anyone chose them');
        await page.check('#colour-marks');
        await play(page, pictures);
        await page.reload();
        check(await page.isChecked('#colour-marks'), 'the choice is not kept');
        await shows(page, pictures[0], 'the first frame after the page was opened again');
      }],
  ];
}

// ---- The page on a phone: the canvas fits the screen, and touch plays the game ----

// Phone screens in CSS pixels, portrait and landscape, with a touch screen as phones have.
const kPhones = [[360, 640], [640, 360], [390, 844], [844, 390]].map(([width, height]) => ({
  viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: 2,
}));
const phoneName = phone => `${phone.viewport.width} x ${phone.viewport.height}`;
// The smallest phone screen the page is made for.
const kSmallPhone = { ...kPhones[0], viewport: { width: 320, height: 568 } };

// A touch screen's page starts each level zoomed so that its board fills the canvas, one
// wheel notch a frame from the size the last level left. The shipped levels 1 and 2 (10 x 6
// and 12 x 7 cells) fit at the largest size, 64, 40 notches from the first 24; level 3
// (13 x 7 cells) at 799 / 13 = 61 pixels a cell, the last pixel column kept for the wall line.
const pageZoom = (notches, way) => Array(notches).fill(`page-wheel-${way}`);
const kFitLevelOne = pageZoom(40, 'away');
const kFitLevelThree = pageZoom(3, 'toward');
const counterLine = (movesTry, moves, resets) => `Zuege ( Versuch ): ${movesTry} \u00b7 Zuege gesamt: ${moves} \u00b7 Resets: ${resets}`;

// A level file of columns x rows cells of floor, the start in the top-left one.
function plainLevel(columns, rows) {
  const kStart = 8;
  const bytes = Buffer.alloc(4 * (4 + columns * rows));
  bytes.writeInt32LE(columns, 8);
  bytes.writeInt32LE(rows, 12);
  bytes.writeInt32LE(kStart, 16);
  return bytes;
}

// Where the canvas shows in the window, and whether the page can scroll.
function canvasPlace(page) {
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const root = document.documentElement;
    return { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height,
      windowWidth: innerWidth, windowHeight: innerHeight, linesBottom: document.getElementById('keys').getBoundingClientRect().bottom,
      scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth };
  });
}

// The canvas lies inside the window at 4:3 and fills its width, or where the window is too
// low for that, its height with the lines under it; the page's margin is a few pixels. The
// page does not scroll.
async function checkFits(page, what) {
  // The layout of the next frame, as the player sees it.
  await page.evaluate(() => new Promise(requestAnimationFrame));
  const place = await canvasPlace(page);
  const says = () => `${what}: the canvas shows at ${JSON.stringify(place)}`;
  const kMargin = 8;
  const kRounding = 1;
  check(place.left >= 0 && place.top >= 0 && place.right <= place.windowWidth && place.bottom <= place.windowHeight, says);
  check(Math.abs(place.width * 3 - place.height * 4) <= 4 * kRounding, says);
  check(place.width >= place.windowWidth - 2 * kMargin || place.linesBottom >= place.windowHeight - 2 * kMargin, says);
  check(!place.scrolls, () => `${what}: the page scrolls`);
}

const kSwipeLength = 64;
const kSwipeWays = { 37: [-1, 0], 38: [0, -1], 39: [1, 0], 40: [0, 1] };
// Two fingers this far apart spread or close by more than a quarter: one wheel notch.
const kPinchFrom = 80;
const kPinchSpread = 104;
const kPinchClosed = 56;

async function canvasMiddle(page) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// A moment for each step from one distance between two fingers to another, across the
// canvas's middle.
function pinchMoments([x, y], from, to) {
  const moments = [];
  const steps = Math.ceil(Math.abs(to - from) / kTouchStep);
  for (let i = 0; i <= steps; ++i) {
    const half = (from + (to - from) * i / steps) / 2;
    moments.push([[x - half, y], [x + half, y]]);
  }
  return moments;
}

// The headless game's actions done by touch: an arrow by a swipe, R and Escape by the
// page's buttons, the wheel by a pinch.
async function performByTouch(page, action) {
  const [x, y] = await canvasMiddle(page);
  if (action.kind === 'key' && kSwipeWays[action.code]) {
    const [dx, dy] = kSwipeWays[action.code];
    const moments = [];
    for (let way = 0; way <= kSwipeLength; way += kTouchStep) moments.push([[x + dx * way, y + dy * way]]);
    await touch(page, moments);
  } else if (action.kind === 'letter' && action.code === 'r'.charCodeAt(0)) {
    await page.tap('#restart-level');
  } else if (action.kind === 'key' && action.code === 27) {
    await page.tap('#quit');
  } else if (action.kind === 'wheel' && Math.abs(action.code) === 1) {
    await touch(page, pinchMoments([x, y], kPinchFrom, action.code > 0 ? kPinchSpread : kPinchClosed));
  } else throw new Error(`no way to perform ${JSON.stringify(action)} by touch`);
}

// ---- Offline: the service worker's kept copy ----

// Waits until the service worker holds the whole build and answers for the page; returns
// the names of the caches the page's origin has.
async function awaitKept(page) {
  return within(3 * kPictureTime, 'the service worker', page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise(resolve => setTimeout(resolve, 50));
    return caches.keys();
  }));
}

// The first frame of the headless game with this level file as level 1, or the frame after
// the actions.
function firstFrameOf(level, actions = []) {
  const folder = temporaryFolder('plimsaw-web-first-');
  try {
    mkdirSync(join(folder, 'maps'));
    writeLevel(folder, 1, level);
    return headlessPictures(framesProgram, folder, join(folder, 'expected'), actions).at(-1);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// A new build on the server: another page, which names its build, and so another worker,
// naming another cache.
const kNewLink = 'Level-Editor, the next build';
function newBuild(site) {
  const indexPage = readFileSync(join(site, 'index.html'), 'utf8');
  check(/plimsawBuild: '[^']*'/.test(indexPage), 'the page does not name its build');
  writeFileSync(join(site, 'index.html'), indexPage.replace('>Level-Editor</a>', `>${kNewLink}</a>`)
    .replace(/plimsawBuild: '[^']*'/, "plimsawBuild: 'next'"));
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  writeFileSync(join(site, 'sw.js'), worker.replace(/const kBuild = '[^']*'/, "const kBuild = 'next'"));
}

// The game's code as built, for a server that answers for it itself.
const shippedCode = () => readFileSync(join(webBuild, 'page', 'plimsaw.js'));

// The page's setting that makes it keep a copy, as built.
const kKeeping = { plimsawServiceWorker: 'sw.js' };
const kKeptNote = 'Ohne Verbindung zum Server: gespielt wird die gespeicherte Kopie.';

async function checkKeptNote(page, shown) {
  const visible = await page.isVisible('#kept');
  check(visible === shown, `the note on the kept copy is ${visible ? 'shown' : 'hidden'}`);
  if (shown) check(await page.textContent('#kept') === kKeptNote, `the note says "${await page.textContent('#kept')}"`);
}

function offlineScenarios() {
  // What the server answers for maps/1.map in the next scenario, changed as it goes on.
  let levelOne = shipped(1);
  let failing = null;
  const answerLevelOne = (request, response, count) => {
    if (failing) failing.answer(request, response, count);
    else answerWith(200, 'application/octet-stream', levelOne)(request, response);
  };
  // The page waits this long for a level file; the kept copy answers within half of it.
  const kLevelWaitMs = 4000;
  const stalled = [];
  const keptBecause = why => `maps/1.map: ${why}; gespielt wird die gespeicherte Kopie.`;
  const kFailingServers = [
    { what: 'a server error', answer: answerWith(500, 'text/plain', 'broken'), why: 'der Server antwortete mit Status 500' },
    { what: 'an HTML page', answer: answerWith(200, 'text/html; charset=utf-8', htmlPage()),
      why: `der Server schickte keine Leveldatei (text/html; charset=utf-8, ${htmlPage().length} Bytes)` },
    // Last, and let go of at the end: the browser holds back later requests for the same
    // file while one waits.
    { what: 'a stall', answer: (request, response) => stalled.push(response), why: `der Server antwortete nicht innerhalb von ${kLevelWaitMs / 2000} s` },
  ];
  // Whether the page gets this file from the server or its kept copy; the error it met else.
  const fetchInPage = (page, file) => page.evaluate(file => fetch(file).then(answer => answer.status, error => error.name), file);
  // What the server answers for the files of the next build's scenario.
  let newBuildFails = false;
  let levelTwoGone = false;
  return [
    ['offline: a phone that loaded the page once reloads it without a network and plays levels 1 and 2 by touch from the kept copy, and says so',
      { asBuilt: true, device: kPhones[0], actions: [...kFitLevelOne, 'solution:1', 'solution:2', ...kFitLevelThree] },
      async (page, pictures) => {
        await shows(page, pictures[kFitLevelOne.length], 'level 1 zoomed to fit online');
        const kept = await awaitKept(page);
        check(kept.length === 1 && kept[0].startsWith('plimsaw-'), `the caches are ${JSON.stringify(kept)}`);
        await checkKeptNote(page, false);
        await page.context().setOffline(true);
        await page.reload();
        await play(page, pictures, performByTouch);
        await checkKeptNote(page, true);
      }],
    ['offline: the designer\'s page, kept by a visit to the game\'s page, opens without a network and gives its verdict',
      { asBuilt: true, actions: [] },
      async (page, pictures, url) => {
        await shows(page, pictures[0], 'the first frame online');
        await awaitKept(page);
        await page.context().setOffline(true);
        try {
          await page.goto(new URL('editor.html', url).href);
          await page.waitForFunction(() => {
            const verdict = document.getElementById('verdict-status')?.textContent ?? '';
            return verdict !== '' && !verdict.startsWith('Suche');
          }, null, { timeout: kEndTime });
          const verdict = await page.textContent('#verdict-status');
          check(verdict.startsWith('Lösbar') || verdict.startsWith('Nicht'), `the verdict says "${verdict}"`);
        } finally {
          await page.context().setOffline(false);
        }
      }],
    ['offline: the server\'s level wins whenever it answers as it should; for a server error, a stall or a page that is no level file the kept copy stands in, said on the line, and stays',
      { wholePage: true, settings: { ...kKeeping, plimsawFetchTimeoutMs: kLevelWaitMs }, device: kPhones[1], actions: kFitLevelOne,
        answers: { '/maps/1.map': answerLevelOne } },
      async (page, pictures) => {
        await shows(page, pictures.at(-1), 'level 1 zoomed to fit');
        await awaitKept(page);
        levelOne = shipped(2);
        const replaced = firstFrameOf(levelOne, kFitLevelOne);
        await page.reload();
        await shows(page, replaced, 'the level replaced on the server');
        await checkKeptNote(page, false);

        for (const bad of kFailingServers) {
          failing = bad;
          const asked = page.plimsawRequests['/maps/1.map'];
          await page.reload();
          await shows(page, replaced, `${bad.what}: the kept copy of the replaced level`);
          await awaitText(page, '#kept', keptBecause(bad.why));
          check(page.plimsawRequests['/maps/1.map'] === asked + 1, `${bad.what}: maps/1.map was asked for ${page.plimsawRequests['/maps/1.map'] - asked} times`);
        }
        failing = null;
        for (const response of stalled) response.socket.destroy();

        await page.context().setOffline(true);
        try {
          await page.reload();
          await shows(page, replaced, 'the kept copy of the replaced level without a network');
          await checkKeptNote(page, true);
        } finally {
          await page.context().setOffline(false);
        }
      }],
    ['offline: a level the server no longer has is dropped from the kept copy',
      { wholePage: true, settings: kKeeping, levels: { 1: shipped(1), 2: shipped(2) }, actions: [],
        answers: { '/maps/2.map': (request, response) => answerWith(levelTwoGone ? 404 : 200, 'application/octet-stream', levelTwoGone ? 'gone' : shipped(2))(request, response) } },
      async (page, pictures) => {
        await shows(page, pictures[0], 'the first frame');
        await awaitKept(page);
        levelTwoGone = true;
        check(await fetchInPage(page, 'maps/2.map') === 404, 'the server\'s 404 did not reach the page');
        await page.context().setOffline(true);
        try {
          const [one, two] = [await fetchInPage(page, 'maps/1.map'), await fetchInPage(page, 'maps/2.map')];
          check(one === 200 && two === 'TypeError', `without a network maps/1.map gives ${one}, maps/2.map gives ${two}`);
        } finally {
          await page.context().setOffline(false);
        }
      }],
    ['offline: a server without one listed file keeps the others, the page says what is not kept, and plays without a network',
      { wholePage: true, settings: kKeeping, actions: [], answers: { '/maps/3.map': answerWith(404, 'text/plain', 'not found') } },
      async (page, pictures) => {
        await shows(page, pictures[0], 'the first frame');
        await awaitKept(page);
        await awaitText(page, '#not-kept', 'Die Kopie zum Spielen ohne Verbindung ist unvollständig, nicht gespeichert: maps/3.map.');
        await page.context().setOffline(true);
        try {
          await page.reload();
          await shows(page, pictures[0], 'the first frame without a network');
          await checkKeptNote(page, true);
        } finally {
          await page.context().setOffline(false);
        }
      }],
    ['offline: a new build whose plimsaw.js does not arrive is not run with the kept build\'s plimsaw.js',
      { wholePage: true, settings: kKeeping, levels: { 1: shipped(1) }, actions: [], quiet: ['plimsaw.js'],
        answers: { '/plimsaw.js': (request, response) => {
          if (newBuildFails) request.socket.destroy();
          else answerWith(200, 'text/javascript', shippedCode())(request, response);
        } } },
      async (page, pictures, url, site) => {
        await shows(page, pictures[0], 'the first frame');
        await awaitKept(page);
        newBuild(site);
        newBuildFails = true;
        await page.reload();
        await awaitStatus(page, 'Das Spiel konnte nicht geladen werden (plimsaw.js).');
        check(await page.textContent('#keys a') === kNewLink, 'the page is not the new build\'s');
      }],
    ['offline: a new build\'s service worker replaces the kept copy whole at the next visit',
      { wholePage: true, settings: kKeeping, levels: { 1: shipped(1) }, actions: [] },
      async (page, pictures, url, site) => {
        await shows(page, pictures[0], 'the first frame');
        const [oldCache] = await awaitKept(page);
        const linkText = () => page.textContent('#keys a');
        newBuild(site);
        await page.reload();
        check(await linkText() === kNewLink, `the server's new page is not shown: "${await linkText()}"`);
        await within(3 * kPictureTime, 'the new worker', page.evaluate(async () => {
          for (;;) {
            const names = await caches.keys();
            if (names.length === 1 && names[0] === 'plimsaw-next') return;
            await new Promise(resolve => setTimeout(resolve, 100));
          }
        }));
        await page.context().setOffline(true);
        try {
          await page.reload();
          check(await linkText() === kNewLink, `the kept page is not the new build's: "${await linkText()}"`);
          await shows(page, pictures[0], 'the first frame from the new kept copy');
          check(!(await page.evaluate(() => caches.keys())).includes(oldCache), 'the old cache is kept');
        } finally {
          await page.context().setOffline(false);
        }
      }],
  ];
}

function phoneScenarios() {
  return [
    ...kPhones.map(phone => [
      `on a phone of ${phoneName(phone)} the canvas fits the screen at 4:3, turning the phone rescales it, the page does not scroll`,
      { levels: { 1: shipped(1) }, device: phone, actions: kFitLevelOne },
      async (page, pictures) => {
        await shows(page, pictures.at(-1), 'level 1 zoomed to fit');
        await checkFits(page, phoneName(phone));
        // The browser's own gestures are off on the canvas and nowhere else.
        const gestures = await page.evaluate(() => ['#screen', 'body', '#below', '#quit'].map(
          selector => getComputedStyle(document.querySelector(selector)).touchAction));
        check(JSON.stringify(gestures) === '["none","auto","auto","auto"]', `touch-action is ${gestures}`);
        const { width, height } = phone.viewport;
        await page.setViewportSize({ width: height, height: width });
        await checkFits(page, `turned to ${height} x ${width}`);
        await shows(page, pictures.at(-1), 'level 1 zoomed to fit after turning');
      }]),
    ...kPhones.map(phone => [
      `on a phone of ${phoneName(phone)} swipes, the Neustart button and pinches play level 1 to its end, a tap ends the congratulation screen`,
      { levels: { 1: shipped(1) }, device: phone, actions: [...kFitLevelOne, 'right', 'r', 'wheel-toward', 'wheel-away', 'solution:1'] },
      async (page, pictures) => {
        check(await page.isVisible('#restart-level') && await page.isVisible('#quit'), 'the buttons for R and Escape are hidden');
        await play(page, pictures, performByTouch);
        const [x, y] = await canvasMiddle(page);
        await touch(page, [[[x, y]]]);
        const end = await awaitEnd(page);
        check(end.status === 0, `the game ended with status ${end.status}`);
        await shows(page, pictures.at(-1), 'the congratulation screen after the end');
        check(!await page.isVisible('#quit'), 'the buttons for R and Escape stay after the end');
      }]),
    [`on a phone the Beenden button, clicked with a mouse, ends the game with status 0`,
      { levels: { 1: shipped(1) }, device: kPhones[0], actions: [...kFitLevelOne, 'down'] },
      async (page, pictures) => {
        await play(page, pictures, performByTouch);
        await page.click('#quit');
        const end = await awaitEnd(page);
        check(end.status === 0, `the game ended with status ${end.status}`);
        await shows(page, pictures.at(-1), 'the last frame after the end');
      }],
    ['without a touch screen the buttons for R and Escape and the line of counters are hidden', { levels: { 1: shipped(1) }, actions: null },
      async page => {
        await page.waitForFunction(() => window.Module?.calledRun);
        check(!await page.isVisible('#restart-level') && !await page.isVisible('#quit'), 'the buttons show');
        check(!await page.isVisible('#counters'), 'the line of counters shows');
      }],
    // Level 2's 40 x 30 cells fit at 17 pixels a cell (539 / 30), 47 notches down from level 1's 64.
    [`on a phone of ${phoneName(kSmallPhone)} each level starts zoomed so that its board fills the canvas, R keeps the zoom, the counters are said under the canvas`,
      { levels: { 1: shipped(1), 2: plainLevel(40, 30) }, device: kSmallPhone,
        actions: [...kFitLevelOne, 'solution:1', ...pageZoom(47, 'toward'), 'r'] },
      async (page, pictures) => {
        await awaitText(page, '#counters', counterLine(0, 0, 0));
        check(await page.isVisible('#counters'), 'the line of counters is hidden');
        await play(page, pictures, performByTouch);
        await awaitText(page, '#counters', counterLine(0, 2, 1));
        await checkFits(page, phoneName(kSmallPhone));
      }],
  ];
}

// ---- A set of levels in the address: built in the page and played, or refused ----

const kLevelTool = join(dirname(framesProgram), 'plimsaw-levels');
// The name holds markup, which the page must show as text.
const kSetName = '<b>Drei</b> & Co';
// Three small levels, each left by its solution, as [title, rows, solution as actions].
const kSetLevels = [
  ['Eins', ['#######', '#@...>#', '#######'], ['right']],
  ['Zwei', ['#######', '#@....#', '#####.#', '#####>#', '#######'], ['right', 'down']],
  ['Drei', ['#########', '#@.R..r.#', '#######>#', '#########'], ['right', 'down']],
];
const kLetters = { right: 'R', down: 'D' };
const sourceOf = ([title, rows, moves]) =>
  `title: ${title}\npar: ${moves.length}\nsolution: ${moves.map(move => kLetters[move]).join('')}\n${rows.join('\n')}\n`;
const kShippedPlay = 'Die mitgelieferten Level spielen';

function levelTool(folder, ...args) {
  const run = spawnSync(kLevelTool, args, { cwd: folder, encoding: 'utf8' });
  if (run.error) throw run.error;
  return run;
}

// The set of these levels as the level tool packs, builds and links it: {text, fragment (what
// follows "#set="), maps ({number: bytes}), refusal (what build says of the set, or '')}.
// The set's file is link.set, the name the page gives the set from its address.
function toolSet(levels, name = kSetName) {
  const folder = temporaryFolder('plimsaw-web-set-');
  try {
    const files = levels.map((level, i) => {
      writeFileSync(join(folder, `${i + 1}.lvl`), sourceOf(level));
      return `${i + 1}.lvl`;
    });
    const packed = levelTool(folder, 'pack', ...files, '-o', 'link.set', '--name', name);
    if (packed.status !== 0) throw new Error(`pack failed: ${packed.stderr}`);
    return toolSetOfText(folder, readFileSync(join(folder, 'link.set'), 'utf8'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The fragment is link's, or, for a text that link refuses, packed here the same way.
function toolSetOfText(folder, text) {
  writeFileSync(join(folder, 'link.set'), text);
  const built = levelTool(folder, 'build', 'link.set', 'maps');
  const maps = {};
  if (built.status === 0) {
    for (const file of readdirSync(join(folder, 'maps'))) maps[parseInt(file, 10)] = readFileSync(join(folder, 'maps', file));
  }
  const linked = levelTool(folder, 'link', 'link.set');
  const fragment = linked.status === 0 ? linked.stdout.split('\n')[0].split('#set=')[1]
    : deflateRawSync(Buffer.from(text)).toString('base64url');
  return { text, fragment, maps, refusal: built.stderr.trim() };
}

// The set of the given text, which may not be a set at all.
function toolSetOf(text) {
  const folder = temporaryFolder('plimsaw-web-set-');
  try {
    return toolSetOfText(folder, text);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The longest start of text whose length leaves `left` over when divided by 4.
function cutTo(text, left) {
  let length = text.length - 1;
  while (length % 4 !== left) --length;
  return text.slice(0, length);
}

// Whether the canvas shows anything but black.
const canvasDrawn = page => page.evaluate(() => {
  const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 800, 600).data;
  return data.some((value, i) => i % 4 !== 3 && value !== 0);
});

// What the page without a set in its address asked of the server before sets: itself, the
// game, the levels, and what makes it an app.
const kPlainPageRequests = ['/', '/icon-192.png', '/manifest.webmanifest', '/maps/1.map', '/plimsaw.js', '/plimsaw.wasm'];

function setScenarios() {
  const three = toolSet(kSetLevels);
  const broken = toolSetOf(three.text.replace('#@....#', '#@..x.#'));
  const foreign = toolSetOf('Hallo, Welt\n');
  const line = (number, title) => `Levelsatz „${kSetName}“, Level ${number} von 3: „${title}“`;
  const base64Url = bytes => Buffer.from(bytes).toString('base64url');
  // 80 MiB of zeros in 80 KB: more than the 63.75 MiB of 255 levels of 256 KiB.
  const zeros = deflateRawSync(Buffer.alloc(16 << 20), { level: 9, finishFlush: constants.Z_SYNC_FLUSH });
  const oversized = Buffer.concat([...Array(5).fill(zeros), deflateRawSync(Buffer.alloc(0))]);
  const kCutShort = 'Der Link ist beschädigt oder abgeschnitten: Nach "#set=" steht kein vollständiger, mit deflate gepackter Text.';
  // [what, the fragment after "#set=", what the page says].
  const refused = [
    ['a damaged address', '%%%nonsense', 'Der Link ist beschädigt: Nach "#set=" stehen Zeichen, die base64url nicht kennt.'],
    ['an empty address', '', kCutShort],
    // Cut short to a length that whole bytes never leave, and to one that they do.
    ...[1, 0].map(left => [`an address cut short to ${left} modulo 4`, cutTo(three.fragment, left), kCutShort]),
    ['an address of no text', base64Url(deflateRawSync(Buffer.from([0xff, 0xfe, 0x00, 0xc3]))),
      'Der Link enthält keinen Levelsatz: Sein entpackter Text ist kein UTF-8.'],
    ['a foreign text', foreign.fragment, `Der Levelsatz im Link lässt sich nicht spielen: ${foreign.refusal}`],
    ['a set whose level 2 does not build', broken.fragment, `Der Levelsatz im Link lässt sich nicht spielen: ${broken.refusal}`],
    ['an oversized set', base64Url(oversized),
      'Der Levelsatz im Link ist entpackt größer, als ein Levelsatz sein kann (höchstens 66.846.720 Bytes), und wird nicht gelesen.'],
  ];
  return [
    ['a set of three levels plays from its address to the congratulation screen in a fresh browser, every frame as headless, the line naming the set and the level as text',
      { device: {}, wholePage: true, headlessLevels: three.maps, opening: `index.html#set=${three.fragment}`,
        actions: kSetLevels.flatMap(([, , moves]) => moves) },
      async (page, pictures) => {
        await play(page, pictures);
        await page.keyboard.press('Space');
        const end = await awaitEnd(page);
        check(end.status === 0, `the game ended with status ${end.status}`);
        await shows(page, pictures.at(-1), 'the congratulation screen after the end');
        const seen = (await page.plimsawStatusSeen()).filter(text => text.startsWith('Levelsatz'));
        const expected = [...kSetLevels.map(([title], i) => line(i + 1, title)), `Levelsatz „${kSetName}“: alle 3 Level geschafft`];
        check(JSON.stringify(seen) === JSON.stringify(expected), `the status line said ${JSON.stringify(seen)}`);
        check(await page.evaluate(() => document.getElementById('status').children.length) === 0, 'the name became markup');
        const asked = Object.keys(page.plimsawRequests);
        check(!asked.some(path => path.startsWith('/maps/')), `the server was asked for ${asked}`);
        check(page.plimsawRequests['/designer.wasm'] === 1, `designer.wasm was asked for ${page.plimsawRequests['/designer.wasm']} times`);
      }],
    ['damaged, foreign, broken and oversized set addresses get their message, play nothing, and the button then plays the shipped levels',
      { wholePage: true, levels: { 1: shipped(1) } },
      async (page, pictures, url) => {
        for (const [what, fragment, said] of refused) {
          await page.goto('about:blank');
          const before = page.plimsawRequests['/maps/1.map'] ?? 0;
          await page.goto(`${url}index.html#set=${fragment}`);
          try {
            await awaitStatus(page, said);
          } catch (error) {
            throw new Failure(`${what}: ${error.message}`);
          }
          check(await page.textContent('#restart') === kShippedPlay && await page.isVisible('#restart'), `${what}: the button is not shown to play the shipped levels`);
          check(!await page.evaluate(() => window.Module.calledRun) && !await canvasDrawn(page), `${what}: the game started`);
          check((page.plimsawRequests['/maps/1.map'] ?? 0) === before, `${what}: a level was asked for`);
          await page.click('#restart');
          await shows(page, pictures[0], `${what}: the shipped level 1 after the button`);
          check(await page.evaluate(() => location.hash) === '', `${what}: the address still holds the set`);
        }
      }],
    ...[
      ['designer.wasm', 'designer.wasm: der Server antwortete 404'],
      ['set-player.js', 'set-player.js lässt sich nicht laden'],
    ].map(([file, said]) => [`a set address whose ${file} cannot be loaded says which file, and plays nothing`,
      { wholePage: true, actions: null, answers: { [`/${file}`]: answerWith(404, 'text/plain', 'not found') }, quiet: [file],
        opening: `index.html#set=${three.fragment}` },
      async page => {
        await awaitStatus(page, `Der Levelsatz im Link kann nicht gebaut werden (${said}).`);
        check(!await page.evaluate(() => window.Module.calledRun) && !await canvasDrawn(page), 'the game started');
        check(await page.textContent('#restart') === kShippedPlay, 'the button is not there to play the shipped levels');
      }]),
    ['a set address longer than any set is refused before it is inflated; the page\'s bound is the level tool\'s',
      { wholePage: true, actions: null },
      async page => {
        const answer = await page.evaluate(async () => {
          const Inflater = window.DecompressionStream;
          let made = 0;
          window.DecompressionStream = class extends Inflater {
            constructor(...rest) {
              super(...rest);
              ++made;
            }
          };
          const { kLargestSetBytes, kLongestSetText, setTextOf } = await import('./set-address.js');
          const { compileDesigner, LevelTool } = await import('./level-tool.js');
          const tool = await LevelTool.create(await compileDesigner());
          try {
            await setTextOf(`#set=${'A'.repeat(kLongestSetText + 1)}`);
            return 'read';
          } catch (error) {
            return { why: error.why, made, bound: kLargestSetBytes, tools: tool.limits().largestSet };
          } finally {
            window.DecompressionStream = Inflater;
          }
        });
        check(answer.why === 'too-long' && answer.made === 0, `the long address: ${JSON.stringify(answer)}`);
        check(answer.bound === answer.tools, `the page bounds a set at ${answer.bound} bytes, the level tool at ${answer.tools}`);
      }],
    ['offline: a set\'s address opens from the kept copy of the pages and plays its levels, built in the page',
      { asBuilt: true, actions: [] },
      async (page, pictures, url) => {
        await shows(page, pictures[0], 'the first frame online');
        await awaitKept(page);
        await page.context().setOffline(true);
        try {
          await page.goto('about:blank');
          await page.goto(`${url}index.html#set=${three.fragment}`);
          await shows(page, firstFrameOf(three.maps[1]), 'the set\'s level 1 without a network');
          await awaitStatus(page, line(1, kSetLevels[0][0]));
        } finally {
          await page.context().setOffline(false);
        }
      }],
    ['the page without a set address asks the server for nothing more than before; a set typed over its address then plays',
      { wholePage: true, levels: { 1: shipped(1) } },
      async (page, pictures) => {
        await shows(page, pictures[0], 'the first frame');
        await page.waitForTimeout(10 * kSettle);
        const asked = Object.keys(page.plimsawRequests).sort();
        check(asked.every(path => kPlainPageRequests.includes(path)), `the page asked for ${asked}`);
        const reloaded = page.waitForEvent('load');
        await page.evaluate(fragment => { location.hash = `#set=${fragment}`; }, three.fragment);
        await reloaded;
        await shows(page, firstFrameOf(three.maps[1]), 'the set\'s level 1');
        await awaitStatus(page, line(1, kSetLevels[0][0]));
      }],
  ];
}

async function main() {
  const browser = await launchBrowser();
  let failed = 0;
  const chosen = [...kScenarios, ...badServerScenarios(), ...phoneScenarios(), ...offlineScenarios(), ...setScenarios()].filter(([name]) => name.includes(nameFilter));
  try {
    for (const [name, setup, body] of chosen) {
      if (!await scenario(browser, name, setup, body)) ++failed;
    }
  } finally {
    await browser.close();
  }
  console.log(failed === 0 ? `All ${chosen.length} page scenarios passed`
    : `${failed} of ${chosen.length} page scenarios failed`);
  process.exit(failed === 0 ? 0 : 1);
}

await main();
