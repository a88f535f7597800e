// Keeps the whole game in the cache so it starts without a network. The build stamps the
// version, so a new build replaces the old cache.
const CACHE = "sumvale-@VERSION@";
const FILES = ["./", "index.html", "sumvale-page.js", "records-store.js", "sumvale.js", "sumvale.wasm", "manifest.webmanifest",
               "fonts/ComicNeue-Regular.woff2", "fonts/ComicNeue-Bold.woff2", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  // Each file checked with the server: a server that sends no Cache-Control would otherwise
  // let the new cache fill with the old build's files. A file the page has just loaded is
  // still current, so the check costs a request and no second download over a slow network.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
    .then((cached) => cached || fetch(event.request)));
});
