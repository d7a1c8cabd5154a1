# The browser build's program: KORVAN compiled to WebAssembly and put, with
# the page's own scripts, into one self-contained build-web/korvan.html that
# runs from a file or any static web server, and into build-web/site/, the
# same page ready for a static web server with what makes it installable and
# usable offline: a web app manifest, a service worker and icons. Emscripten's
# HTML output is not used: the pages are built from web/page/korvan.html.in.

# The program's waits for a key or the clock suspend it until the page wakes
# it: Asyncify saves the call stack, for the JavaScript functions listed as
# suspending (a key, a line of plain mode, the clock).
set(KORVAN_SUSPENDING_IMPORTS
    "['korvan_page_wait_for_input','korvan_page_read_line','emscripten_sleep']")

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
  # The page is measured by its size: the smallest code wasm-opt makes, and
  # the small allocator (the program allocates little and seldom).
  -Oz
  -sMALLOC=emmalloc)

# The WebAssembly goes into the page compressed (web/page/packed_program.js
# unpacks it): as base64 of gzip it takes less than half of what base64 of
# the bare module does.
find_program(KORVAN_PAGE_NODE node REQUIRED)
set(KORVAN_PACKED_PROGRAM ${CMAKE_BINARY_DIR}/program/korvan_wasm.js)
add_custom_command(
  OUTPUT ${KORVAN_PACKED_PROGRAM}
  COMMAND ${KORVAN_PAGE_NODE} ${CMAKE_SOURCE_DIR}/web/pack_program.js
          ${CMAKE_BINARY_DIR}/program/korvan_page.wasm ${KORVAN_PACKED_PROGRAM}
  DEPENDS korvan_page ${CMAKE_SOURCE_DIR}/web/pack_program.js
  COMMENT "Packing the program's WebAssembly for the page"
  VERBATIM)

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
    ${CMAKE_SOURCE_DIR}/web/page/touch_keys.js
    ${CMAKE_SOURCE_DIR}/web/page/soft_input.js
    ${CMAKE_SOURCE_DIR}/web/page/focus.js
    ${CMAKE_SOURCE_DIR}/web/page/installed_page.js
    ${CMAKE_SOURCE_DIR}/web/page/page_address.js
    ${CMAKE_SOURCE_DIR}/web/page/chosen_file.js
    ${CMAKE_SOURCE_DIR}/web/page/bench.css
    ${CMAKE_SOURCE_DIR}/web/page/bench_words.js
    ${CMAKE_SOURCE_DIR}/web/page/bench_lines.js
    ${CMAKE_SOURCE_DIR}/web/page/bench_taps.js
    ${CMAKE_SOURCE_DIR}/web/page/bench_wake_lock.js
    ${CMAKE_SOURCE_DIR}/web/page/bench_face.js
    ${CMAKE_SOURCE_DIR}/web/page/bench_sheet.js
    ${CMAKE_SOURCE_DIR}/web/page/bench_view.js
    ${KORVAN_PACKED_PROGRAM}
    ${CMAKE_SOURCE_DIR}/web/page/packed_program.js
    $<TARGET_FILE:korvan_page>
    ${CMAKE_SOURCE_DIR}/web/page/page.js)
set(KORVAN_PAGE_INPUTS korvan_page ${KORVAN_PACKED_PROGRAM} ${KORVAN_PAGE_SCRIPTS}
    ${CMAKE_SOURCE_DIR}/web/page/korvan.html.in ${CMAKE_SOURCE_DIR}/web/assemble_page.cmake)

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/korvan.html
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/page/korvan.html.in
          "-DSCRIPTS=$<JOIN:${KORVAN_PAGE_SCRIPTS},,>" -DOUTPUT=${CMAKE_BINARY_DIR}/korvan.html
          -P ${CMAKE_SOURCE_DIR}/web/assemble_page.cmake
  DEPENDS ${KORVAN_PAGE_INPUTS}
  COMMENT "Putting the program and its page into korvan.html"
  VERBATIM)

# The site: the same page as index.html, naming its manifest and icons, and
# the service worker that keeps every file of the site for offline visits.
set(KORVAN_SITE ${CMAKE_BINARY_DIR}/site)
set(KORVAN_SITE_FILES ${KORVAN_SITE}/index.html ${KORVAN_SITE}/manifest.webmanifest
    ${KORVAN_SITE}/sw.js ${KORVAN_SITE}/icon-192.png ${KORVAN_SITE}/icon-512.png)
add_custom_command(
  OUTPUT ${KORVAN_SITE_FILES}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/page/korvan.html.in
          "-DSCRIPTS=$<JOIN:${KORVAN_PAGE_SCRIPTS},,>" -DOUTPUT=${KORVAN_SITE}/index.html
          -DSITE_HEAD=${CMAKE_SOURCE_DIR}/web/site/head.html
          -P ${CMAKE_SOURCE_DIR}/web/assemble_page.cmake
  COMMAND ${KORVAN_PAGE_NODE} ${CMAKE_SOURCE_DIR}/web/site/make_site.js
          ${CMAKE_SOURCE_DIR}/web/site ${KORVAN_SITE}
  DEPENDS ${KORVAN_PAGE_INPUTS} ${CMAKE_SOURCE_DIR}/web/site/head.html
          ${CMAKE_SOURCE_DIR}/web/site/make_site.js ${CMAKE_SOURCE_DIR}/web/site/panel_icon.js
          ${CMAKE_SOURCE_DIR}/web/site/sw.js.in ${CMAKE_SOURCE_DIR}/web/site/manifest.webmanifest
  COMMENT "Writing the installable site into site/"
  VERBATIM)
add_custom_target(korvan_html ALL DEPENDS ${CMAKE_BINARY_DIR}/korvan.html ${KORVAN_SITE_FILES})
