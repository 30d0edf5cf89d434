// What the page's parts share: the run in progress or last ended, what "Run again" opens, and the
// hooks the browser tests drive the page through (window.typovarn).

export const page = {
  current: null, // the run in progress or last ended
  source: null, // what "Run again" opens
};

// A run the page still feeds keys to.
export const running = (run) => !!run && !run.finished && !run.closing;

// The run's wait for a key ends at once.
export function wake(run) {
  if (run.wake) run.wake();
}

export const hooks = {
  // Resolved, to true, once the machine's code is compiled, the fonts its start reads and the
  // page's catalogue are loaded (set by main.js).
  ready: null,
  // The whole file after the last successful save, else null.
  saved: null,
  // Frames presented on the canvas so far.
  frames: 0,
  // performance.now() at the page's first frame, and at the latest one (null before).
  firstFrameAt: null,
  lastFrameAt: null,
  // performance.now() once the fonts read after the first frame are in (null before).
  fontsAt: null,
  // True while the program waits for a key and none is queued.
  waiting: false,
  // Every key typed into a run, as press() got it.
  typed: [],
  // openBytes(name, bytes): a run on these bytes, asked about as a file the user gave; each save
  // downloads the file. openHandle(handle): the same for a FileSystemFileHandle (or an object
  // that acts as one); saves write in place. (Set by files.js.)
  openBytes: null,
  openHandle: null,
};
