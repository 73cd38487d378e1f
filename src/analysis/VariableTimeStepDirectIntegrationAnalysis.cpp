#include "analysis/VariableTimeStepDirectIntegrationAnalysis.h"

#include "analysis/ConvergenceTest.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/TransientIntegrator.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"

VariableTimeStepDirectIntegrationAnalysis::VariableTimeStepDirectIntegrationAnalysis(
    Domain &theDomain, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
    AnalysisModel &theModel, EquiSolnAlgo &theSolnAlgo, LinearSOE &theSOE,
    TransientIntegrator &theIntegrator)
    : DirectIntegrationAnalysis(theDomain, theHandler, theNumberer, theModel, theSolnAlgo, theSOE,
                                theIntegrator) {}

VariableTimeStepDirectIntegrationAnalysis::~VariableTimeStepDirectIntegrationAnalysis() = default;

int VariableTimeStepDirectIntegrationAnalysis::analyze(int numSteps, double dT, double dtMin,
                                                       double dtMax, int Jd) {
    Domain *theDomain = getDomainPtr();
    ConvergenceTest *theTest = theAlgorithm->getTest();

    double totalTime = numSteps * dT;
    double currentDt = dT;
    double timeDone = 0.0;
    int result = 0;
    if (!(totalTime > 0.0))
        return 0;

    while (timeDone < totalTime) {
        if (checkDomainChange() < 0) {
            *consoleStream << "VariableTimeStepDirectIntegrationAnalysis::analyze() - failed"
                           << " failed at time " << theDomain->getCurrentTime() << "\n";
            return -1;
        }

        if (theIntegrator->newStep(currentDt) < 0) {
            result = -2;
        } else if (theAlgorithm->solveCurrentStep() < 0) {
            result = -3;
        } else if (theIntegrator->commit() < 0) {
            result = -4;
        } else {
            timeDone += currentDt;
        }

        if (result < 0) {
            // Retried from the committed state, never from the failed trial.
            revertStep();
            if (!(currentDt > dtMin)) {
                *consoleStream << "VariableTimeStepDirectIntegrationAnalysis::analyze() - "
                               << " failed at time " << theDomain->getCurrentTime() << "\n";
                return result;
            }
            result = 0;
        }

        currentDt = determineDt(currentDt, dtMin, dtMax, Jd, theTest);
    }
    return 0;
}

double VariableTimeStepDirectIntegrationAnalysis::determineDt(double dT, double dtMin, double dtMax,
                                                              int Jd, ConvergenceTest *theTest) {
    double numLastIter = 1.0;
    if (theTest != nullptr)
        numLastIter = theTest->getNumIterations();
    double newDt = (Jd / numLastIter) * dT;
    if (newDt < dtMin)
        return dtMin - 2.220446e-16;
    if (newDt > dtMax)
        return dtMax;
    return newDt;
}
