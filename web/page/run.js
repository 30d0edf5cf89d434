// A run: a fresh machine on the file, its console and screen, and its outcome in words over the
// screen and through the live region once it ends.
import { $, mark, why } from './base.js';
import { page, hooks } from './state.js';
import { t, machineLine, say } from './language.js';
import { clearConsole, output, flushOutput, runOutput } from './console.js';
import { canvas, clearScreen } from './screen.js';
import { showFocus, letPageGo } from './keys.js';
import { boot, makeSpare } from './machine.js';
import { show, choicesSaid, clearChoices } from './choices.js';
import { clearLines } from './screen_text.js';

const stage = $('stage');

// A run on FILE ({ name, bytes, handle }), after the run in progress, if any, has ended.
export async function start(file) {
  await stop();
  page.source = file;
  const run = {
    file,
    saves: 0,
    failedSave: null, // why the last write back failed
    command: null, // the command line the program asked to run
    status: null,
    keys: [],
    wake: null,
    closing: false,
    output: runOutput(),
  };
  run.done = new Promise((resolve) => (run.resolveDone = resolve));
  page.current = run;
  hooks.saved = null;
  showStart(file);

  let instance;
  try {
    instance = await boot(run);
  } catch (e) {
    run.why = why(e);
    return finish(run, null);
  }
  mark('main');
  let status;
  try {
    status = await instance.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
  } catch (e) {
    // The run ended from inside (the program's exit): the runtime's exit carries the status.
    if (e && e.name === 'ExitStatus') status = e.status;
    else {
      output(run, null, true, `\n${e && e.message ? e.message : e}\n`);
      status = null;
    }
  }
  finish(run, status);
}

// Ends the run in progress as closing its window would: the machine powers off.
export async function stop() {
  const run = page.current;
  if (!run || run.finished) return;
  run.closing = true;
  if (run.wake) run.wake();
  await run.done;
}

function finish(run, status) {
  if (run.finished) return;
  run.finished = true;
  run.status = status;
  hooks.waiting = false;
  letPageGo();
  flushOutput(run, true);
  // A run the page ended for another file says nothing: the user did not end it.
  if (page.current === run && !run.closing) {
    if (status !== null) document.body.dataset.status = String(status);
    const make = () => outcome(run, status);
    say($('outcome'), make);
    // Read out with what the file now holds.
    show(run);
    say($('live'), () => [make(), choicesSaid(run)].filter(Boolean).join(' '));
    $('end').hidden = false;
    stage.classList.replace('running', 'ended');
    // Keys that were the screen's go on from the result.
    if (document.activeElement === canvas) $('again').focus();
    showFocus();
  }
  run.resolveDone();
  // The next run's machine, made while the visitor reads the outcome.
  (window.requestIdleCallback || setTimeout)(makeSpare, { timeout: 1000 });
}

// The last line of a run's standard output or error, as the console shows it.
const lastLine = (text) => text.replace(/\x07/g, '').trim().split('\n').pop();
const lastError = (text) => machineLine(lastLine(text));

function outcome(run, status) {
  const name = run.file.name;
  const { out, err } = run.output.said;
  if (run.why !== undefined) return t('noStart', { why: run.why });
  if (status === null) return t('brokeOff');
  const is = run.statuses;
  if (status === is.done && run.saves > 0) {
    const saved = t(run.file.handle ? 'savedHere' : run.shared ? 'savedShared' : 'savedDown', { name });
    return run.command !== null ? t('savedRun', { saved }) : saved;
  }
  if (status === is.done) return t('quit', { name });
  if (status === is.failed && run.failedSave !== null) return t('saveFailed', { name, why: run.failedSave() });
  // Stopped by the machine once the program had its screen (its stack or memory ran out).
  if (status === is.failed && run.screenRead && err) return t('stopped', { why: lastError(err) });
  // The program's own message, and the machine's reason where it gave one.
  if (status === is.failed) {
    const message = lastLine(out);
    const cause = err && lastError(err);
    const reason = message && cause ? t('because', { message, cause }) : message || cause;
    return t('noStart', { why: reason });
  }
  if (status === is.refused) return t('refused', { why: lastError(err) });
  if (status === is.keys_ran_out) return t('scriptOut');
  return t('status', { status });
}

function showStart(file) {
  delete document.body.dataset.status;
  $('end').hidden = true;
  say($('outcome'), () => '');
  $('notice').hidden = true;
  say($('live'), () => '');
  clearConsole();
  $('file-name').textContent = file.name;
  $('choices').classList.add('open');
  clearChoices();
  clearLines();
  stage.classList.remove('idle', 'ended');
  stage.classList.add('running');
  clearScreen();
  // The screen has the keys from the start, and shows it.
  canvas.focus({ preventScroll: true });
  showFocus();
}
