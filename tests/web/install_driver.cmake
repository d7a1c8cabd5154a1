# Installs the browser test's driver from package.json and its lock file into
# DESTINATION, and again only when the lock file changed. Run as:
#   cmake -DSOURCE=tests/web -DDESTINATION=build/web-test -P install_driver.cmake

cmake_minimum_required(VERSION 3.20)

file(MAKE_DIRECTORY ${DESTINATION})
set(installed_lock ${DESTINATION}/node_modules/.korvan-lock.json)
if(EXISTS ${installed_lock})
  file(SHA256 ${SOURCE}/package-lock.json wanted)
  file(SHA256 ${installed_lock} have)
  if(wanted STREQUAL have)
    message(STATUS "The browser test's driver is installed")
    return()
  endif()
endif()
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${DESTINATION})
# npm's cache and logs go into the build folder too, not into the user's
# home, and it asks no registry whether npm itself is new.
execute_process(COMMAND ${CMAKE_COMMAND} -E env npm_config_cache=${DESTINATION}/npm-cache
                        npm_config_update_notifier=false npm ci --no-audit --no-fund
                WORKING_DIRECTORY ${DESTINATION} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "npm ci failed in ${DESTINATION}")
endif()
file(COPY_FILE ${SOURCE}/package-lock.json ${installed_lock})
