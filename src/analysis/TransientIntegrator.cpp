/*
 * Assembles the system tangent of a time step and supplies the building blocks of the concrete
 * integrators. formTangent passes this integrator to each group and then each element;
 * formNodTangent and formEleTangent build their shares from the weights of getTangentWeights. For
 * the response vectors, prepareResponse has to succeed before loadCommittedResponse can fill them,
 * and checkCorrection tests them before a correction is applied.
 */
#include "analysis/TransientIntegrator.h"

#include <new>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/LinearSOE.h"

TransientIntegrator::TransientIntegrator(int classTag) : IncrementalIntegrator(classTag) {}

TransientIntegrator::~TransientIntegrator() = default;

// A failed addA does not stop the assembly, so further failures are reported too. The last kind
// met sets the result: -2 from an element replaces -1 from a group.
int TransientIntegrator::formTangent(int flag) {
    statusFlag = flag;
    LinearSOE *theSOE = getLinearSOE();
    AnalysisModel *theModel = getAnalysisModel();
    if (theSOE == nullptr || theModel == nullptr) {
        *consoleStream << "WARNING TransientIntegrator::formTangent() "
                       << "no LinearSOE or AnalysisModel has been set\n";
        return -1;
    }

    // This has to come before zeroA, since returning early relies on the matrix of the earlier
    // assembly being intact.
    if (tangentStillAssembled())
        return 0;
    int result = 0;
    bool constant = true;
    theSOE->zeroA();

    DOF_GrpIter &groups = theModel->getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr) {
        if (theSOE->addA(dofPtr->getTangent(this), dofPtr->getID()) < 0) {
            *consoleStream << "TransientIntegrator::formTangent() - failed to addA:dof\n";
            result = -1;
        }
        // One contribution that can vary makes the whole matrix count as varying.
        constant = constant && dofPtr->hasConstantTangent();
    }

    FE_EleIter &theElements = theModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        if (theSOE->addA(elePtr->getTangent(this), elePtr->getID()) < 0) {
            *consoleStream << "TransientIntegrator::formTangent() - failed to addA:ele\n";
            result = -2;
        }
        constant = constant && elePtr->hasConstantTangent();
    }
    // Also called after a failure, with false as the first argument, so that an incomplete matrix
    // is not recorded as a good one.
    tangentAssembled(result == 0, constant);
    return result;
}

// Without weights the tangent is zeroed before the error return, so no values of an earlier
// request remain in it.
int TransientIntegrator::formEleTangent(FE_Element *theElement) {
    TangentWeights w;
    if (!getTangentWeights(w)) {
        theElement->zeroTangent();
        return -1;
    }
    formWeightedTangent(*theElement, w.initial, w.stiffness, w.damping, w.mass);
    return 0;
}

int TransientIntegrator::formNodTangent(DOF_Group *theGroup) {
    TangentWeights w;
    if (!getTangentWeights(w)) {
        theGroup->zeroTangent();
        return -1;
    }
    formNodalTangent(*theGroup, w.damping, w.mass);
    return 0;
}

// The residual is cleared first because the inertia call adds to what is there. For a transformed
// element the clearing also drops its gathered mass products.
int TransientIntegrator::formEleResidual(FE_Element *theElement) {
    theElement->zeroResidual();
    theElement->addRIncInertiaToResidual(1.0);
    return 0;
}

int TransientIntegrator::formNodUnbalance(DOF_Group *theGroup) {
    theGroup->zeroUnbalance();
    theGroup->addPIncInertiaToUnbalance(1.0);
    return 0;
}

// Weights 1, 20 and 400 give K + 20 C + 400 M. The terms are added one after another, so the
// tangent must start from zero.
void TransientIntegrator::formWeightedTangent(FE_Element &theElement, bool initialStiffness,
                                              double c1, double c2, double c3) {
    theElement.zeroTangent();
    if (initialStiffness)
        theElement.addKiToTang(c1);
    else
        theElement.addKToTang(c1);
    theElement.addCToTang(c2);
    theElement.addMToTang(c3);
}

void TransientIntegrator::formNodalTangent(DOF_Group &theGroup, double c2, double c3) {
    theGroup.zeroTangent();
    theGroup.addMtoTang(c3);
    theGroup.addCtoTang(c2);
}

// The list holds the addresses of the caller's pointers, so the vectors are replaced in place; it
// must not be empty, as its first entry is read. When the size still fits, the vectors keep their
// old contents.
int TransientIntegrator::prepareResponse(const char *name, double alphaM, double betaK,
                                         double betaKi, double betaKc,
                                         std::initializer_list<Vector **> vectors) {
    AnalysisModel *theModel = getAnalysisModel();
    LinearSOE *theSOE = getLinearSOE();
    if (theModel == nullptr || theSOE == nullptr)
        return -1;

    if (alphaM != 0.0 || betaK != 0.0 || betaKi != 0.0 || betaKc != 0.0)
        theModel->setRayleighDampingFactors(alphaM, betaK, betaKi, betaKc);

    // The vectors are made together, so the first tells for all of them.
    int size = theSOE->getX().Size();
    Vector *first = *(*vectors.begin());
    if (first != nullptr && first->Size() == size)
        return 0;
    bool ok = true;
    // The loop goes on after a failed allocation, so each pointer ends up either new or null and
    // deleteVectors can release them all.
    for (Vector **v : vectors) {
        delete *v;
        *v = new (std::nothrow) Vector(size);
        if (*v == nullptr || (*v)->Size() != size)
            ok = false;
    }
    if (ok)
        return 0;
    deleteVectors(vectors);
    *consoleStream << name << "::domainChanged - ran out of memory\n";
    return -1;
}

void TransientIntegrator::loadCommittedResponse(Vector &U, Vector &Udot, Vector &Udotdot) {
    DOF_GrpIter &groups = getAnalysisModel()->getDOFs();
    DOF_Group *group;
    while ((group = groups()) != nullptr) {
        const ID &id = group->getID();
        int size = id.Size();
        // Each committed vector is copied out before the next is requested, because a group may
        // return the same work vector for all three.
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

// Nulling the pointers makes a second call harmless and lets checkCorrection recognise that the
// vectors are gone.
void TransientIntegrator::deleteVectors(std::initializer_list<Vector **> vectors) {
    for (Vector **v : vectors) {
        delete *v;
        *v = nullptr;
    }
}

int TransientIntegrator::checkCorrection(const char *name, const Vector *U,
                                         const Vector &deltaU) const {
    if (getAnalysisModel() == nullptr) {
        *consoleStream << "WARNING " << name << "::update() - no AnalysisModel set\n";
        return -1;
    }
    // prepareResponse leaves null pointers when memory runs out, which is caught here before U is
    // read for its size.
    if (U == nullptr) {
        *consoleStream << "WARNING " << name
                       << "::update() - domainChange() failed or not called\n";
        return -2;
    }
    if (deltaU.Size() != U->Size()) {
        *consoleStream << "WARNING " << name << "::update() - Vectors of incompatable size "
                       << " expecting " << U->Size() << " obtained " << deltaU.Size() << "\n";
        return -3;
    }
    return 0;
}
