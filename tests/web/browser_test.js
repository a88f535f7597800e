// The browser game in Debian's headless chromium, as a phone would hold it (540x960 CSS
// pixels at DPR 2, touch): loading to home, the menus, a level won by tapping the saucers
// with the answers, the unlock and a setting kept across reloads, the way back (Esc and the
// back gesture), sound after the first tap, the screen kept awake, sky and ground to the
// edges of a landscape tablet and a tall phone, starting offline, no console errors, a
// screenshot of each screen; a level in Arabic and in Chinese, each script's face fetched
// only for its language.
//
// Usage: node tests/web/browser_test.js SITE_DIR ARTIFACTS_DIR
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");
const { siteFile, typeOf } = require("./site_files");
const { tapsOn } = require("./page_taps");

const [siteDir, artifacts] = process.argv.slice(2);
if (!siteDir || !artifacts) {
  console.error("usage: node browser_test.js SITE_DIR ARTIFACTS_DIR");
  process.exit(2);
}

// A static server of the site alone: no path outside it is ever served.
function serve(root) {
  const base = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    const file = siteFile(base, request.url);
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": typeOf(file) });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push([name, true]);
    console.log(`ok: ${name}`);
  } catch (e) {
    results.push([name, false]);
    console.log(`FAILED: ${name}: ${e && e.message ? e.message.split("\n")[0] : e}`);
  }
}
function expect(condition, what) {
  if (!condition) throw new Error(what);
}

async function main() {
  fs.rmSync(artifacts, { recursive: true, force: true });
  fs.mkdirSync(artifacts, { recursive: true });
  const server = await serve(siteDir);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true,
                                          args: ["--no-sandbox", "--disable-gpu"] });
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  // What the page hands to the browser: audio contexts made, tabs opened.
  await context.addInitScript(() => {
    window.__contexts = [];
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        window.__contexts.push(this);
      }
    };
    // Headless chromium grants no wake lock; the page's request is what counts.
    window.__wakeLocks = 0;
    if (navigator.wakeLock) {
      navigator.wakeLock.request = () => {
        window.__wakeLocks += 1;
        return Promise.resolve({ release: () => Promise.resolve(), addEventListener: () => {} });
      };
    }
    // Headless chromium has no motor; what the page asks for is what counts.
    window.__vibrations = [];
    navigator.vibrate = (pattern) => {
      window.__vibrations.push(pattern);
      return true;
    };
    window.__opened = [];
    window.open = (url, target, features) => {
      window.__opened.push([String(url), target, features]);
      return null;
    };
  });
  const page = await context.newPage();
  const consoleErrors = [];
  page.on("console", (m) => { if (m.type() === "error") consoleErrors.push(m.text()); });
  page.on("pageerror", (e) => consoleErrors.push(String(e)));
  const seedLines = [];
  page.on("console", (m) => { if (/^seed [0-9]+$/.test(m.text())) seedLines.push(m.text()); });

  let shot = 0;
  const screenshot = (name) => page.screenshot({ path: path.join(artifacts, `${String(++shot).padStart(2, "0")}-${name}.png`) });
  const { state, waitFor, tapWorld, tapButton, showing, tapUntilShown, winLevel } = tapsOn(page);
  const prefs = async () => JSON.parse(await page.evaluate(() => window.sumvale.command("prefs")));
  async function load() {
    await page.goto(`${origin}/index.html?seed=7`);
    await page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 10000 });
  }

  await check("the page loads and the game's first frame comes within 1 s", async () => {
    await load();
    const ms = await page.evaluate(() => performance.getEntriesByName("sumvale-first-frame")[0]?.startTime);
    console.log(`  first frame ${Math.round(ms)} ms after the page's start`);
    expect(ms !== undefined && ms < 1000, `first frame after ${ms} ms`);
    expect(seedLines.includes("seed 7"), `the console's seed lines: ${seedLines}`);
  });
  await check("the loading screen leads to home", async () => {
    await screenshot("loading");
    await waitFor("home", showing("popupHome"));
    await page.waitForTimeout(300);
    await screenshot("home");
  });
  await check("sound starts with the first tap", async () => {
    expect(await page.evaluate(() => window.__contexts.length) === 0, "an audio context before any tap");
    await tapUntilShown("popupHome/btnSetting", "popupSetting");
    await page.waitForFunction(() => window.__contexts[0]?.state === "running", null, { timeout: 3000 });
  });
  await check("the settings toggle and keep a change across a reload", async () => {
    await waitFor("settings", showing("popupSetting"));
    await page.waitForTimeout(800);  // the popup has grown in
    await screenshot("settings");
    expect((await prefs()).SETTING_SOUND_FX !== 0, "effects off before the tap");
    await tapButton("popupSetting/btnFxSound");
    await page.waitForTimeout(200);
    expect((await prefs()).SETTING_SOUND_FX === 0, "effects still on after the tap");
    await page.reload();
    await page.waitForFunction(() => window.sumvale !== undefined);
    expect((await prefs()).SETTING_SOUND_FX === 0, "the setting came back on after a reload");
    await waitFor("home", showing("popupHome"));
  });
  await check("Esc is the way back", async () => {
    await tapUntilShown("popupHome/btnSetting", "popupSetting");
    await page.keyboard.press("Escape");
    await waitFor("home after Esc", (s) => !s.popups.includes("popupSetting") && s.popups.includes("popupHome"), 3);
  });
  await check("the feedback mail waits behind the parent gate", async () => {
    await tapUntilShown("popupHome/btnFeedback", "popupFeedback");
    await page.waitForTimeout(800);  // the popup has grown in
    await screenshot("feedback");
    await tapUntilShown("popupFeedback/btnEmail", "popupParentGate");
    await page.waitForTimeout(200);
    const opened = await page.evaluate(() => window.__opened);
    expect(opened.length === 0, `opened past the gate: ${JSON.stringify(opened)}`);
    await tapButton("popupParentGate/btnClose");
    await waitFor("the gate closed", (s) => !s.popups.includes("popupParentGate"), 3);
    await tapUntilShown("popupFeedback/btnClose", "popupHome");
  });
  await check("the back gesture is the way back", async () => {
    await tapUntilShown("popupHome/btnPlay", "popupSelectingGrade");
    await page.waitForTimeout(800);  // the popup has grown in
    await screenshot("grades");
    await page.goBack();
    await waitFor("home after back", (s) => !s.popups.includes("popupSelectingGrade") && s.popups.includes("popupHome"), 3);
    expect(page.url().includes("index.html"), `the back gesture left the game: ${page.url()}`);
  });
  // Home to the first level of the first grade, on easy.
  async function enterFirstLevel(shoot = false) {
    await tapUntilShown("popupHome/btnPlay", "popupSelectingGrade");
    await tapUntilShown("popupSelectingGrade/btnGrade1", "popupSelectingLevel");
    await page.waitForTimeout(800);  // the popup has grown in
    if (shoot) await screenshot("levels");
    await tapUntilShown("popupSelectingLevel/btnLevel1", "popupSelectMode");
    await page.waitForTimeout(800);  // the popup has grown in
    if (shoot) await screenshot("modes");
    await tapButton("popupSelectMode/btnEasy");
    await waitFor("the level", (s) => s.gameState === "PLAYING" && s.popups.includes("popupInGame"));
  }
  // Taps the first saucer showing a wrong number; the buzzes asked for until the landmark
  // it strikes lies wrecked (the counter drops as the wreck shows).
  async function missOnce() {
    const s = await waitFor("a wrong saucer", (s) => s.allowToFire &&
      s.ufos.some((u) => u.active && u.state === "LIVING" && u.boardShown && u.holdingNumber !== s.lastQuest.result), 20);
    const wrong = s.ufos.find((u) => u.active && u.state === "LIVING" && u.boardShown && u.holdingNumber !== s.lastQuest.result);
    await page.evaluate(() => { window.__vibrations = []; });
    await tapWorld(wrong.x, wrong.y);
    await waitFor("the wreck", (t) => t.texts.remainWonderText !== s.texts.remainWonderText, 15);
    await page.waitForTimeout(100);
    return page.evaluate(() => window.__vibrations);
  }
  await check("a level is won by tapping the saucers with the answers", async () => {
    await enterFirstLevel(true);
    // Vibration is on by default: a miss buzzes, and so does the landmark it wrecks.
    const buzzes = await missOnce();
    expect(JSON.stringify(buzzes) === "[40,40]", `a miss and its wreck buzzed ${JSON.stringify(buzzes)}`);
    await winLevel(() => screenshot("level"));
    expect(await page.evaluate(() => window.__wakeLocks) >= 1, "the screen was not kept awake in the level");
    await waitFor("the win screen", showing("popupEndgameWin"));
    await page.waitForTimeout(500);
    await screenshot("win");
  });
  await check("the unlocked level is still unlocked after a reload", async () => {
    const unlocked = await prefs();
    expect(unlocked.LEVEL_UNLOCKED_1_2 === 1, `level 2 is not unlocked: ${JSON.stringify(unlocked)}`);
    await page.reload();
    await page.waitForFunction(() => window.sumvale !== undefined);
    expect((await prefs()).LEVEL_UNLOCKED_1_2 === 1, "level 2 locked again after a reload");
  });
  await check("with vibration off a miss buzzes nothing, and the sounds it made are listed", async () => {
    await waitFor("home", showing("popupHome"));
    await tapUntilShown("popupHome/btnSetting", "popupSetting");
    await page.waitForTimeout(800);  // the popup has grown in
    await tapButton("popupSetting/btnFxSound");
    await tapButton("popupSetting/btnVibration");
    await page.waitForTimeout(200);
    const now = await prefs();
    expect(now.SETTING_VIBRATION === 0 && now.SETTING_SOUND_FX === 1, `settings after the taps: ${JSON.stringify(now)}`);
    await tapUntilShown("popupSetting/btnBack", "popupHome");
    await enterFirstLevel();
    await page.evaluate(() => window.sumvale.command("sounds"));
    const buzzes = await missOnce();
    expect(buzzes.length === 0, `buzzed with vibration off: ${JSON.stringify(buzzes)}`);
    // Played in the page's own frames, not the driver's.
    const heard = JSON.parse(await page.evaluate(() => window.sumvale.command("sounds")) || "[]").map((e) => e.sound);
    expect(heard.includes("ROCKET_FIRE") && heard.some((name) => name.startsWith("ANSWER_FALSE_")),
           `sounds in real play: ${JSON.stringify(heard)}`);
    await load();
  });
  await check("a landscape tablet and a tall phone show sky and ground to the canvas's edges; a tap there presses nothing", async () => {
    const pixel = (x, y) => page.evaluate(([x, y]) => Array.from(document.getElementById("game").getContext("2d")
      .getImageData(x, y, 1, 1).data.slice(0, 3)), [x, y]);
    await waitFor("home", showing("popupHome"));
    await tapUntilShown("popupHome/btnSetting", "popupSetting");  // the loading screen has gone
    await tapUntilShown("popupSetting/btnBack", "popupHome");
    for (const [width, height] of [[1180, 820], [412, 915]]) {
      await page.setViewportSize({ width, height });
      await page.waitForTimeout(400);
      const canvas = await page.evaluate(() => [document.getElementById("game").width, document.getElementById("game").height]);
      const [w, h] = canvas;
      // The corners are beyond the 9:16 play area in both shapes.
      const corners = { "top left": await pixel(2, 2), "top right": await pixel(w - 3, 2),
                        "bottom left": await pixel(2, h - 3), "bottom right": await pixel(w - 3, h - 3) };
      await screenshot(`home-${width}x${height}`);
      for (const [where, [r, g, b]] of Object.entries(corners)) {
        const top = where.startsWith("top");
        expect(top ? b > r && b > g : g > r && g > b, `${width}x${height}: the ${where} corner is ${[r, g, b]}, not ${top ? "sky" : "ground"}`);
      }
      const before = await state();
      await page.touchscreen.tap(3, 3);
      await page.touchscreen.tap(width - 4, height - 4);
      await page.waitForTimeout(300);
      const after = await state();
      expect(JSON.stringify(after.popups) === JSON.stringify(before.popups), `${width}x${height}: a tap beyond the play area opened ${after.popups}`);
      await tapUntilShown("popupHome/btnSetting", "popupSetting");
      await tapUntilShown("popupSetting/btnBack", "popupHome");
    }
    await page.setViewportSize({ width: 540, height: 960 });
  });
  await check("the game starts offline once it has been opened", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 5000 });
    await context.setOffline(true);
    try {
      await load();
      expect((await prefs()).LEVEL_UNLOCKED_1_2 === 1, "the saved progress is not there offline");
      await waitFor("home offline", showing("popupHome"));
    } finally {
      await context.setOffline(false);
    }
  });
  await require("./keys_cases")({ page, check, expect, state, waitFor, screenshot, showing, load, prefs });
  await require("./parents_cases")({ page, check, expect, state, waitFor, screenshot, showing, load, prefs,
                                    tapButton, tapUntilShown, tapWorld });
  await check("a visit without ?seed= draws a seed of its own and says which", async () => {
    seedLines.length = 0;
    for (let visit = 0; visit < 2; ++visit) {
      await page.goto(`${origin}/index.html`);
      await page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 10000 });
    }
    expect(seedLines.length === 2 && seedLines[0] !== seedLines[1], `the console's seed lines: ${seedLines}`);
  });
  await require("./small_phone_cases")({ browser, origin, check, expect, artifacts });
  await require("./language_cases")({ browser, origin, check, expect, artifacts });
  await require("./storage_cases")({ origin, siteDir, check, expect, artifacts });
  await check("no errors on the console", async () => {
    expect(consoleErrors.length === 0, consoleErrors.slice(0, 3).join(" | "));
  });

  await browser.close();
  server.close();
  const passed = results.filter((r) => r[1]).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  return results.length === passed ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e);
  console.log("0 passed, 1 failed");
  process.exit(1);
});
