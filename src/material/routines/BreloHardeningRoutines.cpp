/*
 * Updates a one-dimensional elastoplastic stress by a closed-form return to the yield surface.
 * Load puts the committed values in the work area, update replaces them with trial values, and
 * stiffness and store read the outcome. As update advances the history in place, load must run
 * again before another update from the same committed state.
 */
#include "material/routines/BreloHardeningRoutines.h"

#include <cmath>

namespace {

// Carries the values from one entry point to the next within a call.
struct WorkArea {
    double E = 0.0;
    double sigY = 0.0;
    double Hiso = 0.0;
    double Hkin = 0.0;
    double plasticStrain = 0.0;
    double alpha = 0.0;
    double backStress = 0.0;
    double deformation = 0.0; // first the committed strain
    double force = 0.0;       // first the committed stress
    double committedTangent = 0.0;
    double tangent = 0.0;
};

WorkArea work;

} // namespace

void breloHardeningLoad(const double *data, const double *history, const double *state) {
    work.E = data[0];
    work.sigY = data[1];
    work.Hiso = data[2];
    work.Hkin = data[3];
    work.plasticStrain = history[0];
    work.alpha = history[1];
    work.backStress = history[2];
    work.deformation = state[0];
    work.force = state[1];
    work.committedTangent = state[2];
}

void breloHardeningUpdate(const int &, const int &, const int &, const int &, const int &,
                          const int &, const int &, double &energyIncrement, double &zero1,
                          double &zero2, const double &, double *nodalForces, double *forces2,
                          double *forces3, const double *increments, const double *displacements,
                          const double *) {
    WorkArea &w = work;
    w.deformation = displacements[1] - displacements[0];
    double trialStress = w.E * (w.deformation - w.plasticStrain);
    double xi = trialStress - w.backStress;
    // Positive phi is the excess of the shifted trial stress over the current yield radius; zero
    // still counts as elastic.
    double phi = std::fabs(xi) - (w.Hiso * w.alpha + w.sigY);
    double newForce;
    if (phi <= 0.0) {
        w.tangent = w.E;
        newForce = trialStress;
    } else {
        // With E = 100, sigY = 1, Hiso = 10, Hkin = 15 and no history, a strain of 0.02 gives
        // trial stress 2, phi = 1 and dGamma = 1/125 = 0.008. The stress returns to 1.2, the back
        // stress is 0.12, and 1.2 - 0.12 equals the new radius 1.08. The tangent is 25 x 100 / 125
        // = 20.
        double denominator = w.Hkin + w.E + w.Hiso;
        double dGamma = phi / denominator;
        double s = xi > 0.0 ? 1.0 : -1.0;
        newForce = trialStress - w.E * dGamma * s;
        w.plasticStrain += s * dGamma;
        w.backStress += w.Hkin * dGamma * s;
        w.alpha += dGamma;
        w.tangent = (w.Hkin + w.Hiso) * w.E / denominator;
    }

    // Trapezoidal work over the step: w.force is still the stress from before this update, so it
    // may be overwritten only afterwards.
    energyIncrement = 0.5 * (newForce + w.force) * (increments[1] - increments[0]);
    zero1 = 0.0;
    zero2 = 0.0;
    nodalForces[0] = -newForce;
    nodalForces[1] = newForce;
    forces2[0] = forces2[1] = 0.0;
    forces3[0] = forces3[1] = 0.0;
    w.force = newForce;
}

void breloSpringStiffness(const int &mode, const int &zeroFlag, const int &leadingDimension,
                          double *matrix) {
    // Mode 0 gives just the change against the committed tangent, which is zero if the tangent has
    // not moved.
    double k = mode != 0 ? work.tangent : work.tangent - work.committedTangent;
    if (zeroFlag == -1)
        k = 0.0;
    int ld = leadingDimension;
    matrix[0] = k;
    matrix[1] = -k;
    matrix[ld] = -k;
    matrix[ld + 1] = k;
    // After this reset a second call without a new update returns the committed tangent, or zeros
    // for mode 0.
    work.tangent = work.committedTangent;
}

void breloHardeningStore(double *history) {
    history[0] = work.plasticStrain;
    history[1] = work.alpha;
    history[2] = work.backStress;
}
