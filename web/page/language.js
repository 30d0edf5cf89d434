// The page's words in the visitor's language. Those of the HTML are there in every language
// (tools/web/page_words.py), the page's own shown (page.css): a switch only names another. The
// messages the page makes as it runs are messages.json's (words.js): said through say(), so that
// another language (or the catalogue's arrival) makes them again, and through onLanguage() for
// parts that make words of their own.
import { $, why } from './base.js';
import { makeWords } from './words.js';

const loads = window.typovarnLoads;
const language = loads.words;
// The catalogue (every language, one object each), asked for once the machine's code is in and
// the page is idle, so that it shares neither the network nor the page's time with the start.
const idle = () => new Promise((resolve) => (window.requestIdleCallback || setTimeout)(resolve, { timeout: 500 }));
const all = loads.compiled
  .catch(() => {})
  .then(idle)
  .then(() => fetch('messages.json'))
  .then((r) => {
    if (!r.ok) throw new Error(`messages.json: HTTP ${r.status}`);
    return r.json();
  });
// One language's part of the catalogue.
const catalogue = (code) => all.then((m) => m[code] || Promise.reject(new Error(`no ${code} in messages.json`)));
let words = null;
let switches = 0;
const said = new Map(); // element -> what makes its text
const again = []; // what else a new language makes again

// Before the catalogue, and without one, an entry's name stands for it.
export const t = (key, args) => (words ? words.text(key, args) : key);
export const machineLine = (line) => (words ? words.machine(line) : line);

export function say(element, make) {
  said.set(element, make);
  element.textContent = make();
}

export const onLanguage = (make) => again.push(make);

async function useLanguage(lang) {
  const asked = ++switches;
  document.documentElement.lang = lang;
  const [own, english] = await Promise.all([catalogue(lang), catalogue('en')]);
  if (asked !== switches) return; // another was chosen meanwhile
  words = makeWords(own, english);
  $('lang').value = lang;
  for (const make of again) make();
  for (const [element, make] of said) element.textContent = make();
}

// A language the catalogue lacks: English. No catalogue at all leaves the entries' names, and
// the program runs all the same.
export const wordsLoaded = useLanguage(language.lang)
  .catch(() => useLanguage('en'))
  .catch(() => {});
$('lang').value = language.lang;
// At once, the run going on; kept for the next visits.
$('lang').addEventListener('change', (e) => {
  language.remember(e.target.value);
  useLanguage(e.target.value).catch(report);
});

// A message of the page's own under its buttons, read out as well.
export function tell(key, args) {
  const make = () => t(key, args);
  say($('notice'), make);
  $('notice').hidden = false;
  say($('live'), make);
}

export const report = (e) => tell('wrong', { why: why(e) });
// A failure in the page's own words: its entry, said in the language of the moment.
export const failure = (key) => Object.assign(new Error(key), { key });
