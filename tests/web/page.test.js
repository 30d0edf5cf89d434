// The page in Debian's Chromium, headless, against the native program run headless on the same
// key scripts and the same demo bytes (references written by native.py): the canvas's pixels,
// the console text, the saved bytes and the exit status must all be the native ones.
//
// TYPOVARN_SITE: the built site; TYPOVARN_REFERENCE: native.py's reference folder.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { serve } = require('./lib/server');
const { launch } = require('./lib/browser');
const { decodePalettePng } = require('./lib/png');

const SITE = process.env.TYPOVARN_SITE;
const REFERENCE = process.env.TYPOVARN_REFERENCE;
const SCRIPTS = JSON.parse(fs.readFileSync(path.join(__dirname, 'scripts.json'), 'utf8'));
const TIMEOUT = 60000;

let server, chrome;

before(async () => {
  assert.ok(SITE && fs.existsSync(path.join(SITE, 'index.html')), `no site at ${SITE}`);
  assert.ok(REFERENCE && fs.existsSync(REFERENCE), `no native references at ${REFERENCE}`);
  server = await serve(SITE);
  chrome = await launch();
  // A save without a file handle is a download: the tests read window.typovarn.saved instead.
  const session = await chrome.browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'deny' });
});

after(async () => {
  if (chrome) await chrome.close();
  if (server) await server.close();
});

function reference(group, index) {
  const base = path.join(REFERENCE, `${group}-${index}`);
  const ref = JSON.parse(fs.readFileSync(`${base}.json`, 'utf8'));
  ref.input = Buffer.from(ref.input, 'base64');
  ref.file = Buffer.from(ref.file, 'base64');
  ref.screen = ref.snapshot ? decodePalettePng(fs.readFileSync(`${base}.png`)) : null;
  return ref;
}

function query(params) {
  const q = new URLSearchParams();
  for (const [k, v] of Object.entries(params)) q.set(k, v);
  return q.toString();
}

// Every address any page asked for that is not the test server's (nor data inside the page).
const foreign = [];

async function openPage(params) {
  const page = await chrome.browser.newPage();
  page.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(server.url) && !url.startsWith('data:')) foreign.push(url);
  });
  page.on('pageerror', (e) => console.error(`page error: ${e.message}`));
  page.on('console', (m) => m.type() === 'error' && console.error(`page: ${m.text()}`));
  await page.goto(`${server.url}index.html?${query(params)}`);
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

test('the demo file is the one the native references ran on', async () => {
  const site = fs.readFileSync(path.join(SITE, 'demo', 'ZEL.COM'));
  assert.ok(site.equals(fs.readFileSync(path.join(REFERENCE, 'demo.bin'))));
});

test('key scripts: the page draws, prints, saves and ends as the native program', { timeout: 10 * TIMEOUT }, async (t) => {
  for (const [i, c] of SCRIPTS.runs.entries()) {
    await t.test(c.name, async () => {
      const ref = reference('runs', i);
      const page = await openPage({ demo: '1', keys: c.keys });
      try {
        await settle(page);
        assertLikeNative(await state(page), ref, c.name, c.ends === 'save');
      } finally {
        await page.close();
      }
    });
  }
});

test('start-up failures: the message, status 5', { timeout: 5 * TIMEOUT }, async (t) => {
  for (const [i, c] of SCRIPTS.failures.entries()) {
    await t.test(c.name, async () => {
      const ref = reference('failures', i);
      assert.equal(ref.status, 5);
      const page = await openPage(c.file_bytes ? {} : { demo: '1', ...c.env });
      try {
        if (c.file_bytes)
          await page.evaluate((b) => {
            window.typovarn.openBytes('ZEL.COM', new Uint8Array(b))
              .catch((e) => console.error(`openBytes: ${e}`));
          }, Array.from(ref.input));
        await settle(page);
        const s = await state(page);
        assertLikeNative(s, ref, c.name);
        const message = ref.stdout.trim().split('\n').pop();
        assert.ok(s.console.includes(message), `${c.name}: no "${message}" on the console`);
      } finally {
        await page.close();
      }
    });
  }
});

// A file handle as the File System Access API gives one, over bytes in memory: writes go to a
// copy that only closing commits. FAILING names the step that rejects (null: none).
function fakeHandleRun(input, failing) {
  const content = { bytes: new Uint8Array(input) };
  window.__file = content;
  const reject = (step) => Promise.reject(new DOMException(`${step} refused`, 'NoModificationAllowedError'));
  const handle = {
    kind: 'file',
    name: 'ZEL.COM',
    queryPermission: async () => 'granted',
    requestPermission: async () => 'granted',
    getFile: async () => new File([content.bytes], 'ZEL.COM'),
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

test('refused settings: the native message, status 2, nothing started', { timeout: 4 * TIMEOUT }, async (t) => {
  const cases = SCRIPTS.refusals.map((c, i) => ({ ...c, ref: reference('refusals', i) }));
  // A snapshot is a file, which a page cannot write: refused in the page alone.
  cases.push({ name: 'a snapshot in the key script', keys: 'snap:shot.png Esc',
    ref: { status: 2, stderr: "typovarn: VPC_KEYS: 'snap:shot.png' has no meaning in a web page, which writes no files; leave it out\n" } });
  for (const c of cases) {
    await t.test(c.name, async () => {
      assert.equal(c.ref.status, 2);
      const page = await openPage({ demo: '1', ...(c.env || {}), ...(c.keys ? { keys: c.keys } : {}) });
      try {
        await settle(page);
        const s = await state(page);
        assert.equal(s.status, 2, `${c.name}: status`);
        assert.equal(s.console, '', `${c.name}: the program printed something`);
        const err = await page.evaluate(() =>
          Array.from(document.querySelectorAll('#console .err'), (e) => e.textContent).join(''));
        assert.equal(err, c.ref.stderr, `${c.name}: the message`);
        assert.equal(s.saved, null);
      } finally {
        await page.close();
      }
    });
  }
});

test('writing back to a file handle', { timeout: 5 * TIMEOUT }, async (t) => {
  const i = SCRIPTS.presses.findIndex((p) => p.keys === SCRIPTS.write_back.keys);
  const ref = reference('presses', i);
  assert.ok(!ref.file.equals(ref.input), 'the write-back script should change the file');
  const cases = [
    { name: 'in place: bytes 32-35 written', failing: null },
    { name: 'the write rejects', failing: 'write' },
    { name: 'opening for writing rejects', failing: 'createWritable' },
    { name: 'committing the write rejects', failing: 'close' },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await openPage({ keys: SCRIPTS.write_back.keys });
      try {
        await page.evaluate(fakeHandleRun, Array.from(ref.input), c.failing);
        await settle(page);
        const s = await state(page);
        const file = Buffer.from(await page.evaluate(() => Array.from(window.__file.bytes)));
        if (c.failing === null) {
          assertLikeNative(s, ref, c.name, true);
          assert.ok(file.equals(ref.file), 'the file should hold the native result');
        } else {
          assert.equal(s.status, 5);
          assert.ok(s.console.includes('文件读写错误'), `no write error on the console: ${s.console}`);
          assert.ok(file.equals(ref.input), 'the file should be unchanged');
          assert.equal(s.saved, null);
        }
      } finally {
        await page.close();
      }
    });
  }
});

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

test('real key presses reach the program, not the browser', { timeout: 3 * TIMEOUT }, async () => {
  const refs = SCRIPTS.presses.map((_, i) => reference('presses', i));
  const page = await openPage({ demo: '1' });
  try {
    await page.waitForFunction(() => window.typovarn.waiting === true, { timeout: TIMEOUT });
    const marker = `kept-${Date.now()}`;
    await page.evaluate((m) => { window.__marker = m; }, marker);
    let sent = [];
    for (const [i, c] of SCRIPTS.presses.slice(0, 3).entries()) {
      const keys = c.keys.split(/\s+/);
      for (const key of keys.slice(sent.length)) await page.keyboard.press(BROWSER_KEYS[key] || key);
      sent = keys;
      if (c.ends === 'waiting') await waitForScreen(page, refs[i].screen, c.name);
      else {
        await page.waitForFunction(() => document.body.dataset.status !== undefined, { timeout: TIMEOUT });
        assertLikeNative(await state(page), refs[i], c.name, c.ends === 'save');
      }
      // F5 did not reload the page, nor did any other key leave it.
      assert.equal(await page.evaluate(() => window.__marker), marker, `${c.name}: the page was reloaded`);
    }
  } finally {
    await page.close();
  }
});

test('Alt+Enter is the page\'s full screen; Shift+F2 is not F2', { timeout: 2 * TIMEOUT }, async () => {
  const page = await openPage({ demo: '1' });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    await page.waitForFunction(() => window.typovarn.waiting === true, { timeout: TIMEOUT });
    const chord = async (modifier, key) => {
      await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      await page.keyboard.up(modifier);
    };
    await chord('Alt', 'Enter');
    await chord('Shift', 'F2');
    await page.keyboard.press('F4');
    await page.waitForFunction(() => document.body.dataset.status !== undefined, { timeout: TIMEOUT });
    assert.deepEqual(errors, []);
    // A save (F2) would have ended the run with the file changed; F4 quits without one.
    assert.equal(await page.evaluate(() => document.body.dataset.status), '0');
    assert.equal(await page.evaluate(() => window.typovarn.saved), null);
    assert.match(await page.evaluate(() => document.getElementById('outcome').textContent),
      /Quit without saving/);
  } finally {
    await page.close();
  }
});

// Last, after every other page of the run has loaded and run.
test('no page asked for anything from another origin', () => {
  assert.deepEqual(foreign, []);
});
