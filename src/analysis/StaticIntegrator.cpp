#include "analysis/StaticIntegrator.h"

#include <cmath>

#include "analysis/DOF_Group.h"
#include "analysis/FE_Element.h"
#include "core/MessageStream.h"

StaticIntegrator::StaticIntegrator(int classTag) : IncrementalIntegrator(classTag) {}

StaticIntegrator::~StaticIntegrator() = default;

double StaticIntegrator::adaptedIncrement(double increment, double specNumIncr,
                                          double numIncrLastStep, double minimum, double maximum) {
    // Zero times an infinite ratio is not a number: a zero increment is kept.
    if (increment == 0.0)
        return 0.0;
    double adapted = increment * (specNumIncr / numIncrLastStep);
    if (adapted < minimum)
        adapted = minimum;
    else if (adapted > maximum)
        adapted = maximum;
    // Infinite only where the bound on that side is none.
    return std::isfinite(adapted) ? adapted : increment;
}

int StaticIntegrator::formEleTangent(FE_Element *theElement) {
    theElement->zeroTangent();
    if (statusFlag == 1) {
        theElement->addKiToTang(1.0);
    } else {
        // The current tangent, also for a secant request: an element offers no
        // secant stiffness, and leaving the shared work matrix alone would
        // assemble whatever the previous element of the same size put there.
        theElement->addKToTang(1.0);
    }
    return 0;
}

bool StaticIntegrator::getTangentWeights(TangentWeights &weights) const {
    weights = {1.0, 0.0, 0.0, statusFlag == 1};
    return true;
}

int StaticIntegrator::formNodTangent(DOF_Group *) {
    *consoleStream << "StaticIntegrator::formNodTangent() -"
                   << " this method should never have been called!\n";
    return -1;
}

int StaticIntegrator::formEleResidual(FE_Element *theElement) {
    theElement->zeroResidual();
    theElement->addRtoResidual(1.0);
    return 0;
}

int StaticIntegrator::formNodUnbalance(DOF_Group *theGroup) {
    theGroup->zeroUnbalance();
    theGroup->addPtoUnbalance(1.0);
    return 0;
}
