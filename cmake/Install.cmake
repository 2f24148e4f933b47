# Install rules and the Debian package. The layout is fixed (bin/, share/ember-duel/) because
# the game looks for its data at ../share/ember-duel from its own folder.

# The icon is painted by the game's own art code at build time.
add_executable(ember-icon tools/WriteIcon.cpp)
target_link_libraries(ember-icon PRIVATE ember_content)
set(EMBER_ICON_PNG ${CMAKE_CURRENT_BINARY_DIR}/ember-duel.png)
add_custom_command(OUTPUT ${EMBER_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy $<TARGET_FILE:ember-icon> ${EMBER_ICON_PNG}
  DEPENDS ember-icon
  COMMENT "Painting the game icon")
add_custom_target(ember-icon-png ALL DEPENDS ${EMBER_ICON_PNG})

install(TARGETS ember-duel RUNTIME DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/ember-duel
  PATTERN "example.json" EXCLUDE)  # a test fixture, not game data
install(FILES packaging/ember-duel.desktop DESTINATION share/applications)
install(FILES ${EMBER_ICON_PNG} DESTINATION share/icons/hicolor/256x256/apps)
if(ember_box2d_static)
  # Box2D's licence asks for its notice to travel with every copy, and the game holds one.
  install(FILES ${EMBER_BOX2D_SOURCE}/LICENSE DESTINATION share/doc/ember-duel
    RENAME box2d-LICENSE)
endif()

set(EMBER_PACKAGE_MAINTAINER "Ember Duel developers <ember-duel@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME ember-duel)
set(CPACK_PACKAGE_VENDOR "Ember Duel developers")
set(CPACK_PACKAGE_CONTACT ${EMBER_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-on-one fighting game")
set(CPACK_PACKAGE_DESCRIPTION
  "Ember Duel is a 2D one-on-one fighting game made for phones and playable on the desktop: \
punch, block, charge energy and throw it in story, versus and endless modes.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/ember-duel")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # ember-duel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps turns the linked libraries into their Debian runtime packages; the font and
# the libraries loaded when first used (SDL, SQLite, sound, text, PNG, fontconfig) are named by
# hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-2.0-0, libsqlite3-0, \
libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libfontconfig1")
include(CPack)
