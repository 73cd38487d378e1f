#ifndef TARVELIN_ANALYSIS_FREQUENCYALGO_H
#define TARVELIN_ANALYSIS_FREQUENCYALGO_H

// The generalized eigenproblem K phi = lambda M phi: the natural frequencies
// and mode shapes of the model.

#include "analysis/EigenSolnAlgo.h"

class FrequencyAlgo : public EigenSolnAlgo {
public:
    FrequencyAlgo();
    ~FrequencyAlgo() override;

    // 0; -1 no links, -2 forming K failed, -3 forming M failed, -4 the solve failed.
    int solveCurrentStep(int numModes) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
};

#endif
