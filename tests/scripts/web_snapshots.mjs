// The programs in a real browser (headless Chromium, the web build in
// build-web) run the same key scripts as the native programs headless, in
// virtual time: the same exit status, the same text, and snapshots at the same
// machine times the same pixel for pixel.
import { spawnSync } from "node:child_process";
import { closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { differingPixels, needPage, runPage, servePage } from "./lib/page.mjs";

const build = process.argv[2];
needPage("compare");
const page = await servePage();
const out = mkdtempSync(join(tmpdir(), "web-snapshots-"));
let failures = 0;
const fail = (why) => {
  console.log(`FAIL: ${why}`);
  failures++;
};

async function same(program, keys, times) {
  const native = join(out, `native-${program}`), web = join(out, `web-${program}`);
  mkdirSync(native);
  mkdirSync(web);
  const snapshots = times.map((t) => `${t}:${join(native, `${program}-${t}.png`)}`).join(" ");
  // Standard output and error into one file, in the order they were
  // written, as the page shows both.
  const text = join(native, "output.txt");
  const textFile = openSync(text, "w");
  const run = spawnSync(join(build, "bin", program), {
    cwd: join(build, "data"), stdio: ["ignore", textFile, textFile],
    env: { ...process.env, DEMO_HOST: "headless", DEMO_KEYS: keys, DEMO_SNAPSHOTS: snapshots,
      DEMO_SNAPSHOT: join(native, `${program}-end.png`) },
  });
  closeSync(textFile);
  const query = Object.entries({ program, headless: "1", snapshot: "1", keys, snapshots: times.join(" ") })
    .map(([name, value]) => `${name}=${encodeURIComponent(value)}`).join("&");
  let result;
  try {
    result = await runPage(`${page.url}?${query}`, web);
  } catch (error) {
    return fail(`${program}: ${error.message}`);
  }
  if (result.status !== run.status)
    fail(`${program}: the page ended with status ${result.status}, the native program with ${run.status}`);
  const nativeText = readFileSync(text, "utf8");
  if (result.output !== nativeText)
    fail(`${program}: the page printed other text than the native program:\n--- native\n${nativeText}\n--- page\n${result.output}`);
  for (const name of [...times, "end"]) {
    const picture = `${program}-${name}.png`;
    if (!existsSync(join(web, picture))) fail(`${program}: the page handed back no ${picture}`);
    else {
      const differ = differingPixels(join(native, picture), join(web, picture));
      if (differ !== 0) fail(`${program}: ${picture} differs from the native snapshot in ${differ} pixels`);
    }
  }
  console.log(`${program}: status ${run.status}, ${times.length + 1} snapshots compared`);
}

// Any key ends the show with its character code (A: 65).
await same("pcxshow", "3000:A", [1000, 2000]);
// Turning both ways and accelerating; Esc ends it.
await same("tileroll", "100:+kp4 100:+kp5 1500:-kp4 1600:+kp6 2600:-kp6 2600:-kp5 3000:esc", [500, 1200, 2500]);
// fieldwalk's walk to the gate (status 1).
await same("fieldwalk", "300:+down 1000:-down 1020:+left 1700:-left 1720:+up 2900:-up 2920:+right 3500:-right " +
  "3520:+up 4400:-up 4420:+left 5000:-left 5020:+up", [1000, 3000, 5000]);
// The battle to its end in text mode, with its timing line on the text screen.
await same("brawl", "", [20000, 60000, 95000]);
// The show: KAVDEMO.BAT on one machine, the script (lib/show.keys) and the
// snapshots in show time: pcxshow ended by Space (32: on to intro), intro on
// the mode pcxshow left, fieldwalk to the cave, tileroll and tilespin steered
// and ended by Esc, pcxshow again (B), brawl; the end is the text screen with
// the timing line and the prompt.
await same("kavdemo", readFileSync(join(dirname(fileURLToPath(import.meta.url)), "lib", "show.keys"), "utf8").trim().split(/\s+/).join(" "),
  [1900, 2100, 4500, 13500, 18700]);

page.close();
rmSync(out, { recursive: true, force: true });
if (failures === 0) console.log("every page run matched its native run");
process.exit(failures > 0 ? 1 : 0);
