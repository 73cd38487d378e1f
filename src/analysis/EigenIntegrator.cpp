/*
 * Assembles the stiffness and mass matrices of an eigenproblem by walking the model's elements
 * and, for the mass, its dof groups as well. Control goes out and comes back: formK or formM sets
 * flagK and asks an element for its tangent, the element calls formEleTangent, and the flag steers
 * that call to the routine that fills the element's matrix. The flag is thus shared by a whole
 * pass, and setLinks must come before either pass. A contribution that fails is reported and
 * remembered while the walk goes on.
 */
#include "analysis/EigenIntegrator.h"

#include <cmath>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "equations/EigenSOE.h"

EigenIntegrator::EigenIntegrator()
    : Integrator(classTags::integrator::EigenIntegrator), theSOE(nullptr),
      theAnalysisModel(nullptr), flagK(0) {}

EigenIntegrator::~EigenIntegrator() = default;

// Nothing needs to travel: the two links come from setLinks, and flagK is set anew at the start of
// each pass.
int EigenIntegrator::sendSelf(int, ObjectChannel &) {
    return 0;
}

int EigenIntegrator::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int EigenIntegrator::domainChanged() {
    return 0;
}

void EigenIntegrator::setLinks(AnalysisModel &theModel, EigenSOE &theEigenSOE) {
    theAnalysisModel = &theModel;
    theSOE = &theEigenSOE;
}

int EigenIntegrator::formEleTangent(FE_Element *theElement) {
    return flagK == 0 ? formEleTangK(theElement) : formEleTangM(theElement);
}

// The flag is not consulted, because formM is the only pass here that asks the groups for a
// tangent; groups add mass but no stiffness.
int EigenIntegrator::formNodTangent(DOF_Group *theGroup) {
    return formNodTangM(theGroup);
}

int EigenIntegrator::formEleResidual(FE_Element *) {
    return 0;
}

int EigenIntegrator::formNodUnbalance(DOF_Group *) {
    return 0;
}

int EigenIntegrator::getLastResponse(Vector &, const ID &) {
    return 0;
}

void EigenIntegrator::Print(MessageStream &s, int) {
    s << "\t EigenIntegrator: \n";
}

int EigenIntegrator::formK() {
    if (theAnalysisModel == nullptr || theSOE == nullptr) {
        *consoleStream << "WARNING EigenIntegrator::formK -"
                       << " no AnalysisModel or EigenSOE has been set\n";
        return -1;
    }
    // Must be set before the first getTangent, since the call-back reads it while the element's
    // matrix is filled. A 1 left by an earlier formM would put mass into the stiffness matrix.
    flagK = 0;
    theSOE->zeroA();

    int result = 0;
    FE_EleIter &theElements = theAnalysisModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        // Elements of equal size may share one tangent matrix, so each is added before the next
        // element is asked for its own.
        if (theSOE->addA(elePtr->getTangent(this), elePtr->getID(), 1.0) < 0) {
            *consoleStream << "WARNING EigenIntegrator::formK -"
                           << " failed in addA for ID " << elePtr->getID();
            result = -2;
        }
    }
    return result;
}

namespace {

// A mass whose diagonal holds a negative or non-finite term has no
// vibration modes: the frequency problem it gives is not definite.
bool isPossibleMass(const Matrix &mass) {
    // Only the diagonal is examined, up to the shorter side if the matrix is not square. A
    // diagonal of 2, 0, 5 passes, as zero mass is allowed; 2, -1, 5 fails at its second entry, and
    // an empty matrix passes.
    for (int i = 0; i < mass.noRows() && i < mass.noCols(); i++)
        if (!(std::isfinite(mass(i, i)) && mass(i, i) >= 0.0))
            return false;
    return true;
}

} // namespace

int EigenIntegrator::formM() {
    if (theAnalysisModel == nullptr || theSOE == nullptr) {
        *consoleStream << "WARNING EigenIntegrator::formM -"
                       << " no AnalysisModel or EigenSOE has been set\n";
        return -1;
    }
    flagK = 1;
    theSOE->zeroM();

    int result = 0;
    FE_EleIter &theElements = theAnalysisModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        const Matrix &mass = elePtr->getTangent(this);
        // Checked before the addition, so a refused matrix leaves its share out of M instead of
        // spoiling the sum.
        if (!isPossibleMass(mass)) {
            *consoleStream << "WARNING EigenIntegrator::formM -"
                           << " a negative or non-finite mass for ID " << elePtr->getID();
            result = -2;
        } else if (theSOE->addM(mass, elePtr->getID(), 1.0) < 0) {
            *consoleStream << "WARNING EigenIntegrator::formM -"
                           << " failed in addM for ID " << elePtr->getID();
            result = -2;
        }
    }
    DOF_GrpIter &theGroups = theAnalysisModel->getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = theGroups()) != nullptr) {
        const Matrix &mass = dofPtr->getTangent(this);
        if (!isPossibleMass(mass)) {
            *consoleStream << "WARNING EigenIntegrator::formM -"
                           << " a negative or non-finite mass for ID " << dofPtr->getID();
            // This replaces a -2 left by the element walk, so when both walks have failures the
            // caller sees -3.
            result = -3;
        } else if (theSOE->addM(mass, dofPtr->getID(), 1.0) < 0) {
            *consoleStream << "WARNING EigenIntegrator::formM -"
                           << " failed in addM for ID " << dofPtr->getID();
            result = -3;
        }
    }
    return result;
}

int EigenIntegrator::formEleTangK(FE_Element *theElement) {
    // The add methods add to what the matrix already holds, possibly another element's values in
    // shared storage, so it has to be zeroed first.
    theElement->zeroTangent();
    theElement->addKToTang(1.0);
    return 0;
}

int EigenIntegrator::formEleTangM(FE_Element *theElement) {
    theElement->zeroTangent();
    theElement->addMToTang(1.0);
    return 0;
}

int EigenIntegrator::formNodTangM(DOF_Group *theGroup) {
    theGroup->zeroTangent();
    theGroup->addMtoTang(1.0);
    return 0;
}

int EigenIntegrator::update(const Vector &) {
    return 0;
}

// EigenAnalysis::analyze calls this before the algorithm; no matrix is formed until formK and
// formM are called.
int EigenIntegrator::newStep() {
    return 0;
}

EigenSOE *EigenIntegrator::getEigenSOE() const {
    return theSOE;
}

AnalysisModel *EigenIntegrator::getAnalysisModel() const {
    return theAnalysisModel;
}
