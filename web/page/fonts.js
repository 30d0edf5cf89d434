// The machine's font files, loaded once for every run: all of them named, with the bytes of
// those the machine reads before its first frame (typovarn.data, asked for in index.html); the
// others' bytes (fonts.data) asked for when the page is idle or a run needs them, so that they
// share neither the network nor the page's time with the start.
import { mark, params, why } from './base.js';
import { hooks, wake } from './state.js';
import { tell } from './language.js';

// The machine's font root: the font files keep their Linux paths below it.
const ROOT = '/usr/share';

export const fontData = window.typovarnLoads.files.then((b) => (mark('font-data'), unpackFiles(b)));

// The files of tools/web/pack_files.py: a length, a JSON index of paths, sizes and times of
// change, the bytes of the files not marked as the rest's.
function unpackFiles(buffer) {
  const length = new DataView(buffer).getUint32(0, true);
  const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
  let offset = 4 + length;
  return index.map(({ path, size, mtime, rest = false }) => {
    if (rest) return { path, size, mtime, rest, bytes: null };
    const bytes = new Uint8Array(buffer, offset, size);
    offset += size;
    return { path, size, mtime, rest, bytes };
  });
}

let asked = false;
let came;
const later = new Promise((resolve, reject) => (came = { resolve, reject }));
later.catch(() => {});

// Asks for the later fonts, once; resolves when they are in.
export function laterFonts() {
  if (!asked) {
    asked = true;
    Promise.all([
      fontData,
      fetch('fonts.data').then((r) => {
        if (!r.ok) throw new Error(`fonts.data: HTTP ${r.status}`);
        return r.arrayBuffer();
      }),
    ]).then(([files, buffer]) => {
      let offset = 0;
      for (const file of files.filter((f) => f.rest)) {
        file.bytes = new Uint8Array(buffer, offset, file.size);
        offset += file.size;
      }
      mark('fonts');
      hooks.fontsAt = performance.now();
      came.resolve();
    }, came.reject);
  }
  return later;
}

// A start that may read any font waits for them all: a key script, or a setting that changes the
// screen the start-up glyphs were made for. Only the scale does not.
export const startNeedsAll = () => ![...params.keys()].every((k) => k === 'demo' || k === 'scale');

// FILES on the file system of the machine M of RUN. They are only read: every run shares their
// bytes. A font whose bytes are still on their way is there all the same, at its size and time,
// for the machine to look at; RUN.fontsIn is false until they come, and the run's keys wait for
// them (so that the program draws in no such font before); a read before they came fails (EIO)
// rather than reading nothing.
export function putFonts(m, run, files) {
  const awaited = [];
  for (const file of files) {
    const full = `${ROOT}/${file.path}`;
    m.FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
    m.FS.writeFile(full, file.bytes || new Uint8Array(0), { canOwn: true });
    if (!file.bytes) awaited.push([m.FS.lookupPath(full).node, file]);
    // As the build found it: the start-up glyphs stand for the file only while it is.
    m.FS.utime(full, file.mtime * 1000, file.mtime * 1000);
  }
  for (const [node, file] of awaited) {
    node.usedBytes = file.size;
    Object.defineProperty(node, 'contents', {
      configurable: true,
      get: () => {
        throw new m.FS.ErrnoError(29); // EIO
      },
    });
  }
  run.fontsIn = awaited.length === 0;
  if (run.fontsIn) return;
  const arrived = () => {
    run.fontsIn = true;
    wake(run);
  };
  later.then(
    () => {
      for (const [node, file] of awaited)
        Object.defineProperty(node, 'contents', { value: file.bytes, writable: true, configurable: true });
      arrived();
    },
    (e) => {
      // The program says so when it reads one.
      arrived();
      tell('noFonts', { why: why(e) });
    },
  );
}
