// Runs before the game (linked in front of it): the page's arguments, the saves on IndexedDB,
// the audio unlock and the back button. Everything here is the browser's half of
// src/platform/web.
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  var SAVE_DIR = "/save";
  var query = new URLSearchParams(typeof location !== "undefined" ? location.search : "");
  // ?arg=--seed&arg=5 passes game flags; ?script=URL plays a timed input script.
  Module.arguments = (Module.arguments || []).concat(query.getAll("arg"));
  var hasWindowSize = Module.arguments.indexOf("--window") >= 0;
  if (!hasWindowSize && typeof window !== "undefined") {
    Module.arguments.push("--window", Math.max(1, window.innerWidth) + "x" + Math.max(1, window.innerHeight));
  }

  var saving = false, again = false;
  Module.gvStorageSaves = 0;
  // One copy to IndexedDB at a time; a change made meanwhile starts another when it ends.
  Module.gvSaveStorage = function () {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.error("Could not save the game to the browser's storage: " + error);
      Module.gvStorageSaves++;
      if (again) { again = false; Module.gvSaveStorage(); }
    });
  };
  // True while a copy runs or waits (the test waits for it before reloading).
  Module.gvStorageBusy = function () { return saving || again; };

  // At the end of the game's script, before its wasm is ready: the IndexedDB read then runs
  // while the wasm finishes compiling.
  Module.preInit = [].concat(Module.preInit || [], function () {
    // The file system's write asks whether it is handed a view of the wasm's memory, which
    // exists only once the wasm is instantiated: until then an empty view stands in (the runtime
    // replaces it), so saves and the script that arrive first are written all the same.
    if (typeof HEAP8 === "undefined") HEAP8 = new Int8Array(0);
    ENV.GLOOMVAULT_DATA_DIR = SAVE_DIR;
    var service = query.get("service");
    if (service) {
      ENV.GLOOMVAULT_SERVICE_URL = service;
    } else if (Module.gvServiceConfig) {
      addRunDependency("gv-service");
      Module.gvServiceConfig.then(function (config) {
        if (config && config.serviceUrl) ENV.GLOOMVAULT_SERVICE_URL = config.serviceUrl;
      }).finally(function () { removeRunDependency("gv-service"); });
    }
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    // The saves are in memory before the first frame.
    addRunDependency("gv-storage");
    FS.syncfs(true, function (error) {
      if (error) console.error("Could not load the saved game from the browser's storage: " + error);
      removeRunDependency("gv-storage");
    });
    var script = query.get("script");
    if (script) {
      addRunDependency("gv-script");
      fetch(script).then(function (r) {
        if (!r.ok) throw new Error(r.status + " " + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.writeFile("/input-script.txt", text);
        Module.arguments.push("--script", "/input-script.txt");
      }).catch(function (error) {
        console.error("Could not load the input script " + script + ": " + error);
      }).finally(function () { removeRunDependency("gv-script"); });
    }
  });

  if (typeof window === "undefined") return;
  // Browsers hold sound back until the player touches the page: the first touch, click or key
  // lets it play.
  function unlockAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (name) {
    window.addEventListener(name, unlockAudio, true);
  });
  // The back button of the browser or the phone: a history entry of our own is kept on top, and
  // going back from it reaches the game as its back key. The entry is made at the first touch:
  // browsers let the back button skip entries a page adds before the player has touched it.
  var backEntry = false;
  function keepBackEntry() {
    if (backEntry) return;
    backEntry = true;
    history.pushState({ gloomvault: true }, "");
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (name) {
    window.addEventListener(name, keepBackEntry, true);
  });
  window.addEventListener("popstate", function () {
    history.pushState({ gloomvault: true }, "");
    if (Module._gv_back_button) Module._gv_back_button();
  });
})();
