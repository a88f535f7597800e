// The phone's figures of the browser game, from Debian's headless chromium as a 412x915 phone
// (DPR 2.625, touch): a cold start on slow 4G (the site sent through a throttle of 1.6 Mbit/s
// shared and 150 ms a response, as a slow network is; CDP's own throttling would leave the
// service worker's fetches out) at 4x and 6x CPU, first paint, the bytes on the wire, a warm
// start from the service worker at 6x, the first visit's bytes by kind and in Arabic and
// Chinese (with their faces) at 4x, frames a second in a level played by touch at 1x, 4x
// and 6x, and the main thread's share on an idle home at 1x and 4x. Each figure is the median
// of RUNS runs (3 unless given). The site is served as `scripts/web serve` serves it: the
// precompressed copy a browser takes.
//
// Usage: node tests/web/measure.js SITE_DIR [RUNS]
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");
const { siteFile, typeOf } = require("./site_files");

const [siteDir, runsArg] = process.argv.slice(2);
if (!siteDir) {
  console.error("usage: node measure.js SITE_DIR [RUNS]");
  process.exit(2);
}
const RUNS = Number(runsArg || 3);
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };

// What each response's bytes count as (the catalogues are in the wasm).
const KINDS = { ".wasm": "wasm", ".js": "js", ".woff2": "fonts", ".html": "html+css" };

// The slow network: one link of BITS_PER_SECOND shared by every response, each starting
// LATENCY_MS after its request.
const BITS_PER_SECOND = 1.6e6, LATENCY_MS = 150, CHUNK = 4096;
function throttledServer(root) {
  const base = fs.realpathSync(root);
  let linkFreeAt = 0, sent = 0, sentByKind = {};
  const server = http.createServer((request, response) => {
    const file = siteFile(base, request.url);
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    const accepts = String(request.headers["accept-encoding"] || "");
    let body = file, headers = { "Content-Type": typeOf(file) };
    for (const [coding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (accepts.includes(coding) && fs.existsSync(file + suffix)) {
        body = file + suffix;
        headers = { ...headers, "Content-Encoding": coding, Vary: "Accept-Encoding" };
        break;
      }
    }
    // As a static host does: a tag of the file, and 304 for a copy the browser still has.
    const stat = fs.statSync(body), tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    headers.ETag = tag;
    headers["Last-Modified"] = stat.mtime.toUTCString();
    if (request.headers["if-none-match"] === tag) {
      setTimeout(() => response.writeHead(304, headers).end(), LATENCY_MS);
      return;
    }
    const data = fs.readFileSync(body);
    const kind = KINDS[path.extname(file)] || "other";
    headers["Content-Length"] = data.length;
    setTimeout(() => {
      response.writeHead(200, headers);
      let offset = 0;
      const next = () => {
        if (offset >= data.length) {
          response.end();
          return;
        }
        const piece = data.subarray(offset, offset + CHUNK);
        offset += piece.length;
        sent += piece.length;
        sentByKind[kind] = (sentByKind[kind] || 0) + piece.length;
        const now = Date.now();
        linkFreeAt = Math.max(linkFreeAt, now) + (piece.length * 8 * 1000) / BITS_PER_SECOND;
        response.write(piece);
        setTimeout(next, Math.max(0, linkFreeAt - now));
      };
      next();
    }, LATENCY_MS);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done({
    server, origin: `http://127.0.0.1:${server.address().port}`,
    takeSent: () => { const s = sent; sent = 0; return s; },
    takeSentByKind: () => { const s = sentByKind; sentByKind = {}; return s; } })));
}

const median = (values) => {
  const v = values.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  return v.length ? v[v.length >> 1] : NaN;
};

async function newPhone(browser, cpu) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    window.__frames = 0;
    const real = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => real((t) => { window.__frames += 1; f(t); });
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  return { context, page, cdp };
}

// Milliseconds from the page's start to its first game frame and to the home screen taking a tap.
async function start(page, url) {
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForFunction(() => window.sumvale && window.sumvale.state().buttons
    .some((b) => b.name === "popupHome/btnPlay" && b.interactable), null, { timeout: 60000, polling: 50 });
  const tappable = await page.evaluate(() => performance.now());
  return page.evaluate((tappable) => ({
    firstFrame: performance.getEntriesByName("sumvale-first-frame")[0]?.startTime,
    fcp: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
    tappable,
  }), tappable);
}

async function mainThreadShare(cdp, page, seconds) {
  const metrics = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  const framesBefore = await page.evaluate(() => window.__frames);
  await page.waitForTimeout(seconds * 1000);
  const after = await metrics();
  const frames = (await page.evaluate(() => window.__frames)) - framesBefore;
  const wall = after.Timestamp - before.Timestamp;
  return { share: (after.TaskDuration - before.TaskDuration) / wall, fps: frames / wall };
}

// A level of the first grade on easy, a saucer with the answer tapped as soon as it shows,
// for `seconds`; the frames the page ran a second meanwhile.
async function playFps(page, seconds) {
  const run = (line) => page.evaluate((line) => window.sumvale.command(line), line);
  // The loading screen takes presses until it has faded away: a child taps again.
  for (const [button, next] of [["popupHome/btnPlay", "popupSelectingGrade"],
                                ["popupSelectingGrade/btnGrade1", "popupSelectingLevel"],
                                ["popupSelectingLevel/btnLevel1", "popupSelectMode"], ["popupSelectMode/btnEasy", null]]) {
    for (let attempt = 0; attempt < 20; ++attempt) {
      await run(`click ${button}`);
      await run("wait 0.5");
      if (!next || (await page.evaluate((p) => window.sumvale.state().popups.includes(p), next))) break;
    }
  }
  await page.waitForFunction(() => window.sumvale.state().gameState === "PLAYING", null, { timeout: 30000 });
  const end = Date.now() + seconds * 1000, started = await page.evaluate(() => [performance.now(), window.__frames]);
  while (Date.now() < end) {
    const s = await page.evaluate(() => window.sumvale.state());
    if (s.gameState !== "PLAYING") break;
    const target = s.allowToFire &&
      s.ufos.find((u) => u.active && u.state === "LIVING" && u.boardShown && u.holdingNumber === s.lastQuest.result);
    if (target) {
      const p = await page.evaluate(([x, y]) => window.sumvale.worldToPage(x, y), [target.x, target.y]);
      await page.touchscreen.tap(p.x, p.y);
    }
    await page.waitForTimeout(250);
  }
  const [t1, f1] = await page.evaluate(() => [performance.now(), window.__frames]);
  return (f1 - started[1]) / ((t1 - started[0]) / 1000);
}

async function main() {
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true,
                                          args: ["--no-sandbox", "--disable-gpu"] });
  const { server, origin, takeSent, takeSentByKind } = await throttledServer(siteDir);
  const figures = {};
  const add = (name, value) => (figures[name] = figures[name] || []).push(value);
  for (let run = 0; run < RUNS; ++run) {
    for (const cpu of [4, 6]) {
      const { context, page } = await newPhone(browser, cpu);
      takeSent();
      takeSentByKind();
      const cold = await start(page, `${origin}/index.html?seed=${run + 1}`);
      add(`cold ${cpu}x first frame ms`, cold.firstFrame);
      add(`cold ${cpu}x home tappable ms`, cold.tappable);
      add(`cold ${cpu}x first paint (FCP) ms`, cold.fcp);
      // What the first visit brought, the service worker's own fetches included.
      await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
      await page.waitForTimeout(1500);
      add(`cold ${cpu}x bytes on the wire KB`, takeSent() / 1024);
      if (cpu === 4) for (const [kind, bytes] of Object.entries(takeSentByKind())) add(`cold en bytes: ${kind} KB`, bytes / 1024);
      if (cpu === 6) {
        const warm = await start(page, `${origin}/index.html?seed=${run + 1}`);
        add("warm 6x first frame ms", warm.firstFrame);
        add("warm 6x home tappable ms", warm.tappable);
      }
      await context.close();
    }
    // A first visit in Arabic and in Chinese at 4x: their faces come on top of the rest.
    for (const language of ["ar", "zh-Hans"]) {
      const { context, page } = await newPhone(browser, 4);
      takeSent();
      takeSentByKind();
      const cold = await start(page, `${origin}/index.html?seed=${run + 1}&lang=${language}`);
      add(`cold ${language} 4x first frame ms`, cold.firstFrame);
      add(`cold ${language} 4x home tappable ms`, cold.tappable);
      await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
      await page.waitForTimeout(1500);
      add(`cold ${language} 4x bytes on the wire KB`, takeSent() / 1024);
      for (const [kind, bytes] of Object.entries(takeSentByKind())) add(`cold ${language} bytes: ${kind} KB`, bytes / 1024);
      await context.close();
    }
    for (const cpu of [1, 4, 6]) {
      const { context, page, cdp } = await newPhone(browser, cpu);
      await start(page, `${origin}/index.html?seed=${run + 1}&sw=0`);
      if (cpu !== 6) {
        await page.waitForTimeout(1500);  // the home screen has come to rest
        const idle = await mainThreadShare(cdp, page, 5);
        add(`idle home ${cpu}x main thread %`, idle.share * 100);
        add(`idle home ${cpu}x frames a second`, idle.fps);
      }
      add(`play ${cpu}x fps`, await playFps(page, 12));
      await context.close();
    }
  }
  const wasm = fs.statSync(path.join(siteDir, "sumvale.wasm")).size;
  const wasmBr = fs.existsSync(path.join(siteDir, "sumvale.wasm.br")) ? fs.statSync(path.join(siteDir, "sumvale.wasm.br")).size : NaN;
  console.log(`measure: 412x915 phone, DPR 2.625, slow 4G ${BITS_PER_SECOND / 1e6} Mbit/s + ${LATENCY_MS} ms a response, medians of ${RUNS}`);
  console.log(`wasm: ${(wasm / 1024).toFixed(0)} KB (${(wasmBr / 1024).toFixed(0)} KB brotli)`);
  for (const [name, values] of Object.entries(figures))
    console.log(`${name}: ${median(values).toFixed(1)}  (${values.map((v) => v.toFixed(1)).join(", ")})`);
  await browser.close();
  server.close();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
