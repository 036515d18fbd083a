// The designer's page making a set: the list of its levels and every change of it undone and
// redone, the set kept across a reload, its two addresses and its .set file, sets played in
// the game's frame (the largest levels too), a set drawn in the page played from its player's
// address in a fresh browser, and addresses that carry a broken, foreign or endless set.
// Scenarios for editor-suite.mjs.
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { readFileSync, truncateSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { constants, deflateRawSync, inflateRawSync } from 'node:zlib';
import { awaitVerdict, boardRows, check, clickCell, choose, download, Failure, fillGenerator, kWait, openEditor, typeSource } from './editor-steps.mjs';
import { launchBrowser, serve } from './harness.mjs';

// Three levels to put in a set; the last one's title is markup that must show as text.
const kLevels = [
  'title: Eins\n#######\n#@...>#\n#######\n',
  'title: Falle\n########\n#>...@##\n#####.##\n#......#\n########\n',
  'title: <b>Drei</b>\n########\n#@.....#\n#......#\n#.....>#\n########\n',
];
const kTitles = ['Eins', 'Falle', '<b>Drei</b>'];

const titles = page => page.$$eval('#set-list .set-title', spans => spans.map(span => span.textContent));
const picked = page => page.$$eval('#set-list .set-level', buttons => buttons.findIndex(b => b.getAttribute('aria-current') === 'true'));

async function expectList(page, expected, expectedPick, what) {
  await page.waitForFunction(([n, at]) => {
    const buttons = [...document.querySelectorAll('#set-list .set-level')];
    return buttons.length === n && buttons.findIndex(b => b.getAttribute('aria-current') === 'true') === at;
  }, [expected.length, expectedPick], { timeout: kWait }).catch(() => {});
  const shown = await titles(page);
  const at = await picked(page);
  check(JSON.stringify(shown) === JSON.stringify(expected) && at === expectedPick,
    `${what}: the list shows ${JSON.stringify(shown)}, picked ${at}; expected ${JSON.stringify(expected)}, picked ${expectedPick}`);
}

// Adds each source to the set as a new level of its own.
async function makeSet(page, sources) {
  for (const source of sources) {
    await page.click('#new');
    await typeSource(page, source);
    await page.click('#set-add');
  }
}

// Three levels painted on the new level (kNewLevel), each with the board the paints make and
// the keys that finish it: [title, [[kind, x, y], ...], board, keys]. The last title is
// markup that must show as text.
const kDrawnLevels = [
  ['Eins', [['#', 3, 1]], ['########', '#@.#...#', '#......#', '#.....>#', '########'], ['ArrowDown', 'ArrowRight']],
  ['Zwei', [['#', 6, 1], ['b', 3, 2], ['B', 1, 3]], ['########', '#@....##', '#..b...#', '#B....>#', '########'],
    ['ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown']],
  ['<i>Drei</i>', [['R', 3, 1], ['\\', 6, 1], ['r', 1, 3]], ['########', '#@.R..\\#', '#......#', '#r....>#', '########'],
    ['ArrowRight', 'ArrowLeft', 'ArrowRight']],
];
const kDrawnSetName = 'Gemalt <b>& „geteilt“</b>';

// Paints a new level cell by cell, titles it, and adds it to the set.
async function drawIntoSet(page, [title, paints, board]) {
  await page.click('#new');
  for (const [kind, x, y] of paints) {
    await choose(page, kind);
    await clickCell(page, x, y);
  }
  const rows = await boardRows(page);
  check(rows.join('|') === board.join('|'), `"${title}" is drawn as ${rows.join('|')}`);
  await page.fill('#title', title);
  await page.waitForFunction(expected => document.getElementById('source').value.startsWith(`title: ${expected}\n`),
    title, { timeout: kWait });
  await page.click('#set-add');
}

// Runs in the game's page before its own scripts: notes each text the line under the canvas shows.
function recordStatusLine() {
  window.statusSeen = [];
  new MutationObserver(() => {
    const line = document.getElementById('status');
    if (line && window.statusSeen.at(-1) !== line.textContent) window.statusSeen.push(line.textContent);
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

// A level of the largest board, 256 x 256, whose level file takes 262,160 bytes: right
// from the start reaches the exit two cells away.
function largestLevel(title) {
  const wall = '#'.repeat(256);
  const floor = `#${'.'.repeat(254)}#`;
  return `title: ${title}\n${[wall, `#@.>${'.'.repeat(251)}#`, ...Array(253).fill(floor), wall].join('\n')}\n`;
}
// Eight of them: in base64url their level files take 2.8 million characters, more than
// Chromium lets an address have (2 MiB).
const kLargestSet = Array.from({ length: 8 }, (_, i) => largestLevel(`Groß ${i + 1}`));

// A deflate stream of `parts` times 16 MiB of zeros: a short address that inflates to a lot.
function inflatingTo(parts) {
  const part = deflateRawSync(Buffer.alloc(16 << 20), { level: 9, finishFlush: constants.Z_SYNC_FLUSH });
  return Buffer.concat([...Array(parts).fill(part), deflateRawSync(Buffer.alloc(0))]);
}

async function notice(page) {
  await page.waitForSelector('#notice:not([hidden])', { timeout: kWait });
  return page.textContent('#notice');
}

export function setScenarios({ builtPage, levelTool }) {
  const tool = (...args) => spawnSync(levelTool, args, { encoding: 'utf8' });
  return [
    ['a set is made in the list: added, moved, duplicated, removed, each undone and redone, and kept across a reload', async (page, url) => {
      await openEditor(page, url);
      await awaitVerdict(page);
      check(await page.isVisible('#set-empty'), 'an empty set does not say so');
      // A source typed without a line break at its end gets one in the set, where another
      // follows (with its par and solution, which the verdict then leaves as they are).
      await makeSet(page, ['title: Eins\npar: 1\nsolution: R\n#######\n#@...>#\n#######', ...kLevels.slice(1)]);
      await expectList(page, kTitles, 2, 'three levels added');
      check(await page.$('#set-list b') === null, 'a title was shown as markup');
      // The last level moves only up, the first only down.
      check(await page.isDisabled('#set-down') && await page.isEnabled('#set-up'), 'the last level can move down or not up');
      // Each level's par and rating, searched behind the editor.
      await page.waitForFunction(() => [...document.querySelectorAll('#set-list .set-measures')]
        .every(span => /^par \d+ · Schwierigkeit \d+,\d$/.test(span.textContent)), null, { timeout: kWait });
      await page.click('#set-up');
      await expectList(page, ['Eins', '<b>Drei</b>', 'Falle'], 1, 'the last moved up');
      await page.click('#set-duplicate');
      await expectList(page, ['Eins', '<b>Drei</b>', '<b>Drei</b>', 'Falle'], 2, 'duplicated');
      await page.click('#set-remove');
      await expectList(page, ['Eins', '<b>Drei</b>', 'Falle'], -1, 'removed');
      check(await page.isDisabled('#set-remove') && await page.isDisabled('#set-up'), 'with none picked, remove and move stay enabled');
      await page.click('#undo');
      await expectList(page, ['Eins', '<b>Drei</b>', '<b>Drei</b>', 'Falle'], 2, 'the removal undone');
      await page.click('#undo');
      await expectList(page, ['Eins', '<b>Drei</b>', 'Falle'], 1, 'the duplicate undone');
      await page.click('#redo');
      await page.click('#redo');
      await expectList(page, ['Eins', '<b>Drei</b>', 'Falle'], -1, 'both redone');
      // A picked level is edited in the editor, and its edits are the set's.
      await page.click('#set-list li:nth-child(1) .set-level');
      await expectList(page, ['Eins', '<b>Drei</b>', 'Falle'], 0, 'the first picked');
      check(await page.isDisabled('#set-up') && await page.isEnabled('#set-down'), 'the first level can move up or not down');
      check((await page.inputValue('#source')).startsWith('title: Eins\n'), 'the picked level is not in the editor');
      await page.fill('#title', 'Eins!');
      await expectList(page, ['Eins!', '<b>Drei</b>', 'Falle'], 0, 'the picked level retitled');
      await page.waitForTimeout(600);
      await page.locator('#board-frame').focus();
      await choose(page, '#');
      await clickCell(page, 3, 1);
      check((await page.inputValue('#source')).includes('#@.#.>#'), 'the cell was not painted');
      await page.click('#undo');
      await page.click('#undo');
      await expectList(page, ['Eins', '<b>Drei</b>', 'Falle'], 0, 'the title undone');
      // The set and the level picked come back after a reload.
      await page.fill('#set-name', 'Meine Sammlung');
      await page.waitForTimeout(600);
      await page.reload();
      await page.waitForFunction(() => window.designerReady === true, null, { timeout: kWait });
      await expectList(page, ['Eins', '<b>Drei</b>', 'Falle'], 0, 'after a reload');
      check(await page.inputValue('#set-name') === 'Meine Sammlung', 'the name was lost');
      check((await page.inputValue('#source')).startsWith('title: Eins\n'), 'the picked level is not in the editor after a reload');
    }],

    ['the curve draws each level\'s par and rating, its title on hover and on focus, as text', async (page, url) => {
      await openEditor(page, url);
      await makeSet(page, kLevels);
      await page.waitForFunction(() => [...document.querySelectorAll('#set-list .set-measures')]
        .every(span => /^par \d+ · Schwierigkeit \d+,\d$/.test(span.textContent)), null, { timeout: kWait });
      const listed = await page.$$eval('#set-list .set-measures', spans => spans.map(span => {
        const [, par, rating] = span.textContent.match(/^par (\d+) · Schwierigkeit (\d+,\d)$/);
        return { par: Number(par), rating };
      }));
      const points = await page.$$eval('#set-curve circle', circles => circles.map(circle => ({
        series: circle.getAttribute('class'), level: Number(circle.dataset.level), y: Number(circle.getAttribute('cy')),
        title: circle.querySelector('title').textContent,
      })));
      check(points.length === 6, `the curve has ${points.length} points`);
      for (const point of points) {
        const { par, rating } = listed[point.level];
        const expected = `${point.level + 1}. ${kTitles[point.level]}: par ${par}, Schwierigkeit ${rating}`;
        check(point.title === expected, `a point is titled "${point.title}", not "${expected}"`);
      }
      // A higher par stands higher, the highest at the top of the chart.
      const parPoints = points.filter(point => point.series === 'curve-par');
      for (const a of parPoints) {
        for (const b of parPoints) {
          const [pa, pb] = [listed[a.level].par, listed[b.level].par];
          check(Math.sign(pb - pa) === Math.sign(a.y - b.y), `par ${pa} stands at ${a.y}, par ${pb} at ${b.y}`);
        }
      }
      check(await page.$('#set-curve b, #set-curve-figure b') === null, 'a title was drawn as markup');
      await page.hover('#set-curve circle[data-level="2"]');
      check((await page.textContent('#set-curve-note')).startsWith('3. <b>Drei</b>: par '), 'hovering names no level');
      await page.focus('#set-curve circle.curve-rating[data-level="0"]');
      check((await page.textContent('#set-curve-note')).startsWith('1. Eins: par '), 'focus names no level');
    }],

    ['the set plays in the game\'s frame from the picked level to the congratulation screen, and the editor is back', async (page, url) => {
      await openEditor(page, url);
      // Right finishes the first; right and down the second, where right alone does not.
      await makeSet(page, [kLevels[0], 'title: Zwei\n#####\n#@..#\n#...#\n#..>#\n#####\n']);
      const playTo = async (keys, what) => {
        const set = await page.evaluate(() => JSON.stringify(window.designer.set));
        await page.click('#set-play');
        await page.frameLocator('#game').locator('#screen').waitFor({ timeout: kWait });
        const game = page.frame({ url: /index\.html/ });
        await game.waitForFunction(() => document.title !== 'Plimsaw', null, { timeout: kWait });
        await page.frameLocator('#game').locator('#screen').click();
        for (const key of keys) {
          await page.keyboard.press(key);
          await page.waitForTimeout(500);
        }
        // Only the congratulation screen takes a typed character as the end of the game.
        await page.keyboard.press('x');
        await page.waitForSelector('#game-frame', { state: 'hidden', timeout: 5_000 })
          .catch(() => { throw new Failure(`${what}: the game did not reach its congratulation screen`); });
        check(await page.evaluate(() => JSON.stringify(window.designer.set)) === set, `${what}: the set changed`);
      };
      await page.click('#set-list li:nth-child(1) .set-level');
      await playTo(['ArrowRight', 'ArrowRight', 'ArrowDown'], 'from the first');
      await page.click('#set-list li:nth-child(2) .set-level');
      await playTo(['ArrowRight', 'ArrowDown'], 'from the second');
      await expectList(page, ['Eins', 'Zwei'], 1, 'after playing');
    }],

    ['a set of the largest levels, more than an address holds, plays in the game\'s frame from level 1 to the congratulation screen, and again in the frame reloaded', async (page, url) => {
      const setText = `set: Groß\n${kLargestSet.join('---\n')}`;
      await openEditor(page, url, `#set=${deflateRawSync(Buffer.from(setText), { level: 9 }).toString('base64url')}`);
      await expectList(page, kLargestSet.map((_, i) => `Groß ${i + 1}`), 0, 'the set from the address');
      await page.click('#set-play');
      await page.frameLocator('#game').locator('#screen').waitFor({ timeout: kWait })
        .catch(() => { throw new Failure('the game\'s frame stays blank'); });
      const game = page.frame({ url: /index\.html/ });
      const lastFile = () => game.evaluate(() => Module.plimsawLastFile);
      await page.frameLocator('#game').locator('#screen').click();
      const levelShown = number => game.waitForFunction(file => Module.plimsawLastFile === file, `maps/${number}.map`, { timeout: kWait })
        .catch(async () => { throw new Failure(`level ${number} is not played: the game's last level file is ${await lastFile()}`); });
      // The frame reloaded (the browser's "Reload frame", or the game page's own button after
      // a failed load) plays the set again.
      await levelShown(1);
      const reloaded = page.waitForEvent('framenavigated', frame => frame === game);
      await game.evaluate(() => setTimeout(() => location.reload()));
      await reloaded;
      await page.frameLocator('#game').locator('#screen').click();
      for (let number = 1; number <= kLargestSet.length; ++number) {
        await levelShown(number);
        // A key that arrives while the level is loaded may be thrown away, so right is pressed
        // until the next level is asked for.
        for (let tries = 0; await lastFile() === `maps/${number}.map` && tries < 10; ++tries) {
          await page.keyboard.press('ArrowRight');
          await game.waitForFunction(file => Module.plimsawLastFile !== file, `maps/${number}.map`, { timeout: 1_000 }).catch(() => {});
        }
      }
      check(await lastFile() === `maps/${kLargestSet.length + 1}.map`, `after the last level the game asked for ${await lastFile()}`);
      // Only the congratulation screen takes a typed character as the end of the game.
      await page.keyboard.press('x');
      await page.waitForSelector('#game-frame', { state: 'hidden', timeout: kWait })
        .catch(() => { throw new Failure('the game did not end from its congratulation screen'); });
    }],

    ['a set of three levels drawn in the page plays from its player\'s address to the congratulation screen in a fresh browser', async (page, url) => {
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
      await openEditor(page, url);
      for (const level of kDrawnLevels) await drawIntoSet(page, level);
      await page.fill('#set-name', kDrawnSetName);
      const titlesDrawn = kDrawnLevels.map(([title]) => title);
      await expectList(page, titlesDrawn, 2, 'three levels drawn');
      await page.click('#set-play-link');
      await page.waitForFunction(() => document.getElementById('set-status').textContent === 'Der Link zum Spielen ist kopiert.',
        null, { timeout: kWait });
      const address = await page.evaluate(() => navigator.clipboard.readText());
      check(address.startsWith(`${url}index.html#set=`), `the copied address reads ${address.slice(0, 80)}`);

      // A browser of its own, with a profile that has kept nothing, as a player's.
      const player = await launchBrowser();
      const errors = [];
      try {
        const game = await player.context.newPage();
        game.on('pageerror', error => errors.push(`page error: ${error.message}`));
        game.on('console', message => { if (message.type() === 'error') errors.push(`console error: ${message.text()}`); });
        await game.addInitScript(recordStatusLine);
        await game.goto(address);
        const line = (number, title) => `Levelsatz „${kDrawnSetName}“, Level ${number} von 3: „${title}“`;
        for (const [index, [title, , , keys]] of kDrawnLevels.entries()) {
          await game.waitForFunction(expected => document.getElementById('status').textContent === expected,
            line(index + 1, title), { timeout: kWait })
            .catch(async () => { throw new Failure(`level ${index + 1}: the line under the canvas says "${await game.textContent('#status')}"`); });
          // A key that arrives while a slide stops is thrown away, as the game's rules say.
          for (const key of keys) {
            await game.keyboard.press(key);
            await game.waitForTimeout(400);
          }
        }
        const done = `Levelsatz „${kDrawnSetName}“: alle 3 Level geschafft`;
        await game.waitForFunction(expected => document.getElementById('status').textContent === expected, done, { timeout: kWait })
          .catch(async () => { throw new Failure(`after level 3 the line under the canvas says "${await game.textContent('#status')}"`); });
        check(await game.evaluate(() => window.plimsawExitStatus) === undefined, 'the game ended before the congratulation screen took a key');
        // Only the congratulation screen takes a typed character as the end of the game.
        await game.keyboard.press('x');
        await game.waitForFunction(() => window.plimsawExitStatus !== undefined, null, { timeout: kWait });
        const status = await game.evaluate(() => window.plimsawExitStatus);
        check(status === 0, `the game ended with status ${status}`);
        const seen = (await game.evaluate(() => window.statusSeen)).filter(text => text.startsWith('Levelsatz'));
        const expected = [...kDrawnLevels.map(([title], i) => line(i + 1, title)), done];
        check(JSON.stringify(seen) === JSON.stringify(expected), `the line under the canvas said ${JSON.stringify(seen)}`);
        check(await game.evaluate(() => document.getElementById('status').children.length) === 0, 'a name became markup');
        check(errors.length === 0, `the game's page: ${errors.join('; ')}`);
      } finally {
        await player.close();
      }
    }],

    ['Generate adds its level to the set, and fills a set with par ranges rising evenly, each level added as it is found', async (page, url, folder) => {
      await openEditor(page, url);
      const evaluations = 1500;
      await fillGenerator(page, { width: 7, height: 6, colours: 2, targets: 3, deflectors: 1, parMin: 4, parMax: 12, evaluations });
      await page.check('#gen-to-set');
      await page.click('#gen-start');
      await expectList(page, ['Generated 1-1'], 0, 'one generated level added');
      await page.uncheck('#gen-to-set');
      await page.click('#set-remove');
      await page.fill('#gen-count', '3');
      await page.fill('#gen-number', '1');
      await page.click('#gen-fill');
      // The first level is in the set while the second is still searched.
      await page.waitForFunction(() => document.querySelectorAll('#set-list .set-level').length === 2, null, { timeout: kWait });
      check(await page.isEnabled('#gen-stop') || (await titles(page)).length === 3, 'the fill did not go on searching');
      await page.waitForFunction(() => document.getElementById('gen-status').textContent.startsWith('Die Sammlung ist gefüllt'),
        null, { timeout: kWait });
      await expectList(page, ['Generated 1-1', 'Generated 1-2', 'Generated 1-3'], 2, 'filled');
      // With the same budget of candidates, the fill is the tool's rising run byte for byte.
      const run = tool('generate', '--size', '7x6', '--colours', '2', '--targets', '3', '--deflectors', '1', '--par', '4..12',
        '--traps', 'any', '--seed', '1', '--evaluations', String(evaluations), '--count', '3', '--rising', '--out', folder);
      check(run.status === 0, `generate --rising: ${run.stderr}`);
      const filled = await page.evaluate(() => window.designer.set.levels);
      filled.forEach((text, i) => {
        const written = readFileSync(join(folder, `0${i + 1}.lvl`), 'utf8');
        check(text === written, `level ${i + 1} of the fill:\n${text}\nthe tool wrote:\n${written}`);
      });
      await page.waitForFunction(() => [...document.querySelectorAll('#set-list .set-measures')]
        .every(span => /^par \d+ · /.test(span.textContent)), null, { timeout: kWait });
      const pars = (await page.$$eval('#set-list .set-measures', spans => spans.map(span => span.textContent)))
        .map(text => Number(/^par (\d+)/.exec(text)[1]));
      // 4 to 12 in three: 4-6, 7-9, 10-12, as generate --rising steps them.
      const ranges = [[4, 6], [7, 9], [10, 12]];
      pars.forEach((par, i) => check(par >= ranges[i][0] && par <= ranges[i][1], `level ${i + 1} of the fill has par ${par}`));
      await page.click('#undo');
      await expectList(page, ['Generated 1-1', 'Generated 1-2'], 1, 'the last added level undone');
      // Stop ends the fill: nothing is added after it.
      await fillGenerator(page, { evaluations: 1_000_000_000, seconds: 600 });
      await page.click('#gen-fill');
      await page.click('#gen-stop');
      await page.waitForTimeout(1_000);
      check((await titles(page)).length <= 3 && await page.isEnabled('#gen-fill') && !await page.isEnabled('#gen-stop'),
        'Stop did not end the fill');
      const after = (await titles(page)).length;
      await page.waitForTimeout(2_500);
      check((await titles(page)).length === after, 'the fill went on after Stop');
    }],

    ['a set travels as its .set file and its two addresses, and the editor\'s address restores it in a fresh browser', async (page, url, folder) => {
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
      await openEditor(page, url);
      await makeSet(page, kLevels);
      await page.fill('#set-name', 'Meine Sammlung');
      await expectList(page, kTitles, 2, 'three levels added');
      const setFile = join(folder, 'mine.set');
      const setText = (await download(page, '#set-save')).toString('utf8');
      writeFileSync(setFile, setText);
      check(setText.startsWith('set: Meine Sammlung\n'), `the set begins ${JSON.stringify(setText.slice(0, 40))}`);
      // The tool takes the page's set apart into the levels drawn, and packs them into the same bytes.
      const unpacked = tool('unpack', setFile, join(folder, 'unpacked'));
      check(unpacked.status === 0, `unpack failed: ${unpacked.stderr}`);
      for (const [i, title] of kTitles.entries()) {
        const source = readFileSync(join(folder, 'unpacked', `0${i + 1}.lvl`), 'utf8');
        check(source.startsWith(`title: ${title}\n`), `level ${i + 1} unpacks as ${JSON.stringify(source.slice(0, 30))}`);
      }
      const packed = tool('pack', join(folder, 'unpacked'), '-o', join(folder, 'again.set'));
      check(packed.status === 0 && readFileSync(join(folder, 'again.set'), 'utf8') === setText, `pack gives other bytes: ${packed.stderr}`);

      // Each button's own message: the first one's still stands while the second is made.
      const link = async (button, page_, what) => {
        await page.click(button);
        await page.waitForFunction(said => document.getElementById('set-status').textContent === said,
          `Der Link ${what} ist kopiert.`, { timeout: kWait });
        const shown = await page.inputValue('#set-link');
        check(await page.evaluate(() => navigator.clipboard.readText()) === shown, 'the link copied is not the one shown');
        const prefix = `${url}${page_}#set=`;
        check(shown.startsWith(prefix), `the link reads ${shown.slice(0, 80)}`);
        const carried = inflateRawSync(Buffer.from(shown.slice(prefix.length), 'base64url')).toString('utf8');
        check(carried === setText, 'the link carries another set than the .set file');
        check(/^[A-Za-z0-9_-]+$/.test(shown.slice(prefix.length)), 'the link is no base64url without padding');
        return shown.slice(prefix.length);
      };
      const playing = await link('#set-play-link', 'index.html', 'zum Spielen');
      const editing = await link('#set-edit-link', 'editor.html', 'zum Bearbeiten');
      check(playing === editing, 'the two addresses carry different sets');

      // Another server is another origin: a browser that has kept nothing.
      const fresh = await serve(builtPage);
      try {
        await openEditor(page, fresh.url, `#set=${editing}`);
        await expectList(page, kTitles, 0, 'opened from the editor\'s address');
        check(await page.inputValue('#set-name') === 'Meine Sammlung', 'the name did not come with the address');
        check((await page.inputValue('#source')).startsWith('title: Eins\n'), 'the first level is not in the editor');
        // Opening the .set file gives the same list.
        await page.click('#set-remove');
        await page.setInputFiles('#file', setFile);
        await expectList(page, kTitles, 0, 'opened from the .set file');
      } finally {
        await fresh.close();
      }
    }],

    ['the set\'s zip unpacks into maps/1.map ... equal to the tool\'s build byte for byte, the sources and the .set beside', async (page, url, folder) => {
      // The writer's checksum is zip's own: the check value of CRC-32.
      const { crc32 } = await import(pathToFileURL(join(builtPage, 'zip.js')).href);
      check(crc32(new TextEncoder().encode('123456789')) === 0xcbf43926, 'CRC-32 of "123456789" is not CBF43926');
      await openEditor(page, url);
      await makeSet(page, kLevels);
      await page.fill('#set-name', 'Für das Spiel');
      await page.waitForTimeout(600);
      const zipFile = join(folder, 'set.zip');
      writeFileSync(zipFile, await download(page, '#set-zip'));
      // Python's zipfile checks every CRC, and reads the names as UTF-8 where the flag says so.
      const unzipped = spawnSync('python3', ['-c', `import json, sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
bad = archive.testzip()
archive.extractall(sys.argv[2])
print(json.dumps({"bad": bad, "names": archive.namelist()}))`, zipFile, join(folder, 'z')], { encoding: 'utf8' });
      check(unzipped.status === 0, `python's zipfile says: ${unzipped.stderr}`);
      const { bad, names } = JSON.parse(unzipped.stdout);
      check(bad === null, `${bad} has a wrong CRC`);
      const expected = ['maps/1.map', 'maps/2.map', 'maps/3.map', 'sources/01.lvl', 'sources/02.lvl', 'sources/03.lvl', 'Für-das-Spiel.set'];
      check(JSON.stringify(names) === JSON.stringify(expected), `the zip holds ${names}`);
      const built = tool('build', join(folder, 'z', 'Für-das-Spiel.set'), join(folder, 'built'));
      check(built.status === 0, `the tool's build of the zip's set failed: ${built.stderr}`);
      for (const n of [1, 2, 3]) {
        check(readFileSync(join(folder, 'z', 'maps', `${n}.map`)).equals(readFileSync(join(folder, 'built', `${n}.map`))),
          `maps/${n}.map differs from the tool's build`);
      }
      const unpacked = tool('unpack', join(folder, 'z', 'Für-das-Spiel.set'), join(folder, 'unpacked'));
      check(unpacked.status === 0, `unpack failed: ${unpacked.stderr}`);
      for (const n of ['01', '02', '03']) {
        check(readFileSync(join(folder, 'z', 'sources', `${n}.lvl`)).equals(readFileSync(join(folder, 'unpacked', `${n}.lvl`))),
          `sources/${n}.lvl differs from the set's level`);
      }
    }],

    ['a .set opened is downloaded again byte for byte, its line ends and byte-order mark kept; one the page would change is refused, saying why', async (page, url, folder) => {
      await openEditor(page, url);
      await makeSet(page, [kLevels[0]]);
      const crlf = 'title: A\r\npar: 1\r\nsolution: R\r\n#####\r\n#@.>#\r\n#####\r\n';
      const lf = 'title: B\npar: 1\nsolution: R\n; K\u00e4se\n#####\n#@.>#\n#####\n';
      const kept = Buffer.from(`\ufeffset: Mit BOM\r\n${crlf}---\r\n${lf}`);
      writeFileSync(join(folder, 'kept.set'), kept);
      await page.setInputFiles('#file', join(folder, 'kept.set'));
      await expectList(page, ['A', 'B'], 0, 'the set with a byte-order mark and CRLF');
      await awaitVerdict(page);
      check(await page.inputValue('#set-name') === 'Mit BOM', `the name reads "${await page.inputValue('#set-name')}"`);
      const again = await download(page, '#set-save');
      check(again.equals(kept), `the .set comes back as ${JSON.stringify(again.toString('latin1').slice(0, 60))}`);
      // A new name keeps the head's form.
      await page.fill('#set-name', 'Neu');
      check((await download(page, '#set-save')).equals(Buffer.from(`\ufeffset: Neu\r\n${crlf}---\r\n${lf}`)), 'the renamed set lost its form');
      // A level file alone comes back the same way.
      const level = Buffer.from(`\ufeff${crlf.replace('title: A', 'title: L')}`);
      writeFileSync(join(folder, 'level.lvl'), level);
      await page.setInputFiles('#file', join(folder, 'level.lvl'));
      await page.waitForFunction(() => document.getElementById('title').value === 'L', null, { timeout: kWait });
      await awaitVerdict(page);
      check((await download(page, '#save-lvl')).equals(level), 'the .lvl does not come back byte for byte');
      // The same set from a link, as plimsaw-levels link packs its bytes.
      await openEditor(page, url, `#set=${deflateRawSync(kept).toString('base64url')}`);
      await expectList(page, ['A', 'B'], 0, 'the set from a link');
      await awaitVerdict(page);
      check((await download(page, '#set-save')).equals(kept), 'the set from a link does not come back byte for byte');
      const before = await titles(page);
      const refused = [
        // Latin-1's ä in a comment.
        ['latin1.set', Buffer.concat([Buffer.from('title: C\n#####\n#@.>#\n#####\n---\ntitle: D\n; K'), Buffer.from([0xe4]), Buffer.from('se\n#####\n#@.>#\n#####\n')]),
          'latin1.set lässt sich nicht öffnen: Zeile 7 enthält Bytes, die kein UTF-8 sind'],
        // A "---" whose line end is not its level's.
        ['mixed.set', Buffer.from('title: C\n#####\n#@.>#\n#####\n---\r\ntitle: D\n#####\n#@.>#\n#####\n'),
          'mixed.set lässt sich nicht öffnen: Zeile 5 schriebe der Editor anders zurück'],
        ['latin1.lvl', Buffer.concat([Buffer.from('title: C\n; K'), Buffer.from([0xe4]), Buffer.from('se\n#####\n#@.>#\n#####\n')]),
          'latin1.lvl lässt sich nicht öffnen: Zeile 2 enthält Bytes, die kein UTF-8 sind'],
      ];
      for (const [name, bytes, said] of refused) {
        writeFileSync(join(folder, name), bytes);
        await page.evaluate(() => { document.getElementById('notice').hidden = true; });
        await page.setInputFiles('#file', join(folder, name));
        const notice_ = await notice(page);
        check(notice_.startsWith(said), `${name}: the page says "${notice_}"`);
        check(JSON.stringify(await titles(page)) === JSON.stringify(before), `${name}: the set changed`);
      }
    }],

    ['a .set refused is said in German, the tool\'s message quoted once under the file\'s own name', async (page, url, folder) => {
      await openEditor(page, url);
      const broken = 'set: Kaputt\ntitle: A\n#####\n#@.>#\n#####\n---\ntitle: B\n#####\n#@.x#\n#####\n';
      writeFileSync(join(folder, 'failing.set'), broken);
      // Sparse: refused by its size before a byte is read.
      writeFileSync(join(folder, 'huge.set'), '');
      truncateSync(join(folder, 'huge.set'), 64 << 20);
      const cases = [
        ['failing.set', 'failing.set lässt sich nicht öffnen: Zeile 9, Spalte 4: level 2 "B": unknown cell \'x\'; the cells are '],
        ['huge.set', 'huge.set lässt sich nicht öffnen: sie ist größer als 63 MB, weit mehr als jede Sammlung, und wird nicht gelesen'],
      ];
      for (const [name, said] of cases) {
        await page.evaluate(() => { document.getElementById('notice').hidden = true; });
        await page.setInputFiles('#file', join(folder, name));
        const shown = await notice(page);
        check(shown.startsWith(said), `${name}: the page says "${shown}"`);
      }
    }],

    ['a link longer than browsers open (2 MiB) is refused, naming the limit and offering the .set and the zip', async (page, url, folder) => {
      const { opensInBrowsers } = await import(pathToFileURL(join(builtPage, 'set-address.js')).href);
      check(opensInBrowsers('x'.repeat(2_097_152)) && !opensInBrowsers('x'.repeat(2_097_153)), 'the limit is not 2 MiB exactly');
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
      await openEditor(page, url);
      // Comments of random letters, which deflate cannot shrink much: 2.4 MB of them pack into
      // about 2.4 million characters.
      const noise = () => randomBytes(150_000).toString('base64');
      const levels = Array.from({ length: 12 }, (_, i) => `; ${noise()}\ntitle: Rauschen ${i + 1}\n#####\n#@.>#\n#####\n`);
      writeFileSync(join(folder, 'noise.set'), levels.join('---\n'));
      await page.setInputFiles('#file', join(folder, 'noise.set'));
      await expectList(page, levels.map((_, i) => `Rauschen ${i + 1}`), 0, 'the set opened');
      await page.evaluate(() => navigator.clipboard.writeText('vorher'));
      for (const [button, what] of [['#set-play-link', 'zum Spielen'], ['#set-edit-link', 'zum Bearbeiten']]) {
        await page.click(button);
        await page.waitForFunction(() => document.getElementById('set-status').textContent !== '', null, { timeout: kWait });
        const said = await page.textContent('#set-status');
        check(new RegExp(`^Der Link ${what} wäre \\d{1,3}(\\.\\d{3})+ Zeichen lang; Browser öffnen Adressen nur bis 2\\.097\\.152 Zeichen`).test(said) &&
          said.includes('„.set herunterladen“') && said.includes('„.zip für das Spiel“'), `${button}: the page says "${said}"`);
        check(await page.isHidden('#set-link'), `${button}: a link is shown`);
        check(await page.evaluate(() => navigator.clipboard.readText()) === 'vorher', `${button}: a link was copied`);
        await page.evaluate(() => { document.getElementById('set-status').textContent = ''; });
      }
    }],

    ['a set too large for the browser\'s storage is said to be, and the list, the editor and undo stay with it; a reload brings back what was kept', async (page, url, folder) => {
      await openEditor(page, url);
      await makeSet(page, kLevels.slice(0, 2));
      await expectList(page, kTitles.slice(0, 2), 1, 'two levels added');
      await awaitVerdict(page);
      const small = await page.inputValue('#source');
      // 80 levels of the largest board: 5.3 MB, well inside a set, past what Chromium keeps for a page.
      const large = Array.from({ length: 80 }, (_, i) => `Groß ${i + 1}`);
      writeFileSync(join(folder, 'large.set'), `set: Groß\n${large.map(largestLevel).join('---\n')}`);
      await page.setInputFiles('#file', join(folder, 'large.set'));
      await expectList(page, large, 0, 'the large set opened');
      const said = await notice(page);
      check(said.startsWith('Diese Sammlung ist zu groß, um sie in diesem Browser zu speichern') && said.includes('„.set herunterladen“'),
        `the page says "${said}"`);
      check(await page.textContent('#saved') === 'Nicht im Browser gespeichert.', `the page says "${await page.textContent('#saved')}"`);
      check((await page.inputValue('#source')).startsWith('title: Groß 1\n'), 'the editor does not hold the large set\'s first level');
      await page.locator('#board-frame').focus();
      await page.keyboard.press('Control+z');
      await expectList(page, kTitles.slice(0, 2), 1, 'the opening undone');
      check(await page.inputValue('#source') === small, 'the editor does not hold the small set\'s level after the undo');
      check(await page.isHidden('#notice'), 'the small set, kept again, is still said to be too large');
      await page.keyboard.press('Control+y');
      await expectList(page, large, 0, 'the opening redone');
      check((await notice(page)).startsWith('Diese Sammlung ist zu groß'), 'the redone large set is not said to be too large');
      // Opened again without the address, which carries the level shown.
      await openEditor(page, url);
      await expectList(page, kTitles.slice(0, 2), 1, 'after a reload');
      check(await page.inputValue('#source') === small, 'the reloaded editor does not hold the kept set\'s picked level');
      check((await notice(page)).includes('wiederhergestellt'), 'the reload does not say what it restored');
      // A browser that lets the page keep nothing (storage blocked for the site): said, and the page works.
      const blocked = await page.context().newPage();
      const errors = [];
      blocked.on('pageerror', error => errors.push(error.message));
      try {
        await blocked.addInitScript(() => Object.defineProperty(window, 'localStorage', {
          get() { throw new DOMException('Access is denied for this document.', 'SecurityError'); },
        }));
        await openEditor(blocked, url);
        const saidBlocked = await notice(blocked);
        check(saidBlocked.startsWith('Der Browser lässt diese Seite nichts speichern (SecurityError).'), `storage blocked: "${saidBlocked}"`);
        await clickCell(blocked, 3, 1);
        check((await boardRows(blocked))[1] === '#@.#...#', 'with storage blocked, a click does not paint');
        check(errors.length === 0, `with storage blocked: ${errors.join('; ')}`);
      } finally {
        await blocked.close();
      }
    }],

    ['an address with a broken, foreign or endless set says so and leaves the kept set and level', async (page, url) => {
      await openEditor(page, url);
      await makeSet(page, kLevels.slice(0, 2));
      await expectList(page, kTitles.slice(0, 2), 1, 'two levels added');
      await page.waitForTimeout(600);
      const kept = await page.inputValue('#source');
      const broken = 'set: Kaputt\ntitle: A\n#####\n#@.>#\n#####\n---\ntitle: B\n#####\n#@.x#\n#####\n';
      const cases = [
        [Buffer.from(deflateRawSync(Buffer.from(broken))).toString('base64url'), /\(Zeile 9, Spalte 4: level 2 "B": unknown cell 'x'/],
        ['AAAA!!', /keine lesbare Sammlung/],
        [inflatingTo(5).toString('base64url'), /keine lesbare Sammlung/],
      ];
      for (const [fragment, message] of cases) {
        await page.goto('about:blank');
        await openEditor(page, url, `#set=${fragment}`);
        const said = await notice(page);
        check(message.test(said) && said.includes('gespeicherte Level'), `the page says "${said}"`);
        await expectList(page, kTitles.slice(0, 2), 1, `after ${said}`);
        check(await page.inputValue('#source') === kept, 'the kept level was replaced');
      }
      await openEditor(page, url);
      await expectList(page, kTitles.slice(0, 2), 1, 'after a reload');
      // A kept set that cannot be read stays kept, unread, until the set is changed.
      const unreadable = 'set: Kaputt\n---\n';
      await page.evaluate(text => localStorage.setItem('plimsaw-designer-set', text), unreadable);
      await page.reload();
      await page.waitForFunction(() => window.designerReady === true, null, { timeout: kWait });
      const said = await notice(page);
      check(said.includes('gespeicherte Sammlung lässt sich nicht lesen (Zeile 2, Spalte 1: level 1 is empty'), `the page says "${said}"`);
      await expectList(page, [], -1, 'with an unreadable kept set');
      await clickCell(page, 2, 1);
      await page.waitForTimeout(600);
      const keptSet = () => page.evaluate(() => localStorage.getItem('plimsaw-designer-set'));
      check(await keptSet() === unreadable, 'an edit of the level overwrote the unreadable set');
      await page.click('#set-add');
      await expectList(page, ['Falle'], 0, 'a level added');
      check((await keptSet()).startsWith('title: Falle\n'), 'the changed set was not kept');
    }],
  ];
}
