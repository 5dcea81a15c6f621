// SPDX-License-Identifier: MIT
// The game's two data files kept in the browser's localStorage: read back at start, copied at every write.
mergeInto(LibraryManager.library, {
  $ZF__deps: ['$FS', '$PATH'],
  $ZF: {
    folder: '',
    names: ['lastg.sav', 'score.scr'],
    // What localStorage holds for each file (base64, or null), so an unchanged file is not written again.
    stored: {},
    refused: false,

    // Which of the two files `path` is, or null.
    nameOf: function(path) {
      if (typeof path !== 'string') return null;
      path = PATH.normalize(path);
      if (path.indexOf(ZF.folder) !== 0) return null;
      var name = path.slice(ZF.folder.length);
      return ZF.names.indexOf(name) >= 0 ? name : null;
    },

    // Storage that refuses (disabled, as in private windows, or full) costs the game nothing but keeping:
    // the page tells the player once, the console once.
    refuse: function(error) {
      if (ZF.refused) return;
      ZF.refused = true;
      console.warn('zellik: the browser does not keep this game\'s files: ' + error);
      if (typeof Module['onStorageRefused'] === 'function') Module['onStorageRefused']();
    },

    storage: function() {
      try {
        var s = window.localStorage;
        if (s) return s;
        throw new Error('no localStorage');
      } catch (e) {
        ZF.refuse(e);
        return null;
      }
    },

    // A best-results table is exactly 190 bytes; a stored copy of any other size would end every game with
    // the reinstall box, so it is dropped and the delivered table used.
    usable: function(name, bytes) { return name !== 'score.scr' || bytes.length === 190; },

    restore: function() {
      var storage = ZF.storage();
      if (!storage) return;
      ZF.names.forEach(function(name) {
        var text = null;
        try { text = storage.getItem('zellik/' + name); } catch (e) { ZF.refuse(e); }
        if (text === null) return;
        var bytes = null;
        try { bytes = Uint8Array.from(atob(text), function(c) { return c.charCodeAt(0); }); } catch (e) {}
        if (!bytes || !ZF.usable(name, bytes)) {
          console.warn('zellik: the stored ' + name + ' is damaged; it is dropped');
          try { storage.removeItem('zellik/' + name); } catch (e) {}
          return;
        }
        FS.writeFile(ZF.folder + name, bytes);
        ZF.stored[name] = text;
      });
    },

    // Copies the file as it is now (or its absence) into storage.
    store: function(name) {
      if (ZF.refused) return;
      var text = null;
      try {
        var bytes = FS.readFile(ZF.folder + name);
        var binary = '';
        for (var i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
        text = btoa(binary);
      } catch (e) {}
      if (ZF.stored[name] === text) return;
      var storage = ZF.storage();
      if (!storage) return;
      try {
        if (text === null) storage.removeItem('zellik/' + name);
        else storage.setItem('zellik/' + name, text);
        ZF.stored[name] = text;
      } catch (e) {
        ZF.refuse(e);
      }
    },

    // Every change reaches storage as it happens, so a tab the browser kills loses nothing: a written file
    // when it is closed, a file renamed into place or removed at once.
    watch: function() {
      var close = FS.close, rename = FS.rename, unlink = FS.unlink;
      FS.close = function(stream) {
        var name = ZF.nameOf(stream && stream.path);
        var written = name && (stream.flags & 3) !== 0;
        var result = close.apply(this, arguments);
        if (written) ZF.store(name);
        return result;
      };
      FS.rename = function(from, to) {
        var result = rename.apply(this, arguments);
        [from, to].forEach(function(path) {
          var name = ZF.nameOf(path);
          if (name) ZF.store(name);
        });
        return result;
      };
      FS.unlink = function(path) {
        var result = unlink.apply(this, arguments);
        var name = ZF.nameOf(path);
        if (name) ZF.store(name);
        return result;
      };
    },
  },

  // The stored copies replace the delivered files in `dir` before the game reads them; from then on every
  // change is copied back.
  zellik_web_keep_files__deps: ['$ZF'],
  zellik_web_keep_files: function(dir) {
    ZF.folder = UTF8ToString(dir);
    ZF.restore();
    ZF.watch();
  },
});
