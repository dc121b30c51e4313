// The page's keys in a real browser (headless Chromium, the web build in
// build-web, in real time): keys go to the PC as the physical keys their
// KeyboardEvent.code names, so the keypad's 8 and the cursor block's Up stay
// apart, Shift makes a capital, and losing the focus lets go of every key
// held. pcxshow's exit status is the character code of the key that ends it.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { needPage, runPage, servePage } from "./lib/page.mjs";

needPage();
const page = await servePage();
const out = mkdtempSync(join(tmpdir(), "web-keys-"));
const cases = [
  [97, "KeyA", "a"],
  [65, "+ShiftLeft KeyA -ShiftLeft", "Shift and a: A"],
  [56, "Numpad8", "the keypad's 8, Num Lock on"],
  [0, "ArrowUp", "the cursor block's Up, an extended key"],
  [97, "+ShiftLeft blur KeyA", "Shift let go when the page lost the focus"],
];
let failures = 0;
for (const [expected, keys, why] of cases) {
  try {
    const { status } = await runPage(`${page.url}?program=pcxshow&timeout=30000`, out, { PAGE_KEYS: keys });
    if (status === expected) console.log(`${keys}: ${expected} (${why})`);
    else {
      console.log(`FAIL: ${keys}: pcxshow ended with ${status}, expected ${expected} (${why})`);
      failures++;
    }
  } catch (error) {
    console.log(`FAIL: ${keys}: ${error.message}`);
    failures++;
  }
}
page.close();
rmSync(out, { recursive: true, force: true });
process.exit(failures > 0 ? 1 : 0);
