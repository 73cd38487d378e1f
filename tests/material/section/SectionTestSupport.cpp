/*
 * These helpers let section and fiber tests save an object and restore it into a blank one without
 * a file. The broker turns a class tag into a default-constructed object, and each roundTrip sends
 * the source into a fresh memory channel, asks the broker for a blank of the same class and lets
 * it read the messages back. A small elastic material that rejects strains beyond a limit is also
 * provided, so that tests can make a material fail on demand.
 */
#include "material/section/SectionTestSupport.h"

#include <cmath>

#include "domain/MemoryChannel.h"
#include "material/section/Bidirectional.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/ElasticSection3d.h"
#include "material/section/FiberSection2d.h"
#include "material/section/FiberSection3d.h"
#include "material/section/FiberSectionGJ.h"
#include "material/section/GenericSection1d.h"
#include "material/section/SectionAggregator.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/uniaxial/Concrete01.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

// Class tags are counted separately for each kind of object: 4 is Concrete01 here but
// ElasticSection3d in getNewSection. The caller owns the result, and an unlisted tag gives null.
UniaxialMaterial *SectionBroker::getNewUniaxialMaterial(int classTag) {
    switch (classTag) {
    case 1:
        return new ElasticMaterial();
    case 4:
        return new Concrete01();
    case 5:
        return new Steel01();
    default:
        return nullptr;
    }
}

// A section class has to be listed here before roundTrip can restore it; otherwise roundTrip
// returns null.
SectionForceDeformation *SectionBroker::getNewSection(int classTag) {
    switch (classTag) {
    case 3:
        return new ElasticSection2d();
    case 4:
        return new ElasticSection3d();
    case 5:
        return new GenericSection1d();
    case 7:
        return new SectionAggregator();
    case 9:
        return new FiberSection2d();
    case 10:
        return new FiberSection3d();
    case 11:
        return new FiberSectionGJ();
    case 16:
        return new Bidirectional();
    default:
        return nullptr;
    }
}

Fiber *SectionBroker::getNewFiber(int classTag) {
    if (classTag == 1)
        return new UniaxialFiber2d();
    if (classTag == 2)
        return new UniaxialFiber3d();
    return nullptr;
}

// Returns the restored section, or null if sending, creating the blank or receiving fails. A
// source without a database tag is given one and keeps it after the call.
std::unique_ptr<SectionForceDeformation> roundTrip(SectionForceDeformation &section) {
    MemoryChannel channel;
    SectionBroker broker;
    if (section.getDbTag() == 0)
        section.setDbTag(channel.newDbTag());
    if (section.sendSelf(1, channel) < 0)
        return nullptr;
    std::unique_ptr<SectionForceDeformation> blank(broker.getNewSection(section.getClassTag()));
    if (!blank)
        return nullptr;
    // Messages are filed by database tag and commit tag, so the blank takes the source's tag
    // first, and both directions use commit tag 1.
    blank->setDbTag(section.getDbTag());
    if (blank->recvSelf(1, channel, broker) < 0)
        return nullptr;
    return blank;
}

// Follows the same steps as the section version, with the blank made by getNewFiber.
std::unique_ptr<Fiber> roundTrip(Fiber &fiber) {
    MemoryChannel channel;
    SectionBroker broker;
    if (fiber.getDbTag() == 0)
        fiber.setDbTag(channel.newDbTag());
    if (fiber.sendSelf(1, channel) < 0)
        return nullptr;
    std::unique_ptr<Fiber> blank(broker.getNewFiber(fiber.getClassTag()));
    if (!blank)
        return nullptr;
    blank->setDbTag(fiber.getDbTag());
    if (blank->recvSelf(1, channel, broker) < 0)
        return nullptr;
    return blank;
}

namespace {

class StrainLimitedElastic : public UniaxialMaterial {
public:
    StrainLimitedElastic(int tag, double E, double limit)
        : UniaxialMaterial(tag, 9001), E(E), limit(limit) {}
    // A strain beyond the limit returns -1 and leaves the last accepted strain and stress in
    // place. With a limit of 0.01, a strain of 0.01 is still accepted and -0.02 is refused. The
    // second argument is ignored.
    int setTrialStrain(double strain, double) override {
        if (std::fabs(strain) > limit)
            return -1;
        trial = strain;
        return 0;
    }
    double getStrain() override { return trial; }
    double getStress() override { return E * trial; }
    double getTangent() override { return E; }
    double getInitialTangent() override { return E; }
    // No history is kept, so neither committing nor reverting changes the trial strain.
    int commitState() override { return 0; }
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }
    // The copy takes the tag, stiffness and limit, but starts from zero strain.
    UniaxialMaterial *getCopy() override { return new StrainLimitedElastic(getTag(), E, limit); }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

private:
    double E;
    double limit;
    double trial = 0.0;
};

} // namespace

// The class is local to this source file, so other tests obtain it through this function and own
// the returned object.
UniaxialMaterial *newStrainLimitedElastic(int tag, double E, double limit) {
    return new StrainLimitedElastic(tag, E, limit);
}
