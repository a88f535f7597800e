// The parents' corner in the browser: answers kept in the page's IndexedDB across reloads,
// a record written just before a reload kept by the localStorage waiting list, a second child
// added behind the parent gate keeping their own setting across a reload while the first
// child's progress stays as it was, a child's records erased for good, and the gate refusing
// a plain tap. Screenshots of the gate, the report, the children's list and the picker.
"use strict";

const WAITING_PREFIX = "sumvale.waiting:";

module.exports = async function parentsCases({ page, check, expect, state, waitFor, screenshot, showing, load, prefs,
                                               tapButton, tapUntilShown, tapWorld }) {
  // What the page hands to IndexedDB and the waiting list: with __dropRecordWrites set, each
  // records transaction is aborted as it is made, as when the page goes before the browser
  // has committed it; the last change put on the waiting list is kept aside.
  await page.addInitScript((waitingPrefix) => {
    window.__dropRecordWrites = false;
    window.__lastWaiting = null;
    const realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      const r = realPut.apply(this, arguments);
      if (window.__dropRecordWrites && this.name === "applied") this.transaction.abort();
      return r;
    };
    const realSet = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (String(key).startsWith(waitingPrefix)) window.__lastWaiting = [String(key), String(value)];
      return realSet.apply(this, arguments);
    };
  }, WAITING_PREFIX);

  const records = async () => JSON.parse(await page.evaluate(() => window.sumvale.command("records")));
  // What waits, as [kind, value] pairs.
  const waitingList = () => page.evaluate((prefix) => Object.keys(localStorage).filter((k) => k.startsWith(prefix))
    .map((k) => JSON.parse(localStorage.getItem(k)).slice(3)), WAITING_PREFIX);
  const cdp = await page.context().newCDPSession(page);

  // True when the first home screen asked who is playing (two children or more); the
  // picker is closed again, which keeps the last child.
  async function reload() {
    await load();
    const s = await waitFor("home", showing("popupHome"));
    if (!s.popups.includes("popupProfiles")) return false;
    for (let attempt = 0; attempt < 8 && (await state()).popups.includes("popupProfiles"); ++attempt) {
      await tapButton("popupProfiles/btnClose");
      await page.waitForTimeout(500);
    }
    expect(!(await state()).popups.includes("popupProfiles"), "the picker did not close");
    return true;
  }

  // A finger held on a button of a shown popup, once it has come to rest.
  async function holdButton(name, seconds) {
    let last = null;
    const s = await waitFor(`${name} to be still`, (s) => {
      const b = s.buttons.find((b) => b.name === name && b.interactable), still = b && last && b.x === last.x && b.y === last.y;
      last = b;
      return still;
    });
    const b = s.buttons.find((b) => b.name === name);
    const p = await page.evaluate(([x, y]) => window.sumvale.worldToPage(x, y), [b.x, b.y]);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y }] });
    await page.waitForTimeout(seconds * 1000);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  const asking = (s) => s.buttons.some((b) => b.name.startsWith("popupParentGate/btnChoice"));

  // Held past three seconds, then the right choice, worked out from the question the `gate`
  // state gives ("28 x 15"), as a grown-up does.
  async function passGate(shots) {
    await holdButton("popupParentGate/btnHold", 3.3);
    const s = await waitFor("the gate's question", asking, 2);
    if (shots) {
      await page.waitForTimeout(300);
      await screenshot("parents-gate-question");
    }
    const [first, second] = s.gate.question.split(" x ").map(Number);
    const right = s.gate.choices.indexOf(first * second);
    expect(right >= 0, `no right choice in ${JSON.stringify(s.gate)}`);
    await tapButton(`popupParentGate/btnChoice${right + 1}`);
    await waitFor("the gate to let a grown-up through", (s) => !s.popups.includes("popupParentGate"), 3);
  }

  async function openParentsCorner(shots) {
    await tapUntilShown("popupHome/btnParents", "popupParentGate");
    await passGate(shots);
    const s = await waitFor("the parents' corner", showing("popupParents"), 3);
    await page.waitForTimeout(800);  // the popup has grown in
    return s;
  }

  // Into GRADE 1 level 1, Easy, up to the first question.
  async function enterLevel() {
    await tapUntilShown("popupHome/btnPlay", "popupSelectingGrade");
    await tapUntilShown("popupSelectingGrade/btnGrade1", "popupSelectingLevel");
    await tapUntilShown("popupSelectingLevel/btnLevel1", "popupSelectMode");
    await tapButton("popupSelectMode/btnEasy");
    await waitFor("the first question", (s) => s.gameState === "PLAYING" && s.allowToFire && s.ufos.some((u) => u.boardShown), 15);
  }

  // Taps a saucer carrying the answer (or, wrong, one that does not) once the shot lock is
  // open, and waits for the game to have written its record; what was tapped.
  async function answer(right) {
    const before = (await records()).length;
    const s = await waitFor("a saucer to tap", (s) => s.allowToFire &&
      s.ufos.some((u) => u.active && u.state === "LIVING" && u.boardShown && (u.holdingNumber === s.lastQuest.result) === right), 15);
    const target = s.ufos.find((u) => u.active && u.state === "LIVING" && u.boardShown && (u.holdingNumber === s.lastQuest.result) === right);
    await tapWorld(target.x, target.y);
    const end = Date.now() + 3000;
    for (;;) {
      const now = await records();
      if (now.length === before + 1) return { tapped: target.holdingNumber, result: s.lastQuest.result, record: now[before] };
      expect(Date.now() < end, `no record for the tap on ${target.holdingNumber} (${now.length} records, ${before} before)`);
      await page.waitForTimeout(50);
    }
  }

  async function leaveLevel() {
    await tapUntilShown("popupInGame/btnPause", "popupPause");
    await tapUntilShown("popupPause/btnHome", "popupHome");
  }

  async function pickChild(id) {
    await tapUntilShown("popupHome/btnProfile", "popupProfiles");
    await tapButton(`popupProfiles/btnChild${id}`);
    await waitFor(`child ${id} playing`, (s) => s.profile.id === id && !s.popups.includes("popupProfiles"), 3);
  }

  await check("the parent gate refuses a plain tap and a short hold", async () => {
    await reload();
    await tapUntilShown("popupHome/btnParents", "popupParentGate");
    await page.waitForTimeout(800);  // the popup has grown in
    await screenshot("parents-gate");
    for (const [how, seconds] of [["a tap", 0], ["a hold of 2 s", 2]]) {
      if (seconds === 0) await tapButton("popupParentGate/btnHold");
      else await holdButton("popupParentGate/btnHold", seconds);
      await page.waitForTimeout(3500);
      const s = await state();
      expect(s.popups.includes("popupParentGate") && !asking(s), `${how} got to the question: ${s.buttons.map((b) => b.name)}`);
      expect(!s.popups.includes("popupParents"), `${how} opened the parents' corner`);
    }
    await tapButton("popupParentGate/btnClose");
    await waitFor("the gate closed", (s) => !s.popups.includes("popupParentGate"), 3);
  });

  let firstChildRecords = null;
  await check("answers given in a level are in the records and still there after a reload", async () => {
    const before = await records();
    await enterLevel();
    const given = [await answer(true), await answer(false), await answer(true)];
    const after = await records();
    expect(after.length === before.length + 3, `${after.length} records after 3 answers, ${before.length} before`);
    expect(JSON.stringify(after.slice(0, before.length)) === JSON.stringify(before), "the earlier records changed");
    given.forEach((g, i) => {
      const r = after[before.length + i];
      expect(r.tapped === g.tapped && r.result === g.result && r.right === (g.tapped === g.result) &&
             r.profile === 1 && r.grade === 1 && r.level === 1 && r.mode === "EASY",
             `answer ${i + 1}: tapped ${g.tapped} for ${g.result}, recorded ${JSON.stringify(r)}`);
    });
    await page.waitForTimeout(500);
    await reload();
    const reloaded = await records();
    expect(JSON.stringify(reloaded) === JSON.stringify(after),
           `after the reload ${reloaded.length} records, not the ${after.length} given: ${JSON.stringify(reloaded.slice(-3))}`);
    firstChildRecords = reloaded;
  });

  // How the page went away right after an answer (what is done before the answer, what
  // after it); each time the answer is there once, and nothing is left waiting.
  const departures = [
    ["at once", null, null],
    ["before IndexedDB had it", async () => {
      await page.evaluate(() => { window.__dropRecordWrites = true; });
    }, async () => {
      await page.waitForTimeout(500);
      const list = await waitingList();
      expect(list.some((w) => w[0] === "answer"), `the answer is not waiting: ${JSON.stringify(list)}`);
    }],
    ["after IndexedDB had it but before the waiting list was cleared", null, async () => {
      await page.waitForFunction((prefix) => !Object.keys(localStorage).some((k) => k.startsWith(prefix)), WAITING_PREFIX,
                                 { timeout: 3000 });
      await page.evaluate(() => localStorage.setItem(...window.__lastWaiting));
    }],
  ];
  for (const [when, beforeAnswer, afterAnswer] of departures) {
    await check(`an answer right before a reload ${when} is kept, once`, async () => {
      await enterLevel();
      if (beforeAnswer) await beforeAnswer();
      await answer(true);
      if (afterAnswer) await afterAnswer();
      const given = await records();
      await reload();
      for (const pass of ["the reload", "a second reload"]) {
        const kept = await records();
        expect(JSON.stringify(kept) === JSON.stringify(given),
               `after ${pass} ${kept.length} records, not ${given.length}: ${JSON.stringify(kept.slice(-2))}`);
        expect((await waitingList()).length === 0, `still waiting after ${pass}`);
        if (pass === "the reload") await reload();
      }
      firstChildRecords = given;
    });
  }

  let firstChildPrefs = null;
  await check("a second child added in the parents' corner keeps their own setting after a reload", async () => {
    await reload();
    expect((await state()).profile.id === 1, "the first child is not playing");
    firstChildPrefs = await prefs();
    if (firstChildRecords === null) firstChildRecords = await records();
    await openParentsCorner(true);
    await screenshot("parents-report");
    await tapUntilShown("popupParents/btnChildren", "popupProfiles");
    await tapButton("popupProfiles/btnAdd");
    await waitFor("a second child", (s) => s.buttons.some((b) => b.name === "popupProfiles/btnChild2"), 3);
    await page.waitForTimeout(300);
    await screenshot("parents-children");
    await tapButton("popupProfiles/btnClose");
    await waitFor("home", (s) => !s.popups.includes("popupProfiles") && s.popups.includes("popupHome"), 3);
    await tapUntilShown("popupHome/btnProfile", "popupProfiles");
    await page.waitForTimeout(800);  // the popup has grown in
    await screenshot("parents-picker");
    await tapButton("popupProfiles/btnChild2");
    await waitFor("the second child playing", (s) => s.profile.id === 2 && !s.popups.includes("popupProfiles"), 3);
    expect((await records()).length === 0, "the new child has records");
    const fresh = await prefs();
    expect(fresh.LEVEL_UNLOCKED_1_2 === undefined, `the new child has the first one's progress: ${JSON.stringify(fresh)}`);
    const effects = fresh.SETTING_SOUND_FX === undefined ? 1 : fresh.SETTING_SOUND_FX;
    await tapUntilShown("popupHome/btnSetting", "popupSetting");
    await tapButton("popupSetting/btnFxSound");
    await page.waitForFunction((was) => JSON.parse(window.sumvale.command("prefs")).SETTING_SOUND_FX === 1 - was, effects, { timeout: 3000 });
    await tapUntilShown("popupSetting/btnBack", "popupHome");

    expect(await reload(), "with two children the first home screen did not ask who is playing");
    let s = await state();
    expect(s.profile.id === 2, `after the reload child ${s.profile.id} is playing`);
    expect((await prefs()).SETTING_SOUND_FX === 1 - effects, `the second child's setting is back to ${effects}`);
    await pickChild(1);
    const first = await prefs();
    expect(JSON.stringify(first) === JSON.stringify(firstChildPrefs),
           `the first child's prefs changed: ${JSON.stringify(first)}, were ${JSON.stringify(firstChildPrefs)}`);
    expect(JSON.stringify(await records()) === JSON.stringify(firstChildRecords), "the first child's records changed");
    await tapUntilShown("popupHome/btnProfile", "popupProfiles");
    s = await state();
    expect(s.buttons.some((b) => b.name === "popupProfiles/btnChild2"), "the second child is not in the picker after the reload");
    await tapButton("popupProfiles/btnChild2");
    await waitFor("the second child playing", (s) => s.profile.id === 2 && !s.popups.includes("popupProfiles"), 3);
    expect((await prefs()).SETTING_SOUND_FX === 1 - effects, "the second child's setting is gone after switching back");
  });

  await check("a child's records erased in the parents' corner are gone after a reload, the other child's kept", async () => {
    let s = await state();
    if (s.profile.id !== 2) await pickChild(2);
    await enterLevel();
    await answer(true);
    await answer(false);
    await leaveLevel();
    expect((await records()).length === 2, "the second child's answers are not in the records");
    await openParentsCorner(false);
    await tapButton("popupParents/btnErase");
    await tapButton("popupParents/btnEraseYes");
    await page.waitForFunction(() => JSON.parse(window.sumvale.command("records")).length === 0, null, { timeout: 3000 });
    const report = JSON.parse(await page.evaluate(() => window.sumvale.command("report")));
    expect(report.answers === 0 && report.levelsPassed.length === 0, `the report still counts: ${JSON.stringify(report)}`);
    await reload();
    s = await state();
    expect(s.profile.id === 2, `after the reload child ${s.profile.id} is playing`);
    const kept = await records();
    expect(kept.length === 0, `the erased child has ${kept.length} records after the reload`);
    await pickChild(1);
    expect(JSON.stringify(await records()) === JSON.stringify(firstChildRecords), "the first child's records changed");
  });

  await check("a fluency line chosen for another child shown in the parents' corner is theirs alone after a reload", async () => {
    if ((await state()).profile.id !== 1) await pickChild(1);
    const firstBefore = await prefs();
    await openParentsCorner(false);
    await tapButton("popupParents/btnNextChild");
    await page.waitForFunction(() => JSON.parse(window.sumvale.command("report")).profile === 2, null, { timeout: 3000 });
    await tapButton("popupParents/btnFacts");
    await tapButton("popupParents/btnFluency12");
    await page.waitForFunction(() => /FLUENCY_SECONDS=12/.test(localStorage.getItem("sumvale.prefs:children/2/prefs.txt") || ""),
                               null, { timeout: 3000 });
    await reload();
    expect((await state()).profile.id === 1, "the child playing changed");
    const first = await prefs();
    expect(JSON.stringify(first) === JSON.stringify(firstBefore),
           `the child playing's prefs changed: ${JSON.stringify(first)}, were ${JSON.stringify(firstBefore)}`);
    await pickChild(2);
    const second = await prefs();
    expect(second.FLUENCY_SECONDS === 12, `the shown child's line is not kept: ${JSON.stringify(second)}`);
  });

  // Keys typed as on a computer, and text put in as a phone's keyboard does (no key events).
  await check("a parent types the playing child's name, by keys or as a phone's keyboard puts it in, and it stays", async () => {
    await reload();
    const playing = (await state()).profile.id;
    await openParentsCorner(false);
    await tapUntilShown("popupParents/btnChildren", "popupProfiles");
    await page.waitForTimeout(500);
    await tapButton("popupProfiles/btnName");
    await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === "INPUT", null,
                               { timeout: 3000 });
    await page.keyboard.type("Mix");
    await page.keyboard.press("Backspace");
    await page.keyboard.insertText("a");
    await page.keyboard.insertText(" Ro");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.activeElement || document.activeElement.tagName !== "INPUT", null,
                               { timeout: 3000 });
    let s = await state();
    expect(s.profile.id === playing && s.profile.name === "Mia Ro", `the name is ${JSON.stringify(s.profile)}`);
    await reload();
    s = await state();
    expect(s.profile.name === "Mia Ro", `after the reload the name is ${JSON.stringify(s.profile)}`);
  });
};
