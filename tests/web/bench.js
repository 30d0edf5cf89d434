// Benchmarks of the page in Debian's Chromium, headless: the site's size gzip-compressed, the
// time from navigation to the main screen on the canvas (each run in a fresh browser profile: a
// first visit, then a repeat visit served by the page's service worker, side by side), and key
// press → its frame and on-screen key tap → its frame for font-list scrolls.
// Usage: node bench.js SITE_DIR [RUNS]
//        LANGUAGES=zh-CN,zh node bench.js ...   the browser's preferred languages (default en-US)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('./lib/server');
const { launch } = require('./lib/browser');

const site = process.argv[2];
const runs = Number(process.argv[3] || 9);
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node bench.js SITE_DIR [RUNS]');
  process.exit(2);
}

function files(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? files(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const summary = (xs) =>
  `median ${median(xs).toFixed(1)} ms (min ${Math.min(...xs).toFixed(1)}, max ${Math.max(...xs).toFixed(1)}, n=${xs.length})`;

function size() {
  let raw = 0, gz = 0;
  const rows = [];
  for (const f of files(site).sort()) {
    const data = fs.readFileSync(f);
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += z;
    rows.push(`  ${path.relative(site, f).padEnd(24)} ${kb(data.length).padStart(10)} ${kb(z).padStart(10)} gzip`);
  }
  console.log('site size, each file gzip-compressed (level 9) as a server would send it:');
  console.log(rows.join('\n'));
  console.log(`  ${'total'.padEnd(24)} ${kb(raw).padStart(10)} ${kb(gz).padStart(10)} gzip`);
}

// performance.now() at the first frame, which counts from the navigation's start.
async function firstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.typovarn && window.typovarn.firstFrameAt != null,
    { timeout: 60000, polling: 10 });
  return page.evaluate(() => window.typovarn.firstFrameAt);
}

// A page of a browser whose preferred languages are LANGUAGES'.
async function newPage(browser) {
  const page = await browser.newPage();
  if (process.env.LANGUAGES) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setUserAgentOverride',
      { userAgent: await browser.userAgent(), acceptLanguage: process.env.LANGUAGES });
  }
  return page;
}

async function start(server) {
  const first = [], repeat = [];
  for (let i = 0; i < runs; i++) {
    const chrome = await launch();
    try {
      const page = await newPage(chrome.browser);
      const url = `${server.url}index.html?demo=1`;
      first.push(await firstFrame(page, url));
      // The worker in control, the site in its cache.
      await page.waitForFunction(async () => navigator.serviceWorker.controller &&
        (await caches.keys()).length === 1, { timeout: 60000, polling: 50 });
      repeat.push(await firstFrame(page, url));
    } finally {
      await chrome.close();
    }
  }
  console.log(`navigation → main screen on the canvas, fresh profile each, ${process.env.LANGUAGES || 'en-US'}: ` +
    `first visit ${summary(first)}`);
  console.log(`  the repeat visit, from the service worker: ${summary(repeat)}; ` +
    `${((median(repeat) / median(first)) * 100).toFixed(0)} % of the first`);
}

// Font-list scrolls, each key sent by SEND(page, key) once the previous one's frame is there;
// the time from the EVENT it raises (keydown, pointerdown) to its frame. VIEWPORT: the page's.
async function scrolls(server, what, event, send, viewport) {
  const chrome = await launch();
  try {
    const page = await newPage(chrome.browser);
    if (viewport) await page.setViewport(viewport);
    // The font list open, its highlight on the last visible row: each Down scrolls.
    await page.goto(`${server.url}index.html?demo=1&keys=${encodeURIComponent('Enter Down*8')}`);
    await page.waitForFunction(() => window.typovarn && window.typovarn.waiting === true,
      { timeout: 60000, polling: 10 });
    await page.evaluate((type) => {
      window.__sent = [];
      window.addEventListener(type, (e) => window.__sent.push(e.timeStamp), true);
    }, event);
    const latencies = [];
    // Down to the end, scrolling all the way; Up within the rows (not counted), then scrolling.
    const moves = [['ArrowDown', 17, true], ['ArrowUp', 8, false], ['ArrowUp', 17, true]];
    for (const [key, count, counted] of moves) {
      for (let i = 0; i < count; i++) {
        const frames = await page.evaluate(() => window.typovarn.frames);
        await send(page, key);
        await page.waitForFunction(
          (n) => window.typovarn.frames > n && window.typovarn.waiting === true, { polling: 'raf' }, frames);
        const [sent, framed] = await page.evaluate(
          () => [window.__sent[window.__sent.length - 1], window.typovarn.lastFrameAt]);
        if (counted) latencies.push(framed - sent);
      }
    }
    console.log(`${what} → its frame, font-list scrolls: ${summary(latencies)}`);
  } finally {
    await chrome.close();
  }
}

const scroll = (server) => scrolls(server, 'key press', 'keydown', (page, key) => page.keyboard.press(key));

// The same scrolls tapped on the on-screen keys of a phone-sized touch screen.
const tap = (server) =>
  scrolls(server, 'on-screen key tap', 'pointerdown', async (page, key) => {
    const r = await page.$eval(`#pad button[data-key="${key}"]`, (b) => b.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  }, { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });

(async () => {
  size();
  const server = await serve(site);
  try {
    await start(server);
    await scroll(server);
    await tap(server);
  } finally {
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
