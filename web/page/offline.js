// Offline: sw.js keeps every file of this build for the next visits. When a new build's worker
// takes over an open page, the page opens again from it, unless a run has had keys (its choices
// would be lost); the first page of a new build says so, once.
import { page, hooks } from './state.js';
import { tell } from './language.js';

const VERSION_KEY = 'typovarn:version';

export function keepOffline() {
  if (!('serviceWorker' in navigator && window.isSecureContext)) return;
  const workers = navigator.serviceWorker;
  const updating = !!workers.controller;
  const ask = () => workers.controller && workers.controller.postMessage('version');
  workers.addEventListener('message', (e) => e.data && e.data.version && seen(e.data.version));
  workers.addEventListener('controllerchange', () => {
    if (updating && !(page.current && page.current.keyed)) location.reload();
    else ask();
  });
  // Offline, the worker is checked again at a later visit.
  const register = () => workers.register('sw.js').catch(() => {});
  // Once the page's own loads are done, so that the worker's copy of the site waits for them.
  hooks.ready.then(() => (window.requestIdleCallback || setTimeout)(register), register);
  ask();
}

function seen(version) {
  let last = null;
  try {
    last = localStorage.getItem(VERSION_KEY);
    localStorage.setItem(VERSION_KEY, version);
  } catch (e) {
    return; // no storage: nothing to compare with
  }
  if (last && last !== version) tell('newVersion');
}
