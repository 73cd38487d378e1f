#ifndef TARVELIN_ANALYSIS_DISPLACEMENTCONTROL_H
#define TARVELIN_ANALYSIS_DISPLACEMENTCONTROL_H

// Static integration that prescribes, per step, the increment of one
// displacement dof (the control dof of the control node) and lets the load
// factor follow: each correction's load-factor part is chosen so that the
// control dof does not move during the corrections. It follows softening
// branches where load control fails. The increment adapts to the previous
// step like LoadControl's: scaled by the desired over the last number of
// iterations, clamped to [minIncrement, maxIncrement].
//
// The control dof is a node dof, not an equation: where a constraint
// handler has replaced the node's dofs by others (a transformation group,
// u = T v), the control dof moves as its row of T combines the equations of
// v, and it is that combination which is controlled.

#include <vector>

#include "analysis/PathFollowingIntegrator.h"

class Domain;

class DisplacementControl : public PathFollowingIntegrator {
public:
    // dof counts from 0.
    DisplacementControl(int node, int dof, double increment, Domain *theDomain, int numIncr,
                        double minIncrement, double maxIncrement);
    ~DisplacementControl() override;

    // Sizes the vectors, forms the reference load and finds the control
    // equation: 0, or -1 (also for a control node or dof the model does not
    // have, or a control dof without an equation).
    int domainChanged() override;
    int newStep() override;
    int update(const Vector &dU) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    void Print(MessageStream &s, int flag = 0) override;

    int getControlEquation() const { return theDofID; }
    double getIncrement() const { return theIncrement; }

private:
    // The control dof's motion for a vector indexed by equation number.
    double controlledValue(const Vector &u) const;

    int theNode;
    int theDof;
    double theIncrement;
    Domain *theDomain;
    int theDofID;
    double specNumIncr;
    double numIncrLastStep;
    double minIncrement;
    double maxIncrement;
    // The equations the control dof moves with and their factors: the
    // control equation with factor 1 for a plain node dof.
    std::vector<int> controlEquations;
    std::vector<double> controlFactors;
};

#endif
