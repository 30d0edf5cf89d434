// typovarn's page: the machine (typovarn.js, typovarn.wasm, the fonts in typovarn.data) runs here
// on the user's file. The page is the machine's screen, keyboard, console and disk: the C++ side
// (pc/web/) calls the functions of `page` below; everything else is the DOM around them.
// One run is one fresh instance of the module, as one run is one process on Linux; the compiled
// code and the font data are loaded once and shared.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const consoleBox = $('console');
  const params = new URLSearchParams(location.search);

  // Where the file lies on the machine's disk, and its name there.
  const DISK = '/disk';
  const DOS_NAME = 'ZEL.COM';
  const DEMO_URL = 'demo/ZEL.COM';

  // The machine's font root: the font files keep their Linux paths below it.
  const FONT_ROOT = '/usr/share';

  // Marks of the way to the first frame, for the benchmark and the browser's own tools.
  const mark = (name) => performance.mark(`typovarn:${name}`);
  mark('page');
  // Requested by index.html before this script ran.
  const loads = window.typovarnLoads;
  const compiled = loads.compiled.then((m) => (mark('compiled'), m));
  const fontData = loads.files.then((b) => (mark('font-data'), unpackFiles(b)));

  // Test and automation hooks (the browser tests drive the page through these).
  const hooks = {
    // Resolved, to true, once the machine's code is compiled and its fonts are loaded: a run can
    // start.
    ready: Promise.all([compiled, fontData]).then(() => true),
    // The whole file after the last successful save, else null.
    saved: null,
    // Frames presented on the canvas so far.
    frames: 0,
    // performance.now() at the page's first frame, and at the latest one (null before).
    firstFrameAt: null,
    lastFrameAt: null,
    // True while the program waits for a key and none is queued.
    waiting: false,
    // A run on these bytes; each save downloads the changed file.
    openBytes: (name, bytes) => start({ name, bytes: new Uint8Array(bytes), handle: null }),
    // A run on a FileSystemFileHandle (or an object that acts as one); saves write in place.
    openHandle: (handle) => openHandle(handle),
  };
  window.typovarn = hooks;

  let current = null; // the run in progress or last ended
  let source = null; // what "Run again" opens

  // ---- Loading -------------------------------------------------------------------------------

  // The files of tools/web/pack_files.py: a length, a JSON index of paths and sizes, the bytes.
  function unpackFiles(buffer) {
    const length = new DataView(buffer).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
    let offset = 4 + length;
    return index.map(({ path, size }) => {
      const bytes = new Uint8Array(buffer, offset, size);
      offset += size;
      return { path, bytes };
    });
  }

  hooks.ready.then(
    () => {
      document.body.classList.add('loaded');
      if (params.get('demo') === '1') openDemo();
    },
    (e) => {
      document.body.classList.add('loaded');
      say(`The page could not load the program: ${e.message || e}`);
    },
  );

  // ---- Opening a file ------------------------------------------------------------------------

  async function openHandle(handle) {
    // Asked for at once, so that the question comes now and not in the middle of a save; a
    // refusal shows later, as a save that fails.
    if (handle.queryPermission && handle.requestPermission) {
      try {
        if ((await handle.queryPermission({ mode: 'readwrite' })) !== 'granted')
          await handle.requestPermission({ mode: 'readwrite' });
      } catch (e) {
        // Not granted: the save will say so.
      }
    }
    const file = await handle.getFile();
    return start({ name: handle.name || file.name, bytes: await readFile(file), handle });
  }

  async function readFile(file) {
    return new Uint8Array(await file.arrayBuffer());
  }

  async function openPicked() {
    if (window.showOpenFilePicker) {
      let handles;
      try {
        handles = await window.showOpenFilePicker({ id: 'zel', multiple: false });
      } catch (e) {
        if (e.name === 'AbortError') return; // the user closed the picker
        $('file').click();
        return;
      }
      await openHandle(handles[0]);
      return;
    }
    $('file').click();
  }

  async function openDemo() {
    // The address's demo=1 asked for it already.
    const asked = loads.demo;
    loads.demo = null;
    let bytes;
    try {
      bytes = await (asked ||
        fetch(DEMO_URL).then((r) => {
          if (!r.ok) throw new Error(`HTTP ${r.status}`);
          return r.arrayBuffer();
        }));
    } catch (e) {
      say(`The demo file could not be loaded (${e.message || e}).`);
      return;
    }
    await start({ name: DOS_NAME, bytes: new Uint8Array(bytes), handle: null });
  }

  $('open').addEventListener('click', () => openPicked().catch(report));
  $('demo').addEventListener('click', () => openDemo().catch(report));
  $('file').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file)
      readFile(file)
        .then((bytes) => start({ name: file.name, bytes, handle: null }))
        .catch(report);
  });
  $('again').addEventListener('click', () => again().catch(report));

  document.addEventListener('dragover', (e) => {
    if (!e.dataTransfer || !e.dataTransfer.types.includes('Files')) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', (e) => {
    if (e.target === document.documentElement || !e.relatedTarget)
      document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', (e) => {
    document.body.classList.remove('dragging');
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) return;
    e.preventDefault();
    readFile(file)
      .then((bytes) => start({ name: file.name, bytes, handle: null }))
      .catch(report);
  });

  async function again() {
    if (!source) return;
    if (source.handle) return openHandle(source.handle);
    return start(source);
  }

  // ---- A run ---------------------------------------------------------------------------------

  async function start(file) {
    await stop();
    source = file;
    const run = {
      file,
      saves: 0,
      failedSave: null, // why the last write back failed
      command: null, // the command line the program asked to run
      status: null,
      keys: [],
      wake: null,
      closing: false,
      output: { out: new TextDecoder('utf-8'), err: new TextDecoder('utf-8'), pending: [] },
    };
    run.done = new Promise((resolve) => (run.resolveDone = resolve));
    current = run;
    hooks.saved = null;
    showStart(file);

    const [module, files] = await Promise.all([compiled, fontData]);
    mark('start');
    let instance;
    try {
      instance = await createTypovarn({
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
    } catch (e) {
      say(`The program could not start: ${e.message || e}`);
      return finish(run, null);
    }
    // The exit statuses by name, as the machine numbers them.
    run.statuses = JSON.parse(instance.ccall('vpc_exit_statuses', 'string', [], []));
    mark('main');
    let status;
    try {
      status = await instance.ccall('main', 'number', ['number', 'number'], [0, 0], {
        async: true,
      });
    } catch (e) {
      // The run ended from inside (the program's exit): the runtime's exit carries the status.
      if (e && e.name === 'ExitStatus') status = e.status;
      else {
        output(run, null, true, `\n${e && e.message ? e.message : e}\n`);
        status = null;
      }
    }
    finish(run, status);
  }

  // The fonts, the file on the machine's disk and the settings in its environment, before the
  // machine starts. The font files are only read: every run shares their bytes.
  function prepare(m, run, files) {
    mark('prepare');
    for (const { path, bytes } of files) {
      const full = `${FONT_ROOT}/${path}`;
      m.FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
      m.FS.writeFile(full, bytes, { canOwn: true });
    }
    m.FS.mkdirTree(DISK);
    m.FS.writeFile(`${DISK}/${DOS_NAME}`, run.file.bytes);
    m.FS.chdir(DISK);
    // No command interpreter, as with COMSPEC naming nothing on Linux.
    m.ENV.COMSPEC = '';
  }

  // Ends the run in progress as closing its window would: the machine powers off.
  async function stop() {
    const run = current;
    if (!run || run.status !== null || run.finished) return;
    run.closing = true;
    wake(run);
    await run.done;
  }

  function finish(run, status) {
    if (run.finished) return;
    run.finished = true;
    run.status = status;
    hooks.waiting = false;
    flushOutput(run);
    if (current === run) {
      if (status !== null) document.body.dataset.status = String(status);
      $('outcome').textContent = outcome(run, status);
      $('end').hidden = false;
    }
    run.resolveDone();
  }

  function outcome(run, status) {
    const name = run.file.name;
    const where = run.file.handle ? `in ${name}` : `in the downloaded ${name}`;
    if (status === null) return 'The run broke off: see the console.';
    const is = run.statuses;
    if (status === is.done && run.command !== null && run.saves > 0)
      return `Saved ${where}, and the word processor was asked for: a web page cannot start it. Run it on your own PC with the saved file.`;
    if (status === is.done && run.saves > 0) return `Saved ${where}.`;
    if (status === is.done) return `Quit without saving: ${name} is unchanged.`;
    if (status === is.failed && run.failedSave !== null)
      return `The save failed (${run.failedSave}): ${name} was not changed, and the word processor was not run.`;
    if (status === is.failed) return 'The program could not start: its message is in the console.';
    if (status === is.refused)
      return 'A setting in the address was refused: its message is in the console.';
    if (status === is.keys_ran_out) return 'The key script ran out while the program waited for a key.';
    return `The run ended with status ${status}.`;
  }

  function showStart(file) {
    delete document.body.dataset.status;
    $('end').hidden = true;
    $('outcome').textContent = '';
    consoleBox.textContent = '';
    $('file-name').textContent = file.name;
    const notice = $('notice');
    const other = file.name.toUpperCase() !== DOS_NAME;
    notice.hidden = !other;
    notice.textContent = other ? `${file.name} is not called ${DOS_NAME}: it is used as ${DOS_NAME}.` : '';
    $('stage').classList.add('idle');
  }

  function say(text) {
    $('outcome').textContent = text;
    $('end').hidden = false;
  }

  function report(e) {
    say(`Something went wrong: ${(e && e.message) || e}`);
  }

  // ---- The machine's side: called from pc/web/ ------------------------------------------------

  function pageSide(run) {
    let image = null;
    return {
      // A setting the machine takes from the address (its table's URL parameters), or null:
      // unchecked, as the machine's own settings code refuses what it does not accept.
      setting: (name) => params.get(name),
      // The graphics start: a screen of WIDTH x HEIGHT; SCALE 1-8, or 0 for the largest that fits.
      open(width, height, scale) {
        if (current !== run) return;
        canvas.width = width;
        canvas.height = height;
        image = context.createImageData(width, height);
        run.screen = { scale };
        layout(width, height, scale);
        $('stage').classList.remove('idle');
        canvas.focus({ preventScroll: true });
      },
      // RGBA: the screen's pixels, 4 bytes each, already through the DAC.
      present(rgba) {
        if (current !== run || !image || rgba.length !== image.data.length) return;
        image.data.set(rgba);
        context.putImageData(image, 0, 0);
        hooks.frames += 1;
        hooks.lastFrameAt = performance.now();
        if (hooks.firstFrameAt === null) {
          hooks.firstFrameAt = hooks.lastFrameAt;
          mark('first-frame');
        }
      },
      // Alt+Enter: the screen full screen, or back; the resize that follows lays it out.
      fullscreen() {
        if (current !== run) return;
        const done = document.fullscreenElement
          ? document.exitFullscreen()
          : $('stage').requestFullscreen && $('stage').requestFullscreen();
        // Refused without a key press just before, or by the browser's settings: nothing changes.
        if (done) done.catch(() => {});
      },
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
      async writeBack(bytes) {
        try {
          if (run.file.handle) await writeInPlace(run.file.handle, bytes);
          else download(run.file.name, bytes);
        } catch (e) {
          run.failedSave = (e && (e.message || e.name)) || String(e);
          return false;
        }
        run.saves += 1;
        run.failedSave = null;
        hooks.saved = bytes.slice();
        if (!run.file.handle) source = { ...run.file, bytes: bytes.slice() };
        return true;
      },
      // The program asked for a command line (F3's word processor); a page has no way to run it.
      command(line) {
        run.command = line;
      },
    };
  }

  function wake(run) {
    if (run.wake) run.wake();
  }

  async function writeInPlace(handle, bytes) {
    if (bytes.length < 36) throw new Error('the file is shorter than 36 bytes');
    const writable = await handle.createWritable({ keepExistingData: true });
    try {
      await writable.seek(32);
      await writable.write(bytes.slice(32, 36));
    } catch (e) {
      if (writable.abort) await writable.abort().catch(() => {});
      throw e;
    }
    await writable.close();
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.hidden = true;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // ---- The screen ----------------------------------------------------------------------------

  // The largest whole multiple of the mode, in device pixels, that fits the stage, centred (the
  // stage is a flex box); smaller than the mode, the largest picture of its shape. A scale asked
  // for is used as it is.
  function layout(width, height, scale) {
    const stage = $('stage');
    const ratio = window.devicePixelRatio || 1;
    const room = { w: stage.clientWidth * ratio, h: stage.clientHeight * ratio };
    let w, h;
    const fit = Math.floor(Math.min(room.w / width, room.h / height));
    if (scale >= 1 || fit >= 1) {
      const s = scale >= 1 ? scale : fit;
      w = width * s;
      h = height * s;
    } else if (room.w * height <= room.h * width) {
      w = room.w;
      h = Math.floor((room.w * height) / width);
    } else {
      w = Math.floor((room.h * width) / height);
      h = room.h;
    }
    canvas.style.width = `${w / ratio}px`;
    canvas.style.height = `${h / ratio}px`;
  }

  window.addEventListener('resize', () => {
    if (current && current.screen) layout(canvas.width, canvas.height, current.screen.scale);
  });

  // ---- The keyboard --------------------------------------------------------------------------

  // Keys the browser keeps even while the screen has the focus: full screen, the developer
  // tools, and the browser's own shortcuts with Shift and Ctrl together.
  function browserKeeps(e) {
    return e.code === 'F11' || e.code === 'F12' || (e.ctrlKey && e.shiftKey) || e.metaKey;
  }

  canvas.addEventListener('keydown', (e) => {
    const run = current;
    if (browserKeeps(e)) return;
    e.preventDefault();
    if (!run || run.finished || run.closing) return;
    hooks.waiting = false;
    run.keys.push({
      code: e.code,
      // A printable character as the layout gives it; names of other keys are not text.
      text: [...e.key].length === 1 ? e.key : '',
      flags:
        (e.ctrlKey ? 1 : 0) |
        (e.altKey ? 2 : 0) |
        (e.shiftKey ? 4 : 0) |
        (e.getModifierState && e.getModifierState('NumLock') ? 8 : 0) |
        (e.repeat ? 16 : 0),
    });
    wake(run);
  });
  // Alt and F10 would otherwise move the focus to the browser's menu.
  canvas.addEventListener('keyup', (e) => {
    if (!browserKeeps(e)) e.preventDefault();
  });
  canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));

  // ---- The console ---------------------------------------------------------------------------

  // BYTE of the program's standard output (or error); null flushes. Bytes are decoded as UTF-8
  // in order, a little later, so that a character split across writes stays whole.
  function output(run, byte, error, text) {
    if (current !== run) return;
    const o = run.output;
    if (text !== undefined) o.pending.push({ error, text });
    else if (byte !== null) {
      const last = o.pending[o.pending.length - 1];
      if (last && last.error === error && last.bytes) last.bytes.push(byte);
      else o.pending.push({ error, bytes: [byte] });
    }
    if (!o.scheduled) {
      o.scheduled = true;
      queueMicrotask(() => flushOutput(run));
    }
  }

  function flushOutput(run) {
    const o = run.output;
    o.scheduled = false;
    let rang = false;
    for (const part of o.pending) {
      const text =
        part.text !== undefined
          ? part.text
          : (part.error ? o.err : o.out).decode(new Uint8Array(part.bytes), { stream: true });
      const pieces = text.split('\x07');
      pieces.forEach((piece, i) => {
        if (i > 0) {
          const bell = document.createElement('span');
          bell.className = 'bell';
          bell.title = 'bell';
          bell.textContent = '🔔';
          consoleBox.append(bell);
          rang = true;
        }
        if (!piece) return;
        if (part.error) {
          const span = document.createElement('span');
          span.className = 'err';
          span.textContent = piece;
          consoleBox.append(span);
        } else consoleBox.append(piece);
      });
    }
    o.pending = [];
    if (rang) {
      consoleBox.classList.remove('ring');
      void consoleBox.offsetWidth; // restart the animation
      consoleBox.classList.add('ring');
    }
    consoleBox.scrollTop = consoleBox.scrollHeight;
  }
})();
