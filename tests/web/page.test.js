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
const { decodePng } = require('./lib/png');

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

// Every address any page asked for that is not the test server's (nor data inside the page).
const foreign = [];

// LANGUAGES: the browser's preferred languages, as its Accept-Language (default: Chromium's,
// English as launched).
async function openPage(params, viewport, languages) {
  const page = await chrome.browser.newPage();
  if (viewport) await page.setViewport(viewport);
  if (languages) await preferLanguages(page, languages);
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
  assert.ok(site.equals(demoFile()));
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
        const err = await stderrText(page);
        assert.equal(err, c.ref.stderr, `${c.name}: the message`);
        assert.equal(s.saved, null);
      } finally {
        await page.close();
      }
    });
  }
});

test('writing back to a file handle', { timeout: 5 * TIMEOUT }, async (t) => {
  const ref = writeBackRef();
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
    await waiting(page);
    const marker = `kept-${Date.now()}`;
    await page.evaluate((m) => { window.__marker = m; }, marker);
    let sent = [];
    for (const [i, c] of SCRIPTS.presses.slice(0, 3).entries()) {
      const keys = c.keys.split(/\s+/);
      for (const key of keys.slice(sent.length)) await page.keyboard.press(BROWSER_KEYS[key] || key);
      sent = keys;
      if (c.ends === 'waiting') await waitForScreen(page, refs[i].screen, c.name);
      else {
        await ended(page);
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
    await waiting(page);
    await chord(page, 'Alt', 'Enter');
    await chord(page, 'Shift', 'F2');
    await page.keyboard.press('F4');
    await ended(page);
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

// ---- The page around the program: files, keys and focus, the end of a run, the screen's size --

const os = require('os');
const { execFileSync } = require('child_process');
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
after(() => scratch && fs.rmSync(scratch, { recursive: true, force: true }));
function fixture(name, bytes) {
  scratch = scratch || fs.mkdtempSync(path.join(os.tmpdir(), 'typovarn-page-'));
  const dir = fs.mkdtempSync(path.join(scratch, 'file-'));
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

test('a file not called ZEL.COM opens only once the user confirms it; a save changes only bytes 32-35', { timeout: 4 * TIMEOUT }, async (t) => {
  const demo = demoFile();
  // A picture the program takes for a settings file: bytes 32-35 are all it reads and writes.
  const png = fs.readFileSync(path.join(REFERENCE, 'runs-6.png'));
  const cases = [
    { name: 'a PNG chosen, cancelled', file: 'shot.png', bytes: png, how: 'choose', answer: 'cancel' },
    { name: 'a browser\'s renamed copy dropped, Esc', file: 'ZEL (1).COM', bytes: demo, how: 'drop', answer: 'Escape' },
    { name: 'a PNG dropped, confirmed', file: 'shot.png', bytes: png, how: 'drop', answer: 'open' },
    { name: 'zel.com in lower case: no question', file: 'zel.com', bytes: demo, how: 'choose', answer: null },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await openPage({ keys: SCRIPTS.write_back.keys });
      try {
        if (c.how === 'drop') await dragOnScreen(page, { files: [fixture(c.file, c.bytes)] });
        else await choose(page, c.file, c.bytes);
        if (c.answer !== null) {
          const asked = await question(page);
          assert.ok(asked.includes(c.file) && asked.includes('32–35'), `the question: ${asked}`);
          assert.equal(await stageState(page), 'idle', 'a run started before the answer');
          if (c.answer === 'Escape') await page.keyboard.press('Escape');
          else await page.click(`#confirm button[value="${c.answer === 'open' ? 'open' : ''}"]`);
        }
        if (c.answer === 'cancel' || c.answer === 'Escape') {
          await sleep(300);
          assert.equal(await stageState(page), 'idle', 'a cancelled file was opened');
          assert.equal(await page.evaluate(() => window.typovarn.frames), 0);
          assert.match(await text(page, '#notice'), new RegExp(`^${c.file.replace(/[().]/g, '\\$&')} was not opened`));
          return;
        }
        await settle(page);
        const s = await state(page);
        assert.equal(s.status, 0, `status: ${s.console}`);
        assert.ok(s.saved, 'nothing saved');
        const changed = [];
        for (let i = 0; i < c.bytes.length; i++) if (s.saved[i] !== c.bytes[i]) changed.push(i);
        assert.equal(s.saved.length, c.bytes.length);
        assert.ok(changed.length > 0 && changed.every((i) => i >= 32 && i < 36), `bytes changed: ${changed}`);
        assert.match(await text(page, '#live'), new RegExp(`the changed ${c.file.replace(/[().]/g, '\\$&')} was downloaded`));
      } finally {
        await page.close();
      }
    });
  }
  await t.test('a PNG opened in place, confirmed: the file keeps every other byte', async () => {
    const page = await openPage({ keys: SCRIPTS.write_back.keys });
    try {
      await page.evaluate(fakeHandleRun, Array.from(png), null, 'shot.png');
      await question(page);
      await page.click('#confirm button[value="open"]');
      await settle(page);
      assert.equal((await state(page)).status, 0);
      const file = Buffer.from(await page.evaluate(() => Array.from(window.__file.bytes)));
      assert.equal(file.length, png.length);
      assert.ok(!file.equals(png), 'the choice was not written');
      assert.ok(file.subarray(0, 32).equals(png.subarray(0, 32)) && file.subarray(36).equals(png.subarray(36)),
        'bytes outside 32-35 changed');
      assert.match(await text(page, '#live'), /^Saved in shot\.png/);
    } finally {
      await page.close();
    }
  });
});

test('the Open button offers .COM files first, every file still choosable', { timeout: TIMEOUT }, async () => {
  const page = await openPage({});
  try {
    // The picker as a browser with the File System Access API has it, recording what it was asked.
    await page.evaluate(() => {
      window.showOpenFilePicker = async (options) => {
        window.__picker = options;
        throw new DOMException('closed', 'AbortError');
      };
    });
    for (const button of ['#open', '#landing button[data-do="open"]']) {
      await page.evaluate(() => { window.__picker = null; });
      await page.click(button);
      const options = await page.evaluate(() => window.__picker);
      assert.ok(options, `${button}: no picker`);
      assert.deepEqual(options.types.flatMap((t) => Object.values(t.accept).flat()), ['.com']);
      assert.notEqual(options.excludeAcceptAllOption, true);
      assert.equal(options.multiple, false);
    }
    // Without that API, the file input: the same filter, which browsers offer beside all files.
    assert.equal(await page.$eval('#file', (e) => e.accept), '.com');
    assert.equal(await stageState(page), 'idle');
  } finally {
    await page.close();
  }
});

test('drops of anything but one file open nothing and say why', { timeout: TIMEOUT }, async (t) => {
  const demo = demoFile();
  const one = fixture('ZEL.COM', demo), other = fixture('OTHER.COM', demo);
  const folder = path.dirname(fixture('ZEL.COM', demo));
  const cases = [
    { name: 'two files', data: { files: [one, other] }, says: /^2 files were dropped/ },
    { name: 'a folder', data: { files: [folder] }, says: new RegExp(`^${path.basename(folder)} is a folder`) },
    { name: 'a link, no file', data: { items: [{ mimeType: 'text/uri-list', data: 'https://example.invalid/ZEL.COM' }] }, says: /is not a file/ },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await openPage({});
      try {
        await dragOnScreen(page, c.data);
        await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 5000 });
        await sleep(300);
        assert.equal(await stageState(page), 'idle');
        assert.equal(await page.evaluate(() => document.getElementById('confirm').open), false);
        const notice = await text(page, '#notice');
        assert.match(notice, c.says);
        assert.match(notice, /Nothing was opened/);
        assert.equal(await text(page, '#live'), notice, 'not read out');
        assert.ok(page.url().startsWith(server.url), 'the drop left the page');
      } finally {
        await page.close();
      }
    });
  }
  await t.test('one file, dragged the same way, opens', async () => {
    const page = await openPage({});
    try {
      await dragOnScreen(page, { files: [one] });
      await waiting(page);
      assert.equal(await stageState(page), 'running');
    } finally {
      await page.close();
    }
  });
});

test('the result in words, read out, no message naming the page\'s own disk', { timeout: 8 * TIMEOUT }, async (t) => {
  const demo = demoFile();
  const cases = [
    { name: 'F2', keys: 'Enter Down Enter F2', says: /^Saved: the changed ZEL\.COM was downloaded/ },
    { name: 'F3', keys: 'Down Down Tab End Enter F3', says: /^Saved: the changed ZEL\.COM was downloaded.*The word processor was asked for/ },
    { name: 'F4', keys: 'F4', says: /^Quit without saving: ZEL\.COM is unchanged/ },
    { name: 'F2 in place', keys: 'Enter Down Enter F2', handle: null, says: /^Saved in ZEL\.COM/ },
    { name: 'a save that fails', keys: 'Enter Down Enter F2', handle: 'write', says: /^The save failed \(write refused\): ZEL\.COM was not changed/ },
    { name: 'no host system', env: { host: 'off' }, says: /^The program could not start: KORVA 3\.0 not present \(VPC_HOST=off: / },
    { name: 'a file too short, under another name', file: 'ZEL (1).COM', bytes: 31,
      says: /^The program could not start: 文件读写错误 \(ZEL \(1\)\.COM is 31 bytes long; /, console: 'ZEL (1).COM is 31 bytes long' },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const opened = c.file || c.handle !== undefined;
      const page = await openPage({ ...(opened ? {} : { demo: '1' }), ...(c.keys ? { keys: c.keys } : {}), ...(c.env || {}) });
      try {
        if (c.handle !== undefined) await page.evaluate(fakeHandleRun, Array.from(demo), c.handle);
        if (c.file) {
          page.evaluate((name, b) => { window.typovarn.openBytes(name, new Uint8Array(b)); }, c.file, Array.from(demo.subarray(0, c.bytes)));
          await question(page);
          await page.click('#confirm button[value="open"]');
        }
        await ended(page);
        const live = await text(page, '#live');
        assert.match(live, c.says);
        assert.equal(await text(page, '#outcome'), live, 'the result shown is not the one read out');
        assert.equal(await stageState(page), 'ended');
        const all = await pageText(page);
        assert.ok(!all.includes('/disk'), `the page's disk named: ${all}`);
        if (c.console) assert.ok((await text(page, '#console')).includes(c.console), 'the console does not name the file');
      } finally {
        await page.close();
      }
    });
  }
});

test('keys and focus: Tab leaves the screen before a file and after a run, Ctrl+/ during one', { timeout: 3 * TIMEOUT }, async (t) => {
  await t.test('before a file', async () => {
    const page = await openPage({});
    try {
      await page.focus('#screen');
      await page.keyboard.press('ArrowDown');
      assert.match(await text(page, '#live'), /^No file is open yet/);
      assert.equal(await stageState(page), 'idle');
      await page.keyboard.press('Tab');
      assert.notEqual(await focused(page), 'screen');
      await chord(page, 'Shift', 'Tab');
      assert.equal(await focused(page), 'screen');
      await chord(page, 'Shift', 'Tab');
      assert.notEqual(await focused(page), 'screen');
    } finally {
      await page.close();
    }
  });
  await t.test('during a run and after it', async () => {
    const page = await openPage({ demo: '1' });
    const classes = () => page.$eval('#stage', (e) => e.className);
    const signShown = () => page.$eval('#away', (e) => getComputedStyle(e).display !== 'none');
    try {
      await waiting(page);
      // The screen has the keys, and shows it, before any key.
      assert.equal(await focused(page), 'screen');
      assert.match(await classes(), /\bkeys\b/);
      assert.equal(await signShown(), false);
      // Tab is the program's: it opens the font list, and the focus stays.
      await page.keyboard.press('Tab');
      await waiting(page);
      assert.equal(await focused(page), 'screen');
      await chord(page, 'Control', 'Slash');
      assert.equal(await focused(page), 'leave');
      assert.doesNotMatch(await classes(), /\bkeys\b/);
      assert.equal(await signShown(), true);
      // From there Tab goes on through the page, and Shift+Tab back to the screen.
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.tagName), 'SUMMARY');
      await chord(page, 'Shift', 'Tab');
      assert.equal(await focused(page), 'screen');
      assert.equal(await signShown(), false);
      await chord(page, 'Control', 'Slash');
      assert.equal(await signShown(), true);
      await page.click('#screen');
      assert.equal(await focused(page), 'screen');
      assert.equal(await signShown(), false);
      // Esc takes the list's font back, F4 quits: nothing else reached the program.
      await page.keyboard.press('Escape');
      await page.keyboard.press('F4');
      await ended(page);
      assert.equal((await state(page)).saved, null);
      assert.equal(await focused(page), 'again');
      assert.equal(await signShown(), false);
      await page.focus('#screen');
      await page.keyboard.press('Tab');
      assert.notEqual(await focused(page), 'screen');
    } finally {
      await page.close();
    }
  });
});

test('leaving the page asks once a run has had a key, until the run ends', { timeout: 2 * TIMEOUT }, async () => {
  const page = await openPage({ demo: '1' });
  const dialogs = [];
  page.on('dialog', (d) => {
    dialogs.push(d.type());
    d.dismiss();
  });
  // A reload asked for: true when the browser asked first (and was answered "stay"), false when
  // the page reloaded without a question.
  const reload = () => new Promise((resolve) => {
    const asked = () => resolve(true);
    page.once('dialog', asked);
    page.waitForNavigation({ timeout: TIMEOUT }).then(() => {
      page.off('dialog', asked);
      resolve(false);
    }, () => {});
    page.evaluate(() => { setTimeout(() => location.reload(), 0); });
  });
  try {
    await waiting(page);
    // A click is the user's: the browser would ask now, if the page wanted it to.
    await page.click('#screen');
    assert.equal(await reload(), false, 'asked before any key');
    assert.deepEqual(dialogs, []);
    await waiting(page);
    await page.click('#screen');
    await page.keyboard.press('ArrowDown');
    assert.equal(await reload(), true, 'not asked after a key');
    assert.deepEqual(dialogs, ['beforeunload']);
    await page.keyboard.press('F4');
    await ended(page);
    assert.equal(await reload(), false, 'asked after the run ended');
    assert.deepEqual(dialogs, ['beforeunload']);
  } finally {
    await page.close();
  }
});

test('at 1366 × 657 the result and "Run again" are in view after F2', { timeout: TIMEOUT }, async () => {
  const page = await openPage({ demo: '1', keys: 'Enter Down Enter F2' }, { width: 1366, height: 657 });
  try {
    await ended(page);
    const inView = await page.evaluate(() => ['outcome', 'again'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    }));
    assert.deepEqual(inView, [true, true]);
    // Dimmed: the last picture no longer looks live.
    assert.ok(Number(await page.$eval('#screen', (e) => getComputedStyle(e).opacity)) < 0.5);
  } finally {
    await page.close();
  }
});

test('the screen fills the stage on common displays, every pixel sharp', { timeout: 8 * TIMEOUT }, async (t) => {
  for (const [width, height] of [[1366, 768], [1920, 1080]])
    for (const deviceScaleFactor of [1, 1.25, 1.5])
      await t.test(`${width} × ${height} at ${deviceScaleFactor}`, async () => {
        const page = await openPage({ demo: '1' }, { width, height, deviceScaleFactor });
        try {
          await waiting(page);
          await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
          const box = await page.evaluate(() => {
            const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
            return { screen: rect('screen'), stage: rect('stage') };
          });
          const { screen, stage } = box;
          const share = Math.max(screen.width / stage.width, screen.height / stage.height);
          assert.ok(share >= 0.8, `the screen takes ${(share * 100).toFixed(1)} % of the stage`);
          assert.ok(screen.width <= stage.width + 0.01 && screen.height <= stage.height + 0.01, 'larger than the stage');
          // Two device pixels or more for each of the screen's: a whole number of them.
          const perPixel = (screen.width * deviceScaleFactor) / 640;
          if (perPixel >= 2) assert.ok(Math.abs(perPixel - Math.round(perPixel)) < 1e-6, `${perPixel} device pixels a pixel`);
          // Sharp: the picture as shown holds no colour the screen does not have (a smoothed edge
          // would mix two). The viewport as shown, in device pixels; the outermost device pixel of
          // the screen, on the stage's black, is left out.
          const shot = decodePng(await page.screenshot());
          const s = await state(page);
          const colours = new Set();
          for (let i = 0; i < s.rgb.length; i += 3) colours.add((s.rgb[i] << 16) | (s.rgb[i + 1] << 8) | s.rgb[i + 2]);
          const [x0, x1] = [Math.ceil(screen.left * deviceScaleFactor) + 1, Math.floor(screen.right * deviceScaleFactor) - 1];
          const [y0, y1] = [Math.ceil(screen.top * deviceScaleFactor) + 1, Math.floor(screen.bottom * deviceScaleFactor) - 1];
          let mixed = 0;
          for (let y = y0; y < y1; y++)
            for (let x = x0; x < x1; x++) {
              const i = (y * shot.width + x) * 3;
              if (!colours.has((shot.rgb[i] << 16) | (shot.rgb[i + 1] << 8) | shot.rgb[i + 2])) mixed++;
            }
          assert.ok(colours.size > 8, 'the screen shows too few colours to tell');
          assert.ok(x1 <= shot.width && y1 <= shot.height, 'the screen is not wholly in view');
          assert.equal(mixed, 0, `${mixed} of ${(x1 - x0) * (y1 - y0)} pixels shown in a colour the screen does not have`);
        } finally {
          await page.close();
        }
      });
});

// The start-up screen's glyphs are built in, made at build time from the page's own cut fonts
// and checked against them: the machine reads no scalable font before its first frame.
test('the first screen comes from the built-in glyphs: no scalable font read before it', { timeout: TIMEOUT }, async () => {
  const page = await chrome.browser.newPage();
  try {
    // Every file the machine opens for reading, seen through the module the page creates.
    await page.evaluateOnNewDocument(() => {
      window.__read = [];
      let create = null;
      const watch = (m) => {
        const open = m.FS.open;
        m.FS.open = (file, flags, ...rest) => {
          const reading = typeof flags === 'number' ? (flags & 3) === 0 : !/[wa+]/.test(flags);
          if (reading && window.typovarn.firstFrameAt == null) window.__read.push(String(file));
          return open.call(m.FS, file, flags, ...rest);
        };
      };
      Object.defineProperty(window, 'createTypovarn', {
        configurable: true,
        get: () => create && ((options) => create({ ...options, preRun: [...options.preRun, watch] })),
        set: (f) => {
          create = f;
        },
      });
    });
    await page.goto(`${server.url}index.html?demo=1`);
    await page.waitForFunction(() => window.typovarn && window.typovarn.firstFrameAt != null,
      { timeout: TIMEOUT, polling: 20 });
    const read = await page.evaluate(() => window.__read);
    // The text cells' 16-dot font has no built-in table in the page and is read: the reads are
    // seen.
    assert.ok(read.some((f) => f.includes('/fonts/X11/')), `the reads were not seen: ${read}`);
    assert.deepEqual(read.filter((f) => /\/fonts\/(truetype|opentype)\//.test(f)), []);
  } finally {
    await page.close();
  }
});

test('scale=N fixes the screen at N device pixels a pixel', { timeout: TIMEOUT }, async () => {
  const page = await openPage({ demo: '1', scale: '1' }, { width: 1920, height: 1080, deviceScaleFactor: 1.25 });
  try {
    await waiting(page);
    const { width, height } = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
    assert.deepEqual([width * 1.25, height * 1.25], [640, 480]);
  } finally {
    await page.close();
  }
});

// ---- Phones and tablets: the on-screen keys, the layout, files; offline and installable ------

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

test('on-screen keys on a phone: in view, typing what the keyboard types, the focus kept on the screen', { timeout: 4 * TIMEOUT }, async (t) => {
  const [partway, saved] = [reference('taps', 0), reference('taps', 1)];
  // The taps are the scripts' keys, as the on-screen keys name them.
  const keys = (script) => script.keys.split(' ').map((k) => BROWSER_KEYS[k] || k);
  const [first, all] = [keys(SCRIPTS.taps[0]), keys(SCRIPTS.taps[1])];
  for (const v of PHONES) {
    await t.test(`${v.name}, ${v.width} × ${v.height}`, async () => {
      const page = await openPage({ demo: '1' }, touch(v));
      try {
        await waiting(page);
        const b = await boxes(page);
        assert.ok(b.coarse && b.padShown, 'no on-screen keys on a touch screen');
        assert.deepEqual(b.keys.map((k) => k.key).sort(),
          ['ArrowDown', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'Enter', 'Escape', 'F1', 'F2', 'F3', 'F4', 'Tab']);
        for (const k of b.keys) {
          assert.ok(k.inView, `${k.key} is not wholly in view`);
          assert.ok(k.width >= 44 && k.height >= 44, `${k.key} is ${k.width} × ${k.height}`);
        }
        assert.ok(b.screen, 'the screen is not wholly in view');
        assert.ok(!b.scrollsSideways, 'the page scrolls sideways');
        for (const code of first) await tapKey(page, code);
        await waitForScreen(page, partway.screen, 'after the taps');
        assert.equal(await focused(page), 'screen', 'a tap took the focus');
        assert.equal(await page.$eval('#away', (e) => getComputedStyle(e).display), 'none');
        for (const code of all.slice(first.length)) await tapKey(page, code);
        await ended(page);
        assertLikeNative(await state(page), saved, 'F2 tapped', true);
        // Every tap one key, as a keyboard's key pressed once, and nothing else.
        assert.deepEqual(await page.evaluate(() => window.typovarn.typed.map((k) => [k.code, k.text, k.flags])),
          all.map((c) => [c, '', 0]));
      } finally {
        await page.close();
      }
    });
  }
});

test('an on-screen key held down repeats as a held key; released, it stops', { timeout: TIMEOUT }, async () => {
  const page = await openPage({ demo: '1', keys: 'Enter' }, touch(PHONES[0]));
  try {
    await waiting(page);
    const r = await page.$eval('#pad button[data-key="ArrowDown"]', (b) => b.getBoundingClientRect().toJSON());
    await page.touchscreen.touchStart(r.x + r.width / 2, r.y + r.height / 2);
    await sleep(1200);
    await page.touchscreen.touchEnd();
    const held = await page.evaluate(() => window.typovarn.typed.map((k) => [k.code, k.flags]));
    await sleep(400);
    assert.equal(await page.evaluate(() => window.typovarn.typed.length), held.length, 'keys after the release');
    // The first press, then repeats flagged as a held key's after the delay (half a second of
    // the 1.2: about 14 at 20 a second; the bounds leave room for a slow machine).
    assert.deepEqual(held[0], ['ArrowDown', 0]);
    assert.ok(held.length >= 5 && held.length <= 20, `${held.length} keys`);
    assert.ok(held.slice(1).every(([c, f]) => c === 'ArrowDown' && f === 16), JSON.stringify(held));
    assert.equal(await focused(page), 'screen');
  } finally {
    await page.close();
  }
});

test('tablets and short windows: the whole screen in view, no sideways scrolling', { timeout: 3 * TIMEOUT }, async (t) => {
  const cases = [
    { width: 768, height: 1024, ...touch({ deviceScaleFactor: 2 }) },
    { width: 1024, height: 768, ...touch({ deviceScaleFactor: 2 }) },
    // A short desktop window: the stage is never taller than the viewport.
    { width: 844, height: 390, deviceScaleFactor: 1 },
    { width: 1280, height: 420, deviceScaleFactor: 1 },
  ];
  for (const v of cases)
    await t.test(`${v.width} × ${v.height}${v.hasTouch ? ', touch' : ''}`, async () => {
      const page = await openPage({ demo: '1' }, v);
      try {
        await waiting(page);
        const b = await boxes(page);
        assert.ok(b.screen, 'the screen is not wholly in view');
        assert.ok(!b.scrollsSideways, 'the page scrolls sideways');
        if (v.hasTouch) assert.ok(b.keys.every((k) => k.inView), 'an on-screen key out of view');
        else assert.equal(b.padShown, false);
      } finally {
        await page.close();
      }
    });
});

test('with a fine pointer the on-screen keys are hidden until toggled; clicked, they type too', { timeout: TIMEOUT }, async () => {
  const page = await openPage({ demo: '1' }, { width: 1366, height: 768 });
  try {
    await waiting(page);
    assert.equal((await boxes(page)).padShown, false);
    assert.equal(await page.$eval('#pad-toggle', (e) => e.getAttribute('aria-pressed')), 'false');
    await page.click('#pad-toggle');
    const b = await boxes(page);
    assert.ok(b.padShown && b.keys.every((k) => k.inView), 'the keys are not shown in view');
    assert.equal(await page.$eval('#pad-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
    // The click on the toggle gave the keys back to the screen; clicks on the row keep them there.
    assert.equal(await focused(page), 'screen');
    await page.click('#pad button[data-key="F1"]');
    await waitForScreen(page, reference('runs', 6).screen, 'F1 clicked');
    assert.equal(await focused(page), 'screen');
    await page.click('#pad-toggle');
    assert.equal((await boxes(page)).padShown, false);
  } finally {
    await page.close();
  }
});

test('files on a phone: the chooser offers every file; a save goes to the share sheet, or downloads', { timeout: 4 * TIMEOUT }, async (t) => {
  const ref = writeBackRef();
  const cases = [
    { name: 'shared', share: 'ok', says: /^Saved: the changed ZEL\.COM went to the app you chose in the share sheet/ },
    { name: 'the share sheet closed', share: 'AbortError', says: /^The save failed \(the share sheet was closed without a choice\): ZEL\.COM was not changed/ },
    { name: 'sharing refused: a download', share: 'NotAllowedError', says: /^Saved: the changed ZEL\.COM was downloaded/ },
    { name: 'no sharing of files: a download', share: null, says: /^Saved: the changed ZEL\.COM was downloaded/ },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await chrome.browser.newPage();
      try {
        await page.setViewport(touch(PHONES[0]));
        // A phone's browser: no file system picker; sharing as CASE says, what is shared recorded.
        await page.evaluateOnNewDocument((share) => {
          delete window.showOpenFilePicker;
          window.__shared = [];
          if (share === null) return;
          navigator.canShare = (data) => !!(data && data.files && data.files.length);
          navigator.share = async (data) => {
            if (share !== 'ok') throw new DOMException('no', share);
            for (const f of data.files) window.__shared.push({ name: f.name, bytes: Array.from(new Uint8Array(await f.arrayBuffer())) });
          };
        }, c.share);
        await page.goto(`${server.url}index.html?${query({ keys: SCRIPTS.write_back.keys })}`);
        await page.waitForFunction(() => window.typovarn && window.typovarn.ready, { timeout: TIMEOUT });
        assert.equal(await page.$eval('#file', (e) => e.accept), '', 'the chooser is narrowed');
        const box = await page.$eval('#open', (e) => e.getBoundingClientRect().toJSON());
        const [chooser] = await Promise.all([
          page.waitForFileChooser({ timeout: 5000 }),
          page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2),
        ]);
        await chooser.accept([fixture('ZEL.COM', ref.input)]);
        await ended(page);
        const s = await state(page);
        const shared = await page.evaluate(() => window.__shared);
        assert.match(await text(page, '#live'), c.says);
        if (c.share === 'AbortError') {
          assert.equal(s.status, 5);
          assert.equal(s.saved, null);
          assert.deepEqual(shared, []);
          return;
        }
        assertLikeNative(s, ref, c.name, true);
        if (c.share === 'ok') {
          assert.equal(shared.length, 1);
          assert.equal(shared[0].name, 'ZEL.COM');
          assert.ok(Buffer.from(shared[0].bytes).equals(ref.file), 'the shared file is not the saved one');
        } else assert.deepEqual(shared, []);
      } finally {
        await page.close();
      }
    });
  }
});

// A site of its own origin for the service worker's tests: their workers and caches stay apart
// from the other tests' and from each other's.
async function ownSite(dir) {
  const own = await serve(dir);
  const page = await chrome.browser.newPage();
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
  scratch = scratch || fs.mkdtempSync(path.join(os.tmpdir(), 'typovarn-page-'));
  const live = fs.mkdtempSync(path.join(scratch, 'site-'));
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

// ---- The page's language ----------------------------------------------------------------------

const CATALOGUES = JSON.parse(fs.readFileSync(path.join(SITE, 'messages.json'), 'utf8'));

// The browser's preferred languages as a user sets them: navigator.languages and Accept-Language.
async function preferLanguages(page, languages) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setUserAgentOverride', { userAgent: await chrome.browser.userAgent(), acceptLanguage: languages });
}

// What a reader sees and hears of the page's own words.
const pageWords = (page) =>
  page.evaluate(() => ({
    lang: document.documentElement.lang,
    chosen: document.getElementById('lang').value,
    lead: document.querySelector('.lead').innerHTML,
    console: document.querySelector('#output h2').textContent,
    keys: document.querySelector('#keys summary').textContent,
    screen: document.getElementById('screen').getAttribute('aria-label'),
    up: document.querySelector('#pad button[data-key="ArrowUp"]').getAttribute('aria-label'),
    pad: document.getElementById('pad').getAttribute('aria-label'),
  }));

function assertWordsOf(words, lang, what) {
  const c = CATALOGUES[lang].page;
  assert.deepEqual(words, { lang, chosen: lang, lead: c.lead, console: c.console, keys: c.keys, screen: c.screen, up: c.padUp, pad: c.pad }, what);
}

// Placeholders of a page entry ({name}) and of a machine line (%s, %ju), in order.
const slots = (s) => [...s.matchAll(/\{\w+\}|%(?:\d+\$)?(?:hh|h|ll|l|j|z|t)?[sdiug]/g)].map((m) => m[0].replace(/^%\d+\$/, '%')).sort();

test('the catalogues: every entry of the English one in the Chinese one and no other, each with its placeholders', () => {
  assert.deepEqual(Object.keys(CATALOGUES).sort(), ['en', 'zh-Hans']);
  const [en, zh] = [CATALOGUES.en, CATALOGUES['zh-Hans']];
  assert.deepEqual(Object.keys(zh).sort(), Object.keys(en).sort());
  for (const part of Object.keys(en)) {
    const missing = Object.keys(en[part]).filter((k) => !Object.hasOwn(zh[part], k));
    const extra = Object.keys(zh[part]).filter((k) => !Object.hasOwn(en[part], k));
    assert.deepEqual({ missing, extra }, { missing: [], extra: [] }, `${part}: keys of the Chinese catalogue`);
    for (const [key, english] of Object.entries(en[part])) {
      assert.deepEqual(slots(zh[part][key]), slots(english), `${part}.${key}: placeholders`);
      if (part === 'machine') assert.equal(english, key, `${part}.${key}: the English is its key`);
    }
  }
  // Every entry the page names is in the English catalogue.
  const source = ['index.html', 'page.js'].map((f) => fs.readFileSync(path.join(__dirname, '..', '..', 'web', f), 'utf8')).join('\n');
  const named = new Set([...source.matchAll(/data-text="(\w+)"|\b(?:t|tell|failure)\('(\w+)'|'(pad[A-Z]\w*)'/g)].map((m) => m[1] || m[2] || m[3]));
  assert.deepEqual([...named].filter((k) => !Object.hasOwn(en.page, k)), [], 'entries named but not in the catalogue');
  // Where the native catalogue has the line, the page's Chinese is its Chinese.
  const po = path.join(__dirname, '..', '..', 'po', 'zh_CN.po');
  if (fs.existsSync(po)) {
    const native = new Map();
    let entry = null, field = null;
    for (const line of fs.readFileSync(po, 'utf8').split('\n')) {
      const m = /^(msgid|msgstr) (".*")$/.exec(line);
      if (m && m[1] === 'msgid') entry = { id: JSON.parse(m[2]), str: '' };
      if (m && m[1] === 'msgstr') entry.str = JSON.parse(m[2]);
      if (m) field = m[1] === 'msgid' ? 'id' : 'str';
      else if (entry && line.startsWith('"')) entry[field] += JSON.parse(line);
      if (m && m[1] === 'msgstr') native.set(entry.id, entry);
    }
    for (const [msgid, msgstr] of Object.entries(zh.machine))
      if (native.has(msgid)) assert.equal(msgstr, native.get(msgid).str, `the native catalogue's Chinese for "${msgid}"`);
  }
});

test('the language follows the browser\'s preferred languages; any Chinese reads the Simplified', { timeout: 3 * TIMEOUT }, async (t) => {
  const cases = [
    ['zh-CN,zh;q=0.9,en;q=0.8', 'zh-Hans'],
    ['zh-TW,zh;q=0.9', 'zh-Hans'],
    ['zh-Hant-HK', 'zh-Hans'],
    ['fr-FR,zh-SG;q=0.8,en;q=0.5', 'zh-Hans'],
    ['en-US,en;q=0.9,zh-CN;q=0.8', 'en'],
    ['de-DE,de;q=0.9', 'en'],
  ];
  for (const [languages, lang] of cases)
    await t.test(`${languages}: ${lang}`, async () => {
      const page = await openPage({}, null, languages);
      try {
        assertWordsOf(await pageWords(page), lang, languages);
      } finally {
        await page.close();
      }
    });
});

test('the switch: the words change at once, the run going on; the choice is kept on reload', { timeout: 3 * TIMEOUT }, async () => {
  const { own, page } = await ownSite(SITE);
  try {
    await preferLanguages(page, 'en-US,en');
    await page.goto(`${own.url}index.html?demo=1`);
    await waiting(page);
    assertWordsOf(await pageWords(page), 'en', 'before the switch');
    // Named in both languages, for a reader of either.
    const named = async () => (await page.accessibility.snapshot({ root: await page.$('#lang') })).name;
    assert.equal(await named(), '语言 Language');
    const frames = await page.evaluate(() => window.typovarn.frames);
    await page.select('#lang', 'zh-Hans');
    await page.waitForFunction(() => document.documentElement.lang === 'zh-Hans', { timeout: 5000 });
    assertWordsOf(await pageWords(page), 'zh-Hans', 'after the switch');
    assert.equal(await named(), '语言 Language');
    // The same run: it takes the next key and ends in the words chosen.
    assert.equal(await stageState(page), 'running');
    assert.ok(await page.evaluate(() => window.typovarn.frames) >= frames);
    await page.focus('#screen');
    await page.keyboard.press('F4');
    await ended(page);
    assert.equal(await text(page, '#outcome'), '不保存退出：ZEL.COM 没有改动。');
    await page.select('#lang', 'en');
    await page.waitForFunction(() => document.documentElement.lang === 'en', { timeout: 5000 });
    assert.equal(await text(page, '#outcome'), 'Quit without saving: ZEL.COM is unchanged.');
    // Kept: Chinese again after a reload, though the browser prefers English.
    await page.select('#lang', 'zh-Hans');
    await page.reload();
    await waiting(page);
    assertWordsOf(await pageWords(page), 'zh-Hans', 'after a reload');
  } finally {
    await page.close();
    await own.close();
  }
});

test('under Chinese: a failed start or a refused setting says the machine\'s cause in Chinese; the program\'s output is the same', { timeout: 6 * TIMEOUT }, async (t) => {
  const cases = [
    { ...SCRIPTS.failures[0], ref: reference('failures', 0),
      says: '程序无法启动：KORVA 3.0 not present（VPC_HOST=off：KORVA 汉字系统没有驻留；取消设置 VPC_HOST 即可让它驻留）',
      err: 'typovarn: VPC_HOST=off：KORVA 汉字系统没有驻留；取消设置 VPC_HOST 即可让它驻留\n' },
    { ...SCRIPTS.failures[3], ref: reference('failures', 3),
      says: '程序无法启动：文件读写错误（ZEL.COM 只有 31 字节，而设置记录需要 36 字节（偏移 32 处的 4 个字节），所以这不是文字处理软件的 ZEL.COM）' },
    { ...SCRIPTS.refusals[0], ref: reference('refusals', 0),
      says: "网址中的设置不被接受：不接受 VPC_ADAPTER='cga'；可接受的值：vga、ega 或 hercules" },
    { ...SCRIPTS.refusals[2], ref: reference('refusals', 2),
      says: "网址中的设置不被接受：VPC_KEYS：无法识别的键 'Bogus'；键名（大小写不限）有 up down left right home end pgup pgdn ins del tab enter esc backspace space f1 ... f12，前面都可以加 shift-、ctrl- 或 alt-，也可以是单个可打印字符" },
  ];
  for (const c of cases)
    await t.test(c.name, async () => {
      const page = await openPage(c.file_bytes ? {} : { demo: '1', ...(c.env || {}), ...(c.keys ? { keys: c.keys } : {}) }, null, 'zh-CN,zh');
      try {
        if (c.file_bytes)
          await page.evaluate((b) => { window.typovarn.openBytes('ZEL.COM', new Uint8Array(b)); }, Array.from(c.ref.input));
        await ended(page);
        const s = await state(page);
        assert.equal(s.status, c.ref.status);
        assert.equal(s.console, c.ref.stdout, 'the program\'s own output');
        assert.equal(await text(page, '#outcome'), c.says);
        assert.equal(await text(page, '#live'), c.says, 'not read out');
        const err = () => stderrText(page);
        const chinese = await err();
        assert.match(chinese, /[\u4e00-\u9fff]/, `the console's cause: ${chinese}`);
        if (c.err) assert.equal(chinese, c.err);
        // In English again at once: the machine's own line.
        await page.select('#lang', 'en');
        await page.waitForFunction(() => document.documentElement.lang === 'en', { timeout: 5000 });
        assert.equal(await err(), c.ref.stderr.replaceAll('FOLDER/', ''));
        assert.match(await text(page, '#outcome'), /^(The program could not start|A setting in the address was refused): /);
      } finally {
        await page.evaluate(() => localStorage.clear());
        await page.close();
      }
    });
  await t.test('a save that fails: the step and the system\'s reason in Chinese', async () => {
    const page = await openPage({ keys: SCRIPTS.write_back.keys }, null, 'zh-CN,zh');
    try {
      await page.evaluate(fakeHandleRun, Array.from(writeBackRef().input), 'write');
      await ended(page);
      assert.equal(await text(page, '#outcome'), '保存失败（write refused）：ZEL.COM 没有改动，也没有运行文字处理软件。');
      const err = await stderrText(page);
      assert.equal(err, 'typovarn: 所选设置未保存到 ZEL.COM：将文件同步到磁盘失败：输入/输出错误；第 32 到 35 字节已恢复为原来的设置记录\n');
    } finally {
      await page.close();
    }
  });
});

// Last, after every other page of the run has loaded and run.
test('no page asked for anything from another origin', () => {
  assert.deepEqual(foreign, []);
});
