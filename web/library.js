// Runtime helpers SDL's audio calls into but does not declare as dependencies.
mergeInto(LibraryManager.library, {
  ember_audio_deps: function () {},
  ember_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
});
