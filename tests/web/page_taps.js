// A child's taps on the game in a page, and waiting on what the driver's state shows: shared
// by the browser test's cases.
"use strict";

function tapsOn(page) {
  const state = () => page.evaluate(() => window.sumvale.state());
  async function waitFor(what, test, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await state();
      if (test(s)) return s;
      if (Date.now() > end) throw new Error(`${what} within ${seconds} s`);
      await page.waitForTimeout(100);
    }
  }
  async function tapWorld(x, y) {
    const p = await page.evaluate(([x, y]) => window.sumvale.worldToPage(x, y), [x, y]);
    await page.touchscreen.tap(p.x, p.y);
  }
  // Taps a button of a shown popup once it takes presses and has come to rest.
  async function tapButton(name) {
    const button = (s) => s.buttons.find((b) => b.name === name && b.interactable);
    let last = null;
    const s = await waitFor(`${name} to be tappable`, (s) => {
      const b = button(s), still = b && last && b.x === last.x && b.y === last.y;
      last = b;
      return still;
    });
    await tapWorld(button(s).x, button(s).y);
  }
  const showing = (popup) => (s) => s.popups.includes(popup);
  // The loading screen takes presses until it has faded away; a child taps again.
  async function tapUntilShown(name, popup) {
    for (let attempt = 0; attempt < 8; ++attempt) {
      await tapButton(name);
      try {
        return await waitFor(popup, showing(popup), 0.5);
      } catch (e) {
        // not yet
      }
    }
    throw new Error(`${popup} never came up`);
  }
  // Taps the saucer with the answer whenever one shows until the level is won (a loss or two
  // minutes fail); `beforeFirstTap` runs once, as the first answer is about to be tapped.
  async function winLevel(beforeFirstTap = async () => {}) {
    let tapped = false;
    const end = Date.now() + 120000;
    for (;;) {
      const s = await state();
      if (s.popups.includes("popupEndgameWin")) return;
      if (s.popups.includes("popupEndgameLose")) throw new Error("the level was lost");
      if (Date.now() > end) throw new Error("no win within 120 s");
      const target = s.allowToFire &&
        s.ufos.find((u) => u.active && u.state === "LIVING" && u.boardShown && u.holdingNumber === s.lastQuest.result);
      if (target) {
        if (!tapped) await beforeFirstTap();
        tapped = true;
        await tapWorld(target.x, target.y);
        await page.waitForTimeout(400);
      } else {
        await page.waitForTimeout(50);
      }
    }
  }
  return { state, waitFor, tapWorld, tapButton, showing, tapUntilShown, winLevel };
}

module.exports = { tapsOn };
