# Installing the program, and its Debian package.
#
# The program's folder holds the executable with its chart module
# (vendaro-charts.so), sounds/, help/ and translations/ beside it, where the program looks for
# them. An installed folder is not writable by the program's users, so the
# program keeps its journals and users in the user's data folder then. The desktop entry and the icon go where the desktop's
# application menu finds them under the install prefix, and a `vendaro` link
# in the prefix's bin folder puts the program on the PATH. The AppStream
# metainfo lets software centres list the program.
#
#   cmake --install build                 the folder /opt/vendaro, the rest under /usr/local
#   cd build && cpack -G DEB              vendaro_<version>_<arch>.deb: /opt/vendaro, the rest under /usr

include(GNUInstallDirs)

set(VENDARO_PROGRAM_DIR "/opt/vendaro" CACHE STRING
    "The program's folder (executable, sounds/, help/); a relative one lies under the install prefix")
# Whatever the installing user's umask, everyone may read the program's folders.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS vendaro RUNTIME DESTINATION "${VENDARO_PROGRAM_DIR}")
# The diary's charts, loaded from beside the executable when the diary window is built.
install(TARGETS vendaro_charts LIBRARY DESTINATION "${VENDARO_PROGRAM_DIR}")
install(DIRECTORY sounds/ DESTINATION "${VENDARO_PROGRAM_DIR}/sounds" FILES_MATCHING PATTERN "*.wav")
install(DIRECTORY help/ DESTINATION "${VENDARO_PROGRAM_DIR}/help")
# The translations, looked for in translations/ beside the executable.
install(FILES ${VENDARO_QM_FILES} DESTINATION "${VENDARO_PROGRAM_DIR}/translations")

install(FILES packaging/vendaro.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# What software centres show of the program: summary, description, screenshots.
install(FILES packaging/org.example.vendaro.metainfo.xml DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES packaging/vendaro.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES packaging/vendaro.png DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")

# The link points at the installed program, so it is made when installing,
# once the prefix is known. The program finds its folder through the link.
install(CODE "
  set(program_dir [[${VENDARO_PROGRAM_DIR}]])
  if(NOT IS_ABSOLUTE \"\${program_dir}\")
    set(program_dir \"\${CMAKE_INSTALL_PREFIX}/\${program_dir}\")
  endif()
  set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  message(STATUS \"Installing: \${bin_dir}/vendaro -> \${program_dir}/vendaro\")
  file(MAKE_DIRECTORY \"\${bin_dir}\")
  file(CREATE_LINK \"\${program_dir}/vendaro\" \"\${bin_dir}/vendaro\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin_dir}/vendaro\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vendaro)
set(CPACK_PACKAGE_VENDOR Vendaro)
set(CPACK_PACKAGE_CONTACT "Vendaro maintainers <maintainers@vendaro.invalid>" CACHE STRING
    "The package's maintainer, as Debian's control file names one")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pacing timer for breathing training with a breathing trainer")
set(CPACK_PACKAGE_DESCRIPTION
    "Vendaro paces every breath act of a training with a rising coloured scale, a current-stage panel, a bar chart and a sound cue at each stage, and records every training in a plain-text diary. Its user interface is in Russian and English.")
# The folder outside the prefix needs the package laid out as installed.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries it links come from dpkg-shlibdeps; Qt's Russian texts and the
# font are read at run time, and so is libpulse, which the program loads after
# its first window, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-dejavu-core, libpulse0")
# On a Wayland desktop (Debian's GNOME) Qt without its Wayland plugin runs
# through Xwayland, and a scaled desktop then enlarges the window's pixels,
# soft; with the plugin the window is drawn at the screen's own scale, sharp.
# The program runs without it, so it is recommended, not required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
