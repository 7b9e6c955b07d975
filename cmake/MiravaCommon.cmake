# Settings every Mirava target shares: language level, warnings and the Qt
# defines that keep string conversions explicit.
set(MIRAVA_BUILD_NUMBER 34)
add_library(mirava_common INTERFACE)
target_compile_features(mirava_common INTERFACE cxx_std_20)
target_compile_definitions(mirava_common INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_USE_QSTRINGBUILDER
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_URL_CAST_FROM_STRING
  MIRAVA_VERSION_TEXT="${PROJECT_VERSION}+${MIRAVA_BUILD_NUMBER}"
  MIRAVA_BUILD_NUMBER=${MIRAVA_BUILD_NUMBER})
if(MSVC)
  target_compile_options(mirava_common INTERFACE /utf-8 /W4 /permissive-)
else()
  target_compile_options(mirava_common INTERFACE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wno-missing-field-initializers)
endif()

# The sanitize preset instruments every Mirava target with AddressSanitizer
# (leaks included) and UndefinedBehaviorSanitizer; any report ends the program.
option(MIRAVA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MIRAVA_SANITIZE)
  set(_mirava_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_compile_options(mirava_common INTERFACE ${_mirava_sanitize_flags} -O1)
  target_link_options(mirava_common INTERFACE ${_mirava_sanitize_flags})
endif()

# The fuzz build gives every Mirava target coverage feedback for libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets add the
# libFuzzer driver themselves.
if(MIRAVA_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MIRAVA_BUILD_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  # clang 14 cannot emit the function-type check for coroutines once coverage
  # is on ("Cannot represent a difference across sections"); that one check
  # is left out.
  set(_mirava_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(mirava_common INTERFACE ${_mirava_fuzz_flags} -O1)
  target_link_options(mirava_common INTERFACE ${_mirava_fuzz_flags})
endif()

# On Windows a test program or helper gets the application's code page and
# long-path settings from a manifest of its own.
function(mirava_add_test_program_manifest target)
  if(WIN32)
    set(MIRAVA_TEST_MANIFEST_FILE ${PROJECT_SOURCE_DIR}/tests/support/windows/test_program.manifest)
    set(_rc ${PROJECT_BINARY_DIR}/tests/test_program.rc)
    configure_file(${PROJECT_SOURCE_DIR}/tests/support/windows/test_program.rc.in ${_rc} @ONLY)
    target_sources(${target} PRIVATE ${_rc})
    set_property(SOURCE ${_rc} APPEND PROPERTY OBJECT_DEPENDS ${MIRAVA_TEST_MANIFEST_FILE})
  endif()
endfunction()

# Every tests/**/tst_*.cpp is one test executable named after its file.
# Core tests link the core; ui and end-to-end tests also link the widgets
# library and the test support built on it.
function(mirava_add_tests_in dir)
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS "${dir}/tst_*.cpp")
  foreach(_src IN LISTS _tests)
    get_filename_component(_name "${_src}" NAME_WE)
    get_filename_component(_folder "${_src}" DIRECTORY)
    file(RELATIVE_PATH _rel "${CMAKE_CURRENT_SOURCE_DIR}" "${_folder}")
    string(REPLACE "/" ";" _parts "${_rel}")
    list(GET _parts 0 _label)
    file(GLOB _extra CONFIGURE_DEPENDS "${_folder}/${_name}_*.cpp" "${_folder}/${_name}_*.h")
    add_executable(${_name} "${_src}" ${_extra})
    mirava_add_test_program_manifest(${_name})
    target_link_libraries(${_name} PRIVATE mirava_common mirava_test_support Qt6::Test)
    if(_label STREQUAL "ui" OR _label STREQUAL "e2e")
      target_link_libraries(${_name} PRIVATE mirava_ui mirava_ui_test_support)
      mirava_share_test_pch(${_name} ui)
    else()
      mirava_share_test_pch(${_name} core)
    endif()
    add_test(NAME ${_name} COMMAND ${_name})
    set(_environment "QT_QPA_PLATFORM=offscreen;MIRAVA_SOURCE_DIR=${CMAKE_SOURCE_DIR};MIRAVA_BUILD_DIR=${CMAKE_BINARY_DIR}")
    if(WIN32)
      # Without a console window Qt Test reports to the debugger output, not
      # to the standard streams ctest reads.
      list(APPEND _environment "QT_FORCE_STDERR_LOGGING=1")
    endif()
    set_tests_properties(${_name} PROPERTIES LABELS "${_label}" TIMEOUT 300
      ENVIRONMENT "${_environment}")
    if(WIN32 AND CMAKE_CROSSCOMPILING)
      # Under wine some programs that pass every case never exit (see the
      # README); two minutes is four times the slowest that does.
      set_tests_properties(${_name} PROPERTIES TIMEOUT 120)
    endif()
  endforeach()
endfunction()
