// The on-screen keys (index.html): the program's keys as buttons, shown where the main pointer is
// coarse and wherever the toggle asks (page.css). A button types its key through press(), as the
// keyboard does; held down, it repeats after the PC keyboard's usual half second, about 20 times
// a second.
import { $, coarse } from './base.js';
import { page, running } from './state.js';
import { canvas, layout } from './screen.js';
import { describe, press, pointAtLanding } from './keys.js';

const REPEAT_DELAY_MS = 500;
const REPEAT_EVERY_MS = 50;
const pad = $('pad');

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

// Shown as the pointer says until the toggle is used; then as the toggle says.
const shown = () => getComputedStyle(pad).display !== 'none';
const toggle = $('pad-toggle');
const showToggle = () => toggle.setAttribute('aria-pressed', String(shown()));
toggle.addEventListener('click', (e) => {
  const on = !shown();
  document.body.classList.toggle('pad-on', on);
  document.body.classList.toggle('pad-off', !on);
  showToggle();
  layout();
  // A tap on the toggle during a run gives the keys back to the screen; the keyboard's focus
  // stays where the user put it.
  if (e.detail > 0 && running(page.current)) canvas.focus({ preventScroll: true });
});
coarse.addEventListener('change', () => {
  showToggle();
  layout();
});
showToggle();
