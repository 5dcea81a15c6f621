// SPDX-License-Identifier: MIT
// The browser side of the web backend: canvas, pointer, key and gamepad input, waking the program, Web Audio.
mergeInto(LibraryManager.library, {
  $ZW: {
    canvas: null,
    context: null,
    image: null,
    queue: [],
    wake: null,
    timer: 0,
    audio: null,
    pointer: null,
    // busyMs: time the program ran between its waits (decoding waits included), for the measurements.
    stats: { wakes: 0, presents: 0, firstFrameMs: -1, sounds: 0, busyMs: 0 },
    runningSince: -1,
    ended: false,

    // Kinds shared with web_backend.cpp.
    kDown: 1, kUp: 2, kKey: 3, kChar: 4, kClose: 5, kMove: 6,

    push: function(event) {
      // Once the program has ended nothing reads input any more.
      if (ZW.ended) return;
      ZW.queue.push(event);
      if (ZW.wake) ZW.wake();
    },

    // The largest whole scale, in the display's own pixels, at which the device screen fits the page (never
    // below 1), so every device pixel is the same square of display pixels. The screen is placed on whole
    // display pixels too. The line on how to play goes under the screen, or beside it, or away, whichever
    // costs no scale step.
    fit: function() {
      var c = ZW.canvas;
      var ratio = window.devicePixelRatio || 1;
      var view = document.documentElement;
      var width = Math.floor(view.clientWidth * ratio), height = Math.floor(view.clientHeight * ratio);
      var most = function(w, h) { return Math.max(1, Math.floor(Math.min(w / 240, h / 320))); };
      var scale = most(width, height);
      var how = document.getElementById('how');
      var place = 'away', howWidth = 0, howHeight = 0;
      if (how) {
        how.hidden = false;
        how.style.width = '';
        how.style.maxWidth = view.clientWidth - 32 + 'px';
        howHeight = Math.ceil((how.getBoundingClientRect().height + 8) * ratio);
        var room = (width - 240 * scale) / ratio - 48;
        if (most(width, height - howHeight) === scale && 320 * scale + howHeight <= height) {
          place = 'under';
        } else if (room >= 160) {
          how.style.width = Math.min(room, 320) + 'px';
          howWidth = Math.ceil((how.getBoundingClientRect().width + 16) * ratio);
          if (how.getBoundingClientRect().height * ratio <= 320 * scale) place = 'beside';
        }
        how.hidden = place === 'away';
      }
      var w = 240 * scale, h = 320 * scale;
      // Layout keeps fractions of a CSS pixel, not of a display pixel: the screen's corner goes on a whole
      // number of CSS pixels that is also a whole number of display pixels (every 2 CSS pixels at 1.5).
      var step = 1;
      while (step < 64 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-6) ++step;
      var snap = function(room) { return Math.max(0, Math.floor(room / 2 / ratio / step) * step * ratio); };
      var left = snap(width - w - (place === 'beside' ? howWidth : 0));
      var top = snap(height - h - (place === 'under' ? howHeight : 0));
      c.style.left = left / ratio + 'px';
      c.style.top = top / ratio + 'px';
      // The size as a scale of the canvas's own 240x320 CSS pixels: a size such as 1280/3 CSS pixels would be
      // rounded by layout, and one row of the screen drawn a display pixel taller than the others.
      c.style.width = '240px';
      c.style.height = '320px';
      c.style.transformOrigin = '0 0';
      c.style.transform = 'scale(' + scale / ratio + ')';
      if (place === 'under') {
        how.style.left = '16px';
        how.style.right = '16px';
        how.style.width = '';
        how.style.top = (top + h) / ratio + 8 + 'px';
      } else if (place === 'beside') {
        how.style.right = '';
        how.style.left = (left + w) / ratio + 16 + 'px';
        how.style.top = (top + h / 2) / ratio - how.getBoundingClientRect().height / 2 + 'px';
      }
    },

    devicePoint: function(e, clamp) {
      var r = ZW.canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - r.left) * 240 / r.width);
      var y = Math.floor((e.clientY - r.top) * 320 / r.height);
      var inside = x >= 0 && x < 240 && y >= 0 && y < 320;
      if (!inside && !clamp) return null;
      return { x: Math.min(239, Math.max(0, x)), y: Math.min(319, Math.max(0, y)) };
    },

    // A browser starts its audio suspended until the user does something on the page.
    unlockAudio: function() {
      if (!ZW.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try { ZW.audio = new Context(); } catch (e) { return; }
      }
      if (ZW.audio.state === 'suspended') ZW.audio.resume().catch(function() {});
    },

    // Key numbers in the order of platform::Key; letters follow from kA.
    kKeys: { 'Enter': 0, 'Escape': 1, 'Delete': 3, 'ArrowLeft': 4, 'ArrowRight': 5, 'Home': 6, 'End': 7, 'Tab': 8,
             'ArrowUp': 9, 'ArrowDown': 10, ' ': 11, 'F1': 12, 'F10': 13 },
    kAlt: 14,
    kA: 15,
    // Moving and erasing repeat while held; opening and choosing do not.
    kRepeats: [3, 4, 5, 6, 7, 9, 10],
    altArmed: false,

    mods: function(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); },

    // What a key press is to the program, as the desktop maps it: a key with its modifiers (letters by their
    // Latin letter, or on another layout by their place), or character 8 for BackSpace.
    keyOf: function(e) {
      if (e.key === 'Backspace') return { kind: ZW.kChar, ch: 8 };
      // Alt+Enter belongs to the window, as on the desktop.
      if (e.key === 'Enter' && e.altKey) return null;
      var key = ZW.kKeys[e.key];
      if (key === undefined && /^[a-zA-Z]$/.test(e.key)) key = ZW.kA + e.key.toLowerCase().charCodeAt(0) - 97;
      if (key === undefined && /^Key[A-Z]$/.test(e.code) && !/^[\x20-\x7f]$/.test(e.key))
        key = ZW.kA + e.code.charCodeAt(3) - 65;
      if (key === undefined) return null;
      if (e.repeat && key < ZW.kA && ZW.kRepeats.indexOf(key) < 0) return null;
      if (e.repeat && key >= ZW.kA) return null;
      return { kind: ZW.kKey, key: key, mods: ZW.mods(e) };
    },

    // Typed text, as the desktop's text input gives it: a key that makes one character, not with Ctrl or Alt
    // held (a name like "F5" is a key, not text).
    textOf: function(e) {
      if (e.ctrlKey || e.altKey || e.isComposing || e.key === undefined) return null;
      var chars = Array.from(e.key);
      if (chars.length !== 1 || e.key.codePointAt(0) < 32 || e.key.codePointAt(0) === 127) return null;
      return e.key;
    },

    // The keys the game acts on: a key without Ctrl or Alt, Ctrl+N and Ctrl+Q; Tab's focus stays the
    // browser's, as do the browser's own shortcuts.
    usedKey: function(k) {
      if (!k || k.kind !== ZW.kKey) return !!k;
      if (k.key === ZW.kKeys['Tab']) return false;
      if (k.mods & 4) return false;
      if (k.mods & 2) return k.key === ZW.kA + 13 || k.key === ZW.kA + 16;
      return true;
    },

    // While the game's name field has the focus, so has the page's editable element: a phone opens its
    // on-screen keyboard for it when a tap focuses it (so it is focused afresh at each tap).
    textField: false,
    focusTyping: function() {
      var typing = document.getElementById('typing');
      if (!ZW.textField || !typing) return;
      if (document.activeElement === typing) typing.blur();
      try { typing.focus({ preventScroll: true }); } catch (e) {}
    },

    // Gamepads (the Gamepad API's standard mapping): the D-pad and the left stick are the arrows, A is
    // Return, B Escape, Start F10, Y the hint's key. The API has no events for buttons, so pads are read
    // once a frame, and only while one is connected.
    kPadButtons: [[0, 0], [1, 1], [9, 13], [3, 15 + 7], [12, 9], [13, 10], [14, 4], [15, 5]],
    pads: {},
    padFrame: 0,

    readPads: function() {
      ZW.padFrame = 0;
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      var any = false;
      for (var i = 0; i < pads.length; ++i) {
        var pad = pads[i];
        if (!pad || !pad.connected) continue;
        any = true;
        var was = ZW.pads[pad.index] || {};
        var now = {};
        ZW.kPadButtons.forEach(function(pair) {
          var b = pad.buttons[pair[0]];
          now[pair[1]] = !!(b && (b.pressed || b.value > 0.5));
        });
        // The left stick past half way is the arrow of that side.
        var x = pad.axes[0] || 0, y = pad.axes[1] || 0;
        if (x < -0.5) now[4] = true;
        if (x > 0.5) now[5] = true;
        if (y < -0.5) now[9] = true;
        if (y > 0.5) now[10] = true;
        for (var key in now)
          if (now[key] && !was[key]) ZW.push({ kind: ZW.kKey, key: Number(key), mods: 0 });
        ZW.pads[pad.index] = now;
      }
      if (any) ZW.padFrame = requestAnimationFrame(ZW.readPads);
    },

    listenPads: function() {
      window.addEventListener('gamepadconnected', function() {
        if (!ZW.padFrame) ZW.padFrame = requestAnimationFrame(ZW.readPads);
      });
      window.addEventListener('gamepaddisconnected', function(e) {
        if (e.gamepad) delete ZW.pads[e.gamepad.index];
      });
    },

    listen: function() {
      var c = ZW.canvas;
      c.addEventListener('pointerdown', function(e) {
        ZW.unlockAudio();
        ZW.focusTyping();
        ZW.altArmed = false;
        if (e.button !== 0 || !e.isPrimary || ZW.pointer !== null) return;
        var p = ZW.devicePoint(e, false);
        if (!p) return;
        e.preventDefault();
        ZW.pointer = e.pointerId;
        try { c.setPointerCapture(e.pointerId); } catch (err) {}
        ZW.push({ kind: ZW.kDown, x: p.x, y: p.y });
      });
      var up = function(e) {
        if (ZW.pointer === null || e.pointerId !== ZW.pointer) return;
        ZW.pointer = null;
        // A drag that ends outside still owes the window that had the down its up.
        var p = ZW.devicePoint(e, true);
        ZW.push({ kind: ZW.kUp, x: p.x, y: p.y });
      };
      c.addEventListener('pointerup', function(e) {
        // A touch gives the page leave to open the on-screen keyboard at its end, not at its start.
        ZW.focusTyping();
        up(e);
      });
      c.addEventListener('pointercancel', up);
      // A touch is the stylus: no scrolling, zooming or context menu on the screen.
      c.style.touchAction = 'none';
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      c.addEventListener('pointermove', function(e) {
        var p = ZW.devicePoint(e, false);
        if (p) ZW.push({ kind: ZW.kMove, x: p.x, y: p.y });
      });
      window.addEventListener('keydown', function(e) {
        // Once the program has ended the page's own buttons take the keys.
        if (ZW.ended) return;
        ZW.unlockAudio();
        // The system's own key on some keyboards: its shortcuts stay the browser's.
        if (e.metaKey) return;
        if (!e.repeat) ZW.altArmed = e.key === 'Alt';
        if (e.key === 'Alt') {
          e.preventDefault();
          return;
        }
        var k = ZW.keyOf(e);
        var text = ZW.textOf(e);
        if (!k && !text) return;
        // A key the game does not use (F5, Ctrl+R, Tab, ...) does what it does in the browser.
        if (!text && !ZW.usedKey(k)) return;
        e.preventDefault();
        if (k) ZW.push(k);
        if (text)
          for (var i = 0; i < text.length; ++i) ZW.push({ kind: ZW.kChar, ch: text.charCodeAt(i) });
      });
      // Alt pressed and released with nothing between reaches the menu, as on the desktop.
      window.addEventListener('keyup', function(e) {
        var tap = ZW.altArmed && e.key === 'Alt';
        ZW.altArmed = false;
        if (tap) {
          e.preventDefault();
          ZW.push({ kind: ZW.kKey, key: ZW.kAlt, mods: 0 });
        }
      });
      window.addEventListener('blur', function() { ZW.altArmed = false; });
      window.addEventListener('resize', ZW.fit);
      ZW.listenPads();
      // What an on-screen keyboard or an input method gives the editable element goes to the name field.
      var typing = document.getElementById('typing');
      if (typing) {
        var take = function() {
          var text = typing.value;
          typing.value = '';
          for (var i = 0; i < text.length; ++i)
            if (text.charCodeAt(i) >= 32) ZW.push({ kind: ZW.kChar, ch: text.charCodeAt(i) });
        };
        typing.addEventListener('input', function(e) { if (!e.isComposing) take(); });
        typing.addEventListener('compositionend', take);
      }
      // Leaving the page is closing the window: the game saves and ends before the page goes.
      window.addEventListener('pagehide', function() { ZW.push({ kind: ZW.kClose }); });
    },
  },

  zellik_web_attach__deps: ['$ZW'],
  zellik_web_attach: function() {
    var c = document.getElementById('screen');
    if (!c) return 0;
    c.width = 240;
    c.height = 320;
    ZW.canvas = c;
    ZW.context = c.getContext('2d', { alpha: false });
    ZW.image = ZW.context.createImageData(240, 320);
    ZW.fit();
    ZW.listen();
    ZW.runningSince = performance.now();
    Module['zellikStats'] = ZW.stats;
    // The page's way to end the game as closing its window would, e.g. when another tab takes the game over.
    Module['zellikClose'] = function() { ZW.push({ kind: ZW.kClose }); };
    return 1;
  },

  zellik_web_text_field__deps: ['$ZW'],
  zellik_web_text_field: function(focused) {
    ZW.textField = !!focused;
    var typing = document.getElementById('typing');
    if (!typing) return;
    if (ZW.textField) {
      ZW.focusTyping();
    } else {
      typing.value = '';
      if (document.activeElement === typing) typing.blur();
    }
  },

  zellik_web_next_event__deps: ['$ZW'],
  zellik_web_next_event: function(out) {
    if (ZW.queue.length === 0) return 0;
    var e = ZW.queue.shift();
    HEAP32[(out >> 2) + 0] = e.kind;
    HEAP32[(out >> 2) + 1] = e.x || 0;
    HEAP32[(out >> 2) + 2] = e.y || 0;
    HEAP32[(out >> 2) + 3] = e.key || 0;
    HEAP32[(out >> 2) + 4] = e.ch || 0;
    HEAP32[(out >> 2) + 5] = e.mods || 0;
    return 1;
  },

  // Sleeps until an event arrives or `ms` pass (no limit when negative); the stack is kept by Asyncify.
  zellik_web_wait__deps: ['$ZW'],
  zellik_web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (ZW.queue.length > 0) {
        wakeUp();
        return;
      }
      if (ZW.runningSince >= 0) ZW.stats.busyMs += performance.now() - ZW.runningSince;
      ZW.wake = function() {
        if (ZW.timer) clearTimeout(ZW.timer);
        ZW.timer = 0;
        ZW.wake = null;
        ZW.stats.wakes++;
        ZW.runningSince = performance.now();
        wakeUp();
      };
      if (ms >= 0) ZW.timer = setTimeout(function() { if (ZW.wake) ZW.wake(); }, ms);
    });
  },

  zellik_web_present__deps: ['$ZW'],
  zellik_web_present: function(pixels) {
    var data = ZW.image.data;
    var src = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + 240 * 320);
    for (var i = 0, j = 0; i < src.length; ++i, j += 4) {
      var p = src[i];
      data[j] = (p >>> 16) & 255;
      data[j + 1] = (p >>> 8) & 255;
      data[j + 2] = p & 255;
      data[j + 3] = 255;
    }
    ZW.context.putImageData(ZW.image, 0, 0);
    ZW.stats.presents++;
    if (ZW.stats.firstFrameMs < 0) {
      ZW.stats.firstFrameMs = performance.now();
      // Kept when the page's tests ask for it, to compare with the headless driver's first shot.
      if (window['zellikKeepFirstFrame']) {
        var first = new Uint8ClampedArray(data);
        Module['zellikFirstFrame'] = function() { return Array.from(first); };
      }
      ZW.canvas.dispatchEvent(new Event('zellik-first-frame'));
    }
  },

  // Plays 16-bit mono samples; a context the page has not unlocked yet drops the sound without failing.
  zellik_web_play__deps: ['$ZW'],
  zellik_web_play: function(samples, count, rate) {
    var a = ZW.audio;
    if (!a || a.state !== 'running') return 1;
    try {
      var buffer = a.createBuffer(1, Math.max(1, count), rate);
      var channel = buffer.getChannelData(0);
      var src = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
      for (var i = 0; i < count; ++i) channel[i] = src[i] / 32768;
      var node = a.createBufferSource();
      node.buffer = buffer;
      node.connect(a.destination);
      node.start();
      ZW.stats.sounds++;
      return 1;
    } catch (e) {
      console.warn('zellik: a sound could not be played: ' + e);
      return 0;
    }
  },

  // The browser's JPEG decoder, without colour conversion: the same pixels as the desktop's libjpeg-turbo.
  // The program waits meanwhile; input that comes in is queued for its next wait.
  zellik_web_decode_jpeg__deps: ['malloc'],
  zellik_web_decode_jpeg: function(data, length, size) {
    return Asyncify.handleAsync(async function() {
      try {
        var blob = new Blob([HEAPU8.slice(data, data + length)], { type: 'image/jpeg' });
        var bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        var context = canvas.getContext('2d', { willReadFrequently: true });
        context.drawImage(bitmap, 0, 0);
        var pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        bitmap.close();
        var out = _malloc(pixels.length);
        if (!out) return 0;
        HEAPU8.set(pixels, out);
        HEAP32[size >> 2] = canvas.width;
        HEAP32[(size >> 2) + 1] = canvas.height;
        return out;
      } catch (e) {
        return 0;
      }
    });
  },

  // The program has ended: the page shows its closing note.
  zellik_web_finished__deps: ['$ZW'],
  zellik_web_finished: function(code) {
    ZW.ended = true;
    ZW.queue = [];
    if (typeof Module['onFinished'] === 'function') Module['onFinished'](code);
  },
});
