#ifndef TARVELIN_ELEMENT_GEOMETRY_LOBATTOBEAMINTEGRATION_H
#define TARVELIN_ELEMENT_GEOMETRY_LOBATTOBEAMINTEGRATION_H

// The default rule of the force-based beam-columns: sections at the
// Gauss-Lobatto points of the member, two of them at its ends where the
// moments of a frame member are largest. It holds no data; the points come
// from the tables of the Gauss-Lobatto rule, for 2 to 10 sections. The
// element commands refuse other counts; asked for one anyway, the rule
// writes zero positions and weights, which integrate nothing.

#include "element/geometry/BeamIntegration.h"

class LobattoBeamIntegration : public BeamIntegration {
public:
    LobattoBeamIntegration();
    ~LobattoBeamIntegration() override;

    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    BeamIntegration *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
    void Print(MessageStream &s, int flag = 0) override;

    // The section counts the rule has points for.
    static bool holds(int numSections) { return numSections >= 2 && numSections <= 10; }
};

#endif
