# The page's build of typovarn (TYPOVARN_PLATFORM=web, under emcmake): typovarn.js and
# typovarn.wasm, a module the page instantiates once for each run (web/page.js) and whose main it
# calls. Asyncify keeps the program's stack while it waits for a key or for a save to reach the
# user's file; only the functions on those paths are instrumented.
set_target_properties(typovarn PROPERTIES SUFFIX ".js")

# The functions between main and the waits that Asyncify's analysis cannot see, because they are
# reached through std::function: the machine's yield and the disk's commit hook.
set(asyncify_add
  "std::__2::function<*>::operator()*"
  "std::__2::__function::__value_func<*>::operator()*"
  "std::__2::__function::__func<*>::operator()*"
  "std::__2::__function::__policy_invoker<*>::__call_impl<*>*")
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
