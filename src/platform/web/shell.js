// The page around the game: the canvas, the loading line, a readable message when loading
// fails, and the game's start-up options. zephyrun.js loads after this file.
(function () {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const files = JSON.parse(document.getElementById("files").textContent);
  let failed = false;

  function show(text, isError) {
    status.textContent = text;
    status.hidden = text === "";
    status.classList.toggle("error", Boolean(isError));
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    canvas.hidden = true;
    show("The game could not start: " + text + ". Reload the page to try again.", true);
  }

  // Right-click and the long press would open menus over the game.
  canvas.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });

  window.addEventListener("error", function (event) {
    fail(event.message || "a script error");
  });

  window.Module = {
    canvas: canvas,
    // The web API is served from the page's own origin.
    arguments: ["--api-url", window.location.origin, "--profile-dir", "/profile", "--content", "/content"],
    locateFile: function (name) {
      return files[name] || name;
    },
    setStatus: function (text) {
      if (!failed) show(text ? "Loading\u2026" : "");
    },
    onAbort: function (what) {
      fail(String(what || "it stopped"));
    },
    onExit: function (code) {
      if (code !== 0) fail("it stopped with status " + code);
    },
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
  };
  show("Loading\u2026");
  if (typeof WebAssembly !== "object") fail("this browser has no WebAssembly");
})();
