#ifndef TARVELIN_EIGEN_ARPACKMASSPRODUCT_H
#define TARVELIN_EIGEN_ARPACKMASSPRODUCT_H

// y = M x for the ARPACK solvers: the mass matrix is never assembled; each
// product is one pass over the model's elements and DOF groups, x and y
// indexed by equation number.

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/Vector.h"

namespace arpack {

inline void massTimes(AnalysisModel &theModel, double *x, double *y, int n) {
    Vector X(x, n);
    Vector Y(y, n);
    Y.Zero();

    FE_EleIter &theElements = theModel.getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        elePtr->zeroResidual();
        elePtr->addM_Force(X, 1.0);
        Y.Assemble(elePtr->getResidual(nullptr), elePtr->getID(), 1.0);
    }

    DOF_GrpIter &theGroups = theModel.getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = theGroups()) != nullptr) {
        dofPtr->zeroUnbalance();
        dofPtr->addM_Force(X, 1.0);
        Y.Assemble(dofPtr->getUnbalance(nullptr), dofPtr->getID(), 1.0);
    }
}

} // namespace arpack

#endif
