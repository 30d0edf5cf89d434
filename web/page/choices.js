// The four choices in words beside the screen (#choices): each typeface, its hanzi with its name in
// the page's language, and the library it uses as the program's catalogue names it, read from the
// program itself (its typovarn_choices export) at its first frame, when it waits for a key and at a
// save. During a run the list follows the program; at the end it says what was saved, or that
// nothing was and the file holds what it held.
import { $ } from './base.js';
import { page } from './state.js';
import { t, onLanguage } from './language.js';

const list = $('choice-list');
const note = $('choices-note');

// The typefaces' names in the page's language, in the style list's order (宋 仿 黑 楷).
const NAMES = ['faceSong', 'faceFangsong', 'faceHei', 'faceKai'];
export const typefaceName = (slot) => t(NAMES[slot]);

// The program's choices and catalogue now, from its module M.
export const choicesOf = (m) => JSON.parse(m.UTF8ToString(m._typovarn_choices()));

// RUN's choices as its program has them now, from its module M: the first read (at the first
// frame) is what the file held; BEFORE the last reading's.
export function readChoices(run, m) {
  const now = choicesOf(m);
  if (!now.typefaces.length) return;
  const c = (run.choices ||= { file: now, before: null, now: null, saved: null });
  c.before = c.now;
  c.now = now;
  show(run);
}

// A save of RUN reached the user's file with CHOICES, read as the program asked for it.
export function keepSaved(run, choices) {
  if (run.choices && choices.typefaces.length) run.choices.saved = choices;
}

// The slots whose library changed since the last reading.
export function changedChoices(c) {
  if (!c || !c.before) return [];
  return c.now.typefaces.flatMap((face, slot) => (face.font !== c.before.typefaces[slot].font ? [slot] : []));
}

// What the list shows for RUN: the program's choices during the run; at its end, what the file
// holds.
function shown(run) {
  const c = run.choices;
  if (!c) return null;
  if (!run.finished) return { choices: c.now, note: 'choicesRun' };
  if (run.saves > 0 && c.saved) return { choices: c.saved, note: 'choicesSaved' };
  return { choices: c.file, note: 'choicesKept' };
}

export function show(run) {
  if (page.current !== run) return;
  const s = shown(run);
  if (!s) return clearChoices();
  note.textContent = t(s.note, { name: run.file.name });
  list.replaceChildren(...s.choices.typefaces.map((face, slot) => item(face, slot)));
}

// One typeface's line: the entry "choice" with the hanzi and the library marked as Chinese.
function item(face, slot) {
  const li = document.createElement('li');
  const parts = { typeface: zh(face.typeface), name: typefaceName(slot), library: zh(face.library) };
  for (const piece of t('choice').split(/(\{\w+\})/)) {
    const name = /^\{(\w+)\}$/.exec(piece);
    li.append(name && Object.hasOwn(parts, name[1]) ? parts[name[1]] : piece);
  }
  return li;
}

function zh(text) {
  const span = document.createElement('span');
  span.lang = 'zh-Hans';
  span.textContent = text;
  return span;
}

// The end of RUN, in words for the live region: what was saved, or that nothing was.
export function choicesSaid(run) {
  const s = shown(run);
  if (!s) return '';
  const lines = s.choices.typefaces.map((face, slot) =>
    t('choice', { typeface: face.typeface, name: typefaceName(slot), library: face.library }),
  );
  return `${t(s.note, { name: run.file.name })} ${lines.join(t('choiceJoin'))}`;
}

export function clearChoices() {
  note.textContent = '';
  list.replaceChildren();
}

onLanguage(() => page.current && show(page.current));
