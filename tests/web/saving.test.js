// Saving from the page: in place through a file handle, as a download, through a phone's share
// sheet; what the page says of each, and of a save that fails.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const {
  SCRIPTS, TIMEOUT, env, writeBackRef, demoFile, query, openPage, settle,
  ended, state, assertLikeNative, fakeHandleRun, stageState, text, fixture, question,
  pageText, PHONES, touch,
} = require('./lib/page');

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
        // Read out with what the file holds after it, where the program had read the file.
        const outcome = await text(page, '#outcome');
        const holds = await page.evaluate(() => [document.getElementById('choices-note').textContent,
          ...[...document.querySelectorAll('#choice-list li')].map((li) => li.textContent)]);
        const said = holds[0] ? `${outcome} ${holds[0]} ${holds.slice(1).join('; ')}` : outcome;
        assert.equal(live, said, 'the result shown is not the one read out');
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
      const page = await env.chrome.browser.newPage();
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
        await page.goto(`${env.server.url}index.html?${query({ keys: SCRIPTS.write_back.keys })}`);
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
