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
  // The HTTP port's transfers (src/platform/web/FetchHttp.cpp), by owner and transfer number.
  $gvFetches: {},
  // Starts a GET of url; its answer comes back through gv_fetch_arrived between frames: status 0
  // when there is none the page may read (no connection, certificate, CORS, the time-out after
  // timeoutMs; also where there is no fetch, as under node). Cookies are never sent.
  gv_fetch_start__deps: ["$gvFetches", "malloc", "free"],
  gv_fetch_start: function (owner, transfer, url, timeoutMs) {
    var key = owner + ":" + transfer, address = UTF8ToString(url);
    var stop = typeof AbortController === "function" ? new AbortController() : null;
    var entry = { stop: stop, timer: null };
    gvFetches[key] = entry;
    function answer(status, statusText, bytes) {
      if (gvFetches[key] !== entry) return;  // cancelled
      delete gvFetches[key];
      clearTimeout(entry.timer);
      var text = allocateUTF8(statusText);
      var body = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, body);
      try {
        _gv_fetch_arrived(owner, transfer, status, text, body, bytes.length);
      } finally {
        _free(body);
        _free(text);
      }
    }
    if (timeoutMs > 0) entry.timer = setTimeout(function () {
      if (stop) stop.abort();
      answer(0, "", new Uint8Array(0));
    }, timeoutMs);
    if (typeof fetch !== "function") {
      setTimeout(function () { answer(0, "", new Uint8Array(0)); }, 0);
      return;
    }
    var request;
    try {
      request = fetch(address, { credentials: "omit", signal: stop ? stop.signal : undefined });
    } catch (e) {
      request = Promise.reject(e);
    }
    request.then(function (response) {
      return response.arrayBuffer().then(function (body) {
        answer(response.status, response.statusText, new Uint8Array(body));
      });
    }).catch(function () { answer(0, "", new Uint8Array(0)); });
  },
  // Ends a transfer; it is not answered.
  gv_fetch_cancel__deps: ["$gvFetches"],
  gv_fetch_cancel: function (owner, transfer) {
    var key = owner + ":" + transfer, entry = gvFetches[key];
    if (!entry) return;
    delete gvFetches[key];
    clearTimeout(entry.timer);
    if (entry.stop) entry.stop.abort();
  },
  // Opens a link in a new tab that gets no handle back on the game's page; 0 when blocked.
  gv_open_in_new_tab: function (uri) {
    var tab = window.open(UTF8ToString(uri), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  },
});
