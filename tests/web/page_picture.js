// A picture of the page for the README: the demo file, a key script typed, the page's view as
// headless Chromium shows it once the program waits for the next key.
// Usage: node page_picture.js SITE_DIR OUT.png [KEYS]
'use strict';
const fs = require('fs');
const path = require('path');
const { serve } = require('./lib/server');
const { launch } = require('./lib/browser');

const [site, out, keys = 'Down Down Enter Down*7'] = process.argv.slice(2);
if (!site || !out || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node page_picture.js SITE_DIR OUT.png [KEYS]');
  process.exit(2);
}

(async () => {
  const server = await serve(site);
  const chrome = await launch();
  try {
    const page = await chrome.browser.newPage();
    // The screen at its own size, one canvas pixel a screen pixel (scale=1: the page would
    // otherwise fill its stage, a little larger than that), and the help beside it.
    await page.setViewport({ width: 1120, height: 600, deviceScaleFactor: 1 });
    await page.goto(`${server.url}index.html?demo=1&scale=1&keys=${encodeURIComponent(keys)}`);
    await page.waitForFunction(() => window.typovarn && window.typovarn.waiting === true,
      { timeout: 60000, polling: 20 });
    // The last frame painted, not only handed to the canvas.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.screenshot({ path: out });
  } finally {
    await chrome.close();
    await server.close();
  }
  console.log(`${out}: ${fs.statSync(out).size} bytes`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
