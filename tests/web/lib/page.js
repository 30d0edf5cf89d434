// What every page test file uses: one Chromium and one server of the site for the file, the
// native references (native.py) the page is checked against, and the ways a test drives the page
// and reads it. Required at the top of a test file; its hooks launch and close the browser.
//
// TYPOVARN_SITE: the built site; TYPOVARN_REFERENCE: native.py's reference folder.
'use strict';
const { before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./server');
const { launch } = require('./browser');
const { decodePng } = require('./png');

const SITE = process.env.TYPOVARN_SITE;
const REFERENCE = process.env.TYPOVARN_REFERENCE;
const SCRIPTS = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'scripts.json'), 'utf8'));
const TIMEOUT = 60000;

// The file's server and browser, once its tests have begun.
const env = { server: null, chrome: null };

before(async () => {
  assert.ok(SITE && fs.existsSync(path.join(SITE, 'index.html')), `no site at ${SITE}`);
  assert.ok(REFERENCE && fs.existsSync(REFERENCE), `no native references at ${REFERENCE}`);
  env.server = await serve(SITE);
  env.chrome = await launch();
  // A save without a file handle is a download: the tests read window.typovarn.saved instead.
  const session = await env.chrome.browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'deny' });
});

// Every address any page asked for that is not the test server's (nor data inside the page).
const foreign = [];

after(async () => {
  if (env.chrome) await env.chrome.close();
  if (env.server) await env.server.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
  assert.deepEqual(foreign, [], 'a page asked for something from another origin');
});

function reference(group, index) {
  const base = path.join(REFERENCE, `${group}-${index}`);
  const ref = JSON.parse(fs.readFileSync(`${base}.json`, 'utf8'));
  ref.input = Buffer.from(ref.input, 'base64');
  ref.file = Buffer.from(ref.file, 'base64');
  // The native launcher names its lines; a page's console shows them as its own.
  ref.stderr = ref.stderr.replace(/^typovarn: /gm, '');
  ref.screen = ref.snapshot ? decodePng(fs.readFileSync(`${base}.png`)) : null;
  return ref;
}

// The native run of the write-back script, and the demo file it ran on.
const writeBackRef = () =>
  reference('presses', SCRIPTS.presses.findIndex((p) => p.keys === SCRIPTS.write_back.keys));
const demoFile = () => fs.readFileSync(path.join(REFERENCE, 'demo.bin'));

function query(params) {
  const q = new URLSearchParams();
  for (const [k, v] of Object.entries(params)) q.set(k, v);
  return q.toString();
}

// LANGUAGES: the browser's preferred languages, as its Accept-Language (default: Chromium's,
// English as launched).
async function openPage(params, viewport, languages) {
  const page = await env.chrome.browser.newPage();
  if (viewport) await page.setViewport(viewport);
  if (languages) await preferLanguages(page, languages);
  page.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(env.server.url) && !url.startsWith('data:')) foreign.push(url);
  });
  page.on('pageerror', (e) => console.error(`page error: ${e.message}`));
  page.on('console', (m) => m.type() === 'error' && console.error(`page: ${m.text()}`));
  await page.goto(`${env.server.url}index.html?${query(params)}`);
  await page.waitForFunction(() => window.typovarn && window.typovarn.ready, { timeout: TIMEOUT });
  await page.evaluate(() => window.typovarn.ready);
  return page;
}

// Until the run has ended, or waits for a key with the script's keys used up.
async function settle(page) {
  await page.waitForFunction(
    () => document.body.dataset.status !== undefined || window.typovarn.waiting === true,
    { timeout: TIMEOUT, polling: 20 },
  );
}

// The program waiting for a key; the run ended.
const waiting = (page) => page.waitForFunction(() => window.typovarn && window.typovarn.waiting === true, { timeout: TIMEOUT });
const ended = (page) => page.waitForFunction(() => document.body.dataset.status !== undefined, { timeout: TIMEOUT });
// What the run wrote to standard error, as the console shows it.
const stderrText = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#console .err'), (e) => e.textContent).join(''));

async function state(page) {
  return page.evaluate(() => {
    const box = document.getElementById('console').cloneNode(true);
    box.querySelectorAll('.err').forEach((e) => e.remove()); // standard error, not output
    box.querySelectorAll('.bell').forEach((e) => e.replaceWith('\x07'));
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((rgba.length / 4) * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i];
      rgb[j + 1] = rgba[i + 1];
      rgb[j + 2] = rgba[i + 2];
    }
    const b64 = (bytes) => {
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    };
    const saved = window.typovarn.saved;
    return {
      status: document.body.dataset.status === undefined ? null : Number(document.body.dataset.status),
      waiting: window.typovarn.waiting === true,
      console: box.textContent,
      saved: saved ? b64(saved) : null,
      width: canvas.width,
      height: canvas.height,
      frames: window.typovarn.frames,
      rgb: b64(rgb),
    };
  }).then((s) => ({ ...s, rgb: Buffer.from(s.rgb, 'base64'), saved: s.saved && Buffer.from(s.saved, 'base64') }));
}

function assertSameScreen(actual, expected, what) {
  assert.deepEqual([actual.width, actual.height], [expected.width, expected.height], `${what}: size`);
  let differ = 0, first = -1;
  for (let i = 0; i < expected.rgb.length; i += 3)
    if (actual.rgb[i] !== expected.rgb[i] || actual.rgb[i + 1] !== expected.rgb[i + 1] ||
        actual.rgb[i + 2] !== expected.rgb[i + 2]) {
      if (first < 0) first = i / 3;
      differ++;
    }
  if (differ) {
    const at = (buf) => Array.from(buf.subarray(first * 3, first * 3 + 3)).join(',');
    assert.fail(`${what}: ${differ} pixels differ from the native snapshot; the first at ` +
      `(${first % expected.width}, ${Math.floor(first / expected.width)}): page ` +
      `${at(actual.rgb)}, native ${at(expected.rgb)}`);
  }
}

// The page's run against the native one: screen, console, status, saved bytes. SAVES: the run
// ends with a save, which writes the file back even when the choice is the one it held.
function assertLikeNative(s, ref, what, saves = false) {
  if (ref.screen) assertSameScreen(s, ref.screen, what);
  assert.equal(s.console, ref.stdout, `${what}: console`);
  if (ref.status === 3) {
    // Natively the script ran out at a key wait; the page waits for the user's keys instead.
    assert.equal(s.status, null, `${what}: the page's run should still go on`);
    assert.ok(s.waiting, `${what}: waiting for a key`);
  } else {
    assert.equal(s.status, ref.status, `${what}: status`);
  }
  if (ref.status === 0 && (saves || !ref.file.equals(ref.input))) {
    assert.ok(s.saved, `${what}: nothing saved`);
    assert.ok(s.saved.equals(ref.file), `${what}: saved bytes differ from the native file`);
  } else {
    assert.equal(s.saved, null, `${what}: saved although the native file is unchanged`);
  }
}

// copy that only closing commits. FAILING names the step that rejects (null: none).
function fakeHandleRun(input, failing, name = 'ZEL.COM') {
  const content = { bytes: new Uint8Array(input) };
  window.__file = content;
  const reject = (step) => Promise.reject(new DOMException(`${step} refused`, 'NoModificationAllowedError'));
  const handle = {
    kind: 'file',
    name,
    queryPermission: async () => 'granted',
    requestPermission: async () => 'granted',
    getFile: async () => new File([content.bytes], name),
    createWritable: async () => {
      if (failing === 'createWritable') return reject('createWritable');
      const copy = content.bytes.slice();
      let at = 0;
      return {
        seek: async (p) => { at = p; },
        write: async (data) => {
          if (failing === 'write') return reject('write');
          const b = new Uint8Array(data.buffer ? data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength) : data);
          copy.set(b, at);
          at += b.length;
        },
        close: async () => {
          if (failing === 'close') return reject('close');
          content.bytes = copy;
        },
        abort: async () => {},
      };
    },
  };
  // The run goes on after this returns; settle() waits for it.
  window.typovarn.openHandle(handle).catch((e) => console.error(`openHandle: ${e}`));
}

// Key-script names as the browser's keyboard names them.
const BROWSER_KEYS = { Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  PgUp: 'PageUp', PgDn: 'PageDown', Esc: 'Escape', Ins: 'Insert', Del: 'Delete' };

// Polls the canvas until it shows EXPECTED (a decoded snapshot); fails with the difference.
async function waitForScreen(page, expected, what) {
  await page.evaluate((b64) => {
    window.__expected = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  }, Buffer.from(expected.rgb).toString('base64'));
  try {
    await page.waitForFunction(() => {
      const c = document.getElementById('screen');
      if (!window.typovarn.waiting) return false;
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const e = window.__expected;
      if (d.length / 4 !== e.length / 3) return false;
      for (let i = 0, j = 0; j < e.length; i += 4, j += 3)
        if (d[i] !== e[j] || d[i + 1] !== e[j + 1] || d[i + 2] !== e[j + 2]) return false;
      return true;
    }, { timeout: 15000, polling: 50 });
  } catch (e) {
    assertSameScreen(await state(page), expected, what); // says how it differs
    throw e;
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the page shows of a run: none started (the landing), going on, or ended.
const stageState = (page) =>
  page.evaluate(() => {
    const c = document.getElementById('stage').classList;
    return c.contains('idle') ? 'idle' : c.contains('running') ? 'running' : 'ended';
  });
const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

// A file of NAME holding BYTES on disk, each in a folder of its own, for the page to be given.
let scratch = null;
const scratchDir = () => (scratch = scratch || fs.mkdtempSync(path.join(os.tmpdir(), 'typovarn-page-')));
function fixture(name, bytes) {
  const dir = fs.mkdtempSync(path.join(scratchDir(), 'file-'));
  fs.writeFileSync(path.join(dir, name), bytes);
  return path.join(dir, name);
}

// A file of NAME chosen with the Open button's file input.
async function choose(page, name, bytes) {
  await (await page.$('#file')).uploadFile(fixture(name, bytes));
}

// DATA (the DevTools protocol's drag data: files by path, items) dragged from outside the browser
// and dropped on the screen, as a user's drag arrives.
async function dragOnScreen(page, data) {
  const box = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
  const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  const session = await page.createCDPSession();
  try {
    for (const type of ['dragEnter', 'dragOver', 'drop'])
      await session.send('Input.dispatchDragEvent', { type, ...at, data: { dragOperationsMask: 1, items: [], ...data } });
  } finally {
    await session.detach();
  }
}

// The question about a file of another name: its words, once it is open.
async function question(page) {
  await page.waitForSelector('#confirm[open]', { timeout: 5000 });
  return text(page, '#confirm-text');
}

async function chord(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

// Every word on the page, the console and what is only read out included.
const pageText = (page) => page.evaluate(() => document.body.textContent);


const PHONES = [
  { name: 'a phone upright', width: 390, height: 844 },
  { name: 'a phone on its side', width: 844, height: 390 },
];
const touch = (v) => ({ deviceScaleFactor: 3, hasTouch: true, isMobile: true, ...v });

// Where the page's boxes lie, and whether each is wholly in the viewport.
const boxes = (page) =>
  page.evaluate(() => {
    const inView = (r) => r.width > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.01 && r.bottom <= innerHeight + 0.01;
    const keys = [...document.querySelectorAll('#pad button')].map((b) => {
      const r = b.getBoundingClientRect();
      return { key: b.dataset.key, width: r.width, height: r.height, inView: inView(r) };
    });
    return {
      coarse: matchMedia('(pointer: coarse)').matches,
      padShown: getComputedStyle(document.getElementById('pad')).display !== 'none',
      keys,
      screen: inView(document.getElementById('screen').getBoundingClientRect()),
      scrollsSideways: document.documentElement.scrollWidth > innerWidth,
    };
  });

async function tapKey(page, code) {
  const r = await page.$eval(`#pad button[data-key="${code}"]`, (b) => b.getBoundingClientRect().toJSON());
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

// A site of its own origin for the service worker's tests: their workers and caches stay apart
// from the other tests' and from each other's.
async function ownSite(dir) {
  const own = await serve(dir);
  const page = await env.chrome.browser.newPage();
  const failed = [];
  page.on('requestfailed', (r) => failed.push(`${r.url()}: ${r.failure() && r.failure().errorText}`));
  page.on('pageerror', (e) => console.error(`page error: ${e.message}`));
  return { own, page, failed };
}

// Once the worker of the page's build controls it, with every file in its cache.
async function offlineReady(page) {
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const keys = await caches.keys();
    return keys.length === 1;
  }, { timeout: TIMEOUT, polling: 100 });
}

const screenPixels = (page) => state(page).then((s) => s.rgb.toString('base64'));


// The browser's preferred languages as a user sets them: navigator.languages and Accept-Language.
async function preferLanguages(page, languages) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setUserAgentOverride', { userAgent: await env.chrome.browser.userAgent(), acceptLanguage: languages });
}


module.exports = {
  SITE, REFERENCE, SCRIPTS, TIMEOUT, env, sleep,
  reference, writeBackRef, demoFile, query, openPage, settle, waiting, ended, stderrText, state,
  assertSameScreen, assertLikeNative, fakeHandleRun, BROWSER_KEYS, waitForScreen,
  stageState, text, focused, fixture, scratchDir, choose, dragOnScreen, question, chord, pageText,
  PHONES, touch, boxes, tapKey, ownSite, offlineReady, screenPixels, preferLanguages,
};
