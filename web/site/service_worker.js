// The hosted page's service worker. It keeps one version of the folder's files, the one it was
// built with, and serves them, so that the page starts and plans offline after one visit.
// A new version waits until a tab asks for it (its user chose "Neu laden") or no tab of the old
// one is left, and it caches a file only where the server gives the bytes this version was built
// with: a tab never holds two versions, and a half-copied folder on the server is not taken.
// The stored plans are not the worker's: they stay in the page's storage across versions.
// build_site.mjs fills in the version and the files with their SHA-256 digests.
const VERSION = '@VERSION@';
const FILES = '@FILES@';

// One cache per version and folder: two folders of one server keep apart.
const scope = self.registration.scope;
const cachePrefix = `werksverbundplan ${scope} `;
const cacheName = cachePrefix + VERSION;

const base64 = (buffer) => btoa(String.fromCharCode(...new Uint8Array(buffer)));

async function fetchChecked(name) {
  // Past the HTTP cache, which may still hold the previous version's file.
  const response = await fetch(new Request(name, { cache: 'reload' }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  if (base64(digest) !== FILES[name]) throw new Error(`${name}: not the file of ${VERSION}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const names = Object.keys(FILES);
      const responses = await Promise.all(names.map(fetchChecked));
      const cache = await caches.open(cacheName);
      await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
      }
    })(),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'take') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  // The folder's own files by name, whatever the query; the folder itself is its page.
  const name = new URL(request.url).pathname.slice(new URL(scope).pathname.length) || 'index.html';
  if (!Object.hasOwn(FILES, name)) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(cacheName);
      return (await cache.match(name)) || fetch(request);
    })(),
  );
});
