// The browser side of the web backend: canvas, pointer and key input, waking the program, Web Audio.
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
    kDown: 1, kUp: 2, kKey: 3, kChar: 4, kClose: 5,

    push: function(event) {
      // Once the program has ended nothing reads input any more.
      if (ZW.ended) return;
      ZW.queue.push(event);
      if (ZW.wake) ZW.wake();
    },

    // The largest whole scale, in the display's own pixels, at which the device screen fits the page (never
    // below 1), so every device pixel is the same square of display pixels.
    fit: function() {
      var c = ZW.canvas;
      // The line under the screen stays in view, so it is taken off the height first.
      var how = document.getElementById('how');
      var below = how ? how.getBoundingClientRect().height + 8 : 0;
      var ratio = window.devicePixelRatio || 1;
      var scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / 240, (window.innerHeight - below) * ratio / 320)));
      c.style.width = (240 * scale / ratio) + 'px';
      c.style.height = (320 * scale / ratio) + 'px';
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

    keyOf: function(e) {
      switch (e.key) {
        // Key numbers in the order of platform::Key.
        case 'Enter': return { kind: ZW.kKey, key: 0 };
        case 'Escape': return { kind: ZW.kKey, key: 1 };
        // The device delivered BackSpace as character 8 and edits act on that character.
        case 'Backspace': return { kind: ZW.kChar, ch: 8 };
        case 'Delete': return { kind: ZW.kKey, key: 3 };
        case 'ArrowLeft': return { kind: ZW.kKey, key: 4 };
        case 'ArrowRight': return { kind: ZW.kKey, key: 5 };
        case 'Home': return { kind: ZW.kKey, key: 6 };
        case 'End': return { kind: ZW.kKey, key: 7 };
        case 'Tab': return { kind: ZW.kKey, key: 8 };
      }
      return null;
    },

    listen: function() {
      var c = ZW.canvas;
      c.addEventListener('pointerdown', function(e) {
        ZW.unlockAudio();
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
      c.addEventListener('pointerup', up);
      c.addEventListener('pointercancel', up);
      // A touch is the stylus: no scrolling, zooming or context menu on the screen.
      c.style.touchAction = 'none';
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('keydown', function(e) {
        ZW.unlockAudio();
        if (e.ctrlKey || e.metaKey || e.altKey) return;
        var k = ZW.keyOf(e);
        if (k) {
          e.preventDefault();
          ZW.push(k);
          return;
        }
        if (e.key.length > 0 && e.key.length <= 2 && e.key.codePointAt(0) >= 32 && !e.isComposing) {
          e.preventDefault();
          for (var i = 0; i < e.key.length; ++i) ZW.push({ kind: ZW.kChar, ch: e.key.charCodeAt(i) });
        }
      });
      window.addEventListener('resize', ZW.fit);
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
    return 1;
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
