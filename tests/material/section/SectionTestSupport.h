#ifndef TARVELIN_TESTS_MATERIAL_SECTION_SECTIONTESTSUPPORT_H
#define TARVELIN_TESTS_MATERIAL_SECTION_SECTIONTESTSUPPORT_H

// Helpers of the section tests: a broker for the materials, sections and
// fibers the tests send, a round trip through an in-memory channel, and a
// uniaxial material that fails its trial beyond a strain limit.

#include <memory>

#include "persistence/FEM_ObjectBroker.h"

class SectionForceDeformation;
class Fiber;
class UniaxialMaterial;

class SectionBroker : public FEM_ObjectBroker {
public:
    UniaxialMaterial *getNewUniaxialMaterial(int classTag) override;
    SectionForceDeformation *getNewSection(int classTag) override;
    Fiber *getNewFiber(int classTag) override;
};

// Sends the section under commit tag 1 and receives it into a blank one of
// its class made by the broker.
std::unique_ptr<SectionForceDeformation> roundTrip(SectionForceDeformation &section);

// The same for a fiber.
std::unique_ptr<Fiber> roundTrip(Fiber &fiber);

// Elastic with modulus E, whose trial fails (and keeps its last good strain)
// when |strain| exceeds the limit.
UniaxialMaterial *newStrainLimitedElastic(int tag, double E, double limit);

#endif
