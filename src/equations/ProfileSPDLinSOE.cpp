#include "equations/ProfileSPDLinSOE.h"

#include <climits>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "equations/ProfileSPDLinSolver.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

namespace {

const DenseVectorsLinSOE::Messages systemMessages = {
    "FullGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n",
    "ProfileSPDLinSOE::addB() - Vector and ID not of similar sizes\n",
    "WARNING BandGenLinSOE::setB() -",
    "FATAL ProfileSPDLinSOE::getX - vectX == 0",
    "FATAL ProfileSPDLinSOE::getB - vectB == 0",
    "ProfileSPDLinSOE::ProfileSPDLinSOE :",
    "WARNING ProfileSPDLinSOE::setSize :",
};

} // namespace

ProfileSPDLinSOE::ProfileSPDLinSOE(ProfileSPDLinSolver &theSolver)
    : DenseVectorsLinSOE(theSolver, 4, systemMessages), profileLength(0), A(nullptr),
      iDiagLoc(nullptr), Asize(0), condensed(false), numInt(0) {
    theSolver.setLinearSOE(*this);
}

ProfileSPDLinSOE::~ProfileSPDLinSOE() {
    delete[] A;
    delete[] iDiagLoc;
}

int ProfileSPDLinSOE::setSize(Graph &theGraph) {
    reuse.forget();
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();

    if (size > Bsize || (size > 0 && iDiagLoc == nullptr)) {
        delete[] iDiagLoc;
        iDiagLoc = new (std::nothrow) int[size];
        if (iDiagLoc == nullptr) {
            *consoleStream << "WARNING ProfileSPDLinSOE::setSize() : "
                           << " - ran out of memory for iDiagLoc\n";
            size = 0;
            Asize = 0;
            result = -1;
        }
    }

    // The height of each column above its diagonal is the distance to the
    // lowest equation the graph couples to it.
    long long length = 0;
    if (size > 0) {
        for (int i = 0; i < size; i++)
            iDiagLoc[i] = 0;

        VertexIter &vertices = theGraph.getVertices();
        Vertex *vertex;
        while ((vertex = vertices()) != nullptr) {
            int vertexNum = vertex->getTag();
            if (vertexNum < 0 || vertexNum >= size)
                continue; // not an equation of this system
            const ID &adjacency = vertex->getAdjacency();
            for (int i = 0; i < adjacency.Size(); i++) {
                int otherNum = adjacency(i);
                if (otherNum >= 0 && vertexNum - otherNum > iDiagLoc[vertexNum])
                    iDiagLoc[vertexNum] = vertexNum - otherNum;
            }
        }

        // Running sums in 64 bits: a profile beyond the int range cannot be
        // stored and is refused as if memory had run out.
        iDiagLoc[0] = 1;
        length = 1;
        for (int i = 1; i < size && length <= INT_MAX; i++) {
            length += iDiagLoc[i] + 1;
            iDiagLoc[i] = length <= INT_MAX ? static_cast<int>(length) : 0;
        }
    }

    bool profileFits = length <= INT_MAX;
    profileLength = profileFits ? static_cast<int>(length) : 0;
    if (!growValues(A, Asize, length)) {
        *consoleStream << "ProfileSPDLinSOE::ProfileSPDLinSOE :"
                       << " ran out of memory for A (size,Profile) (" << size << ", "
                       << (profileFits ? profileLength : -1) << ") \n";
        size = 0;
        profileLength = 0;
        result = -1;
    }
    for (int i = 0; i < profileLength; i++)
        A[i] = 0.0;
    factored = false;
    condensed = false;

    // iDiagLoc shares the capacity of B and X, which only grows here.
    if (!growVectors())
        result = -1;
    resetVectors(oldSize);
    return sizeSolver(result);
}

int ProfileSPDLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    if (!fitsID(m, id))
        return -1;

    // Column col holds rows colTop .. col, its diagonal at iDiagLoc[col]-1.
    auto offset = [&](int i, int j) -> long long {
        int col = id(i);
        int row = id(j);
        if (col < 0 || col >= size || row < 0 || row > col)
            return -1;
        int colHeight = col == 0 ? 1 : iDiagLoc[col] - iDiagLoc[col - 1];
        if (row < col - colHeight + 1)
            return -1;
        return static_cast<long long>(iDiagLoc[col]) - 1 + row - col;
    };
    reuse.addMatrix(A, static_cast<std::size_t>(profileLength), m, id, fact, offset);
    return 0;
}

void ProfileSPDLinSOE::zeroA() {
    beginAssembly();
    // A partial factorisation (numInt) is not kept. A fresh assembly holds
    // no condensation.
    if (!reuse.keepFactors(factored && numInt == 0)) {
        for (int i = 0; i < profileLength; i++)
            A[i] = 0.0;
    }
    factored = false;
    condensed = false;
}
