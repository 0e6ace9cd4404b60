# Runs the executable's bot on a fresh data directory and checks its exit
# code and the text its output must contain:
#   cmake -DEXE=... -DDATA=... -DCODE=0 -DEXPECT=regex -DARGS=a|b -P RunAutoplay.cmake
# Optional: -DREJECT=regex  a text the output must not contain.
string(REPLACE "|" ";" ARGS "${ARGS}")
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${EXE}" --data-dir "${DATA}" ${ARGS}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 600)
message("${out}${err}")
if(NOT code STREQUAL "${CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}")
endif()
if(NOT "${out}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output does not match '${EXPECT}'")
endif()
if(DEFINED REJECT AND "${out}${err}" MATCHES "${REJECT}")
  message(FATAL_ERROR "the output contains '${REJECT}'")
endif()
