#ifndef TARVELIN_YIELDSURFACE_QUADRATICCYCLIC_H
#define TARVELIN_YIELDSURFACE_QUADRATICCYCLIC_H

// As the bilinear model, but a task that crosses zero force follows a
// parabola through its start point, the point where the force has fallen to
// forceRatio of the start force, and a point towards the target; the factor
// is the parabola's slope there. Three points that admit no parabola (two
// coincident abscissae, as forceRatio 1 gives) fail the task's creation, and
// the member's own factor is used.

#include "yieldsurface/CyclicModel.h"

class QuadraticCyclic : public CyclicModel {
public:
    QuadraticCyclic(int tag, double weight, double forceRatio);
    void Print(MessageStream &s, int flag = 0) override;
    CyclicModel *getCopy() override;
    double getTaskFactor() override;
    int createFullCycleTask() override;
    int createHalfCycleTask() override;
    int revertToStart() override;

private:
    // 0 (also when the task does not cross zero force), or -1.
    int fitParabola();

    double weight;
    double forceRatio;
    double a, b, c;
    double X1, Y1, X2, Y2, X3, Y3;
    bool fitted;
};

#endif
