// The page's layout: the screen as large as the stage allows and sharp, on desktops, tablets
// and short windows; the result in view at the end of a run; nothing that moves.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { decodePng } = require('./lib/png');
const {
  TIMEOUT, env, sleep, openPage, waiting, ended, state, PHONES, touch, boxes, tapKey, preferLanguages,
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
    const picture = await page.$eval('#stage', (e) => (e.classList.contains('smooth') ? '#picture' : '#screen'));
    assert.ok(Number(await page.$eval(picture, (e) => getComputedStyle(e).opacity)) < 0.5);
  } finally {
    await page.close();
  }
});

// The box of the screen as shown (the smoothed picture where there is one) and the stage's,
// after the last frame has been painted, and the screen as the viewport shows it (device pixels).
async function shown(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const box = await page.evaluate(() => {
    const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const smooth = document.getElementById('stage').classList.contains('smooth');
    return { screen: rect(smooth ? 'picture' : 'screen'), stage: rect('stage'), smooth };
  });
  return { ...box, shot: decodePng(await page.screenshot()), s: await state(page) };
}

// Sharp at a whole scale: the picture as shown holds no colour the screen does not have (a
// smoothed edge would mix two). The outermost device pixel of the screen, on the stage's black,
// is left out.
function assertSharp({ screen, shot, s }, dpr) {
  const colours = new Set();
  for (let i = 0; i < s.rgb.length; i += 3) colours.add((s.rgb[i] << 16) | (s.rgb[i + 1] << 8) | s.rgb[i + 2]);
  const [x0, x1] = [Math.ceil(screen.left * dpr) + 1, Math.floor(screen.right * dpr) - 1];
  const [y0, y1] = [Math.ceil(screen.top * dpr) + 1, Math.floor(screen.bottom * dpr) - 1];
  let mixed = 0;
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const i = (y * shot.width + x) * 3;
      if (!colours.has((shot.rgb[i] << 16) | (shot.rgb[i + 1] << 8) | shot.rgb[i + 2])) mixed++;
    }
  assert.ok(colours.size > 8, 'the screen shows too few colours to tell');
  assert.ok(x1 <= shot.width && y1 <= shot.height, 'the screen is not wholly in view');
  assert.equal(mixed, 0, `${mixed} of ${(x1 - x0) * (y1 - y0)} pixels shown in a colour the screen does not have`);
}

// The screen's one-pixel strokes (a pixel between two of another colour on each side, for eight
// pixels or more: the hanzi's strokes, the frames), across (v: a column) and down (h: a row).
function strokes(s) {
  const { width, height, rgb } = s;
  const px = (x, y) => (rgb[(y * width + x) * 3] << 16) | (rgb[(y * width + x) * 3 + 1] << 8) | rgb[(y * width + x) * 3 + 2];
  const found = [];
  for (const across of [true, false]) {
    // I: the stroke's column (across) or row; J: along it.
    const [count, long] = across ? [width, height] : [height, width];
    const at = across ? (i, j) => px(i, j) : (i, j) => px(j, i);
    for (let i = 2; i < count - 2; i++) {
      let run = 0;
      const end = (j) => {
        if (run >= 8) found.push({ across, at: i, from: j - run, length: run });
        run = 0;
      };
      for (let j = 0; j <= long; j++) {
        const b = j < long ? at(i - 1, j) : -1;
        const ok = j < long && at(i, j) !== b && at(i - 2, j) === b && at(i + 1, j) === b && at(i + 2, j) === b;
        // Another stroke where either colour changes.
        if (ok && run > 0 && (at(i, j) !== at(i, j - 1) || b !== at(i - 1, j - 1))) end(j);
        if (ok) run++;
        else end(j);
      }
    }
  }
  return found;
}

// How wide each stroke shows, in device pixels, along it (its ends left out): the share of the
// stroke's colour in the device pixels across it, summed.
function strokeWidths({ screen, shot, s }, dpr, scale, lines) {
  const colour = (x, y) => Array.from(s.rgb.subarray((y * s.width + x) * 3, (y * s.width + x) * 3 + 3));
  const widths = [];
  for (const line of lines)
    for (let j = line.from + 2; j < line.from + line.length - 2; j++) {
      const [x, y] = line.across ? [line.at, j] : [j, line.at];
      const [ink, ground] = [colour(x, y), line.across ? colour(x - 1, y) : colour(x, y - 1)];
      const c = [0, 1, 2].reduce((a, b) => (Math.abs(ink[b] - ground[b]) > Math.abs(ink[a] - ground[a]) ? b : a));
      // Device pixels wholly inside the two pixels each side of the stroke and the stroke; the
      // picture drawn from the device pixel its box begins nearest to.
      const [left, top] = [Math.round(screen.left * dpr), Math.round(screen.top * dpr)];
      const origin = line.across ? left : top;
      const [lo, hi] = [Math.ceil(origin + (line.at - 2) * scale), Math.floor(origin + (line.at + 3) * scale)];
      const along = Math.floor((line.across ? top : left) + (j + 0.5) * scale);
      let sum = 0;
      for (let d = lo; d < hi; d++) {
        const i = ((line.across ? along : d) * shot.width + (line.across ? d : along)) * 3 + c;
        sum += (shot.rgb[i] - ground[c]) / (ink[c] - ground[c]);
      }
      widths.push(sum);
    }
  return widths;
}

// Every stroke as wide as the scale, wherever it lies on the device pixels' grid.
function assertEvenStrokes(view, dpr, scale) {
  const lines = strokes(view.s);
  const phases = new Set(lines.map((l) => ((l.at * scale) % 1).toFixed(2)));
  assert.ok(lines.length >= 20 && phases.size >= 3, `${lines.length} strokes at ${phases.size} phases: too few to tell`);
  const widths = strokeWidths(view, dpr, scale, lines);
  if (process.env.DEBUG_STROKES) { let k = 0; for (const l of lines) for (let j = l.from + 2; j < l.from + l.length - 2; j++, k++) if (Math.abs(widths[k] - scale) > 0.1) console.log(JSON.stringify(l), j, widths[k].toFixed(3)); console.log(JSON.stringify(view.screen)); }
  const [least, most] = [Math.min(...widths), Math.max(...widths)];
  assert.ok(least > scale - 0.1 && most < scale + 0.1,
    `one-pixel strokes shown ${least.toFixed(2)}–${most.toFixed(2)} device pixels wide at ${scale.toFixed(3)} a pixel`);
}

test('the screen fills the stage on common displays: sharp at a whole scale, evenly smoothed elsewhere', { timeout: 8 * TIMEOUT }, async (t) => {
  for (const [width, height] of [[1366, 768], [1920, 1080]])
    for (const deviceScaleFactor of [1, 1.25, 1.5])
      await t.test(`${width} × ${height} at ${deviceScaleFactor}`, async () => {
        const page = await openPage({ demo: '1' }, { width, height, deviceScaleFactor });
        try {
          await waiting(page);
          const view = await shown(page);
          const { screen, stage } = view;
          const share = Math.max(screen.width / stage.width, screen.height / stage.height);
          assert.ok(share >= 0.8, `the screen takes ${(share * 100).toFixed(1)} % of the stage`);
          assert.ok(screen.width <= stage.width + 0.01 && screen.height <= stage.height + 0.01, 'larger than the stage');
          // The box's size in CSS pixels is a multiple of 1/64 of one.
          const scale = (screen.width * deviceScaleFactor) / 640;
          const whole = Math.abs(scale - Math.round(scale)) < 0.01;
          assert.equal(view.smooth, !whole, `${scale} device pixels a pixel`);
          if (whole) assertSharp(view, deviceScaleFactor);
          else assertEvenStrokes(view, deviceScaleFactor, scale);
        } finally {
          await page.close();
        }
      });
});

test('a one-pixel stroke shows equally wide everywhere at 1.15 and 1.62 device pixels a pixel', { timeout: 2 * TIMEOUT }, async (t) => {
  // Viewports whose stage holds the screen at those scales (its height: the viewport's, less the
  // margins and the stage's padding).
  for (const [scale, viewport] of [[1.15, { width: 1366, height: 578 }], [1.62, { width: 1920, height: 804 }]])
    await t.test(`${scale}`, async () => {
      const page = await openPage({ demo: '1' }, { ...viewport, deviceScaleFactor: 1 });
      try {
        await waiting(page);
        const view = await shown(page);
        const shownScale = view.screen.width / 640;
        assert.ok(Math.abs(shownScale - scale) < 0.005, `the screen is at ${shownScale}, not ${scale}`);
        assertEvenStrokes(view, 1, shownScale);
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

test('the smoothed picture follows the screen: after keys, as a drawing of it anew', { timeout: TIMEOUT }, async () => {
  const page = await openPage({ demo: '1' }, { width: 1366, height: 768, deviceScaleFactor: 1 });
  const picture = () => page.evaluate(() => {
    const c = document.getElementById('picture');
    return Array.from(new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer), (p) => p.toString(36)).join();
  });
  try {
    await waiting(page);
    assert.equal(await page.$eval('#stage', (e) => e.classList.contains('smooth')), true, 'the screen is not smoothed here');
    // The list opened and scrolled, a library taken, the About box over it and gone: each frame
    // drawn where it changed.
    for (const key of ['Enter', ...Array(12).fill('ArrowDown'), 'ArrowUp', 'Enter', 'F1', 'Escape', 'ArrowDown']) {
      await page.keyboard.press(key);
      await waiting(page);
    }
    const after = await picture();
    // Laid out again: drawn whole.
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    assert.equal(await picture(), after);
  } finally {
    await page.close();
  }
});

// Every layout shift of PAGE from its navigation on, as the browser reports them (those just after
// an input too: a page that moves as it runs moves under the user's keys).
async function watchShifts(page) {
  await page.evaluateOnNewDocument(() => {
    window.__shifts = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries())
        window.__shifts.push({ value: e.value, at: Math.round(e.startTime), moved: e.sources.map((s) => s.node && (s.node.id || s.node.nodeName)) });
    }).observe({ type: 'layout-shift', buffered: true });
  });
}
const shifts = (page) => page.evaluate(() => window.__shifts);
const score = (list) => list.reduce((sum, s) => sum + s.value, 0);

test('the page does not move: from navigation to the first frame, through a run to its end', { timeout: 4 * TIMEOUT }, async (t) => {
  const cases = [
    { name: 'a desktop, the demo from the address', viewport: { width: 1366, height: 768 }, demo: true },
    { name: 'a desktop in Chinese, a key before a file, then the demo button', viewport: { width: 1366, height: 768 }, languages: 'zh-CN,zh' },
    { name: 'a phone upright, the demo from the address', viewport: touch(PHONES[0]), demo: true },
    { name: 'a phone on its side, the demo button', viewport: touch(PHONES[1]) },
  ];
  for (const c of cases)
    await t.test(c.name, async () => {
      const page = await env.chrome.browser.newPage();
      try {
        await page.setViewport(c.viewport);
        if (c.languages) await preferLanguages(page, c.languages);
        await watchShifts(page);
        await page.goto(`${env.server.url}index.html${c.demo ? '?demo=1' : ''}`);
        await page.waitForFunction(() => window.typovarn && window.typovarn.ready, { timeout: TIMEOUT });
        const tap = c.viewport.hasTouch;
        if (!c.demo) {
          // A key before a file: a message under the buttons.
          if (tap) await tapKey(page, 'ArrowDown');
          else {
            await page.focus('#screen');
            await page.keyboard.press('ArrowDown');
          }
          await page.waitForFunction(() => !document.getElementById('notice').hidden);
          const box = await page.$eval('#demo', (e) => e.getBoundingClientRect().toJSON());
          if (tap) await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
          else await page.click('#demo');
        }
        await waiting(page);
        const first = await shifts(page);
        assert.ok(score(first) <= 0.01, `to the first frame: ${JSON.stringify(first)}`);
        // A font taken, the About box, a save and the end of the run.
        for (const key of ['ArrowDown', 'Enter', 'ArrowDown', 'Enter', 'F1', 'Escape', 'F2']) {
          if (tap) await tapKey(page, key);
          else await page.keyboard.press(key);
          await sleep(60);
        }
        await ended(page);
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const all = await shifts(page);
        assert.ok(score(all) <= 0.01, `through the run: ${JSON.stringify(all)}`);
      } finally {
        await page.close();
      }
    });
});

test('the room kept for the file\'s four choices holds its four lines: filling it moves nothing', { timeout: 2 * TIMEOUT }, async (t) => {
  for (const [name, viewport] of [['a desktop', { width: 1366, height: 768 }], ['a phone upright', touch(PHONES[0])]])
    await t.test(name, async () => {
      const page = await env.chrome.browser.newPage();
      try {
        await page.setViewport(viewport);
        await watchShifts(page);
        await page.goto(`${env.server.url}index.html?demo=1`);
        await waiting(page);
        // The program's four lines, filled in as its first frame came.
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const list = await page.$eval('#choice-list', (e) => [e.children.length, e.scrollHeight, e.clientHeight, getComputedStyle(e).visibility]);
        assert.ok(list[0] === 4 && list[1] <= list[2] && list[3] === 'visible', `the lines do not fit the room kept: ${list}`);
        const note = await page.$eval('#choices-note', (e) => [e.scrollWidth, e.clientWidth, e.textContent]);
        assert.ok(note[2] && note[0] <= note[1], `the note is cut short: ${note}`);
        assert.deepEqual(await shifts(page), []);
      } finally {
        await page.close();
      }
    });
});
