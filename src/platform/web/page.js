// Runs inside the game's module before main: the profile's IndexedDB file system, the hidden
// input behind the on-screen keyboard. The page's own shell (shell.js) made Module.

// The profile folder lives in IndexedDB; main waits until its files are copied in.
Module.zrProfile = (function () {
  const folder = "/profile";
  let running = false;
  let again = false;

  function syncOut() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn("Could not store the profile in IndexedDB: " + error);
      if (again) {
        again = false;
        syncOut();
      }
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency("zr-profile");
    FS.syncfs(true, function (error) {
      if (error) console.warn("Could not read the profile from IndexedDB: " + error);
      removeRunDependency("zr-profile");
    });
  });

  // A tab going to the background or away may never come back: store what is there.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") syncOut();
  });
  window.addEventListener("pagehide", syncOut);

  return { folder: folder, syncOut: syncOut };
})();

// A replay named in the address (?replay=FILE, a file beside the page) is fetched before main and
// played, as zephyrun --replay plays it on the desktop.
(function () {
  const name = new URLSearchParams(window.location.search).get("replay");
  if (!name) return;
  const path = "/replay.zrr";
  Module.arguments = (Module.arguments || []).concat(["--replay", path]);
  Module.preRun.push(function () {
    addRunDependency("zr-replay");
    fetch(name)
      .then(function (response) {
        if (!response.ok) throw new Error("status " + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        FS.writeFile(path, new Uint8Array(bytes));
      })
      .catch(function (error) {
        console.warn("Could not fetch the replay " + name + ": " + error);
      })
      .finally(function () {
        removeRunDependency("zr-replay");
      });
  });
})();

// The game's sounds are 22050 Hz: an audio context at that rate spares SDL_mixer resampling
// every clip at start-up (a second of work in the page). Browsers start audio only after a
// gesture, so the first tap, click or key resumes it.
(function () {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  let context;
  try {
    context = new Context({ sampleRate: 22050 });
  } catch (error) {
    context = new Context();
  }
  Module.SDL2 = Module.SDL2 || {};
  Module.SDL2.audioContext = context;
  const resume = function () {
    if (context.state === "suspended") context.resume();
    if (context.state === "running") {
      for (const type of ["pointerdown", "keydown", "touchend"]) document.removeEventListener(type, resume, true);
    }
  };
  for (const type of ["pointerdown", "keydown", "touchend"]) document.addEventListener(type, resume, true);
})();

// A hidden text input takes the focus while a field of the game is edited, so that a phone
// shows its keyboard. Typed keys reach the game through SDL as usual; text that comes without
// a key press (a phone keyboard's words) is handed over here.
Module.zrKeyboard = (function () {
  let input = null;
  let keyPressed = false;

  function make() {
    input = document.createElement("input");
    input.type = "text";
    input.id = "zr-keyboard";
    input.setAttribute("autocomplete", "off");
    input.setAttribute("autocapitalize", "off");
    input.setAttribute("aria-hidden", "true");
    input.addEventListener("keypress", function () {
      keyPressed = true;
    });
    input.addEventListener("input", function (event) {
      if (!keyPressed && event.data) {
        const text = stringToNewUTF8(event.data);
        Module._zrWebTypeText(text);
        _free(text);
      }
      keyPressed = false;
      input.value = "";
    });
    document.body.appendChild(input);
  }

  return {
    show: function () {
      if (!input) make();
      input.value = "";
      input.focus({ preventScroll: true });
    },
    hide: function () {
      if (input) input.blur();
      if (Module.canvas) Module.canvas.focus();
    },
  };
})();
