// Headless Chromium driven through the DevTools protocol on a pipe, and the
// site served as ./demo web serves it, for the scripts and tests that run
// the page: nothing but Node.js and the browser is needed. CHROMIUM names
// the browser when it is not `chromium` on PATH.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { siteServer } from "../web_server.mjs";

export const CHROMIUM = process.env.CHROMIUM || "chromium";

// Whether the browser can be started at all (a test skips without it).
export function haveChromium() {
  return spawnSync("sh", ["-c", `command -v "${CHROMIUM}"`]).status === 0;
}

// serveSite(SITE): the site served on a free port as ./demo web serves it;
// resolves with its address, the bytes it has sent so far and a way to stop it.
export function serveSite(site) {
  const server = siteServer(site);
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    bytesSent: server.bytesSent,
    stop: () => {
      server.close();
      server.closeAllConnections();
    },
  })));
}

// The KeyboardEvent modifiers the protocol takes as a bit field.
const MODIFIER_BITS = { AltLeft: 1, AltRight: 1, ControlLeft: 2, ControlRight: 2, MetaLeft: 4, MetaRight: 4, ShiftLeft: 8, ShiftRight: 8 };

// launchBrowser(): resolves with { open(url), close() }; open resolves with
// a tab: evaluate(expression) (awaited, by value), waitFor(expression) (until
// truthy), key(word) (CODE taps a key, +CODE presses it, -CODE lets it go,
// with the modifiers held as the browser would set them), viewport(w, h),
// screenshot() (PNG bytes) and command(method, params) (any of the
// protocol's). `pid` is the browser's process.
export async function launchBrowser({ width = 1100, height = 1100 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "kavdemo-chromium-"));
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--remote-debugging-pipe", `--window-size=${width},${height}`,
    `--user-data-dir=${profile}`];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  const browser = spawn(CHROMIUM, [...flags, "about:blank"], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  let log = "";
  browser.stderr.on("data", (d) => (log += d));
  let ended = null;
  const exited = new Promise((resolve) => browser.on("exit", (code) => {
    ended = `chromium ended (${code}):\n${log}`;
    resolve();
  }));

  // The protocol: JSON messages, each ended by a NUL byte; fd 3 is the
  // browser's input, fd 4 its output.
  let nextId = 1;
  const waiting = new Map();
  let pending = Buffer.alloc(0);
  browser.stdio[4].on("data", (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    for (let end; (end = pending.indexOf(0)) >= 0; pending = pending.subarray(end + 1)) {
      const message = JSON.parse(pending.subarray(0, end).toString());
      const reply = waiting.get(message.id);
      if (!reply) continue;
      waiting.delete(message.id);
      message.error ? reply.reject(new Error(message.error.message)) : reply.resolve(message.result);
    }
  });
  const send = (method, params = {}, sessionId = undefined) => {
    if (ended) return Promise.reject(new Error(ended));
    const id = nextId++;
    browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
  };

  async function open(url) {
    const { targetId } = await send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    await send("Page.navigate", { url }, sessionId);
    const held = new Set();
    const evaluate = async (expression) => {
      const answer = await send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true, userGesture: true },
        sessionId);
      if (answer.exceptionDetails) throw new Error(answer.exceptionDetails.exception?.description || "the page failed");
      return answer.result.value;
    };
    return {
      evaluate,
      // Until the page's script has run the document may still be about:blank,
      // or the old one going away: ask again, and again while the answer is
      // an exception, until the time is up.
      waitFor: async (expression, timeoutMs = 60000) => {
        let last = null;
        for (const end = Date.now() + timeoutMs; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) {
          const value = await evaluate(expression).catch((error) => {
            last = error;
            return null;
          });
          if (value) return value;
        }
        throw new Error(`the page never gave ${expression}` + (last ? ` (${last.message})` : ""));
      },
      key: async (word) => {
        const code = word.replace(/^[+-]/, "");
        for (const type of word[0] === "+" ? ["keyDown"] : word[0] === "-" ? ["keyUp"] : ["keyDown", "keyUp"]) {
          if (MODIFIER_BITS[code]) type === "keyDown" ? held.add(code) : held.delete(code);
          const modifiers = [...held].reduce((bits, c) => bits | MODIFIER_BITS[c], 0);
          await send("Input.dispatchKeyEvent", { type, code, modifiers }, sessionId);
        }
      },
      viewport: (w, h) => send("Emulation.setDeviceMetricsOverride", { width: w, height: h, deviceScaleFactor: 1, mobile: false },
        sessionId),
      command: (method, params = {}) => send(method, params, sessionId),
      screenshot: async () => Buffer.from((await send("Page.captureScreenshot", { format: "png" }, sessionId)).data, "base64"),
    };
  }

  // The browser is asked to close, so that it and its helper processes have
  // stopped writing to the profile before it goes.
  async function close() {
    if (!ended) {
      send("Browser.close").catch(() => browser.kill());
      const killer = setTimeout(() => browser.kill(), 5000);
      await exited;
      clearTimeout(killer);
    }
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  }
  return { open, close, pid: browser.pid };
}
