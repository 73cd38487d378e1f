/*
 * Builds one multi-point constraint that makes a node follow another as if joined by a rigid bar.
 * The constructor looks up both nodes, fills a square matrix from the offset between them, picks a
 * free tag and hands the constraint to the domain. The object itself keeps no state.
 */
#include "domain/RigidBeam.h"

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

RigidBeam::RigidBeam(Domain &theDomain, int nR, int nC, int mpTag) {
    const rigidlink::LinkNodes nodes =
        rigidlink::findNodes(theDomain, nR, nC, "RigidBeam::RigidBeam - ", " and Retained node");
    if (nodes.retained == nullptr)
        return;

    const Vector &crdR = nodes.retained->getCoords();
    const Vector &crdC = nodes.constrained->getCoords();
    int dimR = crdR.Size();
    int numDOF = nodes.retained->getNumDOF();

    ID dofs(numDOF);
    Matrix A(numDOF, numDOF);
    for (int i = 0; i < numDOF; i++) {
        dofs(i) = i;
        A(i, i) = 1.0;
    }

    // With as many dofs as dimensions the identity stands, and the offset between the nodes plays
    // no part.
    if (numDOF != dimR) {
        if (dimR == 2 && numDOF == 3) {
            double dx = crdC(0) - crdR(0);
            double dy = crdC(1) - crdR(1);
            // Column 2 is the rotation: for an offset of (3, 4), a rotation of 0.01 adds -0.04 to
            // x and 0.03 to y.
            A(0, 2) = -dy;
            A(1, 2) = dx;
        } else if (dimR == 3 && numDOF == 6) {
            double dx = crdC(0) - crdR(0);
            double dy = crdC(1) - crdR(1);
            double dz = crdC(2) - crdR(2);
            A(0, 4) = dz;
            A(0, 5) = -dy;
            A(1, 3) = -dz;
            A(1, 5) = dx;
            A(2, 3) = dy;
            A(2, 4) = -dx;
        } else {
            *consoleStream << "RigidBeam::RigidBeam -  for nodes " << nR << "and " << nC
                           << "nodes do not have valid numDOF for their dimension\n";
            return;
        }
    }

    int tag = constrainttags::firstFreeMP_Tag(theDomain, mpTag);
    MP_Constraint *newC = new (std::nothrow) MP_Constraint(tag, nR, nC, A, dofs, dofs);
    if (newC == nullptr) {
        *consoleStream << "RigidBeam::RigidBeam - for nodes " << nC << " and " << nR
                       << ", out of memory\n";
        return;
    }
    // Ownership passes only when the domain accepts the constraint, so a refused one is deleted
    // here.
    if (!theDomain.addMP_Constraint(newC)) {
        *consoleStream << "RigidBeam::RigidBeam - for nodes " << nC << " and " << nR
                       << ", could not add to domain\n";
        delete newC;
    }
}

RigidBeam::~RigidBeam() = default;
