// The on-screen keys: on a phone, held down, and toggled on a desktop.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const {
  SCRIPTS, TIMEOUT, sleep, reference, openPage, waiting, ended, state,
  assertLikeNative, BROWSER_KEYS, waitForScreen, focused, PHONES, touch, boxes, tapKey,
} = require('./lib/page');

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

test('on a phone held upright the ring that shows the screen has the keys is wholly in view, off the picture', { timeout: TIMEOUT }, async () => {
  const page = await openPage({ demo: '1' }, touch(PHONES[0]));
  try {
    await waiting(page);
    const ring = await page.evaluate(() => {
      const stage = document.getElementById('stage');
      const style = getComputedStyle(stage);
      const [width, offset] = [parseFloat(style.outlineWidth), parseFloat(style.outlineOffset)];
      const box = stage.getBoundingClientRect();
      const picture = document.getElementById(stage.classList.contains('smooth') ? 'picture' : 'screen').getBoundingClientRect();
      // The outline from OFFSET outside the border edge to OFFSET + WIDTH outside it.
      const grow = (r, by) => ({ left: r.left - by, top: r.top - by, right: r.right + by, bottom: r.bottom + by });
      return { keys: stage.classList.contains('keys'), style: style.outlineStyle, outer: grow(box, offset + width), inner: grow(box, offset), picture: picture.toJSON(), view: [innerWidth, innerHeight] };
    });
    assert.ok(ring.keys && ring.style === 'solid', 'no ring while the screen has the keys');
    const { outer, inner, picture } = ring;
    assert.ok(outer.left >= 0 && outer.right <= ring.view[0] && outer.top >= 0, `the ring is cut off: ${JSON.stringify(outer)}`);
    assert.ok(picture.left >= inner.left && picture.right <= inner.right && picture.top >= inner.top && picture.bottom <= inner.bottom,
      `the ring lies over the picture: ${JSON.stringify({ inner, picture })}`);
  } finally {
    await page.close();
  }
});
