// For the browser tests (tests/scripts/web_*.mjs): the page of the web build
// served on 127.0.0.1 and run through scripts/page_run.mjs in headless
// Chromium. A test that cannot run here skips with status 77, which ctest
// reports as skipped (and ./check counts as a failure).
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { siteServer } from "../../../scripts/web_server.mjs";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
export const site = join(root, "build-web", "site");

export function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(77);
}

// Skips unless the web build, Chromium and every named tool are here.
export function needPage(...tools) {
  if (!existsSync(join(site, "index.html"))) skip(`no web build in ${site} (scripts/web.sh build makes it; ./check does)`);
  for (const tool of [process.env.CHROMIUM || "chromium", ...tools])
    if (spawnSync("sh", ["-c", `command -v "${tool}"`]).status !== 0) skip(`${tool} is not installed (./check installs it)`);
}

// The site on a free port, served as ./demo web serves it
// (scripts/web_server.mjs): { url, close }.
export function servePage() {
  const server = siteServer(site);
  return new Promise((done) =>
    server.listen(0, "127.0.0.1", () =>
      done({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

// One run of the page at URL (scripts/page_run.mjs): its status, output and
// the snapshots it handed back, written into OUTDIR. Throws when the page
// gave no result.
// (Asynchronous: this process serves the page meanwhile.)
export function runPage(url, outDir, env = {}) {
  const run = spawn(process.execPath, [join(root, "scripts", "page_run.mjs"), url, outDir],
    { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  let stdout = "", stderr = "";
  run.stdout.on("data", (d) => (stdout += d));
  run.stderr.on("data", (d) => (stderr += d));
  return new Promise((done, failed) =>
    run.on("close", (status) =>
      status === 0 ? done(JSON.parse(stdout)) : failed(new Error(`the page gave no result (${url}): ${stderr}`))));
}

// The pixels that differ between two pictures (ImageMagick's compare).
export function differingPixels(a, b) {
  try {
    execFileSync("compare", ["-metric", "AE", a, b, "null:"], { stdio: "pipe" });
    return 0;
  } catch (error) {
    return Number(String(error.stderr).trim()) || String(error.stderr).trim();
  }
}
