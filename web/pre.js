// The page side of the game: loading progress, persistent storage, hiding and showing.
(function () {
  // Start-up milestones, milliseconds since navigation, for measuring.
  Module.emberTimes = {};
  function mark(what) { Module.emberTimes[what] = performance.now(); }
  Module.emberMark = mark;
  var parts = { data: [0, 0], wasm: [0, 0] };
  function showProgress() {
    var loaded = parts.data[0] + parts.wasm[0], total = parts.data[1] + parts.wasm[1];
    if (Module.emberProgress && total > 0) Module.emberProgress(Math.min(1, loaded / total));
  }
  // The data package counts its download in Module.dataFileDownloads, read every frame until the
  // runtime starts. Neither the page nor this sets Module.setStatus, the package's other way of
  // telling: with it, the runtime would start main a timer's wait later than it can.
  function dataProgress() {
    var files = Module.dataFileDownloads || {}, loaded = 0, total = 0;
    for (var url in files) {
      loaded += files[url].loaded;
      total += files[url].total;
    }
    parts.data = [loaded, total];
    showProgress();
  }
  var stopped = false;  // the code could not be loaded
  (function poll() {
    dataProgress();
    if (!Module.calledRun && !stopped) requestAnimationFrame(poll);
  })();
  Module.onRuntimeInitialized = function () {
    dataProgress();
    mark('runtime ready');
  };

  // The code: the module the page's head has been compiling as it downloaded (web/shell.html),
  // else a download of its own, compiled as it streams in.
  function codeFailed(err) {
    stopped = true;
    if (Module.emberStatus) Module.emberStatus('The game could not load: ' + err.message);
    if (Module.emberNotice)
      Module.emberNotice('The game could not load: ' + err.message + '. Reload the page to try again.', true);
  }
  function fetchCode(url) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + url);
      // Servers that do not call it application/wasm get it compiled from the whole download.
      if (WebAssembly.compileStreaming && /^application\/wasm\b/.test(response.headers.get('Content-Type') || ''))
        return WebAssembly.compileStreaming(response);
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  }
  // The code may come in two parts (web/tools/split-code): the first runs the page up to and
  // through the loading scene, the rest comes in while that shows. Until it is in, a call into
  // the rest goes through a placeholder; once it is in, its functions take their places in the
  // table of functions, and the game goes on to the store and the fighters.
  var restTag = document.querySelector('meta[name="ember-code-rest"]');
  var restUrl = restTag && restTag.getAttribute('content');
  var rest = restUrl ? null : true;  // true: all the code is in the first part
  Module.emberRestNeededEarly = 0;
  function useRest(module) {
    if (rest) return;  // already loaded at once by a placeholder
    rest = new WebAssembly.Instance(module, { primary: Module.asm });
    mark('rest of the code ready');
  }
  // A function of the rest was called before it came in: it is loaded at once, on this thread.
  // (Which one: build/web/ember-duel.placeholders names the table's slots.)
  function loadRestNow(slot) {
    Module.emberRestNeededEarly++;
    Module.emberRestNeededBy = slot;
    console.warn('the rest of the code was needed before it came in; loading it at once');
    try {
      var xhr = new XMLHttpRequest();
      xhr.open('GET', restUrl, false);
      xhr.overrideMimeType('text/plain; charset=x-user-defined');  // bytes, one per character
      xhr.send(null);
      if (xhr.status !== 200) throw new Error('HTTP ' + xhr.status + ' for ' + restUrl);
      var text = xhr.responseText, bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 255;
      useRest(new WebAssembly.Module(bytes));
    } catch (err) {
      // The game cannot go on: its loop stops on the last frame, under the notice, and the
      // call is left without a word to the console (the runtime takes "unwind" as a stop).
      codeFailed(err);
      _emscripten_cancel_main_loop();
      throw 'unwind';
    }
  }
  // The first part's stand-ins for the functions of the rest call "needed" with their slot
  // (web/tools/StandIns.cpp); a build without them imports one placeholder per slot instead.
  var placeholders = new Proxy({}, {
    get: function (target, slot) {
      if (slot === 'needed') return function (slot) { if (!rest) loadRestNow(String(slot)); };
      return function () {
        if (!rest) loadRestNow(slot);
        return wasmTable.get(+slot).apply(null, arguments);
      };
    },
  });
  function fetchRest() {
    if (!rest) fetchCode(restUrl).then(useRest).catch(codeFailed);
  }
  Module.emberCodeReady = function () { return rest ? 1 : 0; };

  Module.instantiateWasm = function (imports, done) {
    imports.placeholder = placeholders;
    var url = Module.locateFile ? Module.locateFile(wasmBinaryFile, '') : wasmBinaryFile;
    var code = window.emberCode;
    if (code) {
      code.onProgress = function () {
        parts.wasm = [code.loaded, code.total];
        showProgress();
      };
      code.onProgress();
    }
    var compiled = code ? code.module.catch(function (err) {
      // A server that does not call it application/wasm fails the streaming compile.
      console.warn('compiling the code as it downloads failed (' + err.message + '); downloading it whole');
      return fetchCode(url);
    }) : fetchCode(url);
    compiled.then(function (module) {
      if (code && code.downloadedAt) Module.emberTimes['wasm downloaded'] = code.downloadedAt;
      mark('wasm compiled');
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        mark('wasm instantiated');
        done(instance, module);
      });
    }).catch(codeFailed);
    return {};
  };

  // Saved progress lives in IndexedDB, mounted at /persist and read before main starts.
  // Without it (private mode, storage blocked or full) the game keeps it in memory.
  var storageOk = false, syncing = false, again = false, warned = false;
  function storageFailed(why) {
    storageOk = false;
    console.warn('persistent storage unavailable: ' + why);
    if (warned) return;
    warned = true;
    Module.emberStorageFailed = String(why);
    if (Module.emberNotice)
      Module.emberNotice('Progress cannot be saved in this browser and lasts only until the page closes.');
  }
  Module.emberPersist = function () {
    if (!storageOk) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) { storageFailed(err); return; }
      Module.emberPersisted = (Module.emberPersisted || 0) + 1;
      if (again) { again = false; Module.emberPersist(); }
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist');
    ENV.XDG_DATA_HOME = '/persist';
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, '/persist');
    } catch (e) {
      storageFailed(e.message || e);
      return;
    }
    addRunDependency('persist');
    function load() {
      FS.syncfs(true, function (err) {
        if (err) storageFailed(err.message || err);
        else storageOk = true;
        mark('storage loaded');
        removeRunDependency('persist');
      });
    }
    // The page's head has been opening the database (web/shell.html); one laid out otherwise
    // than the file system expects is closed, and the file system opens its own.
    var opening = window.emberSaves;
    if (!opening) return load();
    opening.then(function (db) {
      if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
        IDBFS.dbs['/persist'] = db;
      else if (db)
        db.close();
      load();
    });
  });

  // Canvas pixels per CSS pixel. The game draws a 1280x720 picture that the renderer scales into
  // the letterboxed part of the canvas: backing that part with more pixels than the picture has
  // adds no detail, only fill work (a phone at a ratio of 3 would have 2.5 times as many pixels
  // to fill). So the device's ratio, but no more than brings the picture to 1280x720 pixels,
  // and never below one canvas pixel per CSS pixel.
  var detail = 1;  // the share of that ratio kept; lowered on a device too slow to fill it
  Module.emberPixelRatio = function () {
    var device = window.devicePixelRatio || 1;
    var box = Module.canvas ? Module.canvas.getBoundingClientRect() : null;
    var w = (box && box.width) || window.innerWidth, h = (box && box.height) || window.innerHeight;
    if (!(w > 0 && h > 0)) return device;
    var cssPerPicturePixel = Math.min(w / 1280, h / 720);
    // A hair over the exact ratio, so the picture's side rounds to 720 rather than 719.
    return Math.max(1, Math.min(device, 1.000001 / cssPerPicturePixel) * detail);
  };

  // Smooth play comes before sharpness: after two slow stretches running (under 55 frames a
  // second over two seconds of frames) the ratio steps down by a fifth, as far as one canvas
  // pixel per CSS pixel. It is not raised again within a page load, so it cannot seesaw.
  // Gaps of a tenth of a second or more (a scene being built, a hidden page) are not counted.
  var frames = 0, busy = 0, last = 0, slow = 0;
  function watchFrameRate(now) {
    requestAnimationFrame(watchFrameRate);
    var gap = last ? now - last : 1e9;
    last = now;
    if (gap >= 100) return;
    frames++;
    busy += gap;
    if (busy < 2000) return;
    var fps = (frames * 1000) / busy;
    frames = 0;
    busy = 0;
    slow = fps < 55 ? slow + 1 : 0;
    if (slow < 2 || window.emberKeepDetail || Module.emberPixelRatio() <= 1) return;
    slow = 0;
    detail *= 0.8;
    console.info('drawing with fewer pixels (' + fps.toFixed(1) + ' frames a second): ratio ' +
      Module.emberPixelRatio().toFixed(2));
    window.dispatchEvent(new Event('resize'));  // SDL backs the canvas anew
  }

  // First frame on screen: the loading cover goes.
  Module.emberFirstFrame = function () {
    Module.emberFirstFrameAt = performance.now();
    requestAnimationFrame(watchFrameRate);
    mark('first frame');
    if (Module.emberReady) Module.emberReady();
    setTimeout(fetchRest, 0);  // the frame goes to the screen first
  };

  // A hidden page saves, stops its loop and its sound; a shown one picks up again.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  var hidden = false;
  function setHidden(now) {
    if (now === hidden || !Module.calledRun) return;
    hidden = now;
    if (Module._ember_page_hidden) Module._ember_page_hidden(now ? 1 : 0);
    var ctx = audioContext();
    if (ctx) { if (now) ctx.suspend(); else if (unlocked) ctx.resume(); }
  }
  document.addEventListener('visibilitychange', function () {
    setHidden(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () { setHidden(true); });
  window.addEventListener('pageshow', function () {
    if (document.visibilityState !== 'hidden') setHidden(false);
  });

  // Browsers start sound only after a gesture: the first touch, click or key starts it.
  var unlocked = false;
  function unlockAudio() {
    var ctx = audioContext();
    if (!ctx) return;
    if (ctx.state !== 'running') ctx.resume();
    unlocked = true;
    ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
      document.removeEventListener(type, unlockAudio, true);
    });
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockAudio, true);
  });
})();
