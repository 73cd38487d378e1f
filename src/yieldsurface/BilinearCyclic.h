#ifndef TARVELIN_YIELDSURFACE_BILINEARCYCLIC_H
#define TARVELIN_YIELDSURFACE_BILINEARCYCLIC_H

// The cyclic model that blends the member's factor with the secant
// stiffness ratio of the running task, by the weight.

#include "yieldsurface/CyclicModel.h"

class BilinearCyclic : public CyclicModel {
public:
    BilinearCyclic(int tag, double weight);
    void Print(MessageStream &s, int flag = 0) override;
    CyclicModel *getCopy() override;
    double getTaskFactor() override;

private:
    double weight;
};

#endif
