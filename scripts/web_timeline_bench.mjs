// node scripts/web_timeline_bench.mjs [REPETITIONS]: what the run's time
// costs in the page (headless Chromium, the web build in build-web, the
// native build in build for the show's key log), best of REPETITIONS
// (default 3), wall time:
// - a state of the show at 110 s of its 117 loaded from the browser's
//   storage (?load=1), from the page's start until the machine is there;
// - the same state loaded again with Ctrl+F6 while the show runs (its
//   modules already compiled);
// - Ctrl+F1 there: the rewind by a second, a replay from the show's start;
// - brawl fast-forwarded (Ctrl+F2) from its start to its end, about 98 s of
//   machine time.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, serveSite } from "./lib/chromium.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const repetitions = Number(process.argv[2] || 3);
const out = mkdtempSync(join(tmpdir(), "web-timeline-bench-"));
const at = 110000;
const keys = readFileSync(join(root, "tests", "scripts", "lib", "show.keys"), "utf8").split(/\s+/).filter((w) => w).join(" ");
spawnSync(join(root, "build", "bin", "kavdemo"), [], { cwd: join(root, "build", "data"),
  env: { ...process.env, DEMO_HOST: "headless", DEMO_KEYS: keys, DEMO_KEYLOG: join(out, "show.keylog"), DEMO_TIMEOUT: String(at) } });
const log = readFileSync(join(out, "show.keylog"), "utf8").replace(/^.*:stop\n/m, "");
const state = `kavdemos state 1\nprogram kavdemo\nspeed 486\ntime ${at}000000\n${log}`;

const server = await serveSite(join(root, "build-web", "site"));
const browser = await launchBrowser();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const hostKey = async (tab, code) => {
  await tab.key("+ControlLeft");
  await tab.key(code);
  await tab.key("-ControlLeft");
};
// The page's loads so far (timeline.js keeps them), once there are `count`.
const loadsOf = (tab, count) => tab.waitFor(`window.kavdemoTimeline?.loads.length >= ${count} && ` +
  "JSON.stringify(window.kavdemoTimeline.loads)", 60000).then(JSON.parse);
const best = { first: Infinity, again: Infinity, rewind: Infinity, fast: Infinity };
try {
  for (let i = 0; i < repetitions; i++) {
    const tab = await browser.open(server.url);
    await tab.waitFor("document.readyState === 'complete'");
    await tab.evaluate(`localStorage.setItem("kavdemos.state.kavdemo", ${JSON.stringify(state)})`);
    await tab.evaluate(`location.search = "?program=kavdemo&load=1"`);
    await sleep(500);
    best.first = Math.min(best.first, (await loadsOf(tab, 1))[0]);
    await sleep(300);
    await hostKey(tab, "F6");
    best.again = Math.min(best.again, (await loadsOf(tab, 2))[1]);
    await sleep(300);
    await hostKey(tab, "F1");
    best.rewind = Math.min(best.rewind, (await loadsOf(tab, 3))[2]);
    await tab.command("Page.close");

    const brawl = await browser.open(`${server.url}?program=brawl`);
    await brawl.waitFor("document.body && document.body.dataset.running");
    const start = Date.now();
    await hostKey(brawl, "F2");
    await brawl.waitFor("window.kavdemoRun.then(() => true)", 120000);
    best.fast = Math.min(best.fast, Date.now() - start);
    await brawl.command("Page.close");
  }
  console.log(`a state at ${at / 1000} s of the show, from the page's start (?load=1): ${(best.first / 1000).toFixed(2)} s`);
  console.log(`the same with Ctrl+F6 while the show runs: ${(best.again / 1000).toFixed(2)} s`);
  console.log(`Ctrl+F1 there, a rewind by one second: ${(best.rewind / 1000).toFixed(2)} s`);
  console.log(`brawl fast-forwarded from its start to its end (98 s): ${(best.fast / 1000).toFixed(2)} s, ` +
    `${(98000 / best.fast).toFixed(0)}x real time`);
} finally {
  await browser.close();
  server.stop();
  rmSync(out, { recursive: true, force: true });
}
