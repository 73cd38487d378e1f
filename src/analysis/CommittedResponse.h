#ifndef TARVELIN_ANALYSIS_COMMITTEDRESPONSE_H
#define TARVELIN_ANALYSIS_COMMITTEDRESPONSE_H

// Shared by the transient integrators: the committed nodal response gathered
// into vectors indexed by equation number, and the resizing of their work
// vectors when the number of equations changes.

#include <initializer_list>
#include <new>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "core/ID.h"
#include "core/Vector.h"

namespace transient {

// Entry loc of each vector takes the committed value of the group dof whose
// equation number is loc; entries of dofs without an equation stay as they are.
inline void loadCommittedResponse(AnalysisModel &theModel, Vector &U, Vector &Udot,
                                  Vector &Udotdot) {
    DOF_GrpIter &groups = theModel.getDOFs();
    DOF_Group *group;
    while ((group = groups()) != nullptr) {
        const ID &id = group->getID();
        int size = id.Size();
        const Vector &disp = group->getCommittedDisp();
        for (int i = 0; i < size; i++)
            if (id(i) >= 0 && id(i) < U.Size() && i < disp.Size())
                U(id(i)) = disp(i);
        const Vector &vel = group->getCommittedVel();
        for (int i = 0; i < size; i++)
            if (id(i) >= 0 && id(i) < Udot.Size() && i < vel.Size())
                Udot(id(i)) = vel(i);
        const Vector &accel = group->getCommittedAccel();
        for (int i = 0; i < size; i++)
            if (id(i) >= 0 && id(i) < Udotdot.Size() && i < accel.Size())
                Udotdot(id(i)) = accel(i);
    }
}

// Replaces every vector by a zeroed one of `size` entries; false (every
// vector deleted and null) when memory ran out.
inline bool resizeAll(std::initializer_list<Vector **> vectors, int size) {
    bool ok = true;
    for (Vector **v : vectors) {
        delete *v;
        *v = new (std::nothrow) Vector(size);
        if (*v == nullptr || (*v)->Size() != size)
            ok = false;
    }
    if (!ok)
        for (Vector **v : vectors) {
            delete *v;
            *v = nullptr;
        }
    return ok;
}

inline void deleteAll(std::initializer_list<Vector **> vectors) {
    for (Vector **v : vectors) {
        delete *v;
        *v = nullptr;
    }
}

} // namespace transient

#endif
