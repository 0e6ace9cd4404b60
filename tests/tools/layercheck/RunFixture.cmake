# Configures the fixture project with cmake/LayerGraph.cmake, compares the
# graph it writes with expected-graph.txt, then runs bc-layercheck on it,
# which must find the one wrong-way include the fixture has.
#   cmake -DFIXTURE=dir -DBUILD=dir -DMODULE=file -DEXPECTED=file -DTOOL=exe
#         -DGENERATOR=name -DCOMPILER=path -P RunFixture.cmake
file(REMOVE_RECURSE "${BUILD}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${FIXTURE}" -B "${BUILD}" -G "${GENERATOR}"
          "-DCMAKE_CXX_COMPILER=${COMPILER}" "-DLAYER_GRAPH_MODULE=${MODULE}"
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "configuring the fixture failed (${code}):\n${output}")
endif()

file(READ "${BUILD}/layer-graph.txt" graph)
file(READ "${EXPECTED}" expected)
if(NOT graph STREQUAL expected)
  message(FATAL_ERROR "the graph differs from ${EXPECTED}:\n--- written\n${graph}--- expected\n${expected}")
endif()

execute_process(
  COMMAND "${TOOL}" "${BUILD}/layer-graph.txt" "${FIXTURE}"
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(want "low/Core.cpp:1: includes high/Top.h (fx_top, layer high), but fx_core (layer low) does not depend on fx_top\n"
         "bc-layercheck: 1 violation\n")
string(JOIN "" want ${want})
if(NOT code EQUAL 1 OR NOT output STREQUAL want)
  message(FATAL_ERROR "bc-layercheck on the fixture: exit ${code}, output\n${output}${errors}\nwanted exit 1 and\n${want}")
endif()
