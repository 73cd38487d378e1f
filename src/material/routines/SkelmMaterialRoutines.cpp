/*
 * Computes stress and tangent for linear elastic, viscoelastic and hardening plastic materials
 * from six strains, with engineering shears last, and a separately passed trace that must agree
 * with them. The laws with memory read the committed history and write the trial one, so a step
 * can be repeated from the same start. The viscoelastic law also takes its step from the time
 * area, so setTimeData must come before it. All three add to at least part of the tangent, which
 * therefore has to be zero on entry.
 */
#include "material/routines/SkelmMaterialRoutines.h"

#include <cmath>

namespace {

// The time area: the step and the flag the wrapper set last.
struct TimeArea {
    double dt = 0.0;
    int flag = 0;
};

TimeArea timeArea;

inline double &at(double *tangent, int row, int column) {
    // Storage is column by column: row 1, column 2 is entry 13.
    return tangent[row + 6 * column];
}

// Adds 2G times the deviatoric projector (2/3 and -1/3 on the normal
// block, 1/2 on the shear diagonal) scaled by factor.
void addDeviatoricProjector(double *tangent, double twoG) {
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++)
            at(tangent, i, j) += twoG * (i == j ? 2.0 / 3.0 : -1.0 / 3.0);
        // The shear entry is a half because the strain it multiplies is engineering shear, twice
        // the tensor component.
        at(tangent, i + 3, i + 3) += twoG * 0.5;
    }
}

} // namespace

void setTimeData(const double &dt, const int &flag) {
    timeArea.dt = dt;
    timeArea.flag = flag;
}

double timeDataStep() {
    return timeArea.dt;
}

void matl01(const double *strain, const double &tr, const double *, double *, const double *data,
            const double *, double *, const int &, double *stress, double *tangent, const int &) {
    const double E = data[0];
    const double nu = data[1];
    double twoG = E / (1.0 + nu);
    // E = 200 and nu = 0.25 give twoG = 160, lambda = 80 and G = 80. nu must stay below 0.5, where
    // the denominator reaches zero.
    double lambda = nu * twoG / (1.0 - 2.0 * nu);
    double G = 0.5 * twoG;
    for (int i = 0; i < 3; i++) {
        stress[i] = twoG * strain[i] + lambda * tr;
        stress[i + 3] = G * strain[i + 3];
        for (int j = 0; j < 3; j++)
            at(tangent, i, j) += lambda + (i == j ? twoG : 0.0);
        at(tangent, i + 3, i + 3) += G;
    }
}

void matl02(const double *strain, const double &tr, const double *, double *, const double *data,
            const double *committedHistory, double *trialHistory, const int &historyCount,
            double *stress, double *tangent, const int &) {
    const double K = data[0];
    const double G = data[1];
    const double muK = data[2];
    const double muG = data[3];
    const double lamK = data[4];
    const double lamG = data[5];
    const double theta = data[6];
    const double dt = timeArea.dt;

    // Slots the law does not write this call keep their committed values.
    for (int i = 0; i < historyCount; i++)
        trialHistory[i] = committedHistory[i];

    double p;
    double Kt;
    if (muK > 0.0) {
        // theta weights the end of the step against its start, and 1 gives the fully implicit
        // rule. lamK is used only when muK is positive, so it may be zero otherwise.
        double AK = 1.0 / (1.0 + theta * dt / lamK);
        // Slot 6 holds the last trace and slot 13 the last qK. With theta, dt and lamK all 1 and
        // no history, AK is 0.5 and a trace of 0.02 gives qK = 0.01. For K = 100 and muK = 0.5
        // then p = 1.5 and Kt = 75, and 75 x 0.02 is again 1.5.
        double qK = AK * ((1.0 - (1.0 - theta) * dt / lamK) * committedHistory[13] + tr -
                          committedHistory[6]);
        trialHistory[6] = tr;
        trialHistory[13] = qK;
        p = K * ((1.0 - muK) * tr + muK * qK);
        Kt = K * (1.0 - muK + muK * AK);
    } else {
        p = K * tr;
        Kt = K;
    }
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            at(tangent, i, j) = Kt;

    double e[6];
    for (int i = 0; i < 3; i++) {
        e[i] = strain[i] - tr / 3.0;
        e[i + 3] = strain[i + 3];
    }

    double deviatoric[6];
    double Gt;
    if (muG > 0.0) {
        double AG = 1.0 / (1.0 + theta * dt / lamG);
        double BG = 1.0 - (1.0 - theta) * dt / lamG;
        double U = G * (1.0 - muG);
        double V = G * muG;
        // The same recurrence runs for each deviatoric component, with the strain in slots 0 to 5
        // and its q in slots 7 to 12.
        for (int i = 0; i < 6; i++) {
            trialHistory[i] = e[i];
            double q = AG * (BG * committedHistory[7 + i] + e[i] - committedHistory[i]);
            trialHistory[7 + i] = q;
            // Normals take 2G and shears G, since e keeps the shears in engineering form.
            deviatoric[i] = i < 3 ? 2.0 * U * e[i] + 2.0 * V * q : U * e[i] + V * q;
        }
        Gt = G * (muG * AG + 1.0 - muG);
    } else {
        for (int i = 0; i < 6; i++)
            deviatoric[i] = i < 3 ? 2.0 * G * e[i] : G * e[i];
        Gt = G;
    }

    for (int i = 0; i < 3; i++) {
        stress[i] = deviatoric[i] + p;
        stress[i + 3] = deviatoric[i + 3];
        // The deviatoric part sums to zero over each normal column (4/3 - 2/3 - 2/3), so the
        // volumetric response comes from Kt alone.
        for (int j = 0; j < 3; j++)
            at(tangent, i, j) += i == j ? 4.0 / 3.0 * Gt : -2.0 / 3.0 * Gt;
        at(tangent, i + 3, i + 3) += Gt;
    }
}

void matl03(const double *strain, const double &tr, const double *, double *, const double *data,
            const double *committedHistory, double *trialHistory, const int &historyCount,
            double *stress, double *tangent, const int &) {
    const double K = data[0];
    const double G = data[1];
    const double sigY = data[2];
    const double Hiso = data[3];
    const double root23 = std::sqrt(2.0 / 3.0);

    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            at(tangent, i, j) = K;

    // Deviatoric strain and plastic strain as tensor components.
    double s[6];
    for (int i = 0; i < 3; i++) {
        double e = strain[i] - tr / 3.0;
        s[i] = 2.0 * G * (e - committedHistory[i]);
        // The stored plastic shears are engineering values too, hence both halves.
        s[i + 3] = 2.0 * G * (0.5 * strain[i + 3] - 0.5 * committedHistory[i + 3]);
    }
    double normS = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2] +
                             2.0 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
    double alpha = committedHistory[6];
    // The root of 2/3 turns a uniaxial yield stress into a radius for the deviator's norm.
    double f = normS - root23 * (sigY + Hiso * alpha);

    for (int i = 0; i < historyCount; i++)
        trialHistory[i] = committedHistory[i];

    // A trial deviator of zero length has no flow direction: without yield
    // stress it is still the elastic state.
    if (f >= 0.0 && normS > 0.0) {
        double n[6];
        for (int i = 0; i < 6; i++)
            n[i] = s[i] / normS;
        // With 2G = 200, Hiso = 150 and f = 3, dGamma is 3/300 = 0.01. The norm falls by 2 and the
        // radius grows by 1, which closes the gap exactly.
        double dGamma = f / (2.0 * G + 2.0 / 3.0 * Hiso);
        for (int i = 0; i < 3; i++) {
            trialHistory[i] = committedHistory[i] + dGamma * n[i];
            // The factor 2 returns the shear increment to the engineering form of these slots.
            trialHistory[i + 3] = committedHistory[i + 3] + 2.0 * dGamma * n[i + 3];
        }
        trialHistory[6] = alpha + root23 * dGamma;
        for (int i = 0; i < 6; i++)
            s[i] -= 2.0 * G * dGamma * n[i];
        // beta is the returned deviator's length over the trial length. It shrinks the projector,
        // and the gbar term lowers the stiffness along n, so the tangent is the derivative of this
        // return step. At f = 0 the stress stays put but this plastic tangent is still the one
        // returned.
        double beta = 1.0 - 2.0 * G * dGamma / normS;
        double gbar = 1.0 / (1.0 + Hiso / (3.0 * G)) - (1.0 - beta);
        addDeviatoricProjector(tangent, 2.0 * G * beta);
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                at(tangent, i, j) -= 2.0 * G * gbar * n[i] * n[j];
    } else {
        addDeviatoricProjector(tangent, 2.0 * G);
    }

    for (int i = 0; i < 3; i++) {
        stress[i] = s[i] + K * tr;
        stress[i + 3] = s[i + 3];
    }
    // The lower triangle is copied over the upper one, so rounding cannot leave the tangent
    // unsymmetric.
    for (int j = 0; j < 6; j++)
        for (int i = j + 1; i < 6; i++)
            at(tangent, j, i) = at(tangent, i, j);
}
