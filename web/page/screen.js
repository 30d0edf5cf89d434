// The machine's screen: #screen holds the mode's pixels (its backing store) and takes the keys;
// laid out in the stage (page.css) as large as it allows. Where a whole number of device pixels a
// pixel fills the room (smooth.js says when), #screen is shown at that scale, nearest-neighbour;
// elsewhere #picture over it shows the screen smoothed down to the room, every pixel as wide as
// every other, or, under one device pixel a pixel, #screen smoothed down by the browser.
import { $, mark } from './base.js';
import { page, hooks } from './state.js';
import { wholeScale, resampler } from './smooth.js';

export const canvas = $('screen');
const context = canvas.getContext('2d', { alpha: false });
const picture = $('picture');
const pictureContext = picture.getContext('2d', { alpha: false });
const stage = $('stage');
let image = null; // the run's frame, as the canvas takes it
let frame = null; // its pixels, RGBA in 32-bit words
let asked = 0; // the scale the run asked for, 0 for the largest that fits
let smooth = null; // the resampling to #picture, where the screen is smoothed

// The stage's room for the screen, in device pixels.
function room() {
  const box = stage.getBoundingClientRect();
  const style = getComputedStyle(stage);
  const ratio = window.devicePixelRatio || 1;
  return {
    width: (box.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)) * ratio,
    height: (box.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)) * ratio,
  };
}

export function layout() {
  const [width, height] = [canvas.width, canvas.height];
  const ratio = window.devicePixelRatio || 1;
  const space = room();
  const fit = Math.min(space.width / width, space.height / height);
  if (!(fit > 0)) return; // no room (a stage not laid out)
  const whole = asked >= 1 ? asked : wholeScale(fit);
  // Device pixels the screen takes, and the same in CSS pixels.
  const [w, h] = whole ? [width * whole, height * whole] : [Math.floor(width * fit), Math.floor(height * fit)];
  for (const c of [canvas, picture]) {
    c.style.width = `${w / ratio}px`;
    c.style.height = `${h / ratio}px`;
  }
  // Under one device pixel a pixel, the browser smooths it down (page.css).
  smooth = whole || fit < 1 ? null : resampler(width, height, w, h);
  if (smooth) {
    picture.width = w;
    picture.height = h;
    smooth.image = pictureContext.createImageData(w, h);
    smooth.pixels = new Uint32Array(smooth.image.data.buffer);
    if (frame) drawPicture();
  }
  stage.classList.toggle('smooth', !!smooth);
  stage.classList.toggle('shrunk', !whole && !smooth);
  picture.hidden = !smooth;
  // Shown once laid out: before, it would move.
  canvas.hidden = false;
}
window.addEventListener('resize', layout);
layout();

// The picture of the frame, where it changed.
function drawPicture() {
  const box = smooth.draw(frame, smooth.pixels);
  if (box) pictureContext.putImageData(smooth.image, 0, 0, box.x, box.y, box.width, box.height);
}

// A new run's screen: not the last run's picture, live again until the program draws.
export function clearScreen() {
  asked = 0;
  frame = null;
  context.clearRect(0, 0, canvas.width, canvas.height);
  pictureContext.clearRect(0, 0, picture.width, picture.height);
  if (smooth) smooth.forget();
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
  frame = new Uint32Array(image.data.buffer);
  context.putImageData(image, 0, 0);
  if (smooth) drawPicture();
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
