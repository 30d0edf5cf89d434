// The page's layout: the screen as large as the stage allows and sharp, on desktops, tablets
// and short windows; the result in view at the end of a run.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { decodePng } = require('./lib/png');
const {
  TIMEOUT, openPage, waiting, ended, state, touch, boxes,
} = require('./lib/page');

test('at 1366 × 657 the result and "Run again" are in view after F2', { timeout: TIMEOUT }, async () => {
  const page = await openPage({ demo: '1', keys: 'Enter Down Enter F2' }, { width: 1366, height: 657 });
  try {
    await ended(page);
    const inView = await page.evaluate(() => ['outcome', 'again'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    }));
    assert.deepEqual(inView, [true, true]);
    // Dimmed: the last picture no longer looks live.
    assert.ok(Number(await page.$eval('#screen', (e) => getComputedStyle(e).opacity)) < 0.5);
  } finally {
    await page.close();
  }
});

test('the screen fills the stage on common displays, every pixel sharp', { timeout: 8 * TIMEOUT }, async (t) => {
  for (const [width, height] of [[1366, 768], [1920, 1080]])
    for (const deviceScaleFactor of [1, 1.25, 1.5])
      await t.test(`${width} × ${height} at ${deviceScaleFactor}`, async () => {
        const page = await openPage({ demo: '1' }, { width, height, deviceScaleFactor });
        try {
          await waiting(page);
          await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
          const box = await page.evaluate(() => {
            const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
            return { screen: rect('screen'), stage: rect('stage') };
          });
          const { screen, stage } = box;
          const share = Math.max(screen.width / stage.width, screen.height / stage.height);
          assert.ok(share >= 0.8, `the screen takes ${(share * 100).toFixed(1)} % of the stage`);
          assert.ok(screen.width <= stage.width + 0.01 && screen.height <= stage.height + 0.01, 'larger than the stage');
          // Two device pixels or more for each of the screen's: a whole number of them.
          const perPixel = (screen.width * deviceScaleFactor) / 640;
          if (perPixel >= 2) assert.ok(Math.abs(perPixel - Math.round(perPixel)) < 1e-6, `${perPixel} device pixels a pixel`);
          // Sharp: the picture as shown holds no colour the screen does not have (a smoothed edge
          // would mix two). The viewport as shown, in device pixels; the outermost device pixel of
          // the screen, on the stage's black, is left out.
          const shot = decodePng(await page.screenshot());
          const s = await state(page);
          const colours = new Set();
          for (let i = 0; i < s.rgb.length; i += 3) colours.add((s.rgb[i] << 16) | (s.rgb[i + 1] << 8) | s.rgb[i + 2]);
          const [x0, x1] = [Math.ceil(screen.left * deviceScaleFactor) + 1, Math.floor(screen.right * deviceScaleFactor) - 1];
          const [y0, y1] = [Math.ceil(screen.top * deviceScaleFactor) + 1, Math.floor(screen.bottom * deviceScaleFactor) - 1];
          let mixed = 0;
          for (let y = y0; y < y1; y++)
            for (let x = x0; x < x1; x++) {
              const i = (y * shot.width + x) * 3;
              if (!colours.has((shot.rgb[i] << 16) | (shot.rgb[i + 1] << 8) | shot.rgb[i + 2])) mixed++;
            }
          assert.ok(colours.size > 8, 'the screen shows too few colours to tell');
          assert.ok(x1 <= shot.width && y1 <= shot.height, 'the screen is not wholly in view');
          assert.equal(mixed, 0, `${mixed} of ${(x1 - x0) * (y1 - y0)} pixels shown in a colour the screen does not have`);
        } finally {
          await page.close();
        }
      });
});

test('scale=N fixes the screen at N device pixels a pixel', { timeout: TIMEOUT }, async () => {
  const page = await openPage({ demo: '1', scale: '1' }, { width: 1920, height: 1080, deviceScaleFactor: 1.25 });
  try {
    await waiting(page);
    const { width, height } = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
    assert.deepEqual([width * 1.25, height * 1.25], [640, 480]);
  } finally {
    await page.close();
  }
});

// ---- Phones and tablets: the on-screen keys, the layout, files; offline and installable ------

test('tablets and short windows: the whole screen in view, no sideways scrolling', { timeout: 3 * TIMEOUT }, async (t) => {
  const cases = [
    { width: 768, height: 1024, ...touch({ deviceScaleFactor: 2 }) },
    { width: 1024, height: 768, ...touch({ deviceScaleFactor: 2 }) },
    // A short desktop window: the stage is never taller than the viewport.
    { width: 844, height: 390, deviceScaleFactor: 1 },
    { width: 1280, height: 420, deviceScaleFactor: 1 },
  ];
  for (const v of cases)
    await t.test(`${v.width} × ${v.height}${v.hasTouch ? ', touch' : ''}`, async () => {
      const page = await openPage({ demo: '1' }, v);
      try {
        await waiting(page);
        const b = await boxes(page);
        assert.ok(b.screen, 'the screen is not wholly in view');
        assert.ok(!b.scrollsSideways, 'the page scrolls sideways');
        if (v.hasTouch) assert.ok(b.keys.every((k) => k.inView), 'an on-screen key out of view');
        else assert.equal(b.padShown, false);
      } finally {
        await page.close();
      }
    });
});
