// The page around the program modules: the list of programs, and the player
// that runs one (?program=NAME) on a machine of its own, its screen in the
// canvas, the page's keys, touches and gamepads as the PC's keys (input.js).
// The address carries the settings a native program takes from its
// environment; the module checks their values as a native program does.
"use strict";

const PROGRAMS = [
  { name: "kavdemo", module: "show", show: true,
    does: "the whole suite, as a period PC would play KAVDEMO.BAT: the programs one after another on one screen, each handing it to the next",
    keys: "each program's own keys while it runs (below); at the end the prompt stays on the text screen" },
  { name: "pcxshow",
    does: "a band of \"kavdemo.pcx\" rolls behind a mask cut from the same picture while four palette entries turn",
    keys: "any key ends the show; the exit status is the key's character code (0 for an arrow or function key)" },
  { name: "tileroll", does: "a 50x50 tile map seen as a slanted floor that turns and glides",
    keys: "keypad 4 and 6 turn, keypad 5 (held) accelerates, the view coasts to a stop when it is let go; Esc ends. Without a keypad: Left, Right and Up" },
  { name: "tilespin", does: "the same view drawn through an off-screen tile grid, so it glides pixel by pixel",
    keys: "keypad 4 and 6 turn, keypad 5 (held) accelerates; Esc ends. Without a keypad: Left, Right and Up" },
  { name: "intro",
    does: "the makers' introduction: walk through the village among fifteen wanderers; the one you face tells you about the team",
    keys: "the cursor keys or keypad 4, 6, 8, 2 walk; Space facing a wanderer makes it speak, each press its next line; walk out of the village to end" },
  { name: "fieldwalk", does: "one character walks tile by tile over a field; the gate and the cave are its two exits",
    keys: "the arrow keys or keypad 4, 6, 8, 2 walk while held; the gate ends it with status 1, the cave with status 2. From the start walk down the path first" },
  { name: "brawl",
    does: "four fighters take turns hopping at a bound captive and questioning it in Korean, then the closing texts",
    keys: "none: it plays to the end (about 98 seconds) and prints how long the show took" },
];

const $ = (id) => document.getElementById(id);

function listPrograms() {
  for (const p of PROGRAMS) {
    const row = $("program-list").insertRow();
    const link = document.createElement("a");
    link.href = "?program=" + p.name;
    const picture = document.createElement("img");
    picture.src = `thumbnails/${p.name}.png`;
    picture.alt = p.name;
    picture.loading = "lazy";
    link.append(picture, p.name);
    row.insertCell().append(link);
    row.insertCell().textContent = p.does;
    row.insertCell().textContent = p.keys;
  }
}

// The settings the address takes, and the environment variable each one
// stands for where the program reads it as it is.
const ADDRESS_SETTINGS = {
  program: null, keys: "DEMO_KEYS", snapshots: null, snapshot: null, headless: null, load: null,
  speed: "DEMO_SPEED", timeout: "DEMO_TIMEOUT", keymap: "DEMO_KEYMAP", captions: "DEMO_CAPTIONS",
};

// The address's settings. A key script's "+" stays a "+" (form encoding
// would make it a space), so the address takes the key script's syntax as
// it is; a "%" that starts no escape stays a "%".
function addressSettings(query) {
  const params = new Map();
  const decoded = (text) => {
    try {
      return decodeURIComponent(text);
    } catch {
      return text;
    }
  };
  for (const pair of query.replace(/^\?/, "").split("&").filter((p) => p)) {
    const equals = pair.indexOf("=");
    const name = decoded(equals < 0 ? pair : pair.slice(0, equals));
    params.set(name, equals < 0 ? "" : decoded(pair.slice(equals + 1)));
  }
  return params;
}

// What is wrong with the address's settings, in the address's terms (the
// module checks the values it takes as they are, and says so in the same
// terms).
function settingErrors(params) {
  const errors = [];
  for (const name of params.keys())
    if (!(name in ADDRESS_SETTINGS))
      errors.push(`no setting is called '${name}' (settings: ${Object.keys(ADDRESS_SETTINGS).join(" ")})`);
  for (const flag of ["snapshot", "headless", "load"])
    if (params.has(flag) && !["0", "1"].includes(params.get(flag)))
      errors.push(`${flag}: expected 1 or 0, not '${params.get(flag)}'`);
  if (params.get("load") === "1" && params.has("program") && !localStorage.getItem(storedStateKey(params.get("program"))))
    errors.push(`load: no state of ${params.get("program")} is saved in this browser (Ctrl+F5 saves one)`);
  if (params.has("snapshots"))
    for (const t of params.get("snapshots").split(/[\s,]+/).filter((t) => t))
      if (!/^\d{1,9}$/.test(t)) errors.push(`snapshots: expected machine times in milliseconds, not '${t}'`);
  if (params.get("headless") === "1" && !params.has("keys") && !params.has("timeout") && params.get("load") !== "1")
    errors.push("headless=1 runs in virtual time as fast as it goes and needs a key script (keys=) or " +
      "a time-out (timeout=) to end: for example &keys=3000:esc or &timeout=10000");
  return errors;
}

// The environment of a run, from the page's address. Snapshots are named
// after the program and the time: NAME-T.png, NAME-end.png.
function environmentFrom(params, program) {
  const env = { DEMO_HOST: params.get("headless") === "1" ? "headless" : "window" };
  if (params.has("snapshots"))
    env.DEMO_SNAPSHOTS = params.get("snapshots").split(/[\s,]+/).filter((t) => t)
      .map((t) => `${t}:/snapshots/${program.name}-${t}.png`).join(" ");
  if (params.get("snapshot") === "1") env.DEMO_SNAPSHOT = `/snapshots/${program.name}-end.png`;
  for (const [setting, variable] of Object.entries(ADDRESS_SETTINGS))
    if (variable && params.has(setting)) env[variable] = params.get(setting);
  return env;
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

// What a run needs from the server, each fetched once however many times
// the show runs a program: the data package every module unpacks, and each
// module's factory (NAME.js, which defines kavdemoProgram) and compiled
// WebAssembly.
const loaded = new Map();
function loadOnce(key, load) {
  if (!loaded.has(key)) loaded.set(key, load().catch((error) => {
    loaded.delete(key);
    throw error;
  }));
  return loaded.get(key);
}
const dataPackage = () => loadOnce("data.data", async () => {
  const response = await fetch("data.data");
  if (!response.ok) throw new Error(`cannot load the data files (data.data: ${response.status} ${response.statusText})`);
  return response.arrayBuffer();
});
const moduleFactory = (name) => loadOnce(name + ".js", () => new Promise((resolve, reject) => {
  const script = document.createElement("script");
  script.src = name + ".js";
  script.onload = () => resolve(window.kavdemoProgram);
  script.onerror = () => reject(new Error(`cannot load the program ${name} (${name}.js)`));
  document.body.append(script);
}));
const compiledModule = (name) => loadOnce(name + ".wasm", async () => {
  const response = await fetch(name + ".wasm");
  if (!response.ok) throw new Error(`cannot load the program ${name} (${name}.wasm: ${response.status})`);
  return WebAssembly.compile(await response.arrayBuffer());
});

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
// its PageShow). With `page.show` (the bytes another module ended with) the
// program goes on with that machine, in show time, instead of one of its own.
// With `page.textScreen` what it prints also goes onto the text screen, as
// DOS's console shows it. `page.runProgram(name, show)`, for the runner's
// module, runs a program of the show on its machine (`show.read()`,
// `show.write(bytes)`) and resolves with its status. `page.files` are
// written into its file system before it starts; `page.keyLog` reads the
// key log it writes (timeline.js).
async function runModule(name, env, page) {
  const [factory, wasm, data] = await Promise.all([moduleFactory(name), compiledModule(name), dataPackage()]);
  let mainStarted = 0;
  let module = null;
  let showAt = 0;
  let showSize = 0;
  let exitHandlersRan = false;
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
    let logging = false;
    const finish = (status) => {
      if (logging) page.keyLog.leave();
      logging = false;
      resolve({ status, loadMs: mainStarted, runMs: performance.now() - mainStarted,
        show: showSize ? show.read() : null });
    };
    factory({
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
        return {};
      },
      // Each module unpacks a copy of its own.
      getPreloadedPackage: () => data.slice(0),
      preRun: [(m) => {
        module = m;
        Object.assign(module.ENV, env);
        module.FS.mkdir("/snapshots");
        for (const [path, text] of Object.entries(page.files)) module.FS.writeFile(path, text);
        page.keyLog.enter(module);
        logging = true;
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
      onRefusal: page.refuse,
      onCaptions: page.captions,
      keyLog: () => page.keyLog.text(),
      stateProgram: page.stateProgram,
      onState: page.state,
      onLoaded: page.loaded,
      onSnapshot: page.snapshot,
      hasProgram: (program) => PROGRAMS.some((p) => p.name === program && !p.show),
      runProgram: (program) => page.runProgram(program, show),
      onExit: () => (exitHandlersRan = true),
      // Every way out of the program (main's return through exit, exit from
      // anywhere inside it) ends here, whether or not a call is still pending.
      // An exit from inside the program while main's call is pending (it has
      // waited) leaves emscripten's runtime alive, so it runs no exit
      // handlers: the page runs them, as the platform's shutdown (the last
      // snapshot, the ending on the canvas) must run.
      quit: (status, toThrow) => {
        if (!exitHandlersRan) {
          exitHandlersRan = true;
          module.___funcs_on_exit();
          module.___stdio_exit();
        }
        finish(status);
        throw toThrow;
      },
      onAbort: (what) => {
        page.refuse(`${name} stopped: ${what}`);
        finish("abort");
      },
    });
  });
}

// The canvas as the monitor's glass: each frame the module hands over is
// painted at the browser's next animation frame, at most once a frame.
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

// The English of the Korean lines on the screen, under the canvas while the
// box is ticked (?captions=en ticks it at the start), and with the Korean
// itself in a live region for a screen reader to speak. Every caption shown
// is kept in `seen`, for a test.
function captionsOf(params, seen) {
  const box = $("captions-on");
  let english = "", korean = "";
  const show = () => {
    $("captions").hidden = !box.checked || !english;
    $("captions").textContent = english;
    $("captions-spoken").textContent = box.checked && korean ? `${korean}\n${english}` : "";
  };
  box.checked = params.get("captions") === "en";
  box.onchange = show;
  return (e, k) => {
    english = e;
    korean = k;
    show();
    if (box.checked && e) seen.push(e);
  };
}

// The player: runs the program the address names; resolves with what a
// test needs: the run, the text it printed and its snapshots (PNG, base64).
async function play(program, params) {
  const canvas = $("screen");
  const box = $("screen-box");
  const headless = params.get("headless") === "1";
  const input = keyInput();
  const toggleFullscreen = () => (document.fullscreenElement ? document.exitFullscreen() : box.requestFullscreen())
    .catch(() => {});
  // A button of the bar hands the keyboard back to the picture.
  const button = (id, action) => ($(id).onclick = () => {
    action();
    box.focus({ preventScroll: true });
  });
  button("fullscreen", toggleFullscreen);
  button("pause", () => input.tap("Pause"));
  let running = true;
  const say = (text) => ($("message").textContent = text);
  const timeline = timelineOf(program.name, { input, say, button, running: () => running });
  window.kavdemoTimeline = timeline;  // its loads' times, for scripts/web_timeline_bench.mjs
  listenToKeyboard(box, input, toggleFullscreen, timeline.key);
  const controls = CONTROLS[program.name];
  touchControls($("touch"), controls, input);
  listenToGamepads(controls, input, () => running);
  let session = null;
  const snapshots = [];
  const captions = [];
  const page = {
    started: () => {
      $("state").textContent = headless ? "running in virtual time..." : "running";
      document.body.dataset.running = program.name;
      // The bar at the top of the window and the picture under it, whole.
      $("player").scrollIntoView();
      box.focus({ preventScroll: true });
    },
    print: (text) => ($("output").textContent += text + "\n"),
    showFrame: screenOf(canvas),
    nextKey: () => session.nextKey(),
    message: say,
    refuse: (text) => {
      $("error").hidden = false;
      $("error").textContent += ($("error").textContent ? "\n" : "") + text;
    },
    captions: captionsOf(params, captions),
    snapshot: (path, width, height, rgb) => {
      const name = path.split("/").pop();
      const png = pngOf(width, height, rgb);
      snapshots.push({ name, png: png.slice(png.indexOf(",") + 1) });
      const figure = document.createElement("figure");
      figure.innerHTML = `<a download="${name}" href="${png}"><img src="${png}" alt="${name}"></a><figcaption>${name}</figcaption>`;
      figure.dataset.name = name;
      // A loaded run takes its snapshots again: the later one stands.
      [...$("snapshots").children].find((f) => f.dataset.name === name)?.remove();
      $("snapshots").append(figure);
    },
    textScreen: !program.show,
    stateProgram: program.name,
    state: timeline.stateMade,
    loaded: timeline.loaded,
    // The run's environment (a loaded run's keys are its state's), files and key log.
    environment: () => {
      const env = { ...environmentFrom(params, program), ...session.environment };
      if (env.DEMO_LOAD) delete env.DEMO_KEYS;
      return env;
    },
    get files() {
      return session.files;
    },
    get keyLog() {
      return session.keyLog;
    },
    // The show's programs, each on the machine the one before left. A
    // program that ended for a load ends the show's run with it: its runner
    // is left waiting, and the player starts again.
    runProgram: async (name, show) => {
      $("title").textContent = `${program.name}: ${name}`;
      const ran = session;
      const run = await runModule(name, page.environment(), { ...page, textScreen: true, show: show.read() });
      if (ran.pending) {
        ran.restart();
        return new Promise(() => {});
      }
      $("title").textContent = program.name;
      show.write(run.show);
      return typeof run.status === "number" ? run.status : 134;  // an abort, as SIGABRT's end
    },
  };
  let run;
  let state = params.get("load") === "1" ? timeline.stored() : null;
  // Each load (a rewind's too) starts the run again on its state.
  for (;;) {
    session = timeline.session(state);
    $("output").textContent = "";
    try {
      run = await Promise.race([runModule(program.module || program.name, page.environment(), page), session.restarted]);
    } catch (error) {
      page.refuse(error.message);
      run = { status: "not loaded" };
    }
    if (!session.pending) break;
    state = session.pending;
  }
  running = false;
  input.releaseAll();
  $("state").textContent = `ended with status ${run.status}` + (headless && run.runMs ? ` after ${run.runMs.toFixed(0)} ms` : "");
  return { ...run, output: $("output").textContent, error: $("error").textContent, snapshots, captions,
    keyLog: session.keyLog.text(), loads: timeline.loads };
}

// The page keeps its files for offline use once it has been loaded.
if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
  window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));

listPrograms();
const params = addressSettings(location.search);
if (params.has("program")) {
  const program = PROGRAMS.find((p) => p.name === params.get("program"));
  const errors = settingErrors(params);
  if (!program)
    errors.unshift(`no program is called '${params.get("program")}' (programs: ${PROGRAMS.map((p) => p.name).join(" ")})`);
  $("player").hidden = false;
  $("again").onclick = () => location.reload();
  if (errors.length === 0) {
    $("title").textContent = program.name;
    $("keys").textContent = "Keys: " + program.keys + ". The run's time: Ctrl+F5 saves, Ctrl+F6 loads, " +
      "Ctrl+F1 rewinds a second, Ctrl+F2 fast-forwards, Ctrl+F3 switches the speed, Ctrl+F4 quits.";
    document.title = "kavdemos: " + program.name;
    window.kavdemoRun = play(program, params);
  } else {
    $("state").textContent = "not started";
    $("error").hidden = false;
    $("error").textContent = errors.join("\n");
    window.kavdemoRun = Promise.resolve({ status: "refused", error: $("error").textContent });
  }
}
