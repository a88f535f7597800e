// What a child keeps in the browser when things go wrong around it: two tabs changing the
// preferences together, the browser killed by its PID right after a win, an IndexedDB
// quota too small for anything, IndexedDB missing for a visit, bad items stored, storage
// that refuses, a storm of taps, and a deploy served without Cache-Control. Each browser
// here has a profile folder of its own (tests/web/chromium.js).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const http = require("http");
const { spawn } = require("child_process");
const { launch } = require("./chromium");

const WAITING_PREFIX = "sumvale.waiting:";

// The site as a plain static server gives it: Last-Modified long ago and no Cache-Control,
// from whichever build folder `current()` names.
function plainServer(current) {
  const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".webmanifest": "application/manifest+json" };
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (name.endsWith("/")) name += "index.html";
    const base = current(), file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                              "Last-Modified": new Date(Date.now() - 365 * 24 * 3600 * 1000).toUTCString() });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

module.exports = async function storageCases({ origin, siteDir, check, expect, artifacts }) {
  const profiles = fs.mkdtempSync(path.join(os.tmpdir(), "sumvale-profiles-"));
  let profileCount = 0;
  const consoleErrors = [];

  // Pages that log console errors fail the last check.
  function watch(page) {
    page.on("console", (m) => {
      // A plain text page asks for the site's icon, which it does not have.
      if (m.type() === "error" && !m.location().url.endsWith("/favicon.ico")) consoleErrors.push(`${m.text()} (${m.location().url})`);
    });
    page.on("pageerror", (e) => consoleErrors.push(String(e)));
    return page;
  }
  async function browserOn(profile) {
    const b = await launch(profile);
    b.context.on("page", watch);
    return b;
  }
  async function withBrowser(body) {
    const profile = path.join(profiles, String(++profileCount));
    let b = await browserOn(profile);
    try {
      await body({ b: () => b, restart: async (kill) => {
        if (kill) await b.kill();
        else await b.close();
        b = await browserOn(profile);
        return b;
      } });
    } finally {
      await b.close();
    }
  }
  async function open(context, query = "") {
    const page = watch(await context.newPage());
    await page.goto(`${origin}/index.html?seed=7&sw=0${query}`);
    await page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 15000 });
    return page;
  }
  const run = (page, line) => page.evaluate((l) => window.sumvale.command(l), line);
  const prefs = async (page) => JSON.parse(await run(page, "prefs"));
  const records = async (page) => JSON.parse(await run(page, "records"));
  const errors = async (page) => JSON.stringify(JSON.parse(await run(page, "log")));
  // Home, once the loading screen has faded away (until then it takes the presses).
  async function home(page) {
    await page.waitForFunction(() => window.sumvale.state().popups.includes("popupHome"), null, { timeout: 15000 });
    await run(page, "wait 1.5");
  }
  async function toggle(page, button) {
    await home(page);
    await run(page, "click popupHome/btnSetting");
    await run(page, "step 30");
    await run(page, `click popupSetting/${button}`);
    await run(page, "click popupSetting/btnBack");
    await run(page, "step 30");
  }
  // GRADE 1 level 1, Easy, played by the driver inside the page until `done`.
  async function play(page, done) {
    await home(page);
    for (const line of ["click popupHome/btnPlay", "step 20", "click popupSelectingGrade/btnGrade1", "step 20",
                        "click popupSelectingLevel/btnLevel1", "step 20", "click popupSelectMode/btnEasy", "wait 3"])
      await run(page, line);
    return page.evaluate((done) => {
      const finished = new Function("s", "prefs", "records", `return ${done};`);
      for (let frame = 0; frame < 20000; ++frame) {
        const s = window.sumvale.state();
        if (finished(s, JSON.parse(window.sumvale.command("prefs")), JSON.parse(window.sumvale.command("records"))))
          return performance.now();
        const target = s.allowToFire && s.ufos.find((u) => u.active && u.state === "LIVING" && u.boardShown &&
                                                        u.holdingNumber === s.lastQuest.result);
        window.sumvale.command(target ? `answer ${s.lastQuest.result}` : "step");
      }
      return null;
    }, done);
  }
  const waiting = (page) => page.evaluate((prefix) => Object.keys(localStorage).filter((k) => k.startsWith(prefix)).length,
                                          WAITING_PREFIX);

  await check("two tabs each keep only what they changed and see each other's changes", async () => {
    await withBrowser(async ({ b }) => {
      const a = await open(b().context), other = await open(b().context);
      await toggle(a, "btnBgSound");
      await other.waitForFunction(() => JSON.parse(window.sumvale.command("prefs")).SETTING_SOUND_BG === 0, null,
                                  { timeout: 3000 }).catch(() => {});
      expect((await prefs(other)).SETTING_SOUND_BG === 0, "the other tab did not see the music turned off");
      await toggle(other, "btnFxSound");
      await a.waitForFunction(() => JSON.parse(window.sumvale.command("prefs")).SETTING_SOUND_FX === 0, null,
                              { timeout: 3000 }).catch(() => {});
      expect((await prefs(a)).SETTING_SOUND_FX === 0, "the first tab did not see the effects turned off");
      await a.close();
      await other.close();
      const again = await open(b().context);
      const p = await prefs(again);
      expect(p.SETTING_SOUND_BG === 0 && p.SETTING_SOUND_FX === 0, `after a reload: ${JSON.stringify(p)}`);
    });
  });

  await check("a won level is kept when the browser is killed 250 ms after the win", async () => {
    await withBrowser(async ({ b, restart }) => {
      const durable = [];
      for (let round = 0; round < 3; ++round) {
        let page = await open(b().context);
        await page.evaluate(() => { window.__unlockAt = null; });
        const won = await play(page, "prefs.LEVEL_UNLOCKED_1_2 === 1");
        expect(won !== null, "the level was not won");
        // How long until another reader finds the unlock in IndexedDB (given up at 250 ms).
        durable.push(await page.evaluate((won) => new Promise((done) => {
          const look = () => {
            if (performance.now() - won > 250) return done(null);
            const r = indexedDB.open("sumvale-records");
            r.onsuccess = () => {
              try {
                const get = r.result.transaction(["prefs"]).objectStore("prefs").get(["prefs.txt", "LEVEL_UNLOCKED_1_2"]);
                get.onsuccess = () => {
                  r.result.close();
                  if (get.result === 1) done(performance.now() - won);
                  else setTimeout(look, 2);
                };
              } catch (e) {
                r.result.close();
                setTimeout(look, 2);
              }
            };
          };
          look();
        }), won));
        const wait = 250 - (await page.evaluate((won) => performance.now() - won, won));
        if (wait > 0) await new Promise((done) => setTimeout(done, wait));
        await restart(true);
        page = await open(b().context);
        const p = await prefs(page);
        expect(p.LEVEL_UNLOCKED_1_2 === 1, `round ${round + 1}: level 2 locked after the kill: ${JSON.stringify(p)}`);
        await page.evaluate(() => new Promise((done) => {
          const r = indexedDB.deleteDatabase("sumvale-records");
          localStorage.clear();
          r.onsuccess = r.onerror = r.onblocked = done;
        }));
        await page.close();
        await restart(false);
      }
      console.log(`  an unlock is in IndexedDB ${durable.map((ms) => ms === null ? "never" : ms.toFixed(1)).join(", ")} ms after the win`);
    });
  });

  // This chromium does not hold IndexedDB to a quota set over DevTools, so a full quota is
  // played as it ends a write: each read-write transaction aborts, with no error event.
  await check("with an IndexedDB quota too small the game still starts, keeps what waits and tells the parent", async () => {
    await withBrowser(async ({ b }) => {
      await b().context.addInitScript(() => {
        for (const name of ["put", "add"]) {
          const real = IDBObjectStore.prototype[name];
          IDBObjectStore.prototype[name] = function () {
            const r = real.apply(this, arguments);
            if (localStorage.getItem("test.full") === "1" && !this.transaction.__aborted) {
              this.transaction.__aborted = true;
              this.transaction.abort();
            }
            return r;
          };
        }
      });
      const page = await open(b().context);
      await page.evaluate(() => localStorage.setItem("test.full", "1"));
      await toggle(page, "btnFxSound");
      await play(page, "records.length >= 1");
      await page.waitForTimeout(300);
      expect(await waiting(page) >= 2, "the setting and the answer are not waiting");
      const started = Date.now();
      await page.reload();
      await page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 15000 });
      console.log(`  the game started ${Date.now() - started} ms after a reload with IndexedDB full`);
      expect((await prefs(page)).SETTING_SOUND_FX === 0, "the setting is gone");
      expect((await records(page)).length >= 1, "the answer is gone");
      expect(await waiting(page) >= 2, "what waited is no longer waiting");
      expect((await errors(page)).includes("refused to keep the progress"), `the parent is not told: ${await errors(page)}`);
      await page.evaluate(() => localStorage.removeItem("test.full"));
      await page.reload();
      await page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 15000 });
      await page.waitForTimeout(300);
      expect(await waiting(page) === 0, "what waited did not go in once there was room");
      expect((await prefs(page)).SETTING_SOUND_FX === 0, "the setting is gone after room came back");
      expect((await records(page)).length >= 1, "the answer is gone after room came back");
    });
  });

  await check("answers given while IndexedDB was missing are kept when it is back", async () => {
    await withBrowser(async ({ b }) => {
      let page = await open(b().context);
      await play(page, "records.length >= 6");
      const before = (await records(page)).length;
      await page.close();
      await b().context.addInitScript(() => {
        if (location.search.includes("noidb")) indexedDB.open = () => { throw new DOMException("no IndexedDB", "InvalidStateError"); };
      });
      page = await open(b().context, "&noidb");
      await play(page, `records.length >= ${before + 2}`);
      const given = (await records(page)).length;
      const told = (await errors(page)).includes("database could not be used");
      await page.close();
      page = await open(b().context);
      // Without IndexedDB the visit saw none of the earlier answers; all of them count now.
      const kept = (await records(page)).length;
      expect(kept === before + given, `${kept} records after IndexedDB came back, ${before} + ${given} given`);
      expect(await waiting(page) === 0, "still waiting");
      expect(told, "the parent was not told that IndexedDB was missing");
    });
  });

  await check("an older store's answers come through its upgrade as they were, as products and as no hint", async () => {
    await withBrowser(async ({ b }) => {
      let page = watch(await b().context.newPage());
      await page.goto(`${origin}/fonts/COPYRIGHT.txt`);
      // Version 3 held 16 items an answer: 1 x 3, typed in GRADE 2's level 3.
      await page.evaluate(() => new Promise((done) => {
        const r = indexedDB.open("sumvale-records", 3);
        r.onupgradeneeded = () => {
          for (const name of ["answers", "levels", "children", "settings", "prefs", "applied"])
            r.result.createObjectStore(name, name === "answers" || name === "levels" ? { autoIncrement: true } : undefined);
          r.transaction.objectStore("answers").add([1772467200000, 1, 2, 3, 0, 2, 1, 3, null, 3, 3, true, 1.5, false, "typed", false]);
        };
        r.onsuccess = () => { r.result.close(); done(); };
      }));
      await page.close();
      page = await open(b().context);
      const kept = await records(page);
      expect(kept.length === 1 && kept[0].question === "1 x 3" && kept[0].kind === "typed" && kept[0].practice === false,
             `kept: ${JSON.stringify(kept)}`);
      const stored = await page.evaluate(() => new Promise((done) => {
        const r = indexedDB.open("sumvale-records");
        r.onsuccess = () => {
          const get = r.result.transaction(["answers"]).objectStore("answers").getAll();
          get.onsuccess = () => { r.result.close(); done(get.result); };
        };
      }));
      expect(stored.length === 1 && stored[0].length === 18 && stored[0][16] === false && stored[0][17] === false,
             `stored: ${JSON.stringify(stored)}`);
    });
  });

  // Each case stores something bad beside a good answer; the answer must still be there.
  const badItems = [
    ["an old waiting list naming a child of null", async (page) => {
      await page.evaluate(() => localStorage.setItem("sumvale.records.waiting", JSON.stringify([[100, "child", null]])));
    }, "could not be read"],
    ["a waiting change that is not JSON", async (page) => {
      await page.evaluate(() => localStorage.setItem("sumvale.waiting:bad.1", "{"));
    }, "could not be read"],
    ["a database of a newer version", async (page) => {
      await page.evaluate(() => new Promise((done) => {
        const r = indexedDB.open("sumvale-records", 40);
        r.onsuccess = () => { r.result.close(); done(); };
      }));
    }, "newer version"],
    ["a database without the expected stores", async (page) => {
      await page.evaluate(() => new Promise((done) => {
        const r = indexedDB.open("sumvale-records", 41);
        r.onupgradeneeded = () => { r.result.deleteObjectStore("levels"); r.result.deleteObjectStore("prefs"); };
        r.onsuccess = () => { r.result.close(); done(); };
      }));
    }, null],
    ["a current child who does not exist", async (page) => {
      await page.evaluate(() => new Promise((done) => {
        const r = indexedDB.open("sumvale-records");
        r.onsuccess = () => {
          const tx = r.result.transaction(["settings"], "readwrite");
          tx.objectStore("settings").put(999, "current");
          tx.oncomplete = () => { r.result.close(); done(); };
        };
      }));
    }, "not among the children"],
  ];
  for (const [what, spoil, told] of badItems) {
    await check(`${what} hides no record`, async () => {
      await withBrowser(async ({ b }) => {
        let page = await open(b().context);
        await play(page, "records.length >= 1");
        const given = await records(page);
        await page.close();
        page = watch(await b().context.newPage());
        await page.goto(`${origin}/fonts/COPYRIGHT.txt`);
        await spoil(page);
        await page.close();
        page = await open(b().context);
        const kept = await records(page);
        expect(JSON.stringify(kept) === JSON.stringify(given), `${kept.length} records, ${given.length} given`);
        if (told) expect((await errors(page)).includes(told), `the parent is not told: ${await errors(page)}`);
        await play(page, `records.length >= ${given.length + 1}`);
        const after = await records(page);
        expect(after.length > given.length && after[after.length - 1].profile === 1,
               `a new answer went to ${JSON.stringify(after[after.length - 1])}`);
      });
    });
  }

  // localStorage refusing in each way a browser refuses; the parent hears of it.
  const refusals = [
    ["full before the load", () => {
      const real = Storage.prototype.setItem;
      Storage.prototype.setItem = function () { throw new DOMException("full", "QuotaExceededError"); };
      window.__realSetItem = real;
    }, "storage is full"],
    ["refused outright", () => {
      Object.defineProperty(window, "localStorage", { get() { throw new DOMException("denied", "SecurityError"); } });
    }, "refused"],
  ];
  for (const [how, init, told] of refusals) {
    await check(`localStorage ${how}: the parent is told and the setting still kept`, async () => {
      await withBrowser(async ({ b }) => {
        await b().context.addInitScript(init);
        const page = await open(b().context);
        await toggle(page, "btnFxSound");
        await run(page, "step 10");
        expect((await errors(page)).includes(told), `the parent is not told: ${await errors(page)}`);
        await page.screenshot({ path: path.join(artifacts, `storage-refused-${how.split(" ")[0]}.png`) });
        await page.reload();
        await page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 15000 });
        expect((await prefs(page)).SETTING_SOUND_FX === 0, "the setting is gone");
      });
    });
  }

  for (const taps of [300, 1000]) {
    await check(`after a storm of ${taps} taps a tap on Pause is taken within 2 frames`, async () => {
      await withBrowser(async ({ b }) => {
        const page = await open(b().context);
        await play(page, "s.allowToFire && s.ufos.some((u) => u.boardShown)");
        const pause = await page.evaluate(() => {
          const b = window.sumvale.state().buttons.find((b) => b.name === "popupInGame/btnPause");
          return window.sumvale.worldToPage(b.x, b.y);
        });
        const result = await page.evaluate(([taps, pause]) => new Promise((done) => {
          const canvas = document.getElementById("game");
          const send = (type, x, y) => canvas.dispatchEvent(new PointerEvent(type, {
            isPrimary: true, pointerId: 1, pointerType: "touch", clientX: x, clientY: y, bubbles: true, cancelable: true }));
          const start = performance.now();
          let sent = 0;
          // The storm over 0.4 s, on the empty sky, then one tap on Pause.
          const storm = () => {
            const due = Math.min(taps, Math.ceil(((performance.now() - start) / 400) * taps));
            for (; sent < due; ++sent) {
              send("pointerdown", 60, 200);
              send("pointerup", 60, 200);
            }
            if (sent < taps) return setTimeout(storm, 4);
            send("pointerdown", pause.x, pause.y);
            send("pointerup", pause.x, pause.y);
            const tapped = performance.now();
            let frames = 0;
            const look = () => {
              ++frames;
              if (window.sumvale.state().popups.includes("popupPause")) done({ frames, ms: performance.now() - tapped });
              else if (performance.now() - tapped > 60000) done({ frames, ms: null });
              else requestAnimationFrame(look);
            };
            requestAnimationFrame(look);
          };
          storm();
        }), [taps, pause]);
        console.log(`  Pause taken ${result.frames} frames, ${result.ms && result.ms.toFixed(0)} ms after its tap`);
        // The page's frame after the tap takes the press, the next its release.
        expect(result.ms !== null && result.frames <= 3, `Pause took ${result.frames} frames`);
      });
    });
  }

  await check("a returning visitor gets a new build served without Cache-Control", async () => {
    const builds = fs.mkdtempSync(path.join(os.tmpdir(), "sumvale-builds-"));
    const [first, second] = [path.join(builds, "1"), path.join(builds, "2")];
    fs.cpSync(siteDir, first, { recursive: true });
    fs.cpSync(siteDir, second, { recursive: true });
    fs.appendFileSync(path.join(second, "sumvale-page.js"), "// the second build\n");
    const sw = path.join(second, "sw.js");
    fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(/const CACHE = "sumvale-[^"]*"/, 'const CACHE = "sumvale-second"'));
    let serving = first;
    const server = await plainServer(() => serving);
    const site = `http://127.0.0.1:${server.address().port}`;
    try {
      await withBrowser(async ({ b }) => {
        const page = watch(await b().context.newPage());
        await page.goto(`${site}/index.html?seed=7`);
        await page.waitForFunction(() => window.sumvale !== undefined && navigator.serviceWorker.controller !== null, null,
                                   { timeout: 15000 });
        serving = second;
        await page.reload();
        const cached = await page.evaluate(() => new Promise((done) => {
          const look = async () => {
            if (!(await caches.has("sumvale-second"))) return setTimeout(look, 100);
            const cache = await caches.open("sumvale-second");
            const file = await cache.match("sumvale-page.js");
            if (!file) return setTimeout(look, 100);
            done(await file.text());
          };
          look();
        }));
        expect(cached.includes("the second build"), "the new cache holds the old build's page script");
      });
    } finally {
      server.close();
      fs.rmSync(builds, { recursive: true, force: true });
    }
  });

  await check("scripts/web serve sends Cache-Control: no-cache for the page, the worker and the manifest", async () => {
    const port = 20000 + Math.floor(Math.random() * 20000);
    const serve = spawn(path.join(__dirname, "../../scripts/web"), ["serve", String(port)], { stdio: "ignore" });
    try {
      const headers = async (file) => {
        for (let attempt = 0; ; ++attempt) {
          try {
            const r = await fetch(`http://127.0.0.1:${port}${file}`);
            return r.headers.get("cache-control");
          } catch (e) {
            if (attempt > 50) throw e;
            await new Promise((done) => setTimeout(done, 100));
          }
        }
      };
      for (const file of ["/", "/index.html?seed=3", "/sw.js", "/manifest.webmanifest"])
        expect(await headers(file) === "no-cache", `${file} without Cache-Control: no-cache`);
      expect(await headers("/sumvale.wasm") === null, "the wasm is kept from the HTTP cache too");
    } finally {
      serve.kill();
    }
  });

  await check("no errors on the console in the storage checks", async () => {
    expect(consoleErrors.length === 0, consoleErrors.slice(0, 3).join(" | "));
  });
  fs.rmSync(profiles, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
};
