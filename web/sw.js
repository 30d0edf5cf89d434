// The page's service worker. SITE (written above this by tools/web/offline_site.py) is one build:
// its version and its files. They are all kept in one cache named by that version, filled at the
// first visit and checked against the build's hashes, so that the page starts without a network
// and a visitor never gets files of two builds. A file the page has loaded already comes from
// the browser's own cache once the server says it has not changed, so that a first visit fetches
// the site once. A new build's worker fills its own cache, takes over and deletes the old one.
'use strict';
const CACHE = `typovarn-${SITE.version}`;
// The cache, opened once for every request the page makes while this worker runs.
let opened = null;
const cache = () => (opened ||= caches.open(CACHE));

self.addEventListener('install', (e) => {
  e.waitUntil(
    caches
      .open(CACHE)
      .then((cache) =>
        cache.addAll(SITE.files.map(([path, integrity]) => new Request(path, { cache: 'no-cache', integrity }))),
      )
      // A file that is not this build's (a server halfway through an update): this worker is
      // not installed, the one before it goes on serving its own build, and it tries again at a
      // later visit.
      .catch((e) => caches.delete(CACHE).then(() => Promise.reject(e)))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (e) => {
  e.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(keys.filter((k) => k.startsWith('typovarn-') && k !== CACHE).map((k) => caches.delete(k))),
      )
      .then(() => self.clients.claim()),
  );
});

// The site's own files from the cache (the page's address with its settings is index.html); what
// the cache does not hold, from the network.
self.addEventListener('fetch', (e) => {
  const request = e.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const key = url.pathname.endsWith('/') ? 'index.html' : request;
  // Only the page itself comes with a query (its settings); matching without one is the quicker.
  e.respondWith(
    cache()
      .then((c) => c.match(key, { ignoreSearch: url.search !== '' }))
      .then((hit) => hit || fetch(request)),
  );
});

// The page asks which build it runs on, to say once that a new one is in use.
self.addEventListener('message', (e) => {
  if (e.data === 'version' && e.source) e.source.postMessage({ version: SITE.version });
});
