// The machine: its compiled code, loaded once (index.html asked for it while it was parsed), and a
// fresh instance of it for each run, as one run is one process on Linux. The C++ side (pc/web/)
// calls the functions of pageSide() below.
import { mark, params, DISK, DOS_NAME } from './base.js';
import { page, hooks } from './state.js';
import { fontData, laterFonts, startNeedsAll, putFonts } from './fonts.js';
import { output } from './console.js';
import { openScreen, present, fullscreen } from './screen.js';
import { writeBack } from './saving.js';
import { choicesOf, keepSaved, readChoices } from './choices.js';
import { readScreen } from './screen_text.js';

const loads = window.typovarnLoads;
export const compiled = loads.compiled.then((m) => (mark('compiled'), m));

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
  reached.catch(() => {});
  return { side, reached, ready };
}

// The next run's machine, made now (once the page is idle, after a run). One that cannot be made
// (no machine's script) is the run's to report.
let spare = null;
export function makeSpare() {
  try {
    spare ||= machine();
  } catch (e) {
    spare = null;
  }
}

// An instance of the machine for RUN, its main not yet called; its exit statuses by name on
// RUN.statuses.
export async function boot(run) {
  const made = spare || machine();
  spare = null;
  made.side.run = run;
  const [m, files] = await Promise.all([made.reached, fontData]);
  if (startNeedsAll()) await laterFonts();
  mark('start');
  prepare(m, run, files);
  m.page = pageSide(run, m);
  m.removeRunDependency('run');
  const instance = await made.ready;
  // The exit statuses by name, as the machine numbers them.
  run.statuses = JSON.parse(instance.ccall('vpc_exit_statuses', 'string', [], []));
  return instance;
}

// The fonts, the file on the machine's disk and the settings in its environment, before the
// machine starts.
function prepare(m, run, files) {
  mark('prepare');
  putFonts(m, run, files);
  m.FS.mkdirTree(DISK);
  m.FS.writeFile(`${DISK}/${DOS_NAME}`, run.file.bytes);
  m.FS.chdir(DISK);
  // No command interpreter, as with COMSPEC naming nothing on Linux.
  m.ENV.COMSPEC = '';
}

// What the machine of RUN (its module M) calls on the page.
function pageSide(run, m) {
  const read = () => {
    run.unread = false;
    readChoices(run, m);
    readScreen(run, m);
  };
  return {
    // A setting the machine takes from the address (its table's URL parameters), or null:
    // unchecked, as the machine's own settings code refuses what it does not accept.
    setting: (name) => params.get(name),
    // The graphics start: a screen of WIDTH x HEIGHT; SCALE 1-8, or 0 for the largest that fits.
    open: (width, height, scale) => openScreen(run, width, height, scale),
    // RGBA: the screen's pixels, 4 bytes each, already through the DAC, as the program is about
    // to read a key. The screen's text and the program's choices are read when it waits for
    // one (the keys of a script go by unread), and with the first frame, the file's choices.
    present(rgba) {
      present(run, rgba);
      run.unread = true;
      if (!run.choices) read();
    },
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
      if (run.unread) read();
      if (run.closing || (run.fontsIn && run.keys.length)) return Promise.resolve();
      // Keys wait for the fonts: asked for now, if the page has not yet. The program does not
      // wait for a key while one is held for them.
      if (run.keys.length) laterFonts().catch(() => {});
      hooks.waiting = run.keys.length === 0;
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
    writeBack(bytes) {
      // The choices the program saves, read before its wait for the save.
      const choices = choicesOf(m);
      return writeBack(run, bytes).then((done) => (done && keepSaved(run, choices), done));
    },
    // The program asked for a command line (F3's word processor); a page has no way to run it.
    command(line) {
      run.command = line;
    },
  };
}
