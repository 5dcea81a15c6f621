// SPDX-License-Identifier: MIT
// The page's side of the program: where its files are, what shows when the game ends.
var Module = {
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
  // The language the game chose: the page's own texts follow it (page_texts.js, made from the catalogues).
  zellikLanguage: function(code) {
    var texts = (window.zellikPageTexts || {})[code];
    if (!texts) return;
    document.documentElement.lang = code;
    document.title = texts.title;
    ['how', 'closed', 'again'].forEach(function(id) { document.getElementById(id).textContent = texts[id]; });
    document.getElementById('screen').setAttribute('aria-label', texts.title);
  },
  // Leaving through the game's own exit: a small note with a way back in.
  onFinished: function() {
    document.getElementById('game').hidden = true;
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus();
  },
};
document.getElementById('again').addEventListener('click', function() { location.reload(); });
// A page brought back from the back-forward cache has a finished program: start it afresh.
window.addEventListener('pageshow', function(e) { if (e.persisted) location.reload(); });
