/*
 * Makes each translation of one node equal to that of another through a single multi-point
 * constraint. The nodes are checked first, then the matrix and dof list are built, a free tag is
 * found and the constraint goes to the domain.
 */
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
#include "domain/RigidLinkNodes.h"

RigidRod::RigidRod(Domain &theDomain, int nR, int nC, int mpTag) {
    const rigidlink::LinkNodes nodes =
        rigidlink::findNodes(theDomain, nR, nC, "RigidRod::RigidRod - ", " and Retained node ");
    if (nodes.retained == nullptr)
        return;

    // The translations are tied: one dof per coordinate.
    int dimR = nodes.retained->getCoords().Size();
    ID dofs(dimR);
    Matrix A(dimR, dimR);
    // In three dimensions this gives dofs 0, 1, 2 and an identity matrix. Only the diagonal is
    // written, so the rest relies on a new Matrix being zero.
    for (int i = 0; i < dimR; i++) {
        dofs(i) = i;
        A(i, i) = 1.0;
    }

    int tag = constrainttags::firstFreeMP_Tag(theDomain, mpTag);
    // The same dof list serves both nodes.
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
