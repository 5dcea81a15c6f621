// SPDX-License-Identifier: MIT
// The page's side of the program: where its files are, what shows when the game ends, what the page says itself.

// The page's own lines, in the page's language (?lang=, else the browser's first of Russian, Ukrainian, English).
var ZellikPage = (function() {
  var kLines = {
    ru: { storage: 'Браузер не сохраняет файлы игры: незаконченная игра и рекорды не сохранятся.' },
    uk: { storage: 'Браузер не зберігає файли гри: незакінчена гра і рекорди не збережуться.' },
    en: { storage: 'The browser does not keep the game\'s files: an unfinished game and records will not be kept.' },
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
  return {
    line: function(id) { return kLines[lang][id]; },
    // The game's own choice, once it has made it.
    setLanguage: function(code) {
      if (!kLines[code]) return;
      lang = code;
      if (shown) document.getElementById('notice').textContent = kLines[lang][shown];
    },
    // A line over the top of the page that does not move the screen; a tap puts it away.
    notice: function(id) {
      var p = document.getElementById('notice');
      shown = id;
      p.textContent = kLines[lang][id];
      p.hidden = false;
    },
  };
})();

var Module = {
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
  // The language the game chose: the page's own texts follow it (page_texts.js, made from the catalogues).
  zellikLanguage: function(code) {
    var texts = (window.zellikPageTexts || {})[code];
    ZellikPage.setLanguage(code);
    if (!texts) return;
    document.documentElement.lang = code;
    document.title = texts.title;
    ['how', 'closed', 'again'].forEach(function(id) { document.getElementById(id).textContent = texts[id]; });
    document.getElementById('screen').setAttribute('aria-label', texts.title);
  },
  onStorageRefused: function() { ZellikPage.notice('storage'); },
  // Leaving through the game's own exit: a small note with a way back in.
  onFinished: function() {
    document.getElementById('game').hidden = true;
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus();
  },
};
document.getElementById('notice').addEventListener('click', function(e) { e.currentTarget.hidden = true; });
document.getElementById('again').addEventListener('click', function() { location.reload(); });
// A page brought back from the back-forward cache has a finished program: start it afresh.
window.addEventListener('pageshow', function(e) { if (e.persisted) location.reload(); });
