// PNGs decoded to RGB: the machine's snapshots (palette, 8 bits or fewer a pixel) and the
// browser's screenshots (8-bit RGB or RGBA, the alpha dropped).
'use strict';
const zlib = require('zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Channels of each colour type this reads: palette, RGB, RGBA.
const CHANNELS = { 3: 1, 2: 3, 6: 4 };

// { width, height, rgb: Uint8Array(width * height * 3) } of a PNG's bytes.
function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, depth = 0, type = -1, palette = null;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const kind = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      type = data[9];
      if (data[12] !== 0) throw new Error('interlaced PNG');
    } else if (kind === 'PLTE') palette = data;
    else if (kind === 'IDAT') idat.push(data);
    else if (kind === 'IEND') break;
    pos += 12 + len;
  }
  const channels = CHANNELS[type];
  if (!channels || (type === 3 && !palette) || (type !== 3 && depth !== 8))
    throw new Error(`PNG colour type ${type} at depth ${depth}`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = Math.ceil((width * depth * channels) / 8);
  // The filters' "left" is the same byte of the pixel before, or the byte before under 8 bits.
  const bpp = Math.max(1, (depth * channels) / 8);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? out[x - bpp] : 0, b = up[x], c = x >= bpp ? up[x - bpp] : 0;
      const pred = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      if (pred === undefined) throw new Error(`PNG filter ${filter}`);
      out[x] = (src[x] + pred) & 0xff;
    }
  }
  const rgb = new Uint8Array(width * height * 3);
  if (type !== 3) {
    for (let i = 0, j = 0; j < rgb.length; i += channels, j += 3) rgb.set(rows.subarray(i, i + 3), j);
    return { width, height, rgb };
  }
  const perByte = 8 / depth, mask = (1 << depth) - 1;
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const byte = rows[y * stride + Math.floor(x / perByte)];
      const index = (byte >> (8 - depth * ((x % perByte) + 1))) & mask;
      rgb.set(palette.subarray(index * 3, index * 3 + 3), (y * width + x) * 3);
    }
  return { width, height, rgb };
}

module.exports = { decodePng };
