#ifndef TARVELIN_RELIABILITY_SENSITIVITYALGORITHM_H
#define TARVELIN_RELIABILITY_SENSITIVITYALGORITHM_H

// Stand-in for the sensitivity algorithm of the reliability layer, which
// replaces this header. It offers only what the analyses use of it: the
// response sensitivities of a converged step, whether that happens after every
// step, and a virtual destructor to delete it through.

class SensitivityAlgorithm {
public:
    virtual ~SensitivityAlgorithm() = default;

    // Negative on failure.
    virtual int computeGradients() = 0;
    virtual bool computesAtEachStep() = 0;
};

#endif
