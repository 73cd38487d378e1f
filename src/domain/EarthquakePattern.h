#ifndef TARVELIN_DOMAIN_EARTHQUAKEPATTERN_H
#define TARVELIN_DOMAIN_EARTHQUAKEPATTERN_H

// Base of the load patterns that turn ground accelerations into inertia
// loads on every node and element of the domain (the effective-load method
// of support excitation). The pattern holds ground motions instead of loads:
// it refuses nodal loads, element loads and SP constraints.
//
// The pattern owns its motions. A copy made by getCopy may share them with
// the pattern it was copied from; a motion is deleted with the last pattern
// that refers to it.

#include <memory>
#include <vector>

#include "domain/LoadPattern.h"

class GroundMotion;

class EarthquakePattern : public LoadPattern {
public:
    EarthquakePattern(int tag, int classTag);
    ~EarthquakePattern() override;

    void Print(MessageStream &s, int flag = 0) override;
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    bool addSP_Constraint(SP_Constraint *theSp) override;
    bool addNodalLoad(NodalLoad *theLoad) override;
    bool addElementalLoad(ElementalLoad *theLoad) override;

    void applyLoad(double time) override;
    void applyLoadSensitivity(double time) override;
    LoadPattern *getCopy() override = 0;

    // Takes the motion: 0, or -1 / -2 when memory ran out.
    int addMotion(GroundMotion &theMotion);

protected:
    int addMotion(std::shared_ptr<GroundMotion> theMotion);
    int getNumMotions() const { return static_cast<int>(motions.size()); }
    GroundMotion *getMotion(int i) const { return motions[i].get(); }
    std::shared_ptr<GroundMotion> sharedMotion(int i) const { return motions[i]; }
    void replaceMotion(int i, GroundMotion *theMotion);

private:
    std::vector<std::shared_ptr<GroundMotion>> motions;
    Vector *uDotG;    // ground velocity of each motion at the last application
    Vector *uDotDotG; // ground acceleration of each motion at the last application
    double currentTime;
    int parameterID;
};

#endif
