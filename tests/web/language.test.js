// The page's language: the catalogues, the browser's preferred languages, the switch, and the
// machine's causes in Chinese.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {
  SITE, SCRIPTS, TIMEOUT, reference, writeBackRef, openPage, waiting, ended,
  stderrText, state, fakeHandleRun, stageState, text, ownSite, preferLanguages,
} = require('./lib/page');

const CATALOGUES = JSON.parse(fs.readFileSync(path.join(SITE, 'messages.json'), 'utf8'));

// What a reader sees and hears of the page's own words: of each element naming an entry, the
// part in the page's language (the one shown); the screen's name as the browser gives it.
async function pageWords(page) {
  const words = await page.evaluate(() => {
    const shown = (selector) => {
      const parts = [...document.querySelector(selector).children].filter((e) => getComputedStyle(e).display !== 'none');
      return parts.length === 1 ? parts[0].innerHTML : `${parts.length} parts shown`;
    };
    return {
      lang: document.documentElement.lang,
      chosen: document.getElementById('lang').value,
      lead: shown('.lead'),
      console: shown('#output h2'),
      help: shown('#help-title'),
      up: shown('#pad button[data-key="ArrowUp"] .quiet'),
      pad: shown('#pad-name'),
    };
  });
  const screen = await page.accessibility.snapshot({ root: await page.$('#screen'), interestingOnly: false });
  return { ...words, screen: screen.name };
}

function assertWordsOf(words, lang, what) {
  const c = CATALOGUES[lang].page;
  assert.deepEqual(words, { lang, chosen: lang, lead: c.lead, console: c.console, help: c.helpTitle, screen: c.screen, up: c.padUp, pad: c.pad }, what);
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
  const web = path.join(__dirname, '..', '..', 'web');
  const source = ['index.html', ...fs.readdirSync(path.join(web, 'page')).map((f) => path.join('page', f))]
    .map((f) => fs.readFileSync(path.join(web, f), 'utf8')).join('\n');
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
      err: 'VPC_HOST=off：KORVA 汉字系统没有驻留；取消设置 VPC_HOST 即可让它驻留\n' },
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
      assert.equal(err, '所选设置未保存到 ZEL.COM：将文件同步到磁盘失败：输入/输出错误；第 32 到 35 字节已恢复为原来的设置记录\n');
    } finally {
      await page.close();
    }
  });
});

// Last, after every other page of the run has loaded and run.
