// What the page's suite and its measurements share: a site folder holding the built page
// beside the level files a scenario needs, a server for it on loopback, the system's
// Chromium, and the page's canvas compared with the pictures of the headless game.
import { spawn, spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { chromium } from 'playwright-core';

export const kBrowser = '/usr/bin/chromium';
export const kWidth = 800;
export const kHeight = 600;
// The game's page and what makes it an app; the service worker only where a scenario asks.
const kPageFiles = ['index.html', 'plimsaw.js', 'plimsaw.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.map': 'application/octet-stream',
};
const kFramesTime = 60_000;

// A fresh folder under the system's temporary one; removed by the caller.
export function temporaryFolder(prefix) {
  return mkdtempSync(join(tmpdir(), prefix));
}

// The built page copied into folder/site with an empty maps folder beside it. settings
// change the page's own settings in index.html, {name: value}, as a server's operator may.
// The page keeps no copy of itself for playing offline unless settings name its worker
// (plimsawServiceWorker): the worker asks the server for every file, levels too, which
// scenarios that count the requests do not expect.
export function makeSite(folder, builtPage, givenSettings = {}) {
  const settings = { plimsawServiceWorker: null, ...givenSettings };
  const site = join(folder, 'site');
  mkdirSync(join(site, 'maps'), { recursive: true });
  for (const file of kPageFiles) copyFileSync(join(builtPage, file), join(site, file));
  let page = readFileSync(join(site, 'index.html'), 'utf8');
  for (const [name, value] of Object.entries(settings)) {
    const setting = new RegExp(`(\\b${name}: ).*,$`, 'm');
    if (!setting.test(page)) throw new Error(`index.html has no setting ${name}`);
    page = page.replace(setting, `$1${JSON.stringify(value)},`);
  }
  writeFileSync(join(site, 'index.html'), page);
  return site;
}

// Serves the folder on 127.0.0.1 at a port the system chooses. answers holds the paths the
// server answers its own way, {'/maps/1.map': (request, response, count) => ...}, count the
// requests for that path so far, 1 for the first. Resolves to the page's address, the
// requests by path and a function that closes the server.
export function serve(root, answers = {}) {
  const requests = {};
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    requests[path] = (requests[path] ?? 0) + 1;
    if (answers[path]) {
      answers[path](request, response, requests[path]);
      return;
    }
    const file = join(root, path === sep ? 'index.html' : path);
    let body;
    try {
      if (!file.startsWith(root + sep)) throw new Error('outside the site');
      body = readFileSync(file);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    response.end(body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        close: () => new Promise(done => { server.closeAllConnections(); server.close(done); }),
      });
    });
  });
}

// Serves the folder with the page's own server script on a port the system chooses, as
// serve() does; resolves once the script names its address.
export function serveWithScript(script, root) {
  const server = spawn('python3', [script, root, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', status => reject(new Error(`${script} ended with status ${status}`)));
    let said = '';
    server.stdout.on('data', chunk => {
      said += chunk;
      const address = said.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (!address) return;
      server.removeAllListeners('exit');
      resolve({
        url: address[0],
        close: () => new Promise(done => { server.once('exit', done); server.kill(); }),
      });
    });
  });
}

// The system's Chromium, headless, with a profile of its own that close() removes. device
// holds Playwright's context options for another screen, as a phone's ({viewport, hasTouch,
// isMobile, deviceScaleFactor}).
export async function launchBrowser(device = {}) {
  const profile = temporaryFolder('plimsaw-chromium-');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kBrowser,
    headless: true,
    viewport: { width: 1000, height: 800 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    ...device,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A finger's way across the screen is sent in steps this long, as a touch screen reports it.
export const kTouchStep = 8;

// Touch points sent to the page through the browser's own input events: lists of fingers,
// each [x, y] in CSS pixels, one list for each moment of the gesture; the fingers land
// where the first list has them and lift after the last. restMs holds them still there
// before they lift, so the browser sees no fling (whose end would swallow the next tap).
export async function touch(page, moments, { restMs = 0 } = {}) {
  const session = await page.context().newCDPSession(page);
  const points = fingers => fingers.map(([x, y], id) => ({ x, y, id }));
  try {
    const first = moments[0];
    for (let count = 1; count <= first.length; ++count) {
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(first.slice(0, count)) });
    }
    for (const fingers of moments.slice(1)) {
      await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(fingers) });
    }
    if (restMs > 0) {
      await new Promise(resolve => setTimeout(resolve, restMs));
      await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(moments.at(-1)) });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } finally {
    await session.detach();
  }
}

// Runs the headless game over the site's level files and reads the pictures it shows:
// [{rgb, ignore, after}], rgb a Buffer of 800 x 600 x 3 bytes.
export function headlessPictures(framesProgram, site, output, actions) {
  const run = spawnSync(framesProgram, [output, ...actions], { cwd: site, timeout: kFramesTime, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${framesProgram} failed: ${run.error ?? run.stderr}`);
  const list = JSON.parse(readFileSync(join(output, 'pictures.json'), 'utf8'));
  return list.map(entry => ({ ...entry, rgb: readPpm(join(output, entry.file)) }));
}

function readPpm(path) {
  const bytes = readFileSync(path);
  const header = bytes.subarray(0, 32).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header || Number(header[1]) !== kWidth || Number(header[2]) !== kHeight) {
    throw new Error(`${path} is no ${kWidth} x ${kHeight} picture`);
  }
  return bytes.subarray(header[0].length);
}

// Runs in the page: gives it plimsawShownPicture(), what the player sees as RGBA bytes: the
// canvas, and the small one over it where it shows, placed where the page lays it.
function installShownPicture() {
  window.plimsawShownPicture = (width, height) => {
    const screen = document.getElementById('screen');
    const composed = document.createElement('canvas');
    composed.width = width;
    composed.height = height;
    const context = composed.getContext('2d');
    context.drawImage(screen, 0, 0);
    const layer = document.getElementById('screen-change');
    if (layer && getComputedStyle(layer).visibility === 'visible') {
      const frame = screen.getBoundingClientRect();
      const place = layer.getBoundingClientRect();
      const scale = width / frame.width;
      context.drawImage(layer, Math.round((place.left - frame.left) * scale), Math.round((place.top - frame.top) * scale));
    }
    return context.getImageData(0, 0, width, height).data;
  };
}

// Gives the page the picture to compare its canvas with; the comparison runs in the page,
// so the poll reads no pixels across.
export async function expectPicture(page, picture) {
  await page.evaluate(installShownPicture);
  await page.evaluate(({ rgb, ignore, width, height }) => {
    const text = atob(rgb);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    const skip = new Uint8Array(width * height);
    for (const [left, top, right, bottom] of ignore) {
      for (let y = Math.max(top, 0); y < Math.min(bottom, height); ++y) {
        skip.fill(1, y * width + Math.max(left, 0), y * width + Math.min(right, width));
      }
    }
    window.plimsawTestDifference = () => {
      const shown = window.plimsawShownPicture(width, height);
      let count = 0;
      let first = null;
      for (let i = 0; i < width * height; ++i) {
        if (skip[i]) continue;
        if (shown[4 * i] !== bytes[3 * i] || shown[4 * i + 1] !== bytes[3 * i + 1] || shown[4 * i + 2] !== bytes[3 * i + 2]) {
          if (count++ === 0) first = { x: i % width, y: Math.floor(i / width), shown: Array.from(shown.subarray(4 * i, 4 * i + 3)), expected: Array.from(bytes.subarray(3 * i, 3 * i + 3)) };
        }
      }
      return { count, first };
    };
  }, { rgb: picture.rgb.toString('base64'), ignore: picture.ignore, width: kWidth, height: kHeight });
}

// The pixels where a screenshot of the canvas's place differs from the picture the page's
// canvases compose: {count, first}. The screenshot is what the browser really showed.
export async function screenshotDifference(page) {
  await page.evaluate(installShownPicture);
  const png = await page.screenshot({ clip: await page.locator('#screen').boundingBox() });
  return page.evaluate(async ({ base64, width, height }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const shot = context.getImageData(0, 0, width, height).data;
    const composed = window.plimsawShownPicture(width, height);
    let count = 0;
    let first = null;
    for (let i = 0; i < shot.length; i += 4) {
      if (shot[i] === composed[i] && shot[i + 1] === composed[i + 1] && shot[i + 2] === composed[i + 2]) continue;
      if (count++ === 0) first = { x: (i / 4) % width, y: Math.floor(i / 4 / width) };
    }
    return { count, first };
  }, { base64: png.toString('base64'), width: kWidth, height: kHeight });
}

// Waits until the canvas shows the picture given to expectPicture; returns the last
// difference found, count 0 when it showed.
export async function awaitPicture(page, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const difference = await page.evaluate(() => window.plimsawTestDifference());
    if (difference.count === 0 || Date.now() > until) return difference;
    await page.waitForTimeout(20);
  }
}

// Writes a level file into the site's maps folder.
export function writeLevel(site, number, bytes) {
  writeFileSync(join(site, 'maps', `${number}.map`), bytes);
}
