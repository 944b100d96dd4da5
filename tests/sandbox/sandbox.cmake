# velt_add_e2e_test: registers a whole-program test that runs a shell script inside the sandbox.
#
#   velt_add_e2e_test(NAME <name> SCRIPT <script.sh>
#                     [INIT systemd|sysv]            what /proc/1/exe looks like (default systemd)
#                     [SCENARIO <file>...]           tool stand-in rules, before the default ones
#                     [COPY <host file> <path>]...   files placed into the private trees
#                     [INSTALL]                      cmake --install of this build tree inside
#                     [ENV <NAME=VALUE>...]
#                     [ARGS <arg>...])               arguments of the script
#
# The test is named e2e.<name>, runs `/bin/sh <script> <args>` as process 2 of the sandbox, and is
# reported as skipped where the sandbox cannot be made (not root, no namespaces).
set(VELT_E2E_LIB ${CMAKE_CURRENT_LIST_DIR}/../e2e/lib.sh)
set(VELT_DEFAULT_SCENARIO ${PROJECT_SOURCE_DIR}/platform/tools/default.scenario)

function(velt_add_e2e_test)
  cmake_parse_arguments(PARSE_ARGV 0 E2E "INSTALL" "NAME;SCRIPT;INIT" "SCENARIO;COPY;ENV;ARGS")
  if(NOT E2E_NAME OR NOT E2E_SCRIPT)
    message(FATAL_ERROR "velt_add_e2e_test needs NAME and SCRIPT")
  endif()
  if(NOT E2E_INIT)
    set(E2E_INIT systemd)
  endif()
  set(command $<TARGET_FILE:velt-sandbox> --init ${E2E_INIT} --tools $<TARGET_FILE:tool_standin>
      --keep ${PROJECT_SOURCE_DIR} --keep ${CMAKE_BINARY_DIR} --golden ${CMAKE_CURRENT_SOURCE_DIR}/golden)
  foreach(scenario IN LISTS E2E_SCENARIO)
    list(APPEND command --scenario ${CMAKE_CURRENT_SOURCE_DIR}/${scenario})
  endforeach()
  list(APPEND command --scenario ${VELT_DEFAULT_SCENARIO})
  list(LENGTH E2E_COPY copyWords)
  math(EXPR odd "${copyWords} % 2")
  if(odd)
    message(FATAL_ERROR "velt_add_e2e_test(${E2E_NAME}): COPY takes pairs of host file and path")
  endif()
  while(E2E_COPY)
    list(POP_FRONT E2E_COPY from to)
    list(APPEND command --copy ${from} ${to})
  endwhile()
  if(E2E_INSTALL)
    list(APPEND command --install ${CMAKE_BINARY_DIR})
  endif()
  foreach(variable IN LISTS E2E_ENV)
    list(APPEND command --env ${variable})
  endforeach()
  list(APPEND command --env E2E_LIB=${VELT_E2E_LIB}
       -- /bin/sh ${CMAKE_CURRENT_SOURCE_DIR}/${E2E_SCRIPT} ${E2E_ARGS})
  add_test(NAME e2e.${E2E_NAME} COMMAND ${command})
  # Most take seconds alone; the limit leaves room for a suite that runs one per core beside the
  # sanitizer builds, and a test that needs more sets its own.
  set_tests_properties(e2e.${E2E_NAME} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS e2e)
endfunction()
