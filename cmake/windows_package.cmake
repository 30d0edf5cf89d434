# The Windows package: a zip that runs from any folder it is unpacked into (CPack's ZIP). Its
# folder holds typovarn.exe (icon and manifest inside), SDL2.dll (loaded for the window), the
# fonts cut to the characters the program shows with their notices, the message catalogues in
# locale\, the READMEs and the licence in both languages.
# Built by scripts/windows.sh, which hands over the cut fonts (TYPOVARN_WINDOWS_FONTS, made by
# tools/web/subset_fonts.py on the build machine) and their notices.
set(TYPOVARN_WINDOWS_FONTS "" CACHE PATH "The fonts shipped beside typovarn.exe, cut to what it shows")
set(TYPOVARN_WINDOWS_FONT_NOTICES "" CACHE FILEPATH "The copyright and licence of every font shipped")
# Catalogues in locale\ beside the executable, where pc/windows/translation.cpp looks.
set(CMAKE_INSTALL_LOCALEDIR locale CACHE PATH "The message catalogues, in the package's folder")

# The executable on its own (component program), so that the rest (component data) can be staged
# and looked at while the executable does not link yet: cmake --install BUILD --component data.
install(TARGETS typovarn RUNTIME DESTINATION . COMPONENT program)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME data)
find_file(TYPOVARN_SDL2_DLL SDL2.dll PATH_SUFFIXES bin REQUIRED
          DOC "SDL2's library, which the window loads from the executable's folder")
install(FILES ${TYPOVARN_SDL2_DLL} DESTINATION .)
# Beside the build tree's executables too, for runs and tests there.
file(COPY ${TYPOVARN_SDL2_DLL} DESTINATION ${PROJECT_BINARY_DIR})
if(TYPOVARN_WINDOWS_FONTS)
  install(DIRECTORY ${TYPOVARN_WINDOWS_FONTS}/ DESTINATION fonts)
  # Beside the build tree's executables too, as the package lays them out (the font root, fonts).
  file(CREATE_LINK ${TYPOVARN_WINDOWS_FONTS} ${PROJECT_BINARY_DIR}/fonts SYMBOLIC)
endif()
if(TYPOVARN_WINDOWS_FONT_NOTICES)
  install(FILES ${TYPOVARN_WINDOWS_FONT_NOTICES} DESTINATION . RENAME fonts.txt)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/README.zh-CN.md
              ${PROJECT_SOURCE_DIR}/doc/zel-wrapper.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/dist/LICENSE.zh-CN.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME typovarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME typovarn-${PROJECT_VERSION}-windows-x64)
# Where cpack writes it, for the test that unpacks it (CPack's module rebinds its own name).
set(TYPOVARN_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
# One folder in the zip, named as the zip is: unpacked anywhere, it is the program's own.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
# Both components in the one zip.
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
