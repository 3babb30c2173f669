# veltrano_core_library(NAME [FOLDER sub-folder] DEPENDS libs...)
# One static library per subsystem folder, built from the folder's own .cpp files
# (sub-folders such as gui/ are separate libraries). A subsystem cut into parts names
# each part's sub-folder in FOLDER. Headers are included as "folder/file.h" (or
# "folder/sub-folder/file.h") from the project root.
function(veltrano_core_library name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPENDS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_FOLDER)
    set(dir ${dir}/${ARG_FOLDER})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  veltrano_link_time_optimizable(${name})
endfunction()

# The core's hot paths cross library files (the reader calls the rules and the store on
# every move): its objects carry link-time code as well as plain code, so the programs
# below are optimised across files while the tests still link plainly and quickly.
option(VELTRANO_LTO "Optimise the core across files in the programs (not with the sanitizers)" ON)
function(veltrano_link_time_optimizable target)
  if(VELTRANO_LTO AND NOT VELTRANO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()
function(veltrano_link_time_optimized program)
  veltrano_link_time_optimizable(${program})
  if(VELTRANO_LTO AND NOT VELTRANO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${program} PRIVATE -flto=auto)
  endif()
endfunction()

# veltrano_test(NAME folder-under-tests DEPENDS libs...)
# One GoogleTest program per test folder; every .cpp in it is part of the program.
function(veltrano_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELTRANO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VELTRANO_SHARED_DATA="${PROJECT_SOURCE_DIR}/../shared/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# veltrano_core_libraries(OUT): the Qt-free core libraries defined so far, for programs
# that drive the whole core (the CLI, the benchmarks).
function(veltrano_core_libraries out)
  set(libs)
  foreach(lib veltrano_rules veltrano_search veltrano_store veltrano_notation veltrano_positions veltrano_writer
              veltrano_classify veltrano_engine veltrano_annotate)
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
