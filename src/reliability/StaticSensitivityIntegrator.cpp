/*
 * Assembles the right-hand side for the derivative of a static response with respect to one
 * parameter, then hands the solution back to the model. formSensitivityUnbalance adds the element
 * and load terms to the linear system; once that is solved, storeSensitivity gives the
 * displacement derivatives to the DOF groups and commitElementSensitivity lets the elements update
 * their own. The parameter number is kept in gradNumber because the element callback has no
 * argument for it.
 */
#include "reliability/StaticSensitivityIntegrator.h"

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/DomainPatternIter.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/NodalLoadIter.h"
#include "domain/Node.h"
#include "equations/LinearSOE.h"

StaticSensitivityIntegrator::StaticSensitivityIntegrator(AnalysisModel *theModel, LinearSOE *theSOE)
    : StaticIntegrator(classTags::integrator::StaticSensitivityIntegrator), gradNumber(0),
      loadEntry(1), loadEquation(1) {
    // With only one of the two given, neither is linked, and the assembly refuses with -1 until
    // setLinks has supplied both.
    if (theModel != nullptr && theSOE != nullptr)
        setLinks(*theModel, *theSOE);
}

StaticSensitivityIntegrator::~StaticSensitivityIntegrator() = default;

int StaticSensitivityIntegrator::formEleResidual(FE_Element *theElement) {
    theElement->zeroResidual();
    theElement->addResistingForceSensitivity(gradNumber, 1.0);
    return 0;
}

// The terms assembled in this class are all formed for one parameter number, so there is no common
// part to prepare.
int StaticSensitivityIntegrator::formCommonSensitivityUnbalance() {
    return 0;
}

// Contributions are added to the right-hand side, which is not zeroed here, so whatever it already
// holds stays in the sum.
int StaticSensitivityIntegrator::formSensitivityUnbalance(int passedGradNumber) {
    // Must be set before the element loop: getResidual is given this integrator, and
    // formEleResidual reads gradNumber.
    gradNumber = passedGradNumber;
    AnalysisModel *theModel = getAnalysisModel();
    LinearSOE *theSOE = getLinearSOE();
    if (theModel == nullptr || theSOE == nullptr || theModel->getDomainPtr() == nullptr) {
        *consoleStream << "StaticSensitivityIntegrator::formSensitivityUnbalance() - "
                       << "no AnalysisModel or LinearSOE have been set\n";
        return -1;
    }

    // A constraint's equation has a right-hand side of zero: its prescribed
    // value does not depend on the parameter. Its residual, which a penalty
    // leaves at the reaction, must not enter.
    FE_EleIter &theElements = theModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr)
        if (elePtr->hasElement())
            theSOE->addB(elePtr->getResidual(this), elePtr->getID(), 1.0);

    // The loads: an active component of a nodal load P contributes
    // d(lambda P)/dP = lambda at its equation.
    Domain *theDomain = theModel->getDomainPtr();
    DomainPatternIter &thePatterns = theDomain->getLoadPatterns();
    LoadPattern *pattern;
    while ((pattern = thePatterns()) != nullptr) {
        double factor = pattern->getLoadFactor();
        NodalLoadIter &theLoads = pattern->getNodalLoads();
        NodalLoad *load;
        while ((load = theLoads()) != nullptr) {
            // Entry 0 holds the number of the active dof, counted from 1 and stored as a double; 0
            // means the load has no active component for this parameter.
            int dof = static_cast<int>(load->getLoadSensitivity(gradNumber)(0));
            if (dof == 0)
                continue;
            Node *node = theDomain->getNode(load->getNodeTag());
            DOF_Group *group = node != nullptr ? node->getDOF_Group() : nullptr;
            if (group == nullptr)
                continue;
            const ID &id = group->getID();
            // Skips a dof outside the group and one whose negative id shows that it has no
            // equation. Dof 2, for instance, looks at id(1).
            if (dof < 1 || dof > id.Size() || id(dof - 1) < 0)
                continue;
            loadEntry(0) = load->appliedFactor(factor);
            loadEquation(0) = id(dof - 1);
            theSOE->addB(loadEntry, loadEquation, 1.0);
        }
    }
    return 0;
}

int StaticSensitivityIntegrator::storeSensitivity(const Vector &dU, int passedGradNumber,
                                                  int numGrads) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr)
        return -1;
    DOF_GrpIter &theGroups = theModel->getDOFs();
    DOF_Group *group;
    // Only displacement derivatives exist in a static analysis, so the other two vectors are null.
    while ((group = theGroups()) != nullptr)
        group->storeSensitivities(&dU, nullptr, nullptr, passedGradNumber, numGrads);
    return 0;
}

int StaticSensitivityIntegrator::commitElementSensitivity(int passedGradNumber, int numGrads) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr)
        return -1;
    FE_EleIter &theElements = theModel->getFEs();
    FE_Element *elePtr;
    // Unlike the assembly loop, this one does not test hasElement, so the call also reaches the
    // FE_Elements that were left out there.
    while ((elePtr = theElements()) != nullptr)
        elePtr->commitSensitivity(passedGradNumber, numGrads);
    return 0;
}

int StaticSensitivityIntegrator::newStep() {
    *consoleStream << "StaticSensitivityIntegrator::newStep() - the sensitivity integrator "
                   << "does not step an analysis\n";
    return -1;
}

int StaticSensitivityIntegrator::update(const Vector &) {
    *consoleStream << "StaticSensitivityIntegrator::update() - the sensitivity integrator "
                   << "does not step an analysis\n";
    return -1;
}

// Transfer is not supported: sendSelf and recvSelf both return -1 without using the channel.
int StaticSensitivityIntegrator::sendSelf(int, ObjectChannel &) {
    return -1;
}

int StaticSensitivityIntegrator::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}

void StaticSensitivityIntegrator::Print(MessageStream &, int) {}
