# The sparse direct solvers and orderings from the Debian packages
# libsuperlu-dev, libsuitesparse-dev and libmetis-dev, as imported targets:
#   SuperLU::SuperLU        sparse LU (the general sparse system)
#   SuiteSparse::UMFPACK    multifrontal LU (the UMFPACK system)
#   SuiteSparse::AMD        approximate minimum degree ordering (libsuitesparse-dev)
#   METIS::METIS            multilevel nested dissection ordering (libmetis-dev)
#   SuiteSparse::CHOLMOD    sparse Cholesky (only the benchmarks use it)
# Their headers sit in subfolders of the system include directory.

# tarvelin_import_library(<NAME> <target> <header> <header-subfolder> <library> <required>)
function(tarvelin_import_library name target header subfolder library required)
    find_path(${name}_INCLUDE_DIR ${header} PATH_SUFFIXES ${subfolder})
    find_library(${name}_LIBRARY ${library})
    if(NOT ${name}_INCLUDE_DIR OR NOT ${name}_LIBRARY)
        if(required)
            message(FATAL_ERROR "${library} not found: run scripts/install-deps.sh")
        endif()
        return()
    endif()
    add_library(${target} UNKNOWN IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION ${${name}_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${${name}_INCLUDE_DIR})
endfunction()

if(NOT TARGET SuperLU::SuperLU)
    tarvelin_import_library(SUPERLU SuperLU::SuperLU slu_ddefs.h superlu superlu TRUE)
    tarvelin_import_library(UMFPACK SuiteSparse::UMFPACK umfpack.h suitesparse umfpack TRUE)
    tarvelin_import_library(AMD SuiteSparse::AMD amd.h suitesparse amd TRUE)
    tarvelin_import_library(METIS METIS::METIS metis.h "" metis TRUE)
    tarvelin_import_library(CHOLMOD SuiteSparse::CHOLMOD cholmod.h suitesparse cholmod FALSE)
endif()
