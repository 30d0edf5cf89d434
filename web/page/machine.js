// The machine: its compiled code and font files, loaded once (index.html asked for them while it
// was parsed), and a fresh instance of it for each run, as one run is one process on Linux. The
// C++ side (pc/web/) calls the functions of pageSide() below.
import { mark, params, why, DISK, DOS_NAME } from './base.js';
import { page, hooks, wake } from './state.js';
import { tell } from './language.js';
import { output } from './console.js';
import { openScreen, present, fullscreen } from './screen.js';
import { writeBack } from './saving.js';

// The machine's font root: the font files keep their Linux paths below it.
const FONT_ROOT = '/usr/share';

const loads = window.typovarnLoads;
export const compiled = loads.compiled.then((m) => (mark('compiled'), m));
// The font files: all of them named, with the bytes of those the machine reads before its first
// frame (typovarn.data). The others' bytes (fonts.data) are asked for when the page is idle or a
// run needs them, so that they share neither the network nor the page's time with the start.
export const fontData = loads.files.then((b) => (mark('font-data'), unpackFiles(b)));
let asked = false;
let came;
const fonts = new Promise((resolve, reject) => (came = { resolve, reject }));
fonts.catch(() => {});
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
  return fonts;
}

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

// A start that may read any font waits for them all: a key script, or a setting that changes the
// screen the start-up glyphs were made for. Only the scale does not.
const startsOnFirstFonts = () => [...params.keys()].every((k) => k === 'demo' || k === 'scale');

// A machine made before a run asks for it: its set-up run and its code instantiated while the
// page waits for its loads or for the visitor, up to where a run's file goes on its disk (a run
// dependency its preRun adds). SIDE.run is the run it is given, whose page side it then calls.
function machine() {
  const side = { run: null };
  let reach;
  let fail;
  const reached = new Promise((resolve, reject) => ([reach, fail] = [resolve, reject]));
  const ready = createTypovarn({
    noInitialRun: true,
    instantiateWasm(imports, receive) {
      compiled
        .then((module) => WebAssembly.instantiate(module, imports).then((i) => receive(i, module)))
        .then(() => mark('instantiated'), fail);
      return {};
    },
    locateFile: (path) => path,
    stdout: (byte) => output(side.run, byte, false),
    stderr: (byte) => output(side.run, byte, true),
    preRun: [
      (m) => {
        m.addRunDependency('run');
        reach(m);
      },
    ],
  });
  ready.catch(fail);
  return { side, reached, ready };
}

// The next run's machine, made now (once the page is idle, after a run).
let spare = null;
export function makeSpare() {
  spare ||= machine();
  spare.ready.catch(() => {});
}

// An instance of the machine for RUN, its main not yet called; its exit statuses by name on
// RUN.statuses.
export async function boot(run) {
  const made = spare || machine();
  spare = null;
  made.side.run = run;
  const [m, files] = await Promise.all([made.reached, fontData]);
  if (!startsOnFirstFonts()) await laterFonts();
  mark('start');
  prepare(m, run, files);
  m.page = pageSide(run);
  m.removeRunDependency('run');
  const instance = await made.ready;
  // The exit statuses by name, as the machine numbers them.
  run.statuses = JSON.parse(instance.ccall('vpc_exit_statuses', 'string', [], []));
  return instance;
}

// The fonts, the file on the machine's disk and the settings in its environment, before the
// machine starts. The font files are only read: every run shares their bytes. A font whose bytes
// are still on their way is there all the same, at its size and time, for the machine to look
// at; the run's keys wait for them (so that the program draws in no such font before), and a read
// before they came fails (EIO) rather than reading nothing.
function prepare(m, run, files) {
  mark('prepare');
  const awaited = [];
  for (const file of files) {
    const full = `${FONT_ROOT}/${file.path}`;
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
  if (!run.fontsIn)
    fonts.then(
      () => {
        for (const [node, file] of awaited)
          Object.defineProperty(node, 'contents', { value: file.bytes, writable: true, configurable: true });
        run.fontsIn = true;
        wake(run);
      },
      (e) => {
        // The program says so when it reads one.
        run.fontsIn = true;
        wake(run);
        tell('noFonts', { why: why(e) });
      },
    );
  m.FS.mkdirTree(DISK);
  m.FS.writeFile(`${DISK}/${DOS_NAME}`, run.file.bytes);
  m.FS.chdir(DISK);
  // No command interpreter, as with COMSPEC naming nothing on Linux.
  m.ENV.COMSPEC = '';
}

function pageSide(run) {
  return {
    // A setting the machine takes from the address (its table's URL parameters), or null:
    // unchecked, as the machine's own settings code refuses what it does not accept.
    setting: (name) => params.get(name),
    // The graphics start: a screen of WIDTH x HEIGHT; SCALE 1-8, or 0 for the largest that fits.
    open: (width, height, scale) => openScreen(run, width, height, scale),
    // RGBA: the screen's pixels, 4 bytes each, already through the DAC.
    present: (rgba) => present(run, rgba),
    // Alt+Enter: the screen full screen, or back.
    fullscreen: () => page.current === run && fullscreen(),
    // The next key the user typed, or null (kept while fonts are on their way); 'closed' once the
    // page ends the run.
    nextKey() {
      if (run.closing) return 'closed';
      return (run.fontsIn && run.keys.shift()) || null;
    },
    // Resolves after MS milliseconds, or at once when a key comes or the run is to end.
    wait(ms) {
      if (run.closing || (run.fontsIn && run.keys.length)) return Promise.resolve();
      // Keys wait for the fonts: asked for now, if the page has not yet.
      if (run.keys.length) laterFonts().catch(() => {});
      hooks.waiting = true;
      return new Promise((resolve) => {
        const timer = setTimeout(done, ms);
        function done() {
          clearTimeout(timer);
          run.wake = null;
          resolve();
        }
        run.wake = done;
      });
    },
    // A save: BYTES is the whole file as the machine now has it. Resolves to true once the
    // user's file has it (bytes 32-35 in place, or a download of the whole file).
    writeBack: (bytes) => writeBack(run, bytes),
    // The program asked for a command line (F3's word processor); a page has no way to run it.
    command(line) {
      run.command = line;
    },
  };
}
