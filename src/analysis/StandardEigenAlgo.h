#ifndef TARVELIN_ANALYSIS_STANDARDEIGENALGO_H
#define TARVELIN_ANALYSIS_STANDARDEIGENALGO_H

// The standard eigenproblem K phi = lambda phi of the stiffness alone.

#include "analysis/EigenSolnAlgo.h"

class StandardEigenAlgo : public EigenSolnAlgo {
public:
    StandardEigenAlgo();
    ~StandardEigenAlgo() override;

    // 0; -1 no links, -2 forming K failed, -4 the solve failed.
    int solveCurrentStep(int numModes) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
};

#endif
