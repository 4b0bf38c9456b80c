# Helpers that give every subsystem the same shape: one static library per
# folder (or per named sub-folder set), its tests in tests/ beside it, one test
# executable per library.

set(PEL_WARNINGS -Wall -Wextra -Wno-psabi)
set(PEL_GUI_QT Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Charts)

# pel_library(<name> [CORE] DIRS <dir>... [EXCLUDE <dir>...] [LINK <target>...])
#   Sources are every .cpp/.h below the given folders (relative to the
#   current source folder; "." for all), tests/ folders and the EXCLUDE
#   folders (those of sibling libraries) left out. CORE libraries may link
#   QtCore and other CORE libraries only; the build fails otherwise.
function(pel_library name)
  cmake_parse_arguments(A "CORE" "" "DIRS;EXCLUDE;LINK" ${ARGN})
  set(srcs)
  foreach(d IN LISTS A_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${found})
  endforeach()
  # "DIRS ." globs paths with "/./" in them; normalise so EXCLUDE matches.
  list(TRANSFORM srcs REPLACE "/\\./" "/")
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  foreach(x IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${x}/")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${PEL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_LINK})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(A_CORE)
    foreach(dep IN LISTS A_LINK)
      if(dep IN_LIST PEL_GUI_QT)
        message(FATAL_ERROR "core library ${name} must not link ${dep}")
      endif()
      if(TARGET ${dep})
        get_target_property(dep_is_ours ${dep} PEL_LIBRARY)
        get_target_property(dep_core ${dep} PEL_CORE)
        if(dep_is_ours AND NOT dep_core)
          message(FATAL_ERROR "core library ${name} must not depend on GUI library ${dep}")
        endif()
      endif()
    endforeach()
    set_target_properties(${name} PROPERTIES PEL_CORE TRUE)
  else()
    set_target_properties(${name} PROPERTIES PEL_CORE FALSE)
  endif()
  set_target_properties(${name} PROPERTIES PEL_LIBRARY TRUE)
endfunction()

# pel_tests(<library> [GUI] [DIR <folder>...] [LINK <target>...])
#   One GoogleTest executable <library>_tests from <folder>/*.cpp of each
#   folder (default: tests/ of the current source folder; test data in the
#   first folder's data/). GUI tests get a QApplication and run on the
#   offscreen platform.
function(pel_tests lib)
  cmake_parse_arguments(A "GUI" "" "DIR;LINK" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  set(tsrcs)
  foreach(d IN LISTS A_DIR)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h)
    list(APPEND tsrcs ${found})
  endforeach()
  list(GET A_DIR 0 A_DIR)
  if(NOT tsrcs)
    return()
  endif()
  add_executable(${lib}_tests ${tsrcs})
  target_compile_options(${lib}_tests PRIVATE ${PEL_WARNINGS})
  if(A_GUI)
    set(main pel_testmain_gui)
  else()
    set(main pel_testmain_core)
  endif()
  target_link_libraries(${lib}_tests PRIVATE ${lib} ${main} ${A_LINK} GTest::gtest GTest::gmock)
  target_compile_definitions(${lib}_tests PRIVATE PEL_TEST_DATA_DIR="${A_DIR}/data")
  set_target_properties(${lib}_tests PROPERTIES AUTOMOC ON)
  gtest_discover_tests(${lib}_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;PEL_SCREENSHOT_DIR=${PROJECT_BINARY_DIR}/screenshots"
               FIXTURES_REQUIRED pel_shipped_tables)
endfunction()
