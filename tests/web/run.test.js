// The page's runs in Debian's Chromium, headless, against the native program run headless on the
// same key scripts and the same demo bytes (references written by native.py): the canvas's
// pixels, the console text, the saved bytes and the exit status must all be the native ones.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {
  SITE, SCRIPTS, TIMEOUT, env, reference, demoFile, openPage, settle,
  waiting, ended, stderrText, state, assertLikeNative, BROWSER_KEYS, waitForScreen, text,
  chord, sleep, scratchDir, ownSite, stageState,
} = require('./lib/page');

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

test('refused settings: the native message, status 2, nothing started', { timeout: 4 * TIMEOUT }, async (t) => {
  const cases = SCRIPTS.refusals.map((c, i) => ({ ...c, ref: reference('refusals', i) }));
  // A snapshot is a file, which a page cannot write: refused in the page alone.
  cases.push({ name: 'a snapshot in the key script', keys: 'snap:shot.png Esc',
    ref: { status: 2, stderr: "VPC_KEYS: 'snap:shot.png' has no meaning in a web page, which writes no files; leave it out\n" } });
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

// The start-up screen's glyphs are built in, made at build time from the page's own cut fonts
// and checked against them: the machine reads no scalable font before its first frame, and the
// page loads those (fonts.data) after it.
test('the first screen comes from the built-in glyphs; the fonts loaded after it are read only once they came, keys typed before waiting for them', { timeout: 2 * TIMEOUT }, async () => {
  const later = fontsOfLater();
  assert.ok(later.length >= 5, `fonts loaded after the first frame: ${later}`);
  const page = await env.chrome.browser.newPage();
  try {
    // Every file the machine opens for reading, and when, seen through the module the page creates.
    await page.evaluateOnNewDocument(() => {
      window.__read = [];
      let create = null;
      const watch = (m) => {
        const open = m.FS.open;
        m.FS.open = (file, flags, ...rest) => {
          const reading = typeof flags === 'number' ? (flags & 3) === 0 : !/[wa+]/.test(flags);
          if (reading) window.__read.push({ file: String(file), at: performance.now(), framed: window.typovarn.firstFrameAt != null });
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
    // The later fonts held on their way (from the server: no worker of an earlier page's
    // answers) until the keys are typed.
    let held = null;
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('/fonts.data') ? (held = r) : r.continue()));
    await page.goto(`${env.server.url}index.html?demo=1`);
    await waiting(page);
    const c = SCRIPTS.runs.findIndex((r) => r.keys === 'Down Down Enter Down*7');
    const before = await state(page);
    for (const key of ['Down', 'Down', 'Enter', ...Array(7).fill('Down')]) await page.keyboard.press(BROWSER_KEYS[key] || key);
    await sleep(300);
    assert.ok(held, 'the later fonts were not asked for');
    assert.equal(await page.evaluate(() => window.typovarn.fontsAt), null);
    assert.ok((await state(page)).rgb.equals(before.rgb), 'the program drew before its fonts came');
    // Keys held for the fonts are keys to come: the program is not waiting for one.
    assert.equal(await page.evaluate(() => window.typovarn.waiting), false, 'waiting for a key while keys were held');
    held.continue();
    await waitForScreen(page, reference('runs', c).screen, SCRIPTS.runs[c].name);
    const [read, came] = await page.evaluate(() => [window.__read, window.typovarn.fontsAt]);
    // The text cells' 16-dot font has no built-in table in the page and is read: the reads are
    // seen.
    assert.ok(read.some((r) => r.file.includes('/fonts/X11/') && !r.framed), `the reads were not seen: ${JSON.stringify(read)}`);
    assert.deepEqual(read.filter((r) => !r.framed && /\/fonts\/(truetype|opentype)\//.test(r.file)), [], 'a scalable font read before the first frame');
    const early = read.filter((r) => later.some((f) => r.file.endsWith(`/${f}`)) && r.at < came);
    assert.deepEqual(early, [], 'a font read before it came');
  } finally {
    await page.close();
  }
});

// The fonts the page loads after the first frame: typovarn.data's index names them.
function fontsOfLater() {
  const pack = fs.readFileSync(path.join(SITE, 'typovarn.data'));
  const index = JSON.parse(pack.subarray(4, 4 + pack.readUInt32LE(0)).toString('utf8'));
  return index.filter((f) => f.rest).map((f) => f.path);
}

test('without the machine\'s script the page says the program could not start', { timeout: TIMEOUT }, async () => {
  const broken = fs.mkdtempSync(path.join(scratchDir(), 'site-'));
  fs.cpSync(SITE, broken, { recursive: true });
  fs.rmSync(path.join(broken, 'typovarn.js'));
  const { own, page } = await ownSite(broken);
  try {
    await page.goto(`${own.url}index.html?demo=1`);
    // Within the test's own time, so that a page that never says it fails the test here.
    await page.waitForFunction(() => document.body.dataset.status !== undefined || document.getElementById('outcome').textContent,
      { timeout: TIMEOUT / 4, polling: 50 });
    assert.match(await text(page, '#outcome'), /^The program could not start: /);
    assert.equal(await stageState(page), 'ended');
  } finally {
    await page.close();
    await own.close();
  }
});
