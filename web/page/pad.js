// The on-screen keys: the program's keys as buttons under the screen, shown where the main
// pointer is coarse and wherever the toggle asks. A button types its key through press(), as the
// keyboard does; held down, it repeats after the PC keyboard's usual half second, about 20 times
// a second.
import { $, coarse } from './base.js';
import { page, running } from './state.js';
import { t, onLanguage } from './language.js';
import { canvas, layout } from './screen.js';
import { describe, press, pointAtLanding } from './keys.js';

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
onLanguage(() => {
  pad.setAttribute('aria-label', t('pad'));
  for (const b of pad.querySelectorAll('button[data-name]')) b.setAttribute('aria-label', t(b.dataset.name));
});

// CODE typed into the run in progress; before a file, it points at what to do.
function typeKey(code, repeat) {
  const run = page.current;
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
for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) pad.addEventListener(type, release);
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
  layout();
}
$('pad-toggle').addEventListener('click', (e) => {
  padChosen = true;
  showPad(pad.hidden);
  // A tap on the toggle during a run gives the keys back to the screen; the keyboard's focus
  // stays where the user put it.
  if (e.detail > 0 && running(page.current)) canvas.focus({ preventScroll: true });
});
coarse.addEventListener('change', () => padChosen || showPad(coarse.matches));
showPad(coarse.matches);
