# The browser build's program: KORVAN compiled to WebAssembly and put, with
# the page's own scripts, into one self-contained build-web/korvan.html that
# runs from a file or any static web server. Emscripten's HTML output is not
# used: the page is built from web/page/korvan.html.in.

# The program's waits for a key or the clock suspend it until the page wakes
# it: Asyncify saves the call stack, for the JavaScript functions listed as
# suspending.
set(KORVAN_SUSPENDING_IMPORTS "['korvan_page_wait_for_input','emscripten_sleep']")

add_executable(korvan_page app/web_main.cc)
target_link_libraries(korvan_page PRIVATE ${KORVAN_PAGE_LINKS})
set_target_properties(korvan_page PROPERTIES SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
target_link_options(korvan_page PRIVATE
  -sASYNCIFY=1
  "-sASYNCIFY_IMPORTS=${KORVAN_SUSPENDING_IMPORTS}"
  # The saved call stack of the deepest wait: the save dialog's field inside
  # the frequency field.
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sMODULARIZE=1
  -sEXPORT_NAME=KorvanModule
  -sSINGLE_FILE=1)

set(KORVAN_PAGE_SCRIPTS
    ${CMAKE_SOURCE_DIR}/web/page/pc_keys.js
    ${CMAKE_SOURCE_DIR}/web/page/cp437_shapes.js
    ${CMAKE_SOURCE_DIR}/web/page/screen_view.js
    ${CMAKE_SOURCE_DIR}/web/page/screen_cells.js
    ${CMAKE_SOURCE_DIR}/web/page/speaker.js
    ${CMAKE_SOURCE_DIR}/web/page/page_files.js
    ${CMAKE_SOURCE_DIR}/web/page/live_region.js
    ${CMAKE_SOURCE_DIR}/web/page/read_aloud.js
    ${CMAKE_SOURCE_DIR}/web/page/text_table.js
    $<TARGET_FILE:korvan_page>
    ${CMAKE_SOURCE_DIR}/web/page/page.js)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/korvan.html
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/page/korvan.html.in
          "-DSCRIPTS=$<JOIN:${KORVAN_PAGE_SCRIPTS},,>" -DOUTPUT=${CMAKE_BINARY_DIR}/korvan.html
          -P ${CMAKE_SOURCE_DIR}/web/assemble_page.cmake
  DEPENDS korvan_page ${KORVAN_PAGE_SCRIPTS} ${CMAKE_SOURCE_DIR}/web/page/korvan.html.in
          ${CMAKE_SOURCE_DIR}/web/assemble_page.cmake
  COMMENT "Putting the program and its page into korvan.html"
  VERBATIM)
add_custom_target(korvan_html ALL DEPENDS ${CMAKE_BINARY_DIR}/korvan.html)
