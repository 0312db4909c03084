# Runs SQL scripts, in order, into a new SQLite file; any error fails the build.
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
foreach(s ${SCRIPTS})
  execute_process(COMMAND ${SQLITE} -bail -batch ${DB} ".read ${s}"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${s}: ${err}")
  endif()
endforeach()
