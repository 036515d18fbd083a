// Takes the guides' pictures of the page: the game in headless Chromium, on a shipped level
// served as the first one; with "phone", the whole screen of an upright phone.
//   node screenshot.mjs <built page folder> <shipped maps folder> <level> <output .png> [phone]
import { readFileSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launchBrowser, makeSite, serve, temporaryFolder, writeLevel } from './harness.mjs';

const [builtPage, shippedMaps] = process.argv.slice(2, 4).map(path => resolve(path));
const [level, output, screen] = process.argv.slice(4);
const kMargin = 16;
const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

const folder = temporaryFolder('plimsaw-screenshot-');
const site = makeSite(folder, builtPage);
writeLevel(site, 1, readFileSync(join(shippedMaps, `${level}.map`)));
const server = await serve(site);
const browser = await launchBrowser(screen === 'phone' ? kPhone : {});
try {
  const page = await browser.context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => document.title !== 'Plimsaw');
  await page.waitForTimeout(500);
  const keys = await page.locator('#keys').boundingBox();
  const clip = { x: 0, y: 0, width: 800 + 2 * kMargin, height: keys.y + keys.height + kMargin };
  await page.screenshot({ path: resolve(output), ...(screen === 'phone' ? {} : { clip }) });
} finally {
  await browser.close();
  await server.close();
  rmSync(folder, { recursive: true, force: true });
}
