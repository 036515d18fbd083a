// The game's page and the designer's page as assistive tools read them: axe-core, the
// accessibility engine pinned in package.json and injected from node_modules (never fetched),
// runs every rule it has on each page in the states a player meets first, in a desktop's
// window and on a phone's screen, and any violation fails.
//   node a11y.mjs <built page folder>
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { launchBrowser, serve } from './harness.mjs';
import { awaitVerdict, kTrapLevel, openEditor, typeSource } from './editor-steps.mjs';

const kAxe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const builtPage = resolve(process.argv[2]);
const kWait = 20_000;

const kDevices = [
  ['a desktop window', {}],
  ['a phone (320 x 568)', { viewport: { width: 320, height: 568 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 }],
];

async function openGame(page, url) {
  await page.goto(`${url}index.html`);
  // The line under the canvas is empty once the game runs and its first level has arrived.
  await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun &&
    document.getElementById('status').textContent === '', null, { timeout: kWait });
}

// Each state, reached from a fresh page.
const kStates = [
  ['the game\'s page playing level 1', openGame],
  ['the game\'s page playing with "Farben mit Zeichen" ticked', async (page, url) => {
    await openGame(page, url);
    await page.check('#colour-marks');
  }],
  ['the game\'s page after Escape ended the game', async (page, url) => {
    await openGame(page, url);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.plimsawExitStatus !== undefined, null, { timeout: kWait });
  }],
  ['the designer\'s page with the verdict on its level', async (page, url) => {
    await openEditor(page, url);
    await awaitVerdict(page);
  }],
  ['the designer\'s page with a solved level, its replay and a set holding it', async (page, url) => {
    await openEditor(page, url);
    await typeSource(page, kTrapLevel);
    await awaitVerdict(page);
    await page.click('#set-add');
    await page.waitForSelector('#replay:not([hidden])', { timeout: kWait });
    await page.waitForSelector('#set-list li', { timeout: kWait });
  }],
];

// axe's violations on the page as it is, one line each: the rule, its impact and the
// elements that break it.
async function violations(page) {
  await page.addScriptTag({ path: kAxe });
  return page.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    return results.violations.map(rule =>
      `${rule.id} (${rule.impact}): ${rule.help}; ${rule.nodes.map(node => node.target.join(' ')).join(', ')}`);
  });
}

async function main() {
  const server = await serve(builtPage);
  let failed = 0;
  let checked = 0;
  try {
    for (const [deviceName, device] of kDevices) {
      const browser = await launchBrowser(device);
      try {
        for (const [stateName, reach] of kStates) {
          const name = `${stateName}, on ${deviceName}`;
          const page = await browser.context.newPage();
          const errors = [];
          page.on('pageerror', error => errors.push(`page error: ${error.message}`));
          ++checked;
          try {
            await reach(page, server.url);
            const found = [...await violations(page), ...errors];
            if (found.length === 0) {
              console.log(`PASS ${name}`);
            } else {
              ++failed;
              console.log(`FAIL ${name}:\n  ${found.join('\n  ')}`);
            }
          } catch (error) {
            ++failed;
            console.log(`FAIL ${name}: ${error.stack}`);
          } finally {
            await page.close();
          }
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }
  console.log(failed === 0 ? `axe-core finds no violation in ${checked} states of the two pages`
    : `${failed} of ${checked} states of the two pages break axe-core's rules`);
  process.exit(failed === 0 ? 0 : 1);
}

await main();
