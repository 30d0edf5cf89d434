// The machine: its compiled code and font files, loaded once (index.html asked for them while it
// was parsed), and a fresh instance of it for each run, as one run is one process on Linux. The
// C++ side (pc/web/) calls the functions of pageSide() below.
import { mark, params, DISK, DOS_NAME } from './base.js';
import { page, hooks } from './state.js';
import { output } from './console.js';
import { openScreen, present, fullscreen } from './screen.js';
import { writeBack } from './saving.js';

// The machine's font root: the font files keep their Linux paths below it.
const FONT_ROOT = '/usr/share';

const loads = window.typovarnLoads;
export const compiled = loads.compiled.then((m) => (mark('compiled'), m));
export const fontData = loads.files.then((b) => (mark('font-data'), unpackFiles(b)));

// The files of tools/web/pack_files.py: a length, a JSON index of paths, sizes and times of
// change, the bytes.
function unpackFiles(buffer) {
  const length = new DataView(buffer).getUint32(0, true);
  const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
  let offset = 4 + length;
  return index.map(({ path, size, mtime }) => {
    const bytes = new Uint8Array(buffer, offset, size);
    offset += size;
    return { path, bytes, mtime };
  });
}

// An instance of the machine for RUN, its main not yet called; its exit statuses by name on
// RUN.statuses.
export async function boot(run, report) {
  const [module, files] = await Promise.all([compiled, fontData]);
  mark('start');
  const instance = await createTypovarn({
    noInitialRun: true,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((i) => {
        mark('instantiated');
        receive(i, module);
      }, report);
      return {};
    },
    locateFile: (path) => path,
    stdout: (byte) => output(run, byte, false),
    stderr: (byte) => output(run, byte, true),
    preRun: [(m) => prepare(m, run, files)],
    page: pageSide(run),
  });
  // The exit statuses by name, as the machine numbers them.
  run.statuses = JSON.parse(instance.ccall('vpc_exit_statuses', 'string', [], []));
  return instance;
}

// The fonts, the file on the machine's disk and the settings in its environment, before the
// machine starts. The font files are only read: every run shares their bytes.
function prepare(m, run, files) {
  mark('prepare');
  for (const { path, bytes, mtime } of files) {
    const full = `${FONT_ROOT}/${path}`;
    m.FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
    m.FS.writeFile(full, bytes, { canOwn: true });
    // As the build found it: the start-up glyphs stand for the file only while it is.
    m.FS.utime(full, mtime * 1000, mtime * 1000);
  }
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
    // The next key the user typed, or null; 'closed' once the page ends the run.
    nextKey() {
      if (run.closing) return 'closed';
      return run.keys.shift() || null;
    },
    // Resolves after MS milliseconds, or at once when a key comes or the run is to end.
    wait(ms) {
      if (run.closing || run.keys.length) return Promise.resolve();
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
