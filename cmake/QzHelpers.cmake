# Shared build helpers: one shared library per top-level folder, tests and precompiled headers.

# qz_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Builds a shared library so that static registrations (modules, factories) always run.
function(qz_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  qz_precompile(${name})
endfunction()

# Qt and Boost headers are the bulk of every translation unit: precompile them once per target.
function(qz_precompile target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList> <QtCore/QMap>
    <QtCore/QMutex> <QtCore/QStringList> <boost/shared_ptr.hpp> <boost/make_shared.hpp>
    <boost/weak_ptr.hpp> <boost/function.hpp> <memory> <string> <vector> <map>)
endfunction()

# qz_test(<name> [GUI] SOURCES ... LIBS ...)
# A GoogleTest executable with a Qt application object (see tests/support/test_main.cpp).
# Tests run on Qt's offscreen platform; GUI tests (windows, X11, OpenGL) use the X display.
function(qz_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  qz_precompile(${name})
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
