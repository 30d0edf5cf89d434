// The screen's text for assistive technology: the text the machine keeps of what the program drew
// (its vpc_screen_text export, doc/web.md), read when the program waits for a key. #screen-text
// holds the whole screen in reading order, a line for each row of the text-cell grid; the live
// region says what a sighted user sees change after a key: the row now drawn in the selection's
// colours, the preview's library, a choice taken, the About box opening and closing.
import { $ } from './base.js';
import { page } from './state.js';
import { t, say } from './language.js';
import { typefaceName, changedChoices } from './choices.js';

const box = $('screen-lines');
const live = $('live');

// What the program draws, as the page knows it: the selection's colours (ink 1 on 7), where the
// preview stands, and the About box's text cells on background 7.
const SELECTED = { foreground: 1, background: 7 };
const PREVIEW = { x: 387, y: 127 };
const ABOUT_BACKGROUND = 7;

const words = (run) => run.text.trim();
const selected = (run) => run.foreground === SELECTED.foreground && run.background === SELECTED.background;
const preview = (run) => run.font !== null && run.x === PREVIEW.x && run.y === PREVIEW.y;
const about = (run) => run.font === null && run.background === ABOUT_BACKGROUND;

// RUN's screen text now, from its module M: shown whole, and what changed since the last reading
// said.
export function readScreen(run, m) {
  if (page.current !== run) return;
  const screen = JSON.parse(m.UTF8ToString(m._vpc_screen_text()));
  showLines(screen.runs);
  // The first screen is there to be read (#screen-text), not said: nothing changed on it yet.
  const first = !run.screenRead;
  run.screenRead = true;
  const parts = first ? [] : changes(screen, run.choices);
  // Nothing a sighted user would notice: the last words stay, as they would not be said again.
  if (parts.length) say(live, () => parts.map((part) => part()).join(' '));
}

// The screen's runs as lines, one a grid row, each run a span of its own.
function showLines(runs) {
  const lines = [];
  for (const run of runs) {
    const text = words(run);
    if (!text) continue;
    const last = lines[lines.length - 1];
    if (last && last.row === run.row) last.texts.push(text);
    else lines.push({ row: run.row, texts: [text] });
  }
  box.replaceChildren(
    ...lines.map((line) => {
      const p = document.createElement('p');
      line.texts.forEach((text, i) => {
        if (i) p.append(' ');
        const span = document.createElement('span');
        span.textContent = text;
        p.append(span);
      });
      return p;
    }),
  );
  $('screen-text').hidden = !lines.length;
}

// What changed, as functions that make the words (in the language of the moment).
function changes(screen, choices) {
  const parts = [];
  const now = choices && choices.now;
  const library = (font) => {
    const entry = now && now.libraries.find((l) => l.font === font);
    return entry ? entry.library : String(font);
  };
  for (const slot of changedChoices(choices))
    parts.push(() => t('liveTaken', { typeface: typefaceLine(now, slot) }));
  const changed = screen.runs.filter((r) => r.changed);
  for (const r of changed.filter(selected)) {
    const text = words(r);
    const slot = now ? now.typefaces.findIndex((f) => f.typeface === text) : -1;
    if (slot >= 0) parts.push(() => t('liveTypeface', { typeface: typefaceLine(now, slot) }));
    else if (text) parts.push(() => t('liveLibrary', { library: text }));
  }
  const shown = changed.find(preview);
  if (shown) parts.push(() => t('livePreview', { library: library(shown.font) }));
  const opened = changed.filter(about).map(words).filter(Boolean);
  if (opened.length) parts.push(() => t('liveAbout', { text: opened.join(' ') }));
  else if (screen.gone.some(about)) parts.push(() => t('liveAboutClosed'));
  return parts;
}

// SLOT's typeface as a line of the live region: its hanzi, its name, its library.
const typefaceLine = (choices, slot) => {
  const face = choices.typefaces[slot];
  return t('choice', { typeface: face.typeface, name: typefaceName(slot), library: face.library });
};

// A new run's screen: no text until it draws.
export function clearLines() {
  box.replaceChildren();
  $('screen-text').hidden = true;
}
