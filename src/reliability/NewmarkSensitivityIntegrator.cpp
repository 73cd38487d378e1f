#include "reliability/NewmarkSensitivityIntegrator.h"

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/DomainPatternIter.h"
#include "domain/LoadPattern.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "equations/LinearSOE.h"

NewmarkSensitivityIntegrator::NewmarkSensitivityIntegrator(int passedAssemblyFlag, double theGamma,
                                                           double theBeta, bool dispFlag)
    : NewmarkSensitivityIntegrator(passedAssemblyFlag, theGamma, theBeta, 0.0, 0.0, 0.0, 0.0,
                                   dispFlag) {}

NewmarkSensitivityIntegrator::NewmarkSensitivityIntegrator(int passedAssemblyFlag, double theGamma,
                                                           double theBeta, double theAlphaM,
                                                           double theBetaK, double theBetaKi,
                                                           double theBetaKc, bool dispFlag)
    : Newmark(theGamma, theBeta, theAlphaM, theBetaK, theBetaKi, theBetaKc, dispFlag),
      sensitivityFlag(0), gradNumber(0), massMatrixMultiplicator(nullptr),
      dampingMatrixMultiplicator(nullptr), assemblyFlag(passedAssemblyFlag), V(nullptr),
      Vdot(nullptr), Vdotdot(nullptr), dA(nullptr), dV(nullptr) {}

NewmarkSensitivityIntegrator::~NewmarkSensitivityIntegrator() {
    deleteVectors(
        {&massMatrixMultiplicator, &dampingMatrixMultiplicator, &V, &Vdot, &Vdotdot, &dA, &dV});
}

int NewmarkSensitivityIntegrator::formCommonSensitivityUnbalance() {
    return 0;
}

int NewmarkSensitivityIntegrator::gatherCommittedSensitivities(int passedGradNumber) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr || U == nullptr) {
        *consoleStream << "NewmarkSensitivityIntegrator - the analysis has not been set up\n";
        return -1;
    }
    // The rule's coefficients come with a step.
    if (c2 == 0.0 || c3 == 0.0) {
        *consoleStream << "NewmarkSensitivityIntegrator - no time step has been taken\n";
        return -1;
    }
    int size = U->Size();
    for (Vector **v :
         {&massMatrixMultiplicator, &dampingMatrixMultiplicator, &V, &Vdot, &Vdotdot, &dA, &dV}) {
        if (*v == nullptr || (*v)->Size() != size) {
            delete *v;
            *v = new Vector(size);
        }
    }
    V->Zero();
    Vdot->Zero();
    Vdotdot->Zero();
    DOF_GrpIter &theGroups = theModel->getDOFs();
    DOF_Group *group;
    while ((group = theGroups()) != nullptr) {
        const ID &id = group->getID();
        // Each answer is the group's work vector: used before the next.
        const Vector &disp = group->getDispSens(passedGradNumber);
        for (int i = 0; i < id.Size(); i++)
            if (id(i) >= 0 && id(i) < size)
                (*V)(id(i)) = disp(i);
        const Vector &vel = group->getVelSens(passedGradNumber);
        for (int i = 0; i < id.Size(); i++)
            if (id(i) >= 0 && id(i) < size)
                (*Vdot)(id(i)) = vel(i);
        const Vector &accel = group->getAccelSens(passedGradNumber);
        for (int i = 0; i < id.Size(); i++)
            if (id(i) >= 0 && id(i) < size)
                (*Vdotdot)(id(i)) = accel(i);
    }

    // The derivatives of the Newmark rule's acceleration and velocity with
    // the step's displacement derivative left out: c3 and c2 times it come
    // through the effective tangent.
    Vector &mm = *massMatrixMultiplicator;
    mm.addVector(0.0, *V, -c3);
    mm.addVector(1.0, *Vdot, -c2 / gamma);
    mm.addVector(1.0, *Vdotdot, 1.0 - 1.0 / (2.0 * beta));
    Vector &dm = *dampingMatrixMultiplicator;
    dm.addVector(0.0, *V, -c2);
    dm.addVector(1.0, *Vdot, 1.0 - gamma / beta);
    dm.addVector(1.0, *Vdotdot, (gamma / (c2 * beta)) * (1.0 - gamma / (2.0 * beta)));
    return 0;
}

int NewmarkSensitivityIntegrator::formEleResidual(FE_Element *theElement) {
    if (sensitivityFlag == 0)
        return Newmark::formEleResidual(theElement);
    theElement->zeroResidual();
    if (!displ) {
        *consoleStream << "ERROR: Newmark::formEleResidual() -- the implemented"
                       << " scheme only works if the displ variable is set to true."
                       << "\n";
    }
    theElement->addResistingForceSensitivity(gradNumber, 1.0);
    theElement->addM_ForceSensitivity(gradNumber, *Udotdot, -1.0);
    theElement->addM_Force(*massMatrixMultiplicator, -1.0);
    theElement->addD_Force(*dampingMatrixMultiplicator, -1.0);
    theElement->addD_ForceSensitivity(gradNumber, *Udot, -1.0);
    return 0;
}

int NewmarkSensitivityIntegrator::formNodUnbalance(DOF_Group *theGroup) {
    if (sensitivityFlag == 0)
        return Newmark::formNodUnbalance(theGroup);
    theGroup->zeroUnbalance();
    theGroup->addM_Force(*massMatrixMultiplicator, -1.0);
    theGroup->addM_ForceSensitivity(*Udotdot, -1.0);
    // The node's own (mass-proportional) damping acts on the velocity
    // derivative as it acts on the velocity.
    theGroup->addD_Force(*dampingMatrixMultiplicator, -1.0);
    theGroup->addD_ForceSensitivity(*Udot, -1.0);
    // The nodes' unbalanced loads hold the load derivatives here.
    theGroup->addPtoUnbalance(1.0);
    return 0;
}

int NewmarkSensitivityIntegrator::formSensitivityUnbalance(int passedGradNumber) {
    AnalysisModel *theModel = getAnalysisModel();
    LinearSOE *theSOE = getLinearSOE();
    if (theModel == nullptr || theSOE == nullptr || theModel->getDomainPtr() == nullptr) {
        *consoleStream << "NewmarkSensitivityIntegrator::formSensitivityUnbalance() - "
                       << "no AnalysisModel or LinearSOE have been set\n";
        return -1;
    }
    gradNumber = passedGradNumber;
    if (gatherCommittedSensitivities(gradNumber) < 0)
        return -1;
    sensitivityFlag = 1;

    if (assemblyFlag != 0)
        theSOE->setB(independentRHS, 1.0);

    // The load derivatives of the active parameter go where the loads go.
    Domain *theDomain = theModel->getDomainPtr();
    NodeIter &theNodes = theDomain->getNodes();
    Node *node;
    while ((node = theNodes()) != nullptr)
        node->zeroUnbalLoad();
    double time = theDomain->getCurrentTime();
    DomainPatternIter &thePatterns = theDomain->getLoadPatterns();
    LoadPattern *pattern;
    while ((pattern = thePatterns()) != nullptr)
        pattern->applyLoadSensitivity(time);

    // A constraint's equation has a right-hand side of zero: its prescribed
    // value does not depend on the parameter. Its residual, which a penalty
    // leaves at the reaction, must not enter.
    FE_EleIter &theElements = theModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr)
        if (elePtr->hasElement())
            theSOE->addB(elePtr->getResidual(this), elePtr->getID(), 1.0);
    DOF_GrpIter &theGroups = theModel->getDOFs();
    DOF_Group *group;
    while ((group = theGroups()) != nullptr)
        theSOE->addB(group->getUnbalance(this), group->getID(), 1.0);

    sensitivityFlag = 0;
    // The nodes held the load derivatives for the assembly; they get their
    // loads back (applied anew at the same time), which is what they show
    // and carry until the next step applies its own.
    theDomain->applyLoad(time);
    return 0;
}

int NewmarkSensitivityIntegrator::storeSensitivity(const Vector &v, int passedGradNumber,
                                                   int numGrads) {
    if (gatherCommittedSensitivities(passedGradNumber) < 0)
        return -1;
    if (v.Size() != U->Size()) {
        *consoleStream << "NewmarkSensitivityIntegrator::storeSensitivity() - a solution of "
                       << v.Size() << " entries for " << U->Size() << " equations\n";
        return -1;
    }
    // The step's velocity and acceleration derivatives by the Newmark rule:
    // c2 and c3 times the displacement derivative plus the carried parts.
    dA->addVector(0.0, v, c3);
    dA->addVector(1.0, *massMatrixMultiplicator, 1.0);
    dV->addVector(0.0, v, c2);
    dV->addVector(1.0, *dampingMatrixMultiplicator, 1.0);

    AnalysisModel *theModel = getAnalysisModel();
    DOF_GrpIter &theGroups = theModel->getDOFs();
    DOF_Group *group;
    while ((group = theGroups()) != nullptr)
        group->storeSensitivities(&v, dV, dA, passedGradNumber, numGrads);
    return 0;
}

int NewmarkSensitivityIntegrator::commitElementSensitivity(int passedGradNumber, int numGrads) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr)
        return -1;
    FE_EleIter &theElements = theModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr)
        elePtr->commitSensitivity(passedGradNumber, numGrads);
    return 0;
}
