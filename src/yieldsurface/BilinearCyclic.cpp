/*
 * Supplies the task factor for CyclicModel by mixing the member's factor with a secant slope taken
 * over the task that the base class has set up.
 */
#include "yieldsurface/BilinearCyclic.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

BilinearCyclic::BilinearCyclic(int tag, double w)
    : CyclicModel(tag, classTags::yieldSurface::notTransmitted), weight(w) {}

CyclicModel *BilinearCyclic::getCopy() {
    return new (std::nothrow) BilinearCyclic(getTag(), weight);
}

double BilinearCyclic::getTaskFactor() {
    if ((d_curr >= 0.0 && !initYieldPos) || (d_curr < 0.0 && !initYieldNeg))
        return 1.0;
    if (yielding)
        return cycFactor_hist;
    double r;
    if (f_bgn * f_end < 0.0) {
        // Until the force has crossed zero, the member's own factor applies; afterwards the secant
        // runs from the current point to the task's end.
        if (contains(0.0, f_bgn, f_curr))
            return resFactor;
        r = rate(d_curr, f_curr, d_end, f_end);
    } else {
        r = rate(d_bgn, f_bgn, d_end, f_end);
    }
    return (1.0 - weight) * resFactor + weight * r;
}

void BilinearCyclic::Print(MessageStream &s, int flag) {
    CyclicModel::Print(s, flag);
    s << "+BilinearCyclic\n";
    printEnd(s);
}
