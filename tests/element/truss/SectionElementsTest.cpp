// The bars and the zero-length spring whose behaviour comes from a section:
// TrussSection, CorotTrussSection and ZeroLengthSection against hand
// statics, finite differences and their own edge cases.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TrussTestSupport.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "domain/ResponseHandle.h"
#include "element/truss/CorotTrussSection.h"
#include "element/truss/TrussSection.h"
#include "element/truss/ZeroLengthSection.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/FiberSection2d.h"
#include "material/section/GenericSection1d.h"
#include "material/section/SectionAggregator.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/uniaxial/EPPGapMaterial.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

// Builds a Vector from a braced list so that orientation vectors, displacements and accelerations
// can be written inline. The size comes from the list, so the caller must supply as many values as
// the receiver reads: three for a frame axis, one per dof for a nodal quantity.
Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Builds the ID of response codes that tells a SectionAggregator which stress resultant each added
// material supplies. The order matters: entry i belongs to material i of the array passed beside
// it. In the tests below 2 is the axial force P, 3 the shear Vy and 6 the torsion T.
ID codes(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int x : values)
        id(i++) = x;
    return id;
}

// Supplies the blank sections an element needs while it receives itself: the element asks by class
// tag, then the new object's contents come from the channel. A section class used in a new
// round-trip test must be added here, or the lookup yields null.
class SectionElementBroker : public TrussBroker {
public:
    // Each call allocates a new object and keeps no pointer to it, so the caller must take
    // ownership. An unknown tag gives nullptr rather than a default section.
    SectionForceDeformation *getNewSection(int classTag) override {
        if (classTag == 3)
            return new ElasticSection2d();
        if (classTag == 9)
            return new FiberSection2d();
        return nullptr;
    }
};

// ---- TrussSection --------------------------------------------------------

// section Elastic 1 29000 10 100 as a bar of length 100: EA/L = 2900, so
// P = 29 stretches it by 0.01.
TEST(TrussSection, ElasticSectionBarStretchesAsEAOverL) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 2, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 2, 60.0, 80.0))); // L = 100 at a slope
    ElasticSection2d section(1, 29000.0, 10.0, 100.0);
    auto *bar = new TrussSection(1, 2, 1, 2, section);
    ASSERT_TRUE(domain.addElement(bar));
    ASSERT_EQ(bar->getNumDOF(), 4);

    const Matrix &K = bar->getTangentStiff();
    // With direction cosines 60/100 = 0.6 and 80/100 = 0.8, the entries are EA/L times their
    // products: 0.6 * 0.6 = 0.36 and 0.6 * 0.8 = 0.48. The coupling between opposite ends, K(0,
    // 3), has the reversed sign.
    EXPECT_NEAR(K(2, 2), 2900.0 * 0.36, 1e-9);
    EXPECT_NEAR(K(2, 3), 2900.0 * 0.48, 1e-9);
    EXPECT_NEAR(K(0, 3), -2900.0 * 0.48, 1e-9);

    // Projected on the axis this is 0.006 * 0.6 + 0.008 * 0.8 = 0.01. The strain is then 0.01 /
    // 100 = 0.0001, and EA = 290000 turns it into the axial force 29.
    setDisp(*domain.getNode(2), {0.006, 0.008}); // 0.01 along the bar
    ASSERT_EQ(bar->update(), 0);
    const Vector &P = bar->getResistingForce();
    EXPECT_NEAR(P(2), 29.0 * 0.6, 1e-12);
    EXPECT_NEAR(P(3), 29.0 * 0.8, 1e-12);
    EXPECT_NEAR(P(0), -29.0 * 0.6, 1e-12);
}

// A section may list the axial code more than once. The bar has to give the same strain to each
// axial component and add up their stiffnesses and forces; using just the first would give 200 /
// 10 here instead of 250 / 10.
TEST(TrussSection, TwoAxialComponentsAreSummedAndStrainedAlike) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 1, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 1, 10.0)));
    // Here E A = 100 * 2 = 200, to which the aggregated material adds 50. The bending component
    // between them must not enter the bar's stiffness.
    ElasticSection2d bending(1, 100.0, 2.0, 1.0);
    ElasticMaterial axial(2, 50.0, 0.0);
    UniaxialMaterial *adds[] = {&axial};
    SectionAggregator section(3, bending, 1, adds, codes({2})); // codes (P, Mz, P)
    auto *bar = new TrussSection(1, 1, 1, 2, section);
    ASSERT_TRUE(domain.addElement(bar));
    EXPECT_DOUBLE_EQ(bar->getTangentStiff()(0, 0), (200.0 + 50.0) / 10.0);
    // The strain is 0.1 / 10 = 0.01 in both axial components, so the force is 200 * 0.01 + 50 *
    // 0.01 = 2.5.
    setDisp(*domain.getNode(2), {0.1});
    bar->update();
    EXPECT_DOUBLE_EQ(bar->getResistingForce()(1), 250.0 * 0.01);
}

// The check for an axial code happens in the constructor, not in setDomain, so the console
// recorder has to exist before the bar does. The bar stays usable afterwards and answers with
// zeros.
TEST(TrussSection, ASectionWithoutAxialResponseIsWarnedAboutAndCarriesNothing) {
    ElasticMaterial shear(2, 50.0, 0.0);
    GenericSection1d section(1, shear, 3);
    ConsoleRecorder console;
    TrussSection bar(1, 1, 1, 2, section);
    EXPECT_EQ(console.text(), "TrussSection::TrussSection - section does not provide axial "
                              "response\n");
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 1, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 1, 10.0)));
    // The bar is a local object, so it is attached directly; elements passed to addElement in
    // these tests are allocated with new instead.
    bar.setDomain(&domain);
    EXPECT_EQ(bar.getTangentStiff()(0, 0), 0.0);
    EXPECT_EQ(bar.getResistingForce()(1), 0.0);
}

// Coincident nodes do not make addElement fail: the bar stays in the domain and must answer each
// later call without dividing by its length. Unlike CorotTruss, whose update returns 0 in this
// state, this bar returns -1.
TEST(TrussSection, ZeroLengthBarWarnsOnceAndContributesNothing) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 2, 3.0, 4.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 2, 3.0, 4.0)));
    ElasticSection2d section(1, 29000.0, 10.0, 100.0);
    // The density of 2.0 makes the mass check below meaningful: the zero comes from the missing
    // length, not from a massless bar.
    auto *bar = new TrussSection(5, 2, 1, 2, section, 2.0);
    // Recording starts just before addElement, so the exact comparison also shows that attaching
    // the bar prints this one line and nothing else.
    ConsoleRecorder console;
    ASSERT_TRUE(domain.addElement(bar));
    EXPECT_EQ(console.text(), "WARNING TrussSection::setDomain() - truss 5 has zero length\n");
    EXPECT_EQ(bar->update(), -1);
    bar->zeroLoad(); // no load vector to clear
    // Inertia load on a bar with no length is accepted as a no-op and returns 0, even though the
    // density is nonzero.
    EXPECT_EQ(bar->addInertiaLoadToUnbalance(vec({1.0, 1.0})), 0);
    EXPECT_EQ(bar->getTangentStiff()(0, 0), 0.0);
    EXPECT_EQ(bar->getMass()(0, 0), 0.0);
    EXPECT_EQ(bar->getResistingForce()(0), 0.0);
}

TEST(TrussSection, PrintWritesTheEndForcesAlongTheBar) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 2, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 2, 0.0, 10.0)));
    ElasticSection2d section(1, 100.0, 1.0, 1.0);
    auto *bar = new TrussSection(1, 2, 1, 2, section);
    ASSERT_TRUE(domain.addElement(bar));
    // The bar is vertical, so 0.2 along y is pure stretch: 0.2 / 10 = 0.02, and N = 100 * 0.02 =
    // 2. The test makes no update() call before printing, so Print has to reflect the trial
    // displacement without one.
    setDisp(*domain.getNode(2), {0.0, 0.2}); // strain 0.02, N = 2
    RecordingStream out;
    bar->Print(out, 0);
    EXPECT_NE(out.text.find("axial load: 2 \n\t unbalanced load: 0 -2 0 2 \n"), std::string::npos)
        << out.text;
    RecordingStream brief;
    // Flag 1 selects the one-line form with tag, strain and axial force; flag 0 above gives the
    // long form with the end forces.
    bar->Print(brief, 1);
    EXPECT_EQ(brief.text, "1  0.02  2\n");
}

// Follows two routes through the bar, one for results and one for parameters. Each is answered by
// the bar itself or passed down to its section, depending on the leading words.
TEST(TrussSection, ResponsesAndSectionParameters) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 1, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 1, 10.0)));
    ElasticMaterial m(7, 100.0, 0.0);
    UniaxialFiber2d fiber(0, m, 2.0, 0.0);
    Fiber *fibers[] = {&fiber};
    FiberSection2d section(3, 1, fibers);
    auto *bar = new TrussSection(1, 1, 1, 2, section);
    ASSERT_TRUE(domain.addElement(bar));
    // The strain is 0.1 / 10 = 0.01; the single fiber, with modulus 100 and area 2, then carries
    // 100 * 0.01 * 2 = 2.
    setDisp(*domain.getNode(2), {0.1});

    Information info;
    const char *force[] = {"axialForce"};
    // setResponse returns a new handle that the caller owns, hence the unique_ptr. The handle
    // carries its own Information, which is read back after getResponse has refreshed it.
    std::unique_ptr<ResponseHandle> handle(bar->setResponse(force, 1, info));
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->getResponse(), 0);
    EXPECT_DOUBLE_EQ(handle->getInformation().doubleValue, 2.0); // 100 * 0.01 * 2
    const char *defo[] = {"deformation"};
    handle.reset(bar->setResponse(defo, 1, info));
    ASSERT_EQ(handle->getResponse(), 0);
    EXPECT_DOUBLE_EQ(handle->getInformation().doubleValue, 0.1);
    // The first word sends the request to the section, which interprets the remaining words. The
    // answer is the section's whole force vector, so the axial force is read as component 0.
    const char *sectionForces[] = {"section", "forces"};
    handle.reset(bar->setResponse(sectionForces, 2, info));
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->getResponse(), 0);
    EXPECT_DOUBLE_EQ((*handle->getInformation().vectorValue)(0), 2.0);
    // An id that no response was set up under is refused with -1.
    EXPECT_EQ(bar->getResponse(7, info), -1);

    // The words descend from the bar through its section to the material with tag 7 and its
    // modulus. The combined id that comes back must be handed unchanged to updateParameter,
    // because it encodes that path.
    const char *words[] = {"-section", "material", "7", "E"};
    int id = bar->setParameter(words, 4, info);
    EXPECT_EQ(id, 1 + 7000 + 300000 + 100);
    // The new value travels in doubleValue. With the node left where it was, the force becomes 300
    // * 0.01 * 2 = 6, which shows that the change reached the material the bar really uses.
    info.doubleValue = 300.0;
    EXPECT_EQ(bar->updateParameter(id, info), 0);
    bar->update();
    EXPECT_DOUBLE_EQ(bar->getResistingForce()(1), 6.0);
    // An id that does not lead to the section is refused instead of being applied to something
    // else.
    EXPECT_EQ(bar->updateParameter(50, info), -1);
}

// The bar is sent without ever having been attached to a domain, so what travels is its
// definition: tag, node tags, density and section. Length and direction are found again when the
// copy is given a domain.
TEST(TrussSection, RoundTripKeepsTheSectionState) {
    ElasticSection2d section(1, 29000.0, 10.0, 100.0);
    TrussSection bar(4, 2, 1, 2, section, 1.5);
    MemoryChannel channel;
    bar.setDbTag(channel.newDbTag());
    ASSERT_EQ(bar.sendSelf(1, channel), 0);

    TrussSection blank;
    // The receiver must have the sender's database tag before recvSelf, since the channel files
    // records under it.
    blank.setDbTag(bar.getDbTag());
    SectionElementBroker broker;
    ASSERT_EQ(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 4);
    EXPECT_EQ(blank.getNodeTags()(1), 2);
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 2, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 2, 100.0, 0.0)));
    // Node tags become nodes only here, and with them the length 100. The tangent 29000 * 10 / 100
    // = 2900 and the lumped mass 1.5 * 100 / 2 = 75 therefore need both the received data and this
    // call.
    blank.setDomain(&domain);
    EXPECT_DOUBLE_EQ(blank.getTangentStiff()(0, 0), 2900.0);
    EXPECT_DOUBLE_EQ(blank.getMass()(0, 0), 75.0);
    // blank was declared before domain and so is destroyed after it; detaching keeps it from
    // holding a pointer to a domain that is gone.
    blank.setDomain(nullptr);
}

// ---- CorotTrussSection ---------------------------------------------------

TEST(CorotTrussSection, RigidRotationStrainsNothingAndTheAxialForceStiffensTheBar) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 2, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 2, 10.0, 0.0)));
    ElasticSection2d section(1, 1000.0, 1.0, 1.0);
    auto *bar = new CorotTrussSection(1, 2, 1, 2, section);
    ASSERT_TRUE(domain.addElement(bar));

    // End J swung through 90 degrees about end I.
    setDisp(*domain.getNode(2), {-10.0, 10.0});
    // End J is now at (0, 10), still 10 from end I, so there is no strain. A bar that projected
    // the displacement on its original axis would read -10 / 10 = -1 here.
    ASSERT_EQ(bar->update(), 0);
    const Vector &P = bar->getResistingForce();
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(P(i), 0.0, 1e-12);

    // Stretched by 1 along the new axis: N = 100; across the axis (now x)
    // the bar stiffens by N / Ln.
    setDisp(*domain.getNode(2), {-10.0, 11.0});
    // End J is at (0, 11): the strain is (11 - 10) / 10 = 0.1, measured against the undeformed
    // length, and N = 1000 * 0.1 = 100. The transverse term N / Ln = 100 / 11 divides by the
    // current length, while the axial term EA / Lo = 100 uses the original one.
    ASSERT_EQ(bar->update(), 0);
    const Matrix &K = bar->getTangentStiff();
    EXPECT_NEAR(K(2, 2), 100.0 / 11.0, 1e-10);
    EXPECT_NEAR(K(3, 3), 1000.0 / 10.0, 1e-10);
    EXPECT_NEAR(bar->getResistingForce()(3), 100.0, 1e-10);
}

// Checks the material and geometric parts of the tangent together, with a yielding fiber in a skew
// 3-D bar. The displaced length is about 6.45 against sqrt(50) = 7.07, a strain near -0.088, far
// past the yield strain 60 / 29000 = 0.002.
TEST(CorotTrussSection, TangentIsTheDerivativeOfTheResistingForce) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 3, 1.0, 2.0, 3.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 3, 4.0, -2.0, 8.0)));
    Steel01 steel(1, 60.0, 29000.0, 0.05, 0.0, 1.0, 0.0, 1.0);
    UniaxialFiber2d fiber(0, steel, 1.5, 0.0);
    Fiber *fibers[] = {&fiber};
    FiberSection2d section(2, 1, fibers);
    auto *bar = new CorotTrussSection(1, 3, 1, 2, section);
    ASSERT_TRUE(domain.addElement(bar));

    std::vector<double> u = {0.3, -0.2, 0.5, 0.01, 0.02, -0.03};
    auto forceAt = [&](const std::vector<double> &x) {
        setDisp(*domain.getNode(1), {x[0], x[1], x[2]});
        setDisp(*domain.getNode(2), {x[3], x[4], x[5]});
        bar->update();
        // The result is a copy, because the forces of the plus and minus states are needed at the
        // same time and the bar is updated between them.
        return Vector(bar->getResistingForce());
    };
    forceAt(u);
    // Taken at the base state and copied before the loop moves the nodes, so that the comparison
    // is against the tangent at u.
    Matrix K = bar->getTangentStiff();
    // The two-sided difference has an error of order h squared, so a small step suffices. The
    // allowed error below scales with K(0, 0), as rounding in the forces divided by 2h grows with
    // the size of the stiffness.
    const double h = 1e-7;
    for (int j = 0; j < 6; j++) {
        std::vector<double> plus = u, minus = u;
        plus[j] += h;
        minus[j] -= h;
        Vector fPlus = forceAt(plus);
        Vector fMinus = forceAt(minus);
        for (int i = 0; i < 6; i++)
            EXPECT_NEAR(K(i, j), (fPlus(i) - fMinus(i)) / (2 * h), 1e-4 * std::fabs(K(0, 0)))
                << i << "," << j;
    }
}

// The vertical bar exercises the frame construction where the direction cosine along x vanishes.
// The large sideways displacement is applied before the query, so any dependence on the current
// geometry would show up as nonzero x or y entries.
TEST(CorotTrussSection, InitialStiffnessFollowsTheUndeformedAxisOnly) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 3, 0.0, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 3, 0.0, 0.0, 5.0))); // vertical: cx = 0
    ElasticSection2d section(1, 10.0, 2.0, 1.0);
    auto *bar = new CorotTrussSection(1, 3, 1, 2, section);
    ASSERT_TRUE(domain.addElement(bar));
    setDisp(*domain.getNode(2), {1.0, 2.0, 0.5});
    bar->update();
    const Matrix &K0 = bar->getInitialStiff();
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++) {
            double expected = 0.0;
            // Just the z translations of the two ends, dofs 2 and 5, are coupled: EA / Lo = 20 / 5
            // = 4, positive on the diagonal and negative between the ends.
            if ((i == 2 || i == 5) && (j == 2 || j == 5))
                expected = (i == j ? 1.0 : -1.0) * 20.0 / 5.0;
            EXPECT_NEAR(K0(i, j), expected, 1e-12) << i << "," << j;
        }
    // A stretch along the axis gives an axial force along it.
    setDisp(*domain.getNode(2), {0.0, 0.0, 0.5});
    // The stretch 0.5 over length 5 gives strain 0.1, and with EA = 20 the force at end J is 2 in
    // the positive z direction.
    bar->update();
    EXPECT_NEAR(bar->getResistingForce()(5), 20.0 * 0.1, 1e-12);
}

TEST(CorotTrussSection, NoResponsesOfItsOwnAndSavesItsSection) {
    ElasticMaterial shear(2, 50.0, 0.0);
    GenericSection1d noAxial(1, shear, 3);
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 2, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 2, 3.0, 4.0)));
    auto *bar = new CorotTrussSection(1, 2, 1, 2, noAxial);
    ASSERT_TRUE(domain.addElement(bar));
    // This is a stretch of 0.5 along a bar of length 5, so the strain is 0.1, not zero. The zeros
    // below therefore come from the section having no axial code.
    setDisp(*domain.getNode(2), {0.3, 0.4});
    bar->update();
    EXPECT_EQ(bar->getTangentStiff()(2, 2), 0.0);
    EXPECT_EQ(bar->getResistingForce()(2), 0.0);

    Information info;
    const char *force[] = {"force"};
    EXPECT_EQ(bar->setResponse(force, 1, info), nullptr);
    // Although setResponse offers no handle, asking directly for a response still returns 0 rather
    // than an error.
    EXPECT_EQ(bar->getResponse(1, info), 0);
    // The bar's own record, its node list and its section's.
    MemoryChannel channel;
    // The database tag has to be assigned before sendSelf, which files the records under it.
    bar->setDbTag(channel.newDbTag());
    EXPECT_EQ(bar->sendSelf(1, channel), 0);
    EXPECT_GE(channel.totalSends(), 3);
    EXPECT_EQ(bar->addLoad(nullptr, 1.0), -1);
}

// ---- ZeroLengthSection ---------------------------------------------------

// A plane elastic section (codes P, Mz) with the identity frame ties the
// axial and rotational dofs: K = A^T ks A with A rows (-1,0,0,1,0,0) and
// (0,0,-1,0,0,1).
TEST(ZeroLengthSection, PlaneSectionTiesAxialAndRotation) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 3, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 3, 0.0, 0.0)));
    ElasticSection2d section(1, 29000.0, 10.0, 100.0);
    auto *spring = new ZeroLengthSection(1, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), section);
    ASSERT_TRUE(domain.addElement(spring));
    ASSERT_EQ(spring->getNumDOF(), 6);
    // The spring has no length to divide by, so relative displacements act directly as section
    // deformations: K(0, 0) is EA = 290000 and K(2, 2) is EI = 2.9e6. The y translation stays free
    // because the section has no shear code.
    const Matrix &K = spring->getTangentStiff();
    EXPECT_DOUBLE_EQ(K(0, 0), 290000.0);
    EXPECT_DOUBLE_EQ(K(0, 3), -290000.0);
    EXPECT_DOUBLE_EQ(K(2, 2), 2.9e6);
    EXPECT_DOUBLE_EQ(K(5, 2), -2.9e6);
    EXPECT_EQ(K(1, 1), 0.0);

    // M = 2900 rotates it by 0.001.
    setDisp(*domain.getNode(2), {0.0, 0.0, 0.001});
    // No update() comes before this; the forces follow from the current trial displacements, 2.9e6
    // * 0.001 = 2900, with opposite signs at the two ends.
    const Vector &P = spring->getResistingForce();
    EXPECT_DOUBLE_EQ(P(5), 2900.0);
    EXPECT_DOUBLE_EQ(P(2), -2900.0);
}

TEST(ZeroLengthSection, RotatedFrameInSpace) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 6, 1.0, 1.0, 1.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 6, 1.0, 1.0, 1.0)));
    // Local x along global Y, local y along -X, so local z along Z.
    ElasticMaterial axial(1, 7.0, 0.0);
    ElasticMaterial torsion(2, 3.0, 0.0);
    UniaxialMaterial *adds[] = {&axial, &torsion};
    SectionAggregator section(1, 2, adds, codes({2, 6}));
    // The two vectors give local x and a vector that fixes local y. With x along global Y, the
    // axial code acts on Y translations and the torsion code on rotations about Y.
    auto *spring = new ZeroLengthSection(1, 3, 1, 2, vec({0, 1, 0}), vec({-1, 0, 0}), section);
    ASSERT_TRUE(domain.addElement(spring));
    const Matrix &K = spring->getTangentStiff();
    // Each node has six dofs, so end J starts at index 6: Y translation is 6 + 1 = 7 and Y
    // rotation is 6 + 4 = 10. Global X is a local transverse direction with no shear code, hence
    // the zero at (6, 6).
    EXPECT_DOUBLE_EQ(K(7, 7), 7.0);   // translation Y of end J
    EXPECT_DOUBLE_EQ(K(10, 10), 3.0); // rotation about Y of end J
    EXPECT_DOUBLE_EQ(K(6, 6), 0.0);
    EXPECT_DOUBLE_EQ(K(1, 7), -7.0);
}

// Two sections of one class in one element: an aggregator built on an
// aggregator. Each keeps its own results, so the spring sees the bending of
// the inner section, the shear of the inner addition and the torsion of the
// outer one, each with its own stiffness.
TEST(ZeroLengthSection, NestedAggregatorsEachGiveTheirOwnAnswer) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 6, 0.0, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 6, 0.0, 0.0, 0.0)));
    ElasticSection2d bending(1, 10.0, 2.0, 3.0); // P 20, Mz 30
    ElasticMaterial shear(2, 7.0, 0.0);
    ElasticMaterial torsion(3, 11.0, 0.0);
    UniaxialMaterial *inner[] = {&shear};
    SectionAggregator withShear(4, bending, 1, inner, codes({3}));
    UniaxialMaterial *outer[] = {&torsion};
    SectionAggregator section(5, withShear, 1, outer, codes({6}));
    auto *spring = new ZeroLengthSection(1, 3, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), section);
    ASSERT_TRUE(domain.addElement(spring));

    const Matrix &K = spring->getTangentStiff();
    // With the identity frame, end J's dofs are X translation 6, Y translation 7, X rotation 9 and
    // Z rotation 11. They are listed in the section's own order, inner codes first and the outer
    // addition last.
    const int dof[4] = {6, 11, 7, 9}; // P, Mz, Vy, T at end J
    const double k[4] = {20.0, 30.0, 7.0, 11.0};
    for (int i = 0; i < 4; i++) {
        // The zero off-diagonal entries matter as much as the diagonal: if the inner and outer
        // aggregators shared result storage, one would overwrite the other and the values would
        // turn up in the wrong places.
        for (int j = 0; j < 4; j++)
            EXPECT_DOUBLE_EQ(K(dof[i], dof[j]), i == j ? k[i] : 0.0) << i << "," << j;
    }
    // Each component gets a different displacement, so a mix-up changes a number: 20 * 0.1 = 2, 7
    // * 0.2 = 1.4, 11 * 0.3 = 3.3 and 30 * 0.4 = 12.
    setDisp(*domain.getNode(2), {0.1, 0.2, 0.0, 0.3, 0.0, 0.4});
    const Vector &P = spring->getResistingForce();
    EXPECT_DOUBLE_EQ(P(6), 2.0);
    EXPECT_DOUBLE_EQ(P(7), 1.4);
    EXPECT_DOUBLE_EQ(P(9), 3.3);
    EXPECT_DOUBLE_EQ(P(11), 12.0);
}

// A plane spring has two translations and one in-plane rotation per node. A section code that acts
// on none of them must produce an empty row in the transformation, and so a zero stiffness, rather
// than an index outside it.
TEST(ZeroLengthSection, CodesWithoutPlaneMeaningGiveZeroRowsIn2D) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 3, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 3, 0.0, 0.0)));
    ElasticMaterial m(1, 7.0, 0.0);
    for (int code : {4, 5, 6}) {
        GenericSection1d section(1, m, code);
        ZeroLengthSection spring(1, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), section);
        spring.setDomain(&domain);
        const Matrix &K = spring.getTangentStiff();
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                EXPECT_EQ(K(i, j), 0.0) << "code " << code;
        // The spring ends with each pass of the loop while the domain goes on, so it is detached
        // before the next one is attached.
        spring.setDomain(nullptr);
    }
}

// getInitialStiff must not push the current displacements into the section, while getTangentStiff
// does. The section's own deformation response makes the difference visible, which is why the
// initial stiffness has to be requested first.
TEST(ZeroLengthSection, InitialStiffnessLeavesTheSectionAlone) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 3, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 3, 0.0, 0.0)));
    ElasticSection2d section(1, 1.0, 1.0, 1.0);
    auto *spring = new ZeroLengthSection(1, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), section);
    ASSERT_TRUE(domain.addElement(spring));
    setDisp(*domain.getNode(2), {0.5, 0.0, 0.25});
    Information info{Vector(2)};
    spring->getInitialStiff();
    const char *words[] = {"section", "deformation"};
    std::unique_ptr<ResponseHandle> handle(spring->setResponse(words, 2, info));
    ASSERT_NE(handle, nullptr);
    handle->getResponse();
    // Node 2 has already moved by 0.5, yet the section still reports no deformation. After
    // getTangentStiff the same handle reads 0.5 for the axial component and 0.25 for the rotation.
    EXPECT_EQ((*handle->getInformation().vectorValue)(0), 0.0);
    spring->getTangentStiff();
    handle->getResponse();
    EXPECT_EQ((*handle->getInformation().vectorValue)(0), 0.5);
    EXPECT_EQ((*handle->getInformation().vectorValue)(1), 0.25);
}

TEST(ZeroLengthSection, SetUpProblemsAreReportedAndLeaveAHarmlessElement) {
    ElasticSection2d section(1, 1.0, 1.0, 1.0);
    {
        Model domain;
        ASSERT_TRUE(domain.addNode(new Node(2, 3, 0.0, 0.0)));
        ZeroLengthSection spring(8, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), section);
        ConsoleRecorder console;
        spring.setDomain(&domain);
        EXPECT_EQ(console.text(), "ZeroLengthSection::setDomain() -- Nd2: 2 does not exist in "
                                  "model for ZeroLengthSection with id 8\n");
        // After a failed set-up the matrix and vector can still be read and hold zeros, so code
        // that assembles the element needs no special case.
        EXPECT_EQ(spring.getTangentStiff()(0, 0), 0.0);
        EXPECT_EQ(spring.getResistingForce()(0), 0.0);
    }
    {
        Model domain;
        ASSERT_TRUE(domain.addNode(new Node(1, 2, 0.0, 0.0)));
        // Two dofs per node lack the rotation a plane spring needs. The nodes exist, so this takes
        // a different path from the missing node above and gives a different message.
        ASSERT_TRUE(domain.addNode(new Node(2, 2, 0.0, 0.0)));
        ZeroLengthSection spring(8, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), section);
        ConsoleRecorder console;
        spring.setDomain(&domain);
        EXPECT_NE(console.text().find("element only works for 3 (2d) or 6 (3d) dof per node"),
                  std::string::npos);
        EXPECT_EQ(spring.getNumDOF(), 2);
        EXPECT_EQ(spring.getTangentStiff()(1, 1), 0.0);
        Information info;
        EXPECT_EQ(spring.getResponse(3, info), -1); // no vector held: nothing written
        spring.setDomain(nullptr);
    }
}

// A section that refuses its deformation fails the element's update, so the
// analysis sees the failure; a spring with nothing to drive fails it too.
TEST(ZeroLengthSection, UpdatePassesOnASectionThatRefusesItsDeformation) {
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 3, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 3, 0.0, 0.0)));
    ElasticMaterial elastic(1, 100.0, 0.0);
    GenericSection1d good(1, elastic, 2);
    auto *working = new ZeroLengthSection(1, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), good);
    ASSERT_TRUE(domain.addElement(working));
    // The displacement becomes the section deformation directly, so the force is 100 * 0.01 = 1.
    // Both springs join the same nodes, so the failing one below sees this same nonzero
    // deformation.
    setDisp(*domain.getNode(2), {0.01, 0.0, 0.0});
    EXPECT_EQ(working->update(), 0);
    EXPECT_DOUBLE_EQ(working->getResistingForce()(3), 1.0);

    ConsoleRecorder console; // E and fy zero: the gap material refuses every strain
    EPPGapMaterial unusable(2, 0.0, 0.0, 0.0, 0);
    GenericSection1d bad(2, unusable, 2);
    auto *failing = new ZeroLengthSection(2, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), bad);
    ASSERT_TRUE(domain.addElement(failing));
    EXPECT_EQ(failing->update(), -1);

    ZeroLengthSection detached(3, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), good);
    // Without a domain there are no nodes to read displacements from, so update reports failure
    // even though the section itself is sound.
    EXPECT_EQ(detached.update(), -1);
}

TEST(ZeroLengthSection, RoundTripRebuildsTheSpringAtSetDomain) {
    ElasticSection2d section(1, 29000.0, 10.0, 100.0);
    ZeroLengthSection spring(3, 2, 1, 2, vec({1, 0, 0}), vec({0, 1, 0}), section);
    Model domain;
    ASSERT_TRUE(domain.addNode(new Node(1, 3, 0.0, 0.0)));
    ASSERT_TRUE(domain.addNode(new Node(2, 3, 0.0, 0.0)));
    spring.setDomain(&domain);
    MemoryChannel channel;
    spring.setDbTag(channel.newDbTag());
    ASSERT_GE(spring.sendSelf(1, channel), 0);

    ZeroLengthSection blank;
    blank.setDbTag(spring.getDbTag());
    SectionElementBroker broker;
    ASSERT_GE(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 3);
    // Both springs are attached to one domain without being added to it. The copy has to find its
    // nodes and rebuild its transformation here before the rotational stiffness 29000 * 100 =
    // 2.9e6 can appear.
    blank.setDomain(&domain);
    EXPECT_DOUBLE_EQ(blank.getTangentStiff()(2, 2), 2.9e6);
    blank.setDomain(nullptr);
    // spring was declared before domain and outlives it, so it has to be detached before the test
    // ends.
    spring.setDomain(nullptr);
}

} // namespace
