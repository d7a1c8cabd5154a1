# Puts scripts into the page template, each as an inline <script> (a style
# sheet, *.css, as an inline <style>) in place of @KORVAN_SCRIPTS@, and what
# the file SITE_HEAD holds (nothing without it) in place of
# @KORVAN_SITE_HEAD@. Run as:
#   cmake -DTEMPLATE=page.html.in "-DSCRIPTS=a.js,b.js" -DOUTPUT=page.html
#         [-DSITE_HEAD=head.html] -P assemble_page.cmake
# A script's "</script" would end its element early; "<\/script" reads the
# same to JavaScript.

cmake_minimum_required(VERSION 3.20)

file(READ ${TEMPLATE} page)
string(REPLACE "," ";" scripts "${SCRIPTS}")
set(elements "")
foreach(script ${scripts})
  file(READ ${script} code)
  if(script MATCHES "\\.css$")
    string(APPEND elements "<style>\n${code}\n</style>\n")
    continue()
  endif()
  string(REPLACE "</script" "<\\/script" code "${code}")
  string(APPEND elements "<script>\n${code}\n</script>\n")
endforeach()
set(head "")
if(SITE_HEAD)
  file(READ ${SITE_HEAD} head)
endif()
string(REPLACE "@KORVAN_SITE_HEAD@" "${head}" page "${page}")
string(REPLACE "@KORVAN_SCRIPTS@" "${elements}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
