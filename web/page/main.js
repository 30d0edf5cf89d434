// typovarn's page: the machine (typovarn.js, typovarn.wasm, the fonts in typovarn.data) runs here
// on the user's file. The page is the machine's screen, keyboard, console and disk; each of its
// parts is a module of this folder, bundled into the site's page.js.
import { params, why } from './base.js';
import { hooks } from './state.js';
import { tell, wordsLoaded } from './language.js';
import { compiled, makeSpare } from './machine.js';
import { fontData, laterFonts } from './fonts.js';
import './pad.js';
import './about.js';
import { openDemo } from './files.js';
import { keepOffline } from './offline.js';

// The first run's machine, set up while the page waits for the machine's code.
makeSpare();

// A run can start once the machine's code and the fonts its start reads are in; the page has all
// it needs for a visitor's first step once its words are in too.
const loaded = Promise.all([compiled, fontData]);
hooks.ready = Promise.all([loaded, wordsLoaded]).then(() => true);
window.typovarn = hooks;

loaded.then(
  () => {
    document.body.classList.add('loaded');
    if (params.get('demo') === '1') openDemo();
    // After the first frame, where a run starts.
    (window.requestIdleCallback || setTimeout)(() => laterFonts().catch(() => {}), { timeout: 500 });
  },
  (e) => {
    document.body.classList.add('loaded');
    tell('noProgram', { why: why(e) });
  },
);
keepOffline();
