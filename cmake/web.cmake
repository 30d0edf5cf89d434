# The page's build of typovarn (TYPOVARN_PLATFORM=web, under emcmake): typovarn.js and
# typovarn.wasm, a module the page instantiates once for each run (web/page.js) and whose main it
# calls. Asyncify keeps the program's stack while it waits for a key or for a save to reach the
# user's file; only the functions on those paths are instrumented.
set_target_properties(typovarn PROPERTIES SUFFIX ".js")

# Asyncify's analysis follows direct calls only (ASYNCIFY_IGNORE_INDIRECT), so the waits' callers
# are named here: every function that can be on the stack when the program waits for a key
# (main, the machine's run, the program's key loops, the yield reached through std::function)
# or for a save to reach the user's file (the save, the disk's commit and its hook). A function
# missing here breaks the first wait it is under; the page's tests walk every one of them.
set(asyncify_add
  "main" "__original_main" "__main_argc_argv"
  "vpc::run*"
  "MAIN()" "EDITMAINMENU()" "EDITSUBMENU()" "READKEY()" "HELP()" "SAVE()" "WRITECFG()"
  "vpc::dos_direct_input()" "vpc::Machine::read_key_byte()"
  "vpc::dos_commit*" "vpc::Disk::commit*"
  "std::__2::function<*>::operator()*"
  "std::__2::__function::__value_func<*>::operator()*"
  "std::__2::__function::__func<*>::operator()*")
list(JOIN asyncify_add "," asyncify_add)

target_link_options(typovarn PRIVATE
  -sMODULARIZE=1
  -sEXPORT_NAME=createTypovarn
  -sENVIRONMENT=web
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,ENV
  -sASYNCIFY=1
  -sASYNCIFY_IGNORE_INDIRECT=1
  "-sASYNCIFY_ADD=[${asyncify_add}]"
  -sASYNCIFY_STACK_SIZE=65536)
