#ifndef TARVELIN_ANALYSIS_TRANSIENTINTEGRATOR_H
#define TARVELIN_ANALYSIS_TRANSIENTINTEGRATOR_H

// Base of the time-stepping integrators: the tangent also carries the nodal
// mass and damping terms of the DOF_Groups, and the residual includes inertia.
// The concrete integrators give the element and node tangents their weights.
//
// It also holds the bookkeeping those integrators share: they keep their
// response in vectors indexed by equation number, sized and loaded from the
// committed response of the model whenever the model changes.

#include <initializer_list>

#include "analysis/IncrementalIntegrator.h"

class TransientIntegrator : public IncrementalIntegrator {
public:
    explicit TransientIntegrator(int classTag);
    ~TransientIntegrator() override;

    int formTangent(int statusFlag = 0) override;
    // c1 K + c2 C + c3 M for an element, c3 M + c2 C for a group, with the
    // weights getTangentWeights gives (c1, c2 and c3 of the step, and
    // whether the request takes the initial stiffness). A class that gives
    // no weights forms its tangents itself: here they would be zero and -1.
    int formEleTangent(FE_Element *theElement) override;
    int formNodTangent(DOF_Group *theGroup) override;
    int formEleResidual(FE_Element *theElement) override;
    int formNodUnbalance(DOF_Group *theGroup) override;

protected:
    // The element's tangent c1 K + c2 C + c3 M; K is the initial stiffness
    // when initialStiffness is set, the current one otherwise.
    static void formWeightedTangent(FE_Element &theElement, bool initialStiffness, double c1,
                                    double c2, double c3);
    // The group's nodal tangent c3 M + c2 C.
    static void formNodalTangent(DOF_Group &theGroup, double c2, double c3);

    // The first part of domainChanged: -1 without a model or a system; the
    // Rayleigh factors go to the model when any of them is non-zero (otherwise
    // factors set earlier, by another integrator, stay in force); when the
    // first vector is missing or not of the size of the system's solution,
    // every vector is made anew, zeroed. When memory runs out every vector is
    // deleted and null and "<name>::domainChanged - ran out of memory\n" is
    // written: -1. 0 otherwise.
    int prepareResponse(const char *name, double alphaM, double betaK, double betaKi, double betaKc,
                        std::initializer_list<Vector **> vectors);
    // Entry loc of each vector takes the committed value of the group dof
    // whose equation number is loc; entries of dofs without an equation stay
    // as they are.
    void loadCommittedResponse(Vector &U, Vector &Udot, Vector &Udotdot);
    static void deleteVectors(std::initializer_list<Vector **> vectors);

    // The checks that begin update: without a model "WARNING <name>::update()
    // - no AnalysisModel set\n" and -1; before the vectors exist "... -
    // domainChange() failed or not called\n" and -2; a correction of another
    // size than U "... - Vectors of incompatable size  expecting <n> obtained
    // <m>\n" and -3. 0 when the correction can be applied.
    int checkCorrection(const char *name, const Vector *U, const Vector &deltaU) const;
};

#endif
