// SPDX-License-Identifier: MIT
// The page's side of the program: loading it with progress, one tab playing at a time, its files kept offline,
// what shows when the game ends or cannot start.

// The page's own lines, in the page's language (?lang=, else the browser's first of Russian, Ukrainian, English).
var ZellikPage = (function() {
  var kLines = {
    ru: {
      storage: 'Браузер не сохраняет файлы игры: незаконченная игра и рекорды не сохранятся.',
      loading: 'Загрузка…',
      missing: 'Игра не может начаться: не загрузился файл %s.',
      noWasm: 'Игра не может начаться: браузер не поддерживает WebAssembly.',
      failed: 'Игра не может начаться: %s',
      here: 'Играть здесь',
    },
    uk: {
      storage: 'Браузер не зберігає файли гри: незакінчена гра і рекорди не збережуться.',
      loading: 'Завантаження…',
      missing: 'Гра не може початися: не завантажився файл %s.',
      noWasm: 'Гра не може початися: браузер не підтримує WebAssembly.',
      failed: 'Гра не може початися: %s',
      here: 'Грати тут',
    },
    en: {
      storage: 'The browser does not keep the game\'s files: an unfinished game and records will not be kept.',
      loading: 'Loading…',
      missing: 'The game cannot start: the file %s did not load.',
      noWasm: 'The game cannot start: the browser has no WebAssembly.',
      failed: 'The game cannot start: %s',
      here: 'Play here',
    },
  };
  function language() {
    var asked = new URLSearchParams(location.search).get('lang');
    var wanted = asked ? [asked] : (navigator.languages || [navigator.language || '']);
    for (var i = 0; i < wanted.length; ++i) {
      var code = String(wanted[i]).toLowerCase().split('-')[0];
      if (kLines[code]) return code;
    }
    return 'en';
  }
  var lang = language();
  var shown = null;
  var byId = function(id) { return document.getElementById(id); };
  var line = function(id, detail) { return kLines[lang][id].replace('%s', detail || ''); };
  // Shows one of the page's sections (the game, the way back, another tab's game), hiding the others.
  var show = function(id) {
    ['game', 'ended', 'busy'].forEach(function(s) { byId(s).hidden = s !== id; });
    if (id !== 'game') byId('loading').hidden = true;
  };
  var texts = function() {
    byId('here').textContent = line('here');
    if (shown) byId('notice').textContent = line(shown);
    if (byId('loading').dataset.failed) byId('status').textContent = line(byId('loading').dataset.failed, byId('loading').dataset.detail);
    else byId('status').textContent = line('loading');
  };
  texts();
  return {
    line: line,
    show: show,
    // The game's own choice, once it has made it.
    setLanguage: function(code) {
      if (!kLines[code]) return;
      lang = code;
      texts();
    },
    // A line over the top of the page that does not move the screen; a tap puts it away.
    notice: function(id) {
      shown = id;
      byId('notice').textContent = line(id);
      byId('notice').hidden = false;
    },
    loaded: function() { byId('loading').hidden = true; },
    progress: function(done, total) {
      var bar = byId('progress');
      if (total > 0) {
        bar.max = total;
        bar.value = Math.min(done, total);
      }
    },
    // The game cannot start: the loading section says why, and nothing else happens.
    fail: function(id, detail) {
      var box = byId('loading');
      if (box.dataset.failed) return;
      box.dataset.failed = id;
      box.dataset.detail = detail || '';
      byId('status').textContent = line(id, detail);
      byId('progress').hidden = true;
      box.hidden = false;
      show('game');
    },
  };
})();

var Module = {
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
  onStorageRefused: function() { ZellikPage.notice('storage'); },
  onAbort: function(what) { ZellikPage.fail('failed', String(what)); },
  // The language the game chose: the page's own texts follow it (page_texts.js, made from the catalogues).
  zellikLanguage: function(code) {
    ZellikPage.setLanguage(code);
    var texts = (window.zellikPageTexts || {})[code];
    if (!texts) return;
    document.documentElement.lang = code;
    document.title = texts.title;
    ['how', 'closed', 'again'].forEach(function(id) { document.getElementById(id).textContent = texts[id]; });
    document.getElementById('screen').setAttribute('aria-label', texts.title);
  },
  // Leaving through the game's own exit: a small note with a way back in.
  onFinished: function() {
    ZellikPage.show('ended');
    document.getElementById('again').focus();
    if (ZellikLoader.release) ZellikLoader.release();
  },
};

// Fetches the program's big files with progress, then starts it; one tab at a time holds the game.
var ZellikLoader = (function() {
  var files = document.body.dataset.files.split(' ');
  var loaded = {};
  var channel = 'BroadcastChannel' in window ? new BroadcastChannel('zellik') : null;
  var running = false;

  // XMLHttpRequest, for its progress events: the bytes of every file so far against their sizes.
  function fetchAll() {
    var got = files.map(function() { return 0; });
    var sizes = files.map(function() { return 0; });
    var update = function() {
      var sum = function(list) { return list.reduce(function(a, b) { return a + b; }, 0); };
      ZellikPage.progress(sum(got), sizes.every(Boolean) ? sum(sizes) : 0);
    };
    return Promise.all(files.map(function(name, i) {
      return new Promise(function(resolve, reject) {
        var request = new XMLHttpRequest();
        request.open('GET', name);
        request.responseType = 'arraybuffer';
        request.onprogress = function(e) {
          got[i] = e.loaded;
          if (e.lengthComputable) sizes[i] = e.total;
          update();
        };
        request.onload = function() {
          if (request.status !== 200 || !request.response) {
            reject({ missing: name });
            return;
          }
          loaded[name] = request.response;
          got[i] = sizes[i] = request.response.byteLength;
          update();
          resolve();
        };
        request.onerror = function() { reject({ missing: name }); };
        request.send();
      });
    }));
  }

  function start(release) {
    running = true;
    loader.release = function() { running = false; release(); };
    ZellikPage.show('game');
    document.getElementById('screen').addEventListener('zellik-first-frame', ZellikPage.loaded);
    fetchAll().then(function() {
      Module['instantiateWasm'] = function(imports, ready) {
        WebAssembly.instantiate(loaded['zellik.wasm'], imports).then(function(r) { ready(r.instance); },
          function(e) { ZellikPage.fail('failed', String(e)); });
        return {};
      };
      Module['getPreloadedPackage'] = function(name) { return loaded[name] || null; };
      var script = document.createElement('script');
      script.src = 'zellik.js';
      script.onerror = function() { ZellikPage.fail('missing', 'zellik.js'); };
      document.body.appendChild(script);
    }, function(e) {
      ZellikPage.fail(e && e.missing ? 'missing' : 'failed', e && e.missing ? e.missing : String(e));
    });
  }

  // Another tab asks for the game: this one leaves as "Выход" does, and its lock goes to the other.
  if (channel) channel.onmessage = function(e) {
    if (e.data === 'move' && running && typeof Module['zellikClose'] === 'function') Module['zellikClose']();
  };

  var loader = {
    release: null,
    run: function() {
      if (typeof WebAssembly !== 'object') {
        ZellikPage.fail('noWasm');
        return;
      }
      if (!navigator.locks) {
        start(function() {});
        return;
      }
      navigator.locks.request('zellik', { ifAvailable: true }, function(lock) {
        if (!lock) {
          ZellikPage.show('busy');
          return;
        }
        return new Promise(start);
      });
    },
    moveHere: function() {
      document.getElementById('here').disabled = true;
      navigator.locks.request('zellik', function() { return new Promise(start); });
      if (channel) channel.postMessage('move');
    },
  };
  return loader;
})();

document.getElementById('notice').addEventListener('click', function(e) { e.currentTarget.hidden = true; });
document.getElementById('again').addEventListener('click', function() { location.reload(); });
document.getElementById('here').addEventListener('click', ZellikLoader.moveHere);
// A page brought back from the back-forward cache has a finished program: start it afresh.
window.addEventListener('pageshow', function(e) { if (e.persisted) location.reload(); });
// After the first visit the page's files come from the browser's own copy, network or not.
if ('serviceWorker' in navigator && document.body.dataset.worker)
  window.addEventListener('load', function() {
    navigator.serviceWorker.register(document.body.dataset.worker).catch(function(e) {
      console.warn('zellik: the page cannot be kept for playing offline: ' + e);
    });
  });
ZellikLoader.run();
