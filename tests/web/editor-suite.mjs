// The designer's page in the system's Chromium, one scenario per behaviour, each on a
// server of its own (so with storage of its own); those of hostile links and files are in
// editor-hostile.mjs. Any error of the page or on its console fails the scenario.
//   node editor-suite.mjs <built page folder> <plimsaw-levels for this machine>
import { spawnSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import {
  awaitVerdict, boardRows, check, choose, clickCell, download, Failure, fillGenerator, kLargeLevel, kNewLevel,
  kSettle, kTrapLevel, kWait, openEditor, overlayColour, typeSource, verdictCount,
} from './editor-steps.mjs';
import { hostileScenarios } from './editor-hostile.mjs';
import { offlineScenarios, phoneScenarios } from './editor-phone.mjs';
import { setScenarios } from './editor-sets.mjs';
import { launchBrowser, serve, temporaryFolder } from './harness.mjs';

const [builtPage, levelTool] = process.argv.slice(2).map(path => resolve(path));
const kScenarios = [
  ['a level drawn with clicks gets its par and shortest solution, written into the source', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    await choose(page, '#');
    await clickCell(page, 6, 1);
    await choose(page, 'b');
    await clickCell(page, 3, 2);
    await choose(page, 'B');
    await clickCell(page, 1, 3);
    const status = await awaitVerdict(page);
    check(status.startsWith('Lösbar: par 6 '), `the verdict says "${status}"`);
    check(await page.textContent('#solution') === '↓→↑←→↓', `the solution shows as "${await page.textContent('#solution')}"`);
    const source = await page.inputValue('#source');
    check(source.includes('par: 6\n') && source.includes('solution: DRULRD\n'), `the source reads:\n${source}`);
    const rows = await boardRows(page);
    check(rows.join('|') === '########|#@....##|#..b...#|#B....>#|########', `the board reads ${rows}`);
    check((await page.textContent('#verdict-difficulty')).startsWith('Schwierigkeit '), 'no difficulty is shown');
    // The replay's first move puts the square on the pot.
    const before = await page.evaluate(() => document.getElementById('board').toDataURL());
    await page.click('#replay-next');
    check(await page.textContent('#replay-step') === 'Zug 1 von 6', await page.textContent('#replay-step'));
    check(await page.evaluate(() => document.getElementById('board').toDataURL()) !== before, 'the replay drew nothing new');
    await page.click('#replay-start');
    check(await page.evaluate(() => document.getElementById('board').toDataURL()) === before, 'the replay did not go back');
  }],

  ['a source with a mistake shows its line and column, and the board keeps the last good level', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    const before = await page.evaluate(() => document.getElementById('board').toDataURL());
    await typeSource(page, 'title: Fehler\n#####\n#@.x#\n#####\n');
    const error = await page.textContent('#source-error');
    check(error.startsWith('Zeile 3, Spalte 4: unknown cell \'x\''), `the error reads "${error}"`);
    check(await page.evaluate(() => document.getElementById('board').toDataURL()) === before, 'the board changed');
    check(await page.inputValue('#title') === 'Neuer Level', 'the title changed');
  }],

  ['why a level cannot be solved is said in German, its cells named by their line and column in the source', async (page, url) => {
    await openEditor(page, url);
    const cases = [
      ['title: a\n#####\n#@..#\n#####\n', 'der Level hat keinen Ausgang (>)'],
      ['title: b\n######\n#@.r>#\n######\n', 'das Ziel rot bei Zeile 3, Spalte 4 braucht Farbe rot, aber der Level hat keine Farbe rot'],
      ['title: c\n#####\n#@#>#\n#####\n', 'keine Pfeiltaste bewegt das Quadrat vom Start bei Zeile 3, Spalte 2'],
    ];
    for (const [source, cause] of cases) {
      await typeSource(page, source);
      const status = await awaitVerdict(page);
      check(status.startsWith(`Nicht lösbar: ${cause} (`), `${JSON.stringify(source)}: the verdict says "${status}"`);
    }
  }],

  ['while a large level is searched, an edit is drawn at once and starts a new search', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    await typeSource(page, kLargeLevel);
    await page.waitForTimeout(kSettle);
    check((await page.textContent('#verdict-status')).startsWith('Suche'), 'the search ended too soon to tell');
    const verdicts = await verdictCount(page);
    await choose(page, '#');
    await clickCell(page, 1, 1);
    const rows = await boardRows(page);
    check(rows[1].startsWith('##..#'), `the edit is not in the source: ${rows[1]}`);
    const drawn = await page.evaluate(() => window.designer.latencies.length);
    await page.waitForFunction(count => window.designer.latencies.length > count, drawn - 1, { timeout: 2_000 });
    check((await page.textContent('#verdict-status')).startsWith('Suche'), 'the edit waited for the search');
    check(await verdictCount(page) === verdicts, 'the old search answered after the edit');
  }],

  ['while a new verdict is searched, the old one\'s lines are marked as the previous board\'s', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    const lines = ['#verdict-closed', '#verdict-states', '#verdict-difficulty'];
    const marked = () => page.evaluate(ids => ids.map(id => document.querySelector(id).classList.contains('previous')), lines);
    check(await page.isHidden('#verdict-previous') && !(await marked()).some(Boolean), 'a verdict is marked as the previous');
    await typeSource(page, kLargeLevel);
    check((await page.textContent('#verdict-status')).startsWith('Suche'), 'the search ended too soon to tell');
    check(await page.isVisible('#verdict-previous'), 'the old lines are not said to be the previous board\'s');
    check((await marked()).every(Boolean), `the old lines are marked ${await marked()}`);
    await typeSource(page, kTrapLevel);
    await awaitVerdict(page);
    check(await page.isHidden('#verdict-previous') && !(await marked()).some(Boolean), 'the new verdict is still marked');
  }],

  ['Play runs the game on the level; after the exit the editor is back with the level untouched', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    const source = await page.inputValue('#source');
    await page.click('#play');
    const frame = page.frameLocator('#game');
    // The frame is found by its address only once it has begun to load the game.
    await frame.locator('#screen').waitFor({ timeout: kWait });
    const game = page.frame({ url: /index\.html/ });
    await game.waitForFunction(() => document.title !== 'Plimsaw', null, { timeout: kWait });
    await frame.locator('#screen').click();
    for (const key of ['ArrowRight', 'ArrowDown']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(500);
    }
    check(!await page.locator('#game-frame').isHidden(), 'the game closed before the end screen');
    // Only the end screen takes a typed character as the end of the game.
    await page.keyboard.press('x');
    await page.waitForSelector('#game-frame', { state: 'hidden', timeout: kWait });
    check(await page.inputValue('#source') === source, 'the level changed');
    check(await page.evaluate(() => document.activeElement.id) === 'board-frame', 'the board is not focused');
  }],

  ['the address carries the level: opened elsewhere it restores it, whatever the storage holds', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    await choose(page, 'R');
    await clickCell(page, 3, 2);
    await page.fill('#title', 'Geteilt <b>& "fett"</b>');
    await awaitVerdict(page);
    const source = await page.inputValue('#source');
    await page.waitForFunction(() => window.designer.addressText === window.designer.text);
    const address = await page.evaluate(() => location.href);
    await page.evaluate(() => localStorage.setItem('plimsaw-designer-level', 'title: anders\n###\n#@#\n###\n'));
    const other = await page.context().newPage();
    try {
      await other.goto(address);
      await other.waitForFunction(() => window.designerReady === true, null, { timeout: kWait });
      check(await other.inputValue('#source') === source, `the restored source reads:\n${await other.inputValue('#source')}`);
      check(await other.inputValue('#title') === 'Geteilt <b>& "fett"</b>', 'the title is not restored as text');
    } finally {
      await other.close();
    }
  }],

  ['a damaged or foreign address gives a clear message and a new level', async (page, url) => {
    // Base64url of deflate-raw bytes of "hello", a text that is no level.
    const cases = [['#level=%%%nonsense', 'keinen lesbaren Level'], ['#level=AAAA', 'keinen lesbaren Level'],
      ['#level=y0jNyckHAA', 'lässt sich nicht lesen']];
    for (const [fragment, said] of cases) {
      await page.goto('about:blank');
      await openEditor(page, url, fragment);
      const notice = await page.textContent('#notice');
      check(notice.includes(said), `${fragment}: the notice reads "${notice}"`);
      check(JSON.stringify(await boardRows(page)) === JSON.stringify(kNewLevel), `${fragment}: the board is no new level`);
    }
  }],

  ['the downloaded .map is the tool\'s build of the downloaded .lvl, byte for byte', async (page, url, folder) => {
    await openEditor(page, url);
    await typeSource(page, kTrapLevel);
    await awaitVerdict(page);
    await choose(page, 'y');
    await clickCell(page, 2, 3);
    await awaitVerdict(page);
    const source = await download(page, '#save-lvl');
    const map = await download(page, '#save-map');
    writeFileSync(join(folder, 'level.lvl'), source);
    const build = spawnSync(levelTool, ['build', join(folder, 'level.lvl'), join(folder, 'level.map')], { encoding: 'utf8' });
    check(build.status === 0, `the tool's build failed: ${build.stderr}`);
    check(readFileSync(join(folder, 'level.map')).equals(map), 'the .map differs from the tool\'s build');
    check(source.toString().includes('#.y....#'), `the painted target is not in the source:\n${source}`);
    // Opened again, the .map gives the same board under the file's name.
    await page.click('#new');
    await page.setInputFiles('#file', join(folder, 'level.map'));
    await page.waitForFunction(() => document.getElementById('title').value === 'level');
    const rows = await boardRows(page);
    check(rows.join('|') === '########|#>...@##|#####.##|#.y....#|########', `the opened .map reads ${rows}`);
  }],

  ['a reload keeps the level being drawn and says so', async (page, url) => {
    await openEditor(page, url);
    await typeSource(page, kTrapLevel);
    await awaitVerdict(page);
    const source = await page.inputValue('#source');
    await page.goto(`${url}editor.html`);
    await page.waitForFunction(() => window.designerReady === true, null, { timeout: kWait });
    check(await page.inputValue('#source') === source, `the reloaded source reads:\n${await page.inputValue('#source')}`);
    check((await page.textContent('#notice')).includes('wiederhergestellt'), await page.textContent('#notice'));
  }],

  ['undo and redo step through the editor\'s own history', async (page, url) => {
    await openEditor(page, url);
    await choose(page, '#');
    await clickCell(page, 3, 1);
    await clickCell(page, 3, 3);
    const row = async y => (await boardRows(page))[y];
    check(await row(1) === '#@.#...#' && await row(3) === '#..#..>#', 'the clicks did not paint');
    await page.locator('#board-frame').focus();
    await page.keyboard.press('Control+z');
    check(await row(1) === '#@.#...#' && await row(3) === '#.....>#', 'the first undo');
    await page.keyboard.press('Control+z');
    check(await row(1) === '#@.....#', 'the second undo');
    await page.keyboard.press('Control+Shift+Z');
    check(await row(1) === '#@.#...#' && await row(3) === '#.....>#', 'the first redo');
    await page.keyboard.press('Control+y');
    check(await row(3) === '#..#..>#', 'the second redo');
    // Keys alone: the cursor moved by arrows and a cell painted by its character.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('g');
    check(await row(3) === '#..#g.>#', `painting by keys gave ${await row(3)}`);
    await page.keyboard.press('Control+z');
    check(await row(3) === '#..#..>#', 'undo of the key\'s paint');
  }],

  ['a source character paints whatever modifiers typed it, as AltGr on Windows (Ctrl+Alt) does; Ctrl+Z and Ctrl+Y stay shortcuts', async (page, url) => {
    await openEditor(page, url);
    const row = async y => (await boardRows(page))[y];
    await page.locator('#board-frame').focus();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Control+Alt+@');
    check(await row(1) === '#......#' && await row(2) === '#@.....#', `AltGr+@ gave ${await row(1)} and ${await row(2)}`);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Control+Alt+\\');
    check(await row(2) === '#@\\....#', `AltGr+\\ gave ${await row(2)}`);
    await page.keyboard.press('Control+z');
    check(await row(2) === '#@.....#', `the undo gave ${await row(2)}`);
    await page.keyboard.press('Control+y');
    check(await row(2) === '#@\\....#', `Ctrl+Y gave ${await row(2)}`);
  }],

  ['"passend" fits the board to the space it has, up to 64 pixels a cell', async (page, url) => {
    // Whether the board fits the space the page gives it and the game's window, and a cell
    // one pixel larger would not (or is larger than 64). The space: its column's width inside
    // the frame's border, and the window's height below the frame less 8 pixels, at least 240.
    const fitted = () => page.evaluate(() => {
      const { tile, originY } = window.designer.view.picture;
      const frame = document.getElementById('board-frame').getBoundingClientRect();
      const columns = window.designer.columns();
      const rows = window.designer.rows();
      const width = Math.min(document.getElementById('drawing').clientWidth - 2, 800);
      const height = Math.min(Math.max(window.innerHeight - frame.top - window.scrollY - 2 - 8, 240), 600);
      const fits = cell => columns * cell <= width && originY + rows * cell <= height;
      return { tile, columns, fitted: fits(tile) && (tile === 64 || !fits(tile + 1)) };
    });
    await openEditor(page, url);
    for (const [level, viewport] of [[null, null], [kLargeLevel, null], [kLargeLevel, { width: 760, height: 560 }], [kTrapLevel, null]]) {
      if (viewport) await page.setViewportSize(viewport);
      if (level) await typeSource(page, level);
      // A new size of the window is drawn at the next frame.
      const until = Date.now() + kWait;
      while (!(await fitted()).fitted && Date.now() < until) await page.waitForTimeout(50);
      const { tile, columns, fitted: ok } = await fitted();
      check(ok, `a ${columns}-column board in ${JSON.stringify(page.viewportSize())} is drawn at ${tile} pixels a cell`);
    }
    check((await fitted()).tile > 24, 'a small board is drawn no larger than the game starts');
  }],

  ['Generate opens a solvable level with its par inside the range asked, as one undoable change', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    await fillGenerator(page, { width: 7, height: 6, colours: 3, targets: 2, deflectors: 1, parMin: 6, parMax: 30, evaluations: 3000 });
    await page.click('#gen-start');
    await page.waitForFunction(() => document.getElementById('gen-status').textContent.startsWith('Erzeugen geht nicht'),
      null, { timeout: kWait });
    check(await page.textContent('#gen-status') === 'Erzeugen geht nicht: jede Farbe braucht ein Ziel: mindestens so viele Ziele wie Farben',
      `options out of range: "${await page.textContent('#gen-status')}"`);
    check(await page.isEnabled('#gen-start'), 'a refused search left the button disabled');
    await fillGenerator(page, { colours: 2, targets: 3 });
    await page.click('#gen-start');
    await page.waitForFunction(() => document.getElementById('gen-status').textContent.includes('geöffnet'),
      null, { timeout: kWait });
    const status = await awaitVerdict(page);
    const par = Number(/^Lösbar: par (\d+)\b/.exec(status)?.[1]);
    check(par >= 6 && par <= 30, `the verdict on the generated level: ${status}`);
    const source = await page.inputValue('#source');
    check(/^; rating [\d.]+, par \d+, .*\ntitle: Generated 1-1\n/.test(source) && source.includes(`par: ${par}\n`),
      `the source opened: ${source}`);
    check((await boardRows(page)).length === 8, 'the board is not 7x6 inside its ring');
    const said = await page.textContent('#gen-status');
    check(said.includes('(Seed 1, Nr. 1, 3000 Kandidaten in ') && said.includes('derselbe Seed gibt mit denselben Einstellungen denselben Level'),
      `the panel says "${said}"`);
    await page.locator('#board-frame').focus();
    await page.keyboard.press('Control+z');
    check((await boardRows(page)).join('|') === kNewLevel.join('|'), 'undo did not bring back the level before');
    // The same seed asked again gives the next level of that seed, titled apart.
    await page.fill('#gen-seed', '1');
    await page.click('#gen-start');
    await page.waitForFunction(() => document.getElementById('gen-status').textContent.includes('Nr. 2'), null, { timeout: kWait });
    const again = await page.inputValue('#source');
    check(again.includes('\ntitle: Generated 1-2\n'), `the second level of seed 1: ${again}`);
  }],
  ['Generate gives the level plimsaw-levels generate writes with the same seed, number and candidates, byte for byte, on every run; seconds only limit it', async (page, url, folder) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    const asked = { width: 7, height: 6, colours: 2, targets: 3, deflectors: 2, parMin: 5, parMax: 25, seed: 7, number: 2, evaluations: 2500 };
    await fillGenerator(page, asked);
    await page.uncheck('#gen-traps');
    const run = spawnSync(levelTool, ['generate', '--size', '7x6', '--colours', '2', '--targets', '3', '--deflectors', '2',
      '--par', '5..25', '--traps', 'none', '--seed', '7', '--evaluations', '2500', '--count', '2', '--out', folder], { encoding: 'utf8' });
    check(run.status === 0, `the tool's generate: ${run.stderr}`);
    const written = readFileSync(join(folder, '02.lvl'), 'utf8');
    // Twice from the same seed and number: the tool's level each time, the verdict's par and
    // solution already in it.
    for (const time of ['first', 'second']) {
      await page.fill('#gen-number', '2');
      await page.click('#gen-start');
      await page.waitForFunction(() => document.getElementById('gen-status').textContent.includes('geöffnet'), null, { timeout: kWait });
      await awaitVerdict(page);
      const source = await page.inputValue('#source');
      check(source === written, `the ${time} run opened:\n${source}\nthe tool wrote:\n${written}`);
      await page.locator('#board-frame').focus();
      await page.keyboard.press('Control+z');
    }
    // A time limit reached before the candidates asked ends the search with the best so far, and says so.
    await fillGenerator(page, { evaluations: 1_000_000_000, seconds: 1 });
    await page.click('#gen-start');
    await page.waitForFunction(() => document.getElementById('gen-status').textContent.includes('geöffnet'), null, { timeout: kWait });
    const said = await page.textContent('#gen-status');
    check(said.includes('die Zeitgrenze kam vor 1000000000 Kandidaten: derselbe Seed gibt nicht sicher denselben Level'),
      `the panel says "${said}"`);
  }],
  ['Stop ends a long search at once and opens the best level so far, or says none was found', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
    await fillGenerator(page, { width: 7, height: 6, colours: 2, targets: 3, deflectors: 1, parMin: 4, parMax: 40, evaluations: 1_000_000_000, seconds: 600 });
    await page.click('#gen-start');
    await page.click('#gen-stop');
    check((await page.textContent('#gen-status')).includes('kein Level'), 'an early stop did not say that nothing was found');
    check((await boardRows(page)).join('|') === kNewLevel.join('|'), 'an early stop changed the level');
    await page.click('#gen-start');
    await page.waitForFunction(() => document.getElementById('gen-status').textContent.includes('ein Level gefunden'),
      null, { timeout: kWait });
    await page.click('#gen-stop');
    check((await page.textContent('#gen-status')).includes('beste Level'), 'the stop did not open the best level');
    check(await page.isEnabled('#gen-start') && !await page.isEnabled('#gen-stop'), 'the buttons still show a search');
    const status = await awaitVerdict(page);
    const par = Number(/^Lösbar: par (\d+)\b/.exec(status)?.[1]);
    check(par >= 4 && par <= 40, `the verdict on the best level so far: ${status}`);
    check((await page.inputValue('#source')).startsWith('title: Generated 1-1\n'), 'the best level so far was not opened');
    check((await page.textContent('#gen-status')).includes('gestoppt, bevor alle Kandidaten geprüft waren'), 'the stop did not say the level may not come again');
  }],
  ['the rest layer marks traps, and the presses layer which presses lead into them', async (page, url) => {
    await openEditor(page, url);
    await typeSource(page, kTrapLevel);
    const status = await awaitVerdict(page);
    check(status.startsWith('Lösbar: par 1'), `the verdict says "${status}"`);
    check((await page.textContent('#verdict-states')) === 'Ruhelagen 4 · Fallen 50,0 %', await page.textContent('#verdict-states'));
    await page.check('#show-rest');
    const colour = async (x, y) => (await overlayColour(page, x, y)).slice(0, 3).join(',');
    check(await colour(1, 3) === '255,60,60' && await colour(6, 3) === '255,60,60', `traps show as ${await colour(1, 3)}`);
    check(await colour(5, 3) === '80,230,80' && await colour(5, 1) === '80,230,80', `good cells show as ${await colour(5, 3)}`);
    await page.uncheck('#show-rest');
    await page.check('#show-presses');
    // The cursor moved to (5, 3): left and right lead into traps, up back to the start.
    await page.locator('#board-frame').focus();
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown']) {
      await page.keyboard.press(key);
    }
    const { tile } = await page.evaluate(() => window.designer.view.picture);
    const arm = async (dx, dy) => page.evaluate(([x, y]) => {
      const picture = window.designer.view.picture;
      const at = [Math.floor(picture.originX + x * picture.tile), Math.floor(picture.originY + y * picture.tile)];
      return Array.from(document.getElementById('overlay').getContext('2d').getImageData(...at, 1, 1).data).slice(0, 3).join(',');
    }, [5.5 + dx * 0.35, 3.5 + dy * 0.35]);
    check(tile >= 8, `the cells are ${tile} pixels`);
    check(await arm(-1, 0) === '255,60,60' && await arm(1, 0) === '255,60,60', `left shows as ${await arm(-1, 0)}`);
    check(await arm(0, -1) === '80,230,80', `up shows as ${await arm(0, -1)}`);
  }],

  ['the board shows the same pixels as the tool\'s render at the chosen cell size', async (page, url, folder) => {
    await openEditor(page, url);
    await typeSource(page, kTrapLevel);
    await page.selectOption('#tile', '16');
    await page.uncheck('#show-grid');
    const difference = await boardDifference(page, folder, kTrapLevel, ['--tile-size', '16']);
    check(difference === null, difference);
  }],
  ['with "Farben mit Zeichen" ticked the board shows the tool\'s render with --colour-marks, and the game\'s page shares the choice', async (page, url, folder) => {
    const level = 'title: Farben\n##########\n#@rbgy...#\n#.RBGY..>#\n##########\n';
    await openEditor(page, url);
    await typeSource(page, level);
    await page.selectOption('#tile', '24');
    await page.uncheck('#show-grid');
    await page.check('#colour-marks');
    const difference = await boardDifference(page, folder, level, ['--tile-size', '24', '--colour-marks']);
    check(difference === null, difference);
    check(await page.evaluate(() => localStorage.getItem('plimsaw-colour-marks')) === '1', 'the choice is not kept');
  }],
];

// Where the designer's board differs from the level tool's render of source with args, or
// null when it shows the same pixels.
async function boardDifference(page, folder, source, args) {
  writeFileSync(join(folder, 'level.lvl'), source);
  const render = spawnSync(levelTool, ['render', join(folder, 'level.lvl'), join(folder, 'level.png'), ...args], { encoding: 'utf8' });
  check(render.status === 0, `the tool's render failed: ${render.stderr}`);
  const png = readFileSync(join(folder, 'level.png')).toString('base64');
  return page.evaluate(async png => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const board = document.getElementById('board');
    if (board.width !== image.width || board.height !== image.height) return `sizes ${board.width} x ${board.height} and ${image.width} x ${image.height}`;
    const canvas = new OffscreenCanvas(image.width, image.height);
    canvas.getContext('2d').drawImage(image, 0, 0);
    const expected = canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    const shown = board.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    const differing = expected.findIndex((value, i) => value !== shown[i]);
    return differing < 0 ? null : `pixel ${differing >> 2} differs`;
  }, png);
}

// expectedErrors, a pattern, names the console errors a scenario causes on purpose; device
// opens the page in a browser of its own with those context options (launchBrowser).
async function scenario(browser, name, body, { expectedErrors = null, device = null } = {}) {
  const folder = temporaryFolder('plimsaw-editor-');
  const errors = [];
  const server = await serve(builtPage);
  const deviceBrowser = device ? await launchBrowser(device) : null;
  const page = await (deviceBrowser ?? browser).context.newPage();
  const start = Date.now();
  try {
    page.on('pageerror', error => errors.push(`page error: ${error.message}`));
    page.on('console', message => {
      if (message.type() === 'error' && !expectedErrors?.test(message.text())) errors.push(`console error: ${message.text()}`);
    });
    await body(page, server.url, folder);
    check(errors.length === 0, errors.join('; '));
    console.log(`PASS ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    return true;
  } catch (error) {
    console.log(`FAIL ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    if (errors.length) console.log(`  and: ${errors.join('; ')}`);
    return false;
  } finally {
    await page.close();
    if (deviceBrowser) await deviceBrowser.close();
    await server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  const browser = await launchBrowser();
  let failed = 0;
  const only = process.env.EDITOR_SCENARIO;
  try {
    for (const [name, body, options] of [...kScenarios, ...hostileScenarios({ builtPage, levelTool }), ...setScenarios({ builtPage, levelTool }), ...phoneScenarios(), ...offlineScenarios()]) {
      if (only && !name.includes(only)) continue;
      if (!await scenario(browser, name, body, options)) ++failed;
    }
  } finally {
    await browser.close();
  }
  console.log(failed === 0 ? 'All editor scenarios passed' : `${failed} editor scenarios failed`);
  process.exit(failed === 0 ? 0 : 1);
}

await main();
