# The page's engine, second part: tolvane-inspect and tolvane as one WebAssembly module with the
# entry points the page's script calls (engine.cc), and the page template that make page embeds
# in the native tolvane-inspect: the shell, its style and scripts, the engine's glue and the
# module itself (base64), with places left for the files of a run.
add_executable(tolvane-engine src/page/engine.cc src/page/charconv_shim.cc src/page/stream_shim.cc)
target_link_libraries(tolvane-engine PRIVATE tolvane_inspect)
target_compile_options(tolvane-engine PRIVATE ${TOLVANE_WARNINGS})
# One module for the page and for node, which the tests load: the memory file system (MEMFS)
# in both, and the module's bytes always handed in by the script, never fetched.
target_link_options(tolvane-engine PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createTolvaneEngine -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -Wl,--wrap=strtod_l
  "-sEXPORTED_FUNCTIONS=['_tolvane_inspect','_tolvane_run','_tolvane_escaped','_tolvane_words','_tolvane_ramp_volume','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','lengthBytesUTF8','stringToUTF8']")
# The optimiser's step runs node with acorn, which Debian keeps in its own node module folder.
set_target_properties(tolvane-engine PROPERTIES
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

set(TOLVANE_PAGE_PARTS page.html page.css page.js api.js)
list(TRANSFORM TOLVANE_PAGE_PARTS PREPEND ${CMAKE_SOURCE_DIR}/src/page/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tolvane-page.html
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/src/page
    -DENGINE=$<TARGET_FILE:tolvane-engine> -DOUTPUT=${CMAKE_BINARY_DIR}/tolvane-page.html
    -P ${CMAKE_SOURCE_DIR}/src/page/assemble.cmake
  DEPENDS tolvane-engine ${TOLVANE_PAGE_PARTS} ${CMAKE_SOURCE_DIR}/src/page/assemble.cmake
  VERBATIM)
add_custom_target(tolvane-page ALL DEPENDS ${CMAKE_BINARY_DIR}/tolvane-page.html)
