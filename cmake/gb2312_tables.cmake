# The host's character tables, generated: GB2312 to Unicode (the C library's iconv) and the
# traditional forms (OpenCC's character dictionary, dumped to text by opencc_dict). Both tools run
# on the build machine: in a cross build the generator is compiled by the build machine's own
# compiler, not the target's. Sets GB2312_TABLES to the generated source.
find_program(OPENCC_DICT opencc_dict REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(OPENCC_ST_DICT /usr/share/opencc/STCharacters.ocd2 CACHE FILEPATH
    "OpenCC's simplified-to-traditional character dictionary")
set(ST_TEXT ${CMAKE_CURRENT_BINARY_DIR}/STCharacters.txt)
set(GB2312_TABLES ${CMAKE_CURRENT_BINARY_DIR}/gb2312_tables.cpp)
set(generator_source ${CMAKE_SOURCE_DIR}/tools/gen_gb2312_tables.cpp)

if(CMAKE_CROSSCOMPILING)
  find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH
               DOC "the build machine's C++ compiler, for tools run during the build")
  set(generator ${CMAKE_CURRENT_BINARY_DIR}/gen_gb2312_tables-host)
  add_custom_command(OUTPUT ${generator}
    COMMAND ${HOST_CXX} -std=c++20 -O2 -o ${generator} ${generator_source}
    DEPENDS ${generator_source}
    COMMENT "Building the table generator for the build machine"
    VERBATIM)
  set(generator_depends ${generator})
else()
  add_executable(gen_gb2312_tables ${generator_source})
  set(generator $<TARGET_FILE:gen_gb2312_tables>)
  set(generator_depends gen_gb2312_tables)
endif()

add_custom_command(OUTPUT ${ST_TEXT}
  COMMAND ${OPENCC_DICT} -i ${OPENCC_ST_DICT} -o ${ST_TEXT} -f ocd2 -t text
  DEPENDS ${OPENCC_ST_DICT}
  COMMENT "Dumping OpenCC's character dictionary")
add_custom_command(OUTPUT ${GB2312_TABLES}
  COMMAND ${generator} ${GB2312_TABLES} ${ST_TEXT}
  DEPENDS ${generator_depends} ${ST_TEXT}
  COMMENT "Generating the GB2312 and traditional-form tables")
