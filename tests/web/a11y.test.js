// The page with axe-core (npm) in every state a visitor meets: the landing, the About, a run, the
// on-screen keys, the question before a run is lost, the keys handed back (Ctrl+/), the end of a
// run and the question about a file of another name; in both languages, light and dark. Every
// rule axe has, its experimental ones too, up to WCAG's AA (contrast 4.5:1, not AAA's 7:1): no
// violation of any impact.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const axe = require('axe-core');
const { TIMEOUT, openPage, waiting, ended, chord, question } = require('./lib/page');

// Axe's violations on PAGE, each as "impact rule: the elements".
async function violations(page) {
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(axe.source);
  return page.evaluate(async () => {
    const rules = Object.fromEntries(window.axe.getRules().map((r) => [r.ruleId, { enabled: !r.tags.includes('wcag2aaa') }]));
    const result = await window.axe.run(document, { rules, resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.impact} ${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

test('axe-core finds nothing in any state, in either language, light or dark', { timeout: 8 * TIMEOUT }, async (t) => {
  for (const [languages, lang] of [['en-US,en', 'en'], ['zh-CN,zh', 'zh-Hans']])
    for (const scheme of ['light', 'dark'])
      await t.test(`${lang}, ${scheme}`, async () => {
        const page = await openPage({}, { width: 1366, height: 768 }, languages);
        try {
          await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
          const found = {};
          const check = async (state) => {
            found[state] = await violations(page);
          };
          await check('the landing');
          assert.ok((await page.$eval('meta[name="description"]', (m) => m.content)).length > 40, 'no description');
          await page.click('#about-open');
          await check('the About');
          await page.keyboard.press('Escape');
          await page.click('#demo');
          await waiting(page);
          await check('a run');
          await page.click('#pad-toggle');
          await check('the on-screen keys');
          await page.click('#pad-toggle');
          await page.click('#screen');
          await page.keyboard.press('Enter');
          await waiting(page);
          await page.click('#demo');
          await page.waitForSelector('#confirm[open]');
          await check('the question before a run is lost');
          await page.keyboard.press('Escape');
          await page.click('#screen');
          await chord(page, 'Control', 'Slash');
          await check('after Ctrl+/');
          // The font list closed, then the program quit.
          await page.click('#screen');
          await page.keyboard.press('Escape');
          await page.keyboard.press('F4');
          await ended(page);
          await check('the end of a run');
          page.evaluate(() => { window.typovarn.openBytes('shot.png', new Uint8Array(64)); });
          await question(page);
          await check('the question about a file of another name');
          assert.deepEqual(Object.fromEntries(Object.entries(found).filter(([, v]) => v.length)), {});
        } finally {
          await page.close();
        }
      });
});
