# Helpers shared by every folder of the tree.

# Warnings are errors in our own code.
set(TARVELIN_WARNINGS -Wall -Wextra -Werror)

# tarvelin_library(<folder-target> DEPS <targets...>)
# One static library per source folder, built from every .cpp in it.
function(tarvelin_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_compile_options(${name} PRIVATE ${TARVELIN_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
    endif()
endfunction()

# tarvelin_unit_tests(<name> DEPS <targets...> [ENVIRONMENT <VAR=value...>])
# One GoogleTest program per test folder, built from every *Test.cpp in it.
function(tarvelin_unit_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS;ENVIRONMENT" ${ARGN})
    set(environment "ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1;OPENBLAS_NUM_THREADS=1")
    foreach(variable ${ARG_ENVIRONMENT})
        string(APPEND environment ";${variable}")
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE ${TARVELIN_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES TIMEOUT 120
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST)
    # The discovery flattens its PROPERTIES into one list, which keeps only
    # the first variable of an environment: the environment is set on the
    # discovered tests by a file of our own, read after the discovery's.
    set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(WRITE ${environment_file}
        "foreach(test IN LISTS ${name}_TESTS)\n"
        "    set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${environment}\")\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()

# add_script_test(<name> <file>)
# A Tcl script run by the built program; it fails the test with `error`.
# Each script runs in a folder of its own, so that the files two scripts
# write under one name do not meet when ctest runs them side by side.
function(add_script_test name file)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_test(NAME script.${name}
        COMMAND $<TARGET_FILE:tarvelin> ${CMAKE_CURRENT_SOURCE_DIR}/${file}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name})
    set_tests_properties(script.${name} PROPERTIES
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;TARVELIN_TEST_DIR=${CMAKE_CURRENT_SOURCE_DIR}"
        TIMEOUT 300)
endfunction()

# tarvelin_add_folders(<root>)
# Adds every folder below <root> that has a CMakeLists.txt, so that a new
# folder needs no line anywhere else. Folders never add their own subfolders.
function(tarvelin_add_folders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
    list(SORT lists)
    foreach(list_file ${lists})
        get_filename_component(folder ${list_file} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()
