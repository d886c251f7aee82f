// The player's home folder (settings, best run, log) lives in IndexedDB: it is loaded before
// the game starts, and the engine asks for it to be written back after each replaced file
// (engine::PersistentStorage::Commit). IDBFS writes every change of one copy in a single
// transaction, so a reload finds either the old files or the new ones.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var home = "/home/web_user";
  try { FS.mkdirTree(home); } catch (e) {}
  FS.mount(IDBFS, {}, home);
  addRunDependency("nightfall-storage");
  FS.syncfs(true, function (error) {
    if (error) { err("storage: cannot load the saved files: " + error); }
    removeRunDependency("nightfall-storage");
  });
});
(function () {
  var writing = false;
  var again = false;
  Module["nightfallPersist"] = function () {
    if (writing) { again = true; return; }
    writing = true;
    Module["nightfallSaving"] = true;
    FS.syncfs(false, function (error) {
      if (error) { err("storage: cannot save: " + error); }
      writing = false;
      if (again) { again = false; Module["nightfallPersist"](); return; }
      Module["nightfallSaving"] = false;
    });
  };
})();
