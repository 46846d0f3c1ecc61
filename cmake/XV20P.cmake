# Build conventions shared by every target of the package.

# All modules and programs land in one folder, so that tests find them beside each other.
set(XV20P_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

add_library(xv20p_warnings INTERFACE)
target_compile_options(xv20p_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter
                       -Wno-missing-field-initializers -Wno-cast-function-type)

if(XV20P_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(XV20P_TSAN)
    if(XV20P_SANITIZE OR XV20P_FUZZ)
        message(FATAL_ERROR "XV20P_TSAN is a build of its own, without XV20P_SANITIZE or XV20P_FUZZ")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
# The test programs whose tests start threads (workers, cross-thread messages, the spread colour
# matching, processes that do): the ThreadSanitizer build builds and registers only these.
set(XV20P_THREADED_TESTS
    platform_kernel_tests platform_user_tests platform_comctl_tests platform_mfc_tests
    common_tests colormatch_tests filter_module_tests ui_tests ui_sheet_tests setup_tests
    launcher_tests system_tests printhost_job_tests sheet_settings_tests package_tests)
if(XV20P_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "XV20P_FUZZ needs clang")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

# A deliverable module: a shared object with its Windows file name (NAME.dll), exporting only
# what it marks with WINPLAT_EXPORT, loaded through the platform's LoadLibrary.
function(xv20p_add_module name)
    add_library(${name} SHARED ${ARGN})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".dll" OUTPUT_NAME ${name}
        LIBRARY_OUTPUT_DIRECTORY ${XV20P_MODULE_DIR}
        CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
    # A module binds its own exports, as a DLL does: its tables and entry points are never
    # taken for those of the same name that a program loading it exports.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
    if(NOT XV20P_SANITIZE AND NOT XV20P_TSAN)
        target_link_options(${name} PRIVATE -Wl,-z,defs)
    endif()
    target_link_libraries(${name} PRIVATE winplat xv20p_warnings)
endfunction()

# A static library folded into modules (hidden symbols, so each module keeps its own state).
function(xv20p_add_static name)
    add_library(${name} STATIC ${ARGN})
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
    target_link_libraries(${name} PUBLIC winplat PRIVATE xv20p_warnings)
endfunction()

# Adds every folder below the current one that brings a CMakeLists.txt (the stand-ins, bench/ and
# fuzz/ have one folder per subject).
function(xv20p_add_child_folders)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        if(EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# What a test, benchmark or fuzz program has in common: its sources (after the name), the
# LIBRARIES it links besides the platform, and the modules it loads (DEPENDS), which it finds
# through XV20P_MODULE_DIR.
function(xv20p_add_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;DEPENDS")
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE winplat winplat_control xv20p_warnings ${arg_LIBRARIES})
    target_compile_definitions(${name} PRIVATE XV20P_MODULE_DIR="${XV20P_MODULE_DIR}")
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(arg_DEPENDS)
        add_dependencies(${name} ${arg_DEPENDS})
    endif()
endfunction()

# A GoogleTest program registered with CTest. The ThreadSanitizer build keeps the others out of
# its build and its tests (they stay targets, for the folders that set their properties).
function(xv20p_add_gtest name)
    xv20p_add_test_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    # GoogleTest's header is the largest part of every test file's parse: each test program
    # parses it once. The test files themselves only drive and check the code under test, which
    # is built as it ships; they are not optimised, which takes a third of the time to compile.
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
    target_compile_options(${name} PRIVATE -O0)
    if(XV20P_TSAN AND NOT name IN_LIST XV20P_THREADED_TESTS)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        return()
    endif()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# A libFuzzer target; nothing without XV20P_FUZZ.
function(xv20p_add_fuzzer name)
    if(NOT XV20P_FUZZ)
        return()
    endif()
    xv20p_add_test_program(${name} ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# A Google Benchmark program; nothing without XV20P_BENCH.
function(xv20p_add_benchmark name)
    if(NOT XV20P_BENCH)
        return()
    endif()
    find_package(benchmark REQUIRED)
    xv20p_add_test_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()
