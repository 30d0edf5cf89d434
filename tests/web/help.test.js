// Help where a newcomer looks: the screen's words and keys beside the screen, in the page's
// language; the page's own About, with the build's version, the licence and the fonts' notices.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { SITE, TIMEOUT, openPage, waiting, text, focused } = require('./lib/page');

const CATALOGUES = JSON.parse(fs.readFileSync(path.join(SITE, 'messages.json'), 'utf8'));
// The program's own words on its main screen, as it writes them.
const SCREEN_WORDS = ['字体', '字库', '汉字系统', '使用说明', 'F1:版本信息', 'F2:保存退出', 'F3:保存执行', 'F4:放弃设置'];

test('at 1366 × 768 the screen\'s words and keys are in view beside the screen, in the page\'s language', { timeout: 2 * TIMEOUT }, async (t) => {
  for (const [languages, lang] of [['en-US,en', 'en'], ['zh-CN,zh', 'zh-Hans']])
    await t.test(lang, async () => {
      const page = await openPage({ demo: '1' }, { width: 1366, height: 768 }, languages);
      try {
        await waiting(page);
        const help = await page.evaluate(() => {
          const rect = (e) => e.getBoundingClientRect().toJSON();
          // The part of an entry in the page's language, as shown.
          const shown = (e) => [...e.children].filter((c) => getComputedStyle(c).display !== 'none');
          return {
            box: rect(document.getElementById('help')),
            screen: rect(document.getElementById('screen')),
            scrolled: scrollY,
            view: [innerWidth, innerHeight],
            words: [...document.querySelectorAll('#help dt')].map((dt) => dt.textContent),
            meanings: [...document.querySelectorAll('#help dd, #help p')].map((e) => shown(e).map((s) => [s.lang, s.innerHTML])),
          };
        });
        const { box, screen } = help;
        assert.equal(help.scrolled, 0);
        assert.ok(box.top >= 0 && box.left >= 0 && box.bottom <= help.view[1] && box.right <= help.view[0],
          `the help lies at ${JSON.stringify(box)}, out of view`);
        assert.ok(box.left >= screen.right || box.top >= screen.bottom, 'the help is not beside or under the screen');
        assert.deepEqual(help.words, SCREEN_WORDS);
        const c = CATALOGUES[lang].page;
        assert.deepEqual(help.meanings,
          ['helpTypefaces', 'helpFonts', 'helpPreview', 'helpUsage', 'helpF1', 'helpF2', 'helpF3', 'helpF4', 'helpKeys', 'leave']
            .map((key) => [[lang, c[key]]]));
      } finally {
        await page.close();
      }
    });
});

test('the page\'s About: the build\'s version, the licence and the fonts\' notices', { timeout: TIMEOUT }, async () => {
  const page = await openPage({});
  try {
    await page.click('#about-open');
    await page.waitForSelector('#about[open]', { timeout: 5000 });
    // The version the service worker was written with.
    const worker = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
    const site = JSON.parse(/^const SITE = (.*);$/m.exec(worker)[1]);
    assert.match(site.version, /^[0-9a-f]{16}$/);
    assert.equal(await text(page, '#version'), site.version);
    const links = await page.$$eval('#about a', (as) => as.filter((a) => a.checkVisibility()).map((a) => a.getAttribute('href')));
    assert.deepEqual(links.sort(), ['LICENSE.txt', 'fonts.txt']);
    const got = await page.evaluate((names) => Promise.all(names.map((n) => fetch(n).then((r) => (r.ok ? r.text() : `HTTP ${r.status}`)))), links);
    assert.equal(got[0], fs.readFileSync(path.join(__dirname, '..', '..', 'LICENSE'), 'utf8'));
    assert.match(got[1], /licen[cs]e/i);
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#about', (d) => d.open), false);
    assert.equal(await focused(page), 'about-open');
  } finally {
    await page.close();
  }
});

