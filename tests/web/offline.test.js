// The service worker: the site transferred once at a first visit, the page offline after it, a
// new build taken whole, the manifest installable.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const zlib = require('zlib');
const { serve } = require('./lib/server');
const { launch } = require('./lib/browser');
const {
  SITE, TIMEOUT, scratchDir, sleep, waiting, text, ownSite, offlineReady, screenPixels,
} = require('./lib/page');

test('offline: after one visit the page starts with the network off, every request answered', { timeout: 2 * TIMEOUT }, async () => {
  const { own, page, failed } = await ownSite(SITE);
  try {
    await page.goto(`${own.url}index.html?demo=1`);
    await waiting(page);
    const online = await screenPixels(page);
    await offlineReady(page);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const served = [];
    page.on('response', (r) => served.push([r.url(), r.status(), r.fromServiceWorker()]));
    await page.reload();
    await waiting(page);
    assert.equal(await screenPixels(page), online, 'the main screen offline differs from online');
    assert.deepEqual(failed, []);
    assert.ok(served.length >= 5, `only ${served.length} responses`);
    assert.deepEqual(served.filter(([, status, worker]) => status !== 200 || !worker), [], 'not all from the worker');
    // The demo file too, asked for again.
    assert.equal(await page.evaluate(() => fetch('demo/ZEL.COM').then((r) => r.arrayBuffer()).then((b) => b.byteLength)),
      fs.statSync(path.join(SITE, 'demo', 'ZEL.COM')).size);
  } finally {
    await page.close();
    await own.close();
  }
});

test('a new build: after a reload every file comes from it, and the page says so once', { timeout: 3 * TIMEOUT }, async () => {
  const live = fs.mkdtempSync(path.join(scratchDir(), 'site-'));
  fs.cpSync(SITE, live, { recursive: true });
  const { own, page, failed } = await ownSite(live);
  const sha = (b) => require('crypto').createHash('sha256').update(b).digest('hex');
  try {
    await page.goto(`${own.url}index.html`);
    await page.waitForFunction(() => window.typovarn && window.typovarn.ready, { timeout: TIMEOUT });
    await offlineReady(page);
    const [before] = await page.evaluate(() => caches.keys());
    // One file changed, the worker made again as the build makes it.
    const css = path.join(live, 'page.css');
    const old = fs.readFileSync(css);
    fs.appendFileSync(css, '\n#stage{--rebuilt:1}\n');
    const rebuilt = fs.readFileSync(css);
    execFileSync('/usr/bin/python3', [path.join(__dirname, '..', '..', 'tools', 'web', 'offline_site.py'), live]);
    // Halfway through the update the server still has the old file: the new worker is refused,
    // and the old build goes on, whole, with its cache alone.
    fs.writeFileSync(css, old);
    await page.reload();
    await page.waitForFunction(() => window.typovarn && window.typovarn.ready, { timeout: TIMEOUT });
    const tried = await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      await reg.update().catch(() => {});
      const w = reg.installing || reg.waiting;
      if (!w) return 'no new worker';
      if (w.state === 'redundant') return w.state;
      return new Promise((resolve) => w.addEventListener('statechange', () => {
        if (w.state !== 'installing') resolve(w.state);
      }));
    });
    assert.equal(tried, 'redundant', 'a worker with a file of another build was installed');
    assert.deepEqual(await page.evaluate(() => caches.keys()), [before]);
    assert.equal(await page.$eval('#notice', (e) => e.hidden), true);
    // The update done.
    fs.writeFileSync(css, rebuilt);
    const responses = [];
    page.on('response', (r) => responses.push(r));
    await page.reload();
    // The old build's page, then the new build's once its worker has taken over.
    await page.waitForFunction(() => window.typovarn && !document.getElementById('notice').hidden,
      { timeout: TIMEOUT, polling: 100 });
    assert.equal(await text(page, '#notice'), 'A new version of this page is in use.');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('stage')).getPropertyValue('--rebuilt').trim()), '1');
    const keys = await page.evaluate(() => caches.keys());
    assert.equal(keys.length, 1);
    assert.notEqual(keys[0], before, 'the cache keeps the old name');
    // The new cache holds every file of the new build as it is.
    const cached = await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      const out = {};
      for (const r of await cache.keys()) {
        const b = new Uint8Array(await (await cache.match(r)).arrayBuffer());
        const d = await crypto.subtle.digest('SHA-256', b);
        out[new URL(r.url).pathname.slice(1)] = Array.from(new Uint8Array(d), (x) => x.toString(16).padStart(2, '0')).join('');
      }
      return out;
    }, keys[0]);
    const files = (dir, top = dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
      e.isDirectory() ? files(path.join(dir, e.name), top) : [path.relative(top, path.join(dir, e.name))]);
    const expected = Object.fromEntries(files(live).filter((f) => f !== 'sw.js').map((f) => [f, sha(fs.readFileSync(path.join(live, f)))]));
    assert.deepEqual(cached, expected);
    // What the new build's page loaded is the new build's.
    const last = responses.findLastIndex((r) => r.request().resourceType() === 'document');
    const loaded = responses.slice(last).filter((r) => r.fromServiceWorker());
    assert.ok(loaded.length >= 5, `${loaded.length} files from the worker`);
    for (const r of loaded) {
      const name = new URL(r.url()).pathname.slice(1) || 'index.html';
      assert.equal(sha(await r.buffer()), expected[name], `${name} is not the new build's`);
    }
    // Once: the next visit says nothing.
    await page.reload();
    await page.waitForFunction(() => window.typovarn && window.typovarn.ready, { timeout: TIMEOUT });
    await sleep(300);
    assert.equal(await page.$eval('#notice', (e) => e.hidden), true);
    assert.deepEqual(failed, []);
  } finally {
    await page.close();
    await own.close();
  }
});

test('the manifest passes Chromium\'s installability check', { timeout: TIMEOUT }, async () => {
  const { own, page } = await ownSite(SITE);
  try {
    await page.goto(`${own.url}index.html`);
    await offlineReady(page);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { errors } = await session.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
    await own.close();
  }
});

// Every file of the site, gzip-compressed as the server sends it: its size at a first visit.
function compressedSize(dir) {
  const files = (d) => fs.readdirSync(d, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? files(path.join(d, e.name)) : [path.join(d, e.name)]);
  return files(dir).reduce((n, f) => n + zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length, 0);
}

test('a first visit transfers the site once: the worker keeps what the page already received', { timeout: 2 * TIMEOUT }, async () => {
  // A server that compresses, and a browser of its own: nothing in its cache but this visit.
  const own = await serve(SITE, { gzip: true });
  const chrome = await launch();
  try {
    const page = await chrome.browser.newPage();
    await page.goto(`${own.url}index.html?demo=1`);
    await waiting(page);
    await offlineReady(page);
    const [sent, site] = [own.sent(), compressedSize(SITE)];
    assert.ok(sent <= 1.05 * site, `a first visit transferred ${sent} bytes for a site of ${site}`);
  } finally {
    await chrome.close();
    await own.close();
  }
});
