#!/usr/bin/env python3
"""Soak bot: plays many Sumvale levels through the headless driver (sumvale-sim) with mixed
strategies and checks the game's rules as it goes.

Beside the level's rules it checks that a slot never holds two saucers, that a new question
finds the typed entry empty, that no grade is chosen but by a click, tap or key on its button,
and that each child's records hold one record per answer given or timeout.

A session is one sumvale-sim process with its own seed; it plays one or more levels, entered
through the menus or chained with Continue on the end screen, and may leave a level through the
pause screen. Every input goes out followed by a `state` query, so the bot sees the game after
each input and after every stepped frame or group of frames. A broken rule is reported with the
session's seed, the strategy, the level, the last commands and the state, and (but for a few that
the level can play on after) ends the session; the rest of its levels go on in a fresh driver.
The session's input (queries left out, steps merged) is kept so the run can be replayed:

    soak_bot.py --sim build/sumvale-sim --levels 300 --jobs 4
    soak_bot.py --sim build/sumvale-sim --long --levels 200 --rss-every 10
    soak_bot.py --sim build/sumvale-sim --replay /tmp/soak-repro/some.sim

Python 3.11, standard library only.
"""

from __future__ import annotations

import argparse
import collections
import json
import multiprocessing
import os
import random
import select
import subprocess
import sys
import time
import zlib

GRADES = (-1, 0, 1, 2)  # grade 3's levels are closed
MODES = ("EASY", "NORMAL", "HARD")
MODE_BUTTON = {"EASY": "popupSelectMode/btnEasy", "NORMAL": "popupSelectMode/btnNormal", "HARD": "popupSelectMode/btnHard"}
LAST_LEVEL = 15
LAST_PLAYABLE_GRADE = 2
LEVEL_POPUPS = ("popupInGame", "popupPause", "popupEndgameWin", "popupEndgameLose")
HOME_CLICKS = ("click popupPause/btnHome", "click popupEndgameWin/btnHome", "click popupEndgameLose/btnHome")
CONTINUE_CLICKS = ("click popupEndgameWin/btnContinue", "click popupEndgameLose/btnContinue")

# Game-time bounds, in seconds, for the rules below.
#
# A tapped saucer stays in DEATH while the shot flies and its timeline runs: the rocket turns
# (0.25 s), launches, and the shot reaches the saucer within about 1 s; a right answer goes down
# 1 s after the hit, a wrong one leaves the field 4.5 s after the hit, an auto-attack 4.01 s after
# the countdown ran out. So no active saucer is in DEATH much beyond 5.5 s; 8 s leaves room for a
# slow shot without hiding a saucer that never resolves.
DEATH_LIMIT = 8.0
# Fastest a saucer moves (units per second of game time): the fly-off covers 10 units in 2 s
# with an ease that starts at twice the average speed; the other moves are slower.
MAX_SAUCER_SPEED = 12.0
# With the lock open in play the answer is on a saucer or board, or it comes with the next one:
# a freed slot gets a saucer within 3 s (the spawn tick) and its board unfolds shortly after.
ANSWER_LIMIT = 6.0
# The lock closes for one shot: a right answer about 2.5 s, a wrong one about 5.5 s (the shot,
# the strike at 2 s, the alien's 2.26 s attack), a boss answer at most 5.5 s.
LOCK_LIMIT = 10.0
# From the mode button (or Continue) until the level plays: fade in, hold, fade out.
START_LIMIT = 8.0
# The grade buttons' size (a tap inside one presses it).
GRADE_BUTTON = (5.0, 1.15)
# After home the screens swap at once; popups are checked after this grace.
HOME_GRACE = 0.3

STRATEGIES = {
    # name: weight
    "fast": 14,       # right answer the first frame the lock is open, single-frame stepping
    "wrong": 9,       # many wrong taps
    "arriving": 10,   # taps on saucers whose board is not out yet, single-frame stepping
    "boardpop": 9,    # taps on boards and saucers on the frame they appear
    "fades": 9,       # taps during fades and explosions
    "idle": 5,        # no input: the countdown sends the saucers
    "pause": 10,      # pause and continue at random moments
    "home": 16,       # pause -> home at a random moment, often at the boss hand-over
    "mixed": 12,      # a bit of everything
    "continue": 6,    # play through and take Continue on the end screen
    "family": 14,     # a child at a keyboard and a grown-up: typing and taps, stray keys, Esc,
                      # the countdown, menus by keys, children switched, the parent gate passed
}


def kill_target(level: int) -> int:
    return 2 * level + 4


def boss_health(level: int) -> int:
    return 2 * level + 3


def is_boss_level(level: int) -> bool:
    return level % 5 == 0


def auto_attack_time(mode: str) -> float:
    return {"EASY": 20.0, "NORMAL": 12.0, "HARD": 7.0}[mode]


def level_bound(level: int, mode: str, strategy: str) -> float:
    """Game time a level may take from its first playing frame to its end screen.

    Every right answer takes at most ANSWER_LIMIT to appear and about 3 s to resolve, 8 s are
    allowed; every countdown or wrong tap costs a wonder and there are five; the hand-over to
    the boss adds a fade. Strategies that tap into fades or pause add a little."""
    answers = kill_target(level) + (boss_health(level) if is_boss_level(level) else 0)
    bound = 30.0 + 8.0 * answers + 5 * (auto_attack_time(mode) + 8.0)
    if strategy in ("mixed", "fades", "wrong", "arriving", "boardpop"):
        bound *= 1.25
    return bound


class Violation(Exception):
    def __init__(self, kind: str, detail: str):
        super().__init__(f"{kind}: {detail}")
        self.kind = kind
        self.detail = detail


class SimDied(Exception):
    pass


def popups(s) -> list:
    return s.get("popups") or []


def result_of(s):
    quest = s.get("lastQuest")
    return quest["result"] if quest else None


def can_fire(s) -> bool:
    return (s["gameState"] == "PLAYING" and s["allowToFire"] and s["timeScale"] > 0 and not s["fading"]["active"]
            and "popupPause" not in popups(s) and "popupInGame" in popups(s))


def tappable_saucers(s):
    return [u for u in s["ufos"] if u["active"] and u["state"] == "LIVING" and u["boardShown"]]


def right_number(s):
    """The answer when a tap target shows it (as `answer N` finds it), else None."""
    result = result_of(s)
    if s["isFightingWithBoss"]:
        for slot in s["slots"]:
            if slot["boardActive"] and slot["boardNumber"] == result:
                return result
        return None
    for u in tappable_saucers(s):
        if u["holdingNumber"] == result:
            return result
    return None


def wrong_numbers(s):
    result = result_of(s)
    if s["isFightingWithBoss"]:
        return [slot["boardNumber"] for slot in s["slots"]
                if slot["boardActive"] and slot["boardNumber"] is not None and slot["boardNumber"] != result]
    return [u["holdingNumber"] for u in tappable_saucers(s) if u["holdingNumber"] != result]


def arriving_saucers(s):
    return [u for u in s["ufos"] if u["active"] and u["state"] == "LIVING" and not u["boardShown"]]


# What the camera shows (centre (0, 3), half height 5.8, a 9:16 screen): a finger only
# reaches what is on the screen, so the bot taps nothing outside it.
SCREEN_X = 3.2
SCREEN_Y = (-2.7, 8.7)


def on_screen(x: float, y: float) -> bool:
    return abs(x) <= SCREEN_X and SCREEN_Y[0] <= y <= SCREEN_Y[1]


def level_over(s) -> bool:
    p = popups(s)
    return "popupEndgameWin" in p or "popupEndgameLose" in p


def fmt(x: float) -> str:
    return f"{x:.3f}".rstrip("0").rstrip(".")


# --------------------------------------------------------------------------------------------
# The driver process


class Sim:
    """One sumvale-sim process. `do` sends an input (or nothing) followed by `state` and returns
    whether the input was taken and the state after it."""

    def __init__(self, path: str, seed: int, extra=(), timeout: float = 120.0):
        self.argv = [path, "--seed", str(seed), *extra]
        self.seed = seed
        self.proc = subprocess.Popen(self.argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, bufsize=0)
        self.fd = self.proc.stdout.fileno()
        self.buf = bytearray()
        self.timeout = timeout
        self.replay: list[str] = []        # what the game saw: inputs and merged steps
        self.recent = collections.deque(maxlen=50)
        self.rejected = 0

    def _write(self, text: str):
        try:
            self.proc.stdin.write(text.encode())
        except (BrokenPipeError, OSError) as e:
            raise SimDied(f"sumvale-sim input closed ({e}); exit status {self.proc.poll()}")

    def _readline(self) -> bytes:
        while True:
            nl = self.buf.find(b"\n")
            if nl >= 0:
                line = bytes(self.buf[:nl])
                del self.buf[:nl + 1]
                return line
            ready, _, _ = select.select([self.fd], [], [], self.timeout)
            if not ready:
                raise SimDied(f"sumvale-sim printed nothing for {self.timeout} s")
            chunk = os.read(self.fd, 1 << 16)
            if not chunk:
                self.proc.wait()
                raise SimDied(f"sumvale-sim ended, exit status {self.proc.returncode}")
            self.buf += chunk

    def _record(self, cmd: str, accepted: bool):
        if not accepted:
            self.rejected += 1
            self.recent.append(cmd + "   # rejected")
            return
        if cmd.startswith("step"):
            n = int(cmd.split()[1]) if " " in cmd else 1
            for log in (self.replay, self.recent):
                if log and log[-1].startswith("step "):
                    log[-1] = f"step {int(log[-1].split()[1]) + n}"
                else:
                    log.append(f"step {n}")
        else:
            self.replay.append(cmd)
            self.recent.append(cmd)

    def do(self, cmd: str | None):
        self._write((cmd + "\n" if cmd else "") + "state\n")
        accepted = True
        while True:
            obj = json.loads(self._readline())
            if isinstance(obj, dict) and "error" in obj:
                accepted = False
                continue
            break
        if cmd:
            self._record(cmd, accepted)
        return accepted, obj

    def query(self, q: str):
        self._write(q + "\n")
        return json.loads(self._readline())

    def rss_kib(self) -> int:
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return 0

    def quit(self) -> int | None:
        try:
            self._write("quit\n")
            self.proc.stdin.close()
        except (SimDied, OSError):
            pass
        try:
            return self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()


# --------------------------------------------------------------------------------------------
# The rules


class Monitor:
    """Checks the game's rules on every state it is shown. It learns what happened from the
    commands (home, level entry, shots), so a replayed command file is checked the same way."""

    def __init__(self):
        self.phase = "menu"          # menu | entering | level | home
        self.bound = 1e9             # game time a level may take (set per level)
        self.expect = None           # (grade, level) the entry should start
        self.since = 0.0             # game time the phase began
        self.level_t0 = None
        self.stage = None            # "normal" | "handover" | "boss"
        self.prev = None
        self.death_seen = {}         # (slot, number) -> [(first seen in DEATH, x, y, last seen), ...]
        self.missing_since = None
        self.lock_closed_since = None
        self.shots = 0               # presses taken while the lock was open, this stage
        self.right_shots = 0
        self.stage_kills0 = 0
        self.last_kills = 0
        self.boss_hp = None
        self.boss_drops = 0
        self.home_snapshot = None
        self.notes = []              # faults that do not stop the level: (kind, detail)
        self.noted = set()
        self.level_info = None       # (grade, level, mode)
        # One record per answer given: every closing of the shot lock is one answer (a tap, or
        # typed digits, which may fire a moment after their key) or one timeout (the countdown),
        # counted per child; the records are compared with these counts now and then.
        self.answers_given = collections.Counter()
        self.entry_rule = True       # a new question finds the typed entry empty
        self.pressed_at = None       # where the last press went down

    # -- what happened

    def on_command(self, cmd: str, before, accepted: bool, after):
        if not accepted or before is None:
            return
        if cmd.startswith(("tap ", "press ")):
            self.pressed_at = tuple(float(v) for v in cmd.split()[1:3])
        closed = before["allowToFire"] and not after["allowToFire"]
        if closed:
            self.answers_given[before["profile"]["id"]] += 1
        self._check_grade_choice(cmd, before, after)
        # A key on the ringed button is a click on it.
        if cmd in ("key Enter", "key Space") and before.get("focus"):
            cmd = "click " + before["focus"]
        t = after["time"]
        if self.phase == "suspended" and not (cmd.startswith("click popupSelectMode/btn")
                                             and cmd != "click popupSelectMode/btnBack"):
            return
        if cmd in HOME_CLICKS:
            self.phase = "home"
            self.since = t
            self.home_snapshot = {
                "kills": before["killedEnemiesCount"],
                "wonders": [w["state"] for w in before["wonders"]],
                "boss": before["boss"]["health"] if before["boss"] else None,
            }
            return
        left_mode = ("popupSelectMode" in popups(before) and "popupSelectMode" not in popups(after)
                     and "popupSelectingLevel" not in popups(after))
        if left_mode or (cmd.startswith("click popupSelectMode/btn") and cmd != "click popupSelectMode/btnBack"):
            self.phase = "entering"
            self.since = t
            self.expect = (before["grade"], before["level"])
            return
        if cmd in CONTINUE_CLICKS:
            g, l = before["grade"], before["level"]
            if cmd == CONTINUE_CLICKS[0]:
                l += 1
                if l > LAST_LEVEL:
                    g, l = g + 1, 1
            if g > LAST_PLAYABLE_GRADE:
                self.phase = "menu"
                self.expect = None
                return
            self.phase = "entering"
            self.since = t
            self.expect = (g, l)
            return
        if self.phase != "level":
            return
        if (cmd.startswith(("answer", "tap", "press")) and before["fading"]["active"] and before["allowToFire"]
                and not after["allowToFire"]):
            # the countdown is full when the fade-out starts, so only the press can have closed the lock
            raise Violation("shot-under-fade", f"`{cmd}` took a shot while the fade still covered the field")
        if closed and not cmd.startswith(("answer", "tap", "press")):
            # typed digits fire on a key, or a moment after it; the countdown in a step
            self.shots += 1
            if after["currentAswerIsTrue"]:
                self.right_shots += 1
        if cmd.startswith(("answer", "tap", "press")) and can_fire(before):
            self.shots += 1
            # the game judges the shot when the press lands and closes the lock
            if not after["allowToFire"] and after["currentAswerIsTrue"]:
                self.right_shots += 1
            if cmd.startswith("answer") and int(cmd.split()[1]) == result_of(before):
                if after["allowToFire"] and after["gameState"] == "PLAYING":
                    n = int(cmd.split()[1])
                    target = next((u for u in tappable_saucers(before) if u["holdingNumber"] == n), None)
                    shot = target is not None and any(
                        u["slot"] == target["slot"] and u["holdingNumber"] == n and u["state"] == "DEATH"
                        for u in after["ufos"])
                    if shot:
                        raise Violation("lock-open-during-shot",
                                        f"`{cmd}` shot the saucer (slot {target['slot']}), but the lock is open "
                                        "again at once: another shot's timeline opened it")
                    raise Violation("right-answer-ignored",
                                    f"`{cmd}` with the lock open in play, yet the lock is still open after it "
                                    f"and nothing was shot (boss stage: {before['isFightingWithBoss']})")
                if not after["currentAswerIsTrue"] and after["gameState"] == "PLAYING":
                    self.note("right-answer-taken-as-wrong",
                              f"`{cmd}` tapped the saucer showing the answer {result_of(before)}, "
                              "but the game took the shot as a wrong answer (another saucer took the press)")

    def _check_grade_choice(self, cmd, before, after):
        """A grade is chosen only by a click or a key on that grade's button."""
        was, now = popups(before), popups(after)
        if not ("popupSelectingGrade" in was and "popupSelectingLevel" not in was and "popupSelectingLevel" in now):
            return
        button = f"popupSelectingGrade/btnGrade{after['grade']}"
        if cmd == "click " + button or (cmd in ("key Enter", "key Space") and before.get("focus") == button):
            return
        # a finger's press on the button, released now
        at = next((b for b in before["buttons"] if b["name"] == button), None)
        if (cmd.startswith(("tap", "release")) and at and self.pressed_at
                and abs(self.pressed_at[0] - at["x"]) <= GRADE_BUTTON[0] / 2 + 0.05
                and abs(self.pressed_at[1] - at["y"]) <= GRADE_BUTTON[1] / 2 + 0.05):
            return
        raise Violation("grade-chosen-by-itself", f"grade {after['grade']} was chosen on `{cmd}` (focus "
                                                  f"{before.get('focus')}), not by a click or key on {button}")

    def check_records(self, s, records):
        """The current child's records hold one record per answer given and per timeout."""
        child = s["profile"]["id"]
        kinds = collections.Counter(r.get("kind") for r in records)
        want = self.answers_given[child]
        if len(records) != want:
            raise Violation("records-not-one-per-answer",
                            f"child {child} has {len(records)} records ({dict(kinds)}) for {want} answers and "
                            f"timeouts; last: {records[-3:]}")
        for r in records:
            if r.get("kind") == "timeout" and (r["tapped"] is not None or r["right"]):
                raise Violation("timeout-taps-something", f"a timeout record {r}")

    def suspend(self):
        """Checks nothing until the next level is chosen (after a fault, on the way home)."""
        self.phase = "suspended"
        self.notes.clear()

    def note(self, kind: str, detail: str):
        """A fault the level can play on after: reported once a stage, and the checks go on."""
        if kind not in self.noted:
            self.noted.add(kind)
            self.notes.append((kind, detail))

    # -- the state

    def check(self, s):
        t = s["time"]
        p = popups(s)
        if (self.entry_rule and self.prev is not None and s["gameState"] == "PLAYING" and s.get("entry")
                and s["lastQuest"] != self.prev["lastQuest"]):
            raise Violation("entry-kept-for-a-new-question", f"the question became {s['lastQuest']} with "
                                                              f"`{s['entry']}` still typed")
        if self.phase != "suspended" and "popupPause" in p and ("popupEndgameWin" in p or "popupEndgameLose" in p):
            self.note("pause-over-end-screen", f"the pause screen and an end screen show together: popups {p}, "
                                               f"time scale {s['timeScale']}")
        if self.phase == "home":
            self._check_home(s, t, p)
        elif self.phase == "entering":
            if t - self.since > START_LIMIT:
                raise Violation("level-did-not-start", f"no play {START_LIMIT} s after the level was chosen")
            if "popupEndgameWin" in p or "popupEndgameLose" in p:
                raise Violation("end-screen-before-play", "an end screen shows while the level is being prepared")
            if s["gameState"] == "PLAYING" and "popupInGame" in p and not s["isFightingWithBoss"]:
                if self.expect and (s["grade"], s["level"]) != self.expect:
                    raise Violation("wrong-level-started",
                                    f"expected grade {self.expect[0]} level {self.expect[1]}, "
                                    f"playing grade {s['grade']} level {s['level']}")
                self._start_level(s, t)
        elif self.phase == "level":
            self._check_level(s, t, p)
        self.prev = s

    def _start_level(self, s, t):
        self.phase = "level"
        self.level_t0 = t
        self.level_info = (s["grade"], s["level"], s["mode"])
        self._start_stage("normal", s)
        if s["killedEnemiesCount"] != 0:
            raise Violation("level-starts-with-kills", f"killedEnemiesCount {s['killedEnemiesCount']} at the start")
        dead = [w for w in s["wonders"] if w["state"] != "LIVING"]
        if dead:
            raise Violation("level-starts-with-wrecks", f"{len(dead)} wonders wrecked at the start")

    def _start_stage(self, stage, s):
        self.stage = stage
        self.shots = 0
        self.right_shots = 0
        self.stage_kills0 = s["killedEnemiesCount"]
        self.last_kills = s["killedEnemiesCount"]
        self.death_seen = {}
        self.missing_since = None
        self.lock_closed_since = None
        self.noted = set()
        self.boss_hp = None
        self.boss_drops = 0

    def _check_home(self, s, t, p):
        snap = self.home_snapshot
        if s["gameState"] != "STOP":
            raise Violation("home-game-runs", f"gameState {s['gameState']} {fmt(t - self.since)} s after home, "
                                              f"popups {p}")
        if t - self.since >= HOME_GRACE:
            shown = [x for x in p if x in LEVEL_POPUPS]
            if "popupEndgameWin" in shown or "popupEndgameLose" in shown:
                raise Violation("home-end-screen", f"{shown} shows {fmt(t - self.since)} s after home, popups {p}")
            if shown:
                raise Violation("home-level-popup", f"{shown} shows {fmt(t - self.since)} s after home, popups {p}")
        if s["timeScale"] != 1:
            raise Violation("home-time-stopped", f"time scale {s['timeScale']} {fmt(t - self.since)} s after home")
        if (s.get("music") or {}).get("clip") == "BG_SOUND_INGAME":
            raise Violation("home-ingame-music", f"the level's music plays {fmt(t - self.since)} s after home")
        if s["killedEnemiesCount"] != snap["kills"]:
            raise Violation("home-kills-change", f"killedEnemiesCount {snap['kills']} -> {s['killedEnemiesCount']} "
                                                 f"{fmt(t - self.since)} s after home")
        wonders = [w["state"] for w in s["wonders"]]
        if wonders != snap["wonders"]:
            raise Violation("home-wonder-wrecked", f"wonders {snap['wonders']} -> {wonders} "
                                                   f"{fmt(t - self.since)} s after home")
        hp = s["boss"]["health"] if s["boss"] else None
        if snap["boss"] is not None and hp is not None and hp != snap["boss"]:
            raise Violation("home-boss-hit", f"boss health {snap['boss']} -> {hp} {fmt(t - self.since)} s after home")

    def _check_level(self, s, t, p):
        g, l, mode = self.level_info
        if s["level"] != l or s["grade"] != g:
            raise Violation("level-changed", f"grade/level changed to {s['grade']}/{s['level']} during the level")
        if t - self.level_t0 > self.bound:
            raise Violation("level-too-long", f"no end after {fmt(t - self.level_t0)} s of game time "
                                              f"(bound {fmt(self.bound)} s)")
        won = "popupEndgameWin" in p
        lost = "popupEndgameLose" in p
        if won and lost:
            raise Violation("two-end-screens", "both end screens show")
        living = sum(1 for w in s["wonders"] if w["state"] == "LIVING")
        if won:
            if is_boss_level(l):
                if not s["boss"] or s["boss"]["health"] != 0:
                    raise Violation("win-boss-alive", f"won with boss {s['boss']}")
            elif s["killedEnemiesCount"] != kill_target(l):
                raise Violation("win-kill-count", f"won with killedEnemiesCount {s['killedEnemiesCount']}, "
                                                  f"target {kill_target(l)}")
            if living == 0:
                raise Violation("win-without-wonders", "won with every wonder wrecked")
        if lost and living != 0:
            raise Violation("lose-with-wonders", f"lost with {living} wonders standing")
        if won or lost:
            self.phase = "ended"
            return

        fighting = s["isFightingWithBoss"]
        kills = s["killedEnemiesCount"]
        if self.stage == "normal":
            if fighting:
                if not is_boss_level(l):
                    raise Violation("boss-on-normal-level", "isFightingWithBoss at a level without a boss")
                if kills != kill_target(l):
                    raise Violation("handover-kill-count", f"boss stage with killedEnemiesCount {kills}")
                self.stage = "handover"
            else:
                if kills < self.last_kills:
                    raise Violation("kills-decreased", f"killedEnemiesCount {self.last_kills} -> {kills}")
                if kills > kill_target(l):
                    raise Violation("kills-over-target", f"killedEnemiesCount {kills} > {kill_target(l)}")
                if kills - self.stage_kills0 > self.right_shots:
                    self.note("kill-without-right-answer",
                              f"{kills - self.stage_kills0} kills this stage from {self.right_shots} right "
                              f"answers ({self.shots} shots)")
        elif self.stage == "handover":
            if not fighting and s["gameState"] == "PLAYING":
                raise Violation("boss-stage-lost", "isFightingWithBoss went back to false in the hand-over")
            # the boss stage starts its own count at 0
            if s["gameState"] == "PLAYING" and s["boss"] and kills == 0:
                self._start_stage("boss", s)
                if s["boss"]["health"] != boss_health(l):
                    raise Violation("boss-health-start", f"boss starts with health {s['boss']['health']}, "
                                                         f"full is {boss_health(l)}")
                self.boss_hp = s["boss"]["health"]
        elif self.stage == "boss":
            if not fighting and s["gameState"] == "PLAYING":
                raise Violation("boss-stage-lost", "isFightingWithBoss went back to false in the boss stage")
            hp = s["boss"]["health"] if s["boss"] else None
            if hp is not None and self.boss_hp is not None and hp != self.boss_hp:
                if hp > self.boss_hp:
                    raise Violation("boss-health-rose", f"boss health {self.boss_hp} -> {hp}")
                if hp != self.boss_hp - 1:
                    raise Violation("boss-health-jump", f"boss health {self.boss_hp} -> {hp} in one step")
                self.boss_drops += 1
                if self.boss_drops > self.right_shots:
                    raise Violation("boss-hit-without-answer", f"{self.boss_drops} boss hits from "
                                                               f"{self.right_shots} right answers")
                self.boss_hp = hp
        self.last_kills = kills

        playing = s["gameState"] == "PLAYING"
        # The answer is reachable when the lock is open.
        if can_fire(s) and self.stage in ("normal", "boss"):
            if right_number(s) is None:
                if self.missing_since is None:
                    self.missing_since = t
                elif t - self.missing_since > ANSWER_LIMIT:
                    holders = [f"{u['state']}{'' if u['active'] else '/inactive'}"
                               f"{'/board' if u['boardShown'] else ''}"
                               for u in s["ufos"] if u["holdingNumber"] == result_of(s)]
                    raise Violation("answer-missing", f"the lock is open but no saucer or board shows the answer "
                                                      f"{result_of(s)} for {fmt(t - self.missing_since)} s "
                                                      f"({self.stage} stage; saucers holding it: {holders or 'none'}; "
                                                      f"in resultListOnScreen: {result_of(s) in s['resultListOnScreen']})")
            else:
                self.missing_since = None
        else:
            self.missing_since = None
        # The lock does not stay closed in play.
        if playing and not s["allowToFire"] and self.stage in ("normal", "boss"):
            if self.lock_closed_since is None:
                self.lock_closed_since = t
            elif t - self.lock_closed_since > LOCK_LIMIT:
                raise Violation("lock-stuck", f"the shot lock has been closed in play for "
                                              f"{fmt(t - self.lock_closed_since)} s")
        else:
            self.lock_closed_since = None
        # A saucer nobody shot hovers at its slot: only a shot or the countdown sends it off.
        if self.stage == "normal":
            for u in s["ufos"]:
                if u["active"] and u["state"] == "LIVING" and u["slot"] is not None and u["slot"] < len(s["slots"]):
                    home = s["slots"][u["slot"]]
                    if abs(u["x"] - home["x"]) + abs(u["y"] - home["y"]) > 0.75:
                        self.note("living-saucer-flies-off",
                                  f"a LIVING saucer (slot {u['slot']}, number {u['holdingNumber']}, board shown "
                                  f"{u['boardShown']}) is at ({fmt(u['x'])}, {fmt(u['y'])}), away from its slot, "
                                  "as if shot")
        # Never two saucers in one slot: a tap there would take the one beneath for the one
        # shown. A slot holds one living saucer, and no other saucer sits on it meanwhile (one
        # answered wrong dodges off before its slot is free; one shot right frees it as it goes).
        if self.stage == "normal":
            living = collections.defaultdict(list)
            sitting = collections.defaultdict(list)
            for u in s["ufos"]:
                if not u["active"] or u["slot"] is None or u["slot"] >= len(s["slots"]):
                    continue
                home = s["slots"][u["slot"]]
                if u["state"] == "LIVING":
                    living[u["slot"]].append(u)
                if abs(u["x"] - home["x"]) + abs(u["y"] - home["y"]) <= 0.75:
                    sitting[u["slot"]].append(u)
            for slot, here in list(living.items()) + list(sitting.items()):
                if len(here) > 1:
                    raise Violation("two-saucers-in-one-slot",
                                    f"slot {slot} holds {len(here)} saucers: " +
                                    ", ".join(f"{u['state']} {u['holdingNumber']} at ({fmt(u['x'])}, {fmt(u['y'])})"
                                              for u in here))
        # No saucer hangs in DEATH. The state names no saucer, so one is followed by its slot,
        # its number and where it is: a saucer cannot cover more than MAX_SAUCER_SPEED units a
        # second, so a DEATH saucer too far from any followed one is another saucer (one that
        # has just left may have the same slot and number as one just tapped).
        followed = []
        for u in s["ufos"]:
            if not (u["active"] and u["state"] == "DEATH"):
                continue
            key = (u["slot"], u["holdingNumber"])
            match = None
            for i, (since, x, y, last) in enumerate(self.death_seen.get(key, [])):
                reach = MAX_SAUCER_SPEED * (t - last) + 0.5
                if abs(u["x"] - x) + abs(u["y"] - y) <= reach:
                    match = i
                    break
            since = t if match is None else self.death_seen[key].pop(match)[0]
            followed.append((key, (since, u["x"], u["y"], t)))
            if t - since > DEATH_LIMIT:
                raise Violation("saucer-stuck-in-death", f"a saucer (slot {key[0]}, number {key[1]}) has been in DEATH "
                                                         f"for {fmt(t - since)} s; lock open: {s['allowToFire']}")
        self.death_seen = collections.defaultdict(list)
        for key, entry in followed:
            self.death_seen[key].append(entry)

    def check_win_prefs(self, prefs):
        g, l, _ = self.level_info
        key = f"LEVEL_UNLOCKED_{g}_{l + 1}"
        if prefs.get(key) != 1:
            raise Violation("win-no-unlock", f"after the win prefs has {key}={prefs.get(key)}")


# --------------------------------------------------------------------------------------------
# The player


class Player:
    def __init__(self, sim: Sim, rng: random.Random, stats, session, failures):
        self.session = session
        self.failures = failures
        self.sim = sim
        self.rng = rng
        self.mon = Monitor()
        self.stats = stats
        self.s = None
        self.strategy = "menu"
        self.level = None
        self.frames = 0
        self.watchdog = 1 << 62
        self.watchdog_span = 0
        self._children = 1

    def arm(self, seconds: float):
        """Whatever happens, the bot moves on within this many seconds of frames."""
        self.watchdog_span = int(seconds * 60)
        self.watchdog = (self.s["frame"] if self.s else 0) + self.watchdog_span

    # -- talking to the driver

    def send(self, cmd: str | None):
        before = self.s
        accepted, s = self.sim.do(cmd)
        if before is not None:
            self.frames += s["frame"] - before["frame"]
        self.s = s
        if s["frame"] > self.watchdog:
            self.watchdog = s["frame"] + 3600
            raise Violation("stuck", f"no way on for {self.watchdog_span} frames ({self.strategy}): time scale "
                                     f"{s['timeScale']}, game state {s['gameState']}, popups {popups(s)}")
        try:
            if cmd:
                self.mon.on_command(cmd, before, accepted, s)
            self.mon.check(s)
        finally:
            if self.mon.notes:
                for kind, detail in self.mon.notes:
                    self.stats["failures"] += 1
                    self.failures.append(failure_record(Violation(kind, detail), self, self.sim, self.session))
                self.mon.notes.clear()
        return accepted

    def step(self, n: int = 1):
        self.send(f"step {n}" if n != 1 else "step")

    def click(self, name: str) -> bool:
        if not any(b["name"] == name for b in self.s["buttons"]):
            return False
        return self.send("click " + name)

    def wait_until(self, pred, seconds: float, every: int = 3) -> bool:
        limit = self.s["frame"] + int(seconds * 60)
        while not pred(self.s):
            if self.s["frame"] >= limit:
                return False
            self.step(every)
        return True

    # -- menus

    def start(self):
        self.send(None)
        if not self.wait_until(lambda s: "popupHome" in popups(s), 30, 6):
            raise Violation("no-home", "the home screen did not come up")
        # the loading screen fades away over the home screen and takes the presses until then
        self.step(90)

    def enter_level(self, grade: int, level: int, mode: str):
        """From any menu screen into the level, through the buttons."""
        for _ in range(12):
            p = popups(self.s)
            if "popupHome" in p:
                self.click("popupHome/btnPlay")
                target = "popupSelectingGrade"
            elif "popupSelectingGrade" in p:
                self.click(f"popupSelectingGrade/btnGrade{grade}")
                target = "popupSelectingLevel"
            elif "popupSelectingLevel" in p:
                if self.s["grade"] != grade:
                    self.click("popupSelectingLevel/btnBack")
                    target = "popupSelectingGrade"
                else:
                    self.click(f"popupSelectingLevel/btnLevel{level}")
                    target = "popupSelectMode"
            elif "popupSelectMode" in p:
                if (self.s["grade"], self.s["level"]) != (grade, level):
                    self.click("popupSelectMode/btnBack")
                    target = "popupSelectingLevel"
                else:
                    self.click(MODE_BUTTON[mode])
                    break
            else:
                raise Violation("menu-lost", f"no menu screen to enter a level from: popups {p}")
            if not self.wait_until(lambda s: target in popups(s), 5, 2):
                raise Violation("menu-stuck", f"{target} did not show after the click; popups {popups(self.s)}")
            self.step(self.rng.choice((1, 2, 4, 8)))
        else:
            raise Violation("menu-stuck", "could not reach the level through the menus")
        self.wait_started()

    def wait_started(self):
        if not self.wait_until(lambda s: self.mon.phase == "level", START_LIMIT + 1, 2):
            raise Violation("level-did-not-start", f"phase {self.mon.phase}, popups {popups(self.s)}")

    def watch_home(self, seconds: float):
        end = self.s["frame"] + int(seconds * 60)
        while self.s["frame"] < end:
            self.step(self.rng.choice((3, 6, 10)))

    # -- a family: a child at the keyboard, a grown-up now and then

    def key(self, name: str):
        self.send("key " + name)

    def button(self, name: str):
        return next((b for b in self.s["buttons"] if b["name"] == name), None)

    def check_records(self):
        self.mon.check_records(self.s, self.sim.query("records"))

    def focus_on(self, name: str, forward: str = "Down") -> bool:
        """Moves the focus ring to `name` with arrow keys; the ring walks the screen's buttons."""
        for _ in range(24):
            if self.s.get("focus") == name:
                return True
            self.key(forward)
        return self.s.get("focus") == name

    def pass_gate(self, wrong_first: bool = False) -> bool:
        """A grown-up at the parent gate: waits out a closed gate, holds three seconds, and picks
        the answer (after a wrong pick when asked, which closes the gate a while)."""
        for attempt in range(3):
            if not self.wait_until(lambda s: "popupParentGate" in popups(s), 3, 2):
                return False
            gate = self.s.get("gate") or {}
            if gate.get("step") == "closed":
                self.wait_until(lambda s: (s.get("gate") or {}).get("step") != "closed", 70, 30)
            hold = self.button("popupParentGate/btnHold")
            if not hold:
                return False
            self.send(f"press {hold['x']} {hold['y']}")
            self.step(188)
            self.send("release")
            gate = self.s.get("gate") or {}
            if gate.get("step") != "choose":
                continue
            a, b = (int(v) for v in gate["question"].split(" x "))
            right = gate["choices"].index(a * b) + 1
            pick = right if not (wrong_first and attempt == 0) else right % len(gate["choices"]) + 1
            self.click(f"popupParentGate/btnChoice{pick}")
            self.step(2)
            if "popupParentGate" not in popups(self.s):
                return True
        return False

    def add_child(self):
        """From home: the picker, the grown-ups' button, the gate, Add, and back."""
        if not self.click("popupHome/btnProfile"):
            return
        if not self.wait_until(lambda s: "popupProfiles" in popups(s), 2, 2):
            return
        self.step(30)
        self.click("popupProfiles/btnManage")
        if self.pass_gate(wrong_first=self.rng.random() < 0.2):
            self.wait_until(lambda s: self.button("popupProfiles/btnAdd") is not None, 2, 2)
            if self.click("popupProfiles/btnAdd"):
                self._children += 1
        self.step(10)
        self.leave_overlays()

    def leave_overlays(self):
        """Back to the bare home screen: Esc or the close buttons."""
        for _ in range(8):
            p = popups(self.s)
            if p == ["popupHome"] or "popupHome" not in p:
                return
            if self.rng.random() < 0.5:
                self.key("Esc")
            else:
                for name in ("popupParents/btnClose", "popupParentGate/btnClose", "popupProfiles/btnClose"):
                    if self.click(name):
                        break
            self.step(self.rng.choice((2, 10, 30)))

    def family_at_home(self):
        """What a family does between levels: another child plays, a grown-up looks in."""
        rng = self.rng
        if "popupHome" not in popups(self.s):
            return
        self.step(rng.choice((1, 20, 60)))
        if self._children < 2 and rng.random() < 0.7:
            self.add_child()
        roll = rng.random()
        if roll < 0.35 and self._children >= 2:
            self.check_records()
            other = rng.randint(1, self._children)
            if rng.random() < 0.5:
                self.send(f"profile {other}")
            else:
                # the picker, by a click or by keys
                if self.click("popupHome/btnProfile") and self.wait_until(lambda s: "popupProfiles" in popups(s), 2, 2):
                    self.step(rng.choice((2, 40)))
                    name = f"popupProfiles/btnChild{other}"
                    if rng.random() < 0.5:
                        self.click(name)
                    elif self.focus_on(name):
                        self.key(rng.choice(("Enter", "Space")))
                    self.step(rng.choice((1, 5, 30)))
            self.leave_overlays()
            self.check_records()
        elif roll < 0.5:
            # the parents' corner, through the gate
            if self.click("popupHome/btnParents") and self.pass_gate(wrong_first=rng.random() < 0.1):
                self.step(rng.choice((10, 60)))
                if rng.random() < 0.5:
                    self.click("popupParents/btnMonth")
            self.leave_overlays()
        elif roll < 0.6:
            # the gate opened and left at once, by Esc or its close button
            if self.click("popupHome/btnParents"):
                self.step(rng.choice((1, 10, 40)))
                self.leave_overlays()

    OVERLAYS = ("popupSetting", "popupFeedback", "popupProfiles", "popupParentGate", "popupParents", "popupLanguage")

    def menu_chaos(self):
        """A hand on the screen and one on the keys at once: a stray tap, a finger held down
        while keys go, a burst of keys, another child picked."""
        rng = self.rng
        roll = rng.random()
        if roll < 0.3:
            self.send(f"tap {fmt(rng.uniform(-2.8, 2.8))} {fmt(rng.uniform(-2.5, 8.5))}")
        elif roll < 0.55:
            self.send(f"press {fmt(rng.uniform(-2.8, 2.8))} {fmt(rng.uniform(-2.5, 8.5))}")
            for _ in range(rng.choice((1, 2, 3))):
                self.key(rng.choice(("Enter", "Space", "Esc", "Down", "Up", "Tab")))
                self.step(rng.choice((1, 2, 10, 40)))
            self.send("release")
        elif roll < 0.85:
            for _ in range(rng.choice((1, 2, 3))):
                self.key(rng.choice(("Enter", "Space", "Esc", "Down", "Up", "Left", "Right", "Tab", "ShiftTab")))
                if rng.random() < 0.5:
                    self.step(rng.choice((1, 2, 5)))
        elif self._children >= 2:
            self.send(f"profile {rng.randint(1, self._children)}")
        self.step(rng.choice((1, 3, 20)))

    def enter_level_family(self, grade: int, level: int, mode: str):
        """Into the level by keys and clicks, mixed, lingering on the screens and now and then
        pressing what a hand on the screen and one on the keys would."""
        rng = self.rng
        if "popupHome" in popups(self.s):
            self.family_at_home()
        for _ in range(60):
            if self.mon.phase in ("entering", "level"):
                break
            p = popups(self.s)
            if any(o in p for o in self.OVERLAYS):
                self.leave_overlays_anywhere()
                continue
            target = None
            if "popupSelectMode" in p:
                target = (MODE_BUTTON[mode] if (self.s["grade"], self.s["level"]) == (grade, level)
                          else "popupSelectMode/btnBack")
            elif "popupSelectingLevel" in p:
                target = (f"popupSelectingLevel/btnLevel{level}" if self.s["grade"] == grade
                          else "popupSelectingLevel/btnBack")
            elif "popupSelectingGrade" in p:
                target = f"popupSelectingGrade/btnGrade{grade}"
            elif "popupHome" in p:
                target = "popupHome/btnPlay"
            if target is None or rng.random() < 0.2:
                self.menu_chaos() if target is not None else self.step(5)
                continue
            self.step(rng.choice((1, 4, 30, 70, 120)))
            # the level buttons pop in one after another: wait until this one takes presses
            self.wait_until(lambda s: (self.button(target) or {}).get("interactable", False), 3, 2)
            if not self.button(target):
                continue
            forward = "Right" if "popupSelectingLevel" in target else "Down"
            if rng.random() < 0.5 or not self.focus_on(target, forward):
                self.click(target)
            else:
                self.key(rng.choice(("Enter", "Space")))
            self.step(rng.choice((1, 2, 6)))
        else:
            raise Violation("menu-stuck", f"could not reach the level through the menus: popups {popups(self.s)}")
        self.wait_started()

    def leave_overlays_anywhere(self):
        for name in ("popupParents/btnClose", "popupParentGate/btnClose", "popupProfiles/btnClose",
                     "popupFeedback/btnClose", "popupSetting/btnBack", "popupLanguage/btnBack"):
            if self.button(name) and (self.rng.random() < 0.5 or True):
                if self.rng.random() < 0.4:
                    self.key("Esc")
                else:
                    self.click(name)
                self.step(self.rng.choice((3, 10, 30)))
                return
        self.step(10)

    def family_move(self, s, fire: bool, right) -> bool:
        """One thing the child does in a level; False when it only watches."""
        rng = self.rng
        if "popupPause" in popups(s) and not level_over(s):
            # a pause of its own making is left by its Continue
            self.click("popupPause/btnContinue")
            return True
        roll = rng.random()
        wrong = wrong_numbers(s) if fire else []
        if fire and right is not None and roll < 0.2:
            self.type_number(right)
        elif fire and right is not None and roll < 0.32:
            self.send(f"answer {right}")
        elif fire and wrong and roll < 0.35:
            self.type_number(rng.choice(wrong))
        elif fire and wrong and roll < 0.37:
            self.send(f"answer {rng.choice(wrong)}")
        elif roll < 0.385:
            self.key(str(rng.randint(0, 9)))  # a stray digit, whenever
        elif roll < 0.39:
            self.key("Backspace")
        elif roll < 0.393 and s["gameState"] == "PLAYING" and not s["fading"]["active"]:
            # Esc is the pause (a tap on its button, over the next two frames); on the pause
            # screen it is Continue
            self.key("Esc")
            self.wait_until(lambda s: "popupPause" in popups(s) or level_over(s), 0.5, 1)
            self.step(rng.choice((1, 10, 60)))
            if "popupPause" in popups(self.s):
                self.key("Esc") if rng.random() < 0.7 else self.click("popupPause/btnContinue")
                self.wait_until(lambda s: "popupPause" not in popups(s), 0.5, 1)
        elif roll < 0.394 and self._children >= 2:
            self.check_records()
            self.send(f"profile {rng.randint(1, self._children)}")
        elif roll < 0.397:
            # looking away: the countdown answers (in short steps, so each closing of the lock shows)
            for _ in range(rng.choice((6, 30, 90))):
                self.step(10)
                if self.mon.phase == "ended":
                    break
        else:
            return False
        return True

    def type_number(self, number: int):
        """Digits and Enter, then a look at the answer until it fires (it shows a moment first)."""
        for digit in str(number):
            self.key(digit)
        self.key("Enter")
        self.wait_until(lambda s: not s.get("entry"), 1, 1)

    # -- pausing

    def pause(self) -> bool:
        if not self.click("popupInGame/btnPause"):
            return False
        if level_over(self.s):
            return False  # the end screen came up in the press's frames and took it
        if not self.wait_until(lambda s: "popupPause" in popups(s), 3, 1):
            raise Violation("pause-screen-missing", "the pause screen did not show after the pause button")
        if self.s["timeScale"] != 0:
            raise Violation("pause-time-runs", f"time scale {self.s['timeScale']} on the pause screen")
        t = self.s["time"]
        self.step(self.rng.choice((1, 2, 5, 20, 60)))
        if abs(self.s["time"] - t) > 1e-6:
            raise Violation("pause-time-runs", f"game time moved {self.s['time'] - t} s while paused")
        return True

    def pause_and_continue(self):
        if self.pause():
            self.click("popupPause/btnContinue")
            self.stats["pauses"] += 1

    def pause_and_home(self) -> bool:
        if not self.pause():
            return False
        self.click("popupPause/btnHome")
        return True

    def recover(self):
        """After a fault: stop checking, go home by whatever way the screen offers, and wait
        there; the next level's entry checks again. Raises SimDied if home is out of reach."""
        self.mon.suspend()
        self.strategy = "recover"
        for _ in range(20):
            p = popups(self.s)
            if "popupPause" in p:
                self.click("popupPause/btnHome")
            elif "popupEndgameWin" in p:
                self.click("popupEndgameWin/btnHome")
            elif "popupEndgameLose" in p:
                self.click("popupEndgameLose/btnHome")
            elif "popupInGame" in p:
                self.click("popupInGame/btnPause")
            elif "popupHome" in p:
                break
            else:
                for back in ("popupSelectMode/btnBack", "popupSelectingLevel/btnBack", "popupSelectingGrade/btnBack"):
                    if self.click(back):
                        break
            self.step(10)
        else:
            raise SimDied(f"could not get home after a fault: popups {popups(self.s)}")
        self.step(120)
        if self.s["timeScale"] != 1:
            raise Violation("home-time-stopped", f"time scale {self.s['timeScale']} at home after going home")

    # -- a level

    def play_level(self, strategy: str, end_choice_continue: bool):
        """Plays the level that has just started; returns (outcome, continued)."""
        s = self.s
        g, l, mode = s["grade"], s["level"], s["mode"]
        self.strategy = strategy
        self.level = (g, l, mode)
        rng = self.rng
        self.mon.bound = level_bound(l, mode, strategy)
        boss = is_boss_level(l)

        home_at = None        # game time after the level start
        home_handover = None  # delay after isFightingWithBoss flips
        home_final = None     # delay after the last kill of a normal level
        pause_handover = None
        if strategy == "home":
            roll = rng.random()
            if boss and roll < 0.6:
                home_handover = rng.choice((rng.uniform(0, 3.0), rng.uniform(0.4, 1.8)))
            elif not boss and roll < 0.25:
                home_final = rng.uniform(0, 0.6)
            elif roll < 0.35:
                home_at = rng.uniform(0, 1.0)
            else:
                home_at = rng.uniform(0, self.mon.bound * 0.3)
        if strategy == "pause" and boss and rng.random() < 0.6:
            pause_handover = rng.uniform(0, 3.0)
        p_wrong = rng.uniform(0.25, 0.6)
        p_pause = rng.choice((1 / 120, 1 / 400))
        t0 = s["time"]
        # game time stands still while paused; frames do not
        frame_limit = s["frame"] + int((self.mon.bound + 300) * 60)
        flip_t = None
        final_t = None
        prev_boards = set()
        prev_shown = set()

        while True:
            s = self.s
            if self.mon.phase == "ended":
                break
            t = s["time"]
            if s["frame"] > frame_limit:
                raise Violation("level-stuck", f"the level has run {s['frame'] - frame_limit} frames past its bound "
                                               f"(time scale {s['timeScale']}, popups {popups(s)})")
            if s["isFightingWithBoss"] and flip_t is None:
                flip_t = t
            if not boss and final_t is None and s["killedEnemiesCount"] >= kill_target(l):
                final_t = t
            # leaving or pausing at a chosen moment
            leave = ((home_at is not None and t - t0 >= home_at)
                     or (home_handover is not None and flip_t is not None and t - flip_t >= home_handover)
                     or (home_final is not None and final_t is not None and t - final_t >= home_final))
            if leave and self.pause_and_home():
                return "home", False
            if pause_handover is not None and flip_t is not None and t - flip_t >= pause_handover:
                pause_handover = None
                self.pause_and_continue()
                continue
            if strategy in ("pause", "mixed") and rng.random() < p_pause:
                self.pause_and_continue()
                continue

            cmd = None
            fire = can_fire(s)
            right = right_number(s) if fire else None
            if strategy == "family":
                if not self.family_move(s, fire, right):
                    self.step(rng.choice((1, 2, 3, 5)))
                continue
            if strategy in ("fast", "continue"):
                if right is not None:
                    cmd = f"answer {right}"
            elif strategy == "wrong":
                if fire:
                    wrong = wrong_numbers(s)
                    if wrong and rng.random() < p_wrong:
                        cmd = f"answer {rng.choice(wrong)}"
                    elif right is not None:
                        cmd = f"answer {right}"
            elif strategy == "arriving":
                if fire:
                    arriving = arriving_saucers(s)
                    if arriving and rng.random() < 0.5:
                        u = rng.choice(arriving)
                        cmd = f"tap {u['x']} {u['y']}"
                    elif right is not None:
                        cmd = f"answer {right}"
            elif strategy == "boardpop":
                boards = {i for i, slot in enumerate(s["slots"]) if slot["boardActive"]}
                shown = {u["slot"] for u in tappable_saucers(s)}
                fresh = (boards - prev_boards) if s["isFightingWithBoss"] else (shown - prev_shown)
                prev_boards, prev_shown = boards, shown
                if fire and fresh:
                    i = rng.choice(sorted(fresh, key=lambda v: -1 if v is None else v))
                    number = None
                    if s["isFightingWithBoss"]:
                        number = s["slots"][i]["boardNumber"]
                        x, y = s["slots"][i]["x"], s["slots"][i]["y"]
                    else:
                        u = next(u for u in tappable_saucers(s) if u["slot"] == i)
                        number, x, y = u["holdingNumber"], u["x"], u["y"]
                    if number == result_of(s):
                        cmd = f"answer {number}" if rng.random() < 0.7 else f"tap {x} {y}"
                    elif rng.random() < 0.25:
                        cmd = f"tap {x} {y}"
                if cmd is None and right is not None and rng.random() < 0.5:
                    cmd = f"answer {right}"
            elif strategy == "fades":
                dying = [u for u in s["ufos"] if u["state"] == "DEATH" and on_screen(u["x"], u["y"])]
                busy = s["fading"]["active"] or dying or not s["allowToFire"]
                if busy and rng.random() < 0.3 and s["gameState"] != "STOP":
                    if dying and rng.random() < 0.6:
                        u = rng.choice(dying)
                        cmd = f"tap {u['x']} {u['y']}"
                    else:
                        cmd = f"tap {fmt(rng.uniform(-2.5, 2.5))} {fmt(rng.uniform(2.5, 6.5))}"
                elif right is not None:
                    cmd = f"answer {right}"
            elif strategy == "idle":
                pass
            elif strategy in ("pause", "home"):
                if right is not None and rng.random() < 0.5:
                    cmd = f"answer {right}"
            elif strategy == "mixed":
                if fire:
                    roll = rng.random()
                    wrong = wrong_numbers(s)
                    arriving = arriving_saucers(s)
                    if roll < 0.3 and right is not None:
                        cmd = f"answer {right}"
                    elif roll < 0.33 and wrong:
                        cmd = f"answer {rng.choice(wrong)}"
                    elif roll < 0.36 and arriving:
                        u = rng.choice(arriving)
                        cmd = f"tap {u['x']} {u['y']}"
                    elif roll < 0.37:
                        cmd = f"tap {fmt(rng.uniform(-2.5, 2.5))} {fmt(rng.uniform(2.5, 6.5))}"
            if cmd is not None:
                self.send(cmd)
                continue
            # how long to let the game run before looking again
            if strategy == "idle":
                n = 10
            elif strategy in ("fast", "arriving", "boardpop", "continue"):
                n = 1
            elif strategy in ("wrong", "fades"):
                n = rng.choice((1, 1, 2))
            elif strategy == "mixed":
                n = rng.choice((1, 2, 3, 5, 8))
            else:
                n = rng.choice((1, 2, 3))
            self.step(n)

        # the end screen
        s = self.s
        self.check_records()
        won = "popupEndgameWin" in popups(s)
        if won:
            self.mon.check_win_prefs(self.sim.query("prefs"))
        self.step(rng.choice((1, 10, 30, 60)))
        popup = "popupEndgameWin" if won else "popupEndgameLose"
        if end_choice_continue:
            if not self.click(f"{popup}/btnContinue"):
                raise Violation("end-screen-gone", f"no Continue on the end screen: popups {popups(self.s)}")
            return ("won" if won else "lost"), True
        if not self.click(f"{popup}/btnHome"):
            raise Violation("end-screen-gone", f"no Home on the end screen: popups {popups(self.s)}")
        return ("won" if won else "lost"), False


def pick_strategy(rng: random.Random) -> str:
    names = list(STRATEGIES)
    return rng.choices(names, weights=[STRATEGIES[n] for n in names])[0]


def all_plans(seed: int, count: int):
    """Level choices for a run: every grade, level and mode in turn (shuffled), boss levels
    once more in each round, then again."""
    rng = random.Random(f"plans-{seed}")
    combos = [(g, l, m) for g in GRADES for l in range(1, LAST_LEVEL + 1) for m in MODES]
    combos += [(g, l, m) for g in GRADES for l in (5, 10, 15) for m in MODES]
    plans = []
    while len(plans) < count:
        round_ = combos[:]
        rng.shuffle(round_)
        plans += round_
    return plans[:count]


def new_stats():
    return collections.Counter()


def failure_record(exc, player: Player, sim: Sim, session):
    return {
        "kind": exc.kind if isinstance(exc, Violation) else "sim-died",
        "detail": exc.detail if isinstance(exc, Violation) else str(exc),
        "session": session,
        "sim_argv": sim.argv[1:],
        "strategy": player.strategy,
        "level": player.level,
        "recent": list(sim.recent),
        "state": player.s,
        "replay": list(sim.replay),
        "bound": player.mon.bound,
        "frame": player.s["frame"] if player.s else None,
    }


def play_session(args, session: dict, rss_every: int = 0):
    """Plays a session's levels; after a failure the rest go on in a fresh driver with the
    next seed. Returns (stats, failures, rss samples, worst time/bound per strategy)."""
    stats = new_stats()
    failures = []
    rss = []
    ratios = {}
    plans = list(session["plans"])
    attempt = 0
    while plans:
        part = dict(session, sim_seed=(session["sim_seed"] + attempt) & 0x7FFFFFFF,
                    bot_seed=session["bot_seed"] + ("" if attempt == 0 else f"+{attempt}"), plans=plans)
        if attempt:
            part["name"] = f"{session['name']}+{attempt}"
        consumed, failed = _play_part(args, part, stats, failures, rss, ratios, rss_every)
        plans = plans[consumed:]
        attempt += 1
        if not failed:
            break
    return stats, failures, rss, ratios


def _play_part(args, session, stats, failures, rss, ratios, rss_every):
    """Plays the session's levels in one driver. A fault ends the driver, unless the session
    recovers (the long run): then the bot goes home and plays on in the same process."""
    rng = random.Random(session["bot_seed"])
    sim = Sim(args.sim, session["sim_seed"])
    player = Player(sim, rng, stats, session, failures)
    plans = session["plans"]
    recover = session.get("recover", False)
    played = 0
    failed = False
    try:
        player.start()
        carried = None  # a level entered with Continue
        while played < len(plans):
            try:
                player.arm(2000)
                strategy = session.get("strategy") or pick_strategy(rng)
                if carried is None:
                    g, l, mode = plans[played]
                    player.level = (g, l, mode)
                    player.strategy = "menu"
                    if strategy == "family":
                        player.enter_level_family(g, l, mode)
                    else:
                        player.enter_level(g, l, mode)
                is_last = played + 1 >= len(plans)
                cont = (strategy == "continue" or rng.random() < 0.15) and not is_last
                t0 = player.s["time"]
                outcome, continued = player.play_level(strategy, cont)
                stats[outcome] += 1
                stats[f"{strategy}:{outcome}"] += 1
                stats["levels"] += 1
                stats["game_seconds"] += int(player.s["time"] - t0)
                ratio = (player.s["time"] - t0) / player.mon.bound
                ratios[strategy] = max(ratios.get(strategy, 0.0), ratio)
                played += 1
                if rss_every and played % rss_every == 0:
                    rss.append((played, sim.rss_kib(), sim.proc.pid))
                if continued:
                    stats["continue"] += 1
                    player.strategy = "continue-entry"
                    if player.mon.phase == "menu":  # past the last grade: back on the level list
                        carried = None
                        if not player.wait_until(lambda s: "popupSelectingLevel" in popups(s), 3, 2):
                            raise Violation("continue-lost", f"after the last level: popups {popups(player.s)}")
                    else:
                        player.wait_started()
                        carried = True
                    continue
                carried = None
                player.strategy = "home-watch"
                player.watch_home(rng.uniform(3.5, 6.0))
            except Violation as exc:
                if not recover:
                    raise
                stats["failures"] += 1
                if player.strategy != "home-watch":
                    stats["levels"] += 1
                    stats["failed"] += 1
                    played += 1
                kinds = {f["kind"] for f in failures}
                rec = failure_record(exc, player, sim, session)
                if exc.kind in kinds:
                    rec["replay"] = []  # the first of a kind keeps the (long) input
                failures.append(rec)
                carried = None
                player.recover()
                if rss_every and played % rss_every == 0 and (not rss or rss[-1][0] != played):
                    rss.append((played, sim.rss_kib(), sim.proc.pid))
        rc = sim.quit()
        if rc not in (0, 1):
            raise SimDied(f"sumvale-sim exit status {rc} at quit")
        stats["rejected_commands"] += sim.rejected
    except (Violation, SimDied) as exc:
        failed = True
        stats["failures"] += 1
        if player.strategy != "home-watch":  # else the level was counted as it ended
            stats["levels"] += 1
            stats["failed"] += 1
            played += 1
        failures.append(failure_record(exc, player, sim, session))
        sim.kill()
    stats["frames"] += player.frames
    return played, failed


def make_sessions(args):
    plans = all_plans(args.seed, args.levels)
    if args.level:
        g, l, mode = args.level.split(",")
        plans = [(int(g), int(l), mode.upper())] * args.levels
    sessions = []
    rng = random.Random(f"sessions-{args.seed}")
    i = 0
    while plans:
        size = rng.choice((1, 2, 2, 3, 4))
        chunk, plans = plans[:size], plans[size:]
        sessions.append({
            "name": f"s{i}",
            "sim_seed": zlib.crc32(f"{args.seed}-{i}".encode()) & 0x7FFFFFFF,
            "bot_seed": f"{args.seed}-{i}",
            "plans": chunk,
            "strategy": args.strategy,
        })
        i += 1
    return sessions


def _work(job):
    args, session = job
    return session, play_session(args, session)


# --------------------------------------------------------------------------------------------
# Reproduction files


def repro_text(rec, sim_path: str) -> str:
    g, l, mode = rec["level"] or ("?", "?", "?")
    lines = [
        f"# {rec['kind']}: {rec['detail']}",
        f"# run: {sim_path} {' '.join(rec['sim_argv'])} < this-file   (no --data-dir: a fresh empty one)",
        f"# strategy {rec['strategy']}, grade {g} level {l} {mode}, session {rec['session']['name']} "
        f"(bot seed {rec['session']['bot_seed']}), level bound {fmt(rec['bound'])} s",
        f"# sim-args: {' '.join(rec['sim_argv'])}",
        f"# kind: {rec['kind']}",
        f"# bound: {rec['bound']}",
    ]
    lines += rec["replay"]
    lines += ["state"]
    return "\n".join(lines) + "\n"


def read_repro(path: str):
    argv, kind, bound, cmds = [], None, 1e9, []
    with open(path) as f:
        for raw in f:
            line = raw.strip()
            if line.startswith("# sim-args:"):
                argv = line.split(":", 1)[1].split()
            elif line.startswith("# kind:"):
                kind = line.split(":", 1)[1].strip()
            elif line.startswith("# bound:"):
                bound = float(line.split(":", 1)[1])
            elif line and not line.startswith("#"):
                cmds.append(line)
    return argv, kind, bound, cmds


def replay(sim_path: str, argv, cmds, bound: float, chunk: int = 1, expect: str | None = None):
    """Runs commands with the rules checked every `chunk` frames; returns (the first fault or
    None, the last state). Faults that do not stop a level are skipped unless of kind `expect`."""
    seed = int(argv[argv.index("--seed") + 1]) if "--seed" in argv else 1
    extra = [a for i, a in enumerate(argv) if a != "--seed" and (i == 0 or argv[i - 1] != "--seed")]
    sim = Sim(sim_path, seed, extra)
    mon = Monitor()
    mon.bound = bound

    def noted(m):
        hit = [n for n in m.notes if expect is None or n[0] == expect]
        m.notes.clear()
        return Violation(*hit[0]) if hit else None

    try:
        _, s = sim.do(None)
        mon.check(s)
        for cmd in cmds:
            if cmd == "state" or cmd in ("prefs", "sounds", "log", "events", "opened"):
                continue
            if cmd.startswith("step"):
                n = int(cmd.split()[1]) if " " in cmd else 1
                while n > 0:
                    k = min(n, chunk)
                    n -= k
                    before = s
                    _, s = sim.do(f"step {k}")
                    mon.on_command(f"step {k}", before, True, s)
                    mon.check(s)
                    hit = noted(mon)
                    if hit:
                        return hit, s
                continue
            before = s
            accepted, s = sim.do(cmd)
            mon.on_command(cmd, before, accepted, s)
            mon.check(s)
            hit = noted(mon)
            if hit:
                return hit, s
            if mon.phase == "ended" and level_over(s) and "popupEndgameWin" in popups(s):
                mon.check_win_prefs(sim.query("prefs"))
                mon.phase = "menu_after_end"
        # Watch a little longer: a fault after the last input shows here.
        for _ in range(60):
            before = s
            _, s = sim.do("step 5")
            mon.check(s)
            hit = noted(mon)
            if hit:
                return hit, s
        return None, s
    except Violation as v:
        return v, s
    except SimDied as e:
        return Violation("sim-died", str(e)), None
    finally:
        sim.kill()


def shrink(sim_path: str, argv, cmds, kind: str, bound: float, budget_s: float = 120.0):
    """Drops inputs that the fault does not need: each dropped input becomes the frames it ran
    (a tap, a click or an answer runs two), so the rest keeps its timing. Keeps a drop only if
    the same kind of fault still shows."""
    start = time.time()

    def frames_of(c):
        return 2 if c.startswith(("tap", "click", "answer")) else (1 if c.startswith(("press", "release", "key")) else 0)

    def merged(lst):
        out = []
        for c in lst:
            if c.startswith("step"):
                n = int(c.split()[1]) if " " in c else 1
                if out and out[-1].startswith("step "):
                    out[-1] = f"step {int(out[-1].split()[1]) + n}"
                else:
                    out.append(f"step {n}")
            else:
                out.append(c)
        return out

    def still(lst):
        v, _ = replay(sim_path, argv, lst, bound, chunk=1, expect=kind)
        return v is not None and v.kind == kind

    cur = merged(cmds)
    # drop the commands after the fault first: the replay stops there anyway
    block = max(1, len([c for c in cur if not c.startswith("step")]) // 2)
    while block >= 1 and time.time() - start < budget_s:
        inputs = [i for i, c in enumerate(cur) if not c.startswith("step") and not c.startswith("click popupSelect")
                  and not c.startswith("click popupHome")]
        changed = False
        i = 0
        while i < len(inputs) and time.time() - start < budget_s:
            group = set(inputs[i:i + block])
            trial = merged([f"step {frames_of(c)}" if j in group else c for j, c in enumerate(cur)
                            if not (j in group and frames_of(c) == 0)])
            if still(trial):
                cur = trial
                inputs = [k for k, c in enumerate(cur) if not c.startswith("step")
                          and not c.startswith("click popupSelect") and not c.startswith("click popupHome")]
                changed = True
            else:
                i += block
        if not changed:
            block //= 2
    return cur


# --------------------------------------------------------------------------------------------
# Main


def print_failure(rec, out=sys.stdout):
    g, l, mode = rec["level"] or ("?", "?", "?")
    print(f"FAILURE {rec['kind']}: {rec['detail']}", file=out)
    print(f"  sumvale-sim {' '.join(rec['sim_argv'])}  session {rec['session']['name']} bot seed "
          f"{rec['session']['bot_seed']}", file=out)
    print(f"  strategy {rec['strategy']}, grade {g} level {l} {mode}, frame {rec['frame']}", file=out)
    print("  last commands:", file=out)
    for c in rec["recent"]:
        print("    " + c, file=out)
    print("  state: " + json.dumps(rec["state"]), file=out)


def report_failure(rec, args, printed: set):
    """The first failure of a kind in full (all of them without --quiet), the rest on one line."""
    if rec["state"] is None:
        print(f"FAILURE {rec['kind']}: {rec['detail']}")
    elif not args.quiet or rec["kind"] not in printed:
        print_failure(rec)
    else:
        g, l, mode = rec["level"] or ("?", "?", "?")
        print(f"FAILURE {rec['kind']}: {rec['detail'][:200]} | {rec['strategy']} grade {g} level {l} {mode} | "
              f"--seed {rec['session']['sim_seed']} session {rec['session']['name'].split('+')[0]}")
    printed.add(rec["kind"])
    sys.stdout.flush()


def write_repros(failures, args):
    if not args.repro_dir:
        return []
    os.makedirs(args.repro_dir, exist_ok=True)
    written = []
    by_kind = {}
    for rec in failures:
        # the shortest session of each kind makes the best reproduction
        if rec["kind"] not in by_kind or len(rec["replay"]) < len(by_kind[rec["kind"]]["replay"]):
            by_kind[rec["kind"]] = rec
    for kind, rec in sorted(by_kind.items()):
        path = os.path.join(args.repro_dir, f"{kind}.sim")
        text = repro_text(rec, args.sim)
        if args.shrink and rec["kind"] != "sim-died":
            small = shrink(args.sim, rec["sim_argv"], rec["replay"], rec["kind"], rec["bound"], args.shrink)
            if len(small) < len(rec["replay"]):
                rec = dict(rec, replay=small)
                text = repro_text(rec, args.sim)
        with open(path, "w") as f:
            f.write(text)
        written.append(path)
    return written


def summarize(stats, failures, wall, rss_line=None, ratios=None):
    print("soak: levels %d  won %d  lost %d  home %d  continue %d  pauses %d  failed %d" % (
        stats["levels"], stats["won"], stats["lost"], stats["home"], stats["continue"], stats["pauses"],
        stats["failed"]))
    per = collections.defaultdict(dict)
    for key, v in stats.items():
        if ":" in key:
            strat, outcome = key.split(":", 1)
            per[strat][outcome] = v
    fails_by = collections.Counter(f["strategy"] for f in failures)
    for strat in STRATEGIES:
        if strat in per or strat in fails_by:
            d = per.get(strat, {})
            extra = f"  worst time/bound {ratios[strat]:.2f}" if ratios and strat in ratios else ""
            print(f"  {strat:9s} won {d.get('won', 0):5d}  lost {d.get('lost', 0):5d}  home {d.get('home', 0):5d}"
                  f"  failed {fails_by.get(strat, 0):4d}{extra}")
    kinds = collections.Counter(f["kind"] for f in failures)
    for kind, n in kinds.most_common():
        print(f"  failure {kind}: {n}")
    print(f"  frames {stats['frames']}  game time {stats['game_seconds'] / 3600:.1f} h  wall {wall:.1f} s"
          f"  rejected commands {stats['rejected_commands']}")
    if rss_line:
        print(rss_line)


def main(argv=None):
    ap = argparse.ArgumentParser(description="Sumvale soak bot")
    ap.add_argument("--sim", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build",
                                                  "sumvale-sim"))
    ap.add_argument("--levels", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--long", action="store_true", help="one process plays every level; its RSS must stay flat")
    ap.add_argument("--rss-every", type=int, default=10)
    ap.add_argument("--strategy", choices=list(STRATEGIES), help="play every level with this strategy")
    ap.add_argument("--repro-dir", default="", help="write one reproduction command file per failure kind here")
    ap.add_argument("--shrink", type=float, default=0, help="seconds to spend shrinking each reproduction")
    ap.add_argument("--replay", help="check a command file (as written to --repro-dir) and exit")
    ap.add_argument("--level", help="play only this level: GRADE,LEVEL,MODE (e.g. 1,9,NORMAL)")
    ap.add_argument("--only", help="play only these sessions (names as printed, e.g. s12,s40) of the run")
    ap.add_argument("--quiet", action="store_true", help="print only the first failure of each kind in full")
    args = ap.parse_args(argv)
    args.sim = os.path.abspath(args.sim)
    if not os.access(args.sim, os.X_OK):
        print(f"soak: no driver at {args.sim} (build the sumvale-sim target)", file=sys.stderr)
        return 2

    if args.replay:
        argv_, kind, bound, cmds = read_repro(args.replay)
        if args.shrink:
            header = [line for line in open(args.replay) if line.startswith("#")]
            small = shrink(args.sim, argv_, [c for c in cmds if c != "state"], kind, bound, args.shrink)
            out = args.replay[:-4] + ".min.sim" if args.replay.endswith(".sim") else args.replay + ".min"
            with open(out, "w") as f:
                f.writelines(header)
                f.write("\n".join(small + ["state"]) + "\n")
            print(f"shrink: {len(cmds)} -> {len(small) + 1} lines in {out}")
            cmds = small
        v, s = replay(args.sim, argv_, cmds, bound, expect=kind)
        if v is None:
            print(f"replay: no fault (expected {kind})")
            print("state: " + json.dumps(s))
            return 0
        print(f"replay: {v.kind}: {v.detail}")
        print("state: " + json.dumps(s))
        return 1

    start = time.time()
    printed = set()
    stats = new_stats()
    failures = []
    ratios = {}
    rss_line = None
    if args.long:
        session = {"name": "long", "sim_seed": args.seed, "bot_seed": f"long-{args.seed}",
                   "plans": all_plans(args.seed, args.levels), "strategy": args.strategy, "recover": True}
        st, fl, rss, ratios = play_session(args, session, rss_every=args.rss_every)
        stats.update(st)
        failures += fl
        groups = collections.defaultdict(list)
        for n, kib, pid in rss:
            groups[pid].append((n, kib))
        series = max(groups.values(), key=len) if groups else []
        rss_line = "  RSS KiB by levels played: " + " ".join(f"{n}:{k}" for n, k in series)
        if len(groups) > 1:
            rss_line += f"\n  (the driver was restarted {len(groups) - 1} times; the longest run is shown)"
        if len(series) >= 4:
            warm = max(2, len(series) // 5)
            base = max(k for _, k in series[:warm])
            tail = sorted(k for _, k in series[-3:])[len(series[-3:]) // 2]
            rss_line += (f"\n  RSS after warm-up ({series[warm - 1][0]} levels) {base} KiB, at the end "
                         f"({series[-1][0]} levels) {tail} KiB ({(tail / base - 1) * 100:+.1f}%)")
            if tail > base * 1.10:
                stats["failures"] += 1
                failures.append({"kind": "rss-growth", "detail": f"RSS {base} KiB -> {tail} KiB", "session": session,
                                 "sim_argv": ["--seed", str(args.seed)], "strategy": "-", "level": None,
                                 "recent": [], "state": None, "replay": [], "bound": 0, "frame": None})
        else:
            rss_line += "  (too few samples to judge)"
    else:
        sessions = make_sessions(args)
        if args.only:
            wanted = set(args.only.split(","))
            sessions = [s for s in sessions if s["name"] in wanted]
        jobs = [(args, s) for s in sessions]
        if args.jobs <= 1:
            results = map(_work, jobs)
            pool = None
        else:
            pool = multiprocessing.get_context("fork").Pool(args.jobs)
            results = pool.imap_unordered(_work, jobs, chunksize=1)
        for session, (st, fl, _, rt) in results:
            stats.update(st)
            for k, v in rt.items():
                ratios[k] = max(ratios.get(k, 0.0), v)
            for rec in fl:
                failures.append(rec)
                report_failure(rec, args, printed)
                printed.add(rec["kind"])
        if pool:
            pool.close()
            pool.join()
    if args.long:
        for rec in failures:
            report_failure(rec, args, printed)
    wall = time.time() - start
    summarize(stats, failures, wall, rss_line, ratios)
    for path in write_repros(failures, args):
        print(f"  reproduction: {path}")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
