#include <memory>
#include <vector>

#include "RoundTripSupport.h"
#include "core/ClassTags.h"
#include "domain/CurrentTimeStep.h"
#include "material/uniaxial/UniaxialMaterial.h"

namespace {

// A strain history from the current strain through each target in turn, in
// steps of at most step.
std::vector<double> path(double from, std::initializer_list<double> targets, int steps) {
    std::vector<double> strains;
    double at = from;
    for (double target : targets) {
        for (int i = 1; i <= steps; i++)
            strains.push_back(at + (target - at) * i / steps);
        at = target;
    }
    return strains;
}

struct Case {
    const char *command; // defines material 1 (and its parts, tags 101 and up)
    double strain;       // a strain well past the elastic range
};

// The prototypes that composite materials take as parts.
const char *parts = "uniaxialMaterial Elastic 101 29000;"
                    "uniaxialMaterial Steel01 102 60 29000 0.02";

class UniaxialRoundTrip : public RoundTripTest {
protected:
    UniaxialRoundTrip() { makeBuilder(1, 1); }

    void check(const std::string &command, double strain) {
        ASSERT_EQ(run(parts), TCL_OK) << messages();
        ASSERT_EQ(run(command), TCL_OK) << command << "\n" << messages();
        UniaxialMaterial *prototype = builder->getUniaxialMaterial(1);
        ASSERT_NE(prototype, nullptr) << command;
        std::unique_ptr<UniaxialMaterial> original(prototype->getCopy());
        currentTimeStep = 0.01;

        const double dt = currentTimeStep;
        double previous = 0.0;
        for (double e : path(0.0, {3 * strain, -2 * strain, 1.5 * strain}, 12)) {
            original->setTrialStrain(e, (e - previous) / dt);
            original->commitState();
            previous = e;
        }

        original->setDbTag(7);
        ASSERT_EQ(original->sendSelf(3, channel), 0) << command << "\n" << messages();
        std::unique_ptr<UniaxialMaterial> restored(
            broker.getNewUniaxialMaterial(original->getClassTag()));
        ASSERT_NE(restored, nullptr) << command << "\n" << messages();
        restored->setDbTag(7);
        ASSERT_EQ(restored->recvSelf(3, channel, broker), 0) << command << "\n" << messages();
        EXPECT_EQ(restored->getTag(), original->getTag()) << command;
        // An initial-stiffness solution and a return to the start need it.
        EXPECT_TRUE(sameNumber(restored->getInitialTangent(), original->getInitialTangent()))
            << command << ": " << restored->getInitialTangent() << " against "
            << original->getInitialTangent();

        // The model a restored material joins sets it to its committed
        // strain and returns it to its last commit, and its next step starts
        // on the stress and tangent it then has: those of the original after
        // the same two calls, when the whole committed state came back.
        // Two kinds store less than that: a series material keeps no values
        // of its own (its stress comes back as its first component's), and
        // the routine family keeps no tangent (it comes back as the
        // routine's tangent at the committed state).
        for (UniaxialMaterial *m : {original.get(), restored.get()}) {
            m->setTrialStrain(previous, 0.0);
            m->revertToLastCommit();
        }
        const int classTag = original->getClassTag();
        const bool series = classTag == classTags::uniaxial::SeriesMaterial;
        const bool routine = classTag >= classTags::uniaxial::TorvaneBond1Material &&
                             classTag <= classTags::uniaxial::TorvaneSteel2Material;
        if (!series) {
            EXPECT_TRUE(sameNumber(restored->getStress(), original->getStress()))
                << command << ": committed stress " << restored->getStress() << " against "
                << original->getStress();
        }
        if (!routine) {
            EXPECT_TRUE(sameNumber(restored->getTangent(), original->getTangent()))
                << command << ": committed tangent " << restored->getTangent() << " against "
                << original->getTangent();
        }

        int step = 0;
        for (double e : path(previous, {-4 * strain, 5 * strain, -3 * strain, 0.0}, 10)) {
            const double rate = (e - previous) / dt;
            original->setTrialStrain(e, rate);
            restored->setTrialStrain(e, rate);
            ASSERT_TRUE(sameNumber(original->getStress(), restored->getStress()))
                << command << " step " << step << ": " << original->getStress() << " against "
                << restored->getStress();
            ASSERT_TRUE(sameNumber(original->getTangent(), restored->getTangent()))
                << command << " step " << step;
            original->commitState();
            restored->commitState();
            previous = e;
            step++;
        }
    }
};

TEST_F(UniaxialRoundTrip, EveryMaterialGoesOnAsIfNeverSaved) {
    const Case cases[] = {
        {"uniaxialMaterial Elastic 1 29000 0.5", 0.002},
        {"uniaxialMaterial ENT 1 500", 0.002},
        {"uniaxialMaterial ElasticPP 1 29000 0.002 -0.001", 0.002},
        {"uniaxialMaterial ElasticPPGap 1 1000 10 0.01", 0.02},
        {"uniaxialMaterial ElasticPPGap 1 1000 10 0.01 damage", 0.02},
        {"uniaxialMaterial Hardening 1 1000 10 5 100 0.5", 0.02},
        {"uniaxialMaterial BoucWen 1 0.1 10 1 0.5 0.5 1 0.1 0.1 0.1 1e-8 30", 0.5},
        {"uniaxialMaterial Parallel 1 101 102", 0.004},
        {"uniaxialMaterial Series 1 101 102", 0.004},
        {"uniaxialMaterial Steel01 1 60 29000 0.02 0.1 2 0.1 3", 0.004},
        {"uniaxialMaterial Concrete01 1 -5 -0.002 -1 -0.006", -0.002},
        {"uniaxialMaterial Hysteretic 1 10 0.001 12 0.01 -10 -0.001 -12 -0.01 0.8 0.2 0.01 0.01 "
         "0.5",
         0.004},
        {"uniaxialMaterial Viscous 1 2 0.5", 0.002},
        {"uniaxialMaterial PathIndependent 1 102", 0.004},
        {"uniaxialMaterial MinMax 1 102 -max 0.01", 0.004},
        {"uniaxialMaterial Fatigue 1 102 -Nf 1000 -E0 0.01", 0.004},
        {"uniaxialMaterial Cable 1 10 1000 0 1", 0.002},
        {"uniaxialMaterial Pinching4 1 100 0.001 125 0.003 140 0.006 50 0.01 -100 -0.001 -125 "
         "-0.003 -140 -0.006 -50 -0.01 0.25 0.25 0.0 0.25 0.25 0.0 0.1 0.1 0.1 0.1 0.5 0.1 0.1 "
         "0.1 0.1 0.5 0.1 0.1 0.1 0.1 0.5 10",
         0.004},
        {"uniaxialMaterial BarSlip 1 4 60 29000 90 1000 1 20 4 20 20 Weak beamBot", 0.04},
        // Deteriorating: the energies and their exponents are not zero.
        {"uniaxialMaterial Pinching 1 1000 10 -10 0.05 0.2 -0.1 0.05 -0.05 0.3 0.3 0.4 2 2 2 2 1 "
         "1 1 1",
         0.01},
        {"uniaxialMaterial PySimple1 1 1 100 0.05 0.5 3", 0.1},
        {"uniaxialMaterial QzSimple1 1 1 10 0.2 0.05", 0.2},
        {"uniaxialMaterial TzSimple1 1 2 10 0.1 2", 0.2},
        {"uniaxialMaterial PyLiq1 1 1 100 0.05 0.5 3 10 11 12", 0.1},
        {"uniaxialMaterial TzLiq1 1 2 10 0.1 2 11 12", 0.2},
        // The routine families.
        {"uniaxialMaterial Hardening01 1 200 2 10 5", 0.02},
        {"uniaxialMaterial Hardening02 1 200 2 10 5", 0.02},
        {"uniaxialMaterial Steel1 1 60 30000 0.02", 0.004},
        {"uniaxialMaterial Steel2 1 60 30000 0.02", 0.004},
        {"uniaxialMaterial Concrete1 1 -5 -0.002 -1 -0.006", -0.002},
        {"uniaxialMaterial Concrete2 1 -5 -0.002 -1 -0.006 0.1 0.5 100", -0.002},
        {"uniaxialMaterial Concrete3 1 -5 -0.002 -1 -0.006 0.1 0.5 0.00008 0.4 1.0 0.001", -0.002},
        {"uniaxialMaterial Hysteretic1 1 10 0.001 12 0.01 -10 -0.001 -12 -0.01 0.8 0.2 0.01 0.01",
         0.004},
        {"uniaxialMaterial Hysteretic2 1 10 0.001 12 0.01 13 0.02 -10 -0.001 -12 -0.01 -13 -0.02 "
         "0.8 0.2 0.01 0.01",
         0.004},
        {"uniaxialMaterial Bond1 1 0.1 10 0.5 2 8 -0.1 -10 -0.5 -2 -8 0.5 0.1", 0.2},
        {"uniaxialMaterial Bond2 1 0.1 10 0.5 2 8 -0.1 -10 -0.5 -2 -8 0.5 0.1 0.5 0.5", 0.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        makeBuilder(1, 1);
        check(c.command, c.strain);
    }
}

} // namespace
