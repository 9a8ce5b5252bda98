# Shared build helpers: one shared library per top-level folder, tests and precompiled headers.

include(QzThreadSanitizer)

# qz_library(<name> [PARTS <subfolder>...] [SOURCES ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Builds a shared library so that static registrations (modules, factories) always run. Each
# part is a subfolder whose own CMakeLists.txt declares it with qz_part: the folder's library is
# the union of its parts' objects, and each part's link line says what that part uses.
function(qz_library name)
  cmake_parse_arguments(ARG "" "" "PARTS;SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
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
  foreach(part IN LISTS ARG_PARTS)
    add_subdirectory(${part})
    # a part in a nested folder, such as toolkit/look, is the target <name>_toolkit_look
    string(REPLACE "/" "_" part_target "${part}")
    target_link_libraries(${name} PUBLIC ${name}_${part_target})
  endforeach()
  if(ARG_SOURCES)
    qz_share_pch(${name})
    qz_moc_when_needed(${name})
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
  qz_share_pch(${target})
  qz_moc_when_needed(${target})
endfunction()

# Qt's meta-object compiler runs only for targets that have a class it must see: its generated
# file for a target without one is an empty unit that still loads the precompiled header.
# A source needs it when it or the header of its name declares a meta-object class or includes
# a generated file.
function(qz_moc_when_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  # A part without sources of its own keeps the generated unit: a target needs one object.
  if(NOT sources)
    return()
  endif()
  set(pattern "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|[\"<]moc_[^\">]*[\">]|\\.moc[\">]")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${dir}/${source}")
    endif()
    get_filename_component(stem "${source}" NAME_WE)
    get_filename_component(folder "${source}" DIRECTORY)
    foreach(file "${source}" "${folder}/${stem}.h")
      if(EXISTS "${file}")
        file(STRINGS "${file}" hits REGEX "${pattern}" LIMIT_COUNT 1)
        if(hits)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# Every library and part reuses the one precompiled header of qz_pch_host, made with Qt Core's
# definitions only: a header precompiled with a module's definition (QT_GUI_LIB, ...) is refused
# by a file compiled without it, while extra definitions at use are harmless.
function(qz_share_pch target)
  if(NOT TARGET qz_pch_host)
    add_library(qz_pch_host OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    target_link_libraries(qz_pch_host PRIVATE Qt5::Core Boost::headers)
    qz_precompile(qz_pch_host)
  endif()
  target_precompile_headers(${target} REUSE_FROM qz_pch_host)
endfunction()

set(QZ_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList> <QtCore/QMap>
  <QtCore/QMutex> <QtCore/QStringList> <boost/shared_ptr.hpp> <boost/make_shared.hpp>
  <boost/weak_ptr.hpp> <boost/function.hpp> <memory> <string> <vector> <map>)

# Qt and Boost headers are the bulk of every translation unit: precompile them once.
function(qz_precompile target)
  target_precompile_headers(${target} PRIVATE ${QZ_PCH_HEADERS} ${ARGN})
endfunction()

# qz_test(<name> [GUI] [SHARDS n] SOURCES ... LIBS ...)
# A GoogleTest executable with a Qt application object (see tests/support/test_main.cpp).
# Tests run on Qt's offscreen platform; GUI tests (windows, X11, OpenGL) use the X display.
function(qz_test name)
  cmake_parse_arguments(ARG "GUI" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # One batch per executable: its files share the precompiled header and the test framework's
  # instantiations; file-local names must therefore differ between the files of one executable.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QZ_UNITY} UNITY_BUILD_BATCH_SIZE 0)
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM test_pch_host)
  target_compile_definitions(${name} PRIVATE
    QZ_TEST_RESOURCE_FILE="${QZ_RESOURCE_FILE}"
    QZ_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Tests read the packed resource file: it must exist before they run.
  add_dependencies(${name} resource_file)
  qz_moc_when_needed(${name})
  # One ctest test per executable: a process start under the sanitizers and Qt costs more than
  # most cases; a failure still names its case in the output. SHARDS n splits a long executable
  # into n ctest tests, each running every n-th case, so that it does not hold up a parallel run.
  set(environment "")
  if(NOT ARG_GUI)
    list(APPEND environment "QT_QPA_PLATFORM=offscreen")
  endif()
  if(ARG_SHARDS)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}_${shard} COMMAND ${name})
      # Long by definition: start the shards first.
      set_tests_properties(${name}_${shard} PROPERTIES COST 100
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    if(environment)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endif()
endfunction()
