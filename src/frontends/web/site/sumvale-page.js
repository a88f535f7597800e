// The page around the game: the canvas, touch, mouse and keys, sound, the saved progress, the
// way back, the screen kept awake in a level, and window.sumvale for tests and checks.
"use strict";
(function () {
  // Comic Neue draws every Latin letter, digit and sign; the other scripts' letters come from
  // the faces after it, each fetched only when needed (below).
  const FONT = "'Comic Neue', 'Sumvale Arabic', 'Sumvale Chinese', 'Sumvale Arabic Names', 'Sumvale Chinese Names', " +
               "'Quicksand', 'DejaVu Sans', sans-serif";
  const canvas = document.getElementById("game");
  // Desynchronized: the canvas's pixels go to the screen as they are, where otherwise the
  // browser copies the whole canvas for its compositor at every change, which is most of
  // what a still menu costs (its backdrop steps ten times a second over a few small spots).
  const ctx = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const params = new URLSearchParams(location.search);
  let dpr = 1;
  let started = false;

  // ---- the canvas: the whole window in backing pixels; the game fits its 9:16 area in it.
  // The browser's raster of the canvas costs more than the game's frame, and grows with the
  // backing store: it is at most 2 pixels a CSS pixel, lowered (to no less than 1.5) while
  // frames come late and raised again once they keep time.
  const MOST_PIXELS_PER_CSS_PIXEL = 2, LEAST_PIXELS_PER_CSS_PIXEL = 1.5, PIXEL_STEP = 0.25;
  let pixelCap = MOST_PIXELS_PER_CSS_PIXEL;
  function fitCanvas() {
    dpr = Math.min(window.devicePixelRatio || 1, pixelCap);
    const width = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const height = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    return [width, height];
  }

  // Line height per pixel of font size, so a text's height matches the desktop's faces.
  const lineHeightPerPixel = { 400: 1.2, 700: 1.2 };
  const ascentShare = { 400: 0.8, 700: 0.8 };
  function measureFonts() {
    for (const weight of [400, 700]) {
      ctx.font = `${weight} 100px ${FONT}`;
      const m = ctx.measureText("Hg");
      if (m.fontBoundingBoxAscent !== undefined) {
        const height = m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
        lineHeightPerPixel[weight] = height / 100;
        ascentShare[weight] = m.fontBoundingBoxAscent / height;
      }
    }
  }

  function colour(r, g, b) {
    return `rgb(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)})`;
  }

  function roundRect(hx, hy, r) {
    ctx.beginPath();
    if (r <= 0) {
      ctx.rect(-hx, -hy, 2 * hx, 2 * hy);
      return;
    }
    ctx.moveTo(-hx + r, -hy);
    ctx.arcTo(hx, -hy, hx, hy, r);
    ctx.arcTo(hx, hy, -hx, hy, r);
    ctx.arcTo(-hx, hy, -hx, -hy, r);
    ctx.arcTo(-hx, -hy, hx, -hy, r);
    ctx.closePath();
  }

  // ---- faces: Comic Neue comes with the page (index.html); a script's own face only once the
  // game's language is written in it, and the picker's names of the other languages from a
  // small face of their letters alone. While a face is fetched the canvas keeps its picture, so
  // no text is drawn in whatever face the phone has, and the picture is painted whole once the
  // face is in; a face that fails or is slow lets the game paint without it meanwhile.
  const LANGUAGE_FACES = {
    ar: [["Sumvale Arabic", "NotoSansArabic-Regular", "400"], ["Sumvale Arabic", "NotoSansArabic-Bold", "700"]],
    "zh-Hans": [["Sumvale Chinese", "DroidSansFallback", "400"]],
  };
  const NAME_FACES = [["Sumvale Arabic Names", "LanguageNames-Arabic", "700"],
                      ["Sumvale Chinese Names", "LanguageNames-Chinese", "400"]];
  const ARABIC = /[\u0600-\u06ff]/, HAN = /[\u3400-\u9fff]/;
  const FACE_WAIT_MS = 3000;
  const facesAsked = new Set(), facesLoaded = [];
  let facesPending = 0, gameMade = false, keepFaces = () => {};
  function fetchFaces(what, faces) {
    if (!faces || facesAsked.has(what) || !window.FontFace || !document.fonts) return;
    facesAsked.add(what);
    facesPending += 1;
    let holding = true;
    // Loaded, failed or slow: the game paints again, the whole picture.
    const release = () => {
      if (holding) facesPending -= 1;
      holding = false;
      repaintWhole();
    };
    const files = faces.map((face) => `fonts/${face[1]}.woff2`);
    Promise.all(faces.map(([family, file, weight], i) => {
      const face = new FontFace(family, `url(${files[i]})`, { weight });
      document.fonts.add(face);
      return face.load();
    })).then(() => {
      facesLoaded.push(...files);
      keepFaces();
      release();
    }, (e) => {
      console.warn(`the ${what} faces did not load: ${e}`);
      release();
    });
    setTimeout(release, FACE_WAIT_MS);
  }
  function repaintWhole() {
    if (!gameMade) return;
    Module._sumvale_repaint();
    askFrame();
  }
  // The game says so at its start and whenever its language changes.
  function useLanguage(code) {
    gameMade = true;
    fetchFaces(code, LANGUAGE_FACES[code]);
  }
  // This visit's ?lang= wins over everything, so its face need not wait for the game.
  const visitLanguage = Object.keys(LANGUAGE_FACES).find((code) => code.toLowerCase() === (params.get("lang") || "").toLowerCase());
  if (visitLanguage) fetchFaces(visitLanguage, LANGUAGE_FACES[visitLanguage]);

  // The calls CanvasPicture (canvas_picture.hpp) lays out.
  let painted = false;
  function paint(n, textBlob, rects, area, backdrop) {
    if (!facesAsked.has("names") &&
        ((!facesAsked.has("ar") && ARABIC.test(textBlob)) || (!facesAsked.has("zh-Hans") && HAN.test(textBlob))))
      fetchFaces("names", NAME_FACES);
    if (facesPending > 0) return;
    if (!painted) {
      painted = true;
      performance.mark("sumvale-first-frame");
      // The page's own loading look gives way to the game's, which looks the same.
      const look = document.getElementById("loading");
      if (look) look.remove();
    }
    const texts = textBlob.length ? textBlob.split("\x1e") : [];
    ctx.save();
    ctx.beginPath();
    for (let i = 0; i < rects.length; i += 4) ctx.rect(rects[i], rects[i + 1], rects[i + 2] - rects[i], rects[i + 3] - rects[i + 1]);
    ctx.clip();
    ctx.globalAlpha = 1;
    ctx.fillStyle = colour(backdrop[0], backdrop[1], backdrop[2]);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.beginPath();
    ctx.rect(area[0], area[1], area[2] - area[0], area[3] - area[1]);
    ctx.clip();
    // The canvas's state is set only where it changes: each colour and font set is parsed
    // again by the browser, and neighbouring shapes mostly share them.
    ctx.textAlign = "center";
    ctx.textBaseline = "alphabetic";
    let alpha = -1, red = -1, green = -1, blue = -1, font = "", direction = "", turned = false;
    let i = 0;
    while (i < n.length) {
      const kind = n[i], a = Math.min(1, n[i + 4]);
      if (a !== alpha) ctx.globalAlpha = alpha = a;
      if (n[i + 1] !== red || n[i + 2] !== green || n[i + 3] !== blue) {
        red = n[i + 1];
        green = n[i + 2];
        blue = n[i + 3];
        ctx.fillStyle = colour(red, green, blue);
      }
      i += 5;
      if (kind === 0 || kind === 1) {
        ctx.setTransform(n[i], n[i + 1], n[i + 2], n[i + 3], n[i + 4], n[i + 5]);
        turned = true;
        i += 6;
        if (kind === 0) {
          roundRect(n[i], n[i + 1], n[i + 2]);
          i += 3;
        } else {
          ctx.beginPath();
          ctx.arc(0, 0, 1, 0, 2 * Math.PI);
        }
        ctx.fill();
        continue;
      }
      if (turned) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        turned = false;
      }
      if (kind === 2) {
        const count = n[i++];
        ctx.beginPath();
        ctx.moveTo(n[i], n[i + 1]);
        for (let k = 1; k < count; ++k) ctx.lineTo(n[i + 2 * k], n[i + 2 * k + 1]);
        ctx.closePath();
        ctx.fill();
        i += 2 * count;
      } else {
        const x = n[i], y = n[i + 1], pixels = n[i + 2], degrees = n[i + 3];
        const flags = n[i + 4];
        const weight = flags & 1 ? 700 : 400;
        const text = texts[n[i + 5]] || "";
        i += 6;
        const size = pixels / lineHeightPerPixel[weight];
        const wanted = `${weight} ${size}px ${FONT}`;
        if (wanted !== font) ctx.font = font = wanted;
        // A right-to-left line reads from its right end; its numbers and sums still left to right.
        const way = flags & 2 ? "rtl" : "ltr";
        if (way !== direction) ctx.direction = direction = way;
        // The line's box is centred on the point, as the desktop centres its rendered line.
        const baseline = -pixels / 2 + pixels * ascentShare[weight];
        if (Math.abs(degrees) < 0.25) {
          ctx.fillText(text, x, y + baseline);
        } else {
          ctx.translate(x, y);
          ctx.rotate((degrees * Math.PI) / 180);
          ctx.fillText(text, 0, baseline);
          ctx.setTransform(1, 0, 0, 1, 0, 0);
        }
      }
    }
    ctx.restore();
  }

  // ---- sound: WebAudio pulls the game's own mixer, from the first tap on
  let audio = null;
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      audio = new Context();
      const node = audio.createScriptProcessor(2048, 0, 2);
      let buffer = 0, bufferFrames = 0;
      node.onaudioprocess = (event) => {
        const out = event.outputBuffer;
        const frames = out.length;
        if (frames > bufferFrames) {
          if (buffer) Module._free(buffer);
          buffer = Module._malloc(frames * 8);
          bufferFrames = frames;
        }
        Module._sumvale_mix_audio(buffer, frames, audio.sampleRate);
        const mixed = Module.HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames * 2);
        const left = out.getChannelData(0), right = out.getChannelData(1);
        for (let k = 0; k < frames; ++k) {
          left[k] = mixed[2 * k];
          right[k] = mixed[2 * k + 1];
        }
      };
      node.connect(audio.destination);
      audio.onstatechange = () => Module._sumvale_audio_running(audio.state === "running" ? 1 : 0);
    }
    if (audio.state !== "running" && !document.hidden) audio.resume().catch(() => {});
  }

  // ---- the screen stays on while a level runs
  let wakeLock = null, wakeLockAsked = false;
  function keepAwake() {
    const want = !document.hidden && Module._sumvale_keep_awake() === 1;
    if (want && !wakeLock && !wakeLockAsked && navigator.wakeLock) {
      wakeLockAsked = true;
      navigator.wakeLock.request("screen").then((lock) => {
        wakeLock = lock;
        lock.addEventListener("release", () => { wakeLock = null; wakeLockAsked = false; });
      }).catch(() => { wakeLockAsked = false; });
    } else if (!want && wakeLock) {
      wakeLock.release().catch(() => {});
      wakeLock = null;
    }
  }

  // ---- input: the primary pointer only; one finger never scrolls or opens a long-press menu,
  // two fingers zoom the page (a small phone's reader may need it)
  function pointer(phase, event) {
    if (!event.isPrimary || !started) return;
    event.preventDefault();
    if (phase === 0) {
      startAudio();
      try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* already gone */ }
    }
    Module._sumvale_pointer(phase, event.pointerType === "mouse" ? 1 : 0, event.pointerId,
                            event.clientX * dpr, event.clientY * dpr);
    askFrame();
  }

  // ---- keys: the driver's `key` names; Esc goes in as a key, which is the keys' way back
  const ARROWS = { ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right" };
  function keyName(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return null;
    if (/^[0-9]$/.test(e.key)) return e.key; // the top row and the keypad
    if (e.key === "Tab") return e.shiftKey ? "ShiftTab" : "Tab";
    if (e.key === " " || e.key === "Spacebar") return "Space";
    if (e.key === "Escape" || e.key === "Esc") return "Esc";
    if (e.key === "Enter" || e.key === "Backspace") return e.key;
    return ARROWS[e.key] || null;
  }

  function wayBack() {
    if (!started) return false;
    askFrame();
    return Module._sumvale_way_back() === 1;
  }

  // ---- a child's name being typed: characters from the keyboard go to the game, and a text
  // field the child never sees holds the focus meanwhile, so a phone shows its own keyboard.
  // The field keeps one space: a Backspace that finds nothing else to delete takes that.
  const KEPT = " ";
  let nameField = null;
  function wantsText() {
    return started && Module._sumvale_wants_text() === 1;
  }
  function typeText(text) {
    askFrame();
    return Module.ccall("sumvale_type_text", "number", ["string"], [text]) === 1;
  }
  function takeNameField() {
    const value = nameField.value;
    if (!value.startsWith(KEPT)) typeText("\b");
    const added = value.startsWith(KEPT) ? value.slice(KEPT.length) : value;
    if (added) typeText(added);
    nameField.value = KEPT;
  }
  function makeNameField() {
    nameField = document.createElement("input");
    nameField.type = "text";
    nameField.autocomplete = "off";
    nameField.setAttribute("autocapitalize", "words");
    nameField.setAttribute("aria-label", "The child's name");
    // 16px keeps iOS from zooming in on it.
    nameField.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;font-size:16px";
    nameField.value = KEPT;
    // What a phone's keyboard puts in; a word still being composed waits for its end.
    nameField.addEventListener("input", (e) => { if (!e.isComposing) takeNameField(); });
    nameField.addEventListener("compositionend", takeNameField);
    document.body.appendChild(nameField);
  }
  function followNaming() {
    const want = wantsText(), focused = document.activeElement === nameField;
    if (want && !focused) {
      nameField.value = KEPT;
      nameField.focus({ preventScroll: true });
    } else if (!want && focused) {
      nameField.blur();
    }
  }

  function listen() {
    canvas.addEventListener("pointerdown", (e) => pointer(0, e));
    canvas.addEventListener("pointermove", (e) => pointer(1, e));
    canvas.addEventListener("pointerup", (e) => {
      pointer(2, e);
      // The game takes the tap on its next frame; the focus follows while the tap still
      // counts as the user's (browsers show a keyboard only then).
      setTimeout(followNaming, 60);
      setTimeout(followNaming, 250);
    });
    canvas.addEventListener("pointercancel", (e) => pointer(2, e));
    for (const name of ["contextmenu", "dblclick"]) canvas.addEventListener(name, (e) => e.preventDefault());
    // The canvas's touch-action already keeps one finger from panning; this is for browsers
    // that take touch-action only in part.
    canvas.addEventListener("touchmove", (e) => { if (e.touches.length < 2) e.preventDefault(); }, { passive: false });
    window.addEventListener("keydown", (e) => {
      if (wantsText() && [...e.key].length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        typeText(e.key);
        return;
      }
      const name = keyName(e);
      if (name === null) return;
      // The page itself must not scroll, move its focus or go back on these.
      e.preventDefault();
      if (started && !e.repeat) {
        Module.ccall("sumvale_key", "number", ["string"], [name]);
        askFrame();
      }
    });
    // The Android back gesture: one history entry of our own to catch it with.
    history.pushState({ sumvale: true }, "");
    window.addEventListener("popstate", () => {
      if (wayBack()) history.pushState({ sumvale: true }, "");
      else history.back();
    });
    window.addEventListener("resize", refit);
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) {
        Module._sumvale_flush();
        if (window.speechSynthesis) speechSynthesis.cancel();
        if (audio) audio.suspend().catch(() => {});
      } else {
        if (audio) audio.resume().catch(() => {});
        askFrame();
      }
    });
    window.addEventListener("pagehide", () => {
      Module._sumvale_flush();
    });
    makeNameField();
    setInterval(() => {
      keepAwake();
      followNaming();
    }, 500);
  }

  // ---- frames: one every animation frame while the picture moves; once it stands still, one a
  // tenth of a second, as the menus' backdrop moves on in steps that often and timers come due.
  // Input, a resize or the page shown again ask for one at once. A stall never moves the game
  // on by more than a frame's cap (WebGame), so game time never jumps.
  const STILL_STEP_MS = 100;
  let frameAsked = false, stillTimer = 0, lastPainted = false, lastFrameAt = 0;
  function askFrame() {
    if (stillTimer) {
      clearTimeout(stillTimer);
      stillTimer = 0;
    }
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(runFrame);
  }
  function runFrame(now) {
    frameAsked = false;
    const painted = Module._sumvale_frame(now) === 1;
    if (painted && lastPainted) keepTime(now - lastFrameAt);
    lastPainted = painted;
    lastFrameAt = now;
    // A changed picture may be moving: the next frame tells.
    if (painted) askFrame();
    else stillTimer = setTimeout(askFrame, STILL_STEP_MS);
  }

  // Frames one after another: while most of the last third of a second's came late (under 50
  // a second), the backing store shrinks at once by as much as the raster's cost (its pixels)
  // must come down for frames to keep time, to no less than the floor; after five seconds on
  // time it grows a step, but not back to a size that was late in the last half minute.
  const LATE_MS = 20, ON_TIME_MS = 17.5, FRAME_MS = 1000 / 60, WINDOW = 20;
  let intervals = [], onTimeSince = 0, lateCap = Infinity, lateAt = -Infinity;
  function keepTime(interval) {
    intervals.push(interval);
    if (intervals.length < WINDOW) return;
    const sorted = intervals.slice().sort((a, b) => a - b), median = sorted[WINDOW >> 1];
    intervals = [];
    const now = performance.now(), deviceMost = Math.min(window.devicePixelRatio || 1, MOST_PIXELS_PER_CSS_PIXEL);
    if (median > LATE_MS) {
      onTimeSince = 0;
      if (dpr > LEAST_PIXELS_PER_CSS_PIXEL) {
        lateCap = dpr;
        lateAt = now;
        const fitting = dpr * Math.sqrt(FRAME_MS / median);
        setPixelCap(Math.max(LEAST_PIXELS_PER_CSS_PIXEL, Math.min(dpr - PIXEL_STEP, fitting)));
      }
    } else if (median < ON_TIME_MS && dpr < deviceMost) {
      if (!onTimeSince) onTimeSince = now;
      const raised = Math.min(deviceMost, dpr + PIXEL_STEP);
      if (now - onTimeSince > 5000 && (raised < lateCap || now - lateAt > 30000)) {
        onTimeSince = 0;
        setPixelCap(raised);
      }
    }
  }
  function setPixelCap(cap) {
    pixelCap = cap;
    refit();
  }
  function refit() {
    const [w, h] = fitCanvas();
    Module._sumvale_resize(w, h);
    askFrame();
  }

  // ---- what tests and outside checks may ask of the game
  function expose() {
    window.sumvale = Object.freeze({
      state: () => JSON.parse(Module.UTF8ToString(Module.ccall("sumvale_state", "number", [], []))),
      command: (line) => {
        askFrame();
        const reply = Module.UTF8ToString(Module.ccall("sumvale_command", "number", ["string"], [String(line)]));
        return reply === "" ? null : reply;
      },
      buttonBoxes: () => JSON.parse(Module.UTF8ToString(Module.ccall("sumvale_button_boxes", "number", [], []))),
      worldToPage: (x, y) => {
        const box = canvas.getBoundingClientRect();
        return { x: box.left + Module._sumvale_world_to_canvas(x, y, 0) / dpr,
                 y: box.top + Module._sumvale_world_to_canvas(x, y, 1) / dpr };
      },
    });
  }

  const [width, height] = fitCanvas();
  // Each visit draws the game's seed from the system's randomness unless ?seed=N gives one
  // (a test's, or a reported game played again); the console says which it was. The parent
  // gate draws from a seed of its own, never the game's, new on every visit.
  const randomWord = () => crypto.getRandomValues(new Uint32Array(1))[0];
  const givenSeed = params.get("seed") || "";
  const seed = /^[0-9]{1,19}$/.test(givenSeed) ? givenSeed : String(randomWord() >>> 1);
  console.log(`seed ${seed}`);
  const gateSeed = ((BigInt(randomWord()) << 32n) | BigInt(randomWord())).toString();
  const Module = (window.Module = {
    // The browser's languages, most wanted first, and ?lang=CODE for this visit alone.
    arguments: [seed, String(width), String(height), gateSeed,
                (navigator.languages || [navigator.language || ""]).join(","), params.get("lang") || ""],
    // Every child's prefs.txt under /sumvale, as the game's store reads it. This runs once the
    // wasm is compiled; main waits for the faces and the records, read meanwhile.
    preRun: [() => {
      Module.addRunDependency("sumvale-start");
      startReady.then(() => {
        measureFonts();
        Module.FS.mkdirTree("/sumvale");
        SumvaleRecords.loadPreferences(Module.FS);
        Module.removeRunDependency("sumvale-start");
      });
    }],
    postRun: [() => {
      started = true;
      // Only now, so that the worker's copies of the game come from what the page has loaded
      // (the HTTP cache) and never race the first visit's own downloads.
      if ("serviceWorker" in navigator && params.get("sw") !== "0") {
        navigator.serviceWorker.register("sw.js").catch(() => {});
        // The faces fetched later are kept with the rest once the worker runs.
        keepFaces = () => navigator.serviceWorker.ready.then((registration) => {
          if (registration.active && facesLoaded.length) registration.active.postMessage({ keep: facesLoaded });
        });
        keepFaces();
      }
      listen();
      expose();
      askFrame();
      SumvaleRecords.started({
        problem: (text) => Module.ccall("sumvale_storage_problem", null, ["string"], [text]),
        preferences: (file, changes) =>
          Module.ccall("sumvale_preferences_from_elsewhere", "number", ["string", "string"], [file, changes]),
      });
    }],
    sumvalePaint: paint,
    // The records and every child's preferences (records-store.js).
    sumvaleRecords: SumvaleRecords.bridge,
    sumvaleSavePreferences: SumvaleRecords.savePreferences,
    sumvaleOpenUrl: (url) => window.open(url, "_blank", "noopener"),
    // Phones without a motor (and desktop browsers) have no vibrate, or ignore it.
    sumvaleVibrate: (milliseconds) => { if (navigator.vibrate) navigator.vibrate(milliseconds); },
    sumvaleLanguage: useLanguage,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });


  // The game starts once the faces are ready (a moment, from the cache), so the first
  // picture already has its own letters, and once the records are read, as the preferences
  // are. Both are under way while sumvale.js (next in the page) fetches and compiles the wasm.
  const fonts = document.fonts
    ? Promise.race([Promise.all([document.fonts.load(`400 20px ${FONT}`), document.fonts.load(`700 20px ${FONT}`)]),
                    new Promise((done) => setTimeout(done, 600))])
    : Promise.resolve();
  const startReady = Promise.all([fonts.catch(() => {}), SumvaleRecords.load()]);
})();
