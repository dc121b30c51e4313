// node scripts/page_run.mjs URL OUTDIR: opens the page at URL in headless
// Chromium (scripts/lib/chromium.mjs), waits for its program to end, writes
// the snapshots it handed back into OUTDIR and prints the run (status,
// main's run time, output, the error and the captions shown) as JSON. With PAGE_SITE=FOLDER
// it serves that site itself, URL is the address's query (?program=...),
// and the run also gives the bytes the server sent (a cold load: the
// browser starts with nothing kept). PAGE_TIMEOUT_MS (default
// 120000) bounds the run; PAGE_SCREENSHOT=FILE.png keeps a picture of the
// page as it ended. PAGE_KEYS="CODE ..." types keys into the page once its
// program runs, by their KeyboardEvent.code: CODE taps a key, +CODE presses
// it, -CODE lets it go; "blur" tells the page it lost the focus.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, serveSite } from "./lib/chromium.mjs";

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error("usage: node page_run.mjs URL OUTDIR");
  process.exit(2);
}
const timeoutMs = Number(process.env.PAGE_TIMEOUT_MS || 120000);
const server = process.env.PAGE_SITE ? await serveSite(process.env.PAGE_SITE) : null;
const browser = await launchBrowser();
const finish = async (status, message) => {
  if (message) console.error(message);
  await browser.close();
  server?.stop();
  process.exit(status);
};
const timer = setTimeout(() => finish(1, `page_run: no result from ${url} within ${timeoutMs} ms`), timeoutMs);

try {
  const tab = await browser.open(server ? server.url + url : url);
  if (process.env.PAGE_KEYS) {
    await tab.waitFor("document.body && document.body.dataset.running", timeoutMs);
    // The program sets up its keyboard in its first milliseconds.
    await new Promise((r) => setTimeout(r, 500));
    for (const word of process.env.PAGE_KEYS.split(/\s+/).filter((w) => w)) {
      if (word === "blur") await tab.evaluate("window.dispatchEvent(new Event('blur'))");
      else await tab.key(word);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const run = JSON.parse(await tab.waitFor("window.kavdemoRun && window.kavdemoRun.then((r) => JSON.stringify(r))", timeoutMs));
  // What the service worker keeps for offline use is part of a cold load.
  if (server) {
    await tab.waitFor("navigator.serviceWorker.ready.then(() => true)", timeoutMs);
    await new Promise((r) => setTimeout(r, 500));
  }
  if (process.env.PAGE_SCREENSHOT) writeFileSync(process.env.PAGE_SCREENSHOT, await tab.screenshot());
  for (const s of run.snapshots || []) writeFileSync(join(outDir, s.name), Buffer.from(s.png, "base64"));
  console.log(JSON.stringify({ status: run.status, loadMs: run.loadMs, runMs: run.runMs, output: run.output,
    error: run.error, bytes: server?.bytesSent(), snapshots: (run.snapshots || []).map((s) => s.name),
    captions: run.captions || [] }));
  clearTimeout(timer);
  await finish(0);
} catch (error) {
  await finish(1, `page_run: ${error.message}`);
}
