// What every part of the page uses: its elements by id, its settings (the address's parameters),
// the kind of pointer it is used with, marks on the way to the first frame, and where the user's
// file lies on the machine's disk.

// Marks of the way to the first frame, for the benchmark and the browser's own tools.
export const mark = (name) => performance.mark(`typovarn:${name}`);
mark('page');

export const $ = (id) => document.getElementById(id);
export const params = new URLSearchParams(location.search);
// A touch screen as the main pointer: the on-screen keys, the phone's ways with files.
export const coarse = matchMedia('(pointer: coarse)');

// Where the file lies on the machine's disk, and its name there.
export const DISK = '/disk';
export const DOS_NAME = 'ZEL.COM';

// What went wrong, in a line.
export const why = (e) => (e && (e.message || e.name)) || String(e);
