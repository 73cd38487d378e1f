#include "domain/RigidRod.h"

#include <cstdlib>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/FreeConstraintTag.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"

RigidRod::RigidRod(Domain &theDomain, int nR, int nC, int mpTag) {
    Node *nodeR = theDomain.getNode(nR);
    if (nodeR == nullptr) {
        *consoleStream << "RigidRod::RigidRod - retained Node" << nR << "not in domain\n";
        return;
    }
    Node *nodeC = theDomain.getNode(nC);
    if (nodeC == nullptr) {
        *consoleStream << "RigidRod::RigidRod - constrained Node" << nC << "not in domain\n";
        return;
    }

    int dimR = nodeR->getCoords().Size();
    int dimC = nodeC->getCoords().Size();
    if (dimR != dimC) {
        *consoleStream << "RigidRod::RigidRod - mismatch in dimension "
                       << "between constrained Node " << nC << " and Retained node " << nR << "\n";
        return;
    }
    int numDOF = nodeR->getNumDOF();
    if (numDOF != nodeC->getNumDOF()) {
        *consoleStream << "RigidRod::RigidRod - mismatch in numDOF "
                       << "between constrained Node " << nC << " and Retained node " << nR << "\n";
        return;
    }
    if (numDOF < dimR) {
        *consoleStream << "RigidRod::RigidRod - numDOF at nodes " << nR << " and " << nC
                       << "must be >= dimension of problem\n";
        return;
    }

    ID dofs(dimR);
    Matrix A(dimR, dimR);
    for (int i = 0; i < dimR; i++) {
        dofs(i) = i;
        A(i, i) = 1.0;
    }

    int tag = constrainttags::firstFreeMP_Tag(theDomain, mpTag);
    MP_Constraint *newC = new (std::nothrow) MP_Constraint(tag, nR, nC, A, dofs, dofs);
    if (newC == nullptr) {
        *consoleStream << "RigidRod::RigidRod - for nodes " << nR << " and " << nC
                       << " out of memory\n";
        std::exit(-1);
    }
    if (!theDomain.addMP_Constraint(newC)) {
        *consoleStream << "RigidRod::RigidRod - for nodes " << nC << " and " << nR
                       << " could not add to domain\n";
        delete newC;
    }
}

RigidRod::~RigidRod() = default;
