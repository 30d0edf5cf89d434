// Opening a file in the page: the Open button, a file dropped on it, a name other than ZEL.COM
// asked about first, a run that has had keys kept unless the user chooses to lose it.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {
  REFERENCE, SCRIPTS, TIMEOUT, env, sleep, demoFile, openPage, settle,
  waiting, state, fakeHandleRun, stageState, text, fixture, choose, dragOnScreen,
  question,
} = require('./lib/page');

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
        assert.ok(page.url().startsWith(env.server.url), 'the drop left the page');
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

// Everything the live region says from now on.
const hear = (page) =>
  page.evaluate(() => {
    window.__heard = [];
    const live = document.getElementById('live');
    new MutationObserver(() => window.__heard.push(live.textContent)).observe(live, { childList: true, characterData: true, subtree: true });
  });

test('once a run has had a key, the demo button, opening or dropping another file ask first, Cancel the default', { timeout: 4 * TIMEOUT }, async (t) => {
  const other = () => fixture('ZEL.COM', demoFile());
  const ways = {
    'the demo button': (page) => page.click('#demo'),
    'a file opened': (page) => choose(page, 'ZEL.COM', demoFile()),
    'a file dropped': (page) => dragOnScreen(page, { files: [other()] }),
  };
  for (const [way, give] of Object.entries(ways))
    for (const answer of ['Enter', 'Escape', 'yes'])
      await t.test(`${way}, ${answer}`, async () => {
        const page = await openPage({ demo: '1' });
        try {
          await waiting(page);
          // The font list open: the run holds a choice in the making.
          await page.keyboard.press('Enter');
          await waiting(page);
          const before = await state(page);
          await hear(page);
          await give(page);
          await page.waitForSelector('#confirm[open]', { timeout: 5000 });
          assert.match(await text(page, '#confirm-text'), /not saved/);
          assert.equal(await page.evaluate(() => document.activeElement.value), '', 'Cancel is not the default');
          assert.equal(await stageState(page), 'running');
          if (answer === 'yes') await page.click('#confirm-yes');
          else await page.keyboard.press(answer);
          if (answer === 'yes') {
            // A new run on the file, from its main screen.
            await page.waitForFunction((n) => window.typovarn.frames > n, { timeout: TIMEOUT }, before.frames);
            await waiting(page);
            assert.equal(await stageState(page), 'running');
            assert.notDeepEqual((await state(page)).rgb, before.rgb, 'the old run goes on');
          } else {
            await sleep(300);
            const after = await state(page);
            assert.ok(after.rgb.equals(before.rgb) && after.waiting, 'the run did not go on as it was');
            assert.match(await text(page, '#notice'), /was not opened: the run goes on/);
          }
          const heard = await page.evaluate(() => window.__heard);
          assert.deepEqual(heard.filter((h) => /Quit without saving/.test(h)), [], `read out: ${heard}`);
        } finally {
          await page.close();
        }
      });
  await t.test('no key yet: the demo button opens it again at once', async () => {
    const page = await openPage({ demo: '1' });
    try {
      await waiting(page);
      const frames = await page.evaluate(() => window.typovarn.frames);
      await page.click('#demo');
      await page.waitForFunction((n) => window.typovarn.frames > n, { timeout: TIMEOUT }, frames);
      assert.equal(await page.evaluate(() => document.getElementById('confirm').open), false);
    } finally {
      await page.close();
    }
  });
});
