#ifndef TARVELIN_MATERIAL_ROUTINES_SKELMMATERIALROUTINES_H
#define TARVELIN_MATERIAL_ROUTINES_SKELMMATERIALROUTINES_H

// The material routines of the Skelm library. Strains and stresses are six
// entries (xx, yy, zz, xy, yz, zx); strain shears are engineering strains,
// stress shears tensor stresses; the tangent is 6 x 6, column by column.
// The caller zeroes stress and tangent before a call; the routines add to
// the tangent. They read the history from the committed half only, so
// repeated calls within a step give the same result.
//
// All take the same eleven arguments: strain, volumetric strain tr, the
// pair (0, tr), the routine data area, the material data, the committed
// history, the trial history (written), the history count, the stress, the
// tangent and the request code.

namespace skelm {
// The length of the routine data area the wrapper hands over.
constexpr int routineDataSize = 3;

typedef void (*MaterialRoutine)(const double *strain, const double &tr,
                                const double *volumetricPair, double *routineData,
                                const double *data, const double *committedHistory,
                                double *trialHistory, const int &historyCount, double *stress,
                                double *tangent, const int &request);
} // namespace skelm

// Isotropic linear elasticity (data E, nu).
void matl01(const double *strain, const double &tr, const double *volumetricPair,
            double *routineData, const double *data, const double *committedHistory,
            double *trialHistory, const int &historyCount, double *stress, double *tangent,
            const int &request);

// Linear viscoelasticity with one relaxing part in volume and one in shear
// (data K, G, muK, muG, lamK, lamG, theta; 14 history values). Reads the
// time step of the time area.
void matl02(const double *strain, const double &tr, const double *volumetricPair,
            double *routineData, const double *data, const double *committedHistory,
            double *trialHistory, const int &historyCount, double *stress, double *tangent,
            const int &request);

// J2 plasticity with linear isotropic hardening by radial return (data K,
// G, sigY, Hiso; 7 history values: the plastic strains with engineering
// shears, then the equivalent plastic strain).
void matl03(const double *strain, const double &tr, const double *volumetricPair,
            double *routineData, const double *data, const double *committedHistory,
            double *trialHistory, const int &historyCount, double *stress, double *tangent,
            const int &request);

// Fills the time area the rate-dependent routines read.
void setTimeData(const double &dt, const int &flag);
double timeDataStep();

#endif
