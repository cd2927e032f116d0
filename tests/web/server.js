// A small static server for the browser tests: serves a build folder on 127.0.0.1 and, with
// `testPage`, puts the test flag into index.html (window.hillholdTest, which a player's page
// never has: it lets the test query the game and speed up its clock by ?timescale=N).
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain',
};
const FLAG = '<script>window.hillholdTest = ' +
  '{timeScale: Number(new URLSearchParams(location.search).get("timescale")) || 1};</script>';

function serve(root, { testPage = false } = {}) {
  const server = http.createServer((request, response) => {
    let file = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    if (file.endsWith('/')) file += 'index.html';
    const full = path.join(root, path.normalize(file));
    if (!full.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(full, (error, body) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      if (testPage && path.basename(full) === 'index.html')
        body = Buffer.from(body.toString('utf8').replace('</head>', FLAG + '\n</head>'));
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(full)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

module.exports = { serve };
