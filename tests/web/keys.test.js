// The keys and the focus: the screen's during a run, handed back by Ctrl+/, the page's before a
// file and after a run; leaving the page asks once a run has had a key.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const {
  TIMEOUT, openPage, waiting, ended, state, stageState, text, focused,
  question, chord,
} = require('./lib/page');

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
      assert.equal(await focused(page), 'console');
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

test('Tab passes each control once; a run\'s start leaves nothing of the landing in the live region', { timeout: TIMEOUT }, async () => {
  const page = await openPage({});
  try {
    // A key before a file: the landing's message, read out.
    await page.focus('#screen');
    await page.keyboard.press('ArrowDown');
    assert.match(await text(page, '#live'), /^No file is open yet/);
    // From the top of the page, every stop of the Tab order until it leaves the page.
    await page.evaluate(() => {
      const top = document.querySelector('h1');
      top.tabIndex = -1;
      top.focus();
    });
    const stops = [];
    for (let i = 0; i < 40; i++) {
      await page.keyboard.press('Tab');
      const stop = await page.evaluate(() => {
        const e = document.activeElement;
        return e === document.body ? null : e.id || e.tagName + (e.dataset.do ? `[data-do=${e.dataset.do}]` : '');
      });
      if (stop === null) break;
      stops.push(stop);
    }
    assert.deepEqual(stops.filter((s, i) => stops.indexOf(s) !== i), [], `a stop twice: ${stops}`);
    for (const control of ['open', 'demo', 'pad-toggle', 'about-open', 'lang', 'screen'])
      assert.ok(stops.includes(control), `${control} is not in the Tab order: ${stops}`);
    assert.deepEqual(stops.filter((s) => s.includes('data-do')), [], `the landing's buttons are in the Tab order: ${stops}`);
    await page.click('#demo');
    await waiting(page);
    assert.equal(await text(page, '#live'), '');
  } finally {
    await page.close();
  }
});
