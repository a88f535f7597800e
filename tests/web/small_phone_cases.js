// The game on a small phone (360x640 CSS pixels, touch): every button a child or a parent
// presses on each screen is at least 44x44 CSS pixels (its box measured through
// worldToPage), every text of the parents' corner at least 12 CSS pixels, and the page lets
// a pinch zoom it. The menus and the parents' corner are reached through the driver's
// commands, which need no waiting for popups to grow in; a practice round is played by
// finger taps up to its end box, and the Facts tab then shows, after a reload, what the
// page's store kept of it, cell by cell as `facts` tells.
"use strict";
const path = require("path");

const SMALLEST_TARGET = 44;  // CSS pixels, each way
const SMALLEST_TEXT = 12;    // CSS pixels of font size

// What a question with the game's signs comes to; NaN for one the test cannot work out.
function worth(a, op, b) {
  const ops = { "+": a + b, "-": a - b, "−": a - b, x: a * b, "×": a * b, "/": a / b, "÷": a / b };
  return op in ops ? ops[op] : NaN;
}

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
        const t = this.getTransform(), scale = Math.hypot(t.a, t.b), dpr = window.devicePixelRatio;
        // Where it stands in CSS pixels of the canvas: its middle, as the ink goes.
        const m = this.measureText(text);
        const middle = y - (m.actualBoundingBoxAscent - m.actualBoundingBoxDescent) / 2;
        window.__texts.push({ text: String(text), px: (px * scale) / dpr, x: (t.a * x + t.c * middle + t.e) / dpr,
                              y: (t.b * x + t.d * middle + t.f) / dpr });
      }
      return real.apply(this, arguments);
    };
  });
  const page = await context.newPage();
  const run = (line) => page.evaluate((line) => window.sumvale.command(line), line);
  const state = () => page.evaluate(() => window.sumvale.state());
  const shown = async (popup) => (await state()).popups.includes(popup);
  const records = async () => JSON.parse(await run("records"));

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

  // Home to the parents' corner: the gate held three seconds, then the right choice, as a
  // grown-up works it out.
  async function openParents(shots) {
    expect(await run("click popupHome/btnParents") === null, "no parents' button");
    if (shots) await measure("gate");
    const hold = (await state()).buttons.find((b) => b.name === "popupParentGate/btnHold");
    expect(hold, "the gate shows no hold button");
    await run(`press ${hold.x} ${hold.y}`);
    await run("wait 3.3");
    await run("release");
    await run("wait 0.5");
    if (shots) await measure("gate-question");
    const gate = (await state()).gate;
    const [a, op, b] = String(gate && gate.question).split(" ");
    const right = gate.choices.indexOf(worth(Number(a), op, Number(b)));
    expect(right >= 0, `no right choice in ${JSON.stringify(gate)}`);
    await run(`click popupParentGate/btnChoice${right + 1}`);
    await run("wait 0.5");
    expect(await shown("popupParents"), "the gate never opened");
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
    await openParents(true);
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

  // A finger on a button of a shown popup once it takes presses and has come to rest.
  async function tap(name) {
    let last = null;
    for (const end = Date.now() + 10000; ; await page.waitForTimeout(50)) {
      const b = (await state()).buttons.find((b) => b.name === name && b.interactable);
      if (b && last && b.x === last.x && b.y === last.y) break;
      expect(Date.now() < end, `${name} never came to rest`);
      last = b;
    }
    const p = await page.evaluate(([x, y]) => window.sumvale.worldToPage(x, y), [last.x, last.y]);
    await page.touchscreen.tap(p.x, p.y);
  }
  async function until(what, test, seconds = 10) {
    for (const end = Date.now() + seconds * 1000; ; await page.waitForTimeout(50)) {
      const s = await state();
      if (test(s)) return s;
      expect(Date.now() < end, `${what} within ${seconds} s`);
    }
  }
  // A finger on a saucer with the answer, or on one without; once the question has moved on,
  // what was asked.
  async function tapSaucer(right) {
    const holds = (s, u) => u.active && u.state === "LIVING" && u.boardShown && (u.holdingNumber === s.lastQuest.result) === right;
    const s = await until("a saucer to tap", (s) => s.practice && s.allowToFire && s.ufos.some((u) => holds(s, u)));
    const u = s.ufos.find((u) => holds(s, u));
    const p = await page.evaluate(([x, y]) => window.sumvale.worldToPage(x, y), [u.x, u.y]);
    await page.touchscreen.tap(p.x, p.y);
    await until("the next question", (t) => t.practice && t.practice.asked === s.practice.asked + 1, 5);
    return s.practice.fact;
  }
  // The rest of the round answered right by the driver inside the page, up to its end box.
  const finishRound = () => page.evaluate(() => {
    for (let frame = 0; frame < 20000; ++frame) {
      const s = window.sumvale.state();
      if (s.popups.includes("popupPracticeEnd")) return true;
      const ready = s.allowToFire && s.ufos.some((u) => u.active && u.state === "LIVING" && u.boardShown &&
                                                     u.holdingNumber === s.lastQuest.result);
      window.sumvale.command(ready ? `answer ${s.lastQuest.result}` : "step");
    }
    return false;
  });

  // The page (re)loaded up to home, once the loading screen, which takes the presses until
  // then, has faded away.
  async function home() {
    await page.waitForFunction(() => window.sumvale !== undefined, null, { timeout: 10000 });
    for (let i = 0; i < 40 && !(await shown("popupHome")); ++i) await run("wait 0.5");
    await run("wait 1.5");
  }

  // Once the page has painted what the driver's frames made.
  const painted = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

  let practised = null;
  await check("a practice round on a small phone goes by taps to its end box, again and home, every button at least 44x44 CSS px", async () => {
    small.length = 0;
    await page.goto(`${origin}/index.html?seed=7&sw=0`);
    await home();
    await tap("popupHome/btnPractice");
    await until("the practice grades", (s) => s.popups.includes("popupPractice"));
    await measure("practice");
    await tap("popupPractice/btnGrade1");
    await until("a round of GRADE 1", (s) => s.practice && s.practice.grade === 1 && s.gameState === "PLAYING");
    const asked = [await tapSaucer(true), await tapSaucer(false)];
    // The hint comes up as the shot reaches the saucer, which dodges it; the board counts the miss then.
    await until("the miss on the board", (s) => s.texts.remainUfoText === "2/20", 5);
    await painted();
    await page.screenshot({ path: path.join(artifacts, "small-practice-hint.png") });
    asked.push(await tapSaucer(true));
    await measure("practice-round");
    const taps = (await records()).filter((r) => r.practice && r.kind === "tap").map((r) => [r.question, r.right]);
    expect(JSON.stringify(taps) === JSON.stringify(asked.map((f, i) => [f, i !== 1])),
           `the taps' records ${JSON.stringify(taps)} for ${JSON.stringify(asked)}`);
    expect(await finishRound(), "the round never ended");
    await measure("practice-end");
    let s = await state();
    expect(s.practice.asked === 20 && s.practice.right === 19, `the round's end: ${JSON.stringify(s.practice)}`);
    // Again, on the next day, so that yesterday's fast answers come back and some grow fluent.
    expect(await run("advance 1") === null, "the clock did not move on");
    await tap("popupPracticeEnd/btnAgain");
    s = await until("a second round", (s) => s.practice && s.practice.asked === 0 && !s.popups.includes("popupPracticeEnd"));
    expect(s.practice.grade === 1 && s.gameState === "PLAYING", `the second round: ${JSON.stringify(s.practice)}`);
    expect(await finishRound(), "the second round never ended");
    await run("wait 1");
    await tap("popupPracticeEnd/btnHome");
    s = await until("home after practice", (s) => s.popups.includes("popupHome") && s.practice === null);
    expect(!s.popups.includes("popupInGame"), `the field is still up at home: ${s.popups}`);
    expect(small.length === 0, small.join("; "));
    practised = JSON.parse(await run("facts"));
  });

  // The cells' middles, from where the heads were painted: the row heads stand in a column at
  // the grid's left, the column heads in a row above it, each 0 to 10.
  function cellsFrom(texts) {
    // More than one frame may paint while the texts are caught: a head painted again at its
    // place counts once.
    const seen = new Set();
    const heads = texts.filter((t) => {
      const key = `${t.text}@${Math.round(t.x)},${Math.round(t.y)}`;
      if (!/^[0-9]+$/.test(t.text) || seen.has(key)) return false;
      seen.add(key);
      return true;
    });
    const line = (along, across) => {
      for (const h of heads) {
        const same = heads.filter((o) => Math.abs(o[across] - h[across]) < 1.5).sort((p, q) => p[along] - q[along]);
        if (same.length === 11 && same.every((o, i) => o.text === String(i))) return same;
      }
      return null;
    };
    const rows = line("y", "x"), columns = line("x", "y");
    expect(rows && columns, `no grid heads among ${JSON.stringify(heads)}`);
    return { rows: rows.map((h) => h.y), columns: columns.map((h) => h.x), pitch: columns[1].x - columns[0].x };
  }
  // Each cell's state by its colour, read to the right of its symbol.
  const FILLS = { new: [0xc9, 0xcd, 0xf5], learning: [0xff, 0xc9, 0x3c], fluent: [0x8b, 0xd4, 0x50] };
  const cellStates = (cells) => page.evaluate(([cells, fills]) => {
    const ctx = document.getElementById("game").getContext("2d"), dpr = window.devicePixelRatio;
    return cells.rows.map((y) => cells.columns.map((x) => {
      const px = ctx.getImageData(Math.round((x + 0.36 * cells.pitch) * dpr), Math.round(y * dpr), 1, 1).data;
      let best = "unreadable", distance = 60;
      for (const [state, rgb] of Object.entries(fills)) {
        const d = Math.hypot(px[0] - rgb[0], px[1] - rgb[1], px[2] - rgb[2]);
        if (d < distance) [best, distance] = [state, d];
      }
      return best;
    }));
  }, [cells, FILLS]);

  await check("the Facts tab on a small phone: the practice answers came back after a reload, the grids show them as `facts` does, every button at least 44x44 CSS px", async () => {
    expect(practised, "no practice round was played");
    small.length = 0;
    await page.reload();
    await home();
    const kept = JSON.parse(await run("facts"));
    expect(JSON.stringify(kept) === JSON.stringify(practised), "the facts changed over the reload");
    const byState = (wanted) => kept.filter((f) => f.state === wanted).length;
    expect(byState("learning") > 0 && byState("fluent") > 0, `facts of two rounds: ${byState("learning")} learning, ${byState("fluent")} fluent`);
    await openParents(false);
    await run("wait 1");
    await painted();
    // The frame that paints the facts page whole.
    await page.evaluate(() => { window.__texts = []; window.__measureTexts = true; });
    expect(await run("click popupParents/btnFacts") === null, "no facts tab");
    await painted();
    await page.evaluate(() => { window.__measureTexts = false; });
    const cells = cellsFrom(await page.evaluate(() => window.__texts));
    await measure("facts");
    const stateOf = new Map(kept.map((f) => [f.fact, f.state]));
    // Sums by a and b; differences by b and a - b.
    for (const [kind, fact] of [[1, (r, c) => `${r} + ${c}`], [2, (r, c) => `${r + c} - ${r}`]]) {
      expect(await run(`click popupParents/btnKind${kind}`) === null, `no kind button ${kind}`);
      await run("wait 0.3");
      await painted();
      await page.screenshot({ path: path.join(artifacts, `small-facts-${kind}.png`) });
      const shownStates = await cellStates(cells);
      const wrong = [];
      shownStates.forEach((row, r) => row.forEach((shownState, c) => {
        const f = fact(r, c), expected = stateOf.get(f) || "new";
        if (shownState !== expected) wrong.push(`${f} shows ${shownState}, is ${expected}`);
      }));
      expect(wrong.length === 0, wrong.slice(0, 8).join("; "));
    }
    expect(small.length === 0, small.join("; "));
  });
  await context.close();
};
