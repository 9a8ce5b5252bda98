# Shared build helpers: one shared library per top-level folder, tests and precompiled headers.

# qz_library(<name> [QT_CORE_ONLY] [PARTS <subfolder>...] [SOURCES ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Builds a shared library so that static registrations (modules, factories) always run. Each
# part is a subfolder whose own CMakeLists.txt declares it with qz_part: the folder's library is
# the union of its parts' objects, and each part's link line says what that part uses.
# QT_CORE_ONLY: the library and its parts link no Qt module but Core, and share the precompiled
# header made without Qt GUI (a header precompiled with another module's definitions is refused).
function(qz_library name)
  cmake_parse_arguments(ARG "QT_CORE_ONLY" "" "PARTS;SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set_property(GLOBAL PROPERTY QZ_CORE_ONLY_${name} ${ARG_QT_CORE_ONLY})
  add_library(${name} SHARED ${ARG_SOURCES})
  # No per-library export macro: every library then compiles with the same definitions and
  # can share one precompiled header.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "" LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  # A library that calls a higher one fails to link instead of loading by luck. The fuzz build
  # leaves the sanitizer runtime to the executables, so it cannot use this check.
  if(NOT QZ_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  # Parts first: a library of parts only has no source of its own to precompile the header with.
  foreach(part IN LISTS ARG_PARTS)
    add_subdirectory(${part})
    target_link_libraries(${name} PUBLIC ${name}_${part})
  endforeach()
  if(ARG_SOURCES)
    qz_share_pch(${name} ${name})
  endif()
endfunction()

# qz_part(<library> <part> SOURCES ... USES ... [PRIVATE_LIBS ...])
# One part of a folder's library: an OBJECT library <library>_<part> whose USES are the other
# parts and libraries its code includes.
function(qz_part library part)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;PRIVATE_LIBS" ${ARGN})
  set(target ${library}_${part})
  add_library(${target} OBJECT ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE_LIBS})
  qz_share_pch(${target} ${library})
endfunction()

# The first library of each kind (Qt Core only, or with Qt GUI) compiles the precompiled header;
# every later one of that kind reuses it.
function(qz_share_pch target library)
  get_property(core_only GLOBAL PROPERTY QZ_CORE_ONLY_${library})
  if(core_only)
    set(kind CORE)
  else()
    set(kind GUI)
  endif()
  get_property(host GLOBAL PROPERTY QZ_LIBRARY_PCH_HOST_${kind})
  if(host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    qz_precompile(${target})
    set_property(GLOBAL PROPERTY QZ_LIBRARY_PCH_HOST_${kind} ${target})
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
  # One ctest test per executable: a process start under the sanitizers and Qt costs more than
  # most cases; a failure still names its case in the output.
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_GUI)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
