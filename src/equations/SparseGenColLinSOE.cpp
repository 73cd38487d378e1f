/*
 * Sets up the unsymmetric compressed-column system by handing its messages and options to
 * CompressedSparseLinSOE, which does the storage and assembly, and then linking the solver back to
 * it.
 */
#include "equations/SparseGenColLinSOE.h"

#include "equations/SparseGenColLinSolver.h"

namespace {

const DenseVectorsLinSOE::Messages systemMessages = {
    "SparseGenColLinSOE::addA()  - Matrix and ID not of similar sizes\n",
    "SparseGenColLinSOE::addB()  - Vector and ID not of similar sizes\n",
    "WARNING BandGenLinSOE::setB() -",
    "FATAL SparseGenColLinSOE::getX - vectX == 0",
    "FATAL SparseGenColLinSOE::getB - vectB == 0",
    "WARNING SparseGenColLinSOE::SparseGenColLinSOE :",
    "WARNING:SparseGenColLinSOE::setSize :",
};

} // namespace

SparseGenColLinSOE::SparseGenColLinSOE(SparseGenColLinSolver &theSolver)
    : CompressedSparseLinSOE(theSolver, 6, systemMessages, true, "rowA") {
    // The base is complete by now, so the solver can store the reference.
    theSolver.setLinearSOE(*this);
}

SparseGenColLinSOE::~SparseGenColLinSOE() = default;
