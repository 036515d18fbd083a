// Takes the designer's guide's picture of the designer's page: a level source opened in the editor,
// its verdict shown, the rest layer on and the solution replayed part way.
//   node editor-screenshot.mjs <built page folder> <level source> <output .png>
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { launchBrowser, serve } from './harness.mjs';

const [builtPage, source, output] = process.argv.slice(2).map(path => resolve(path));
const kReplaySteps = 3;

const server = await serve(builtPage);
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1200, height: 760 });
  await page.goto(`${server.url}editor.html`);
  await page.waitForFunction(() => window.designerReady === true);
  await page.fill('#source', readFileSync(source, 'utf8'));
  await page.locator('#board-frame').focus();
  await page.waitForFunction(() => !document.getElementById('verdict-status').textContent.startsWith('Suche'));
  await page.check('#show-rest');
  for (let i = 0; i < kReplaySteps; ++i) await page.click('#replay-next');
  await page.screenshot({ path: output });
} finally {
  await browser.close();
  await server.close();
}
