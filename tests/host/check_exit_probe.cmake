# Runs the stand-in's exit probe in one mode and checks how the program ended:
# its exit code, and the lines it must print on stderr, in their order.
# ctest's own output checks ignore the exit code, so they cannot do this.
#   cmake -DRUN=<wrapper> -DPREFIX=<wine prefix> -DPROBE=<program> -DMODE=<mode> -P check_exit_probe.cmake
if(MODE STREQUAL "no-reset")
  # Main returned 0; the objects go newest first, at exit.
  set(expected_code 0)
  set(expected_lines "leaving main" "gone: made last" "gone: made halfway" "gone: made first" "teardown complete")
  set(forbidden "")
elseif(MODE STREQUAL "null-object")
  # The uncaught error ends the program through abort(), whose exit code is 3.
  set(expected_code 3)
  set(expected_lines "hostsim::SetSubTexmaps: null object")
  set(forbidden "went on")
else()
  message(FATAL_ERROR "unknown mode '${MODE}'")
endif()

execute_process(COMMAND ${RUN} ${PREFIX} ${PROBE} ${MODE}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")

set(failures "")
if(NOT code STREQUAL expected_code)
  string(APPEND failures "exit code ${code}, expected ${expected_code}\n")
endif()
set(rest "${err}")
foreach(line IN LISTS expected_lines)
  string(FIND "${rest}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failures "'${line}' missing, or not after the lines before it\n")
  else()
    string(LENGTH "${line}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endif()
endforeach()
if(forbidden)
  string(FIND "${out}${err}" "${forbidden}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "'${forbidden}' printed\n")
  endif()
endif()
if(failures)
  message(FATAL_ERROR "standin_exit_probe ${MODE}:\n${failures}")
endif()
