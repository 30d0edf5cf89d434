// The console under the screen: the program's standard output and the machine's standard error,
// decoded as UTF-8 in order, the machine's lines in the page's language, each BEL a bell.
import { $, DISK, DOS_NAME } from './base.js';
import { page } from './state.js';
import { t, machineLine, onLanguage } from './language.js';

const box = $('console');

// The console emptied for a new run.
export function clearConsole() {
  box.textContent = '';
}

// BYTE of RUN's standard output (or error); null flushes. TEXT instead: a line of the page's
// own. Bytes are decoded a little later, so that a character split across writes stays whole.
export function output(run, byte, error, text) {
  if (page.current !== run) return;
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

// What RUN's console needs: decoders for both streams, the start of a line of standard error
// (shown once it is whole), and the text so far by stream.
export const runOutput = () => ({
  decoders: { out: new TextDecoder('utf-8'), err: new TextDecoder('utf-8') },
  pending: [],
  line: '',
  said: { out: '', err: '' },
});

// END: the run is over, and a line of standard error without its newline is shown as it is.
export function flushOutput(run, end) {
  const o = run.output;
  o.scheduled = false;
  let rang = false;
  for (const part of o.pending) {
    const stream = part.error ? 'err' : 'out';
    // The machine names its disk's folder, which is the page's own: the user knows the file.
    const text = (
      part.text !== undefined ? part.text : o.decoders[stream].decode(new Uint8Array(part.bytes), { stream: true })
    )
      .replaceAll(`${DISK}/${DOS_NAME}`, run.file.name)
      .replaceAll(`${DISK}/`, '');
    o.said[stream] += text;
    if (!part.error) {
      rang = withBells(box, text) || rang;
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
    box.classList.remove('ring');
    void box.offsetWidth; // restart the animation
    box.classList.add('ring');
  }
  box.scrollTop = box.scrollHeight;
}

// A line of the machine's standard error on the console, in the page's language; true if it rang.
function errorLine(line) {
  const span = document.createElement('span');
  span.className = 'err';
  span.dataset.line = line;
  box.append(span);
  return showErrorLine(span);
}

function showErrorLine(span) {
  const line = span.dataset.line;
  const body = line.endsWith('\n') ? line.slice(0, -1) : line;
  span.textContent = '';
  return withBells(span, machineLine(body) + line.slice(body.length));
}

// TEXT appended to PARENT, each BEL as a bell; true if there was one.
function withBells(parent, text) {
  const pieces = text.split('\x07');
  pieces.forEach((piece, i) => {
    if (i > 0) {
      const bell = document.createElement('span');
      bell.className = 'bell';
      bell.title = t('bell');
      bell.textContent = '🔔';
      parent.append(bell);
    }
    if (piece) parent.append(piece);
  });
  return pieces.length > 1;
}

onLanguage(() => {
  for (const b of box.querySelectorAll('.bell')) b.title = t('bell');
  for (const line of box.querySelectorAll('.err[data-line]')) showErrorLine(line);
});
