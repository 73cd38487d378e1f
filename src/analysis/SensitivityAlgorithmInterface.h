#ifndef TARVELIN_ANALYSIS_SENSITIVITYALGORITHMINTERFACE_H
#define TARVELIN_ANALYSIS_SENSITIVITYALGORITHMINTERFACE_H

// What the static and transient analyses, far below the reliability layer,
// call of its sensitivity algorithm after each converged step: the response
// sensitivities of that step, whether they are asked after every step, and
// a virtual destructor to delete it through. The algorithm itself
// (SensitivityAlgorithm) implements it above the analyses.

class SensitivityAlgorithmInterface {
public:
    virtual ~SensitivityAlgorithmInterface() = default;

    // Negative on failure.
    virtual int computeGradients() = 0;
    virtual bool computesAtEachStep() = 0;
};

#endif
