// A static web server for the site on the loopback interface, as any plain server would serve it:
// each file with its type, a validator (ETag, Last-Modified) and "Cache-Control: no-cache", so
// that a browser may keep it and asks whether it changed before it uses it again (304 Not
// Modified when it did not).
'use strict';
const http = require('http');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Resolves to { url, sent(), close() } once listening on 127.0.0.1 at a free port. With gzip, each
// file goes gzip-compressed (level 9) to a browser that accepts it, as web servers send them.
// sent(): the bytes written to every connection so far, headers included.
function serve(dir, { gzip = false } = {}) {
  const root = path.resolve(dir);
  // A file's bodies as sent, made once for each version of it (its size and time of change).
  const made = new Map();
  function body(file, stat, compressed) {
    const key = `${file}\0${stat.size}\0${stat.mtimeMs}\0${compressed}`;
    if (!made.has(key)) {
      const data = fs.readFileSync(file);
      const sent = compressed ? zlib.gzipSync(data, { level: 9 }) : data;
      const tag = crypto.createHash('sha256').update(data).digest('hex').slice(0, 20);
      made.set(key, { data: sent, etag: `"${tag}${compressed ? '-gzip' : ''}"` });
    }
    return made.get(key);
  }
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) return res.writeHead(403).end();
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) return res.writeHead(404).end();
      const compressed = gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const { data, etag } = body(file, stat, compressed);
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': stat.mtime.toUTCString(),
      };
      if (gzip) headers.Vary = 'Accept-Encoding';
      if (req.headers['if-none-match'] === etag) return res.writeHead(304, headers).end();
      if (compressed) headers['Content-Encoding'] = 'gzip';
      res.writeHead(200, headers);
      res.end(data);
    });
  });
  let written = 0; // by connections already closed
  const open = new Set();
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      written += socket.bytesWritten;
      open.delete(socket);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        sent: () => [...open].reduce((n, s) => n + s.bytesWritten, written),
        // Connections a browser keeps open would otherwise hold the close up.
        close: () => new Promise((r) => {
          server.close(r);
          server.closeAllConnections();
        }),
      });
    });
  });
}

module.exports = { serve };
