// The program nested deeper than the page's stacks hold (the About box opened from itself, from
// a key script or one key at a time): the run ends as natively, with the machine's line and
// status 5, not with the browser's stack overflow or Asyncify's abort.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { SITE, TIMEOUT, openPage, waiting, ended, stderrText, state, text } = require('./lib/page');

const CATALOGUES = JSON.parse(fs.readFileSync(path.join(SITE, 'messages.json'), 'utf8'));
const LINE = "the program's stack ran out; the run was stopped where it was";

async function assertStopped(page, lang) {
  await ended(page);
  const s = await state(page);
  assert.equal(s.status, 5);
  assert.equal(s.saved, null);
  const machine = CATALOGUES[lang].machine;
  assert.equal((await stderrText(page)).trim(), machine[LINE]);
  const console = await text(page, '#console');
  assert.doesNotMatch(console, /Aborted|RuntimeError|RangeError|call stack/);
  const words = CATALOGUES[lang].page.stopped.replace('{why}', machine[LINE]);
  assert.ok((await text(page, '#outcome')).startsWith(words), await text(page, '#outcome'));
}

test('a key script nesting the About box past the stack ends with the machine\'s line', { timeout: 2 * TIMEOUT }, async (t) => {
  for (const [keys, languages, lang] of [['F1*5000', 'en-US,en', 'en'], ['F1*100000', 'zh-CN,zh', 'zh-Hans']])
    await t.test(`${keys}, ${lang}`, async () => {
      const page = await openPage({ demo: 1, keys }, null, languages);
      try {
        await assertStopped(page, lang);
      } finally {
        await page.close();
      }
    });
});

test('F1 typed again and again, each while the program waits, ends with the machine\'s line', { timeout: 4 * TIMEOUT }, async () => {
  const page = await openPage({ demo: 1 });
  try {
    await waiting(page);
    // Each key a wait of its own: Asyncify keeps the whole nest at every one.
    const typed = await page.evaluate(async () => {
      const canvas = document.getElementById('screen');
      // True once DONE, false after 5 s without (a run broken off inside the machine).
      const until = (done) => new Promise((resolve) => {
        const end = performance.now() + 5000;
        const look = () => (done() ? resolve(true) : performance.now() > end ? resolve(false) : setTimeout(look, 0));
        look();
      });
      // Ended, or broken off (an abort leaves no status).
      const over = () => document.body.dataset.status !== undefined ||
        /Aborted|RangeError|call stack/.test(document.getElementById('console').textContent);
      let n = 0;
      for (; n < 20000 && !over(); n++) {
        canvas.dispatchEvent(new KeyboardEvent('keydown', { key: 'F1', code: 'F1', bubbles: true }));
        if (!(await until(() => window.typovarn.waiting || over()))) break;
      }
      return n;
    });
    assert.ok(typed > 2000, `stopped after ${typed} keys`);
    await assertStopped(page, 'en');
  } finally {
    await page.close();
  }
});
