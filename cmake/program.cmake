# The program: plain procedural code on top of pc/pc.h. Its texts are GB2312, as the host system
# reads them, while its sources stay UTF-8. A compiler that can convert string literals does so;
# for one that cannot (clang) the build compiles GB2312 copies of the sources instead, whose
# literals it keeps byte for byte.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fexec-charset=GB2312 TYPOVARN_HAVE_EXEC_CHARSET)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/program_folders.txt program_folders REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/program_folders.txt)
set(program_globs)
foreach(folder ${program_folders})
  list(APPEND program_globs ${folder}/*.cpp ${folder}/*.h)
endforeach()
file(GLOB_RECURSE program_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${program_globs})

if(TYPOVARN_HAVE_EXEC_CHARSET)
  set(program_root ${CMAKE_SOURCE_DIR})
else()
  find_program(ICONV iconv REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(program_root ${CMAKE_BINARY_DIR}/gb2312)
  set(converted)
  foreach(file ${program_files})
    get_filename_component(folder ${program_root}/${file} DIRECTORY)
    add_custom_command(OUTPUT ${program_root}/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      # Comments may hold characters GB2312 lacks; literals cannot (GCC's conversion would refuse).
      COMMAND ${ICONV} -f UTF-8 -t GB2312//TRANSLIT -o ${program_root}/${file}
              ${CMAKE_SOURCE_DIR}/${file}
      DEPENDS ${CMAKE_SOURCE_DIR}/${file}
      COMMENT "Converting ${file} to GB2312"
      VERBATIM)
    list(APPEND converted ${program_root}/${file})
  endforeach()
  add_custom_target(program_gb2312 DEPENDS ${converted})
endif()

set(program_sources ${program_files})
list(FILTER program_sources INCLUDE REGEX "\\.cpp$")
list(FILTER program_sources EXCLUDE REGEX "^app/main\\.cpp$")
list(TRANSFORM program_sources PREPEND ${program_root}/)
set(PROGRAM_MAIN ${program_root}/app/main.cpp)

add_library(program STATIC ${program_sources})
# The copies' headers come first, for the program's own files and for those that include them.
target_include_directories(program BEFORE PUBLIC ${program_root})
target_include_directories(program PUBLIC ${CMAKE_SOURCE_DIR})
# The machine without the start-up glyphs: what links the program links vpc too, or, to make
# them, the empty table.
target_link_libraries(program PUBLIC vpc_machine)
if(TYPOVARN_HAVE_EXEC_CHARSET)
  target_compile_options(program PRIVATE -fexec-charset=GB2312)
else()
  # PUBLIC: whatever includes the program's headers reads the same GB2312 bytes.
  target_compile_options(program PUBLIC -Wno-invalid-source-encoding)
  add_dependencies(program program_gb2312)
endif()

# The program's functions a page's wait for a key or for a save can stand under (cmake/web.cmake):
# main (the launcher's run and the machine's run inlined, the program called through a pointer),
# MAIN (its key loops inlined), READKEY and HELP (the About box), and SAVE, which holds the
# settings record's write and the disk's commit, whose hook writes back to the user's file.
set(PROGRAM_ASYNCIFY_ADD "main" "MAIN()" "READKEY()" "HELP()" "SAVE()")
