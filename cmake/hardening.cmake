# Debian's usual hardening for everything built here: position-independent executables, a stack
# protector, full RELRO with immediate binding, and checked string and memory calls wherever the
# build optimises (the checks need the optimiser's object sizes).
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro,-z,now)
