#include "element/updatedlagrangian/Inelastic2DYS03.h"

#include <cmath>

#include "core/MessageStream.h"

Inelastic2DYS03::Inelastic2DYS03(int tag, double aTen, double aCom, double e, double izPos,
                                 double izNeg, int nodeI, int nodeJ, YieldSurface_BC *ys1,
                                 YieldSurface_BC *ys2, int rfalgo, bool isLinear, double density)
    : InelasticYS2DGNL(tag, nodeI, nodeJ, ys1, ys2, rfalgo, isLinear, density), A_ten(aTen),
      A_com(aCom), E(e), IzPos(izPos), IzNeg(izNeg), trialDef(6), commitDef(6), increment(6) {}

void Inelastic2DYS03::getLocalStiff(Matrix &K) {
    K.Zero();
    double L = length;
    if (L == 0.0)
        return;
    naturalDeformationIncrement(increment);
    trialDef = commitDef;
    trialDef += increment;
    bool report = progressMessage.first();
    if (report)
        *consoleStream << trialDef << '\a';

    double t1 = trialDef(2), t2 = trialDef(5);
    double LI, II, IJ;
    if (t1 * t2 >= 0.0 && std::fabs(t1 * t2) >= 1.0e-10) {
        // Double curvature: split at the inflection point.
        double sum = std::fabs(t1) + std::fabs(t2);
        LI = sum < 1.0e-10 ? 0.0 : L * std::fabs(t1) / sum;
        II = t1 > 0.0 ? IzNeg : IzPos;
        IJ = t1 > 0.0 ? IzPos : IzNeg;
    } else {
        LI = L;
        II = IJ = (t1 > 0.0 || t2 < 0.0) ? IzNeg : IzPos;
    }
    if (report)
        *consoleStream << LI << "  " << L - LI << "\n";

    double area = trialDef(3) >= 0.0 ? A_ten : A_com;
    double ka = E * area / L;

    // The flexibility of the two-part member in closed form, with a = L_I/L:
    // the integrals of (1 - x)^2, x^2 and x(1 - x) over each part.
    double a = LI / L;
    double b = 1.0 - a;
    double f11 = L / E * ((1.0 - b * b * b) / (3.0 * II) + b * b * b / (3.0 * IJ));
    double f22 = L / E * (a * a * a / (3.0 * II) + (1.0 - a * a * a) / (3.0 * IJ));
    double cross = a * a / 2.0 - a * a * a / 3.0;
    double f12 = -L / E * (cross / II + (1.0 / 6.0 - cross) / IJ);
    double det = f11 * f22 - f12 * f12;
    double k11 = det != 0.0 ? f22 / det : 0.0;
    double k22 = det != 0.0 ? f11 / det : 0.0;
    double k12 = det != 0.0 ? -f12 / det : 0.0;

    fillLocalStiffness(K, ka, k11, k12, k22);

    if (report)
        *consoleStream << "\nInelastic2DYS03::getLocalStiff(..) = \n" << K;
}

int Inelastic2DYS03::commitState() {
    int result = InelasticYS2DGNL::commitState();
    commitDef = trialDef;
    progressMessage.rearm();
    return result;
}

int Inelastic2DYS03::revertToLastCommit() {
    progressMessage.rearm();
    return InelasticYS2DGNL::revertToLastCommit();
}

int Inelastic2DYS03::revertToStart() {
    trialDef.Zero();
    commitDef.Zero();
    progressMessage.rearm();
    return InelasticYS2DGNL::revertToStart();
}
