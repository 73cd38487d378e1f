#ifndef TARVELIN_YIELDSURFACE_LINEARCYCLIC_H
#define TARVELIN_YIELDSURFACE_LINEARCYCLIC_H

// The cyclic model whose task factor is the member's own degradation factor.

#include "yieldsurface/CyclicModel.h"

class LinearCyclic : public CyclicModel {
public:
    explicit LinearCyclic(int tag);
    void Print(MessageStream &s, int flag = 0) override;
    CyclicModel *getCopy() override;
    double getTaskFactor() override;
};

#endif
