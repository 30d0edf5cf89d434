# The start-up screen's glyphs, rendered at build time by the program itself on the build
# machine's fonts (tools/gen_start_glyphs.cpp), so that a start opens no scalable font. In a cross
# build the target's fonts are not the build machine's: no glyphs, every one rendered at run time.
# Defines vpc_start_glyphs, the objects that vpc links in.
if(CMAKE_CROSSCOMPILING)
  set(START_GLYPHS ${CMAKE_SOURCE_DIR}/pc/glyphs/no_start_glyphs.cpp)
else()
  set(START_GLYPHS ${CMAKE_BINARY_DIR}/start_glyphs.cpp)
  add_executable(gen_start_glyphs ${CMAKE_SOURCE_DIR}/tools/gen_start_glyphs.cpp
    ${CMAKE_SOURCE_DIR}/pc/glyphs/no_start_glyphs.cpp)
  target_link_libraries(gen_start_glyphs PRIVATE program)
  if(TARGET program_gb2312)
    target_compile_options(gen_start_glyphs PRIVATE -Wno-invalid-source-encoding)
  endif()
  add_custom_command(OUTPUT ${START_GLYPHS}
    COMMAND gen_start_glyphs ${START_GLYPHS}
    DEPENDS gen_start_glyphs
    COMMENT "Rendering the start-up screen's glyphs")
endif()
add_library(vpc_start_glyphs OBJECT ${START_GLYPHS})
target_link_libraries(vpc_start_glyphs PRIVATE vpc_common)
