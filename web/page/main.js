// typovarn's page: the machine (typovarn.js, typovarn.wasm, the fonts in typovarn.data) runs here
// on the user's file. The page is the machine's screen, keyboard, console and disk; each of its
// parts is a module of this folder, bundled into the site's page.js.
import { params, why } from './base.js';
import { hooks } from './state.js';
import { tell, wordsLoaded } from './language.js';
import { compiled, fontData } from './machine.js';
import './pad.js';
import './about.js';
import { openDemo } from './files.js';
import { keepOffline } from './offline.js';

hooks.ready = Promise.all([compiled, fontData, wordsLoaded]).then(() => true);
window.typovarn = hooks;

hooks.ready.then(
  () => {
    document.body.classList.add('loaded');
    if (params.get('demo') === '1') openDemo();
  },
  (e) => {
    document.body.classList.add('loaded');
    tell('noProgram', { why: why(e) });
  },
);
keepOffline();
