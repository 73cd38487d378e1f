#include "equations/UmfpackGenLinSOE.h"

#include "core/MessageStream.h"
#include "equations/UmfpackGenLinSolver.h"

namespace {

const DenseVectorsLinSOE::Messages systemMessages = {
    "UmfpackGenLinSOE::addA()  - Matrix and ID not of similar sizes\n",
    "UmfpackGenLinSOE::addB()  - Vector and ID not of similar sizes\n",
    "WARNING BandGenLinSOE::setB() -",
    "FATAL UmfpackGenLinSOE::getX - vectX == 0",
    "FATAL UmfpackGenLinSOE::getB - vectB == 0",
    "WARNING UmfpackGenLinSOE::UmfpackGenLinSOE :",
    "WARNING:UmfpackGenLinSOE::setSize :",
};

} // namespace

UmfpackGenLinSOE::UmfpackGenLinSOE(UmfpackGenLinSolver &theSolver)
    : CompressedSparseLinSOE(theSolver, 10, systemMessages, false, "colA"), lVal(0) {
    theSolver.setLinearSOE(*this);
}

UmfpackGenLinSOE::~UmfpackGenLinSOE() = default;

void UmfpackGenLinSOE::reportPattern() {
    // The library keeps its factors in storage of its own, so the values
    // need no room beyond the pattern.
    lVal = nnz;
    *consoleStream << "UmfpackGenLinSOE::setSize - n " << size << " nnz " << nnz << " lVal " << lVal
                   << "\n";
}
