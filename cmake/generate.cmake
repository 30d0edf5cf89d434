# Generated files written only when they change: a step writes OUTPUT.new, which replaces OUTPUT
# only when the two differ. An unchanged output keeps its time, so Ninja (which checks the times
# again after a custom step) leaves everything made from it alone, and a built tree has nothing
# left to do.

# typovarn_generate(OUTPUT COMMAND tool args... [THEN tool args...] [DEPENDS files...]
#                   [COMMENT text] [WORKING_DIRECTORY folder] [VARYING prefix]): runs the tool
# (then the second, which may add to what the first wrote) with OUTPUT.new in place of @OUT@ on
# its command line. Lines that start with PREFIX (a time stamp the tool writes) are left out of
# the comparison.
function(typovarn_generate output)
  cmake_parse_arguments(PARSE_ARGV 1 gen "" "COMMENT;WORKING_DIRECTORY;VARYING"
                        "COMMAND;THEN;DEPENDS")
  list(TRANSFORM gen_COMMAND REPLACE "@OUT@" "${output}.new")
  set(then)
  if(gen_THEN)
    list(TRANSFORM gen_THEN REPLACE "@OUT@" "${output}.new")
    set(then COMMAND ${gen_THEN})
  endif()
  get_filename_component(folder ${output} DIRECTORY)
  if(NOT gen_WORKING_DIRECTORY)
    set(gen_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(comment)
  if(gen_COMMENT)
    set(comment COMMENT "${gen_COMMENT}")
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${gen_COMMAND}
    ${then}
    COMMAND ${CMAKE_COMMAND} -DNEW=${output}.new -DOUTPUT=${output} -DVARYING=${gen_VARYING}
            -P ${PROJECT_SOURCE_DIR}/cmake/replace_if_changed.cmake
    DEPENDS ${gen_DEPENDS} ${PROJECT_SOURCE_DIR}/cmake/replace_if_changed.cmake
    WORKING_DIRECTORY ${gen_WORKING_DIRECTORY}
    ${comment}
    VERBATIM)
endfunction()
