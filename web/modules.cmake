# The programs as WebAssembly modules for the page (the build-web tree,
# configured through emscripten's toolchain file by scripts/web.sh).

# The native tree's data files, packed once into data.data for every module.
set(DEMO_WEB_DATA ${CMAKE_SOURCE_DIR}/build/data CACHE PATH "The data files the modules carry (a native build's data)")
if(NOT EXISTS ${DEMO_WEB_DATA}/kavdemo.pcx)
  message(FATAL_ERROR "No data files in ${DEMO_WEB_DATA}: build the native tree first (cmake --build build --target data)")
endif()
set(DEMO_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# One package of the data files, data.data, which every module's loader
# (data_loader.js, run before its main) unpacks into its file system; the
# page fetches it once and hands it to each module it starts.
file(GLOB DEMO_WEB_DATA_FILES CONFIGURE_DEPENDS ${DEMO_WEB_DATA}/*)
set(DEMO_DATA_LOADER ${CMAKE_BINARY_DIR}/data_loader.js)
add_custom_command(OUTPUT ${DEMO_SITE_DIR}/data.data ${DEMO_DATA_LOADER}
  COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager ${DEMO_SITE_DIR}/data.data
    --preload ${DEMO_WEB_DATA}@/ --js-output=${DEMO_DATA_LOADER} --no-node
  DEPENDS ${DEMO_WEB_DATA_FILES}
  COMMENT "Packing the data files into data.data")
add_custom_target(web_data DEPENDS ${DEMO_SITE_DIR}/data.data ${DEMO_DATA_LOADER})

# A bad setting is a SettingError, caught at start-up. The loops that sample
# and copy pixels vectorise with WebAssembly's SIMD, which every current
# browser runs: a tileroll frame costs a fifth less with it. Bulk memory
# makes every copy one memory.copy: emscripten's own memcpy copies byte by
# byte between addresses not equally aligned (a row into video memory).
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0 -msimd128 -mbulk-memory)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0 -mbulk-memory)

# demo_web_module(NAME): the program NAME as NAME.js and NAME.wasm in the
# site, with the data files of data.data. Each module is a factory,
# kavdemoProgram(options), for one run of the program; its waits give the page its turn (Asyncify). The page calls
# main itself, as an asynchronous call (a main that has waited returns
# to no one), and exit with its status, which runs the platform's shutdown
# (the last snapshot) and tells the page the status.
function(demo_web_module name)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DEMO_SITE_DIR}
    LINK_DEPENDS ${DEMO_DATA_LOADER})
  add_dependencies(${name} web_data)
  set_property(GLOBAL APPEND PROPERTY DEMO_WEB_MODULES ${name})
  target_link_options(${name} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE -sEXPORT_NAME=kavdemoProgram -sENVIRONMENT=web
    -sEXIT_RUNTIME -sALLOW_MEMORY_GROWTH
    "-sEXPORTED_RUNTIME_METHODS=[FS,ENV,ccall,setValue,allocateUTF8]" "-sEXPORTED_FUNCTIONS=[_main,_exit,_malloc]"
    -sFORCE_FILESYSTEM --pre-js ${DEMO_DATA_LOADER})
endfunction()
