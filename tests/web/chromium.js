// Debian's headless chromium on a profile folder of its own, started by us so that a test
// knows its PID: the browser can be killed as a phone kills it and started again on the
// same folder. Playwright drives it over the DevTools protocol. --no-sandbox lets it run
// as root and as anyone else alike; nothing reaches out to the network on its own.
"use strict";
const { spawn } = require("child_process");
const { chromium } = require("playwright-core");

const FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--remote-debugging-port=0", "--no-first-run",
               "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-default-apps", "--disable-extensions", "--metrics-recording-only",
               "--disable-client-side-phishing-detection", "--disable-domain-reliability",
               "--disable-features=Translate,MediaRouter,OptimizationHints,AutofillServerCommunication",
               "--password-store=basic", "--use-mock-keychain"];

async function launch(profile) {
  const child = spawn("/usr/bin/chromium", [...FLAGS, `--user-data-dir=${profile}`, "about:blank"],
                      { stdio: ["ignore", "ignore", "pipe"] });
  const exited = new Promise((done) => child.once("exit", done));
  const endpoint = await new Promise((done, failed) => {
    let text = "";
    const timer = setTimeout(() => failed(new Error(`chromium did not start: ${text.slice(-300)}`)), 20000);
    child.stderr.on("data", (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        done(m[1]);
      }
    });
    child.once("exit", () => failed(new Error(`chromium ended at once: ${text.slice(-300)}`)));
  });
  child.stderr.resume();
  const browser = await chromium.connectOverCDP(endpoint);
  return {
    browser,
    context: browser.contexts()[0],
    pid: child.pid,
    // As a phone's system ends it: no unload, no last write.
    async kill() {
      process.kill(child.pid, "SIGKILL");
      await exited;
    },
    async close() {
      await browser.close().catch(() => {});
      if (child.exitCode === null) process.kill(child.pid, "SIGKILL");
      await exited;
    },
  };
}

module.exports = { launch };
