#ifndef TARVELIN_YIELDSURFACE_CYCLICMODEL_H
#define TARVELIN_YIELDSURFACE_CYCLICMODEL_H

// Turns the force-deformation history of one member into a bending
// stiffness factor (1.0 undamaged). The model follows loading, unloading and
// cross-over, registers the first yield in each direction (forces and
// deformations are measured in units of the last point before it), keeps the
// peaks, and on each unloading opens a task: a path from where the
// unloading began towards the peak of the opposite direction, along which
// the subclass's task factor gives the factor.
//
// The member calls update after every trial and commitState when it
// commits, handing over its own degradation factor. Models are never
// transmitted.

#include "core/TaggedObject.h"
#include "core/TransmittableObject.h"

class CyclicModel : public TaggedObject, public TransmittableObject {
public:
    CyclicModel(int tag, int classTag);
    ~CyclicModel() override;

    CyclicModel(const CyclicModel &) = delete;
    CyclicModel &operator=(const CyclicModel &) = delete;

    void Print(MessageStream &s, int flag = 0) override;
    // A model with the same tag and parameters and a fresh history.
    virtual CyclicModel *getCopy() = 0;
    // Never below 0.05, except in the trial step of a first unloading, which
    // gives the member's own factor.
    virtual double getFactor();
    virtual int createFullCycleTask();
    virtual int createHalfCycleTask();
    virtual double getTaskFactor() = 0;

    int update(double f, double d, bool yielding);
    int commitState(double newResFactor);
    // Back to a fresh history.
    virtual int revertToStart();

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    int setTaskBounds();
    int taskStatus();
    // |(y2 - y1)/(x2 - x1)| / k_init; a vertical or undefined secant counts as
    // undamaged (1.0), the value the cap on task factors gives it anyway.
    double rate(double x1, double y1, double x2, double y2) const;
    static bool contains(double a, double b, double x);
    static int sign(double x);
    // The closing rule of every model's print.
    static void printEnd(MessageStream &s);

    double f_curr, d_curr;
    double f_hist, d_hist;
    double f_ref, d_ref;
    int state;
    int state_hist;
    bool yielding;
    bool initYieldPos, initYieldNeg;
    bool taskActive;
    double initFpos, initDpos, initFneg, initDneg;
    double k_init;
    double fpeakPos, dpeakPos, fpeakNeg, dpeakNeg;
    double f_bgn, d_bgn, f_end, d_end;
    double delT_curr, delT_hist;
    double resFactor;
    double cycFactor;
    double cycFactor_hist;

private:
    void evaluateFactor();
    void clearHistory();
};

#endif
