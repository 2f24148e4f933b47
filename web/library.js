// Runtime helpers SDL's audio calls into but does not declare as dependencies.
mergeInto(LibraryManager.library, {
  ember_audio_deps: function () {},
  ember_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  // A start-up milestone from the game, on the page's clock (web/pre.js keeps them).
  ember_mark: function (what) {
    if (Module.emberMark) Module.emberMark(UTF8ToString(what));
  },
  // The game's WebGL context switches on no extension by itself: SDL's 2D renderer uses none, and
  // asking for each of the browser's three dozen costs a round trip to its GPU process (40 ms in
  // all on a software GL, before the first frame).
  ember_lean_webgl: function () {
    EGL.contextAttributes.enableExtensionsByDefault = false;
  },
  ember_lean_webgl__deps: ['$EGL'],
  // SDL backs the canvas at this ratio of its CSS size; the page caps it (web/pre.js).
  emscripten_get_device_pixel_ratio: function () {
    return Module.emberPixelRatio ? Module.emberPixelRatio() : (window.devicePixelRatio || 1);
  },
});
