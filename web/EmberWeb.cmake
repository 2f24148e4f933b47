# The browser build: ember-duel.html/.js/.wasm/.data on the page in web/, and a bare SDL
# program on the same page, built the same way, to compare start-up against.
set(EMBER_WEB_DIR "${CMAKE_CURRENT_SOURCE_DIR}/web")

function(ember_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${EMBER_WEB_DIR}/shell.html"
    "SHELL:--pre-js ${EMBER_WEB_DIR}/pre.js"
    "SHELL:--js-library ${EMBER_WEB_DIR}/library.js"
    -lidbfs.js
    -sMINIFY_HTML=0
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=ember_audio_deps)
  # The link reads these files but does not list them as inputs.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${EMBER_WEB_DIR}/shell.html;${EMBER_WEB_DIR}/pre.js;${EMBER_WEB_DIR}/library.js")
endfunction()

ember_web_page(ember-duel)
# The font in the data package keeps only the characters the game draws (web/font-glyphs.txt):
# a tenth of the download and of the work to open it before the first frame.
find_program(EMBER_PYFTSUBSET pyftsubset)
if(EMBER_PYFTSUBSET)
  set(EMBER_WEB_FONT_SUBSET "${CMAKE_CURRENT_BINARY_DIR}/web-font/DejaVuSans.ttf")
  add_custom_command(OUTPUT "${EMBER_WEB_FONT_SUBSET}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/web-font"
    COMMAND ${EMBER_PYFTSUBSET} "${EMBER_WEB_FONT}" "--unicodes-file=${EMBER_WEB_DIR}/font-glyphs.txt"
            --layout-features=* --no-hinting "--output-file=${EMBER_WEB_FONT_SUBSET}"
    DEPENDS "${EMBER_WEB_FONT}" "${EMBER_WEB_DIR}/font-glyphs.txt"
    VERBATIM)
  add_custom_target(ember-web-font DEPENDS "${EMBER_WEB_FONT_SUBSET}")
  add_dependencies(ember-duel ember-web-font)
  set(EMBER_WEB_FONT "${EMBER_WEB_FONT_SUBSET}")
else()
  message(WARNING "pyftsubset (Debian's fonttools) not found: the whole font goes into the data")
endif()
file(GLOB_RECURSE EMBER_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
target_link_options(ember-duel PRIVATE
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${EMBER_WEB_FONT}@/assets/fonts/DejaVuSans.ttf"
  -sEXPORTED_FUNCTIONS=_main,_ember_page_hidden,_ember_store_get,_ember_frame_count,_ember_scene,_ember_ui_rect)
set_property(TARGET ember-duel APPEND PROPERTY LINK_DEPENDS "${EMBER_WEB_ASSETS};${EMBER_WEB_FONT}")
# The code in two parts: what runs up to and through the loading scene, and the rest
# (web/tools/split-code). The link keeps the functions' names for the split, which strips them.
find_program(EMBER_WASM_SPLIT wasm-split)
find_program(EMBER_WASM_OPT wasm-opt)
find_program(EMBER_WASM_DIS wasm-dis)
if(EMBER_WASM_SPLIT AND EMBER_WASM_OPT AND EMBER_WASM_DIS)
  set(EMBER_WEB_FIRST_FUNCTIONS "${EMBER_WEB_DIR}/first-frame-functions.txt")
  target_link_options(ember-duel PRIVATE --profiling-funcs)
  add_custom_command(TARGET ember-duel POST_BUILD
    COMMAND "${EMBER_WEB_DIR}/tools/split-code" "$<TARGET_FILE_DIR:ember-duel>/ember-duel.wasm"
            "${EMBER_WEB_FIRST_FUNCTIONS}" "${EMBER_WEB_STAND_INS}"
    VERBATIM)
  set_property(TARGET ember-duel APPEND PROPERTY LINK_DEPENDS "${EMBER_WEB_FIRST_FUNCTIONS}")
  if(EMBER_WEB_STAND_INS)
    set_property(TARGET ember-duel APPEND PROPERTY LINK_DEPENDS "${EMBER_WEB_STAND_INS}")
  endif()
else()
  message(WARNING "binaryen's wasm-split, wasm-opt or wasm-dis not found: the code comes whole")
endif()

add_executable(ember-bare-sdl web/tools/BareSdl.cpp)
target_link_libraries(ember-bare-sdl PRIVATE SDL2::SDL2)
ember_web_page(ember-bare-sdl)
target_link_options(ember-bare-sdl PRIVATE -sEXPORTED_FUNCTIONS=_main)
