// Everything the game keeps in the browser: the parents' corner's records and every child's
// preferences, in IndexedDB. The game reads them once, before it starts, and then hands
// over each change as it happens (a preferences change names only the keys it changed, so
// two tabs never write back each other's stale values). A change waits in localStorage
// under an id of its own until IndexedDB has committed it (a reload or a killed browser may
// come right after it), and the next start puts in any that still wait. localStorage also
// keeps a copy of each child's prefs.txt, for when IndexedDB is not there at all. Other
// tabs of the game hear of each preferences change at once. Whatever fails is told to the
// grown-ups, and the game starts whatever the storage does.
"use strict";
window.SumvaleRecords = (function () {
  const DB_NAME = "sumvale-records";
  const DB_VERSION = 4;
  const STORES = ["answers", "levels", "children", "settings", "prefs", "applied"];
  const WAITING_PREFIX = "sumvale.waiting:";
  const OLD_WAITING_KEY = "sumvale.records.waiting"; // one numbered list, before changes had ids
  const FIRST_PREFS_KEY = "sumvale.prefs";
  const CHILD_PREFS_KEY = "sumvale.prefs:";
  const FIRST_FILE = "prefs.txt";
  const PREFS_FILE = /^(prefs\.txt|children\/[1-9][0-9]{0,8}\/prefs\.txt)$/;
  const PREFS_KEY = /^[A-Za-z0-9_-]{1,128}$/;
  const MAX_PREFS_TEXT = 65536;
  // A database that neither opens nor fails (another tab holding an old version open) is
  // waited for this long before the game starts without it.
  const OPEN_PATIENCE_MS = 3000;

  const tab = randomId();
  let sequence = 0;
  let db = null;
  let saved = { answers: [], levels: [], children: [], current: 1 };
  const prefs = {}; // file -> { key: value }, as read before the game starts
  let channel = null;
  let fromElsewhere = null; // the game's door for other tabs' preferences, once it runs
  const heard = [];
  let tellGame = null;
  const problems = [];
  const told = new Set();

  function randomId() {
    const bytes = new Uint8Array(8);
    crypto.getRandomValues(bytes);
    return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
  }

  // ---- telling the grown-ups, once per kind of problem
  function problem(text) {
    if (told.has(text)) return;
    told.add(text);
    if (tellGame) tellGame(text);
    else problems.push(text);
  }
  function refused(e) {
    if (e && e.name === "QuotaExceededError") return "the browser's storage is full, so the newest progress may be lost";
    return `the browser refused to keep the progress (${(e && e.name) || e})`;
  }

  // ---- localStorage, which may be refused, full or missing
  function storageGet(key) {
    try {
      return localStorage.getItem(key);
    } catch (e) {
      problem(refused(e));
      return null;
    }
  }
  function storageSet(key, text) {
    try {
      localStorage.setItem(key, text);
      return true;
    } catch (e) {
      problem(refused(e));
      return false;
    }
  }
  function storageRemove(key) {
    try {
      localStorage.removeItem(key);
    } catch (e) {
      problem(refused(e));
    }
  }
  function storageKeys() {
    try {
      return Object.keys(localStorage);
    } catch (e) {
      problem(refused(e));
      return [];
    }
  }

  // ---- IndexedDB: every request and transaction settles, whichever way it ends
  function request(r) {
    return new Promise((done, failed) => {
      r.onsuccess = () => done(r.result);
      r.onerror = () => failed(r.error);
    });
  }
  // Also handled as it is made: a caller that fails before awaiting it leaves no stray
  // rejection behind.
  function finished(tx) {
    const ended = new Promise((done, failed) => {
      tx.oncomplete = done;
      tx.onerror = () => failed(tx.error);
      tx.onabort = () => failed(tx.error || new DOMException("the transaction was aborted", "AbortError"));
    });
    ended.catch(() => {});
    return ended;
  }
  function patience(promise, what) {
    return Promise.race([promise, new Promise((done, failed) =>
      setTimeout(() => failed(new DOMException(what, "TimeoutError")), OPEN_PATIENCE_MS))]);
  }

  function upgrade(d, tx, oldVersion) {
    for (const name of STORES)
      if (!d.objectStoreNames.contains(name))
        d.createObjectStore(name, name === "answers" || name === "levels" ? { autoIncrement: true } : undefined);
    // An answer says how it came and whether it was practice (version 2), whether it asked for
    // a missing factor and whether it followed a practice hint (version 4); an older answer
    // was a tap in a level, neither of those.
    const padding = [["tap", false], [false, false]];
    if (oldVersion >= 1 && oldVersion < 4 && d.objectStoreNames.contains("answers")) {
      tx.objectStore("answers").openCursor().onsuccess = (e) => {
        const cursor = e.target.result;
        if (!cursor) return;
        const v = cursor.value;
        if (Array.isArray(v) && (v.length === 14 || v.length === 16))
          cursor.update(v.concat(...padding.slice((v.length - 14) / 2)));
        cursor.continue();
      };
    }
  }

  function openAt(version) {
    const r = version === undefined ? indexedDB.open(DB_NAME) : indexedDB.open(DB_NAME, version);
    r.onupgradeneeded = (e) => upgrade(r.result, r.transaction, e.oldVersion);
    r.onblocked = () => {}; // waited for by patience()
    return request(r);
  }

  // Ours, or a newer game's (read as far as it has our stores); any store missing is made.
  async function open() {
    let d;
    try {
      d = await openAt(DB_VERSION);
    } catch (e) {
      if (!e || e.name !== "VersionError") throw e;
      d = await openAt(undefined);
      problem("the saved records come from a newer version of the game");
    }
    if (STORES.some((name) => !d.objectStoreNames.contains(name))) {
      const version = d.version + 1;
      d.close();
      d = await openAt(version);
    }
    // A newer game in another tab: this one lets go, and its changes wait in localStorage.
    d.onversionchange = () => {
      d.close();
      if (db === d) db = null;
    };
    return d;
  }

  // ---- the changes, each with an id no later visit can make again
  function validChange(kind, value) {
    const isChild = (v) => Number.isInteger(v) && v >= 1;
    switch (kind) {
      case "answer": case "level": return Array.isArray(value) && value.length >= 7;
      case "child": return Array.isArray(value) && isChild(value[0]);
      case "forget": case "erase": case "current": return isChild(value);
      case "prefs": return Array.isArray(value) && PREFS_FILE.test(value[0]) && value[1] !== null &&
                           typeof value[1] === "object" && !Array.isArray(value[1]);
      default: return false;
    }
  }

  function prefsRange(file) {
    return IDBKeyRange.bound([file, ""], [file, "\uffff"]);
  }

  // One change into an open read-write transaction.
  function apply(tx, kind, value) {
    if (kind === "answer") tx.objectStore("answers").add(value);
    else if (kind === "level") tx.objectStore("levels").add(value);
    else if (kind === "child") tx.objectStore("children").put(value, value[0]);
    else if (kind === "current") tx.objectStore("settings").put(value, "current");
    else if (kind === "forget") {
      tx.objectStore("children").delete(value);
      tx.objectStore("prefs").delete(prefsRange(`children/${value}/prefs.txt`));
    } else if (kind === "erase") {
      for (const name of ["answers", "levels"]) {
        tx.objectStore(name).openCursor().onsuccess = (event) => {
          const cursor = event.target.result;
          if (!cursor) return;
          if (Array.isArray(cursor.value) && cursor.value[1] === value) cursor.delete();
          cursor.continue();
        };
      }
    } else if (kind === "prefs") {
      const [file, changes] = value;
      for (const [key, v] of Object.entries(changes)) {
        if (!PREFS_KEY.test(key)) continue;
        if (v === null) tx.objectStore("prefs").delete([file, key]);
        else if (Number.isInteger(v)) tx.objectStore("prefs").put(v, [file, key]);
      }
    }
  }

  // The same change on what the game will read.
  function remember(kind, value) {
    if (kind === "answer") saved.answers.push(value);
    else if (kind === "level") saved.levels.push(value);
    else if (kind === "child") saved.children = saved.children.filter((c) => c[0] !== value[0]).concat([value]);
    else if (kind === "current") saved.current = value;
    else if (kind === "forget") {
      saved.children = saved.children.filter((c) => c[0] !== value);
      delete prefs[`children/${value}/prefs.txt`];
    } else if (kind === "erase") {
      saved.answers = saved.answers.filter((a) => a[1] !== value);
      saved.levels = saved.levels.filter((a) => a[1] !== value);
    } else if (kind === "prefs") {
      const [file, changes] = value;
      const values = (prefs[file] = prefs[file] || {});
      for (const [key, v] of Object.entries(changes)) {
        if (!PREFS_KEY.test(key)) continue;
        if (v === null) delete values[key];
        else if (Number.isInteger(v)) values[key] = v;
      }
    }
  }

  // What waits in localStorage, oldest first; what cannot be read is skipped and told.
  function waiting(oldApplied) {
    const list = [];
    let unreadable = 0;
    for (const key of storageKeys()) {
      if (!key.startsWith(WAITING_PREFIX)) continue;
      try {
        const [at, from, number, kind, value] = JSON.parse(storageGet(key));
        if (!Number.isFinite(at) || !validChange(kind, value)) throw new Error("unreadable");
        list.push({ key, id: key.slice(WAITING_PREFIX.length), at, from: String(from), number, kind, value });
      } catch (e) {
        unreadable += 1;
      }
    }
    list.sort((a, b) => a.at - b.at || (a.from < b.from ? -1 : a.from > b.from ? 1 : a.number - b.number));
    // An older build's numbered list: what IndexedDB had not applied yet goes first.
    let old = [];
    try {
      old = JSON.parse(storageGet(OLD_WAITING_KEY) || "[]");
    } catch (e) {
      unreadable += 1;
    }
    const older = [];
    for (const item of Array.isArray(old) ? old : []) {
      if (Array.isArray(item) && Number.isInteger(item[0]) && validChange(item[1], item[2])) {
        if (item[0] > oldApplied) older.push({ key: null, id: null, kind: item[1], value: item[2] });
      } else {
        unreadable += 1;
      }
    }
    if (unreadable) problem(`${unreadable} saved change${unreadable > 1 ? "s" : ""} could not be read and ${unreadable > 1 ? "were" : "was"} left out`);
    return older.concat(list);
  }

  // ---- prefs.txt, as the game's store reads and writes it
  function parsePrefs(text) {
    const values = {};
    if (typeof text !== "string" || text.length > MAX_PREFS_TEXT) return values;
    for (const line of text.split(/\r\n|\r|\n/)) {
      const m = /^([A-Za-z0-9_-]+)=(-?[0-9]{1,10})$/.exec(line);
      if (m && Number.isSafeInteger(Number(m[2])) && Math.abs(Number(m[2])) <= 2147483647) values[m[1]] = Number(m[2]);
    }
    return values;
  }
  function formatPrefs(values) {
    return "# Sumvale preferences: one KEY=VALUE a line\n" +
      Object.keys(values).sort().map((key) => `${key}=${values[key]}\n`).join("");
  }
  function mirrorKey(file) {
    return file === FIRST_FILE ? FIRST_PREFS_KEY : CHILD_PREFS_KEY + file;
  }
  // Every child's copy in localStorage.
  function mirrored() {
    const files = {};
    for (const key of storageKeys()) {
      const file = key === FIRST_PREFS_KEY ? FIRST_FILE : key.startsWith(CHILD_PREFS_KEY) ? key.slice(CHILD_PREFS_KEY.length) : null;
      if (file !== null && PREFS_FILE.test(file)) files[file] = parsePrefs(storageGet(key));
    }
    return files;
  }
  // The copy takes the changed keys into what it holds now, whichever tab wrote it last.
  function mirror(file, changes) {
    const values = parsePrefs(storageGet(mirrorKey(file)));
    for (const [key, v] of Object.entries(changes)) {
      if (v === null) delete values[key];
      else values[key] = v;
    }
    storageSet(mirrorKey(file), formatPrefs(values));
  }

  async function readAll() {
    const tx = db.transaction(STORES, "readonly");
    const done = finished(tx);
    const [answers, levels, children, current, oldApplied, copied, keys, values, applied] = await Promise.all([
      request(tx.objectStore("answers").getAll()), request(tx.objectStore("levels").getAll()),
      request(tx.objectStore("children").getAll()), request(tx.objectStore("settings").get("current")),
      request(tx.objectStore("settings").get("applied")), request(tx.objectStore("settings").get("prefsCopied")),
      request(tx.objectStore("prefs").getAllKeys()), request(tx.objectStore("prefs").getAll()),
      request(tx.objectStore("applied").getAllKeys())]);
    await done;
    saved = { answers, levels, children, current: Number.isInteger(current) ? current : 1 };
    keys.forEach(([file, key], i) => {
      if (PREFS_FILE.test(file) && PREFS_KEY.test(key) && Number.isInteger(values[i])) (prefs[file] = prefs[file] || {})[key] = values[i];
    });
    return { oldApplied: Number.isInteger(oldApplied) ? oldApplied : 0, copied: copied === true, applied: new Set(applied) };
  }

  // Before the game starts: everything read, what waited put in. Never fails.
  async function load() {
    let state = { oldApplied: 0, copied: true, applied: new Set() };
    try {
      db = await patience(open(), "the browser's database did not open");
      state = await readAll();
    } catch (e) {
      db = null;
      problem(`the browser's database could not be used (${(e && e.name) || e}), so records last only while the page is open`);
    }
    // The first start of a game that keeps preferences in IndexedDB takes every child's
    // copy from localStorage; without IndexedDB the copies are all there is.
    const copies = !db || !state.copied ? mirrored() : {};
    for (const [file, values] of Object.entries(copies)) remember("prefs", [file, values]);
    const all = waiting(state.oldApplied);
    const behind = all.filter((w) => w.id === null || !state.applied.has(w.id));
    for (const w of behind) remember(w.kind, w.value);
    // In IndexedDB already, but the page went before its entry here was cleared.
    for (const w of all) if (w.id !== null && state.applied.has(w.id)) storageRemove(w.key);
    if (!saved.children.some((c) => Array.isArray(c) && c[0] === saved.current) && saved.current !== 1) {
      problem(`the child playing last (number ${saved.current}) is not among the children; the first child plays`);
      saved.current = 1;
    }
    if (!db) return;
    try {
      const tx = db.transaction(STORES, "readwrite");
      const done = finished(tx);
      for (const [file, values] of Object.entries(copies)) apply(tx, "prefs", [file, values]);
      tx.objectStore("settings").put(true, "prefsCopied");
      const now = Date.now();
      for (const w of behind) {
        apply(tx, w.kind, w.value);
        if (w.id !== null) tx.objectStore("applied").put(now, w.id);
      }
      await done;
      for (const w of behind) if (w.key) storageRemove(w.key);
      storageRemove(OLD_WAITING_KEY);
      forgetOldIds(state.applied);
    } catch (e) {
      problem(refused(e)); // what waited stays waiting, for the next start
    }
  }

  // Ids whose waiting entry is long gone are no longer needed to keep a change from going
  // in twice.
  function forgetOldIds(applied) {
    if (applied.size < 1000) return;
    const tx = db.transaction(["applied"], "readwrite");
    finished(tx);
    const store = tx.objectStore("applied");
    store.openCursor().onsuccess = (e) => {
      const cursor = e.target.result;
      if (!cursor) return;
      if (Date.now() - cursor.value > 30 * 24 * 3600 * 1000) cursor.delete();
      cursor.continue();
    };
  }

  // A change from the game: waiting in localStorage first, then in IndexedDB in a
  // transaction of its own, committed at once.
  function change(kind, value) {
    const id = `${tab}.${++sequence}`;
    const key = WAITING_PREFIX + id;
    const kept = storageSet(key, JSON.stringify([Date.now(), tab, sequence, kind, value]));
    if (!db) return;
    try {
      const tx = db.transaction(STORES, "readwrite");
      apply(tx, kind, value);
      tx.objectStore("applied").put(Date.now(), id);
      finished(tx).then(() => { if (kept) storageRemove(key); }, (e) => problem(refused(e)));
      // An erase walks its cursors after this; everything else has made all its requests.
      if (tx.commit && kind !== "erase") tx.commit();
    } catch (e) {
      problem(refused(e));
    }
  }

  function write(text) {
    const [kind, value] = JSON.parse(text);
    if (kind === "forget") storageRemove(`${CHILD_PREFS_KEY}children/${value}/prefs.txt`);
    change(kind, value);
  }

  function savePreferences(file, text) {
    if (!PREFS_FILE.test(file)) return;
    const changes = JSON.parse(text);
    change("prefs", [file, changes]);
    mirror(file, changes);
    if (channel) channel.postMessage({ file, changes });
  }

  // ---- the files the game reads before main, and the way to the running game
  function loadPreferences(FS) {
    for (const [file, values] of Object.entries(prefs)) {
      const path = "/sumvale/" + file;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, formatPrefs(values));
    }
  }

  // Another tab's preferences, into the game once it runs.
  function listen() {
    if (typeof BroadcastChannel === "undefined") return;
    channel = new BroadcastChannel("sumvale-preferences");
    channel.onmessage = (e) => {
      const m = e.data;
      if (!m || typeof m.file !== "string" || !m.changes || typeof m.changes !== "object") return;
      if (fromElsewhere) fromElsewhere(m.file, JSON.stringify(m.changes));
      else heard.push(m);
    };
  }
  listen();

  function started(game) {
    tellGame = game.problem;
    for (const text of problems.splice(0)) tellGame(text);
    fromElsewhere = game.preferences;
    for (const m of heard.splice(0)) fromElsewhere(m.file, JSON.stringify(m.changes));
  }

  return {
    load, loadPreferences, savePreferences, started,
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
