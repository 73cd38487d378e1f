/*
 * Ties a list of nodes to one retained node so that they move together as a rigid floor, with one
 * multi-point constraint per node. The constructor first checks the direction and the retained
 * node, and gives up entirely if either is unsuitable. It then walks the list, where an unsuitable
 * node is reported and skipped while the rest are still tied. Constraints added before a skipped
 * node stay in the domain.
 */
#include "domain/RigidDiaphragm.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/FreeConstraintTag.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"

namespace {

// A node lies in the floor when its offset normal to the floor vanishes up to
// the round-off of coordinates of that size; coordinates produced by
// arithmetic in a script (3 * 0.1 against 0.3) are not exactly equal.
bool inPlane(const Vector &crdR, const Vector &crdC, int perpDirn) {
    // The scale is the largest coordinate of either node in any direction, so coordinates up to 10
    // allow an offset of 1e-9. Two nodes at the origin give scale 0 and still pass, because the
    // comparison includes equality.
    double scale = 0.0;
    for (int i = 0; i < 3; i++)
        scale = std::max({scale, std::fabs(crdR(i)), std::fabs(crdC(i))});
    return std::fabs(crdC(perpDirn) - crdR(perpDirn)) <= 1.0e-10 * scale;
}

} // namespace

RigidDiaphragm::RigidDiaphragm(Domain &theDomain, int nR, const ID &nC, int perpPlaneConstrained,
                               int startMPtag) {
    const char *prefix = "RigidDiaphragm::RigidDiaphragm - ";
    int perpDirn = perpPlaneConstrained;
    if (perpDirn < 0 || perpDirn > 2) {
        *consoleStream << prefix << "the dirn of perpendicular to constrained plane" << perpDirn
                       << "not valid\n";
        return;
    }
    if (nC.getLocation(nR) >= 0) {
        *consoleStream << prefix << "retained node" << nR << "is in constrained node list\n";
        return;
    }
    Node *nodeR = theDomain.getNode(nR);
    if (nodeR == nullptr) {
        *consoleStream << prefix << "retained Node" << nR << "not in domain\n";
        return;
    }
    const Vector &crdR = nodeR->getCoords();
    if (nodeR->getNumDOF() != 6 || crdR.Size() != 3) {
        *consoleStream << prefix << "retained Node" << nR << "not in 3d space with 6 dof\n";
        return;
    }

    // The three dofs tied in each plane and the two coupling terms.
    ID dofs(3);
    // The order is two in-plane translations, then the rotation about the normal. The rows and
    // columns of A below rely on it.
    if (perpDirn == 2) {
        dofs(0) = 0;
        dofs(1) = 1;
        dofs(2) = 5;
    } else if (perpDirn == 1) {
        dofs(0) = 0;
        dofs(1) = 2;
        dofs(2) = 4;
    } else {
        dofs(0) = 1;
        dofs(1) = 2;
        dofs(2) = 3;
    }
    const char *notInPlane[3] = {", not in yz plane\n", ", not in xz plane\n",
                                 ", not in xy plane\n"};

    for (int i = 0; i < nC.Size(); i++) {
        int ndC = nC(i);
        Node *nodeC = theDomain.getNode(ndC);
        if (nodeC == nullptr) {
            *consoleStream << prefix << "ignoring constrained Node " << ndC
                           << " as no node in domain\n";
            continue;
        }
        const Vector &crdC = nodeC->getCoords();
        if (nodeC->getNumDOF() != 6 || crdC.Size() != 3) {
            *consoleStream << prefix << "ignoring constrained Node " << ndC << ", not 3d node\n";
            continue;
        }
        if (!inPlane(crdR, crdC, perpDirn)) {
            *consoleStream << prefix << "ignoring constrained Node " << ndC << notInPlane[perpDirn];
            continue;
        }

        double dx = crdC(0) - crdR(0);
        double dy = crdC(1) - crdR(1);
        double dz = crdC(2) - crdR(2);
        Matrix A(3, 3);
        A(0, 0) = A(1, 1) = A(2, 2) = 1.0;
        if (perpDirn == 2) {
            A(0, 2) = -dy;
            A(1, 2) = dx;
        } else if (perpDirn == 1) {
            // A positive turn about y moves a point at +z towards +x and one at +x towards -z:
            // with dx = 2, dz = 5 and a rotation of 0.01, x gains 0.05 and z loses 0.02.
            A(0, 2) = dz;
            A(1, 2) = -dx;
        } else {
            A(0, 2) = -dz;
            A(1, 2) = dy;
        }

        // The search starts from the node's place in the list, so a skipped node leaves a gap:
        // from 10, with the second of three skipped, the others get 10 and 12 if free.
        int tag = constrainttags::firstFreeMP_Tag(theDomain, startMPtag + i);
        MP_Constraint *newC = new (std::nothrow) MP_Constraint(tag, nR, ndC, A, dofs, dofs);
        if (newC == nullptr) {
            *consoleStream << prefix << "ignoring constrained Node " << ndC << ", out of memory\n";
            continue;
        }
        if (!theDomain.addMP_Constraint(newC)) {
            *consoleStream << prefix << "ignoring constrained Node " << ndC << ", failed to add\n";
            delete newC;
        }
    }
}

RigidDiaphragm::~RigidDiaphragm() = default;
