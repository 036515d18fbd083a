// The designer's page on a phone and without a network: the layout at 360 pixels, a finger
// that paints, controls a finger can hit, two fingers that move and pinch the board, and the
// page kept by its own visit for working offline.
import { awaitVerdict, boardRows, check, kNewLevel, kTrapLevel, kWait, openEditor } from './editor-steps.mjs';
import { kTouchStep, touch } from './harness.mjs';

// A phone held upright, with a touch screen, in CSS pixels.
export const kPhone = { viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

// The page's width as laid out, what it would scroll sideways, and where its parts are.
function layout(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const box = id => document.getElementById(id).getBoundingClientRect();
    return {
      width: root.clientWidth, scrollWidth: root.scrollWidth, window: innerWidth,
      board: box('board-frame').toJSON(), verdict: box('reading').toJSON(), source: box('source').toJSON(),
    };
  });
}

async function checkNarrowLayout(page, what) {
  await page.evaluate(() => new Promise(requestAnimationFrame));
  const place = await layout(page);
  const says = () => `${what}: ${JSON.stringify(place)}`;
  check(place.width === place.window && place.scrollWidth <= place.width, says);
  check(place.board.left >= 0 && place.board.right <= place.width, says);
  check(place.source.left >= 0 && place.source.right <= place.width, says);
  check(place.board.bottom <= place.verdict.top, says);
}

// Scrolls the board into the window and gives the middle of cell (x, y) in the window's pixels.
async function cellPoint(page) {
  await page.locator('#board-frame').scrollIntoViewIfNeeded();
  const { tile, originX, originY } = await page.evaluate(() => window.designer.view.picture);
  const box = await page.locator('#overlay').boundingBox();
  return (x, y) => [box.x + originX + (x + 0.5) * tile, box.y + originY + (y + 0.5) * tile];
}

// How long a finger rests before it lifts after a drag, as a finger does that paints rather
// than flicks.
const kRestMs = 100;

// One finger's way from one point to another in steps a touch screen reports.
function dragMoments([x0, y0], [x1, y1]) {
  const steps = Math.ceil(Math.hypot(x1 - x0, y1 - y0) / kTouchStep);
  return Array.from({ length: steps + 1 }, (_, i) => [[x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps]]);
}

// Two fingers side by side around a middle point, from one distance apart to another while
// the middle moves by (dx, dy).
function twoFingerMoments([x, y], from, to, [dx, dy] = [0, 0]) {
  const steps = Math.max(Math.ceil(Math.abs(to - from) / kTouchStep), Math.ceil(Math.hypot(dx, dy) / kTouchStep));
  return Array.from({ length: steps + 1 }, (_, i) => {
    const half = (from + (to - from) * i / steps) / 2;
    const [mx, my] = [x + dx * i / steps, y + dy * i / steps];
    return [[mx - half, my], [mx + half, my]];
  });
}

// The board's rows once they equal the rows expected, or after a while as they are then:
// a tap's click arrives after the tap is sent.
async function awaitRows(page, expected) {
  const until = Date.now() + kWait;
  let rows = await boardRows(page);
  while (rows.join('|') !== expected.join('|') && Date.now() < until) {
    await page.waitForTimeout(50);
    rows = await boardRows(page);
  }
  return rows;
}

const scrolled = page => page.evaluate(() => ({
  frameX: document.getElementById('board-frame').scrollLeft, pageX: scrollX, pageY: scrollY,
}));

export function phoneScenarios() {
  return [
    ['on a phone of 360 x 640 the page fits its width without scrolling sideways, the board above the verdict and the source, and Play\'s game fits it too', async (page, url) => {
      await openEditor(page, url);
      await checkNarrowLayout(page, '360 x 640');
      // Upright, "passend" fits the board to the page's width: the window's height, not what
      // the controls above leave of it, bounds it.
      const fitted = await page.evaluate(() => {
        const { tile } = window.designer.view.picture;
        const frame = document.getElementById('board-frame');
        const width = document.getElementById('drawing').clientWidth - (frame.offsetWidth - frame.clientWidth);
        return { tile, width, fitsWider: (tile + 1) * window.designer.columns() <= width };
      });
      check(!fitted.fitsWider, `the board is drawn at ${fitted.tile} pixels a cell in ${fitted.width} pixels`);
      await page.setViewportSize({ width: 640, height: 360 });
      await checkNarrowLayout(page, 'turned to 640 x 360');
      // A cell size wider than the screen scrolls the board inside its frame, not the page.
      await page.selectOption('#tile', '64');
      await checkNarrowLayout(page, '640 x 360 at 64 pixels a cell');
      // Play's frame and the game in it fit the screen too, the button back under them.
      await page.setViewportSize(kPhone.viewport);
      await page.tap('#play');
      await page.waitForFunction(() => {
        const game = document.getElementById('game').contentDocument;
        return game?.location.pathname.endsWith('/index.html') && game.title.startsWith('Plimsaw') && game.title !== 'Plimsaw';
      }, null, { timeout: kWait });
      const [frame, back, canvas] = await page.evaluate(() => [
        document.getElementById('game'), document.getElementById('game-close'),
        document.getElementById('game').contentDocument.getElementById('screen'),
      ].map(element => element.getBoundingClientRect().toJSON()));
      const says = () => `the game's frame ${JSON.stringify(frame)}, the game ${JSON.stringify(canvas)}, the button ${JSON.stringify(back)}`;
      check(frame.left >= 0 && frame.right <= 360 && back.bottom <= 640, says);
      check(canvas.right <= frame.width && canvas.bottom <= frame.height, says);
    }, { device: kPhone }],

    ['on a phone a finger\'s drag paints the cells it crosses as the mouse does, as one undoable step, and the page stays', async (page, url) => {
      await openEditor(page, url);
      await awaitVerdict(page);
      await page.tap('#palette button[data-kind="G"]');
      await page.waitForSelector('#palette button[data-kind="G"][aria-checked=true]', { timeout: kWait });
      const at = await cellPoint(page);
      const before = await scrolled(page);
      await touch(page, dragMoments(at(1, 2), at(5, 2)), { restMs: kRestMs });
      const rows = await boardRows(page);
      check(rows[2] === '#GGGGG.#', `the finger painted ${rows.join('|')}`);
      check(JSON.stringify(await scrolled(page)) === JSON.stringify(before), 'the page scrolled under the painting finger');
      await page.tap('#undo');
      const undone = await awaitRows(page, kNewLevel);
      check(undone.join('|') === kNewLevel.join('|'), `one undo left ${undone}`);
      // The mouse paints the same way on the next row.
      const [from, to] = [at(1, 3), at(5, 3)];
      await page.mouse.move(...from);
      await page.mouse.down();
      await page.mouse.move(...to, { steps: 8 });
      await page.mouse.up();
      check((await boardRows(page))[3] === '#GGGGG>#', `the mouse painted ${await boardRows(page)}`);
    }, { device: kPhone }],

    ['on a touch screen the buttons, the palette\'s cells and the fields are at least 40 pixels', async (page, url) => {
      await openEditor(page, url);
      const small = await page.evaluate(() => [...document.querySelectorAll('button, select, input[type=text], input[type=number]')]
        .filter(element => element.offsetParent !== null)
        .map(element => ({ element, box: element.getBoundingClientRect() }))
        .filter(({ element, box }) => box.height < 40 || (element.tagName === 'BUTTON' && box.width < 40))
        .map(({ element, box }) => `${element.id || element.textContent} ${box.width} x ${box.height}`));
      const palette = await page.locator('#palette button').count();
      check(palette === 14, `the palette has ${palette} cells`);
      check(small.length === 0, `too small for a finger: ${small.join(', ')}`);
    }, { device: kPhone }],

    ['on a phone two fingers move the board and the page and pinch the cell size, and paint nothing', async (page, url) => {
      await openEditor(page, url);
      await awaitVerdict(page);
      await page.selectOption('#tile', '64');
      const at = await cellPoint(page);
      const middle = at(3, 2);
      const before = await scrolled(page);
      // Both fingers to the left: the board, wider than the screen, follows them.
      await touch(page, twoFingerMoments(middle, 80, 80, [-96, 0]));
      const moved = await scrolled(page);
      check(Math.abs(moved.frameX - before.frameX - 96) <= 2 && moved.pageX === 0, `two fingers left scrolled ${JSON.stringify(moved)}`);
      // Up: the board's frame does not scroll upright, so the page does.
      await touch(page, twoFingerMoments(middle, 80, 80, [0, -64]));
      const up = await scrolled(page);
      check(Math.abs(up.pageY - moved.pageY - 64) <= 2, `two fingers up scrolled ${JSON.stringify(up)}`);
      const tile = () => page.evaluate(() => [document.getElementById('tile').value, window.designer.view.picture.tile]);
      const closer = await cellPoint(page);
      await touch(page, twoFingerMoments(closer(3, 2), 120, 80));
      check(JSON.stringify(await tile()) === '["48",48]', `a pinch closed gave cells of ${await tile()}`);
      await touch(page, twoFingerMoments(closer(3, 2), 80, 130));
      check(JSON.stringify(await tile()) === '["64",64]', `a pinch spread gave cells of ${await tile()}`);
      check((await boardRows(page)).join('|') === kNewLevel.join('|'), `two fingers painted ${await boardRows(page)}`);
    }, { device: kPhone }],
  ];
}

export function offlineScenarios() {
  return [
    ['the designer\'s page, visited once alone, opens a level from a link without a network, checks it and says it is the kept copy', async (page, url) => {
      await openEditor(page, url);
      await awaitVerdict(page);
      check(await page.isHidden('#kept'), 'the note on the kept copy shows online');
      await page.waitForFunction(async () => (await navigator.serviceWorker.ready) && navigator.serviceWorker.controller !== null,
        null, { timeout: kWait });
      const fragment = await page.evaluate(async text => (await import('./share.js')).fragmentOf(text), kTrapLevel);
      await page.context().setOffline(true);
      try {
        await page.goto('about:blank');
        await openEditor(page, url, fragment);
        const verdict = await awaitVerdict(page);
        check(verdict.startsWith('Lösbar: par 1'), `the verdict says "${verdict}"`);
        check((await boardRows(page))[1] === '#>...@##', `the board opened is ${await boardRows(page)}`);
        check(await page.isVisible('#kept'), 'the page does not say it is the kept copy');
      } finally {
        await page.context().setOffline(false);
      }
    }],
  ];
}
