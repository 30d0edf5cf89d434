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
  // A touch screen as the main pointer: the on-screen keys, the phone's ways with files.
  const coarse = matchMedia('(pointer: coarse)');

  // Where the file lies on the machine's disk, and its name there.
  const DISK = '/disk';
  const DOS_NAME = 'ZEL.COM';
  // The key that hands the keys back to the page during a run: Ctrl and the slash key, found by
  // its place (a US keyboard's) or by what it types. The program reads no such key and the PC
  // has no code for it.
  const isLeaveKey = (e) =>
    e.ctrlKey && !e.altKey && !e.metaKey && (e.code === 'Slash' || e.key === '/');

  // The machine's font root: the font files keep their Linux paths below it.
  const FONT_ROOT = '/usr/share';

  const stage = $('stage');

  // Marks of the way to the first frame, for the benchmark and the browser's own tools.
  const mark = (name) => performance.mark(`typovarn:${name}`);
  mark('page');
  // Requested by index.html before this script ran.
  const loads = window.typovarnLoads;
  const compiled = loads.compiled.then((m) => (mark('compiled'), m));
  const fontData = loads.files.then((b) => (mark('font-data'), unpackFiles(b)));

  // ---- Words ---------------------------------------------------------------------------------

  // The page's words are those of messages.json (words.js), chosen in index.html and asked for
  // there. An element whose data-text names an entry holds its HTML; text made with
  // arguments is said through say(), so that another language makes it again.
  const language = loads.words;
  let words = null;
  let switches = 0;
  const said = new Map(); // element -> what makes its text
  // Before the catalogue, and without one, an entry's name stands for it.
  const t = (key, args) => (words ? words.text(key, args) : key);
  const machineLine = (line) => (words ? words.machine(line) : line);

  function say(element, make) {
    said.set(element, make);
    element.textContent = make();
  }

  async function useLanguage(lang) {
    const asked = ++switches;
    const [catalogue, english] = await Promise.all([language.catalogue(lang), language.catalogue('en')]);
    if (asked !== switches) return; // another was chosen meanwhile
    words = window.typovarnWords.makeWords(catalogue, english);
    document.documentElement.lang = words.lang;
    $('lang').value = lang;
    for (const e of document.querySelectorAll('[data-text]')) e.innerHTML = t(e.dataset.text);
    canvas.setAttribute('aria-label', t('screen'));
    pad.setAttribute('aria-label', t('pad'));
    for (const b of pad.querySelectorAll('button[data-name]')) b.setAttribute('aria-label', t(b.dataset.name));
    for (const b of consoleBox.querySelectorAll('.bell')) b.title = t('bell');
    for (const line of consoleBox.querySelectorAll('.err[data-line]')) showErrorLine(line);
    for (const [element, make] of said) element.textContent = make();
  }

  // A language the catalogue lacks: English. No catalogue at all leaves the entries' names, and
  // the program runs all the same.
  const wordsLoaded = useLanguage(language.lang)
    .catch(() => useLanguage('en'))
    .catch(() => {});
  $('lang').value = language.lang;
  // At once, the run going on; kept for the next visits.
  $('lang').addEventListener('change', (e) => {
    language.remember(e.target.value);
    useLanguage(e.target.value).catch(report);
  });

  // Test and automation hooks (the browser tests drive the page through these).
  const hooks = {
    // Resolved, to true, once the machine's code is compiled and its fonts are loaded: a run can
    // start.
    ready: Promise.all([compiled, fontData, wordsLoaded]).then(() => true),
    // The whole file after the last successful save, else null.
    saved: null,
    // Frames presented on the canvas so far.
    frames: 0,
    // performance.now() at the page's first frame, and at the latest one (null before).
    firstFrameAt: null,
    lastFrameAt: null,
    // True while the program waits for a key and none is queued.
    waiting: false,
    // Every key typed into a run, as press() got it.
    typed: [],
    // A run on these bytes, asked about as a file the user gave; each save downloads the file.
    openBytes: (name, bytes) => offer(name, async () => bytes, null),
    // The same for a FileSystemFileHandle (or an object that acts as one); saves write in place.
    openHandle: (handle) => openHandle(handle),
  };
  window.typovarn = hooks;

  let current = null; // the run in progress or last ended
  let source = null; // what "Run again" opens

  // ---- Loading -------------------------------------------------------------------------------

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

  hooks.ready.then(
    () => {
      document.body.classList.add('loaded');
      if (params.get('demo') === '1') openDemo();
    },
    (e) => {
      document.body.classList.add('loaded');
      tell('noProgram', { why: why(e) });
    },
  );

  // ---- Opening a file ------------------------------------------------------------------------

  // A file the user gave: READ resolves to its bytes; HANDLE, when there is one, is written in
  // place. A ZEL.COM in any case opens at once; any other name only once the user confirms, as
  // a save changes its bytes 32-35.
  async function offer(name, read, handle) {
    if (name.toUpperCase() !== DOS_NAME && !(await confirmName(name))) {
      tell('notOpened', { name });
      return;
    }
    // Asked for now, not in the middle of a save; a refusal shows later, as a save that fails.
    if (handle && handle.queryPermission && handle.requestPermission) {
      try {
        if ((await handle.queryPermission({ mode: 'readwrite' })) !== 'granted')
          await handle.requestPermission({ mode: 'readwrite' });
      } catch (e) {
        // Not granted: the save will say so.
      }
    }
    let bytes;
    try {
      bytes = new Uint8Array(await read());
    } catch (e) {
      tell('unreadable', { name, why: why(e) });
      return;
    }
    return start({ name, bytes, handle });
  }

  // Resolves to true when the user chooses to open NAME as the word processor's file.
  function confirmName(name) {
    const dialog = $('confirm');
    if (dialog.open) dialog.close();
    say($('confirm-text'), () => t('notZel', { name }));
    dialog.returnValue = '';
    dialog.showModal();
    return new Promise((resolve) =>
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'open'), { once: true }),
    );
  }

  const openHandle = (handle) =>
    offer(handle.name, () => handle.getFile().then((f) => f.arrayBuffer()), handle);
  const openFile = (file) => offer(file.name, () => file.arrayBuffer(), null);

  async function openPicked() {
    if (window.showOpenFilePicker) {
      let handles;
      try {
        // .COM files first; every file can still be chosen.
        handles = await window.showOpenFilePicker({
          id: 'zel',
          multiple: false,
          types: [{ description: 'ZEL.COM', accept: { 'application/octet-stream': ['.com'] } }],
        });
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
      bytes = await (asked || loads.demoBytes());
    } catch (e) {
      tell('noDemo', { why: why(e) });
      return;
    }
    await start({ name: DOS_NAME, bytes: new Uint8Array(bytes), handle: null });
  }

  // The header's buttons and the landing's do the same.
  const actions = { open: openPicked, demo: openDemo };
  document.addEventListener('click', (e) => {
    const button = e.target.closest && e.target.closest('[data-do]');
    if (button) actions[button.dataset.do]().catch(report);
  });
  $('file').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) openFile(file).catch(report);
  });
  $('again').addEventListener('click', () => again().catch(report));

  // Anything dragged over the page is taken here: a link dropped would otherwise leave the page.
  document.addEventListener('dragover', (e) => {
    if (!e.dataTransfer) return;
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
    if (!e.dataTransfer) return;
    e.preventDefault();
    const { files, items } = e.dataTransfer;
    if (files.length === 0) return tell('notFile');
    if (files.length > 1) return tell('several', { count: files.length });
    const item = [...items].find((i) => i.kind === 'file');
    const entry = item && item.webkitGetAsEntry && item.webkitGetAsEntry();
    if (entry && entry.isDirectory) return tell('folder', { name: files[0].name });
    openFile(files[0]).catch(report);
  });

  // The same file again, without asking again: the handle's file as it is now.
  async function again() {
    if (!source) return;
    if (!source.handle) return start(source);
    const file = await source.handle.getFile();
    return start({ ...source, bytes: new Uint8Array(await file.arrayBuffer()) });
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
      // err: the start of a line of standard error, shown once it is whole.
      output: { out: new TextDecoder('utf-8'), err: new TextDecoder('utf-8'), pending: [], line: '' },
      said: { out: '', err: '' }, // the console's text so far, by stream
    };
    run.done = new Promise((resolve) => (run.resolveDone = resolve));
    current = run;
    hooks.saved = null;
    showStart(file);

    let instance;
    try {
      const [module, files] = await Promise.all([compiled, fontData]);
      mark('start');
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
      run.why = why(e);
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

  // Ends the run in progress as closing its window would: the machine powers off.
  async function stop() {
    const run = current;
    if (!run || run.finished) return;
    run.closing = true;
    wake(run);
    await run.done;
  }

  function finish(run, status) {
    if (run.finished) return;
    run.finished = true;
    run.status = status;
    hooks.waiting = false;
    removeEventListener('beforeunload', holdPage);
    flushOutput(run, true);
    if (current === run) {
      if (status !== null) document.body.dataset.status = String(status);
      const make = () => outcome(run, status);
      say($('outcome'), make);
      say($('live'), make);
      $('end').hidden = false;
      stage.classList.replace('running', 'ended');
      // Keys that were the screen's go on from the result.
      if (document.activeElement === canvas) $('again').focus();
      showFocus();
    }
    run.resolveDone();
  }

  // The last line of a run's standard output or error, as the console shows it.
  const lastLine = (text) => text.replace(/\x07/g, '').trim().split('\n').pop();
  const lastError = (text) => machineLine(lastLine(text)).replace(/^typovarn: /, '');

  function outcome(run, status) {
    const name = run.file.name;
    const { out, err } = run.said;
    if (run.why !== undefined) return t('noStart', { why: run.why });
    if (status === null) return t('brokeOff');
    const is = run.statuses;
    if (status === is.done && run.saves > 0) {
      const saved = t(run.file.handle ? 'savedHere' : run.shared ? 'savedShared' : 'savedDown', { name });
      return run.command !== null ? t('savedRun', { saved }) : saved;
    }
    if (status === is.done) return t('quit', { name });
    if (status === is.failed && run.failedSave !== null)
      return t('saveFailed', { name, why: run.failedSave() });
    // The program's own message, and the machine's reason where it gave one.
    if (status === is.failed) {
      const message = lastLine(out);
      const cause = err && lastError(err);
      const reason = message && cause ? t('because', { message, cause }) : message || cause;
      return t('noStart', { why: reason });
    }
    if (status === is.refused) return t('refused', { why: lastError(err) });
    if (status === is.keys_ran_out) return t('scriptOut');
    return t('status', { status });
  }

  function showStart(file) {
    delete document.body.dataset.status;
    $('end').hidden = true;
    say($('outcome'), () => '');
    $('notice').hidden = true;
    consoleBox.textContent = '';
    $('file-name').textContent = file.name;
    stage.classList.remove('idle', 'ended');
    stage.classList.add('running');
    // Not the last run's picture, live again until the program draws.
    context.clearRect(0, 0, canvas.width, canvas.height);
    // The screen has the keys from the start, and shows it.
    canvas.focus({ preventScroll: true });
    showFocus();
  }

  // A line of the page's own under its buttons, read out as well.
  function tell(key, args) {
    const make = () => t(key, args);
    say($('notice'), make);
    $('notice').hidden = false;
    say($('live'), make);
  }

  const why = (e) => (e && (e.message || e.name)) || String(e);
  const report = (e) => tell('wrong', { why: why(e) });
  // A failure in the page's own words: its entry, said in the language of the moment.
  const failure = (key) => Object.assign(new Error(key), { key });

  // While a run has had a key, leaving the page would lose its choices: the browser asks first.
  function holdPage(e) {
    e.preventDefault();
    e.returnValue = '';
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
        run.scale = scale;
        layout(width, height, scale);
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
          : stage.requestFullscreen && stage.requestFullscreen();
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
          else run.shared = await handOver(run.file.name, bytes);
        } catch (e) {
          const text = why(e);
          run.failedSave = e && e.key ? () => t(e.key) : () => text;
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
    if (bytes.length < 36) throw failure('tooShort');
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

  // A save without a file handle: on a touch device whose browser shares files, through the share
  // sheet (where the user picks where the file goes), else as a download. Resolves to true when
  // shared. Closing the sheet without a choice saves nothing, and the save fails; a share the
  // browser refuses falls back to the download.
  async function handOver(name, bytes) {
    const file = new File([bytes], name, { type: 'application/octet-stream' });
    if (coarse.matches && navigator.canShare && navigator.canShare({ files: [file] })) {
      try {
        await navigator.share({ files: [file] });
        return true;
      } catch (e) {
        if (e && e.name === 'AbortError') throw failure('shareClosed');
      }
    }
    download(name, bytes);
    return false;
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

  // As large as the stage allows, every machine pixel sharp: a whole number of device pixels
  // where two or more fit, else the largest picture of the mode's shape, drawn nearest-neighbour
  // (page.css). A scale asked for is used as it is. The stage centres it (a flex box).
  function layout(width, height, scale) {
    const ratio = window.devicePixelRatio || 1;
    const room = stage.getBoundingClientRect();
    const fit = Math.min((room.width * ratio) / width, (room.height * ratio) / height);
    const s = scale >= 1 ? scale : fit >= 2 ? Math.floor(fit) : fit;
    canvas.style.width = `${Math.floor(width * s) / ratio}px`;
    canvas.style.height = `${Math.floor(height * s) / ratio}px`;
  }

  const relayout = () =>
    layout(canvas.width, canvas.height, (current && current.scale) || 0);
  window.addEventListener('resize', relayout);
  relayout();

  // ---- The keyboard and the focus ------------------------------------------------------------

  // Keys the browser keeps even while the screen has the focus: full screen, the developer
  // tools, and the browser's own shortcuts with Shift and Ctrl together.
  function browserKeeps(e) {
    return e.code === 'F11' || e.code === 'F12' || (e.ctrlKey && e.shiftKey) || e.metaKey;
  }

  const running = (run) => run && !run.finished && !run.closing;

  canvas.addEventListener('keydown', (e) => {
    const run = current;
    // Before a file and after a run the keys are the page's, Tab as anywhere; a key before a
    // file points at what to do.
    if (!running(run)) {
      if (!/^(Tab|Shift|Control|Alt|AltGraph|Meta|CapsLock)$/.test(e.key)) pointAtLanding();
      return;
    }
    if (isLeaveKey(e)) {
      e.preventDefault();
      $('leave').focus();
      return;
    }
    if (browserKeeps(e)) return;
    e.preventDefault();
    press(run, describe(e));
  });

  // A key event (or an object with its fields, as the on-screen keys make) as press() takes it.
  const describe = (e) => ({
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

  // KEY (code, text, flags as pc/web/dom_key.h reads them) typed into RUN, as from the keyboard.
  function press(run, key) {
    hooks.waiting = false;
    // From the first key on, the run holds choices the page would lose.
    if (!run.keyed) {
      run.keyed = true;
      addEventListener('beforeunload', holdPage);
    }
    run.keys.push(key);
    hooks.typed.push(key);
    wake(run);
  }

  // Alt and F10 would otherwise move the focus to the browser's menu.
  canvas.addEventListener('keyup', (e) => {
    if (running(current) && !browserKeeps(e)) e.preventDefault();
  });
  canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));
  canvas.addEventListener('focus', showFocus);
  canvas.addEventListener('blur', showFocus);

  // The ring while the screen has the keys; during a run without them, the sign over it.
  function showFocus() {
    const has = document.activeElement === canvas;
    stage.classList.toggle('keys', has);
    stage.classList.toggle('away', !has && !!running(current));
  }

  function pointAtLanding() {
    if (current) return;
    tell('noFile');
    stage.classList.remove('point');
    void stage.offsetWidth; // restart the animation
    stage.classList.add('point');
  }

  // ---- The on-screen keys --------------------------------------------------------------------

  // The program's keys as buttons under the screen, shown where the main pointer is coarse and
  // wherever the toggle asks. A button types its key through press(), as the keyboard does; held
  // down, it repeats after the PC keyboard's usual half second, about 20 times a second.
  const REPEAT_DELAY_MS = 500;
  const REPEAT_EVERY_MS = 50;
  const PAD = {
    arrows: ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'],
    others: ['Escape', 'Tab', 'Enter', 'F1', 'F2', 'F3', 'F4'],
  };
  // What a key shows where that is not its code, and the entry naming it where what it shows is
  // only a sign.
  const PAD_KEYS = {
    ArrowUp: ['↑', 'padUp'],
    ArrowDown: ['↓', 'padDown'],
    ArrowLeft: ['←', 'padLeft'],
    ArrowRight: ['→', 'padRight'],
    Escape: ['Esc', 'padEscape'],
  };
  const pad = $('pad');
  for (const [group, codes] of Object.entries(PAD))
    for (const code of codes) {
      const [shown, name] = PAD_KEYS[code] || [code];
      const button = document.createElement('button');
      button.type = 'button';
      // Out of the Tab order: the keyboard has these keys itself.
      button.tabIndex = -1;
      button.dataset.key = code;
      button.textContent = shown;
      if (name) button.dataset.name = name;
      pad.querySelector(`.${group}`).append(button);
    }

  // CODE typed into the run in progress; before a file, it points at what to do.
  function typeKey(code, repeat) {
    const run = current;
    if (!running(run)) return pointAtLanding();
    if (document.activeElement !== canvas) canvas.focus({ preventScroll: true });
    press(run, describe({ code, key: code, repeat }));
  }

  let held = null; // the button held down: { button, timer }
  function release() {
    if (!held) return;
    clearTimeout(held.timer);
    held.button.classList.remove('down');
    held = null;
  }
  pad.addEventListener('pointerdown', (e) => {
    const button = e.target.closest('button[data-key]');
    if (!button || e.button > 0) return;
    // No focus for the button, no text selection or menu for a long press.
    e.preventDefault();
    release();
    const code = button.dataset.key;
    button.classList.add('down');
    const repeat = () => {
      typeKey(code, true);
      held.timer = setTimeout(repeat, REPEAT_EVERY_MS);
    };
    held = { button, timer: setTimeout(repeat, REPEAT_DELAY_MS) };
    typeKey(code, false);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
    pad.addEventListener(type, release);
  pad.addEventListener('pointerout', (e) => held && e.target === held.button && release());
  pad.addEventListener('mousedown', (e) => e.preventDefault());
  pad.addEventListener('contextmenu', (e) => e.preventDefault());
  // A click without a pointer press: a screen reader's, or a switch's.
  pad.addEventListener('click', (e) => {
    const button = e.target.closest('button[data-key]');
    if (button && e.detail === 0) typeKey(button.dataset.key, false);
  });

  let padChosen = false; // the toggle was used: the pointer no longer decides
  function showPad(on) {
    pad.hidden = !on;
    document.body.classList.toggle('pad-on', on);
    $('pad-toggle').setAttribute('aria-pressed', String(on));
    relayout();
  }
  $('pad-toggle').addEventListener('click', (e) => {
    padChosen = true;
    showPad(pad.hidden);
    // A tap on the toggle during a run gives the keys back to the screen; the keyboard's focus
    // stays where the user put it.
    if (e.detail > 0 && running(current)) canvas.focus({ preventScroll: true });
  });
  coarse.addEventListener('change', () => padChosen || showPad(coarse.matches));
  showPad(coarse.matches);
  // Phones' choosers grey out files whose type they cannot tell from ".com": every file there (a
  // name other than ZEL.COM is asked about anyway).
  if (coarse.matches) $('file').accept = '';

  // ---- Offline -------------------------------------------------------------------------------

  // sw.js keeps every file of this build for the next visits. When a new build's worker takes
  // over an open page, the page opens again from it, unless a run has had keys (its choices would
  // be lost); the first page of a new build says so, once.
  const VERSION_KEY = 'typovarn:version';
  if ('serviceWorker' in navigator && window.isSecureContext) {
    const workers = navigator.serviceWorker;
    const updating = !!workers.controller;
    const ask = () => workers.controller && workers.controller.postMessage('version');
    workers.addEventListener('message', (e) => e.data && e.data.version && seen(e.data.version));
    workers.addEventListener('controllerchange', () => {
      if (updating && !(current && current.keyed)) location.reload();
      else ask();
    });
    // Offline, the worker is checked again at a later visit.
    const register = () => workers.register('sw.js').catch(() => {});
    // Once the page's own loads are done, so that the worker's copy of the site waits for them.
    hooks.ready.then(() => (window.requestIdleCallback || setTimeout)(register), register);
    ask();
  }

  function seen(version) {
    let last = null;
    try {
      last = localStorage.getItem(VERSION_KEY);
      localStorage.setItem(VERSION_KEY, version);
    } catch (e) {
      return; // no storage: nothing to compare with
    }
    if (last && last !== version) tell('newVersion');
  }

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

  // END: the run is over, and a line of standard error without its newline is shown as it is.
  function flushOutput(run, end) {
    const o = run.output;
    o.scheduled = false;
    let rang = false;
    for (const part of o.pending) {
      // The machine names its disk's folder, which is the page's own: the user knows the file.
      const text = (
        part.text !== undefined
          ? part.text
          : (part.error ? o.err : o.out).decode(new Uint8Array(part.bytes), { stream: true })
      )
        .replaceAll(`${DISK}/${DOS_NAME}`, run.file.name)
        .replaceAll(`${DISK}/`, '');
      run.said[part.error ? 'err' : 'out'] += text;
      if (!part.error) {
        rang = withBells(consoleBox, text) || rang;
        continue;
      }
      // The machine's lines are translated whole.
      const lines = (o.line + text).split('\n');
      o.line = lines.pop();
      for (const line of lines) rang = errorLine(`${line}\n`) || rang;
    }
    if (end && o.line) {
      rang = errorLine(o.line) || rang;
      o.line = '';
    }
    o.pending = [];
    if (rang) {
      consoleBox.classList.remove('ring');
      void consoleBox.offsetWidth; // restart the animation
      consoleBox.classList.add('ring');
    }
    consoleBox.scrollTop = consoleBox.scrollHeight;
  }

  // A line of the machine's standard error on the console, in the page's language; true if it rang.
  function errorLine(line) {
    const span = document.createElement('span');
    span.className = 'err';
    span.dataset.line = line;
    consoleBox.append(span);
    return showErrorLine(span);
  }

  function showErrorLine(span) {
    const line = span.dataset.line;
    const body = line.endsWith('\n') ? line.slice(0, -1) : line;
    span.textContent = '';
    return withBells(span, machineLine(body) + line.slice(body.length));
  }

  // TEXT appended to BOX, each BEL as a bell; true if there was one.
  function withBells(box, text) {
    const pieces = text.split('\x07');
    pieces.forEach((piece, i) => {
      if (i > 0) {
        const bell = document.createElement('span');
        bell.className = 'bell';
        bell.title = t('bell');
        bell.textContent = '🔔';
        box.append(bell);
      }
      if (piece) box.append(piece);
    });
    return pieces.length > 1;
  }
})();
