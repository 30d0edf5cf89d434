// The keyboard and the focus: during a run the screen has the keys, Tab included, and Ctrl+/
// hands them back to the page; before a file and after a run they are the page's.
import { $ } from './base.js';
import { page, hooks, running, wake } from './state.js';
import { tell } from './language.js';
import { canvas } from './screen.js';

const stage = $('stage');

// The key that hands the keys back to the page during a run: Ctrl and the slash key, found by
// its place (a US keyboard's) or by what it types. The program reads no such key and the PC
// has no code for it.
const isLeaveKey = (e) => e.ctrlKey && !e.altKey && !e.metaKey && (e.code === 'Slash' || e.key === '/');

// Keys the browser keeps even while the screen has the focus: full screen, the developer
// tools, and the browser's own shortcuts with Shift and Ctrl together.
const browserKeeps = (e) => e.code === 'F11' || e.code === 'F12' || (e.ctrlKey && e.shiftKey) || e.metaKey;

canvas.addEventListener('keydown', (e) => {
  const run = page.current;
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
export const describe = (e) => ({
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
export function press(run, key) {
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

// While a run has had a key, leaving the page would lose its choices: the browser asks first.
function holdPage(e) {
  e.preventDefault();
  e.returnValue = '';
}

// The run has ended: leaving loses nothing.
export const letPageGo = () => removeEventListener('beforeunload', holdPage);

// Alt and F10 would otherwise move the focus to the browser's menu.
canvas.addEventListener('keyup', (e) => {
  if (running(page.current) && !browserKeeps(e)) e.preventDefault();
});
canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));
canvas.addEventListener('focus', showFocus);
canvas.addEventListener('blur', showFocus);

// The ring while the screen has the keys; during a run without them, the sign over it.
export function showFocus() {
  const has = document.activeElement === canvas;
  stage.classList.toggle('keys', has);
  stage.classList.toggle('away', !has && running(page.current));
}

// A key before any file: the page says what to do, and the landing shows where.
export function pointAtLanding() {
  if (page.current) return;
  tell('noFile');
  stage.classList.remove('point');
  void stage.offsetWidth; // restart the animation
  stage.classList.add('point');
}
