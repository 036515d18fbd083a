// The steps the designer's page's scenarios share: opening the page, waiting for its
// verdict, reading and drawing the board, and the levels they draw.
import { readFileSync } from 'node:fs';

export const kWait = 20_000;
export const kSettle = 150;
export const kNewLevel = ['########', '#@.....#', '#......#', '#.....>#', '########'];
// Resting on the bottom row left or right of the way down is a trap: sliding up is refused
// there, and sliding sideways passes the way down.
export const kTrapLevel = 'title: Falle\n########\n#>...@##\n#####.##\n#......#\n########\n';
// Large enough that the search runs for many seconds.
export const kLargeLevel = `title: open
#################################
#...#................#.....#....#
##...............#.....#........#
#..............#..##.....#>.#..##
#..b.................#....#.....#
#........#............b.........#
#.#......##.....#...#...........#
#......#....#..........b.#..#.b.#
#.........@.#..........#.b......#
#b.#.........#.#..#.............#
#..#..#.#.......B...b.........#.#
#..#......#.....b#.....#........#
#........................##..#..#
##.......................#....#.#
#..b......b......#.b..b.........#
#...b.#...........b#...........##
###.....##..........#.....#..b..#
#......#....#.................b.#
#b...#..b..#...........##..b....#
#.....#.###........#............#
#.....#.....#.................b.#
#################################
`;

export class Failure extends Error {}

export function check(condition, message) {
  if (!condition) throw new Failure(typeof message === 'function' ? message() : message);
}

export async function openEditor(page, url, fragment = '') {
  await page.goto(`${url}editor.html${fragment}`);
  await page.waitForFunction(() => window.designerReady === true, null, { timeout: kWait });
}

export const verdictCount = page => page.evaluate(() => window.designerVerdicts ?? 0);

// Waits for the verdict on the level as it is now.
export async function awaitVerdict(page) {
  await page.waitForFunction(() => !document.getElementById('verdict-status').textContent.startsWith('Suche'),
    null, { timeout: kWait });
  return page.textContent('#verdict-status');
}

export const boardRows = async page => (await page.inputValue('#source')).split('\n').filter(line => /^[#.@>/\\bgryBGRY]+$/.test(line));

export async function typeSource(page, text) {
  await page.fill('#source', text);
  await page.locator('#board-frame').focus();
}

// Clicks the middle of cell (x, y) of the board.
export async function clickCell(page, x, y) {
  const { tile, originX, originY } = await page.evaluate(() => window.designer.view.picture);
  const box = await page.locator('#overlay').boundingBox();
  await page.mouse.click(box.x + originX + (x + 0.5) * tile, box.y + originY + (y + 0.5) * tile);
}

// Fills the generator's fields; the seed stays 1 unless asked.
export async function fillGenerator(page, options) {
  const ids = { width: 'gen-width', height: 'gen-height', colours: 'gen-colours', targets: 'gen-targets',
    deflectors: 'gen-deflectors', parMin: 'gen-par-min', parMax: 'gen-par-max', seed: 'gen-seed', number: 'gen-number',
    evaluations: 'gen-evaluations', seconds: 'gen-seconds' };
  for (const [name, value] of Object.entries(options)) await page.fill(`#${ids[name]}`, String(value));
}

// The kind's quotes escape it as a CSS string, as the backslash's button needs.
export async function choose(page, kind) {
  await page.click(`#palette button[data-kind=${JSON.stringify(kind)}]`);
}

// The overlay's colour in the middle of cell (x, y), as [r, g, b, a].
export function overlayColour(page, x, y) {
  return page.evaluate(([x, y]) => {
    const { tile, originX, originY } = window.designer.view.picture;
    const at = [Math.floor(originX + (x + 0.5) * tile), Math.floor(originY + (y + 0.5) * tile)];
    return Array.from(document.getElementById('overlay').getContext('2d').getImageData(...at, 1, 1).data);
  }, [x, y]);
}

export async function download(page, button) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return readFileSync(await file.path());
}
