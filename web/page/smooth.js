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
// across first, into rows of W, then down. Only the rows that changed since the last frame are drawn again (all of them after
// forget()): draw() returns the first and last rows of W x H it wrote, or null.
export function resampler(width, height, w, h) {
  const across = taps(width, w);
  const down = taps(height, h);
  const rows = new Uint32Array(height * w);
  let last = null; // the frame drawn last

  function acrossRow(src, y) {
    const { first, weight } = across;
    const line = y * width;
    const out = y * w;
    for (let x = 0, t = 0; x < w; x++, t += 2) {
      const i = line + first[x];
      const p = src[i];
      const q = src[i + 1];
      const a = weight[t];
      const b = weight[t + 1];
      const rb = HALF + (p & PAIR) * a + (q & PAIR) * b;
      const ga = HALF + ((p >>> 8) & PAIR) * a + ((q >>> 8) & PAIR) * b;
      rows[out + x] = ((rb >>> SHIFT) & PAIR) | (((ga >>> SHIFT) & PAIR) << 8);
    }
  }

  function downRow(dst, y) {
    const { first, weight } = down;
    const out = y * w;
    const a = weight[2 * y];
    const b = weight[2 * y + 1];
    const top = first[y] * w;
    for (let x = 0; x < w; x++) {
      const p = rows[top + x];
      const q = rows[top + w + x];
      const rb = HALF + (p & PAIR) * a + (q & PAIR) * b;
      const ga = HALF + ((p >>> 8) & PAIR) * a + ((q >>> 8) & PAIR) * b;
      dst[out + x] = ((rb >>> SHIFT) & PAIR) | (((ga >>> SHIFT) & PAIR) << 8) | OPAQUE;
    }
  }

  return {
    // The next frame drawn whole.
    forget() {
      last = null;
    },
    draw(src, dst) {
      // The machine's rows that changed.
      let [top, bottom] = [0, height - 1];
      if (last) {
        while (top < height && rowSame(src, last, top, width)) top++;
        if (top === height) return null;
        while (rowSame(src, last, bottom, width)) bottom--;
      } else last = new Uint32Array(src.length);
      last.set(src.subarray(top * width, (bottom + 1) * width), top * width);
      for (let y = top; y <= bottom; y++) acrossRow(src, y);
      // The picture's rows that take any of them.
      let [from, to] = [-1, -1];
      for (let y = 0; y < h; y++) {
        if (down.first[y] > bottom || down.first[y] + 1 < top) continue;
        if (from < 0) from = y;
        to = y;
        downRow(dst, y);
      }
      return from < 0 ? null : [from, to];
    },
  };
}

function rowSame(a, b, y, width) {
  for (let i = y * width, end = i + width; i < end; i++) if (a[i] !== b[i]) return false;
  return true;
}
