# Installation and the Debian package: the program, the launcher a file manager runs on a ZEL.COM,
# the manual page in English and Simplified Chinese, the message catalogues (po/), the desktop
# entry, the MIME type of ZEL.COM files, two documents, the licence and the package's changelog.
# Nothing of the tests or benchmarks is installed.
include(GNUInstallDirs)

install(TARGETS typovarn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (CPack's) also drops what Debian's own strip step drops: the compilers'
# .comment and the .note section, which nothing reads at run time.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/typovarn\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
install(PROGRAMS ${PROJECT_SOURCE_DIR}/dist/typovarn-open DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages go compressed, without a time stamp (-n) so that packages build the same twice:
# the English page and its Simplified Chinese translation, where `man -L zh_CN` looks.
# typovarn-open is documented in the same page.
set(gzip_into sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh) # gzip_into SOURCE OUTPUT
set(TYPOVARN_MANPAGES)
foreach(language IN ITEMS en zh_CN)
  if(language STREQUAL "en")
    set(source ${PROJECT_SOURCE_DIR}/doc/typovarn.1)
    set(folder man)
    set(destination ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    set(source ${PROJECT_SOURCE_DIR}/doc/typovarn.${language}.1)
    set(folder man/${language})
    set(destination ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endif()
  set(page ${PROJECT_BINARY_DIR}/${folder}/typovarn.1.gz)
  set(alias ${PROJECT_BINARY_DIR}/${folder}/typovarn-open.1.gz)
  typovarn_generate(${page} COMMAND ${gzip_into} ${source} @OUT@ DEPENDS ${source})
  # Made once: the link's target is the same whatever the page holds.
  add_custom_command(OUTPUT ${alias}
    COMMAND ${CMAKE_COMMAND} -E create_symlink typovarn.1.gz ${alias}
    DEPENDS ${page}
    VERBATIM)
  list(APPEND TYPOVARN_MANPAGES ${page} ${alias})
  install(FILES ${page} ${alias} DESTINATION ${destination})
endforeach()
add_custom_target(manpage ALL DEPENDS ${TYPOVARN_MANPAGES})

install(FILES ${PROJECT_SOURCE_DIR}/dist/typovarn.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The desktop entry's icon, the window's own (tools/).
install(FILES ${TYPOVARN_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${PROJECT_SOURCE_DIR}/dist/typovarn-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME typovarn.xml)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/README.zh-CN.md
              ${PROJECT_SOURCE_DIR}/doc/zel-wrapper.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence in Debian's machine-readable form, and the package's changelog, compressed like
# the manual page.
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(TYPOVARN_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
typovarn_generate(${TYPOVARN_CHANGELOG}
  COMMAND ${gzip_into} ${PROJECT_SOURCE_DIR}/dist/changelog.Debian @OUT@
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/changelog.Debian)
add_custom_target(changelog ALL DEPENDS ${TYPOVARN_CHANGELOG})
install(FILES ${TYPOVARN_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME typovarn)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME typovarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "typovarn developers <dev@typovarn.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "choose the font libraries of the ZEL word processor's typefaces")
set(CPACK_PACKAGE_DESCRIPTION [=[
typovarn chooses, for each of the four typefaces of the ZEL word
processor, which font library of the KORVA Chinese host system it uses,
and saves the choice as four bytes at offset 32 of ZEL.COM. It is the
full-screen DOS utility of its day, running on a small virtual PC of its
own that draws its GB2312 text with Debian's Chinese fonts, in a desktop
window or headless under a key script.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "typovarn developers <dev@typovarn.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The host system's fonts, read at run time by path (dist/font-packages: a name, and
# "recommends" for the X font that Debian lets a package recommend but not depend on, "suggests"
# for one used only where it is installed).
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/font-packages font_lines REGEX "^[a-z0-9]")
set(TYPOVARN_FONT_PACKAGES)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS)
foreach(line ${font_lines})
  if(line MATCHES "^([^ ]+) +recommends$")
    list(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ${CMAKE_MATCH_1})
  elseif(line MATCHES "^([^ ]+) +suggests$")
    list(APPEND CPACK_DEBIAN_PACKAGE_SUGGESTS ${CMAKE_MATCH_1})
  else()
    list(APPEND TYPOVARN_FONT_PACKAGES ${line})
  endif()
endforeach()
list(JOIN CPACK_DEBIAN_PACKAGE_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
list(JOIN CPACK_DEBIAN_PACKAGE_SUGGESTS ", " CPACK_DEBIAN_PACKAGE_SUGGESTS)
# The window's SDL2 is loaded at run time (dlopen), so dpkg-shlibdeps cannot see it; nor the
# terminal's libchafa, loaded where an image may be shown.
if(TYPOVARN_PLATFORM STREQUAL "desktop")
  list(APPEND TYPOVARN_FONT_PACKAGES libsdl2-2.0-0)
endif()
if(TYPOVARN_TERMINAL)
  list(APPEND TYPOVARN_FONT_PACKAGES libchafa0)
endif()

# Library dependencies come from dpkg-shlibdeps (dpkg-dev; CPack also needs file(1) for it), with
# the versions the build linked against. Without it, name the libraries by hand.
find_program(TYPOVARN_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(TYPOVARN_FILE_COMMAND file)
if(TYPOVARN_DPKG_SHLIBDEPS AND TYPOVARN_FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(TYPOVARN_LIBRARY_PACKAGES)
else()
  message(STATUS "dpkg-shlibdeps or file not found: the package names its libraries by hand")
  set(TYPOVARN_LIBRARY_PACKAGES
      libc6 libgcc-s1 libstdc++6 libfreetype6 libpng16-16 zlib1g)
  if(TYPOVARN_TERMINAL)
    list(APPEND TYPOVARN_LIBRARY_PACKAGES libtermkey1)
  endif()
endif()
list(JOIN TYPOVARN_LIBRARY_PACKAGES ", " _library_depends)
list(JOIN TYPOVARN_FONT_PACKAGES ", " _font_depends)
if(_library_depends)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_library_depends}, ${_font_depends}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_font_depends}")
endif()

include(CPack)
