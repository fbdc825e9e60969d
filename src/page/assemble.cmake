# Puts the page template together (cmake -P): page.html with its style, the engine's glue, the
# engine itself in base64, the script that calls it and the page's own script put in their
# places. What is left, <!--tolvane:title--> and <!--tolvane:files-->, tolvane-inspect --page
# fills for one run. The style and the scripts are the files as written: no step between them
# and the page but this one.
#   cmake -DSOURCE=src/page -DENGINE=tolvane-engine.js -DOUTPUT=tolvane-page.html -P assemble.cmake
get_filename_component(engine_dir ${ENGINE} DIRECTORY)
get_filename_component(engine_name ${ENGINE} NAME_WE)
execute_process(COMMAND base64 -w0 ${engine_dir}/${engine_name}.wasm
  OUTPUT_VARIABLE wasm RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${engine_dir}/${engine_name}.wasm")
endif()
file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css style)
file(READ ${ENGINE} glue)
file(READ ${SOURCE}/api.js api)
file(READ ${SOURCE}/page.js script)
# A script or style that held "</script" or "</style" would end its element there.
foreach(part glue api script style)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  string(FIND "${lower}" "</style" at_style)
  if(NOT at EQUAL -1 OR NOT at_style EQUAL -1)
    message(FATAL_ERROR "the page's ${part} holds an end tag: it would end its element early")
  endif()
endforeach()
foreach(place style wasm glue api script)
  string(FIND "${page}" "<!--tolvane:${place}-->" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "page.html has no <!--tolvane:${place}-->")
  endif()
  string(REPLACE "<!--tolvane:${place}-->" "${${place}}" page "${page}")
endforeach()
foreach(place title files)
  string(FIND "${page}" "<!--tolvane:${place}-->" at)
  string(FIND "${page}" "<!--tolvane:${place}-->" last REVERSE)
  if(at EQUAL -1 OR NOT at EQUAL last)
    message(FATAL_ERROR "the page must hold <!--tolvane:${place}--> once, for tolvane-inspect")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${page}")
