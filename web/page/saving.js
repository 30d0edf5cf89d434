// A save reaches the user's file: bytes 32-35 written in place through the file's handle where
// the browser gives one, else the whole file handed over (the share sheet or a download). A save
// the user's file did not get is a failed save, which the machine reports as the program's own.
import { coarse, why } from './base.js';
import { page, hooks } from './state.js';
import { t, failure } from './language.js';

// BYTES, the whole file as the machine now has it, saved from RUN. Resolves to true once the
// user's file has it.
export async function writeBack(run, bytes) {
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
  // Run again: the file as saved, which only the handle would read again.
  if (!run.file.handle) page.source = { ...run.file, bytes: bytes.slice() };
  return true;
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
