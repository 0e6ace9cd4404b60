# Runs one scenario and checks its exit code and, when given, a text the
# output must contain:
#   cmake -DEXE=... -DSCRIPT=... -DDATA=... -DCODE=1 -DEXPECT=text -P RunScenario.cmake
execute_process(
  COMMAND "${EXE}" --script "${SCRIPT}" --data-dir "${DATA}"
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
