# Shared build helpers: one shared library per top-level folder, tests and precompiled headers.

# qz_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Builds a shared library so that static registrations (modules, factories) always run.
function(qz_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  # No per-library export macro: every library then compiles with the same definitions and
  # can share one precompiled header.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  # The first library compiles the precompiled header; every later one reuses it.
  get_property(host GLOBAL PROPERTY QZ_LIBRARY_PCH_HOST)
  if(host)
    target_precompile_headers(${name} REUSE_FROM ${host})
  else()
    qz_precompile(${name})
    set_property(GLOBAL PROPERTY QZ_LIBRARY_PCH_HOST ${name})
  endif()
endfunction()

set(QZ_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList> <QtCore/QMap>
  <QtCore/QMutex> <QtCore/QStringList> <boost/shared_ptr.hpp> <boost/make_shared.hpp>
  <boost/weak_ptr.hpp> <boost/function.hpp> <memory> <string> <vector> <map>)

# Qt and Boost headers are the bulk of every translation unit: precompile them once.
function(qz_precompile target)
  target_precompile_headers(${target} PRIVATE ${QZ_PCH_HEADERS} ${ARGN})
endfunction()

# qz_test(<name> [GUI] SOURCES ... LIBS ...)
# A GoogleTest executable with a Qt application object (see tests/support/test_main.cpp).
# Tests run on Qt's offscreen platform; GUI tests (windows, X11, OpenGL) use the X display.
function(qz_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM test_pch_host)
  target_compile_definitions(${name} PRIVATE
    QZ_TEST_RESOURCE_FILE="${QZ_RESOURCE_FILE}"
    QZ_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Tests read the packed resource file: it must exist before they run.
  add_dependencies(${name} resource_file)
  if(ARG_GUI)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
