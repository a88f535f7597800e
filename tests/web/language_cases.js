// The game in Arabic and in Chinese in the browser: a visit with ?lang= plays a level by
// touch to its end with its texts in that language and its script's face loaded, and no other
// script's face fetched; an English visit fetches neither until the language picker shows the
// languages' own names or a language is picked there; a face once loaded comes from the service
// worker's cache offline; no Arabic or Chinese text is drawn before its face is in. Each
// language on a fresh phone of its own (540x960, touch).
"use strict";
const path = require("path");
const { tapsOn } = require("./page_taps");

const FACES = { ar: "Sumvale Arabic", "zh-Hans": "Sumvale Chinese" };
const LETTERS = { ar: /[\u0600-\u06ff]/, "zh-Hans": /[\u3400-\u9fff]/ };
const FACE_FILES = /\/fonts\/(NotoSansArabic|DroidSansFallback|LanguageNames)[-A-Za-z]*\.woff2$/;

module.exports = async function languageCases({ browser, origin, check, expect, artifacts }) {
  async function phone() {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2,
                                               hasTouch: true, isMobile: true });
    // Every Arabic or Chinese text the canvas drew before its face was in.
    await context.addInitScript(() => {
      window.__drawnEarly = [];
      const real = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function (text) {
        if (/[\u0600-\u06ff\u3400-\u9fff]/.test(text) && !document.fonts.check(this.font, text))
          window.__drawnEarly.push(String(text));
        return real.apply(this, arguments);
      };
    });
    const page = await context.newPage();
    const fetched = [], errors = [];
    page.on("request", (r) => { if (FACE_FILES.test(new URL(r.url()).pathname)) fetched.push(path.basename(r.url())); });
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(String(e)));
    const taps = tapsOn(page);
    // The page's added faces by family: "loaded" once every weight of it is, else the first
    // weight's other status ("loading", "error", "unloaded").
    const faces = () => page.evaluate(() => {
      const status = {};
      document.fonts.forEach((f) => {
        const family = f.family.replace(/"/g, "");
        if (!status[family] || status[family] === "loaded") status[family] = f.status;
      });
      return status;
    });
    // Nothing drawn in a face the phone happens to have, and nothing wrong on the console.
    async function expectClean() {
      const early = await page.evaluate(() => window.__drawnEarly);
      expect(early.length === 0, `drawn before its face: ${[...new Set(early)].slice(0, 5).join(" | ")}`);
      expect(errors.length === 0, errors.slice(0, 3).join(" | "));
    }
    return { context, page, fetched, faces, expectClean, ...taps };
  }

  for (const language of ["ar", "zh-Hans"]) {
    await check(`a level is played to its end by touch in ${language}, its texts in its own face`, async () => {
      const p = await phone();
      try {
        await p.page.goto(`${origin}/index.html?seed=7&lang=${language}`);
        await p.page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 10000 });
        const home = await p.waitFor("home", (s) => s.popups.includes("popupHome"));
        expect(home.language === language, `the game's language is ${home.language}`);
        await p.page.evaluate(() => document.fonts.ready.then(() => {}));
        const status = await p.faces();
        expect(status[FACES[language]] === "loaded", `the ${language} face is ${status[FACES[language]]}`);
        const other = Object.entries(FACES).filter(([code]) => code !== language).map(([, family]) => family);
        expect(other.every((family) => !status[family]), `another script's face was added: ${JSON.stringify(status)}`);
        await p.page.waitForTimeout(500);
        await p.page.screenshot({ path: path.join(artifacts, `lang-${language}-home.png`) });
        await p.tapUntilShown("popupHome/btnPlay", "popupSelectingGrade");
        await p.tapUntilShown("popupSelectingGrade/btnGrade1", "popupSelectingLevel");
        await p.tapUntilShown("popupSelectingLevel/btnLevel1", "popupSelectMode");
        await p.tapButton("popupSelectMode/btnEasy");
        await p.waitFor("the level", (s) => s.gameState === "PLAYING" && s.popups.includes("popupInGame"));
        await p.winLevel(() => p.page.screenshot({ path: path.join(artifacts, `lang-${language}-level.png`) }));
        await p.page.waitForTimeout(800);
        await p.page.screenshot({ path: path.join(artifacts, `lang-${language}-win.png`) });
        const texts = Object.values((await p.state()).texts).join(" ");
        expect(LETTERS[language].test(texts), `the win screen's texts are not in ${language}: ${texts.slice(0, 200)}`);
        expect(!p.fetched.some((file) => /LanguageNames|NotoSansArabic|DroidSansFallback/.test(file) &&
                                         !(language === "ar" ? /NotoSansArabic/ : /DroidSansFallback/).test(file)),
               `fetched ${p.fetched.join(", ")}`);
        await p.expectClean();
      } finally {
        await p.context.close();
      }
    });
  }

  await check("an English visit fetches another script's face only for the picker's names, and a picked language's face " +
              "once picked, kept for a start offline", async () => {
    const p = await phone();
    try {
      await p.page.goto(`${origin}/index.html?seed=7&lang=en`);
      await p.page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 10000 });
      await p.waitFor("home", (s) => s.popups.includes("popupHome"));
      await p.page.waitForTimeout(500);
      expect(p.fetched.length === 0, `an English home fetched ${p.fetched.join(", ")}`);
      await p.tapUntilShown("popupHome/btnSetting", "popupSetting");
      await p.tapUntilShown("popupSetting/btnLanguage", "popupLanguage");
      await p.page.waitForTimeout(800);  // the popup has grown in
      await p.page.evaluate(() => document.fonts.ready.then(() => {}));
      const names = await p.faces();
      expect(names["Sumvale Arabic Names"] === "loaded" && names["Sumvale Chinese Names"] === "loaded",
             `the picker's names: ${JSON.stringify(names)}`);
      expect(!names["Sumvale Arabic"] && !names["Sumvale Chinese"], `a whole face for the picker: ${JSON.stringify(names)}`);
      await p.page.screenshot({ path: path.join(artifacts, "lang-picker-en.png") });
      await p.tapButton("popupLanguage/btnLang-zh-Hans");
      await p.waitFor("Chinese", (s) => s.language === "zh-Hans", 5);
      await p.page.evaluate(() => document.fonts.ready.then(() => {}));
      expect((await p.faces())["Sumvale Chinese"] === "loaded", `the picked face: ${JSON.stringify(await p.faces())}`);
      await p.page.screenshot({ path: path.join(artifacts, "lang-picked-zh-Hans.png") });
      expect(!p.fetched.some((file) => /NotoSansArabic/.test(file)), `fetched ${p.fetched.join(", ")}`);
      // The worker keeps the picked face; the saved choice starts in Chinese without a network.
      await p.page.waitForFunction(() => caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n)
        .then((c) => c.match("fonts/DroidSansFallback.woff2"))))).then((found) => found.some(Boolean)), null,
        { timeout: 5000, polling: 200 });
      await p.context.setOffline(true);
      await p.page.goto(`${origin}/index.html?seed=7`);
      await p.page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 10000 });
      const offline = await p.waitFor("home offline", (s) => s.popups.includes("popupHome"));
      expect(offline.language === "zh-Hans", `offline the game is in ${offline.language}`);
      const status = await p.faces();
      expect(status["Sumvale Chinese"] === "loaded", `offline the Chinese face is ${status["Sumvale Chinese"]}`);
      await p.expectClean();
    } finally {
      await p.context.setOffline(false).catch(() => {});
      await p.context.close();
    }
  });
};
