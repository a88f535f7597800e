// The parents' corner's records in IndexedDB. The game reads them once, before it starts,
// and then hands over each change as it happens. A change waits in localStorage until
// IndexedDB has it (a reload may come right after an answer), and the next start puts
// any that waited in first. Also every child's own prefs.txt, in localStorage.
"use strict";
window.SumvaleRecords = (function () {
  const DB_NAME = "sumvale-records";
  const WAITING_KEY = "sumvale.records.waiting";
  const CHILD_PREFS = /^children\/[0-9]{1,9}\/prefs\.txt$/;
  const CHILD_PREFS_KEY = "sumvale.prefs:";
  let db = null;
  let saved = { answers: [], levels: [], children: [], current: 1 };
  let nextNumber = 1;
  let lastWrite = null;

  function request(r) {
    return new Promise((done, failed) => {
      r.onsuccess = () => done(r.result);
      r.onerror = () => failed(r.error);
    });
  }

  function open() {
    const r = indexedDB.open(DB_NAME, 2);
    r.onupgradeneeded = (event) => {
      const d = r.result;
      if (event.oldVersion < 1) {
        d.createObjectStore("answers", { autoIncrement: true });
        d.createObjectStore("levels", { autoIncrement: true });
        d.createObjectStore("children");
        d.createObjectStore("settings");
        return;
      }
      // 2: an answer says how it came and whether it was practice; the older ones were
      // taps in a level.
      r.transaction.objectStore("answers").openCursor().onsuccess = (e) => {
        const cursor = e.target.result;
        if (!cursor) return;
        if (Array.isArray(cursor.value) && cursor.value.length === 14) cursor.update([...cursor.value, "tap", false]);
        cursor.continue();
      };
    };
    return request(r);
  }

  function waiting() {
    try {
      const list = JSON.parse(localStorage.getItem(WAITING_KEY) || "[]");
      return Array.isArray(list) ? list : [];
    } catch (e) {
      return [];
    }
  }

  function keepWaiting(list) {
    try {
      if (list.length) localStorage.setItem(WAITING_KEY, JSON.stringify(list));
      else localStorage.removeItem(WAITING_KEY);
    } catch (e) {
      // full or refused: IndexedDB alone has to do
    }
  }

  // One change into an open read-write transaction; `number` is stored with it, so a change
  // that reached IndexedDB is never put in twice.
  function apply(tx, number, kind, value) {
    const settings = tx.objectStore("settings");
    if (kind === "answer") tx.objectStore("answers").add(value);
    else if (kind === "level") tx.objectStore("levels").add(value);
    else if (kind === "child") tx.objectStore("children").put(value, value[0]);
    else if (kind === "forget") tx.objectStore("children").delete(value);
    else if (kind === "current") settings.put(value, "current");
    else if (kind === "erase") {
      for (const name of ["answers", "levels"]) {
        tx.objectStore(name).openCursor().onsuccess = (event) => {
          const cursor = event.target.result;
          if (!cursor) return;
          if (cursor.value[1] === value) cursor.delete();
          cursor.continue();
        };
      }
    }
    settings.put(number, "applied");
  }

  const STORES = ["answers", "levels", "children", "settings"];

  function write(text) {
    const [kind, value] = JSON.parse(text);
    const number = nextNumber++;
    const list = waiting();
    list.push([number, kind, value]);
    keepWaiting(list);
    if (kind === "forget") forgetChildPreferences(value);
    if (!db) return;
    const tx = db.transaction(STORES, "readwrite");
    apply(tx, number, kind, value);
    tx.oncomplete = () => {
      keepWaiting(waiting().filter((w) => w[0] > number));
      if (lastWrite === tx) lastWrite = null;
    };
    lastWrite = tx;
  }

  async function readAll() {
    const tx = db.transaction(STORES, "readonly");
    const [answers, levels, children, current, applied] = await Promise.all([
      request(tx.objectStore("answers").getAll()), request(tx.objectStore("levels").getAll()),
      request(tx.objectStore("children").getAll()), request(tx.objectStore("settings").get("current")),
      request(tx.objectStore("settings").get("applied"))]);
    return { answers, levels, children, current: current || 1, applied: applied || 0 };
  }

  // Before the game starts: what waited goes in, then everything is read.
  async function load() {
    try {
      db = await open();
      let all = await readAll();
      const behind = waiting().filter((w) => w[0] > all.applied);
      if (behind.length) {
        const tx = db.transaction(STORES, "readwrite");
        for (const [number, kind, value] of behind) apply(tx, number, kind, value);
        await new Promise((done, failed) => { tx.oncomplete = done; tx.onerror = () => failed(tx.error); });
        all = await readAll();
      }
      keepWaiting([]);
      nextNumber = all.applied + 1;
      saved = { answers: all.answers, levels: all.levels, children: all.children, current: all.current };
    } catch (e) {
      db = null; // no IndexedDB (private mode): the records last as long as the page
    }
  }

  // Hidden or going away: the last change is committed now rather than when the browser
  // gets round to it (those before it commit first).
  function flush() {
    if (!lastWrite || !lastWrite.commit) return;
    try {
      lastWrite.commit();
    } catch (e) {
      // already committing
    }
    lastWrite = null;
  }

  // ---- every child's prefs.txt beside the first child's
  function loadChildPreferences(FS) {
    let keys = [];
    try {
      keys = Object.keys(localStorage).filter((k) => k.startsWith(CHILD_PREFS_KEY));
    } catch (e) {
      return;
    }
    for (const key of keys) {
      const file = key.slice(CHILD_PREFS_KEY.length);
      const text = localStorage.getItem(key);
      if (!CHILD_PREFS.test(file) || typeof text !== "string" || text.length > 65536) continue;
      const folder = "/sumvale/" + file.slice(0, file.lastIndexOf("/"));
      FS.mkdirTree(folder);
      FS.writeFile("/sumvale/" + file, text);
    }
  }

  function saveChildPreferences(file, text) {
    if (!CHILD_PREFS.test(file)) return;
    try {
      localStorage.setItem(CHILD_PREFS_KEY + file, text);
    } catch (e) {
      // full or refused
    }
  }

  function forgetChildPreferences(child) {
    try {
      localStorage.removeItem(`${CHILD_PREFS_KEY}children/${child}/prefs.txt`);
    } catch (e) {
      // refused
    }
  }

  return {
    load, flush, loadChildPreferences, saveChildPreferences,
    // The game reads what was saved once, at its start; the page keeps no copy after that.
    bridge: {
      saved: () => {
        const text = JSON.stringify(saved);
        saved = null;
        return text;
      },
      write,
    },
  };
})();
