# Dumps TABLE with SDT, compiles the dump and compares the bytes.
execute_process(COMMAND ${SDT} dump ${TABLE} ${WORK}/round_trip.json RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0)
  message(FATAL_ERROR "dump failed (${dumped})")
endif()
execute_process(COMMAND ${SDT} compile ${WORK}/round_trip.json ${WORK}/round_trip.sdt
  RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "compile failed (${compiled})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${TABLE} ${WORK}/round_trip.sdt
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the compiled dump differs from ${TABLE}")
endif()
