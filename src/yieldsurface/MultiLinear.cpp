/*
 * Interpolates a stiffness from a table of deformations and values. The constructor copies the
 * points and adds one far beyond the last, so that getTangent can read a right-hand neighbour for
 * each point; getCopy leaves it out because the constructor adds it again. Deformations must be
 * given in rising order, which is not checked.
 */
#include "yieldsurface/MultiLinear.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

MultiLinear::MultiLinear(int tag, const Vector &defo, const Vector &kp)
    : PlasticHardeningMaterial(tag, classTags::yieldSurface::notTransmitted), pointCount(0) {
    if (defo.Size() != kp.Size())
        *consoleStream << "ERROR MultiLinear() - incompatible vector sizes\n";
    // Unequal tables are cut to the shorter one, and empty ones become a single point of zeros.
    pointCount = defo.Size() < kp.Size() ? defo.Size() : kp.Size();
    if (pointCount < 1)
        pointCount = 1;
    sumPlasDefo = Vector(pointCount + 1);
    Kp = Vector(pointCount + 1);
    for (int i = 0; i < pointCount; i++) {
        sumPlasDefo(i) = i < defo.Size() ? defo(i) : 0.0;
        Kp(i) = i < kp.Size() ? kp(i) : 0.0;
        if (sumPlasDefo(i) < 0.0)
            *consoleStream << "ERROR MultiLinear() -  sumPlasDefo < 0\n";
    }
    if (sumPlasDefo(0) != 0.0)
        *consoleStream << "WARNING MultiLinear() -  sumPlasDefo(0) != 0\n";
    sumPlasDefo(pointCount) = 1000.0 * sumPlasDefo(pointCount - 1);
    Kp(pointCount) = Kp(pointCount - 1);
}

double MultiLinear::getTangent() {
    int n = pointCount;
    double v = val_trial;
    double K = 0.0;
    if (v > sumPlasDefo(n - 1)) {
        K = Kp(n - 1);
    } else {
        for (int i = 0; i < n; i++) {
            // Half-open intervals give v one match at most. Between points (0, 100) and (0.1, 50),
            // v = 0.04 gives 100 - 50 x 0.4 = 80.
            if (sumPlasDefo(i) <= v && v < sumPlasDefo(i + 1)) {
                if (v == sumPlasDefo(i))
                    K = Kp(i);
                else
                    K = Kp(i) + (Kp(i + 1) - Kp(i)) * (v - sumPlasDefo(i)) /
                                    (sumPlasDefo(i + 1) - sumPlasDefo(i));
                break;
            }
        }
    }
    // An sFactor other than exactly 1 scales the first table value and bypasses both the lookup
    // and residualFactor.
    if (sFactor != 1.0)
        return sFactor * Kp(0);
    return K * residualFactor;
}

PlasticHardeningMaterial *MultiLinear::getCopy() {
    Vector defo(pointCount), kp(pointCount);
    for (int i = 0; i < pointCount; i++) {
        defo(i) = sumPlasDefo(i);
        kp(i) = Kp(i);
    }
    return new (std::nothrow) MultiLinear(getTag(), defo, kp);
}

void MultiLinear::Print(MessageStream &s, int flag) {
    PlasticHardeningMaterial::Print(s, flag);
    s << "+-MultiLinear"
      << "\n"
      << "    Kp = " << getTangent() << "    SumPlasDefo Vector = " << sumPlasDefo
      << "    Kp Vector          = " << Kp << "\n";
}
