// node web_player.mjs BUILD: the page as a newcomer meets it, in headless
// Chromium with the web build in build-web (skipped, status 77, without
// either): the picture at 4:3 in every window shape and in fullscreen; keys
// that never stick and follow the picture into fullscreen and out with
// Alt+Enter; the pause button, the touch screen's controls and a gamepad; settings refused above the picture in the address's words; a
// run in virtual time that lets the page breathe and shows how far it got;
// endings on the canvas as the native program's last snapshot shows them,
// read back from the canvas itself; each file in the encoding the browser
// takes; and the cold show light enough to load, then played again offline.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { haveChromium, launchBrowser, serveSite } from "../../scripts/lib/chromium.mjs";

const SKIP = 77;
const build = resolve(process.argv[2] || "build");
const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = join(root, "build-web", "site");
if (!existsSync(join(site, "index.html"))) {
  console.log(`SKIP: no web build in ${site} (scripts/web.sh build makes it; ./check does)`);
  process.exit(SKIP);
}
if (!haveChromium()) {
  console.log("SKIP: chromium is not installed (./check installs it)");
  process.exit(SKIP);
}

const server = await serveSite(site);
const browser = await launchBrowser();
const out = mkdtempSync(join(tmpdir(), "kavdemo-player-"));
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? "ok" : "FAIL"}: ${what}`);
  if (!ok) failures++;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const address = (settings) => server.url + "?" + Object.entries(settings)
  .map(([k, v]) => `${k}=${encodeURIComponent(v).replace(/%2B/g, "+")}`).join("&");
const runOf = (tab) => tab.waitFor("window.kavdemoRun && window.kavdemoRun.then((r) => JSON.stringify(r))", 180000)
  .then(JSON.parse);
const rectOf = (tab, id) => tab.evaluate(`(() => { const r = document.getElementById("${id}").getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height }; })()`);

// The show's key script, as web_snapshots.sh plays it: through every program.
const SHOW_KEYS = readFileSync(join(root, "tests", "scripts", "lib", "show.keys"), "utf8")
  .split(/\s+/).filter((w) => w).join(" ");

try {
  // 4:3 in the page and in fullscreen, whatever the window's shape.
  {
    const tab = await browser.open(address({ program: "pcxshow" }));
    await tab.waitFor("document.body.dataset.running");
    for (const [w, h] of [[1280, 600], [1280, 1024], [390, 844], [1920, 1080], [844, 390]]) {
      await tab.viewport(w, h);
      await tab.evaluate("document.getElementById('player').scrollIntoView()");
      await sleep(100);
      for (const fullscreen of [false, true]) {
        if (fullscreen) await tab.evaluate("document.getElementById('screen-box').requestFullscreen()");
        await sleep(200);
        const r = await rectOf(tab, "screen");
        const fits = r.left >= -0.5 && r.left + r.width <= w + 0.5 && r.top >= -0.5 && r.top + r.height <= h + 0.5;
        check(Math.abs(r.width / r.height - 4 / 3) < 0.01 && fits && r.width >= Math.min(w, 4 / 3 * h) * (fullscreen ? 0.99 : 0.6),
          `${w}x${h}${fullscreen ? " fullscreen" : ""}: the picture is ${r.width.toFixed(0)}x${r.height.toFixed(0)} ` +
          `(${(r.width / r.height).toFixed(3)}) at ${r.left.toFixed(0)},${r.top.toFixed(0)}`);
        if (fullscreen) await tab.evaluate("document.exitFullscreen()");
      }
    }
  }

  // Alt+Enter goes fullscreen and back with the keys still on the picture; a
  // key let go while Ctrl is held is let go on the PC too (Shift would stay
  // down and make the a an A).
  {
    const tab = await browser.open(address({ program: "pcxshow", timeout: 30000 }));
    await tab.waitFor("document.body.dataset.running");
    await sleep(500);
    const fullscreenNow = () => tab.evaluate("document.fullscreenElement?.id || ''");
    const focused = () => tab.evaluate("document.activeElement.id");
    for (const w of ["+AltLeft", "Enter", "-AltLeft"]) await tab.key(w);
    await sleep(300);
    check(await fullscreenNow() === "screen-box" && await focused() === "screen-box",
      "Alt+Enter: the picture fullscreen, with the keyboard");
    for (const w of ["+AltLeft", "Enter", "-AltLeft"]) await tab.key(w);
    await sleep(300);
    check(await fullscreenNow() === "" && await focused() === "screen-box", "Alt+Enter again: back in the page, with the keyboard");
    for (const w of ["+ShiftLeft", "+ControlLeft", "-ShiftLeft", "-ControlLeft"]) {
      await tab.key(w);
      await sleep(100);
    }
    await tab.key("KeyA");
    const run = await runOf(tab);
    check(run.status === 97, `Shift let go while Ctrl was held: the a that follows ends pcxshow with 97 (got ${run.status})`);
  }

  // The pause button stops the clock until a key (which goes no further);
  // the touch screen's controls and a gamepad's buttons are keys too.
  {
    const tab = await browser.open(address({ program: "pcxshow", timeout: 30000 }));
    await tab.waitFor("document.body.dataset.running");
    await sleep(500);
    await tab.evaluate("document.getElementById('pause').click()");
    const paused = await tab.waitFor("/paused/.test(document.getElementById('message').textContent)", 5000).catch(() => false);
    await tab.key("KeyA");
    await sleep(300);
    await tab.key("KeyB");
    const run = await runOf(tab);
    check(paused && run.status === 98, `the pause button paused pcxshow, a went on, b ended it with 98 (got ${run.status})`);
  }
  {
    const tab = await browser.open("about:blank");
    await tab.command("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
    await tab.command("Emulation.setEmitTouchEventsForMouse", { enabled: true, configuration: "mobile" });
    await tab.command("Page.navigate", { url: address({ program: "pcxshow", timeout: 30000 }) });
    await tab.waitFor("document.body && document.body.dataset.running");
    await sleep(500);
    const button = await tab.waitFor(`(() => { const b = document.querySelector('#touch:not([hidden]) button[data-code="Space"]');
      if (!b) return null; const r = b.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`, 5000)
      .catch(() => null);
    if (button) {
      await tab.command("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [button] });
      await sleep(100);
      await tab.command("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }
    const run = await runOf(tab);
    check(button && run.status === 32, `a touch on the on-screen Space ends pcxshow with 32 (got ${run.status})`);
  }
  {
    const tab = await browser.open(address({ program: "pcxshow", timeout: 30000 }));
    await tab.waitFor("document.body.dataset.running");
    await sleep(500);
    // A standard gamepad as the Gamepad API gives it: its B button pressed.
    await tab.evaluate(`(() => {
      const pad = { index: 0, axes: [0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      navigator.getGamepads = () => [pad];
      window.dispatchEvent(new Event("gamepadconnected"));
      setTimeout(() => (pad.buttons[1].pressed = true), 200);
    })()`);
    const run = await runOf(tab);
    check(run.status === 27, `a gamepad's B button is pcxshow's second key, Esc: it ends with 27 (got ${run.status})`);
  }

  // Settings refused in the address's words, above the picture.
  for (const [settings, expected] of [
    [{ program: "pcxshow", keys: "100%" }, /^keys: '100%' is not TIME:VALUE/],
    [{ program: "pcxshow", speed: "fast" }, /^speed: expected 386, 486, 486isa or unlimited, not 'fast'/],
    [{ program: "pcxshow", kyes: "3000:a" }, /^no setting is called 'kyes' \(settings: program keys/],
    [{ program: "pcxshow", snapshots: "1s" }, /^snapshots: expected machine times in milliseconds, not '1s'/],
    [{ program: "pcxshow", headless: "1" }, /^headless=1 .* needs a key script \(keys=\) or a time-out/],
    [{ program: "pcxshw" }, /^no program is called 'pcxshw' \(programs: kavdemo pcxshow/],
  ]) {
    const tab = await browser.open(address(settings));
    const run = await runOf(tab);
    const error = await rectOf(tab, "error");
    const screen = await rectOf(tab, "screen");
    check(expected.test(run.error || "") && !/DEMO_/.test(run.error) && error.height > 0 && error.top + error.height <= screen.top,
      `${address(settings).replace(server.url, "")}: "${(run.error || "").split("\n")[0]}" above the picture`);
  }

  // The time-out ends a run in the address's words too.
  {
    const run = await runOf(await browser.open(address({ program: "pcxshow", timeout: 1500 })));
    check(run.status === 124 && /^timeout: stopped after 1500 ms of real time$/m.test(run.output) && !/DEMO_/.test(run.output),
      `timeout=1500 ends pcxshow with 124 and says "${run.output.trim()}"`);
  }

  // Virtual time gives the page its turns and shows how far it got; the
  // time-out ends it as natively.
  {
    const tab = await browser.open(address({ program: "pcxshow", headless: 1, speed: "486", timeout: 600000 }));
    await tab.waitFor("document.body.dataset.running");
    const seen = await tab.waitFor("/\\d+ s of machine time/.test(document.getElementById('message').textContent) && " +
      "document.getElementById('message').textContent", 20000).catch(() => "");
    check(seen !== "", `a headless run answers the page while it runs and says how far it got ("${seen}")`);
    const t0 = Date.now();
    await tab.evaluate("1");
    check(Date.now() - t0 < 1000, `the page answered in ${Date.now() - t0} ms during the run`);
  }

  // The ending on the canvas, pixel for pixel the native program's last snapshot.
  const endingMatches = async (program, keys) => {
    const native = join(out, `${program}-end.png`);
    try {
      execFileSync(join(build, "bin", program), [], { cwd: join(build, "data"), stdio: "ignore",
        env: { ...process.env, DEMO_HOST: "headless", DEMO_KEYS: keys, DEMO_SNAPSHOT: native } });
    } catch { /* its exit status is not the point here */ }
    const tab = await browser.open(address({ program, headless: 1, keys }));
    await runOf(tab);
    await sleep(200);  // the last frame is painted at the next animation frame
    const png = readFileSync(native).toString("base64");
    const differing = await tab.evaluate(`new Promise((resolve) => {
      const picture = new Image();
      picture.onload = () => {
        const screen = document.getElementById("screen");
        if (screen.width !== picture.width || screen.height !== picture.height)
          return resolve("a " + screen.width + "x" + screen.height + " canvas for a " + picture.width + "x" + picture.height + " snapshot");
        const drawn = document.createElement("canvas");
        drawn.width = picture.width;
        drawn.height = picture.height;
        drawn.getContext("2d").drawImage(picture, 0, 0);
        const a = drawn.getContext("2d").getImageData(0, 0, drawn.width, drawn.height).data;
        const b = screen.getContext("2d").getImageData(0, 0, drawn.width, drawn.height).data;
        let n = 0;
        for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) n++;
        resolve(n);
      };
      picture.src = "data:image/png;base64,${png}";
    })`);
    check(differing === 0, `${program}: the canvas at the end is the native end snapshot (${differing} pixels differ)`);
  };
  await endingMatches("brawl", "");
  await endingMatches("kavdemo", SHOW_KEYS);

  // Each file in the encoding the browser takes (brotli before gzip), which
  // gives back the file itself.
  {
    const wasm = readFileSync(join(site, "tileroll.wasm"));
    for (const [accepted, encoding] of [["gzip, deflate, br", "br"], ["gzip", "gzip"], ["br;q=0, gzip", "gzip"], ["", undefined]]) {
      // Node's own http, which leaves the body as it was sent.
      const { sent, body } = await new Promise((resolve, reject) =>
        get(server.url + "tileroll.wasm", { headers: { "Accept-Encoding": accepted } }, (answer) => {
          const chunks = [];
          answer.on("data", (c) => chunks.push(c)).on("end", () =>
            resolve({ sent: answer.headers["content-encoding"], body: Buffer.concat(chunks) }));
        }).on("error", reject));
      const decoded = sent === "br" ? brotliDecompressSync(body) : sent === "gzip" ? gunzipSync(body) : body;
      check(sent === encoding && decoded.equals(wasm),
        `Accept-Encoding '${accepted}': tileroll.wasm sent as ${sent ?? "itself"} (${body.length} bytes), the file once decoded`);
    }
  }

  // The show cold, then offline from what the page kept.
  {
    const cold = await launchBrowser();
    const before = server.bytesSent();
    try {
      const tab = await cold.open(address({ program: "kavdemo", headless: 1, keys: SHOW_KEYS }));
      const run = await runOf(tab);
      await tab.waitFor("navigator.serviceWorker.ready.then(() => true)");
      await sleep(1000);
      const bytes = server.bytesSent() - before;
      check(run.status === 0 && bytes < 2_000_000, `the cold show took ${bytes} bytes on the wire (under 2 000 000), status ${run.status}`);
      server.stop();
      const offline = await cold.open(address({ program: "pcxshow", headless: 1, keys: "3000:A" }));
      const again = await runOf(offline);
      check(again.status === 65, `offline, from what the page kept, pcxshow ends with 65 (got ${again.status})`);
    } finally {
      await cold.close();
    }
  }
} catch (error) {
  check(false, error.stack || String(error));
} finally {
  server.stop();
  await browser.close();
  rmSync(out, { recursive: true, force: true });
}
console.log(failures ? `${failures} failed` : "the page played as it should everywhere");
process.exit(failures ? 1 : 0);
