// Saving and restoring every uniaxial material through a channel.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordingStream.h"
#include "material/uniaxial/CableMaterial.h"
#include "material/uniaxial/Concrete01.h"
#include "material/uniaxial/ENTMaterial.h"
#include "material/uniaxial/EPPGapMaterial.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/ElasticPPMaterial.h"
#include "material/uniaxial/FatigueMaterial.h"
#include "material/uniaxial/HardeningMaterial.h"
#include "material/uniaxial/HystereticMaterial.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/MinMaxMaterial.h"
#include "material/uniaxial/ParallelMaterial.h"
#include "material/uniaxial/PathIndependentMaterial.h"
#include "material/uniaxial/SeriesMaterial.h"
#include "material/uniaxial/Steel01.h"
#include "material/uniaxial/ViscousMaterial.h"

namespace {

using Factory = std::function<UniaxialMaterial *()>;

// A material and the strains that test it. The factory hands out a raw new object, so the caller
// must take ownership. An empty history means that the material is saved in its virgin state.
struct Case {
    const char *name;
    Factory make;
    std::vector<double> history; // committed before saving
    std::vector<double> future;  // driven on both afterwards
};

// The two components are static because the factories run after this function has returned. Static
// storage also lets the lambdas name them without a capture, which the conversion to Factory would
// otherwise have to carry along.
std::vector<Case> cases() {
    static ElasticMaterial elastic(21, 100.0, 0.0);
    static Steel01 steel(22, 60.0, 30000.0, 0.02, 0.5, 2.0, 0.5, 2.0);
    return {
        {"Elastic", [] { return new ElasticMaterial(1, 100.0, 0.5); }, {0.01}, {0.02, -0.01}},
        {"ElasticPP",
         [] { return new ElasticPPMaterial(1, 1000.0, 0.01, -0.005, 0.001); },
         {0.03, 0.0},
         {0.02, -0.02}},
        {"EPPGap",
         [] { return new EPPGapMaterial(1, 1000.0, 10.0, 0.02, 0); },
         {0.05, 0.035},
         {0.04, 0.06}},
        {"ENT", [] { return new ENTMaterial(1, 200.0); }, {-0.01}, {-0.02, 0.01}},
        {"Steel01",
         [] { return new Steel01(1, 60.0, 30000.0, 0.02, 0.5, 2.0, 0.5, 2.0); },
         {0.006, -0.004},
         {0.001, 0.01, -0.01}},
        {"Concrete01",
         [] { return new Concrete01(1, 5.0, 0.002, 1.0, 0.006); },
         {-0.004, -0.003},
         {-0.002, -0.005, 0.001}},
        {"Hardening",
         [] { return new HardeningMaterial(1, 1000.0, 10.0, 50.0, 100.0, 0.0); },
         {0.02},
         {0.02, 0.01, -0.02}},
        {"Hysteretic",
         [] {
             // Three stress and strain pairs per direction. The history reaches 0.004, between the
             // second and third positive points, and -0.002, between the first two negative ones,
             // so both sides have left their first segment before saving. The future strain 0.005
             // then passes the committed peak.
             return new HystereticMaterial(1, 10.0, 0.001, 15.0, 0.003, 18.0, 0.006, -10.0, -0.001,
                                           -15.0, -0.003, -18.0, -0.006, 0.5, 0.25, 0.01, 0.1, 0.2);
         },
         {0.004, 0.003, -0.002},
         {0.001, 0.003, 0.005, -0.004}},
        {"Viscous", [] { return new ViscousMaterial(1, 3.0, 0.5); }, {}, {0.0}},
        {"Cable", [] { return new CableMaterial(1, 10.0, 1000.0, 1.0, 2.0); }, {}, {0.01, -0.01}},
        {"Parallel",
         [] {
             // This array of pointers ends with the lambda; only the objects it points to live on.
             // A material built here must not keep the address of the array itself.
             UniaxialMaterial *parts[] = {&elastic, &steel};
             return new ParallelMaterial(1, 2, parts);
         },
         {0.006, -0.004},
         {0.001, 0.01}},
        // The series message holds neither its own committed strain and
        // stress nor the component arrays: only a virgin one comes back alike.
        {"Series",
         [] {
             UniaxialMaterial *parts[] = {&steel, &elastic};
             return new SeriesMaterial(1, 2, parts, 5, 1.0e-12);
         },
         {},
         {0.004, 0.009}},
        {"PathIndependent",
         [] { return new PathIndependentMaterial(1, steel); },
         {0.006},
         {0.003, -0.003}},
        {"MinMax",
         [] { return new MinMaxMaterial(1, steel, -0.01, 0.01); },
         {0.006, -0.004},
         {0.001, 0.009}},
    };
}

// Builds each material, commits its history, sends it through a channel, then drives original and
// copy side by side. State that was lost in the message shows up as a difference in stress or
// tangent at one of the later strains.
TEST(Persistence, EveryMaterialRestoresItsParametersAndCommittedState) {
    for (const Case &c : cases()) {
        std::unique_ptr<UniaxialMaterial> original(c.make());
        for (double strain : c.history)
            strainAndCommit(*original, strain);
        std::unique_ptr<UniaxialMaterial> restored = roundTrip(*original);
        // An ASSERT leaves the whole test, so a null result also skips the remaining cases. It has
        // to come before the dereferences below, while a failed EXPECT lets the loop go on.
        ASSERT_NE(restored, nullptr) << c.name;
        EXPECT_EQ(restored->getTag(), original->getTag()) << c.name;
        EXPECT_EQ(restored->getClassTag(), original->getClassTag()) << c.name;
        EXPECT_DOUBLE_EQ(restored->getInitialTangent(), original->getInitialTangent()) << c.name;
        for (double strain : c.future) {
            // The second argument is the strain rate. The viscous case is driven only at strain
            // 0.0, so this non-zero rate is what gives it something to respond to.
            original->setTrialStrain(strain, 0.5);
            restored->setTrialStrain(strain, 0.5);
            // The tolerance is a few units in the last place: both objects should do the same
            // arithmetic from the same state, so a larger gap means that a parameter or history
            // value differs.
            EXPECT_DOUBLE_EQ(restored->getStress(), original->getStress())
                << c.name << " at " << strain;
            EXPECT_DOUBLE_EQ(restored->getTangent(), original->getTangent())
                << c.name << " at " << strain;
            // Both must commit before the next strain. The later comparisons then start from
            // updated histories, and an error hidden at the first strain can still appear at the
            // second or third.
            original->commitState();
            restored->commitState();
        }
    }
}

TEST(Persistence, ARestoredHardeningMaterialKeepsItsHistoryThroughACommit) {
    // The trial internal variables are not in the message; a trial at the
    // received strain changes nothing, so a commit must not lose the history.
    HardeningMaterial m(1, 1000.0, 10.0, 0.0, 100.0, 0.0);
    strainAndCommit(m, 0.02);
    std::unique_ptr<UniaxialMaterial> restored = roundTrip(m);
    ASSERT_NE(restored, nullptr);
    // Commits at the strain that was already received, so no new plastic flow is due. The check
    // that follows has to unload, because only then is the stored plastic strain told apart from a
    // fresh start.
    strainAndCommit(*restored, 0.02);
    restored->setTrialStrain(0.01, 0.0);
    // At 0.02 the elastic stress would be 20, which is 10 above yield, so the plastic strain is 10
    // / (1000 + 100) = 0.00909. Back at 0.01 the stress is about 0.909; with the history lost it
    // would be 10.
    EXPECT_NEAR(restored->getStress(), 1000.0 * (0.01 - 10.0 / 1100.0), 1e-12);
}

TEST(Persistence, ComponentsTakeTheirOwnDatabaseTags) {
    // Two components of one class send Vectors of equal size, so only their database tags keep the
    // keys apart. With a shared tag the second would overwrite the first and the count below would
    // be 3.
    ElasticMaterial a(1, 100.0, 0.0), b(2, 300.0, 0.0);
    UniaxialMaterial *parts[] = {&a, &b};
    ParallelMaterial m(3, 2, parts);
    MemoryChannel channel;
    m.setDbTag(channel.newDbTag());
    ASSERT_EQ(m.sendSelf(1, channel), 0);
    // Own ID, the class/database tag ID and one Vector per component.
    EXPECT_EQ(channel.numMessages(), 4);
    // The commit tag is part of the key, so a second state is stored beside the first and the
    // count doubles.
    ASSERT_EQ(m.sendSelf(2, channel), 0);
    EXPECT_EQ(channel.numMessages(), 8);
    // This also shows that components keep the tags they were given: fresh ones on each send would
    // add two new Vector keys and raise the count to 10.
    ASSERT_EQ(m.sendSelf(2, channel), 0); // the same keys again: overwritten
    EXPECT_EQ(channel.numMessages(), 8);
}

TEST(Persistence, FailedSendsAreReportedAndPassedOn) {
    struct Expectation {
        const char *name;
        Factory make;
        // Counted from 1 over all messages of the send, those of components included.
        int failAt;
        // The complete console text, so an extra line from a wrapper fails the test as much as a
        // missing one.
        const char *message;
    } expectations[] = {
        {"Elastic", [] { return new ElasticMaterial(1, 100.0, 0.0); }, 1,
         "ElasticMaterial::sendSelf() - failed to send data\n"},
        {"Steel01", [] { return new Steel01(1, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0); }, 1,
         "Steel01::sendSelf() - failed to send data\n"},
        {"Concrete01", [] { return new Concrete01(1, 5.0, 0.002, 1.0, 0.006); }, 1,
         "Concrete01::sendSelf() - failed to send data\n"},
        {"Parallel component",
         [] {
             // The parallel material sends two IDs before its components, so the third message is
             // the Vector of this one. The expected text holds only the component's line: the
             // wrapper passes the failure on through its return value.
             static ElasticMaterial e(2, 1.0, 0.0);
             UniaxialMaterial *parts[] = {&e};
             return new ParallelMaterial(1, 1, parts);
         },
         3, "ElasticMaterial::sendSelf() - failed to send data\n"},
        {"Series component",
         [] {
             // Here too the third message belongs to the component, but the series material adds
             // its own line, with the component's index 0, after the component's.
             static ElasticMaterial e(2, 1.0, 0.0);
             UniaxialMaterial *parts[] = {&e};
             return new SeriesMaterial(1, 1, parts, 1, 1e-10);
         },
         3,
         "ElasticMaterial::sendSelf() - failed to send data\nSeriesMaterial::sendSelf -- failed "
         "to send UniaxialMaterial: 0\n"},
        {"MinMax vector",
         [] {
             // The second message is the wrapper's own Vector, so the component reports nothing.
             static ElasticMaterial e(2, 1.0, 0.0);
             return new MinMaxMaterial(1, e, -1.0, 1.0);
         },
         2, "MinMaxMaterial::sendSelf() - failed to send the Vector\n"},
        {"PathIndependent component",
         [] {
             // One message of the wrapper goes ahead, which makes the component's Vector the
             // second. Both then report, the inner one first.
             static ElasticMaterial e(2, 1.0, 0.0);
             return new PathIndependentMaterial(1, e);
         },
         2,
         "ElasticMaterial::sendSelf() - failed to send data\nPathIndependentMaterial::sendSelf -- "
         "could not send UniaxialMaterial\n"},
    };
    for (const Expectation &e : expectations) {
        // Created before the material, so that anything a constructor writes would also show up in
        // the comparison.
        ConsoleRecorder console;
        std::unique_ptr<UniaxialMaterial> m(e.make());
        MemoryChannel channel;
        channel.failSendAfter = e.failAt;
        EXPECT_LT(m->sendSelf(1, channel), 0) << e.name;
        EXPECT_EQ(console.text(), e.message) << e.name;
    }
}

TEST(Persistence, FailedReceivesAreReported) {
    ConsoleRecorder console;
    // Nothing was ever sent through this channel, so the first receive of each material finds no
    // message.
    MemoryChannel empty;
    MaterialBroker broker;

    Steel01 steel(5, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    EXPECT_LT(steel.recvSelf(1, empty, broker), 0);
    EXPECT_EQ(console.text(), "Steel01::recvSelf() - failed to receive data\n");
    // A failed receive clears the tag of Steel01 and of ElasticMaterial, whereas ElasticPPMaterial
    // below keeps its 5. The checks pin down these differences, so a common error path for the
    // three would break one of them.
    EXPECT_EQ(steel.getTag(), 0);

    // The recorder gathers text until it is cleared, and each check compares all of it.
    console.clear();
    ElasticMaterial elastic(5, 100.0, 0.0);
    EXPECT_LT(elastic.recvSelf(1, empty, broker), 0);
    EXPECT_EQ(console.text(), "ElasticMaterial::recvSelf() - failed to receive data\n");
    EXPECT_EQ(elastic.getTag(), 0);
    EXPECT_EQ(elastic.getInitialTangent(), 0.0);

    console.clear();
    ElasticPPMaterial pp(5, 100.0, 0.01);
    EXPECT_LT(pp.recvSelf(1, empty, broker), 0);
    EXPECT_EQ(console.text(), "ElasticPPMaterial::recvSelf() - failed to recv data\n");
    EXPECT_EQ(pp.getTag(), 5);

    console.clear();
    MinMaxMaterial minMax;
    EXPECT_EQ(minMax.recvSelf(1, empty, broker), -1);
    EXPECT_EQ(console.text(), "MinMaxMaterial::recvSelf() - failed to get the ID\n");
}

TEST(Persistence, AComponentTheBrokerCannotMakeFailsTheRestoreWithoutEndingTheProgram) {
    // The broker has no entry for the fatigue wrapper.
    ElasticMaterial e(1, 100.0, 0.0);
    FatigueMaterial fatigue(2, e, 1.0, 5.0e5, 0.0005, -0.4329004329004329);
    // Shows that the fatigue material itself can be sent, so the failures below come from the
    // receiving side. The temporary channel lives until the end of this statement, long enough for
    // the call.
    EXPECT_EQ(fatigue.sendSelf(1, *std::make_unique<MemoryChannel>()), 0);

    // The fatigue material comes second, so a list wrapper meets the failure after a component
    // that the broker does know.
    UniaxialMaterial *parts[] = {&e, &fatigue};
    ParallelMaterial parallel(3, 2, parts);
    SeriesMaterial series(4, 2, parts, 1, 1e-10);
    PathIndependentMaterial path(5, fatigue);
    MinMaxMaterial minMax(6, fatigue, -1.0, 1.0);
    struct Expectation {
        UniaxialMaterial *material;
        const char *message;
    } expectations[] = {
        {&parallel, "FATAL ParallelMaterial::recvSelf()  could not get a UniaxialMaterial \n"},
        {&series, "SeriesMaterial::recvSelf -- failed to get a newUniaxialMaterial\n"},
        {&path, " PathIndependentMaterial::recvSelf -- could not get a UniaxialMaterial\n"},
        {&minMax, "MinMaxMaterial::recvSelf() - failed to create Material with classTag 20\n"},
    };
    for (const Expectation &x : expectations) {
        ConsoleRecorder console;
        MemoryChannel channel;
        MaterialBroker broker;
        x.material->setDbTag(channel.newDbTag());
        ASSERT_EQ(x.material->sendSelf(1, channel), 0);
        std::unique_ptr<UniaxialMaterial> blank(
            broker.getNewUniaxialMaterial(x.material->getClassTag()));
        // The database tag is part of the message key. Without it the blank object would look
        // under another key and fail for lack of a message, before it ever asked the broker for a
        // component.
        blank->setDbTag(x.material->getDbTag());
        // Getting past this call is part of the test, since one of the messages starts with FATAL:
        // an exit there would take the whole test program down.
        EXPECT_LT(blank->recvSelf(1, channel, broker), 0);
        EXPECT_EQ(console.text(), x.message);
    }
}

TEST(Persistence, AComponentOfAnotherClassIsReplaced) {
    // A restored parallel material whose components differ from the sent
    // ones in number and class ends up with the sent ones.
    ElasticMaterial e(1, 100.0, 0.0);
    Steel01 s(2, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    UniaxialMaterial *sent[] = {&e, &s};
    ParallelMaterial original(3, 2, sent);
    // Takes the steel component past yield, so that its stress at 0.001 below depends on committed
    // history and not on parameters alone.
    strainAndCommit(original, 0.003);

    // Three steel components against the sent elastic and steel pair: the count must shrink and
    // the first component must change class.
    UniaxialMaterial *other[] = {&s, &s, &s};
    ParallelMaterial receiver(9, 3, other);
    MemoryChannel channel;
    MaterialBroker broker;
    original.setDbTag(channel.newDbTag());
    ASSERT_EQ(original.sendSelf(1, channel), 0);
    receiver.setDbTag(original.getDbTag());
    ASSERT_EQ(receiver.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(receiver.getTag(), 3);
    receiver.setTrialStrain(0.001, 0.0);
    original.setTrialStrain(0.001, 0.0);
    EXPECT_DOUBLE_EQ(receiver.getStress(), original.getStress());
    // The sum of the sent stiffnesses, 100 + 30000. Had the receiver kept its three steel
    // components, it would be 90000.
    EXPECT_DOUBLE_EQ(receiver.getInitialTangent(), 30100.0);
}

} // namespace
