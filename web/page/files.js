// Opening a file: the Open button (the File System Access picker where there is one, else the
// file input), a file dropped on the page, the demo file, and "Run again". A ZEL.COM in any case
// opens at once; any other name only once the user confirms, as a save changes its bytes 32-35.
// Once a run has had a key, another file (the demo too) takes its place only once the user has
// chosen to lose its choices.
import { $, coarse, why, DOS_NAME } from './base.js';
import { page, hooks, running } from './state.js';
import { t, say, tell, report } from './language.js';
import { start } from './run.js';

const loads = window.typovarnLoads;

// A file the user gave: READ resolves to its bytes; HANDLE, when there is one, is written in
// place.
async function offer(name, read, handle) {
  if (await keepsRun(() => t('replaceFile', { name }))) {
    tell('keptFile', { name });
    return;
  }
  if (name.toUpperCase() !== DOS_NAME && !(await ask(() => t('notZel', { name }), 'confirmOpen'))) {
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

// Resolves to true when the user answers QUESTION (what makes its words) with the button the
// entry YES names; Cancel, the other, is the default.
function ask(question, yes) {
  const dialog = $('confirm');
  if (dialog.open) dialog.close();
  say($('confirm-text'), question);
  say($('confirm-yes'), () => t(yes));
  dialog.returnValue = '';
  dialog.showModal();
  return new Promise((resolve) =>
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'open'), { once: true }),
  );
}

// True when the user, asked QUESTION about a run going on that has had keys, keeps it.
async function keepsRun(question) {
  const run = page.current;
  if (!running(run) || !run.keyed) return false;
  return !(await ask(question, 'replaceRun'));
}

const openHandle = (handle) => offer(handle.name, () => handle.getFile().then((f) => f.arrayBuffer()), handle);
const openFile = (file) => offer(file.name, () => file.arrayBuffer(), null);
hooks.openHandle = openHandle;
hooks.openBytes = (name, bytes) => offer(name, async () => bytes, null);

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

export async function openDemo() {
  if (await keepsRun(() => t('replaceDemo'))) {
    tell('keptDemo');
    return;
  }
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

// The same file again, without asking again: the handle's file as it is now.
async function again() {
  const source = page.source;
  if (!source) return;
  if (!source.handle) return start(source);
  const file = await source.handle.getFile();
  return start({ ...source, bytes: new Uint8Array(await file.arrayBuffer()) });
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
// Phones' choosers grey out files whose type they cannot tell from ".com": every file there (a
// name other than ZEL.COM is asked about anyway).
if (coarse.matches) $('file').accept = '';

// Anything dragged over the page is taken here: a link dropped would otherwise leave the page.
document.addEventListener('dragover', (e) => {
  if (!e.dataTransfer) return;
  e.preventDefault();
  e.dataTransfer.dropEffect = 'copy';
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', (e) => {
  if (e.target === document.documentElement || !e.relatedTarget) document.body.classList.remove('dragging');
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
