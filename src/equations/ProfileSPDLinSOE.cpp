#include "equations/ProfileSPDLinSOE.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

#include "analysis/Graph.h"
#include "analysis/Vertex.h"
#include "analysis/VertexIter.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/ProfileSPDLinSolver.h"

ProfileSPDLinSOE::ProfileSPDLinSOE(ProfileSPDLinSolver &theSolver)
    : LinearSOE(theSolver, 4), size(0), profileLength(0), A(nullptr), B(nullptr), X(nullptr),
      vectX(nullptr), vectB(nullptr), iDiagLoc(nullptr), Asize(0), Bsize(0), factored(false),
      condensed(false), numInt(0) {
    theSolver.setLinearSOE(*this);
}

ProfileSPDLinSOE::~ProfileSPDLinSOE() {
    delete[] A;
    delete[] B;
    delete[] X;
    delete[] iDiagLoc;
    delete vectX;
    delete vectB;
}

int ProfileSPDLinSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int ProfileSPDLinSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int ProfileSPDLinSOE::getNumEqn() const {
    return size;
}

int ProfileSPDLinSOE::setSize(Graph &theGraph) {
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
    if (!profileFits || profileLength > Asize) {
        delete[] A;
        A = profileFits ? new (std::nothrow) double[profileLength] : nullptr;
        if (A == nullptr) {
            *consoleStream << "ProfileSPDLinSOE::ProfileSPDLinSOE :"
                           << " ran out of memory for A (size,Profile) (" << size << ", "
                           << (profileFits ? profileLength : -1) << ") \n";
            size = 0;
            Asize = 0;
            profileLength = 0;
            result = -1;
        } else {
            Asize = profileLength;
        }
    }
    for (int i = 0; i < profileLength; i++)
        A[i] = 0.0;
    factored = false;
    condensed = false;

    if (size > Bsize) {
        delete[] B;
        delete[] X;
        B = new (std::nothrow) double[size];
        X = new (std::nothrow) double[size];
        if (B == nullptr || X == nullptr) {
            *consoleStream << "ProfileSPDLinSOE::ProfileSPDLinSOE :"
                           << " ran out of memory for vectors (size) (" << size << ") \n";
            delete[] B;
            delete[] X;
            B = nullptr;
            X = nullptr;
            size = 0;
            Bsize = 0;
            result = -1;
        }
    }
    for (int i = 0; i < size; i++) {
        B[i] = 0.0;
        X[i] = 0.0;
    }

    if (size != oldSize || vectX == nullptr) {
        delete vectX;
        delete vectB;
        vectX = new Vector(X, size);
        vectB = new Vector(B, size);
        if (size > Bsize)
            Bsize = size;
    }

    int solverOK = theSolver->setSize();
    if (solverOK < 0) {
        *consoleStream << "WARNING ProfileSPDLinSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

int ProfileSPDLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "FullGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n";
        return -1;
    }

    for (int i = 0; i < idSize; i++) {
        int col = id(i);
        if (col < 0 || col >= size)
            continue;
        // Column col holds rows colTop .. col, its diagonal at iDiagLoc[col]-1.
        double *diagonal = A + iDiagLoc[col] - 1;
        int colHeight = col == 0 ? 1 : iDiagLoc[col] - iDiagLoc[col - 1];
        int colTop = col - colHeight + 1;
        for (int j = 0; j < idSize; j++) {
            int row = id(j);
            if (row >= 0 && row <= col && row >= colTop)
                diagonal[row - col] += fact * m(j, i);
        }
    }
    return 0;
}

int ProfileSPDLinSOE::addB(const Vector &v, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != v.Size()) {
        *consoleStream << "ProfileSPDLinSOE::addB() -"
                       << " Vector and ID not of similar sizes\n";
        return -1;
    }

    for (int i = 0; i < idSize; i++) {
        int pos = id(i);
        if (pos >= 0 && pos < size)
            B[pos] += fact * v(i);
    }
    return 0;
}

int ProfileSPDLinSOE::setB(const Vector &v, double fact) {
    if (fact == 0.0)
        return 0;

    if (v.Size() != size) {
        *consoleStream << "WARNING BandGenLinSOE::setB() -"
                       << " incomptable sizes " << size << " and " << v.Size() << "\n";
        return -1;
    }

    for (int i = 0; i < size; i++)
        B[i] = fact * v(i);
    return 0;
}

void ProfileSPDLinSOE::zeroA() {
    for (int i = 0; i < profileLength; i++)
        A[i] = 0.0;
    factored = false;
}

void ProfileSPDLinSOE::zeroB() {
    for (int i = 0; i < size; i++)
        B[i] = 0.0;
}

const Vector &ProfileSPDLinSOE::getX() const {
    if (vectX == nullptr) {
        *consoleStream << "FATAL ProfileSPDLinSOE::getX - vectX == 0";
        std::exit(-1);
    }
    return *vectX;
}

const Vector &ProfileSPDLinSOE::getB() const {
    if (vectB == nullptr) {
        *consoleStream << "FATAL ProfileSPDLinSOE::getB - vectB == 0";
        std::exit(-1);
    }
    return *vectB;
}

double ProfileSPDLinSOE::normRHS() const {
    double norm = 0.0;
    for (int i = 0; i < size; i++)
        norm += B[i] * B[i];
    return std::sqrt(norm);
}

void ProfileSPDLinSOE::setX(const Vector &x) {
    if (x.Size() == size && vectX != nullptr) {
        for (int i = 0; i < size; i++)
            X[i] = x(i);
    }
}

void ProfileSPDLinSOE::setX(int loc, double value) {
    if (loc >= 0 && loc < size)
        X[loc] = value;
}
