// What the test servers share: the types the site's files are sent as, and a request's file
// inside the site (null for anything outside it or missing).
"use strict";
const fs = require("fs");
const path = require("path");

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
                ".woff2": "font/woff2", ".webmanifest": "application/manifest+json", ".txt": "text/plain" };

function siteFile(base, url) {
  let name = decodeURIComponent(new URL(url, "http://x").pathname);
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(base, path.normalize(name));
  if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) return null;
  return file;
}

const typeOf = (file) => TYPES[path.extname(file)] || "application/octet-stream";

module.exports = { siteFile, typeOf };
