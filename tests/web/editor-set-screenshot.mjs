// Takes the designer's guide's picture of a set in the designer's page: the set opened from its
// editor's address, every level's par and rating found, its list and its curve.
//   node editor-set-screenshot.mjs <built page folder> <.set file> <output .png>
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { launchBrowser, serve } from './harness.mjs';

const [builtPage, setFile, output] = process.argv.slice(2).map(path => resolve(path));

const server = await serve(builtPage);
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1200, height: 900 });
  const fragment = deflateRawSync(readFileSync(setFile)).toString('base64url');
  await page.goto(`${server.url}editor.html#set=${fragment}`);
  await page.waitForFunction(() => window.designerReady === true);
  await page.waitForFunction(() => [...document.querySelectorAll('#set-list .set-measures')]
    .every(span => !span.textContent.includes('?')), null, { timeout: 120_000 });
  await page.focus('#set-curve circle.curve-rating[data-level="3"]');
  await page.locator('#set').screenshot({ path: output });
} finally {
  await browser.close();
  await server.close();
}
