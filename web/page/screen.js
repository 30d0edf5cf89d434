// The machine's screen on the page's canvas, whose backing store is the mode's pixels, laid out
// in the stage (page.css) at the largest size the stage allows with every machine pixel sharp.
import { $, mark } from './base.js';
import { page, hooks } from './state.js';
import { t, onLanguage } from './language.js';

export const canvas = $('screen');
const context = canvas.getContext('2d', { alpha: false });
const stage = $('stage');
let image = null; // the run's frame, as the canvas takes it
let asked = 0; // the scale the run asked for, 0 for the largest that fits

// As large as the stage allows, every machine pixel sharp: a whole number of device pixels
// where two or more fit, else the largest picture of the mode's shape, drawn nearest-neighbour
// (page.css). A scale asked for is used as it is. The stage centres it (a flex box).
export function layout() {
  const [width, height] = [canvas.width, canvas.height];
  const ratio = window.devicePixelRatio || 1;
  const room = stage.getBoundingClientRect();
  const fit = Math.min((room.width * ratio) / width, (room.height * ratio) / height);
  const s = asked >= 1 ? asked : fit >= 2 ? Math.floor(fit) : fit;
  canvas.style.width = `${Math.floor(width * s) / ratio}px`;
  canvas.style.height = `${Math.floor(height * s) / ratio}px`;
}
window.addEventListener('resize', layout);
layout();
onLanguage(() => canvas.setAttribute('aria-label', t('screen')));

// A new run's screen: not the last run's picture, live again until the program draws.
export function clearScreen() {
  asked = 0;
  context.clearRect(0, 0, canvas.width, canvas.height);
}

// The graphics start of RUN: a screen of WIDTH x HEIGHT; SCALE 1-8, or 0 for the largest that fits.
export function openScreen(run, width, height, scale) {
  if (page.current !== run) return;
  canvas.width = width;
  canvas.height = height;
  image = context.createImageData(width, height);
  asked = scale;
  layout();
}

// RGBA: RUN's screen, 4 bytes a pixel, already through the DAC.
export function present(run, rgba) {
  if (page.current !== run || !image || rgba.length !== image.data.length) return;
  image.data.set(rgba);
  context.putImageData(image, 0, 0);
  hooks.frames += 1;
  hooks.lastFrameAt = performance.now();
  if (hooks.firstFrameAt === null) {
    hooks.firstFrameAt = hooks.lastFrameAt;
    mark('first-frame');
  }
}

// Alt+Enter: the screen full screen, or back; the resize that follows lays it out.
export function fullscreen() {
  const done = document.fullscreenElement
    ? document.exitFullscreen()
    : stage.requestFullscreen && stage.requestFullscreen();
  // Refused without a key press just before, or by the browser's settings: nothing changes.
  if (done) done.catch(() => {});
}
