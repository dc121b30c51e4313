// The run's time at the user's command in the page, with the window's keys
// (none of which reaches the PC) and a button each: Ctrl+F5 saves the state
// (kept in the browser, and a file to download), Ctrl+F6 loads it (or a
// state file uploaded), Ctrl+F1 rewinds a second (held: a second at a time;
// paused: a frame),
// Ctrl+F2 turns fast-forward on and off, Ctrl+F3 switches the speed profile,
// Ctrl+F4 ends the run. The key log of the run (DEMO_KEYLOG's, a show's
// across all its modules) is a download (Ctrl+Shift+F7).
// A load ends the run and starts the program again on the state (DEMO_LOAD):
// the module replays it in virtual time up to the state's time.
"use strict";

// KeyboardEvent.code with Ctrl -> the host key the module is handed.
const HOST_KEYS = { F1: "rewind", F2: "fast-forward", F3: "speed", F4: "quit", F5: "save", F6: "load",
  "Shift+F7": "key-log" };

// A held rewind's steps, in wall time.
const REWIND_STEP_MS = 250;

// In every module's file system: the key log it writes and the state it
// loads (named as its download is, for the messages that name it).
const KEY_LOG_PATH = "/run.keylog";
const statePath = (program) => `/${program}.state`;

// The host key that `e` (a keydown or keyup) is, if any.
function hostKeyOf(e) {
  return e.ctrlKey && !e.altKey && !e.metaKey ? HOST_KEYS[(e.shiftKey ? "Shift+" : "") + e.code] || null : null;
}

// The key log of one run, read from the modules that write it in turn: the
// show's runner and, while one runs, its program, each writing KEY_LOG_PATH
// in its own file system. What a module wrote since the page last looked is
// taken when another starts or it ends.
function keyLogOf() {
  let text = "";
  const writing = [];
  const take = (w) => {
    let all = "";
    try {
      all = new TextDecoder().decode(w.module.FS.readFile(KEY_LOG_PATH));
    } catch {
      return;  // refused before it started its log
    }
    text += all.slice(w.read);
    w.read = all.length;
  };
  return {
    enter: (module) => {
      if (writing.length) take(writing.at(-1));
      writing.push({ module, read: 0 });
    },
    leave: () => take(writing.pop()),
    text: () => {
      if (writing.length) take(writing.at(-1));
      return text;
    },
  };
}

const storedStateKey = (program) => "kavdemos.state." + program;

function download(name, text) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The player's side: `program` (its name the states are of), `input` (the
// queue the module takes its keys from), `say` (the message over the
// picture), `button(id, action)` (a button of the player), `running()`.
// session(state) starts a run (on `state`, a state's text, if given): its
// key log, its environment and files, and `restarted`, which resolves when it
// ended for a load.
function timelineOf(program, { input, say, button, running }) {
  let session = null;
  let requestedAt = 0;
  let rewindHeld = false;
  let pauseWhenLoaded = false;  // a step back while paused: the next run pauses where it loaded
  const loads = [];  // each load's wall time until the module reached the state's time, in ms
  const stored = () => localStorage.getItem(storedStateKey(program)) || null;

  // Ends the run and starts it again on `state`; after the run's end, the
  // page starts again with the state kept in the browser.
  const load = (state) => {
    requestedAt = performance.now();
    if (!running()) {
      if (state !== stored()) localStorage.setItem(storedStateKey(program), state);
      location.search = `?program=${program}&load=1`;
      return;
    }
    session.pending = state;
    say("loading the state...");
    input.host("quit");
  };
  const act = (what) => {
    if (what === "key-log") {
      download(program + ".keylog", session.keyLog.text());
    } else if (what === "load") {
      const state = stored();
      if (state) load(state);
      else say("no saved state to load (Ctrl+F5 saves one)");
    } else if (running()) {
      if (what === "rewind") requestedAt = performance.now();
      input.host(what);
    }
  };

  // Each button is the host key of its name (the key log's is "download-log").
  for (const what of ["save", "load", "rewind", "fast-forward", "speed", "quit"]) button(what, () => act(what));
  button("download-log", () => act("key-log"));
  button("download-state", () => stored() ? download(program + ".state", stored()) : say("no saved state yet"));
  $("upload-state").onchange = async (e) => {
    const file = e.target.files[0];
    e.target.value = "";
    if (file) load(await file.text());
  };

  return {
    stored,
    loads,
    // A host key pressed (`down`) or let go on the keyboard.
    key: (what, down, repeat) => {
      if (what === "rewind") rewindHeld = down;
      if (down && !repeat) act(what);
    },
    session: (state) => {
      let restart;
      let ended = false;
      session = {
        pauseWhenLoaded,
        // The module's keys until it takes one that ends its run: what
        // follows is the next run's.
        nextKey: () => {
          if (ended) return null;
          const e = input.next();
          ended = e?.code === "host:quit" || e?.code === "host:rewind";
          return e;
        },
        keyLog: keyLogOf(),
        pending: null,
        restarted: new Promise((r) => (restart = r)),
        restart: () => restart(),
        environment: { DEMO_KEYLOG: KEY_LOG_PATH, ...(state ? { DEMO_LOAD: statePath(program) } : {}) },
        files: state ? { [statePath(program)]: state } : {},
      };
      pauseWhenLoaded = false;
      return session;
    },
    // The module's answers: a state made (to keep, or a rewind's to load)...
    stateMade: (why, text) => {
      if (why === "rewind" || why === "step") {
        session.pending = text;
        pauseWhenLoaded = why === "step";
        say("rewinding...");
        return;
      }
      localStorage.setItem(storedStateKey(program), text);
      say("state saved in this browser (Ctrl+F6 loads it)");
    },
    // ...and the state's time reached: the load is done.
    loaded: (atMs) => {
      if (session.loaded) return;
      session.loaded = true;
      const ms = performance.now() - requestedAt;
      loads.push(ms);
      const text = `at ${(atMs / 1000).toFixed(1)} s of machine time (loaded in ${(ms / 1000).toFixed(2)} s)`;
      if (session.pauseWhenLoaded) return input.tap("Pause");
      say(text);
      setTimeout(() => $("message").textContent === text && say(""), 2000);
      // A held rewind steps on, a few steps a second, so that each is seen.
      if (rewindHeld && atMs > 0) setTimeout(() => rewindHeld && act("rewind"), REWIND_STEP_MS);
    },
  };
}
