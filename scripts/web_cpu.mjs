// node scripts/web_cpu.mjs [PROGRAM] [KEYS]: how much of a core a program
// costs in the page, in real time in headless Chromium (no GPU, as
// scripts/window_cpu.sh runs the window on Xvfb): the page opened at the
// 1100x1100 window's size, two seconds to settle, then the CPU time the
// browser and all its processes spent over ten seconds (SECONDS_MEASURED).
// KEYS, typed once the program runs, are CODE taps, +CODE presses, -CODE
// releases, as scripts/page_run.mjs takes them. Run after scripts/web.sh build.
import { readFileSync, readdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, serveSite } from "./lib/chromium.mjs";

const [program = "pcxshow", keys = ""] = process.argv.slice(2);
const seconds = Number(process.env.SECONDS_MEASURED || 10);
const site = resolve(dirname(fileURLToPath(import.meta.url)), "..", "build-web", "site");
const CLOCK_TICKS = 100;  // USER_HZ, as /proc/PID/stat counts

// user + system ticks of `pid` and every process under it.
function treeTicks(pid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch { /* gone meanwhile */ }
  }
  const inTree = (p) => {
    for (; p > 1; p = parents.get(p) ?? 0) if (p === pid) return true;
    return false;
  };
  let sum = 0;
  for (const [p, t] of ticks) if (inTree(p)) sum += t;
  return sum;
}

const server = await serveSite(site);
const browser = await launchBrowser();
try {
  const tab = await browser.open(`${server.url}?program=${program}`);
  await tab.waitFor("document.body && document.body.dataset.running");
  await new Promise((r) => setTimeout(r, 500));
  for (const word of keys.split(/\s+/).filter((w) => w)) {
    await tab.key(word);
    await new Promise((r) => setTimeout(r, 100));
  }
  await new Promise((r) => setTimeout(r, 2000));
  const before = treeTicks(browser.pid);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = treeTicks(browser.pid);
  const running = await tab.evaluate("document.getElementById('state').textContent");
  console.log(`${program} in the page (headless Chromium, ${running}): ` +
    `${((100 * (after - before)) / CLOCK_TICKS / seconds).toFixed(1)}% of a core, the browser's processes together`);
} finally {
  server.stop();
  await browser.close();
}
