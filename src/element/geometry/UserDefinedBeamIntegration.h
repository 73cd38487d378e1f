#ifndef TARVELIN_ELEMENT_GEOMETRY_USERDEFINEDBEAMINTEGRATION_H
#define TARVELIN_ELEMENT_GEOMETRY_USERDEFINEDBEAMINTEGRATION_H

// Section positions and weights given by the user, one pair per section,
// stored as given: no sorting and no normalisation, so weights that do not
// sum to 1 scale the integrated flexibility. Values outside [0, 1] are
// reported and kept.

#include "core/Vector.h"
#include "element/geometry/BeamIntegration.h"

class UserDefinedBeamIntegration : public BeamIntegration {
public:
    // pt and wt hold at least nIP entries.
    UserDefinedBeamIntegration(int nIP, const Vector &pt, const Vector &wt);
    UserDefinedBeamIntegration(); // blank, for the object broker
    ~UserDefinedBeamIntegration() override;

    // Sections past the rule's own get position 0.0 and weight 1.0.
    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    BeamIntegration *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
    void Print(MessageStream &s, int flag = 0) override;

    int getNumPoints() const { return pts.Size(); }

private:
    Vector pts;
    Vector wts;
};

#endif
