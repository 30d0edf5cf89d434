# The page's build of typovarn (TYPOVARN_PLATFORM=web, under emcmake): typovarn.js and
# typovarn.wasm, a module the page instantiates once for each run (web/page/machine.js) and whose main it
# calls. Asyncify keeps the program's stack while it waits for a key or for a save to reach the
# user's file; only the functions on those paths are instrumented.
set_target_properties(typovarn PROPERTIES SUFFIX ".js")

# Asyncify's analysis follows direct calls from the waits only (ASYNCIFY_IGNORE_INDIRECT), and
# this emscripten does not follow the list's functions to their callers: every function that can be
# on the stack under a wait and is not found that way is named, as the link leaves them after
# inlining, by the side that owns it: the program's in program/CMakeLists.txt, the machine's in
# pc/CMakeLists.txt. A name the link does not find (renamed, or inlined since) fails the link
# (asyncify_link.sh); a function that is no longer inlined after a change breaks its wait in the
# page's tests, which walk every one (ASYNCIFY_ADVISE=1 on the link shows what is instrumented).
set(asyncify_add ${PROGRAM_ASYNCIFY_ADD} ${VPC_ASYNCIFY_ADD})
list(JOIN asyncify_add "," asyncify_add)
set_target_properties(typovarn PROPERTIES
                      RULE_LAUNCH_LINK "bash ${PROJECT_SOURCE_DIR}/cmake/asyncify_link.sh")

# The code is compiled for speed (the build type's -O3): the first screen's work runs in the
# browser's baseline compiler, where it is most of the time to the first frame. The link's own
# optimizer runs for size, which keeps that speed. emmalloc is the smaller allocator.
target_link_options(typovarn PRIVATE
  -Oz
  -sMALLOC=emmalloc
  -sTEXTDECODER=2
  -sDYNAMIC_EXECUTION=0
  "-sINCOMING_MODULE_JS_API=[noInitialRun,instantiateWasm,locateFile,stdout,stderr,preRun]"
  -sMODULARIZE=1
  -sEXPORT_NAME=createTypovarn
  -sENVIRONMENT=web
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_vpc_exit_statuses,_vpc_screen_text,_typovarn_choices
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,ENV,UTF8ToString
  -sASYNCIFY=1
  -sASYNCIFY_IGNORE_INDIRECT=1
  "-sASYNCIFY_ADD=[${asyncify_add}]"
  # Room for the frames of every call under a wait: 1 MiB holds the About box nested at least
  # 48,000 deep, seven times what Chromium's own stack lets it (pc/web/stack.cpp stops it there).
  -sASYNCIFY_STACK_SIZE=1048576)
