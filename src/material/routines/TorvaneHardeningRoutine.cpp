// The plasticity law of the Torvane family, solved in closed form by a
// return map.

#include <cmath>

#include "material/routines/TorvaneRoutines.h"

// Tries an elastic step first and corrects it only if the stress, taken relative to the back
// stress, leaves the yield range. Linear hardening makes the correction exact in one step.
void torvaneHardening(const double *data, double *committedHistory, double *trialHistory,
                      const double &committedStrain, const double &committedStress,
                      const double &strainIncrement, double &stress, double &tangent,
                      const int &request) {
    const double E = data[0];
    const double sigY = data[1];
    const double Hiso = data[2];
    const double Hkin = data[3];

    double plasticStrain = committedHistory[0];
    double alpha = committedHistory[1];
    double backStress = committedHistory[2];

    const double eps = committedStrain + strainIncrement;
    double trialStress = E * (eps - plasticStrain);
    double xi = trialStress - backStress;
    double f = std::fabs(xi) - (sigY + Hiso * alpha);

    if (f <= 0.0) {
        stress = trialStress;
        tangent = E;
    } else {
        // With E = 100, Hiso = 15, Hkin = 10, sigY = 1 and a first trial stress of 3.5, f is 2.5
        // and dGamma 0.02. The stress drops to 1.5, which equals the new limit 1 + 0.3 plus the
        // back stress 0.2.
        double dGamma = f / (E + Hiso + Hkin);
        double sign = xi > 0.0 ? 1.0 : -1.0;
        stress = trialStress - dGamma * E * sign;
        plasticStrain += dGamma * sign;
        alpha += dGamma;
        backStress += Hkin * dGamma * sign;
        // The same numbers give a tangent of 20.
        tangent = E * (Hiso + Hkin) / (E + Hiso + Hkin);
    }

    if (request == torvane::incrementalSecantRequest && strainIncrement != 0.0)
        tangent = (stress - committedStress) / strainIncrement;
    else if (request == torvane::totalSecantRequest && eps != 0.0)
        tangent = stress / eps;

    trialHistory[0] = plasticStrain;
    trialHistory[1] = alpha;
    trialHistory[2] = backStress;
}
