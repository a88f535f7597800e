// The browser game on the keyboard alone, and its questions read aloud: the menus walked
// by keys into a level, a level won by typing the answers, a number on no saucer firing
// nothing, each question handed to the page's speechSynthesis, and silence with the sound
// effects or read-aloud off. The page's speechSynthesis is replaced by a recorder, so
// nothing is heard and every utterance is seen.
"use strict";

module.exports = async function keyCases({ page, check, expect, state, waitFor, screenshot, showing, load, prefs }) {
  await page.addInitScript(() => {
    window.__utterances = [];
    window.__speechCancels = 0;
    if (typeof window.SpeechSynthesisUtterance === "undefined")
      window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; } };
    const real = window.speechSynthesis;
    const voices = real ? () => real.getVoices() : () => [];
    const recorder = {
      speak: (u) => window.__utterances.push({ text: u.text, lang: u.lang, at: window.__speechCancels }),
      cancel: () => { window.__speechCancels += 1; },
      getVoices: voices,
    };
    Object.defineProperty(window, "speechSynthesis", { value: recorder, configurable: true });
  });
  const utterances = () => page.evaluate(() => window.__utterances);

  // Saved settings as a grown-up left them (in the page's IndexedDB, where the first child's
  // preferences are kept key by key), then the page opened again.
  async function reloadWith(settings) {
    await page.evaluate((settings) => new Promise((done, failed) => {
      const r = indexedDB.open("sumvale-records");
      r.onerror = () => failed(r.error);
      r.onsuccess = () => {
        const tx = r.result.transaction(["prefs"], "readwrite");
        for (const [k, v] of Object.entries(settings)) tx.objectStore("prefs").put(v, ["prefs.txt", k]);
        tx.oncomplete = () => { r.result.close(); done(); };
        tx.onabort = () => failed(tx.error);
      };
    }), settings);
    await load();
    const now = await prefs();
    for (const [k, v] of Object.entries(settings)) expect(now[k] === v, `${k} is ${now[k]} after the reload, not ${v}`);
    await waitFor("home", showing("popupHome"));
  }

  // A key, again while the game has not taken it yet (a popup still growing in takes none).
  async function pressUntil(key, what, test) {
    for (let attempt = 0; attempt < 6; ++attempt) {
      await page.keyboard.press(key);
      try {
        return await waitFor(what, test, 1.5);
      } catch (e) {
        // not yet
      }
    }
    throw new Error(`${what} never came after ${key}`);
  }
  const focusOn = (name) => (s) => s.focus === name;

  // Home to PRESCHOOL level 1, Easy, checking the focus ring on each screen's main action.
  async function enterLevelByKeys(shots) {
    let s = await waitFor("the focus on PLAY", focusOn("popupHome/btnPlay"));
    await page.waitForTimeout(1500);  // the loading screen has faded away
    if (shots) await screenshot("keys-home-focus");
    s = await pressUntil("Enter", "the grades", showing("popupSelectingGrade"));
    await waitFor("the focus on PRESCHOOL", focusOn("popupSelectingGrade/btnGrade-1"));
    // Down and Tab step on in reading order, Up and Shift+Tab back.
    for (const [key, to] of [["ArrowDown", "Grade0"], ["Tab", "Grade1"], ["Shift+Tab", "Grade0"], ["ArrowUp", "Grade-1"]]) {
      await page.keyboard.press(key);
      await waitFor(`the focus on btn${to} after ${key}`, focusOn(`popupSelectingGrade/btn${to}`), 2);
    }
    if (shots) await screenshot("keys-grades-focus");
    await pressUntil("Enter", "the levels", showing("popupSelectingLevel"));
    await waitFor("the focus on level 1", focusOn("popupSelectingLevel/btnLevel1"));
    // Esc goes back once: to the grades, not on to home.
    await pressUntil("Escape", "the grades again", (s) => s.popups.includes("popupSelectingGrade") && !s.popups.includes("popupSelectingLevel"));
    await page.waitForTimeout(500);
    s = await state();
    expect(s.popups.includes("popupSelectingGrade") && !s.popups.includes("popupHome"), `Esc went back twice: ${s.popups}`);
    await pressUntil("Enter", "the levels", showing("popupSelectingLevel"));
    await waitFor("the focus on level 1", focusOn("popupSelectingLevel/btnLevel1"));
    await pressUntil("Enter", "the modes", showing("popupSelectMode"));
    await waitFor("the focus on Easy", focusOn("popupSelectMode/btnEasy"));
    await pressUntil("Space", "the level", (s) => s.gameState === "PLAYING");
    s = await waitFor("the first question", (s) => s.gameState === "PLAYING" && s.allowToFire && s.ufos.some((u) => u.boardShown));
    expect(s.focus === null, `over the level the focus is ${s.focus}`);
    return s;
  }

  const onField = (s, number) => s.ufos.some((u) => u.active && u.state === "LIVING" && u.boardShown && u.holdingNumber === number);
  async function type(number) {
    for (const digit of String(number)) await page.keyboard.press(digit);
    await page.keyboard.press("Enter");
  }

  await check("with the sound effects off the menus walk by keyboard into a level and nothing is spoken", async () => {
    await reloadWith({ SETTING_SOUND_FX: 0 });
    const s = await enterLevelByKeys(true);
    expect(typeof s.spoken === "string" && s.spoken.length > 0, `the game read nothing: ${s.spoken}`);
    await page.waitForTimeout(300);
    const said = await utterances();
    expect(said.length === 0, `spoken with the effects off: ${JSON.stringify(said)}`);
  });

  await check("a typed number that no saucer carries fires nothing", async () => {
    await reloadWith({ SETTING_SOUND_FX: 1 });
    let s = await enterLevelByKeys(false);
    const digit = [...Array(10).keys()].find((n) => !s.ufos.some((u) => u.active && String(u.holdingNumber).startsWith(String(n))));
    expect(digit !== undefined, "every digit starts a number on the field");
    await page.keyboard.press(String(digit));
    s = await waitFor("the digit in the entry", (s) => s.entry === String(digit), 2);
    await screenshot("keys-entry");
    const living = s.ufos.filter((u) => u.state === "LIVING").length;
    await page.keyboard.press("Enter");
    s = await waitFor("the entry cleared", (s) => s.entry === "", 2);
    expect(s.ufos.filter((u) => u.state === "LIVING").length === living, "a saucer was shot");
  });

  await check("a level is won by typing the answers, each question read aloud", async () => {
    const seen = [];
    const end = Date.now() + 120000;
    for (;;) {
      const s = await state();
      if (s.spoken && seen[seen.length - 1] !== s.spoken) seen.push(s.spoken);
      if (s.popups.includes("popupEndgameWin")) break;
      expect(!s.popups.includes("popupEndgameLose"), "the level was lost");
      expect(Date.now() < end, "no win within 120 s");
      if (s.allowToFire && s.entry === "" && onField(s, s.lastQuest.result)) {
        await type(s.lastQuest.result);
        await page.waitForTimeout(400);
      } else {
        await page.waitForTimeout(50);
      }
    }
    await waitFor("Continue in focus", focusOn("popupEndgameWin/btnContinue"));
    const said = await utterances();
    expect(said.length >= seen.length && seen.length >= 2, `${said.length} utterances for ${seen.length} questions`);
    expect(seen.every((text) => said.some((u) => u.text === text)), `not spoken: ${seen.filter((t) => !said.some((u) => u.text === t))}`);
    expect(said.every((u) => /^en/i.test(u.lang)), `not in English: ${said.map((u) => u.lang)}`);
    // Each new question cuts the one before.
    expect(said.every((u, i) => i === 0 || u.at > said[i - 1].at), "a question spoken over the last one");
  });

  await check("with read-aloud off nothing is spoken", async () => {
    await reloadWith({ SETTING_SOUND_FX: 1, SETTING_READ_ALOUD: 0 });
    const s = await enterLevelByKeys(false);
    await page.waitForTimeout(300);
    expect(s.spoken === null, `the game read ${s.spoken}`);
    expect((await utterances()).length === 0, "spoken with read-aloud off");
  });
};
