#ifndef TARVELIN_MATERIAL_ROUTINES_TORVANEROUTINES_H
#define TARVELIN_MATERIAL_ROUTINES_TORVANEROUTINES_H

// The ten state-update routines of the Torvane family, each behind one
// TorvaneMaterial model. They share one calling protocol: the model data,
// the committed history (read), the trial history (every value written),
// the committed strain and stress, the strain increment, the new stress and
// tangent (written), and a request code:
//   0 size query: the number of data values goes into the first committed
//     history value and the number of history values into the first trial
//     one (the hardening routine has none and treats 0 as 1);
//   1 the material tangent;
//   2 the incremental secant (new stress - committed stress) / increment;
//   3 the total secant each law defines.
// The trial strain is always formed inside the routine as committed strain
// plus increment, so every trial of a step starts from the committed state.
//
// The routines report nothing: whatever degenerate data give (a division
// by zero included) is what they return. They keep no state between calls.

namespace torvane {

// Request codes.
constexpr int sizeQuery = 0;
constexpr int tangentRequest = 1;
constexpr int incrementalSecantRequest = 2;
constexpr int totalSecantRequest = 3;

typedef void (*Routine)(const double *data, double *committedHistory, double *trialHistory,
                        const double &committedStrain, const double &committedStress,
                        const double &strainIncrement, double &stress, double &tangent,
                        const int &request);

} // namespace torvane

// Menegotto-Pinto steel with curvature degradation and isotropic hardening
// (10 data, 8 history values).
void torvaneSteel2(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request);
// Symmetric trilinear elastic law without state (7 data, 7 history values).
void torvaneSteel1(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request);
// Rate-independent plasticity, linear isotropic and kinematic hardening
// (4 data, 3 history values).
void torvaneHardening(const double *data, double *committedHistory, double *trialHistory,
                      const double &committedStrain, const double &committedStress,
                      const double &strainIncrement, double &stress, double &tangent,
                      const int &request);
// Concrete without tension (4 data, 3 history values).
void torvaneConcr1(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request);
// Concrete with linear tension softening (7 data, 2 history values).
void torvaneConcr2(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request);
// Concrete with nonlinear tension softening (10 data, 2 history values).
void torvaneConcr3(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request);
// Bond stress against slip, friction growing with the slip range (12 data,
// 6 history values).
void torvaneBond1(const double *data, double *committedHistory, double *trialHistory,
                  const double &committedStrain, const double &committedStress,
                  const double &strainIncrement, double &stress, double &tangent,
                  const int &request);
// The same with energy-driven strength and friction degradation (15 data,
// 27 history values).
void torvaneBond2(const double *data, double *committedHistory, double *trialHistory,
                  const double &committedStrain, const double &committedStress,
                  const double &strainIncrement, double &stress, double &tangent,
                  const int &request);
// Hysteresis with pinching and damage on bilinear envelopes (12 data, 6
// history values).
void torvaneHyster1(const double *data, double *committedHistory, double *trialHistory,
                    const double &committedStrain, const double &committedStress,
                    const double &strainIncrement, double &stress, double &tangent,
                    const int &request);
// The same on trilinear envelopes (16 data, 6 history values).
void torvaneHyster2(const double *data, double *committedHistory, double *trialHistory,
                    const double &committedStrain, const double &committedStress,
                    const double &strainIncrement, double &stress, double &tangent,
                    const int &request);

#endif
