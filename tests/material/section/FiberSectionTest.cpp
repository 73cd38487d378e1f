// The plane, spatial and torsion fiber sections: centroid, state
// determination against hand-integrated section properties, failure of any
// fiber, reverts, responses, parameters and persistence.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "material/section/FiberSection2d.h"
#include "material/section/FiberSection3d.h"
#include "material/section/FiberSectionGJ.h"
#include "material/section/SectionTestSupport.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

// Builds the short deformation vectors used below: axial strain first, then the curvatures, then
// the twist for the torsion section.
Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Plane fibers owned by the test; the section copies what it needs.
struct PlaneFibers {
    // Each fiber sits behind its own unique_ptr, so its address stays put when the vector grows
    // and the raw pointers collected beside it remain valid.
    std::vector<std::unique_ptr<UniaxialFiber2d>> owned;
    std::vector<Fiber *> pointers;
    void add(UniaxialMaterial &m, double area, double y) {
        // The tag is the number of fibers held before this one, so tags run 0, 1, 2 in the order
        // of adding.
        owned.emplace_back(new UniaxialFiber2d(static_cast<int>(owned.size()), m, area, y));
        pointers.push_back(owned.back().get());
    }
    int count() const { return static_cast<int>(pointers.size()); }
    // The array moves when a later add makes the vector grow, so take this pointer after the last
    // fiber is in, as the tests do.
    Fiber **data() { return pointers.data(); }
};

// The spatial counterpart of PlaneFibers, with the same ownership rule. The position goes in as a
// two-entry vector, y before z.
struct SpatialFibers {
    std::vector<std::unique_ptr<UniaxialFiber3d>> owned;
    std::vector<Fiber *> pointers;
    void add(UniaxialMaterial &m, double area, double y, double z) {
        owned.emplace_back(
            new UniaxialFiber3d(static_cast<int>(owned.size()), m, area, vec({y, z})));
        pointers.push_back(owned.back().get());
    }
    int count() const { return static_cast<int>(pointers.size()); }
    Fiber **data() { return pointers.data(); }
};

// A b x h rectangle cut into n strips across its depth (y), each a fiber at
// its centre: I = b h^3 / 12 * (1 - 1/n^2) by the midpoint rule.
void addStrips(PlaneFibers &fibers, UniaxialMaterial &m, double b, double h, int n,
               double yCentre) {
    // For h = 12, n = 10 and yCentre = 0 the strips are 1.2 deep and their centres run from -6 +
    // 0.6 = -5.4 up to 5.4. With b = 18 each has the area 21.6.
    double dy = h / n;
    for (int i = 0; i < n; i++)
        fibers.add(m, b * dy, yCentre - h / 2 + (i + 0.5) * dy);
}

TEST(FiberSection2d, MomentsAreTakenAboutTheAreaCentroid) {
    // Two fibers of area 1 at y = 1 and y = 3: centroid at y = 2.
    ElasticMaterial m(1, 1000.0, 0.0);
    PlaneFibers fibers;
    fibers.add(m, 1.0, 1.0);
    fibers.add(m, 1.0, 3.0);
    FiberSection2d section(1, fibers.count(), fibers.data());

    // Unit curvature about y = 2 strains the two fibers by 1 in opposite senses. Stresses of 1000
    // on unit areas cancel in the axial force and add up to 1000 + 1000 = 2000 in the moment.
    ASSERT_EQ(section.setTrialSectionDeformation(vec({0.0, 1.0})), 0);
    const Vector &s = section.getStressResultant();
    EXPECT_DOUBLE_EQ(s(0), 0.0);    // +1 and -1 strain cancel
    EXPECT_DOUBLE_EQ(s(1), 2000.0); // two unit lever arms
    const Matrix &k = section.getSectionTangent();
    EXPECT_DOUBLE_EQ(k(0, 0), 2000.0);
    // The coupling term is the sum of E * A * y about the centroid, which is zero by the
    // definition of the centroid. A wrong reference axis would show up here.
    EXPECT_DOUBLE_EQ(k(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(k(1, 1), 2000.0);

    RecordingStream out;
    section.Print(out, 0);
    // The centroid is printed in the coordinates the fibers were given in, not in the negated ones
    // the section calculates with.
    EXPECT_NE(out.text.find("\tCentroid: 2\n"), std::string::npos) << out.text;
}

TEST(FiberSection2d, MidpointStripsGiveTheDiscreteMomentOfInertia) {
    ElasticMaterial m(1, 29000.0, 0.0);
    PlaneFibers fibers;
    addStrips(fibers, m, 18.0, 12.0, 10, 0.0);
    FiberSection2d section(1, fibers.count(), fibers.data());
    const Matrix &k = section.getInitialTangent();
    EXPECT_NEAR(k(1, 1) / 29000.0, 18.0 * 1728.0 / 12.0 * (1.0 - 1.0 / 100.0), 1e-9); // 2566.08
    // The axial stiffness carries no strip error, since the strip areas add up to b * h = 216 for
    // whatever n. The moment of inertia above does carry it, as the factor 1 - 1/n^2.
    EXPECT_NEAR(k(0, 0), 29000.0 * 18.0 * 12.0, 1e-6);
    // getInitialTangent writes the storage the current tangent is read from.
    EXPECT_EQ(&section.getSectionTangent(), &k);
}

// The strips are centred at y = 5, so the moment comes out right only if it is taken about the
// section's own centroid.
TEST(FiberSection2d, SteelStripsPlateauAtThePlasticMoment) {
    // b = 10, h = 20 in 20 strips of Steel01 without hardening: every fiber
    // yields in the end and M = fy b h^2 / 4 exactly, also for the strips.
    Steel01 steel(1, 60.0, 29000.0, 0.0, 0.0, 1.0, 0.0, 1.0);
    PlaneFibers fibers;
    addStrips(fibers, steel, 10.0, 20.0, 20, 5.0);
    FiberSection2d section(1, fibers.count(), fibers.data());
    // The strips nearest the centroid lie 0.5 away and are strained by 0.05 * 0.5 = 0.025, far
    // beyond the yield strain 60 / 29000 = 0.00207. The whole depth is therefore at +60 or -60,
    // and M = 60 * 10 * 20^2 / 4 = 60000.
    ASSERT_EQ(section.setTrialSectionDeformation(vec({0.0, 0.05})), 0);
    EXPECT_NEAR(section.getStressResultant()(1), 60000.0, 1e-6);
    EXPECT_NEAR(section.getStressResultant()(0), 0.0, 1e-9);
    // Without hardening a yielded fiber has a zero tangent, so no bending stiffness is left.
    EXPECT_NEAR(section.getSectionTangent()(1, 1), 0.0, 1e-9);
}

TEST(FiberSection2d, ATrialFailsWhenAnyFiberFailsNotOnlyTheLast) {
    // The last argument is the strain limit: 0.001 is exceeded at the curvature 0.01 and respected
    // at 0.0005. The areas are equal and the centroid is y = 0, so the strain at y = -1 equals the
    // curvature.
    std::unique_ptr<UniaxialMaterial> brittle(newStrainLimitedElastic(1, 1000.0, 0.001));
    ElasticMaterial ductile(2, 1000.0, 0.0);
    PlaneFibers fibers;
    fibers.add(*brittle, 1.0, -1.0); // first: strained by +0.01, fails
    fibers.add(ductile, 1.0, 0.0);
    fibers.add(ductile, 1.0, 1.0); // last: fine
    FiberSection2d section(1, fibers.count(), fibers.data());
    // The last fiber succeeds, so a status overwritten fiber by fiber would end as 0 and hide the
    // failure. The section has to keep a failure once it has seen one.
    EXPECT_NE(section.setTrialSectionDeformation(vec({0.0, 0.01})), 0);
    // A failed trial leaves no lasting mark: the same section accepts a smaller deformation right
    // afterwards, without a revert in between.
    EXPECT_EQ(section.setTrialSectionDeformation(vec({0.0, 0.0005})), 0);
}

TEST(FiberSection2d, RevertToLastCommitRestoresDeformationAndCommittedForces) {
    Steel01 steel(1, 60.0, 29000.0, 0.02, 0.0, 1.0, 0.0, 1.0);
    PlaneFibers fibers;
    addStrips(fibers, steel, 10.0, 20.0, 4, 0.0);
    FiberSection2d section(1, fibers.count(), fibers.data());

    // The four strips lie at -7.5, -2.5, 2.5 and 7.5. The curvature adds up to 0.0004 * 7.5 =
    // 0.003 to the axial 0.001, so one outer fiber reaches 0.004 and has yielded. The committed
    // state thus holds real plastic history.
    Vector committed = vec({0.001, 0.0004});
    section.setTrialSectionDeformation(committed);
    // Taken as copies, because the next trial rewrites the section's own resultant and tangent.
    Vector sCommitted = section.getStressResultant();
    Matrix kCommitted = section.getSectionTangent();
    section.commitState();

    section.setTrialSectionDeformation(vec({0.004, 0.002}));
    // Makes sure the second trial really moved the forces. Otherwise the equalities after the
    // revert would hold even if the revert did nothing.
    EXPECT_NE(section.getStressResultant()(1), sCommitted(1));
    EXPECT_EQ(section.revertToLastCommit(), 0);
    EXPECT_EQ(section.getSectionDeformation()(1), 0.0004);
    // No new trial is set after the revert, so the resultant and the tangent must have been
    // rebuilt by the revert itself from the fibers' committed states.
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), sCommitted(0));
    EXPECT_DOUBLE_EQ(section.getStressResultant()(1), sCommitted(1));
    EXPECT_DOUBLE_EQ(section.getSectionTangent()(1, 1), kCommitted(1, 1));

    // revertToStart forgets the history but keeps the deformation vectors.
    section.revertToStart();
    EXPECT_EQ(section.getSectionDeformation()(1), 0.0004);
    // The moment is zero although the curvature still reads 0.0004. Deformation and resultant
    // match again only after the next setTrialSectionDeformation.
    EXPECT_EQ(section.getStressResultant()(1), 0.0);
}

TEST(FiberSection2d, CopiesCarryTheStateAndOwnTheirMaterials) {
    Steel01 steel(1, 60.0, 29000.0, 0.02, 0.0, 1.0, 0.0, 1.0);
    PlaneFibers fibers;
    addStrips(fibers, steel, 10.0, 20.0, 4, 2.0);
    FiberSection2d section(1, fibers.count(), fibers.data());
    section.setTrialSectionDeformation(vec({0.001, 0.0004}));
    section.commitState();

    std::unique_ptr<SectionForceDeformation> copy(section.getCopy());
    EXPECT_EQ(copy->getTag(), 1);
    EXPECT_DOUBLE_EQ(copy->getStressResultant()(1), section.getStressResultant()(1));
    // Driving the copy leaves the original alone.
    copy->setTrialSectionDeformation(vec({0.0, 0.002}));
    EXPECT_DOUBLE_EQ(section.getSectionDeformation()(1), 0.0004);
    // Copied out before the original is driven. Both sections then go from the same committed
    // state to the same trial, so equal moments show that the copy took over the plastic history
    // and not just the current forces.
    Vector sCopy = copy->getStressResultant();
    section.setTrialSectionDeformation(vec({0.0, 0.002}));
    EXPECT_DOUBLE_EQ(section.getStressResultant()(1), sCopy(1));
}

TEST(FiberSection2d, AddingFibersOneByOneMovesTheCentroid) {
    ElasticMaterial m(1, 1.0, 0.0);
    // A section may start with no fibers and a null array, and be filled through addFiber.
    FiberSection2d section(4, 0, nullptr);
    // 2000 fibers of area 1 at y = 0 .. 1999: centroid 999.5.
    for (int i = 0; i < 2000; i++) {
        // The fiber is a local that dies at the end of each pass, so the section must take its own
        // copy of the material and the position.
        UniaxialFiber2d fiber(i, m, 1.0, i);
        ASSERT_EQ(section.addFiber(fiber), 0);
    }
    EXPECT_EQ(section.getNumFibers(), 2000);
    // About the centroid a pure axial strain gives no moment.
    section.setTrialSectionDeformation(vec({1.0, 0.0}));
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), 2000.0);
    // A centroid that lagged behind the added fibers would leave a moment here. The tolerance
    // covers the round-off of summing 2000 terms with lever arms up to 999.5.
    EXPECT_NEAR(section.getStressResultant()(1), 0.0, 1e-6);
    // sum (y - 999.5)^2 over 2000 unit fibers = n (n^2 - 1) / 12
    EXPECT_NEAR(section.getSectionTangent()(1, 1), 2000.0 * (4.0e6 - 1.0) / 12.0, 1e-3);
}

TEST(FiberSection2d, ZeroAreaSectionsMeasureFromTheOrigin) {
    ElasticMaterial m(1, 1.0, 0.0);
    PlaneFibers fibers;
    // With zero total area the centroid sum(A * y) / sum(A) would be 0 / 0. A NaN from that
    // division would fail both comparisons with 0.0 below, since NaN equals nothing.
    fibers.add(m, 0.0, 2.0);
    FiberSection2d section(1, fibers.count(), fibers.data());
    EXPECT_EQ(section.setTrialSectionDeformation(vec({0.0, 1.0})), 0);
    EXPECT_EQ(section.getStressResultant()(0), 0.0);
    EXPECT_EQ(section.getStressResultant()(1), 0.0);
}

TEST(FiberSection2d, FiberResponsesByNumberByLocationAndByMaterial) {
    ElasticMaterial a(7, 100.0, 0.0);
    ElasticMaterial b(8, 300.0, 0.0);
    PlaneFibers fibers;
    fibers.add(a, 1.0, -1.0);
    fibers.add(b, 1.0, 1.0);
    fibers.add(a, 1.0, 2.0);
    FiberSection2d section(1, fibers.count(), fibers.data());
    // Pure axial strain gives each fiber the same 0.01, so the stress tells the material apart:
    // 1.0 for a (E = 100) and 3.0 for b (E = 300).
    section.setTrialSectionDeformation(vec({0.01, 0.0}));
    Information info;

    struct Case {
        std::vector<const char *> words;
        double stress; // 0 when no handle is expected
    };
    // The number of words before "stress" selects the fiber: one is an index counted from 0, two
    // are a position y z, and three add a material tag that narrows the search. So "1" is the
    // fiber of material 8 at y = 1, while "1.9" finds the one at y = 2.
    const Case cases[] = {
        {{"fiber", "1", "stress"}, 3.0},
        {{"fiber", "5", "stress"}, 0.0},          // no fiber 5
        {{"fiber", "0.0", "0.0", "stress"}, 1.0}, // y=-1 and y=1 equally near: the first
        {{"fiber", "1.9", "0.0", "stress"}, 1.0},
        {{"fiber", "-5", "0.0", "8", "stress"}, 3.0}, // nearest of material 8
        {{"fiber", "0", "0", "9", "stress"}, 0.0},    // no fiber of material 9
    };
    for (const Case &c : cases) {
        // The const_cast is needed because the table is const while setResponse takes a pointer to
        // modifiable char pointers.
        std::unique_ptr<ResponseHandle> handle(section.setResponse(
            const_cast<const char **>(c.words.data()), static_cast<int>(c.words.size()), info));
        // An exact comparison is fine, as 0.0 is a marker written in the table and not a
        // calculated stress.
        if (c.stress == 0.0) {
            EXPECT_EQ(handle, nullptr) << c.words[1];
            continue;
        }
        ASSERT_NE(handle, nullptr) << c.words[1];
        // getResponse has to run first: it fills the Information that the next line reads.
        ASSERT_EQ(handle->getResponse(), 0);
        EXPECT_DOUBLE_EQ(handle->getInformation().doubleValue, c.stress) << c.words[1];
    }

    // Index 0 is already out of range in an empty section, so the answer is a null handle.
    FiberSection2d empty(2, 0, nullptr);
    const char *words[] = {"fiber", "0", "stress"};
    EXPECT_EQ(empty.setResponse(words, 3, info), nullptr);
}

TEST(FiberSection2d, ParametersCarryMaterialAndSectionTags) {
    ElasticMaterial m(7, 100.0, 0.0);
    PlaneFibers fibers;
    fibers.add(m, 1.0, 0.0);
    fibers.add(m, 1.0, 1.0);
    FiberSection2d section(3, fibers.count(), fibers.data());
    Information info;
    const char *words[] = {"material", "7", "E"};
    int id = section.setParameter(words, 3, info);
    // The id packs three numbers: the material's own parameter number 1, its tag times 1000 and
    // the section tag times 100000, here 307001. updateParameter takes it apart again to find its
    // target.
    EXPECT_EQ(id, 1 + 7 * 1000 + 3 * 100000);

    info.doubleValue = 500.0;
    EXPECT_EQ(section.updateParameter(id, info), 0);
    section.setTrialSectionDeformation(vec({0.01, 0.0}));
    // Both fibers have material 7 and each holds its own copy, so the update must reach both: 2 *
    // 500 * 0.01 = 10. Stopping at the first match would give 6.
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), 2 * 500.0 * 0.01);

    ConsoleRecorder console;
    // In the packing above, 1000 means section tag 0 and material tag 1, which fits nothing here.
    // The update is refused with a message and does not touch the fibers.
    EXPECT_EQ(section.updateParameter(1000, info), -1);
    EXPECT_NE(console.text().find("FiberSection2d::updateParameter() - could not update "
                                  "parameter. \n"),
              std::string::npos);
    const char *missing[] = {"material", "9", "E"};
    EXPECT_EQ(section.setParameter(missing, 3, info), -1);
    EXPECT_EQ(section.activateParameter(0), 0);
}

TEST(FiberSection2d, AParameterIdThatAnIntCannotHoldIsRefused) {
    ElasticMaterial m(7, 100.0, 0.0);
    PlaneFibers fibers;
    fibers.add(m, 1.0, 0.0);
    // 30000 * 100000 is 3.0e9, above the largest 32-bit int, 2147483647. The id must be refused
    // before it wraps into a number that could name another section.
    FiberSection2d section(30000, fibers.count(), fibers.data());
    Information info;
    const char *words[] = {"material", "7", "E"};
    ConsoleRecorder console;
    EXPECT_EQ(section.setParameter(words, 3, info), -1);
    EXPECT_NE(console.text().find("could not set parameter"), std::string::npos);
}

// The resultants are taken about the centroid, and so are their
// derivatives: for a section whose centroid is off its origin the moment's
// derivative must be that of the moment the section reports.
TEST(FiberSection2d, SensitivityOfTheResultantIsTakenAboutTheCentroid) {
    // The centroid is (1 * 0 + 2 * 3 - 1.5 * 1) / 4.5 = 1, away from the origin, so a derivative
    // taken about y = 0 would differ from the moment's.
    ElasticMaterial m(7, 100.0, 0.0);
    ElasticMaterial other(8, 300.0, 0.0);
    PlaneFibers fibers;
    fibers.add(m, 1.0, 0.0);
    fibers.add(m, 2.0, 3.0);
    fibers.add(other, 1.5, -1.0);
    FiberSection2d section(3, fibers.count(), fibers.data());
    Information info;
    const char *words[] = {"material", "7", "E"};
    int id = section.setParameter(words, 3, info);
    Vector e = vec({0.002, 0.0005});
    // Sets E, applies the fixed deformation e again and returns the resultant by value. A returned
    // reference would make plus and minus the same vector.
    auto resultant = [&](double E) {
        info.doubleValue = E;
        section.updateParameter(id, info);
        section.setTrialSectionDeformation(e);
        return Vector(section.getStressResultant());
    };
    // The resultant is linear in E at a fixed deformation, so the central difference has no
    // truncation error and the tolerance has to cover round-off alone.
    double h = 1e-4;
    Vector plus = resultant(100.0 + h);
    Vector minus = resultant(100.0 - h);
    // The difference quotient left the section at 100 - h. Both its parameter and its trial state
    // go back to E = 100 before the derivative is asked for.
    resultant(100.0);
    section.activateParameter(id);
    // The fibers of material 7 lie at -1 and +2 from the centroid and are strained by 0.0025 and
    // 0.001. That gives dN/dE = 0.0025 + 2 * 0.001 = 0.0045 and dM/dE = 0.0025 - 2 * 2 * 0.001 =
    // -0.0015.
    const Vector &ds = section.getStressResultantSensitivity(1, true);
    ASSERT_EQ(ds.Size(), 2);
    for (int k = 0; k < 2; k++)
        EXPECT_NEAR(ds(k), (plus(k) - minus(k)) / (2.0 * h), 1e-9) << k;
    // Guards the comparison above, which two zeros would also pass.
    EXPECT_NE(ds(1), 0.0);
    EXPECT_EQ(section.getSectionDeformationSensitivity(1).Size(), 2);
    EXPECT_EQ(section.getSectionTangentSensitivity(1).noRows(), 2);
    EXPECT_EQ(section.commitSensitivity(vec({0.0, 0.0}), 1, 1), 0);
    // Id 0 stands for no active parameter, and with none active the derivative of the resultant is
    // zero.
    section.activateParameter(0);
    EXPECT_EQ(section.getStressResultantSensitivity(1, true)(1), 0.0);
}

TEST(FiberSection2d, RoundTripRestoresFibersCentroidAndMaterialState) {
    Steel01 steel(1, 60.0, 29000.0, 0.02, 0.0, 1.0, 0.0, 1.0);
    PlaneFibers fibers;
    addStrips(fibers, steel, 10.0, 20.0, 5, 3.0);
    FiberSection2d section(6, fibers.count(), fibers.data());
    // The outermost strip lies 8 from the centroid and reaches 0.001 + 0.0005 * 8 = 0.005, past
    // yield, so there is plastic history to carry across.
    section.setTrialSectionDeformation(vec({0.001, 0.0005}));
    section.commitState();

    std::unique_ptr<SectionForceDeformation> back = roundTrip(section);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTag(), 6);
    // A fresh deformation is applied to both sections because the answers then depend on the fiber
    // positions, the centroid and the committed material states together. Comparing stored forces
    // would test less.
    Vector probe = vec({0.002, 0.0003});
    section.setTrialSectionDeformation(probe);
    back->setTrialSectionDeformation(probe);
    EXPECT_DOUBLE_EQ(back->getStressResultant()(0), section.getStressResultant()(0));
    EXPECT_DOUBLE_EQ(back->getStressResultant()(1), section.getStressResultant()(1));
}

TEST(FiberSection3d, FourFibersAroundTheOrigin) {
    ElasticMaterial m(1, 10.0, 0.0);
    SpatialFibers fibers;
    fibers.add(m, 1.0, 1.0, 0.0);
    fibers.add(m, 1.0, -1.0, 0.0);
    fibers.add(m, 1.0, 0.0, 1.0);
    fibers.add(m, 1.0, 0.0, -1.0);
    FiberSection3d section(1, fibers.count(), fibers.data());

    // Curvature about y strains the fibers at z = +1 and -1 by +1 and -1.
    section.setTrialSectionDeformation(vec({0.0, 0.0, 1.0}));
    const Vector &s = section.getStressResultant();
    EXPECT_DOUBLE_EQ(s(0), 0.0);
    EXPECT_DOUBLE_EQ(s(1), 0.0);
    // With E = 10 the two strained fibers carry +10 and -10 at z = +1 and -1, giving 10 + 10. The
    // other two lie on the axis and add nothing.
    EXPECT_DOUBLE_EQ(s(2), 20.0); // My = sum z * sig * A

    // Mz = sum -yLoc * sig * A; curvature about z strains the fiber at y = 1
    // by -1.
    section.setTrialSectionDeformation(vec({0.0, 1.0, 0.0}));
    // The fiber at y = 1 has stress -10 and lever arm -1, the one at y = -1 has +10 and +1. Both
    // products are +10, so the sign convention cancels out in the stiffness.
    EXPECT_DOUBLE_EQ(section.getStressResultant()(1), 20.0);
    const Matrix &k = section.getSectionTangent();
    EXPECT_DOUBLE_EQ(k(1, 1), 20.0);
    EXPECT_DOUBLE_EQ(k(2, 2), 20.0);
    // The coupling of the two bending directions is a sum of y * z terms, and each fiber here has
    // y = 0 or z = 0.
    EXPECT_DOUBLE_EQ(k(1, 2), 0.0);
}

TEST(FiberSection3d, FourBarsOnACircleGiveTheSameInertiaAboutBothAxes) {
    // Bars of area 1 at radius 10, every 90 degrees: I = 2 * 1 * 10^2 = 200.
    ElasticMaterial m(1, 1.0, 0.0);
    SpatialFibers fibers;
    fibers.add(m, 1.0, 10.0, 0.0);
    fibers.add(m, 1.0, 0.0, 10.0);
    fibers.add(m, 1.0, -10.0, 0.0);
    fibers.add(m, 1.0, 0.0, -10.0);
    FiberSection3d section(1, fibers.count(), fibers.data());
    const Matrix &k = section.getInitialTangent();
    // Each axis sees two bars at distance 10 and two at distance 0: 1 * 10^2 + 1 * 10^2 = 200.
    EXPECT_DOUBLE_EQ(k(1, 1), 200.0);
    EXPECT_DOUBLE_EQ(k(2, 2), 200.0);
}

TEST(FiberSection3d, ParametersRefuseOtherWordsSilently) {
    ElasticMaterial m(7, 100.0, 0.0);
    SpatialFibers fibers;
    fibers.add(m, 1.0, 0.0, 0.0);
    FiberSection3d section(1, fibers.count(), fibers.data());
    Information info;
    // Unlike the plane section, the spatial one refuses without a message, so the recorder must
    // still be empty after the three refusals.
    ConsoleRecorder console;
    const char *minus[] = {"-material", "7", "E"};
    EXPECT_EQ(section.setParameter(minus, 3, info), -1);
    EXPECT_EQ(section.updateParameter(99, info), -1);
    EXPECT_EQ(section.updateParameter(1, info), -1);
    EXPECT_EQ(console.text(), "");

    const char *words[] = {"material", "7", "E"};
    int id = section.setParameter(words, 3, info);
    // This id is the material's parameter number 1 plus 100. It holds no material or section tag,
    // so the two fiber sections' ids must not be interchanged.
    EXPECT_EQ(id, 101);
    // The material tag travels in the Information's ID; without one the
    // update is refused, not read from nowhere.
    EXPECT_EQ(section.updateParameter(id, info), -1);
    ID which(2);
    // The tag is looked up in entry 1 of the ID.
    which(1) = 7;
    Information withID;
    withID.idValue = new ID(which);
    withID.doubleValue = 400.0;
    EXPECT_EQ(section.updateParameter(id, withID), 0);
    section.setTrialSectionDeformation(vec({0.01, 0.0, 0.0}));
    // One fiber of area 1 at the new E: 400 * 0.01 = 4. The old E would give 1.
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), 4.0);
}

TEST(FiberSection3d, RoundTripKeepsTheCentroid) {
    ElasticMaterial m(1, 10.0, 0.0);
    SpatialFibers fibers;
    fibers.add(m, 1.0, 1.0, 2.0);
    fibers.add(m, 3.0, 5.0, -2.0);
    fibers.add(m, 2.0, -1.0, 4.0);
    FiberSection3d section(2, fibers.count(), fibers.data());
    std::unique_ptr<SectionForceDeformation> back = roundTrip(section);
    ASSERT_NE(back, nullptr);
    // Equal listings alone could both show the same wrong centroid, so the value is checked too: y
    // = (1 + 15 - 2) / 6 = 2.33333 and z = (2 - 6 + 8) / 6 = 0.666667.
    RecordingStream a, b;
    section.Print(a, 0);
    back->Print(b, 0);
    EXPECT_EQ(a.text, b.text);
    EXPECT_NE(a.text.find("Centroid: (2.33333, 0.666667)"), std::string::npos) << a.text;
}

TEST(FiberSectionGJ, TorqueIsGJTimesTwistWhateverTheFibersDo) {
    Steel01 steel(1, 60.0, 29000.0, 0.0, 0.0, 1.0, 0.0, 1.0);
    SpatialFibers fibers;
    fibers.add(steel, 1.0, 1.0, 0.0);
    fibers.add(steel, 1.0, -1.0, 0.0);
    FiberSectionGJ section(1, fibers.count(), fibers.data(), 2.5);
    // The bending and axial parts strain the fibers by 0.01 - 0.05 = -0.04 and 0.01 + 0.05 = 0.06,
    // both beyond yield, while the torque stays linear in the twist: 2.5 * 0.1 = 0.25.
    ASSERT_EQ(section.setTrialSectionDeformation(vec({0.01, 0.05, 0.0, 0.1})), 0);
    const Vector &s = section.getStressResultant();
    EXPECT_DOUBLE_EQ(s(3), 0.25);
    EXPECT_NEAR(s(1), 120.0, 1e-9); // both fibers yielded, lever arm 1
    const Matrix &k = section.getSectionTangent();
    EXPECT_EQ(k(3, 3), 2.5);
    // Torsion is uncoupled from the fibers, so the fourth row and column are zero apart from the
    // diagonal.
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(k(3, i), 0.0);
        EXPECT_EQ(k(i, 3), 0.0);
    }
    EXPECT_EQ(section.getType()(3), 6);

    // The initial tangent leaves the resultant as it was.
    double mz = s(1);
    // s refers to the section's own resultant, which is why the moment was saved as a plain double
    // before this call. Asking for the initial tangent may rewrite the tangent but not the forces.
    section.getInitialTangent();
    EXPECT_EQ(section.getStressResultant()(1), mz);
}

TEST(FiberSectionGJ, BlankSectionHasUnitGJAndRoundTripKeepsIt) {
    FiberSectionGJ blank;
    RecordingStream out;
    blank.Print(out, 0);
    EXPECT_NE(out.text.find("\tTorsional Stiffness: 1\n"), std::string::npos);

    ElasticMaterial m(1, 10.0, 0.0);
    SpatialFibers fibers;
    fibers.add(m, 1.0, 1.0, 2.0);
    fibers.add(m, 1.0, -3.0, 0.0);
    // GJ is 1234 and not 1, so a restored section that kept the blank one's default would be
    // noticed.
    FiberSectionGJ section(5, fibers.count(), fibers.data(), 1234.0);
    std::unique_ptr<SectionForceDeformation> back = roundTrip(section);
    ASSERT_NE(back, nullptr);
    // The cast gives access to getGJ and at the same time checks that the class that came back is
    // the torsion section.
    auto *gj = dynamic_cast<FiberSectionGJ *>(back.get());
    ASSERT_NE(gj, nullptr);
    EXPECT_EQ(gj->getGJ(), 1234.0);
    EXPECT_EQ(gj->getNumFibers(), 2);
}

// The three fiber sections, each with a fiber at (y, z) = (1, 2) of area 2
// and one at (-3, 0) of area 1 (the plane section takes y only): kind 2 the
// plane section, 3 the spatial one, 4 the spatial one with GJ 2.5.
std::unique_ptr<SectionForceDeformation> twoFiberSection(int kind, UniaxialMaterial &m) {
    // The fibers are local to this function and freed on return, so the sections handed out rely
    // on their own copies. The material m likewise needs to last only for the call.
    if (kind == 2) {
        PlaneFibers fibers;
        fibers.add(m, 2.0, 1.0);
        fibers.add(m, 1.0, -3.0);
        return std::make_unique<FiberSection2d>(5, fibers.count(), fibers.data());
    }
    SpatialFibers fibers;
    fibers.add(m, 2.0, 1.0, 2.0);
    fibers.add(m, 1.0, -3.0, 0.0);
    // A kind other than 2 or 3 ends up as the torsion section.
    if (kind == 3)
        return std::make_unique<FiberSection3d>(5, fibers.count(), fibers.data());
    return std::make_unique<FiberSectionGJ>(5, fibers.count(), fibers.data(), 2.5);
}

// A channel that fails one send, or one receive, counted from 0, and keeps
// the others in memory.
class FailingAtChannel : public MemoryChannel {
public:
    // The value -1 means no failure: the counters start at 0 and count up, so they do not meet it.
    int failSend = -1;
    int failReceive = -1;

    int sendID(int dbTag, int commitTag, const ID &id) override {
        // The counter advances whether or not the transfer fails, and IDs and vectors share it. A
        // failure number is therefore the position in the whole sequence of sends. The failing
        // call stores nothing.
        return sends++ == failSend ? -1 : MemoryChannel::sendID(dbTag, commitTag, id);
    }
    int sendVector(int dbTag, int commitTag, const Vector &v) override {
        return sends++ == failSend ? -1 : MemoryChannel::sendVector(dbTag, commitTag, v);
    }
    int recvID(int dbTag, int commitTag, ID &id) override {
        return receives++ == failReceive ? -1 : MemoryChannel::recvID(dbTag, commitTag, id);
    }
    int recvVector(int dbTag, int commitTag, Vector &v) override {
        return receives++ == failReceive ? -1 : MemoryChannel::recvVector(dbTag, commitTag, v);
    }

private:
    // Sends and receives are counted apart, so a channel can take a complete save first and then
    // fail a chosen receive, still counted from 0.
    int sends = 0;
    int receives = 0;
};

// Which message a failed header, material-ID or fiber-data transfer
// writes. The spatial sections name the plane section, the torsion
// section's failed material IDs lack the blank before the dash, and the
// spatial section's failed receives speak of sending: as they always have.
TEST(FiberSections, FailedTransfersAreReportedInEachSectionsOwnWords) {
    // The two arrays are indexed by the transfer that fails: 0 is the header ID, 1 the material
    // IDs and 2 the fiber data.
    struct Case {
        int kind;
        const char *send[3];
        const char *receive[3];
    };
    const char *planeData = "FiberSection2d::sendSelf - failed to send material data\n";
    const Case cases[] = {
        {2,
         {"FiberSection2d::sendSelf - failed to send ID data\n", planeData, planeData},
         {"FiberSection2d::recvSelf - failed to recv ID data\n",
          "FiberSection2d::recvSelf - failed to recv material data\n",
          "FiberSection2d::recvSelf - failed to recv material data\n"}},
        {3,
         {"FiberSection2d::sendSelf - failed to send ID data\n", planeData, planeData},
         {"FiberSection2d::sendSelf - failed to recv ID data\n", planeData, planeData}},
        {4,
         {"FiberSection2d::sendSelf - failed to send ID data\n",
          "FiberSection2d::sendSelf- failed to send material data\n", planeData},
         {"FiberSection2d::recvSelf - failed to recv ID data\n",
          "FiberSection2d::recvSelf - failed to send material data\n",
          "FiberSection2d::recvSelf - failed to send material data\n"}},
    };
    ElasticMaterial m(1, 10.0, 0.0);
    SectionBroker broker;
    for (const Case &c : cases) {
        std::unique_ptr<SectionForceDeformation> section = twoFiberSection(c.kind, m);
        // The data is stored and asked for under a database tag, so the blank section below gets
        // the same 3.
        section->setDbTag(3);
        for (int n = 0; n < 3; n++) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", transfer " << n);
            FailingAtChannel failing;
            failing.failSend = n;
            ConsoleRecorder console;
            EXPECT_LT(section->sendSelf(1, failing), 0);
            // Comparing the whole text, not searching in it, also shows that a failed transfer
            // leaves exactly one message.
            EXPECT_EQ(console.text(), c.send[n]);

            FailingAtChannel saved;
            ASSERT_GE(section->sendSelf(1, saved), 0);
            // Set after the complete save. No receive has happened on this channel yet, so n
            // counts from the first one made by recvSelf.
            saved.failReceive = n;
            std::unique_ptr<SectionForceDeformation> blank(
                broker.getNewSection(section->getClassTag()));
            blank->setDbTag(3);
            // One recorder serves both halves of the pass, so the send message has to go before
            // the receive message is compared.
            console.clear();
            EXPECT_LT(blank->recvSelf(1, saved, broker), 0);
            EXPECT_EQ(console.text(), c.receive[n]);
        }
    }
}

// Print: the class and tag, the codes, the number of fibers and the
// centroid as given (y negated back, z as is), the torsional stiffness of
// the torsion section; flag 1 adds each fiber's location and area and its
// material's own listing. The centroid of the areas 2 and 1 is y = -1/3,
// z = 4/3.
TEST(FiberSections, PrintShowsTheSummaryAndWithFlagOneEveryFiber) {
    ElasticMaterial m(1, 10.0, 0.0);
    RecordingStream material;
    // The material's listing is recorded here and put into the expected text later, so the test
    // does not depend on how ElasticMaterial prints itself.
    m.Print(material, 1);
    struct Case {
        int kind;
        const char *summary;
        const char *fibers;
    };
    const Case cases[] = {
        {2, "\tNumber of Fibers: 2\n\tCentroid: -0.333333\n",
         "\nLocation (y) = (1)\nArea = 2\n|\nLocation (y) = (-3)\nArea = 1\n"},
        {3, "\tNumber of Fibers: 2\n\tCentroid: (-0.333333, 1.33333)\n",
         "\nLocation (y, z) = (1, 2)\nArea = 2\n|\nLocation (y, z) = (-3, 0)\nArea = 1\n"},
        {4,
         "\tNumber of Fibers: 2\n\tCentroid: (-0.333333, 1.33333)\n\tTorsional Stiffness: "
         "2.5\n",
         "\nLocation (y, z) = (1, 2)\nArea = 2\n|\nLocation (y, z) = (-3, 0)\nArea = 1\n"},
    };
    // Indexed by kind, which starts at 2; the two empty names fill the unused places.
    const char *names[] = {"", "", "FiberSection2d", "FiberSection3d", "FiberSectionGJ"};
    for (const Case &c : cases) {
        SCOPED_TRACE(names[c.kind]);
        std::unique_ptr<SectionForceDeformation> section = twoFiberSection(c.kind, m);
        RecordingStream code;
        // The codes are written through the same stream operator as in Print, so the expected text
        // follows their format.
        code << section->getType();
        std::string head = std::string("\n") + names[c.kind] +
                           ", tag: 5\n\tSection code: " + code.text + c.summary;
        std::string listing = c.fibers;
        // The bar in the table marks where the first fiber's material listing belongs. The text is
        // cut there: first fiber, material, second fiber, material.
        std::size_t bar = listing.find('|');
        std::string fibers =
            listing.substr(0, bar) + material.text + listing.substr(bar + 1) + material.text;
        RecordingStream plain, full;
        section->Print(plain, 0);
        section->Print(full, 1);
        EXPECT_EQ(plain.text, head);
        // Flag 1 only appends to the summary; the head has to be the same text that flag 0 gives.
        EXPECT_EQ(full.text, head + fibers);
    }
}

} // namespace
