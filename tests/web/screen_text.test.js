// The screen in words: the screen's text in the browser's accessibility tree against the native
// build's text of the same screens, the live region after each key, and the four choices beside
// the screen against the native --show of the file, during a run and at its end.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const {
  SCRIPTS, TIMEOUT, reference, demoFile, openPage, waiting, ended, state, BROWSER_KEYS, fixture,
} = require('./lib/page');

const TEXTS = SCRIPTS.screen_texts[0];

// The texts of the native text: lines (ROW ... FONT TEXT, tab-separated), their spaces as the
// browser reads them (around a text left out, within it one).
const nativeTexts = (file) =>
  file.split('\n').filter(Boolean).map((line) => line.split('\t').slice(9).join('\t').trim().replace(/\s+/g, ' ')).filter(Boolean);

// The text the accessibility tree holds under #screen-lines, in its order, and whether the
// section is exposed under its name.
async function treeTexts(page) {
  const session = await page.createCDPSession();
  try {
    const { root } = await session.send('DOM.getDocument', { depth: 0 });
    const backend = async (selector) => {
      const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector });
      return (await session.send('DOM.describeNode', { nodeId })).node.backendNodeId;
    };
    const [lines, section] = [await backend('#screen-lines'), await backend('#screen-text')];
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const texts = [];
    const walk = (n) => {
      if (n.role && n.role.value === 'StaticText' && n.name && n.name.value.trim()) texts.push(n.name.value.trim());
      else for (const id of n.childIds || []) walk(byId.get(id));
    };
    walk(nodes.find((n) => n.backendDOMNodeId === lines));
    const region = nodes.find((n) => n.backendDOMNodeId === section);
    return { texts, region: region && !region.ignored ? `${region.role.value}: ${region.name.value}` : 'ignored' };
  } finally {
    await session.detach();
  }
}

const live = (page) => page.$eval('#live', (e) => e.textContent);
const choices = (page) =>
  page.evaluate(() => ({
    note: document.getElementById('choices-note').textContent,
    lines: [...document.querySelectorAll('#choice-list li')].map((li) => li.textContent),
  }));

// The native --show of BYTES as the page's lines: "宋 Song: 宋体简 00".
function shown(bytes, names) {
  const out = execFileSync(process.env.TYPOVARN_NATIVE, ['--show', '--json', fixture('ZEL.COM', bytes)], { encoding: 'utf8' });
  return JSON.parse(out).typefaces.map((f, i) => names(f, i));
}
const english = (f) => `${f.typeface} ${f.name}: ${f.library}`;
const CHINESE = ['宋体', '仿宋', '黑体', '楷体'];
const chinese = (f, i) => `${f.typeface}（${CHINESE[i]}）：${f.library}`;

// What a sighted user sees change with each key of the script, in words; the first screen says
// nothing (the landing's words gone).
const SAID = [
  '',
  'Typeface 仿 Fangsong: 仿宋简 01. Preview in 仿宋简 01.',
  'Library 仿宋简 01.',
  'Library 黑体简 02. Preview in 黑体简 02.',
  'Library 楷体简 03. Preview in 楷体简 03.',
  'Taken: 仿 Fangsong: 楷体简 03.',
  'About box: KORVA 3.0 ZEL字体设置 版本１．０ 版权所有 (C) typovarn 版权年份：2026年 制作：typovarn 开发组',
  'About box closed.',
  'Typeface 宋 Song: 宋体简 00. Preview in 宋体简 00.',
];

test('the screen\'s text is in the accessibility tree as the program drew it, and each key says what changed', { timeout: 2 * TIMEOUT }, async () => {
  const ref = reference('screen_texts', 0);
  const keys = TEXTS.keys.split(' ');
  assert.equal(ref.texts.length, keys.length, 'the native run\'s screens');
  assert.equal(SAID.length, keys.length);
  const page = await openPage({ demo: 1 });
  try {
    for (const [i, key] of keys.entries()) {
      await waiting(page);
      const tree = await treeTexts(page);
      assert.equal(tree.region, 'region: The screen\'s text', `screen ${i}`);
      assert.deepEqual(tree.texts, nativeTexts(ref.texts[i]), `the screen before key ${i} (${key})`);
      assert.equal(await live(page), SAID[i], `said before key ${i} (${key})`);
      await page.keyboard.press(BROWSER_KEYS[key] || key);
    }
    await ended(page);
    const s = await state(page);
    assert.ok(s.saved && s.saved.equals(ref.file), 'saved as natively');
    const saved = shown(s.saved, english);
    assert.match(await live(page), new RegExp(`^Saved: the changed ZEL\\.COM was downloaded.* Saved in ZEL\\.COM: ${saved.join('; ')}$`));
    assert.deepEqual(await choices(page), { note: 'Saved in ZEL.COM:', lines: saved });
  } finally {
    await page.close();
  }
});

test('after the keys of a script, the screen\'s text is its last screen and the live region says what the keys changed', { timeout: TIMEOUT }, async () => {
  const ref = reference('screen_texts', 0);
  const keys = TEXTS.keys.split(' ');
  // The script without its last key (F2): the program waits on the last screen.
  const page = await openPage({ demo: 1, keys: keys.slice(0, -1).join(' ') });
  try {
    await waiting(page);
    assert.deepEqual((await treeTexts(page)).texts, nativeTexts(ref.texts[keys.length - 1]));
    // Back on the first typeface, as on the first screen: only the choice taken on the way.
    assert.equal(await live(page), 'Taken: 仿 Fangsong: 楷体简 03.');
  } finally {
    await page.close();
  }
});

test('the four choices beside the screen follow the program, and at the end say what the file holds', { timeout: 2 * TIMEOUT }, async (t) => {
  const demo = demoFile();
  for (const [languages, names, words] of [
    ['en-US,en', english, { run: 'On the screen now (F2 saves):', kept: 'Nothing was saved; ZEL.COM holds:', taken: 'Taken: 仿 Fangsong: 黑体简 02.' }],
    ['zh-CN,zh', chinese, { run: '屏幕上现在的选择（F2 保存）：', kept: '没有保存；ZEL.COM 中仍是：', taken: '已选定：仿（仿宋）：黑体简 02。' }],
  ])
    await t.test(languages, async () => {
      const page = await openPage({ demo: 1 }, null, languages);
      try {
        await waiting(page);
        const held = shown(demo, names);
        assert.deepEqual(await choices(page), { note: words.run, lines: held }, 'the file open');
        // The second typeface takes the next library: the list follows once it is taken.
        for (const key of ['ArrowDown', 'Enter', 'ArrowDown']) {
          await page.keyboard.press(key);
          await waiting(page);
        }
        assert.deepEqual((await choices(page)).lines, held, 'not taken yet');
        await page.keyboard.press('Enter');
        await waiting(page);
        const taken = held.slice();
        taken[1] = names({ typeface: '仿', name: 'Fangsong', library: '黑体简 02' }, 1);
        assert.deepEqual((await choices(page)).lines, taken, 'taken');
        assert.equal(await live(page), words.taken);
        // Quit without saving: the file holds what it held.
        await page.keyboard.press('F4');
        await ended(page);
        assert.equal((await state(page)).saved, null);
        assert.deepEqual(await choices(page), { note: words.kept, lines: held }, 'the end');
        assert.ok((await live(page)).endsWith(`${words.kept} ${held.join(languages.startsWith('zh') ? '；' : '; ')}`), await live(page));
      } finally {
        await page.close();
      }
    });
});
