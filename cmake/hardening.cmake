# Debian's usual hardening for everything built here: position-independent executables, a stack
# protector, full RELRO with immediate binding, and checked string and memory calls wherever the
# build optimises (the checks need the optimiser's object sizes). A Windows executable has no
# RELRO (the PE linker takes no -z): the rest holds there too.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
if(WIN32)
  # mingw's stack protector and fortified calls live in libssp.
  add_link_options(-fstack-protector-strong)
else()
  add_link_options(-Wl,-z,relro,-z,now)
endif()
