// The designer's page under what a stranger's link or file may hand it: addresses that
// inflate to gigabytes or carry nonsense, files far larger than any level, a NUL in a
// source, a module that cannot be loaded, messages from another window or origin.
// Scenarios for editor-suite.mjs.
import { deflateRawSync, constants } from 'node:zlib';
import { closeSync, openSync, truncateSync, writeFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { awaitVerdict, boardRows, check, kNewLevel, kTrapLevel, kWait, openEditor, typeSource } from './editor-steps.mjs';
import { serve } from './harness.mjs';

const kMiB = 1 << 20;
// The most the page should feed the inflater of an address that inflates past its limit of
// 1 MiB: deflate grows a byte to at most about 1,032, so a few KB pass the limit.
const kMostFed = 16 * 1024;
// All the game's loader reads of any level file: four header integers and 256 x 256 cells.
const kLargestMap = (4 + 256 * 256) * 4;

const base64Url = bytes => Buffer.from(bytes).toString('base64url');

// A deflate stream of `parts` times 16 MiB of zeros: a short address that inflates to a lot.
function inflatingTo(parts) {
  const part = deflateRawSync(Buffer.alloc(16 * kMiB), { level: 9, finishFlush: constants.Z_SYNC_FLUSH });
  return Buffer.concat([...Array(parts).fill(part), deflateRawSync(Buffer.alloc(0))]);
}

// Counts, in the page, the inflaters made and the bytes fed to them.
function countInflation(page) {
  return page.addInitScript(() => {
    const Inflater = window.DecompressionStream;
    window.inflation = { made: 0, fed: 0 };
    window.DecompressionStream = class {
      constructor(format) {
        const inner = new Inflater(format);
        ++window.inflation.made;
        const feed = new TransformStream({
          transform(chunk, controller) {
            window.inflation.fed += chunk.length;
            controller.enqueue(chunk);
          },
        });
        feed.readable.pipeTo(inner.writable).catch(() => {});
        this.writable = feed.writable;
        this.readable = inner.readable;
      }
    };
  });
}

// Records, in the page, the size of every file or blob the page reads.
function recordReads(page) {
  return page.addInitScript(() => {
    window.readSizes = [];
    for (const method of ['arrayBuffer', 'text', 'stream']) {
      const original = Blob.prototype[method];
      Blob.prototype[method] = function (...args) {
        window.readSizes.push(this.size);
        return original.apply(this, args);
      };
    }
  });
}

const notice = page => page.textContent('#notice');

export function hostileScenarios({ builtPage, levelTool }) {
  return [
    ['an address longer than any level is refused unread, and one inflating past the limit is stopped within a slice', async (page, url) => {
      await countInflation(page);
      await openEditor(page, url);
      // Longer than the 1,398,538 characters the deflate of 1 MiB can take.
      await page.evaluate(() => { location.hash = `#level=${'A'.repeat(1_400_000)}`; });
      await page.waitForFunction(() => document.getElementById('notice').textContent.includes('länger, als ein Level sein kann'),
        null, { timeout: kWait });
      check(await page.evaluate(() => window.inflation.made) === 0, 'the long address was inflated');
      // 350 KB of address that inflates to 256 MiB.
      await page.goto('about:blank');
      await openEditor(page, url, `#level=${base64Url(inflatingTo(16))}`);
      check((await notice(page)).includes('keinen lesbaren Level'), `the inflating address: "${await notice(page)}"`);
      const fed = await page.evaluate(() => window.inflation.fed);
      check(fed <= kMostFed, `${fed} bytes of the address were inflated before it was stopped`);
      check(JSON.stringify(await boardRows(page)) === JSON.stringify(kNewLevel), 'the board is no new level');
    }],

    ['an address that cannot be read opens the kept level instead and never replaces it', async (page, url) => {
      await openEditor(page, url);
      await typeSource(page, kTrapLevel);
      await awaitVerdict(page);
      const kept = await page.inputValue('#source');
      const stored = () => page.evaluate(() => localStorage.getItem('plimsaw-designer-level'));
      check(await stored() === kept, 'the level was not kept');
      const cases = [['#level=%%%nonsense', 'keinen lesbaren Level'], ['#level=y0jNyckHAA', 'lässt sich nicht lesen']];
      for (const [fragment, said] of cases) {
        await page.goto('about:blank');
        await openEditor(page, url, fragment);
        const text = await notice(page);
        check(text.includes(said) && text.includes('gespeicherte Level'), `${fragment}: the notice reads "${text}"`);
        check(await page.inputValue('#source') === kept, `${fragment}: the kept level is not shown`);
        check(await stored() === kept, `${fragment}: the kept level was replaced`);
      }
      // A damaged address typed while the page is open leaves the level as it is.
      await page.evaluate(() => { location.hash = '#level=AAAA'; });
      await page.waitForFunction(() => document.getElementById('notice').textContent.includes('bleibt, wie er ist'));
      check(await page.inputValue('#source') === kept && await stored() === kept, 'the level changed');
      await page.goto(`${url}editor.html`);
      await page.waitForFunction(() => window.designerReady === true, null, { timeout: kWait });
      check((await notice(page)).includes('wiederhergestellt') && await page.inputValue('#source') === kept,
        `after a reload "${await notice(page)}" with:\n${await page.inputValue('#source')}`);
      // A kept text that does not read stays kept under the new level until the maker changes it.
      const broken = 'title: kaputt\n#x#\n';
      await page.evaluate(text => localStorage.setItem('plimsaw-designer-level', text), broken);
      await page.goto(`${url}editor.html`);
      await page.waitForFunction(() => window.designerReady === true, null, { timeout: kWait });
      check((await notice(page)).includes('gespeicherte Level lässt sich nicht lesen') && await stored() === broken,
        `with an unreadable kept text "${await notice(page)}", kept: ${await stored()}`);
    }],

    ['opened files are read only as far as a level reaches, and whatever fails is said with the file\'s name', async (page, url, folder) => {
      await recordReads(page);
      await openEditor(page, url);
      await awaitVerdict(page);
      // 300 MiB of zeros: the counts 0 mean 256, so the game sees a board of 256 x 256 floor.
      const zeros = join(folder, 'zeros.map');
      closeSync(openSync(zeros, 'w'));
      truncateSync(zeros, 300 * kMiB);
      await page.setInputFiles('#file', zeros);
      await page.waitForFunction(() => document.getElementById('title').value === 'zeros', null, { timeout: kWait });
      const rows = await boardRows(page);
      check(rows.length === 256 && rows[0] === '.'.repeat(256), `the opened .map has ${rows.length} rows`);
      const most = await page.evaluate(() => Math.max(...window.readSizes));
      check(most <= kLargestMap, `${most} bytes of the .map were read`);
      const memory = await page.evaluate(() => window.designer.tool.module.HEAPU8.length);
      check(memory < 64 * kMiB, `the module holds ${memory} bytes`);
      // A source longer than 16 MB is refused unread.
      const long = join(folder, 'long.lvl');
      closeSync(openSync(long, 'w'));
      truncateSync(long, 17 * kMiB);
      await page.setInputFiles('#file', long);
      await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: kWait });
      check(await notice(page) === 'long.lvl lässt sich nicht öffnen: sie ist größer als 16 MB, weit mehr als jede Level-Quelle, und wird nicht gelesen',
        `the long source: "${await notice(page)}"`);
      check(await page.evaluate(() => Math.max(...window.readSizes)) <= kLargestMap, 'the long source was read');
      // The module's memory running out, and a file that cannot be read.
      writeFileSync(join(folder, 'small.map'), Buffer.from(new Int32Array([0, 0, 1, 1, 3]).buffer));
      await page.evaluate(() => {
        const module = window.designer.tool.module;
        window.realMalloc = module._malloc;
        module._malloc = size => (size > 16 ? 0 : window.realMalloc(size));
      });
      await page.setInputFiles('#file', join(folder, 'small.map'));
      await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('small.map'), null, { timeout: kWait });
      check((await notice(page)).startsWith('small.map lässt sich nicht öffnen: nicht genug Speicher in der Seite für '), `without memory: "${await notice(page)}"`);
      await page.evaluate(() => { window.designer.tool.module._malloc = window.realMalloc; });
      // A C++ exception that left the module would arrive as a bare number.
      writeFileSync(join(folder, 'thrown.lvl'), kTrapLevel);
      await page.evaluate(() => {
        const module = window.designer.tool.module;
        window.realParse = module._designer_parse;
        module._designer_parse = () => { throw 5263472; };
      });
      await page.setInputFiles('#file', join(folder, 'thrown.lvl'));
      await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('thrown.lvl'), null, { timeout: kWait });
      await page.evaluate(() => { window.designer.tool.module._designer_parse = window.realParse; });
      check(await notice(page) === 'thrown.lvl lässt sich nicht öffnen: das Modul des Editors ist gescheitert (5263472)',
        `a number thrown: "${await notice(page)}"`);
      await page.evaluate(() => window.designer.open({
        name: 'weg.map', size: 20, slice: () => ({ arrayBuffer: () => Promise.reject(new DOMException('the file is gone', 'NotReadableError')) }),
      }));
      check(await notice(page) === 'weg.map lässt sich nicht öffnen: der Browser kann die Datei nicht lesen („the file is gone“)',
        `an unreadable file: "${await notice(page)}"`);
      check(JSON.stringify(await boardRows(page)) === JSON.stringify(rows), 'a refused file changed the board');
    }],

    ['when the designer\'s module cannot be loaded, the page says so', async (page, url) => {
      for (const file of ['designer.wasm', 'designer.js']) {
        const server = await serve(builtPage, {
          [`/${file}`]: (request, response) => { response.writeHead(404); response.end(); },
        });
        try {
          await page.goto(`${server.url}editor.html`);
          await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: kWait });
          const text = await notice(page);
          check(text.startsWith(`Der Editor konnte nicht geladen werden (${file}: `) && text.includes(file), `${file}: "${text}"`);
          if (file === 'designer.wasm') check(text.includes('der Server antwortete 404'), `${file}: "${text}"`);
          check(await page.textContent('#verdict-status') === text, `${file}: the verdict reads "${await page.textContent('#verdict-status')}"`);
        } finally {
          await server.close();
        }
      }
    }, { expectedErrors: /Failed to load resource|designer\.js/ }],

    ['a NUL in a source is an unknown cell with its line and column, as the tool says', async (page, url, folder) => {
      await openEditor(page, url);
      await awaitVerdict(page);
      const text = 'title: Nul\n#####\n#@.>#\0tail\n#####\n';
      await page.evaluate(text => {
        const source = document.getElementById('source');
        source.value = text;
        source.dispatchEvent(new Event('input'));
      }, text);
      writeFileSync(join(folder, 'nul.lvl'), text);
      const build = spawnSync(levelTool, ['build', join(folder, 'nul.lvl'), join(folder, 'nul.map')], { encoding: 'utf8' });
      const place = `${join(folder, 'nul.lvl')}:3:6: `;
      check(build.stderr.startsWith(`${place}unknown cell 0x00`), `the tool says "${build.stderr}"`);
      // The place said once, in the page's words, and the tool's message after it.
      const error = await page.textContent('#source-error');
      check(error === `Zeile 3, Spalte 6: ${build.stderr.trim().slice(place.length)}`, `the page says "${error}", the tool "${build.stderr}"`);
      const board = await page.evaluate(() => window.designer.level.rows);
      check(JSON.stringify(board) === JSON.stringify(kNewLevel), `the board took the level before the NUL: ${board}`);
    }],

    ['the game\'s frame is closed only by the game in it, not by another window of the page\'s origin', async (page, url) => {
      await openEditor(page, url);
      await awaitVerdict(page);
      await page.click('#play');
      await page.waitForFunction(() => document.getElementById('game').contentDocument?.title.startsWith('Plimsaw'),
        null, { timeout: kWait });
      // A frame of the same origin posts the game's end message; the page's listener hears it first.
      await page.evaluate(() => new Promise(heard => {
        window.addEventListener('message', event => { if (event.data?.plimsawEnded !== undefined) heard(); });
        const other = document.createElement('iframe');
        other.srcdoc = '<script>parent.postMessage({ plimsawEnded: 0 }, "*")<\/script>';
        document.body.append(other);
      }));
      check(!await page.locator('#game-frame').isHidden(), 'a message from another window closed the game');
      await page.click('#game-close');
      check(await page.locator('#game-frame').isHidden(), 'the button did not close the game');
    }],

    ['the game\'s page waits for the designer\'s level files and takes them only from the page that opened it, on the same origin', async (page, url) => {
      // A game's page waiting for the designer's levels, in a frame of the test's own.
      const gameAddress = `${url}index.html#designer-levels`;
      const openGame = () => page.evaluate(address => new Promise(loaded => {
        const game = document.createElement('iframe');
        game.id = 'waiting-game';
        game.addEventListener('load', loaded, { once: true });
        game.src = address;
        document.body.append(game);
      }), gameAddress);
      // Counts the messages the game's page has heard, each after its own listener.
      const listen = async () => {
        const game = page.frame({ url: gameAddress });
        await game.evaluate(() => { window.heard = 0; window.addEventListener('message', () => ++window.heard); });
        return game;
      };
      // The game's level 1 as the page would serve it: the server's until levels are handed over.
      const levelOne = game => game.evaluate(async () => new Uint8Array(await (await fetch('maps/1.map')).arrayBuffer()).join());
      const fromServer = async number => (await page.request.get(`${url}maps/${number}.map`)).body().then(body => [...body].join());

      // Another frame of the designer's page's origin posts before the page itself.
      await openEditor(page, url);
      await openGame();
      let game = await listen();
      await page.evaluate(() => {
        const other = document.createElement('iframe');
        other.srcdoc = '<script>parent.document.getElementById("waiting-game").contentWindow' +
          '.postMessage({ plimsawLevels: [new ArrayBuffer(100)] }, "*")<\/script>';
        document.body.append(other);
      });
      await game.waitForFunction(() => window.heard === 1, null, { timeout: kWait });
      check(await levelOne(game) === await fromServer(1), 'the game took the level files of another frame');
      // The game, loaded, waits for its levels rather than asking the server for level 1.
      await game.waitForFunction(() => performance.getEntriesByType('resource').some(entry => new URL(entry.name).pathname.endsWith('/plimsaw.wasm')),
        null, { timeout: kWait });
      await page.waitForTimeout(500);
      const asked = await game.evaluate(() => Module.plimsawLastFile);
      check(asked === undefined, `the game asked for ${asked} before its levels arrived`);
      await page.evaluate(async () => {
        const level = await (await fetch('maps/2.map')).arrayBuffer();
        document.getElementById('waiting-game').contentWindow.postMessage({ plimsawLevels: [level] }, location.origin, [level]);
      });
      await game.waitForFunction(() => Module.plimsawLastFile === 'maps/1.map', null, { timeout: kWait });
      check(await levelOne(game) === await fromServer(2), 'the game did not take the level files of the page that opened it');

      // A page of another origin opens the game's page and posts to it.
      const elsewhere = await serve(builtPage, { '/elsewhere.html': (request, response) => {
        response.writeHead(200, { 'Content-Type': 'text/html' });
        response.end('<!doctype html><title>Anderswo</title><link rel="icon" href="data:,">');
      } });
      try {
        await page.goto(`${elsewhere.url}elsewhere.html`);
        await openGame();
        game = await listen();
        await page.evaluate(() => document.getElementById('waiting-game').contentWindow
          .postMessage({ plimsawLevels: [new ArrayBuffer(100)] }, '*'));
        await game.waitForFunction(() => window.heard === 1, null, { timeout: kWait });
        check(await levelOne(game) === await fromServer(1), 'the game took the level files of a page of another origin');
      } finally {
        await elsewhere.close();
      }
    }, { expectedErrors: /target origin provided .* does not match the recipient window's origin/ }],
  ];
}
