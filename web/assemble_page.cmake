# Puts scripts into the page template, each as an inline <script> in place of
# @KORVAN_SCRIPTS@. Run as:
#   cmake -DTEMPLATE=page.html.in "-DSCRIPTS=a.js,b.js" -DOUTPUT=page.html -P
# A script's "</script" would end its element early; "<\/script" reads the
# same to JavaScript.

cmake_minimum_required(VERSION 3.20)

file(READ ${TEMPLATE} page)
string(REPLACE "," ";" scripts "${SCRIPTS}")
set(elements "")
foreach(script ${scripts})
  file(READ ${script} code)
  string(REPLACE "</script" "<\\/script" code "${code}")
  string(APPEND elements "<script>\n${code}\n</script>\n")
endforeach()
string(REPLACE "@KORVAN_SCRIPTS@" "${elements}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
