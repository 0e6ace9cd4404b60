# Runs the executable's bot on a fresh data directory and checks its exit
# code and the text its output must contain:
#   cmake -DEXE=... -DDATA=... -DCODE=0 -DEXPECT=regex -DARGS=a|b -P RunAutoplay.cmake
# Optional: -DREJECT=regex  a text the output must not contain.
#           -DERRORS=regex  a text the standard error must contain.
#           -DTHEN=script -DTHEN_EXPECT=regex  a driver script run afterwards on the same data.
#           -DSHOT=file  a PNG the run must write (passed as --screenshot by ARGS).
#           -DWRITES=file -DWRITES_EXPECT=regex  a text file the run must write, and what it holds.
#           -DABSENT=glob  what must not be left in the data directory after the run.
string(REPLACE "|" ";" ARGS "${ARGS}")
file(REMOVE_RECURSE "${DATA}")
if(SHOT)
  file(REMOVE "${SHOT}")
endif()
if(WRITES)
  file(REMOVE "${WRITES}")
endif()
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
if(REJECT AND "${out}${err}" MATCHES "${REJECT}")
  message(FATAL_ERROR "the output contains '${REJECT}'")
endif()
if(ERRORS AND NOT "${err}" MATCHES "${ERRORS}")
  message(FATAL_ERROR "the standard error does not match '${ERRORS}'")
endif()
if(WRITES)
  if(NOT EXISTS "${WRITES}")
    message(FATAL_ERROR "no file written at ${WRITES}")
  endif()
  file(READ "${WRITES}" written)
  if(NOT "${written}" MATCHES "${WRITES_EXPECT}")
    message(FATAL_ERROR "${WRITES} does not match '${WRITES_EXPECT}'")
  endif()
endif()
if(ABSENT)
  file(GLOB left "${DATA}/${ABSENT}")
  if(left)
    message(FATAL_ERROR "the run left ${left}")
  endif()
endif()

if(SHOT)
  if(NOT EXISTS "${SHOT}")
    message(FATAL_ERROR "no screenshot at ${SHOT}")
  endif()
  file(READ "${SHOT}" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SHOT} is not a PNG (starts with ${signature})")
  endif()
endif()

if(THEN)
  execute_process(
    COMMAND "${EXE}" --data-dir "${DATA}" --script "${THEN}"
    RESULT_VARIABLE then_code
    OUTPUT_VARIABLE then_out
    ERROR_VARIABLE then_err
    TIMEOUT 120)
  message("${then_out}${then_err}")
  if(NOT then_code STREQUAL "0")
    message(FATAL_ERROR "the script ${THEN} ended with ${then_code}")
  endif()
  if(NOT "${then_out}" MATCHES "${THEN_EXPECT}")
    message(FATAL_ERROR "the script's output does not match '${THEN_EXPECT}'")
  endif()
endif()
