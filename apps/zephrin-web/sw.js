// The page's offline copy: a service worker that keeps the page, its runtime and the game after
// the first visit, so that the page installs to a home screen and plays without a network.
// Every request goes to the server first and the answer replaces the kept copy (a new export is
// played as soon as it is served); only when the server does not answer is the kept copy used.
// `zephrin-tool export web --no-offline` leaves this file out.
const kCache = 'zephrin-page:' + self.registration.scope;

// Kept at installation: what the page needs to start. The module player is kept once the page
// has fetched it (it fetches it only for games that play modules).
const kStartFiles = ['./', 'index.html', 'page.js', 'constants.js', 'page.css', 'zephrin.js',
  'zephrin.wasm', 'Data.bin', 'page.json', 'manifest.webmanifest', 'icon.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => Promise.all(kStartFiles.map(
    (name) => cache.add(new Request(name, { cache: 'no-cache' })).catch(() => {}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok && response.type === 'basic' && response.status === 200) {
      const copy = response.clone();
      event.waitUntil(caches.open(kCache).then((cache) => cache.put(request, copy)));
    }
    return response;
  }, () => caches.open(kCache).then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || Response.error())));
});
