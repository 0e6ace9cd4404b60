# Runs one scenario and checks its exit code and, when given, a text the
# output must contain:
#   cmake -DEXE=... -DSCRIPT=... -DDATA=... -DCODE=1 -DEXPECT=text -P RunScenario.cmake
# Optional:
#   -DFRESH=1          start from an empty data directory
#   -DDAMAGE_PREFS=1   put a file that is no database where the preferences live
#   -DARGS=a|b         more options for the executable, separated by |
#   -DTWICE=1          run twice on the same data directory; both outputs must be equal
string(REPLACE "|" ";" ARGS "${ARGS}")
if(FRESH OR DAMAGE_PREFS)
  file(REMOVE_RECURSE "${DATA}")
endif()
if(DAMAGE_PREFS)
  file(MAKE_DIRECTORY "${DATA}")
  file(WRITE "${DATA}/prefs.sqlite" "this file was damaged: it is not a database any more\n")
endif()

function(run_once out_var)
  execute_process(
    COMMAND "${EXE}" --script "${SCRIPT}" --data-dir "${DATA}" ${ARGS}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
  message("${out}${err}")
  if(NOT code STREQUAL "${CODE}")
    message(FATAL_ERROR "exit code ${code}, expected ${CODE}")
  endif()
  if(DEFINED EXPECT AND NOT "${out}${err}" MATCHES "${EXPECT}")
    message(FATAL_ERROR "the output does not match '${EXPECT}'")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

run_once(first)
if(TWICE)
  run_once(second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "the second run printed something else than the first")
  endif()
endif()
