#ifndef TARVELIN_ELEMENT_GEOMETRY_BEAMINTEGRATION_H
#define TARVELIN_ELEMENT_GEOMETRY_BEAMINTEGRATION_H

// Where a force-based frame element places its sections along the member
// and what length each one stands for. Positions and weights are fractions
// of the element length measured from end I, so the element multiplies a
// weight by its length to integrate. The plastic-hinge rules also describe
// an elastic interior between their two hinge regions: its flexibility, its
// deformations under member loads and its share of the tangent drift.
//
// The element owns a copy of its rule (getCopy). addElasticFlexibility
// answers -1 when it added an interior and 0 when the rule has none; the
// element relies on a negative answer to add the interior's elastic
// deformation to its own.

#include "core/TransmittableObject.h"

class ElementalLoad;
class Information;
class Matrix;
class MessageStream;

class BeamIntegration : public TransmittableObject {
public:
    explicit BeamIntegration(int classTag);
    ~BeamIntegration() override;

    BeamIntegration(const BeamIntegration &) = delete;
    BeamIntegration &operator=(const BeamIntegration &) = delete;

    // Write numSections entries into xi (wt); the hinge rules always write
    // at least their own sections, so the caller's array holds 10.
    virtual void getSectionLocations(int numSections, double L, double *xi) = 0;
    virtual void getSectionWeights(int numSections, double L, double *wt) = 0;

    // Adds the basic deformations an element load causes in the elastic
    // interior to vLoad (3 entries in the plane, 5 in space).
    virtual void addElasticDeformations(ElementalLoad *load, double loadFactor, double L,
                                        double *vLoad);
    // Adds the interior's flexibility to the basic flexibility fe.
    virtual int addElasticFlexibility(double L, Matrix &fe);

    // The interior's share of the tangent drift of the hinge regions at end
    // I and J: LI is the inflection point's distance from end I, q2 and q3
    // the end moments of one bending plane, yAxis selects the local y plane.
    virtual double getTangentDriftI(double L, double LI, double q2, double q3, bool yAxis = false);
    virtual double getTangentDriftJ(double L, double LI, double q2, double q3, bool yAxis = false);

    // The lengths of the hinge regions at ends I and J on a member of
    // length L, for the rules that have hinges (false for the others). The
    // element refuses hinges that are negative or longer than the member
    // together: they would give the interior a negative length.
    virtual bool getHingeLengths(double L, double &lpI, double &lpJ) const;
    // True unless the rule has hinges that are negative (or not numbers) or
    // together longer than L beyond round-off; lpI and lpJ receive them.
    bool hingesFit(double L, double &lpI, double &lpJ) const;

    // A new rule of the same class and values, owned by the caller.
    virtual BeamIntegration *getCopy() = 0;

    virtual int setParameter(const char **argv, int argc, Information &info);
    virtual int updateParameter(int parameterID, Information &info);
    virtual int activateParameter(int parameterID);

    virtual void Print(MessageStream &s, int flag = 0) = 0;
};

#endif
