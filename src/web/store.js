// The game's store folder lives in the browser's IndexedDB (emscripten's IDBFS). It is
// loaded before main() runs, so the first read of a record sees what the last session saved.
// Each save writes a temporary file and renames it over the record in memory, then copies
// the folder to IndexedDB in one transaction, which commits whole or not at all: a reload or
// a closed tab finds either the last record or the one before it, never part of one.
var PF_STORE_DIR = '/persist';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function pfMountStore() {
  FS.mkdir(PF_STORE_DIR);
  FS.mount(IDBFS, {}, PF_STORE_DIR);
  addRunDependency('pf-store');
  FS.syncfs(true, function (err) {
    if (err) {
      console.error('The saved store could not be read from the browser: ' + err);
    }
    removeRunDependency('pf-store');
  });
});

// One copy at a time; a save during a copy is copied once that one is done. pfStoreCopies
// counts the copies completed, pfStoreBusy() says whether one is under way or due.
var pfStoreSyncing = false;
var pfStoreDirty = false;
Module['pfStoreCopies'] = 0;
Module['pfStoreBusy'] = function () { return pfStoreSyncing || pfStoreDirty; };
Module['pfPersist'] = function pfPersist() {
  if (pfStoreSyncing) {
    pfStoreDirty = true;
    return;
  }
  pfStoreSyncing = true;
  FS.syncfs(false, function (err) {
    pfStoreSyncing = false;
    if (err) {
      console.error('The store could not be saved in the browser: ' + err);
    } else {
      Module['pfStoreCopies']++;
    }
    if (pfStoreDirty) {
      pfStoreDirty = false;
      Module['pfPersist']();
    }
  });
};
