// The game on a small phone (360x640 CSS pixels, touch): every button a child or a parent
// presses on each screen is at least 44x44 CSS pixels (its box measured through
// worldToPage), every text of the parents' corner at least 12 CSS pixels, and the page lets
// a pinch zoom it. The screens are reached through the driver's commands, which need no
// waiting for popups to grow in.
"use strict";
const path = require("path");

const SMALLEST_TARGET = 44;  // CSS pixels, each way
const SMALLEST_TEXT = 12;    // CSS pixels of font size

module.exports = async function smallPhoneCases({ browser, origin, check, expect, artifacts }) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  // The font size of every text painted while __measureTexts is set, in CSS pixels.
  await context.addInitScript(() => {
    window.__measureTexts = false;
    window.__texts = [];
    const real = CanvasRenderingContext2D.prototype.fillText;
    CanvasRenderingContext2D.prototype.fillText = function (text, x, y) {
      if (window.__measureTexts) {
        const px = parseFloat((/([0-9.]+)px/.exec(this.font) || [0, 0])[1]);
        const scale = Math.hypot(this.getTransform().a, this.getTransform().b);
        window.__texts.push({ text: String(text), px: (px * scale) / window.devicePixelRatio });
      }
      return real.apply(this, arguments);
    };
  });
  const page = await context.newPage();
  const run = (line) => page.evaluate((line) => window.sumvale.command(line), line);
  const state = () => page.evaluate(() => window.sumvale.state());
  const shown = async (popup) => (await state()).popups.includes(popup);

  // The boxes of the shown buttons that are smaller than a fingertip, in CSS pixels.
  async function smallTargets() {
    return page.evaluate((least) => {
      const small = [];
      for (const b of window.sumvale.buttonBoxes()) {
        const a = window.sumvale.worldToPage(b.x0, b.y1), c = window.sumvale.worldToPage(b.x1, b.y0);
        const w = c.x - a.x, h = c.y - a.y;
        if (w < least - 0.01 || h < least - 0.01) small.push(`${b.name} ${w.toFixed(1)}x${h.toFixed(1)}`);
      }
      return small;
    }, SMALLEST_TARGET);
  }
  const small = [];
  async function measure(screen) {
    await run("wait 1");  // grown in
    await page.screenshot({ path: path.join(artifacts, `small-${screen}.png`) });
    for (const s of await smallTargets()) small.push(`${screen}: ${s}`);
  }

  await check("a small phone's page lets a pinch zoom it", async () => {
    await page.goto(`${origin}/index.html?seed=7&sw=0`);
    await page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 10000 });
    const viewport = await page.evaluate(() => document.querySelector("meta[name=viewport]").content);
    expect(!/user-scalable\s*=\s*(no|0)/.test(viewport) && !/maximum-scale/.test(viewport), `viewport: ${viewport}`);
    const action = await page.evaluate(() => getComputedStyle(document.getElementById("game")).touchAction);
    expect(action.includes("pinch-zoom"), `the canvas's touch-action is ${action}`);
  });
  await check("every button on a small phone is at least 44x44 CSS px", async () => {
    for (let i = 0; i < 40 && !(await shown("popupHome")); ++i) await run("wait 0.5");
    await measure("home");
    for (const [button, screen] of [["popupHome/btnSetting", "settings"], ["popupSetting/btnBack", null],
                                    ["popupHome/btnFeedback", "feedback"], ["popupFeedback/btnClose", null],
                                    ["popupHome/btnPlay", "grades"], ["popupSelectingGrade/btnGrade1", "levels"],
                                    ["popupSelectingLevel/btnLevel1", "modes"], ["popupSelectMode/btnEasy", null]]) {
      expect(await run(`click ${button}`) === null, `${button} did not take the click`);
      if (screen) await measure(screen);
    }
    await run("wait 2");
    await measure("level");
    expect(await run("click popupInGame/btnPause") === null, "no pause button");
    await measure("pause");
    expect(await run("click popupPause/btnHome") === null, "no way home from the pause");
    for (let i = 0; i < 20 && !(await shown("popupHome")); ++i) await run("wait 0.5");
    expect(await run("click popupHome/btnParents") === null, "no parents' button");
    await measure("gate");
    // Held three seconds, then the right choice, as a grown-up works it out.
    const hold = (await state()).buttons.find((b) => b.name === "popupParentGate/btnHold");
    expect(hold, "the gate shows no hold button");
    await run(`press ${hold.x} ${hold.y}`);
    await run("wait 3.3");
    await run("release");
    await run("wait 0.5");
    await measure("gate-question");
    const gate = (await state()).gate;
    const [a, op, b] = String(gate && gate.question).split(" ");
    const worth = { x: (p, q) => p * q, "×": (p, q) => p * q, "+": (p, q) => p + q, "-": (p, q) => p - q,
                    "−": (p, q) => p - q, "÷": (p, q) => p / q };
    expect(worth[op], `a question the test cannot work out: ${JSON.stringify(gate)}`);
    const right = gate.choices.indexOf(worth[op](Number(a), Number(b)));
    expect(right >= 0, `no right choice in ${JSON.stringify(gate)}`);
    await run(`click popupParentGate/btnChoice${right + 1}`);
    await run("wait 0.5");
    expect(await shown("popupParents"), "the gate never opened");
    await page.evaluate(() => { window.__texts = []; window.__measureTexts = true; });
    await measure("parents");
    await page.evaluate(() => { window.__measureTexts = false; });
    expect(await run("click popupParents/btnErase") === null, "no erase button");
    await measure("parents-erase");
    expect(await run("click popupParents/btnEraseNo") === null, "no way back from erasing");
    expect(await run("click popupParents/btnChildren") === null, "no children's button");
    await measure("children");
    expect(small.length === 0, small.join("; "));
  });
  await check("every text of the parents' corner on a small phone is at least 12 CSS px", async () => {
    const texts = await page.evaluate(() => window.__texts);
    expect(texts.length > 0, "nothing was painted");
    const tiny = texts.filter((t) => t.px < SMALLEST_TEXT - 0.01).map((t) => `"${t.text}" ${t.px.toFixed(1)}`);
    expect(tiny.length === 0, [...new Set(tiny)].slice(0, 12).join("; "));
  });
  await context.close();
};
