// node web_timeline.mjs BUILD: the run's time at the user's command in the
// page (headless Chromium, the web build in build-web, in real time; skipped,
// status 77, without either), against the native programs of BUILD:
// - tilespin steered by keys, saved (Ctrl+F5), rewound (Ctrl+F1), loaded
//   (Ctrl+F6), switched to the next speed (Ctrl+F3), paused and stepped a
//   frame back (Ctrl+F1) and fast-forwarded (Ctrl+F2): the page's key log, replayed
//   natively headless, gives the same pictures at the same machine times as
//   the page's run showed last, and its saved state loads natively;
// - the host keys never reach the PC (pcxshow, which any key ends, goes on),
//   and Ctrl+F4 ends the run with 130, logged as its stop;
// - a state of the show late in its run, made natively, loaded in the page
//   from the browser's storage (?load=1): the pictures after it are the
//   native run's, and the wall time of the load is printed; saved again
//   there, the show's state loads natively to the same pictures.
// - a state that is none, refused above the picture with 64.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser } from "../../scripts/lib/chromium.mjs";
import { differingPixels, needPage, root, servePage } from "./lib/page.mjs";

needPage("compare");
const build = resolve(process.argv[2] || "build");
const server = await servePage();
const browser = await launchBrowser();
const out = mkdtempSync(join(tmpdir(), "web-timeline-"));
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? "ok" : "FAIL"}: ${what}`);
  if (!ok) failures++;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const runOf = (tab) => tab.waitFor("window.kavdemoRun && window.kavdemoRun.then((r) => JSON.stringify(r))", 180000)
  .then(JSON.parse);
const hostKey = async (tab, code) => {
  await tab.key("+ControlLeft");
  await tab.key(code);
  await tab.key("-ControlLeft");
};
// The native program headless with `env`, in the data folder.
const native = (program, env) => spawnSync(join(build, "bin", program), [],
  { cwd: join(build, "data"), env: { ...process.env, DEMO_HOST: "headless", ...env }, encoding: "utf8" });
// The page's last picture of each name (a loaded run takes its snapshots
// again) against the native program's at the same machine time.
const sameSnapshots = (run, program, env, what) => {
  const last = new Map(run.snapshots.map((s) => [s.name, s.png]));
  const times = [...last.keys()].map((name) => name.match(/-(\d+)\.png$/)[1]);
  native(program, { ...env, DEMO_SNAPSHOTS: times.map((t) => `${t}:${join(out, `native-${program}-${t}.png`)}`).join(" ") });
  const differing = times.filter((t) => {
    const page = join(out, `page-${program}-${t}.png`);
    writeFileSync(page, Buffer.from(last.get(`${program}-${t}.png`), "base64"));
    return differingPixels(page, join(out, `native-${program}-${t}.png`)) !== 0;
  });
  check(times.length > 0 && differing.length === 0,
    `${what}: ${times.length} pictures, ${differing.length ? "differing at " + differing.join(" ") + " ms" : "all the same"}`);
};

try {
  // tilespin: keys, a save, a rewind, a load and fast-forward, then Esc.
  {
    const snapshots = Array.from({ length: 60 }, (_, i) => (i + 1) * 250).join("%20");
    const tab = await browser.open(`${server.url}?program=tilespin&snapshots=${snapshots}`);
    await tab.waitFor("document.body.dataset.running");
    await tab.evaluate("localStorage.clear()");
    await sleep(500);
    await tab.key("+Numpad4");
    await sleep(500);
    await tab.key("-Numpad4");
    await hostKey(tab, "F5");
    await tab.key("+Numpad6");
    await sleep(1200);
    await tab.key("-Numpad6");
    await hostKey(tab, "F1");
    await sleep(800);
    await tab.key("+Numpad5");
    await sleep(600);
    await tab.key("-Numpad5");
    await hostKey(tab, "F6");
    await sleep(800);
    const loadedAt = Date.now();
    await hostKey(tab, "F3");
    await tab.key("+Numpad6");
    await sleep(400);
    await tab.key("-Numpad6");
    // Paused, a frame back: the run loaded there pauses again.
    await tab.key("Pause");
    await sleep(300);
    await hostKey(tab, "F1");
    await tab.waitFor("window.kavdemoTimeline.loads.length === 3 && /paused/.test(document.getElementById('message').textContent)");
    await tab.key("Pause");
    await tab.key("+Numpad4");
    await sleep(400);
    await tab.key("-Numpad4");
    await hostKey(tab, "F2");
    await sleep(800);
    await hostKey(tab, "F2");
    const stored = await tab.evaluate("localStorage.getItem('kavdemos.state.tilespin')");
    await tab.key("Escape");
    const run = await runOf(tab);
    const wall = Date.now() - loadedAt;
    check(run.status === 0 && run.loads.length === 3, `tilespin ended with ${run.status} after ${run.loads.length} loads ` +
      `(a rewind, a load and a frame back: ${run.loads.map((ms) => ms.toFixed(0) + " ms").join(", ")})`);
    const log = run.keyLog;
    writeFileSync(join(out, "tilespin.keylog"), log);
    // (the rewound run's keypad 5 went with it when the saved state was loaded)
    check(/^clock=\d+$/m.test(log) && /:\+kp6$/m.test(log) && /:\+kp4$/m.test(log) && /:\+esc$/m.test(log) &&
      /:speed=486isa$/m.test(log) && !/:[+-](f\d+|pause)$/m.test(log),
      "the key log holds the clock, the PC's keys and the speed switched from 486 to 486isa, and no host key");
    const escAt = Number(log.match(/^([\d.]+):\+esc$/m)[1]);
    const savedAt = Number(stored.match(/^time (\d+)$/m)[1]) / 1e6;
    check(escAt - savedAt > wall + 2000, `fast-forward: ${((escAt - savedAt) / 1000).toFixed(1)} s of machine time ` +
      `from the load to Esc in ${(wall / 1000).toFixed(1)} s of wall time`);
    sameSnapshots(run, "tilespin", { DEMO_KEYS: "@" + join(out, "tilespin.keylog") },
      "the page's run and its key log replayed natively");
    writeFileSync(join(out, "tilespin.state"), stored);
    const loaded = native("tilespin", { DEMO_LOAD: join(out, "tilespin.state"), DEMO_TIMEOUT: String(Math.ceil(savedAt) + 500) });
    check(loaded.status === 124, `the page's saved state (at ${savedAt.toFixed(0)} ms) loads natively: ${loaded.status} ${loaded.stderr.trim()}`);
  }

  // pcxshow ends at any key the PC takes: the host keys are not the PC's.
  {
    const tab = await browser.open(`${server.url}?program=pcxshow`);
    await tab.waitFor("document.body.dataset.running");
    await sleep(500);
    for (const code of ["F5", "F2", "F2"]) await hostKey(tab, code);
    await sleep(500);
    const still = await tab.evaluate("document.getElementById('state').textContent");
    await hostKey(tab, "F4");
    const run = await runOf(tab);
    check(still === "running" && run.status === 130 && /:stop\n$/.test(run.keyLog),
      `pcxshow ran on through Ctrl+F5 and Ctrl+F2 (${still}) and Ctrl+F4 ended it with ${run.status}, its log with a stop`);
  }

  // A state that is none is refused above the picture, as DEMO_LOAD refuses it.
  {
    const tab = await browser.open(server.url);
    await tab.waitFor("document.readyState === 'complete'");
    await tab.evaluate(`localStorage.setItem("kavdemos.state.fieldwalk", "kavdemos state 1\\nprogram intro\\n")`);
    await tab.evaluate(`location.search = "?program=fieldwalk&load=1"`);
    await sleep(500);
    const run = await runOf(tab);
    check(run.status === 64 && /^load: cannot load '\/fieldwalk\.state': .*no 'speed' line/m.test(run.error) && !/DEMO_/.test(run.error),
      `a state without its speed is refused with ${run.status}: "${run.error}"`);
  }

  // A late point of the show, loaded from the browser's storage.
  {
    const keys = readFileSync(join(root, "tests", "scripts", "lib", "show.keys"), "utf8").split(/\s+/).filter((w) => w).join(" ");
    const at = 110000;
    native("kavdemo", { DEMO_KEYS: keys, DEMO_KEYLOG: join(out, "show.keylog"), DEMO_TIMEOUT: String(at) });
    const log = readFileSync(join(out, "show.keylog"), "utf8").replace(/^.*:stop\n/m, "");
    writeFileSync(join(out, "show.keys"), log);
    const state = `kavdemos state 1\nprogram kavdemo\nspeed 486\ntime ${at}000000\n${log}`;
    const tab = await browser.open(server.url);
    await tab.waitFor("document.readyState === 'complete'");
    await tab.evaluate(`localStorage.setItem("kavdemos.state.kavdemo", ${JSON.stringify(state)})`);
    await tab.evaluate(`location.search = "?program=kavdemo&load=1&snapshots=${at + 500}%20${at + 3000}"`);
    await sleep(500);
    // Saved again once there: the show's state, its log every module's.
    await tab.waitFor("window.kavdemoTimeline?.loads.length > 0");
    await hostKey(tab, "F5");
    await tab.waitFor(`!/^time ${at}000000$/m.test(localStorage.getItem("kavdemos.state.kavdemo"))`);
    const saved = await tab.evaluate(`localStorage.getItem("kavdemos.state.kavdemo")`);
    const run = await runOf(tab);
    check(run.status === 0 && run.loads.length === 1, `the show loaded at ${at / 1000} s and ended with ${run.status}: ` +
      `the load took ${run.loads.map((ms) => (ms / 1000).toFixed(2) + " s").join(", ")} of wall time from the page's start`);
    sameSnapshots(run, "kavdemo",
      { DEMO_KEYS: "@" + join(out, "show.keys") }, "the show after the load and the native show");
    writeFileSync(join(out, "saved.state"), saved);
    const savedAt = Number(saved.match(/^time (\d+)$/m)[1]) / 1e6;
    const later = { snapshots: run.snapshots.filter((s) => s.name === `kavdemo-${at + 3000}.png`) };
    check(savedAt < at + 3000, `the show saved in the page at ${savedAt.toFixed(0)} ms`);
    sameSnapshots(later, "kavdemo", { DEMO_LOAD: join(out, "saved.state") }, "the show's state saved in the page, loaded natively");
  }
} catch (error) {
  check(false, error.stack);
} finally {
  await browser.close();
  server.close();
  if (failures === 0) rmSync(out, { recursive: true, force: true });
  else console.log(`kept: ${out}`);
}
process.exit(failures > 0 ? 1 : 0);
