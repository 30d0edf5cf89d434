# The text cells' default 16-dot glyphs (gb16st.pcf.gz and Unifont's ASCII under the font root),
# compiled in, so that a start need not inflate and parse the fonts. Made on the build machine
# from its own copies; in a cross build the target's fonts are not the build machine's, so the
# tables stay empty (pc/glyphs/no_bitmap16_tables.cpp) and the machine reads the fonts at run
# time. Sets BITMAP16_TABLES to the source of the tables.
string(REGEX REPLACE "/+$" "" bitmap16_root "${TYPOVARN_FONT_ROOT}")
# The same paths as Bitmap16::Sources::kHanzi and kAscii under the font root.
set(BITMAP16_HANZI "${bitmap16_root}/fonts/X11/misc/gb16st.pcf.gz")
set(BITMAP16_ASCII "${bitmap16_root}/unifont/unifont.hex")
if(CMAKE_CROSSCOMPILING OR NOT TYPOVARN_GLYPH_TABLES)
  set(BITMAP16_TABLES ${CMAKE_SOURCE_DIR}/pc/glyphs/no_bitmap16_tables.cpp)
else()
  set(BITMAP16_TABLES ${CMAKE_CURRENT_BINARY_DIR}/bitmap16_tables.cpp)
  add_executable(gen_bitmap16_tables ${CMAKE_SOURCE_DIR}/tools/gen_bitmap16_tables.cpp
                                     $<TARGET_OBJECTS:vpc_font_readers>)
  target_link_libraries(gen_bitmap16_tables PRIVATE vpc_common)
  set(font_depends)
  foreach(font ${BITMAP16_HANZI} ${BITMAP16_ASCII})
    if(EXISTS ${font})
      list(APPEND font_depends ${font})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${BITMAP16_TABLES}
    COMMAND gen_bitmap16_tables ${BITMAP16_TABLES} ${BITMAP16_HANZI} ${BITMAP16_ASCII}
    DEPENDS gen_bitmap16_tables ${font_depends}
    COMMENT "Generating the 16-dot text glyph tables")
endif()
