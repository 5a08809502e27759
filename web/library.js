// The page's side of src/platform/web, linked into the game's JavaScript (--js-library).
mergeInto(LibraryManager.library, {
  // SDL's audio code calls these; emscripten links them only for its own SDL port.
  gv_save_storage__deps: ["$autoResumeAudioContext", "$dynCall"],
  // Copies the data folder to IndexedDB (web/storage.js coalesces overlapping copies).
  gv_save_storage: function () {
    if (Module.gvSaveStorage) Module.gvSaveStorage();
  },
  // Processor time of the process under node, its engine's own threads too (a replay's
  // measure); in a page, where there is none, the seconds since the page started.
  gv_processor_seconds: function () {
    if (typeof process !== "undefined" && process.cpuUsage) {
      var used = process.cpuUsage();
      return (used.user + used.system) / 1e6;
    }
    return performance.now() / 1000;
  },
  // Tells the page the game has ended (index.html shows it).
  gv_tell_page_ended: function (code) {
    if (Module.gvEnded) Module.gvEnded(code);
  },
  // Opens a link in a new tab that gets no handle back on the game's page; 0 when blocked.
  gv_open_in_new_tab: function (uri) {
    var tab = window.open(UTF8ToString(uri), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  },
});
