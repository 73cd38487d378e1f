#ifndef TARVELIN_DOMAIN_MULTISUPPORTPATTERN_H
#define TARVELIN_DOMAIN_MULTISUPPORTPATTERN_H

// Multiple-support excitation: each support follows its own ground motion.
// The pattern keeps the motions under user tags and the imposed-motion SP
// constraints that read them; at every application it hands the time (not a
// load factor) to its constraints. It refuses nodal and element loads.
//
// The pattern owns its motions; the constraints only refer to them.

#include <vector>

#include "core/ID.h"
#include "domain/LoadPattern.h"

class GroundMotion;

class MultiSupportPattern : public LoadPattern {
public:
    explicit MultiSupportPattern(int tag);
    MultiSupportPattern(); // blank, for the object broker
    ~MultiSupportPattern() override;

    void Print(MessageStream &s, int flag = 0) override;
    bool addNodalLoad(NodalLoad *theLoad) override;
    bool addElementalLoad(ElementalLoad *theLoad) override;
    void applyLoad(double time) override;
    // A new empty pattern with the same tag.
    LoadPattern *getCopy() override;

    // Takes the motion under a user tag: 0, or -1 when the tag is taken or
    // memory ran out (the caller keeps the motion then).
    int addMotion(GroundMotion &theMotion, int tag);
    // The motion added under the user tag, or null.
    GroundMotion *getMotion(int tag);

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    std::vector<GroundMotion *> motions;
    ID motionTags;
};

#endif
