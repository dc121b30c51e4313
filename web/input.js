// The player's input: the keyboard, the on-screen controls of a touch screen
// and a gamepad, all queued as the host keys they stand for
// (KeyboardEvent.code names), which the machine takes at its next turn and
// maps to the PC's keys through the program's key map. A key is pressed once
// however many ways hold it down, and let go when the last lets go. What a
// program's controls are is CONTROLS (controls.js, made from
// platform/host/controls.txt): the direction pad is the cursor block (the
// rotating views map it to the keypad themselves), each button a key, the
// gamepad's A, B, X, Y the buttons in turn.
"use strict";

// The standard gamepad's Start button (12 to 15 are its d-pad).
const GAMEPAD_START = 9;
const STICK_DEAD_ZONE = 0.5;

function keyInput() {
  const queue = [];
  const holders = new Map();  // code -> the set of sources holding it
  const press = (code, source) => {
    const by = holders.get(code) || new Set();
    if (by.has(source)) return;
    if (by.size === 0) queue.push({ code, down: true });
    by.add(source);
    holders.set(code, by);
  };
  const release = (code, source) => {
    const by = holders.get(code);
    if (!by || !by.delete(source)) return;
    if (by.size === 0) {
      holders.delete(code);
      queue.push({ code, down: false });
    }
  };
  const releaseAll = () => {
    for (const code of holders.keys()) queue.push({ code, down: false });
    holders.clear();
  };
  // A tap of its own (the pause button): pressed and let go at once.
  const tap = (code) => queue.push({ code, down: true }, { code, down: false });
  // A host key (timeline.js), for the module alone.
  const host = (what) => queue.push({ code: "host:" + what, down: true });
  return { press, release, releaseAll, tap, host, next: () => queue.shift() || null };
}

// The keyboard, heard on the player's box (the element that goes
// fullscreen, so the keys follow it there). The browser's own repeats are
// dropped (the PC's keyboard repeats by itself); its shortcuts (Ctrl+R,
// Ctrl+W...) stay its own, but every key-up is delivered, so no key sticks.
// The host keys (hostKeyOf) go to `hostKey(what, down, repeat)`.
function listenToKeyboard(box, input, toggleFullscreen, hostKey) {
  box.addEventListener("keydown", (e) => {
    if (e.code === "Enter" && e.altKey) {
      if (!e.repeat) toggleFullscreen();
      e.preventDefault();
      return;
    }
    if (hostKeyOf(e)) {
      e.preventDefault();
      hostKey(hostKeyOf(e), true, e.repeat);
      return;
    }
    if ((e.ctrlKey || e.metaKey) && !e.code.startsWith("Control") && !e.code.startsWith("Meta")) return;
    if (e.code === "F12" || e.code === "F5") return;
    e.preventDefault();
    if (!e.repeat) input.press(e.code, "keyboard");
  });
  box.addEventListener("keyup", (e) => {
    e.preventDefault();
    if (HOST_KEYS[e.code]) hostKey(HOST_KEYS[e.code], false, false);
    input.release(e.code, "keyboard");
  });
  // Keys let go while the page could not hear them would stick: losing the
  // focus, hiding the page and going in or out of fullscreen let go of all.
  box.addEventListener("blur", input.releaseAll);
  window.addEventListener("blur", input.releaseAll);
  document.addEventListener("visibilitychange", () => document.hidden && input.releaseAll());
  document.addEventListener("fullscreenchange", () => {
    input.releaseAll();
    box.focus({ preventScroll: true });
  });
}

// The on-screen controls: shown on a touch screen (or once the screen is
// touched), each control held while a finger is on it.
function touchControls(container, controls, input) {
  const add = (parent, code, label, cls) => {
    const button = document.createElement("button");
    button.type = "button";
    button.className = cls;
    button.textContent = label;
    button.dataset.code = code;
    const source = "touch:" + code;
    button.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      button.setPointerCapture(e.pointerId);
      input.press(code, source);
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
      button.addEventListener(end, () => input.release(code, source));
    button.addEventListener("contextmenu", (e) => e.preventDefault());
    parent.append(button);
  };
  container.replaceChildren();
  if (controls.pad) {
    const pad = document.createElement("div");
    pad.className = "pad";
    for (const [code, label, cls] of [["ArrowUp", "\u25b2", "up"], ["ArrowLeft", "\u25c0", "left"],
      ["ArrowRight", "\u25b6", "right"], ["ArrowDown", "\u25bc", "down"]])
      add(pad, code, label, cls);
    container.append(pad);
  }
  const buttons = document.createElement("div");
  buttons.className = "buttons";
  for (const b of controls.buttons) add(buttons, b.code, b.label, "action");
  container.append(buttons);
  const show = () => (container.hidden = false);
  if (matchMedia("(pointer: coarse)").matches) show();
  window.addEventListener("touchstart", show, { once: true, passive: true });
}

// The gamepads, read at every animation frame while the program runs: the
// d-pad and the left stick as the cursor block, A, B, X, Y as the
// program's buttons, Start as Pause.
function listenToGamepads(controls, input, running) {
  const startHeld = new Set();
  const poll = () => {
    if (!running()) return;
    for (const gamepad of navigator.getGamepads()) {
      if (!gamepad) continue;
      const source = "gamepad" + gamepad.index;
      const pressed = (i) => Boolean(gamepad.buttons[i]?.pressed);
      const [x = 0, y = 0] = gamepad.axes;
      const held = {
        ArrowUp: pressed(12) || y < -STICK_DEAD_ZONE, ArrowDown: pressed(13) || y > STICK_DEAD_ZONE,
        ArrowLeft: pressed(14) || x < -STICK_DEAD_ZONE, ArrowRight: pressed(15) || x > STICK_DEAD_ZONE,
      };
      controls.buttons.forEach((b, i) => (held[b.code] = held[b.code] || pressed(i)));
      for (const [code, down] of Object.entries(held)) down ? input.press(code, source) : input.release(code, source);
      if (pressed(GAMEPAD_START) && !startHeld.has(source)) input.tap("Pause");
      pressed(GAMEPAD_START) ? startHeld.add(source) : startHeld.delete(source);
    }
    requestAnimationFrame(poll);
  };
  if (!navigator.getGamepads) return;
  if ([...navigator.getGamepads()].some((g) => g)) requestAnimationFrame(poll);
  else window.addEventListener("gamepadconnected", () => requestAnimationFrame(poll), { once: true });
}
