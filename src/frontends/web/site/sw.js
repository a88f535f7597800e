// Keeps the whole game in the cache so it starts without a network. The build stamps the
// version, so a new build replaces the old cache.
const CACHE = "sumvale-@VERSION@";
const FILES = ["./", "index.html", "sumvale-page.js", "records-store.js", "sumvale.js", "sumvale.wasm", "manifest.webmanifest",
               "fonts/ComicNeue-Regular.woff2", "fonts/ComicNeue-Bold.woff2", "icons/icon-192.png"];
// The large icon stays out: only a home screen's launcher uses it, and the browser fetches and
// keeps it itself when the game is added there; on a first visit it would be a tenth of the bytes.
// The faces of other scripts, fetched only by a page whose language needs them: kept once the
// page has loaded them, and carried over to a new build's cache.
const LATER = ["fonts/NotoSansArabic-Regular.woff2", "fonts/NotoSansArabic-Bold.woff2", "fonts/DroidSansFallback.woff2",
               "fonts/LanguageNames-Arabic.woff2", "fonts/LanguageNames-Chinese.woff2"];

function keep(cache, files) {
  return Promise.all(files.filter((file) => LATER.includes(file)).map((file) =>
    cache.match(file).then((had) => had || cache.add(new Request(file, { cache: "no-cache" })).catch(() => {}))));
}

self.addEventListener("install", (event) => {
  // Each file checked with the server: a server that sends no Cache-Control would otherwise
  // let the new cache fill with the old build's files. A file the page has just loaded is
  // still current, so the check costs a request and no second download over a slow network.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" })))
      .then(() => caches.keys())
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.open(name)
        .then((old) => Promise.all(LATER.map((file) => old.match(file))))
        .then((had) => keep(cache, LATER.filter((file, i) => had[i])))))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
  const files = event.data && event.data.keep;
  if (Array.isArray(files)) event.waitUntil(caches.open(CACHE).then((cache) => keep(cache, files)));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
    .then((cached) => cached || fetch(event.request)));
});
