#ifndef TARVELIN_ANALYSIS_PLAINNUMBERER_H
#define TARVELIN_ANALYSIS_PLAINNUMBERER_H

// Numbers the equations in the order the AnalysisModel holds its DOF_Groups,
// without reordering: the numbering a script gets with `numberer Plain`.

#include "analysis/DOF_Numberer.h"

class PlainNumberer : public DOF_Numberer {
public:
    PlainNumberer();
    ~PlainNumberer() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int numberDOF(ID &lastDOFs) override;
    int numberDOF(int lastDOF = -1) override;

private:
    int numberInModelOrder();
};

#endif
