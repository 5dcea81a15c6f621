// SPDX-License-Identifier: MIT
// The page's side of the program: where its files are, what shows when the game ends.
var Module = {
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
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
