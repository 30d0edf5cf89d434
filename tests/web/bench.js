// Benchmarks of the page in Debian's Chromium, headless: the site's size gzip-compressed and what
// a first visit transfers, the time from navigation to the main screen on the canvas (each run in
// a fresh browser profile: a first visit, then repeat visits served by the page's service worker,
// side by side; on the loopback and on an emulated network), key press → its frame for font-list
// scrolls (where the screen shows at a whole scale and where it is smoothed) and on-screen key
// tap → its frame.
// Usage: node bench.js SITE_DIR [RUNS]
//        LANGUAGES=zh-CN,zh node bench.js ...   the browser's preferred languages (default en-US)
//        REFERENCE=DIR node bench.js ...        also, by turns with the page's first visits, the
//          page in DIR, which sets window.firstFrameAt (performance.now()) at its first frame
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

// The site's files and their sizes gzip-compressed (level 9), as the test server sends them; the
// total.
function sizes() {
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
  return gz;
}

// What a first visit transfers (at a compressing server, headers included) until the service
// worker holds the site, against the site's size.
async function transfer(site, compressed) {
  const server = await serve(site, { gzip: true });
  const chrome = await launch();
  try {
    const page = await chrome.browser.newPage();
    await page.goto(`${server.url}index.html?demo=1`);
    await page.waitForFunction(async () => navigator.serviceWorker.controller &&
      (await caches.keys()).length === 1, { timeout: 60000, polling: 50 });
    const sent = server.sent();
    console.log(`a first visit transfers ${kb(sent)}, ${(sent / compressed).toFixed(3)} × the site`);
  } finally {
    await chrome.close();
    await server.close();
  }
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

// The network a first visit may meet beyond the loopback: NETWORK's round trip and throughput,
// each way, as the DevTools protocol emulates it for the page's requests.
const NETWORK = { latency: 40, downloadThroughput: (20e6 / 8), uploadThroughput: (5e6 / 8) };
const networkName = `${NETWORK.latency} ms round trip, ${NETWORK.downloadThroughput * 8 / 1e6} Mbit/s down`;

async function emulate(page, network) {
  if (!network) return;
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', { offline: false, ...network });
}

// A first visit, then the same page loaded again three ways once the worker holds the site: in
// the same tab (the renderer keeps the code it compiled), in a new tab with the worker running,
// and in a new tab after the worker was stopped (a visit some time later starts it again).
async function start(server, network, reference) {
  const visits = { first: [], again: [], tab: [], stopped: [], reference: [] };
  const url = `${server.url}index.html?demo=1`;
  const open = async (browser) => {
    const page = await newPage(browser);
    await emulate(page, network);
    return page;
  };
  for (let i = 0; i < runs; i++) {
    if (reference) {
      const chrome = await launch();
      try {
        const page = await open(chrome.browser);
        await page.goto(`${reference.url}index.html`);
        await page.waitForFunction(() => window.firstFrameAt != null, { timeout: 60000, polling: 5 });
        visits.reference.push(await page.evaluate(() => window.firstFrameAt));
      } finally {
        await chrome.close();
      }
    }
    const chrome = await launch();
    try {
      const page = await open(chrome.browser);
      visits.first.push(await firstFrame(page, url));
      // The worker in control, the site in its cache.
      await page.waitForFunction(async () => navigator.serviceWorker.controller &&
        (await caches.keys()).length === 1, { timeout: 60000, polling: 50 });
      visits.again.push(await firstFrame(page, url));
      await page.close();
      const tab = await open(chrome.browser);
      visits.tab.push(await firstFrame(tab, url));
      await tab.close();
      const later = await open(chrome.browser);
      const session = await later.createCDPSession();
      await session.send('ServiceWorker.enable');
      await session.send('ServiceWorker.stopAllWorkers');
      visits.stopped.push(await firstFrame(later, url));
    } finally {
      await chrome.close();
    }
  }
  const share = (xs) => `${((median(xs) / median(visits.first)) * 100).toFixed(0)} % of the first`;
  console.log(`navigation → main screen on the canvas, fresh profile each, ${process.env.LANGUAGES || 'en-US'}, ` +
    `${network ? networkName : 'loopback'}: first visit ${summary(visits.first)}`);
  console.log(`  again in the same tab, from the service worker: ${summary(visits.again)}; ${share(visits.again)}`);
  console.log(`  in a new tab, the worker running: ${summary(visits.tab)}; ${share(visits.tab)}`);
  console.log(`  in a new tab, the worker stopped: ${summary(visits.stopped)}; ${share(visits.stopped)}`);
  if (reference)
    console.log(`  the reference by turns, its first frame: ${summary(visits.reference)}; ` +
      `the page's first visit ${(median(visits.first) / median(visits.reference)).toFixed(3)} × it`);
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
  await transfer(site, sizes());
  const servers = [];
  const server = await serve(site);
  try {
    const reference = process.env.REFERENCE && servers[servers.push(await serve(process.env.REFERENCE)) - 1];
    await start(server, null, reference);
    // Over a network, compressed as a web server would send it.
    const compressing = servers[servers.push(await serve(site, { gzip: true })) - 1];
    const far = process.env.REFERENCE && servers[servers.push(await serve(process.env.REFERENCE, { gzip: true })) - 1];
    await start(compressing, NETWORK, far);
    await scroll(server);
    // A stage the screen is smoothed into (1.4 device pixels a pixel).
    await scrolls(server, 'key press, the screen smoothed (1366 × 768)', 'keydown', (page, key) => page.keyboard.press(key),
      { width: 1366, height: 768, deviceScaleFactor: 1 });
    await tap(server);
  } finally {
    await server.close();
    for (const s of servers) await s.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
