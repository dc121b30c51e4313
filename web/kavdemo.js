// The page around the program modules: the list of programs, and the player
// that runs one (?program=NAME) on a machine of its own, its screen in the
// canvas, the page's keys as the PC's keys. The address carries the settings
// a native program takes from its environment; the module checks them as a
// native program does.
"use strict";

const PROGRAMS = [
  { name: "kavdemo", module: "show", show: true,
    does: "the whole suite, as a period PC would play KAVDEMO.BAT: the programs one after another on one screen, each handing it to the next",
    keys: "each program's own keys while it runs (below); at the end the prompt stays on the text screen" },
  { name: "pcxshow", does: "a band of \"kavdemo.pcx\" rolls behind a mask cut from the same picture while four palette entries turn",
    keys: "any key ends the show; the exit status is the key's character code (0 for an arrow or function key)" },
  { name: "tileroll", does: "a 50x50 tile map seen as a slanted floor that turns and glides",
    keys: "keypad 4 and 6 turn, keypad 5 (held) accelerates, the view coasts to a stop when it is let go; Esc ends. Without a keypad: Left, Right and Up",
    keymap: "up=kp5 left=kp4 right=kp6" },
  { name: "tilespin", does: "the same view drawn through an off-screen tile grid, so it glides pixel by pixel",
    keys: "keypad 4 and 6 turn, keypad 5 (held) accelerates; Esc ends. Without a keypad: Left, Right and Up",
    keymap: "up=kp5 left=kp4 right=kp6" },
  { name: "intro", does: "the makers' introduction: walk through the village among fifteen wanderers; the one you face tells you about the team",
    keys: "the cursor keys or keypad 4, 6, 8, 2 walk; Space facing a wanderer makes it speak, each press its next line; walk out of the village to end" },
  { name: "fieldwalk", does: "one character walks tile by tile over a field; the gate and the cave are its two exits",
    keys: "the arrow keys or keypad 4, 6, 8, 2 walk while held; the gate ends it with status 1, the cave with status 2. From the start walk down the path first" },
  { name: "brawl", does: "four fighters take turns hopping at a bound captive and questioning it in Korean, then the closing texts",
    keys: "none: it plays to the end (about 98 seconds) and prints how long the show took" },
];

const $ = (id) => document.getElementById(id);

function listPrograms() {
  for (const p of PROGRAMS) {
    const row = $("program-list").insertRow();
    const link = document.createElement("a");
    link.href = "?program=" + p.name;
    link.textContent = p.name;
    row.insertCell().append(link);
    row.insertCell().textContent = p.does;
    row.insertCell().textContent = p.keys;
  }
}

// The environment of a run, from the page's address. Snapshots are named
// after the program and the time: NAME-T.png, NAME-end.png.
// A program of the show steers with `keysOf`'s key map.
function environmentFrom(params, program, keysOf = program) {
  const env = { DEMO_HOST: params.get("headless") === "1" ? "headless" : "window" };
  if (params.has("keys")) env.DEMO_KEYS = params.get("keys");
  if (params.has("snapshots"))
    env.DEMO_SNAPSHOTS = params.get("snapshots").split(/[\s,]+/).filter((t) => t)
      .map((t) => `${t}:/snapshots/${program.name}-${t}.png`).join(" ");
  if (params.get("snapshot") === "1") env.DEMO_SNAPSHOT = `/snapshots/${program.name}-end.png`;
  for (const [param, variable] of [["speed", "DEMO_SPEED"], ["timeout", "DEMO_TIMEOUT"], ["keymap", "DEMO_KEYMAP"]])
    if (params.has(param)) env[variable] = params.get(param);
  // As ./demo does: the rotating views steer with the cursor keys too,
  // unless the address gives a key map of its own (even an empty one).
  if (!params.has("keymap") && keysOf.keymap) env.DEMO_KEYMAP = keysOf.keymap;
  return env;
}

// The keys the canvas hears, queued for the machine, which takes them at its
// next turn. The browser's own repeats are dropped (the PC's keyboard repeats
// by itself); losing the focus lets go of every key held, so none sticks.
function keyboard(canvas, onFullscreen) {
  const queue = [];
  const held = new Set();
  const onKey = (e, down) => {
    if (e.code === "Enter" && e.altKey) {
      if (down && !e.repeat) onFullscreen();
      e.preventDefault();
      return;
    }
    // The browser keeps its shortcuts (Ctrl+R, Ctrl+W...) and its own keys.
    if ((e.ctrlKey || e.metaKey) && !e.code.startsWith("Control")) return;
    if (e.code === "F12" || e.code === "F5") return;
    e.preventDefault();
    if (down === held.has(e.code)) return;
    down ? held.add(e.code) : held.delete(e.code);
    queue.push({ code: e.code, down });
  };
  const releaseAll = () => {
    for (const code of held) queue.push({ code, down: false });
    held.clear();
  };
  canvas.addEventListener("keydown", (e) => onKey(e, true));
  canvas.addEventListener("keyup", (e) => onKey(e, false));
  canvas.addEventListener("blur", releaseAll);
  window.addEventListener("blur", releaseAll);
  document.addEventListener("visibilitychange", () => document.hidden && releaseAll());
  return () => queue.shift() || null;
}

// A picture the module handed over (8-bit RGB rows) as a PNG data address.
function pngOf(width, height, rgb) {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const image = new ImageData(width, height);
  for (let i = 0, o = 0; i < rgb.length; i += 3, o += 4) {
    image.data[o] = rgb[i];
    image.data[o + 1] = rgb[i + 1];
    image.data[o + 2] = rgb[i + 2];
    image.data[o + 3] = 255;
  }
  canvas.getContext("2d").putImageData(image, 0, 0);
  return canvas.toDataURL("image/png");
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error("cannot load " + src));
    document.body.append(script);
  });
}

// Runs one program's module once, with `env` for its environment; `page`
// takes its frames, text, messages and snapshots and gives it the keys.
// main's command line in the module's memory: the program's name alone.
function commandLine(module, name) {
  const argv = module._malloc(8);
  module.setValue(argv, module.allocateUTF8(name), "*");
  module.setValue(argv + 4, 0, "*");
  return argv;
}

// Resolves with its exit status, how long the page took from its start until
// main started, how long main ran, and the show it ended with (the bytes of
// its PageShow). A program's module is loaded as a script that defines the
// factory kavdemoProgram, so programs run one after another in the same page.
// With `page.show` (the bytes another module ended with) the program goes on
// with that machine, in show time, instead of one of its own. With
// `page.textScreen` what it prints also goes onto the text screen, as DOS's
// console shows it. `page.runProgram(name, show)`, for the runner's module,
// runs a program of the show on its machine (`show.read()`, `show.write(bytes)`)
// and resolves with its status.
async function runModule(name, env, page) {
  await loadScript(name + ".js");
  let mainStarted = 0;
  let module = null;
  let showAt = 0;
  let showSize = 0;
  const show = {
    read: () => module.HEAPU8.slice(showAt, showAt + showSize),
    write: (bytes) => module.HEAPU8.set(bytes, showAt),
  };
  // Emscripten hands over what the program prints a line at a time.
  const output = (text) => {
    page.print(text);
    if (page.textScreen) module.ccall("kavdemoConsoleWrite", null, ["string"], [text + "\n"]);
  };
  return new Promise((resolve) => {
    const finish = (status) => resolve({ status, loadMs: mainStarted, runMs: performance.now() - mainStarted,
      show: showSize ? show.read() : null });
    kavdemoProgram({
      preRun: [(m) => {
        module = m;
        Object.assign(module.ENV, env);
        module.FS.mkdir("/snapshots");
      }],
      // main is called here, as an asynchronous call: once it has waited (given
      // the page its turn), what it returns comes back through the promise.
      noInitialRun: true,
      onRuntimeInitialized() {
        showAt = this._kavdemoShowAddress();
        showSize = this._kavdemoShowSize();
        if (page.show) {
          show.write(page.show);
          this._kavdemoJoinShow();
        }
        mainStarted = performance.now();
        page.started();
        Promise.resolve(this.ccall("main", "number", ["number", "number"], [1, commandLine(this, name)], { async: true }))
          .then((status) => this._exit(status), () => {});
      },
      print: output,
      printErr: output,
      showFrame: page.showFrame,
      nextKey: page.nextKey,
      onHostMessage: page.message,
      onSnapshot: page.snapshot,
      hasProgram: (program) => PROGRAMS.some((p) => p.name === program && !p.show),
      runProgram: (program) => page.runProgram(program, show),
      // Every way out of the program (main's return through exit, exit from
      // anywhere inside it) ends here, whether or not a call is still pending.
      quit: (status, toThrow) => {
        finish(status);
        throw toThrow;
      },
      onAbort: (what) => {
        page.print(`${name}: stopped: ${what}`);
        finish("abort");
      },
    });
  });
}

// The canvas as the monitor's glass: each frame the module hands over is
// painted at the browser's next animation frame.
function screenOf(canvas) {
  const context = canvas.getContext("2d");
  let image = context.createImageData(canvas.width, canvas.height);
  let painting = false;
  return (rgba, width, height) => {
    if (image.width !== width || image.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
    }
    image.data.set(rgba);
    if (painting) return;
    painting = true;
    requestAnimationFrame(() => {
      painting = false;
      context.putImageData(image, 0, 0);
    });
  };
}

// The player: runs the program the address names; resolves with what a
// test needs: the run, the text it printed and its snapshots (PNG, base64).
async function play(program, params) {
  const canvas = $("screen");
  const headless = params.get("headless") === "1";
  const fullscreen = () => (document.fullscreenElement ? document.exitFullscreen() : $("screen-box").requestFullscreen());
  $("fullscreen").onclick = fullscreen;
  const snapshots = [];
  const page = {
    started: () => {
      $("state").textContent = headless ? "running in virtual time..." : "running";
      document.body.dataset.running = program.name;
      canvas.focus();
    },
    print: (text) => ($("output").textContent += text + "\n"),
    showFrame: screenOf(canvas),
    nextKey: keyboard(canvas, fullscreen),
    message: (text) => ($("message").textContent = text),
    snapshot: (path, width, height, rgb) => {
      const name = path.split("/").pop();
      const png = pngOf(width, height, rgb);
      snapshots.push({ name, png: png.slice(png.indexOf(",") + 1) });
      const figure = document.createElement("figure");
      figure.innerHTML = `<a download="${name}" href="${png}"><img src="${png}" alt="${name}"></a><figcaption>${name}</figcaption>`;
      $("snapshots").append(figure);
    },
    textScreen: !program.show,
    // The show's programs, each on the machine the one before left.
    runProgram: async (name, show) => {
      const next = PROGRAMS.find((p) => p.name === name);
      $("title").textContent = `${program.name}: ${name}`;
      const run = await runModule(name, environmentFrom(params, program, next), { ...page, textScreen: true, show: show.read() });
      $("title").textContent = program.name;
      show.write(run.show);
      return typeof run.status === "number" ? run.status : 134;  // an abort, as SIGABRT's end
    },
  };
  const run = await runModule(program.module || program.name, environmentFrom(params, program), page);
  $("state").textContent = `ended with status ${run.status}` + (headless ? ` after ${run.runMs.toFixed(0)} ms` : "");
  return { ...run, output: $("output").textContent, snapshots };
}

// The address's settings. A key script's "+" stays a "+" (form encoding
// would make it a space), so the address takes DEMO_KEYS's syntax as it is.
function addressSettings(query) {
  const params = new Map();
  for (const pair of query.replace(/^\?/, "").split("&").filter((p) => p)) {
    const equals = pair.indexOf("=");
    const name = equals < 0 ? pair : pair.slice(0, equals);
    params.set(decodeURIComponent(name), equals < 0 ? "" : decodeURIComponent(pair.slice(equals + 1)));
  }
  return params;
}

listPrograms();
const params = addressSettings(location.search);
if (params.has("program")) {
  const program = PROGRAMS.find((p) => p.name === params.get("program"));
  $("player").hidden = false;
  $("again").onclick = () => location.reload();
  if (program) {
    $("title").textContent = program.name;
    $("keys").textContent = "Keys: " + program.keys;
    document.title = "kavdemos: " + program.name;
    window.kavdemoRun = play(program, params);
  } else {
    $("state").textContent = `no program '${params.get("program")}' (programs: ${PROGRAMS.map((p) => p.name).join(", ")})`;
    window.kavdemoRun = Promise.resolve({ status: "no such program" });
  }
}
