# Helpers that give every target of ours the same language level and warning policy.

option(ZR_WERROR "Treat compiler warnings as errors (on in the presets and CI)" OFF)

function(zr_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wshadow=compatible-local -Wconversion-null -Wnon-virtual-dtor -Wold-style-cast
      -Wconversion -Wsign-conversion
      # GCC 12's optimiser reports impossible overlaps and overflows inside libstdc++ string and
      # vector code at -O2/-O3.
      $<$<CONFIG:Release>:-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds>)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Wconversion -Wsign-conversion)
  endif()
  set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ${ZR_WERROR})
endfunction()

# zr_library(NAME SOURCES ... DEPS ... [PRIVATE_DEPS ...]): one static library per source folder.
# DEPS are the targets its headers need (its users get them too), PRIVATE_DEPS those that only
# its sources use.
# A target sees its own folder and those of the targets it links, nothing else: its folder is
# linked into an include root of its own (build/include/NAME/FOLDER), so "folder/File.h" from an
# undeclared folder does not compile.
function(zr_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${PROJECT_BINARY_DIR}/include/${name}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${name} PUBLIC "${root}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  zr_warnings(${name})
endfunction()

# zr_test(NAME SOURCES ... DEPS ...): one GoogleTest executable registered with ctest.
function(zr_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  zr_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS PROPERTIES LABELS "${ARG_LABELS}")
  # Discovery hands PROPERTIES on through a script that splits every list, so a two-variable
  # ENVIRONMENT would arrive as two properties. It is set on the discovered tests afterwards instead.
  set(environment "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${environment}"
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment}")
endfunction()
