// Runs before the game (linked in front of it): the game's two downloads, its compiled wasm and
// its data package (tools/web/pack_data.mjs: the data folder and the fonts). The page starts both
// as soon as it is parsed (Module.gvWasm, Module.gvData in index.html), while this script is still
// on its way; a page that does not gets the runtime's own wasm download and a fetch of the data
// from here. The data is written into the file system the moment it arrives, usually while the
// wasm still compiles; main waits for both.
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  var PACKAGE = "gloomvault.data";

  if (Module.gvWasm) {
    Module.instantiateWasm = function (imports, receive) {
      Module.gvWasm.then(function (module) { return WebAssembly.instantiate(module, imports); })
        .then(function (instance) { receive(instance); }, function (error) {
          abort("the game's code could not be loaded: " + error);
        });
      return {};
    };
  }

  // The files go in as views of the package, as the file system keeps a file it is handed
  // whole; written node by node because its copying write needs the wasm's memory, which may
  // not exist yet.
  function writePackage(buffer) {
    var bytes = new Uint8Array(buffer);
    var listed = bytes.length >= 4 ? new DataView(buffer).getUint32(0, true) : -1;
    if (listed < 0 || 4 + listed > bytes.length) throw new Error(PACKAGE + " is cut short");
    var files = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + listed))).files;
    var at = 4 + listed, folders = {};
    files.forEach(function (file) {
      var path = file[0], size = file[1], slash = path.lastIndexOf("/");
      var folder = path.slice(0, slash) || "/";
      if (!folders[folder]) {
        FS.mkdirTree(folder);
        folders[folder] = true;
      }
      if (at + size > bytes.length) throw new Error(PACKAGE + " is cut short at " + path);
      var node = FS.create(path, 438);
      node.contents = bytes.subarray(at, at + size);
      node.usedBytes = size;
      at += size;
    });
    if (at !== bytes.length) throw new Error(PACKAGE + " has " + (bytes.length - at) + " bytes its list does not name");
  }

  var data = Module.gvData || fetch(PACKAGE, { credentials: "same-origin" }).then(function (response) {
    if (!response.ok) throw new Error(PACKAGE + ": " + response.status + " " + response.statusText);
    return response.arrayBuffer();
  });
  // The promise answers after this script has run, when the file system exists; main is held
  // from the end of the script until the files are in.
  var written = false, held = false;
  data.then(function (buffer) {
    writePackage(buffer);
    written = true;
    if (held) removeRunDependency("gv-data");
  }).catch(function (error) {
    abort("the game's data could not be loaded: " + error);
  });
  Module.preInit = [].concat(Module.preInit || [], function () {
    if (written) return;
    held = true;
    addRunDependency("gv-data");
  });
})();
