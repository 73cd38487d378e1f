#ifndef TARVELIN_RELIABILITY_SENSITIVITYINTEGRATOR_H
#define TARVELIN_RELIABILITY_SENSITIVITYINTEGRATOR_H

// What the sensitivity algorithm asks of an integrator to find the response
// sensitivities of a converged step by direct differentiation: the
// right-hand side of one gradient assembled into the analysis's system, the
// solved derivatives handed to the nodes, and the elements told to commit
// the history derivatives of the step. The static and the Newmark forms
// implement it beside their integrator.

class Vector;

class SensitivityIntegrator {
public:
    virtual ~SensitivityIntegrator() = default;

    // 0, or negative after a message.
    virtual int formSensitivityUnbalance(int gradNumber) = 0;
    // The part every gradient shares; both forms have none.
    virtual int formCommonSensitivityUnbalance() = 0;
    virtual int storeSensitivity(const Vector &dU, int gradNumber, int numGrads) = 0;
    virtual int commitElementSensitivity(int gradNumber, int numGrads) = 0;
};

#endif
