// Runtime helpers SDL's audio calls into but does not declare as dependencies.
mergeInto(LibraryManager.library, {
  ember_audio_deps: function () {},
  ember_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  // A start-up milestone from the game, on the page's clock (web/pre.js keeps them).
  ember_mark: function (what) {
    if (Module.emberMark) Module.emberMark(UTF8ToString(what));
  },
  // SDL backs the canvas at this ratio of its CSS size; the page caps it (web/pre.js).
  emscripten_get_device_pixel_ratio: function () {
    return Module.emberPixelRatio ? Module.emberPixelRatio() : (window.devicePixelRatio || 1);
  },
});
