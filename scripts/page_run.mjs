// node scripts/page_run.mjs URL OUTDIR: opens the page at URL in headless
// Chromium, waits for its program to end, writes the snapshots it handed
// back into OUTDIR and prints the run (status, main's run time, output, the
// captions shown) as JSON. Chromium is driven through the DevTools protocol on a pipe, so
// nothing but Node.js and the browser is needed; CHROMIUM names the browser
// when it is not `chromium` on PATH. PAGE_TIMEOUT_MS (default 120000) bounds
// the run; PAGE_SCREENSHOT=FILE.png keeps a picture of the page as it ended.
// PAGE_KEYS="CODE ..." types keys into the page once its program runs, by
// their KeyboardEvent.code: CODE taps a key, +CODE presses it, -CODE lets it
// go; "blur" tells the page it lost the focus.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error("usage: node page_run.mjs URL OUTDIR");
  process.exit(2);
}
const timeoutMs = Number(process.env.PAGE_TIMEOUT_MS || 120000);

const profile = mkdtempSync(join(tmpdir(), "kavdemo-chromium-"));
const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--remote-debugging-pipe", "--window-size=1100,1100", `--user-data-dir=${profile}`];
// Chromium refuses to start as root with its sandbox on.
if (process.getuid?.() === 0) flags.push("--no-sandbox");
const browser = spawn(process.env.CHROMIUM || "chromium", [...flags, "about:blank"],
  { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
let browserLog = "";
browser.stderr.on("data", (d) => (browserLog += d));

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
function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}

// The browser is asked to close, so that it and its helper processes have
// stopped writing to the profile before it goes.
function finish(status, message) {
  if (message) console.error(message);
  const done = () => {
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    process.exit(status);
  };
  if (browser.exitCode !== null || browser.signalCode !== null) return done();
  browser.removeAllListeners("exit");
  browser.on("exit", done);
  send("Browser.close").catch(() => browser.kill());
  setTimeout(() => browser.kill(), 5000).unref();
}
const timer = setTimeout(() => finish(1, `page_run: no result from ${url} within ${timeoutMs} ms`), timeoutMs);
browser.on("exit", (code) => finish(1, `page_run: chromium ended (${code}) before the page did:\n${browserLog}`));

try {
  const { targetId } = await send("Target.createTarget", { url });
  const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
  // Until the page's script has run the document may still be about:blank,
  // or the old one going away: ask again.
  const ask = async (expression) => {
    for (;;) {
      const answer = await send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true },
        sessionId).catch(() => null);
      if (answer?.exceptionDetails) throw new Error(answer.exceptionDetails.exception?.description || "the page failed");
      if (answer?.result?.value) return answer.result.value;
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  if (process.env.PAGE_KEYS) {
    await ask("document.body && document.body.dataset.running");
    // The program sets up its keyboard in its first milliseconds.
    await new Promise((r) => setTimeout(r, 500));
    for (const word of process.env.PAGE_KEYS.split(/\s+/).filter((w) => w)) {
      if (word === "blur") {
        await send("Runtime.evaluate", { expression: "window.dispatchEvent(new Event('blur'))" }, sessionId);
        continue;
      }
      const code = word.replace(/^[+-]/, "");
      const types = word[0] === "+" ? ["keyDown"] : word[0] === "-" ? ["keyUp"] : ["keyDown", "keyUp"];
      for (const type of types) await send("Input.dispatchKeyEvent", { type, code }, sessionId);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const run = JSON.parse(await ask("window.kavdemoRun ? window.kavdemoRun.then((r) => JSON.stringify(r)) : null"));
  if (process.env.PAGE_SCREENSHOT) {
    const { data } = await send("Page.captureScreenshot", { format: "png" }, sessionId);
    writeFileSync(process.env.PAGE_SCREENSHOT, Buffer.from(data, "base64"));
  }
  for (const s of run.snapshots || []) writeFileSync(join(outDir, s.name), Buffer.from(s.png, "base64"));
  console.log(JSON.stringify({ status: run.status, loadMs: run.loadMs, runMs: run.runMs, output: run.output,
    snapshots: (run.snapshots || []).map((s) => s.name), captions: run.captions || [] }));
  clearTimeout(timer);
  finish(0);
} catch (error) {
  finish(1, `page_run: ${error.message}`);
}
