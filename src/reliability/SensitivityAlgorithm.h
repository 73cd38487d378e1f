#ifndef TARVELIN_RELIABILITY_SENSITIVITYALGORITHM_H
#define TARVELIN_RELIABILITY_SENSITIVITYALGORITHM_H

// Response sensitivities by direct differentiation. After a converged step
// (or on command) it forms the analysis's tangent at the converged state
// once and solves it for every gradient: the random variables (each with
// every positioner mapped to it active) or the parameter positioners. The
// sensitivity integrator assembles each right-hand side, hands the solution
// to the nodes and lets the elements commit their history derivatives.
//
// It works on whatever the analysis's solution algorithm and the sensitivity
// integrator are when it is called: the command layer hands it the places
// where it keeps them, so that a piece replaced or deleted there is never
// reached through an old pointer.

#include "analysis/SensitivityAlgorithmInterface.h"

class EquiSolnAlgo;
class ReliabilityModel;
class SensitivityIntegrator;

class SensitivityAlgorithm : public SensitivityAlgorithmInterface {
public:
    // analysisTypeTag: 1 random variables after every step, 2 parameters
    // after every step, 3 random variables on command, 4 parameters on
    // command. None of the objects is owned.
    SensitivityAlgorithm(ReliabilityModel *theReliabilityModel, EquiSolnAlgo *theAlgorithm,
                         SensitivityIntegrator *theSensitivityIntegrator, int analysisTypeTag);
    // The algorithm and the integrator are read from the two places at
    // every call.
    SensitivityAlgorithm(ReliabilityModel *theReliabilityModel, EquiSolnAlgo *const *algorithmPlace,
                         SensitivityIntegrator *const *integratorPlace, int analysisTypeTag);
    ~SensitivityAlgorithm() override;

    SensitivityAlgorithm(const SensitivityAlgorithm &) = delete;
    SensitivityAlgorithm &operator=(const SensitivityAlgorithm &) = delete;

    // 0; -1 after a message when the tangent cannot be formed, a right-hand
    // side cannot be assembled, a solve fails, a positioner's object has
    // left the model, or the pieces do not belong together.
    int computeGradients() override;
    bool computesAtEachStep() override;

    // The number of gradients computeGradients finds: the random variables
    // or the parameter positioners.
    int getNumberOfGradients() const;

private:
    int activatePositioners(int gradNumber, int numPos);

    ReliabilityModel *theReliabilityModel;
    EquiSolnAlgo *ownAlgorithm;
    SensitivityIntegrator *ownIntegrator;
    EquiSolnAlgo *const *algorithmPlace;
    SensitivityIntegrator *const *integratorPlace;
    int analysisTypeTag;
};

#endif
