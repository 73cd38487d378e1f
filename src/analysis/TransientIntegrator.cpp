#include "analysis/TransientIntegrator.h"

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

TransientIntegrator::TransientIntegrator(int classTag) : IncrementalIntegrator(classTag) {}

TransientIntegrator::~TransientIntegrator() = default;

int TransientIntegrator::formTangent(int flag) {
    statusFlag = flag;
    LinearSOE *theSOE = getLinearSOE();
    AnalysisModel *theModel = getAnalysisModel();
    if (theSOE == nullptr || theModel == nullptr) {
        *consoleStream << "WARNING TransientIntegrator::formTangent() "
                       << "no LinearSOE or AnalysisModel has been set\n";
        return -1;
    }

    int result = 0;
    theSOE->zeroA();

    DOF_GrpIter &groups = theModel->getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr) {
        if (theSOE->addA(dofPtr->getTangent(this), dofPtr->getID()) < 0) {
            *consoleStream << "TransientIntegrator::formTangent() - failed to addA:dof\n";
            result = -1;
        }
    }

    FE_EleIter &theElements = theModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        if (theSOE->addA(elePtr->getTangent(this), elePtr->getID()) < 0) {
            *consoleStream << "TransientIntegrator::formTangent() - failed to addA:ele\n";
            result = -2;
        }
    }
    return result;
}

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
