// The screen's scale, and its picture smoothed down where no whole scale fits. A whole number of
// device pixels a machine pixel is used where it fills most of the room (at least WHOLE_SHARE of
// it across or down) or is exactly the room; elsewhere the screen is drawn as if at the next whole
// number and smoothed down to the room: between one and two device pixels a pixel, here, each
// device pixel the average of the machine pixels under it (two at most each way), weighted by how
// much of it each covers. So every machine pixel, and every one-pixel stroke, takes the same width
// everywhere (the room's scale), its edges shaded, instead of one or two device pixels wide at
// random. Under one device pixel a pixel the browser's own smoothing does it (page.css).

const WHOLE_SHARE = 0.8;
// Shares in 128ths, two channels of a pixel summed at once in one number (red and blue, green
// and alpha: 0x00BB00RR), rounded as they are shifted back: every sum stays a 32-bit integer.
const SHIFT = 7;
const ONE = 1 << SHIFT;
const HALF = 0x400040;
const PAIR = 0xff00ff;
const OPAQUE = 0xff000000;

// The whole scale to show the screen at when FIT device pixels a pixel fit, or 0 to smooth it.
export function wholeScale(fit) {
  const n = Math.floor(fit + 1e-6);
  if (n >= 1 && fit - n < 1e-6) return n;
  return n >= 2 && n / fit >= WHOLE_SHARE ? n : 0;
}

// For each of TO cells laid over FROM (TO at least FROM): the first cell of FROM it covers, and
// the share (in ONEths, summing to ONE) that it and the next take.
function taps(from, to) {
  const scale = from / to;
  const first = new Int32Array(to);
  const weight = new Int32Array(to * 2);
  for (let o = 0; o < to; o++) {
    const a = o * scale;
    // Never past the end: there the next cell takes no share.
    first[o] = Math.min(Math.floor(a), from - 2);
    const share = Math.round((Math.max(0, Math.min(a + scale, first[o] + 1) - a) / scale) * ONE);
    weight[2 * o] = share;
    weight[2 * o + 1] = ONE - share;
  }
  return { first, weight };
}

// Draws WIDTH x HEIGHT RGBA pixels (32-bit words) onto W x H (between one and two times as large):
// across first, into rows of W, then down. Only the part that changed since the last frame (all of
// it after forget()) is drawn again: draw() returns the box of W x H it wrote, or null.
export function resampler(width, height, w, h) {
  const across = taps(width, w);
  const down = taps(height, h);
  const rows = new Uint32Array(height * w);
  let last = null; // the frame drawn last

  // Row Y of SRC across, its columns FROM to TO of W.
  function acrossRow(src, y, from, to) {
    const { first, weight } = across;
    const line = y * width;
    const out = y * w;
    for (let x = from, t = 2 * from; x <= to; x++, t += 2) {
      const i = line + first[x];
      const p = src[i];
      const q = src[i + 1];
      const a = weight[t];
      const b = weight[t + 1];
      if (b === 0) {
        rows[out + x] = p;
        continue;
      }
      const rb = HALF + (p & PAIR) * a + (q & PAIR) * b;
      const ga = HALF + ((p >>> 8) & PAIR) * a + ((q >>> 8) & PAIR) * b;
      rows[out + x] = ((rb >>> SHIFT) & PAIR) | (((ga >>> SHIFT) & PAIR) << 8);
    }
  }

  // Row Y of W x H down, its columns FROM to TO: one row across as it is, where it lies within
  // one of the machine's.
  function downRow(dst, y, from, to) {
    const { first, weight } = down;
    const out = y * w;
    const a = weight[2 * y];
    const b = weight[2 * y + 1];
    const top = first[y] * w;
    if (b === 0) {
      dst.set(rows.subarray(top + from, top + to + 1), out + from);
      return;
    }
    for (let x = from; x <= to; x++) {
      const p = rows[top + x];
      const q = rows[top + w + x];
      const rb = HALF + (p & PAIR) * a + (q & PAIR) * b;
      const ga = HALF + ((p >>> 8) & PAIR) * a + ((q >>> 8) & PAIR) * b;
      dst[out + x] = ((rb >>> SHIFT) & PAIR) | (((ga >>> SHIFT) & PAIR) << 8) | OPAQUE;
    }
  }

  // The cells of W (or H) that take any of FROM to TO of WIDTH (or HEIGHT).
  const covering = ({ first }, from, to) => {
    let [lo, hi] = [0, first.length - 1];
    while (lo < hi && first[lo] + 1 < from) lo++;
    while (hi > lo && first[hi] > to) hi--;
    return [lo, hi];
  };

  return {
    // The next frame drawn whole.
    forget() {
      last = null;
    },
    draw(src, dst) {
      const changed = last ? difference(src, last, width, height) : [0, width - 1, 0, height - 1];
      if (!changed) return null;
      last ||= new Uint32Array(src.length);
      last.set(src);
      const [left, right, top, bottom] = changed;
      const [x0, x1] = covering(across, left, right);
      for (let y = top; y <= bottom; y++) acrossRow(src, y, x0, x1);
      const [y0, y1] = covering(down, top, bottom);
      for (let y = y0; y <= y1; y++) downRow(dst, y, x0, x1);
      return { x: x0, y: y0, width: x1 - x0 + 1, height: y1 - y0 + 1 };
    },
  };
}

// The columns and rows (left, right, top, bottom) where A differs from B, or null.
function difference(a, b, width, height) {
  let [left, right, top, bottom] = [width, -1, -1, -1];
  for (let y = 0; y < height; y++) {
    const line = y * width;
    let x = 0;
    while (x < width && a[line + x] === b[line + x]) x++;
    if (x === width) continue;
    if (top < 0) top = y;
    bottom = y;
    left = Math.min(left, x);
    let end = width - 1;
    while (a[line + end] === b[line + end]) end--;
    right = Math.max(right, end);
  }
  return top < 0 ? null : [left, right, top, bottom];
}
