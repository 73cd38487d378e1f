// The elastic spatial beam-column: closed-form cantilever results in any
// orientation, fixed-end reactions of member loads, local end forces that
// carry the signs of the transformation's local axes, printed records and
// persistence.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ConstantSection.h"
#include "FrameTestSupport.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/Beam2dTempLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dPointLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "element/frame/ElasticBeam3d.h"
#include "element/geometry/CorotCrdTransf3d.h"

namespace {

const double L = 120.0, E = 29000.0, A = 10.0, Iz = 100.0, Iy = 50.0, G = 11200.0, J = 150.0;
const std::vector<int> endJ = {6, 7, 8, 9, 10, 11};
const Vector noOffset = vec({0, 0, 0});

ElasticBeam3d *addBeam(Model &model, const double xI[3], const double xJ[3],
                       CrdTransf3d &transformation, double rho = 0.0) {
    model.addNode(new Node(1, 6, xI[0], xI[1], xI[2]));
    model.addNode(new Node(2, 6, xJ[0], xJ[1], xJ[2]));
    auto *beam = new ElasticBeam3d(1, A, E, G, J, Iy, Iz, 1, 2, transformation, rho, 0);
    EXPECT_TRUE(model.addElement(beam));
    EXPECT_TRUE(beam->isConnected());
    return beam;
}

double dot3(const Vector &a, const double *b) {
    return a(0) * b[0] + a(1) * b[1] + a(2) * b[2];
}

// The 12 end dofs of a force along (or a moment about) the unit vector d at
// end J.
Vector atJ(const Vector &d, bool moment) {
    Vector f(12);
    for (int i = 0; i < 3; i++)
        f(6 + (moment ? 3 : 0) + i) = d(i);
    return f;
}

} // namespace

// Tip loads along the local axes of a cantilever pointing anywhere: P L^3 /
// 3EIz = 0.198621 along local y (turning P L^2 / 2EIz = 0.00248276 about
// local z), P L^3 / 3EIy = 0.397241 along local z, P L / EA = 4.1379e-4
// along the member, and a torque twists T L / GJ = 7.1429e-5.
TEST(ElasticBeam3d, CantileverInAnyOrientation) {
    struct Case {
        double direction[3];
        Vector vecxz;
    };
    const Case cases[] = {{{1, 0, 0}, vec({0, 0, 1})},
                          {{0, 1, 0}, vec({1, 0, 0})},
                          {{0, 0, 1}, vec({1, 0, 0})},
                          {{1.0 / 3, 2.0 / 3, 2.0 / 3}, vec({0, 0, 1})},
                          {{-0.6, 0, -0.8}, vec({0, 1, 0})}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.direction[0] + 10 * c.direction[1] + 100 * c.direction[2]);
        Model model;
        LinearCrdTransf3d linear(1, c.vecxz, noOffset, noOffset);
        const double xI[3] = {1, -2, 3};
        const double xJ[3] = {1 + L * c.direction[0], -2 + L * c.direction[1],
                              3 + L * c.direction[2]};
        ElasticBeam3d *beam = addBeam(model, xI, xJ, linear);
        Vector x(3), y(3), z(3);
        std::unique_ptr<CrdTransf3d> axes(linear.getCopy());
        axes->initialize(model.getNode(1), model.getNode(2));
        axes->getLocalAxes(x, y, z);
        const Matrix &K = beam->getTangentStiff();

        Vector u = solveFree(K, endJ, atJ(y, false));
        double uJ[3] = {u(6), u(7), u(8)}, rJ[3] = {u(9), u(10), u(11)};
        EXPECT_NEAR(dot3(y, uJ), L * L * L / (3 * E * Iz), 1e-12);
        EXPECT_NEAR(dot3(z, rJ), L * L / (2 * E * Iz), 1e-14);
        EXPECT_NEAR(dot3(z, uJ), 0.0, 1e-13);

        u = solveFree(K, endJ, atJ(z, false));
        double uz[3] = {u(6), u(7), u(8)};
        EXPECT_NEAR(dot3(z, uz), L * L * L / (3 * E * Iy), 1e-12);

        u = solveFree(K, endJ, atJ(x, false));
        double ux[3] = {u(6), u(7), u(8)};
        EXPECT_NEAR(dot3(x, ux), L / (E * A), 1e-15);

        u = solveFree(K, endJ, atJ(x, true));
        double rx[3] = {u(9), u(10), u(11)};
        EXPECT_NEAR(dot3(x, rx), L / (G * J), 1e-16);
    }
    EXPECT_NEAR(L * L * L / (3 * E * Iy), 0.397241, 1e-6);
    EXPECT_NEAR(L / (G * J), 7.1429e-5, 1e-9);
}

// Fixed at both ends: w = 12 along local y on L = 2 takes shears 12 and
// moments 4 against the load; the same along local z gives the moments
// about local y with the signs of that axis.
TEST(ElasticBeam3d, FixedEndReactionsOfMemberLoads) {
    Model model;
    LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset, noOffset);
    const double xI[3] = {0, 0, 0}, xJ[3] = {2, 0, 0};
    ElasticBeam3d *beam = addBeam(model, xI, xJ, linear);
    Information info;
    const char *words[] = {"localForce"};
    ResponseHandle *local = beam->setResponse(words, 1, info);
    ASSERT_NE(local, nullptr);

    Beam3dUniformLoad wy(1, 12.0, 0.0, 0.0, tags({1}));
    ASSERT_EQ(beam->addLoad(&wy, 1.0), 0);
    beam->getResistingForce();
    local->getResponse();
    const Vector &f = local->getInformation().getData();
    const double yLoad[12] = {0, -12, 0, 0, 0, -4, 0, -12, 0, 0, 0, 4};
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(f(i), yLoad[i], 1e-12) << i;

    beam->zeroLoad();
    Beam3dUniformLoad wz(2, 0.0, 12.0, 0.0, tags({1}));
    ASSERT_EQ(beam->addLoad(&wz, 1.0), 0);
    beam->getResistingForce();
    local->getResponse();
    const Vector &g = local->getInformation().getData();
    const double zLoad[12] = {0, 0, -12, 0, 4, 0, 0, 0, -12, 0, -4, 0};
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(g(i), zLoad[i], 1e-12) << i;

    // A point load Pz = 8 at a quarter of the length: shear Pz b^2 (3a + b)
    // / L^3 at I.
    beam->zeroLoad();
    Beam3dPointLoad point(3, 0.0, 8.0, 0.25, tags({1}));
    ASSERT_EQ(beam->addLoad(&point, 1.0), 0);
    beam->getResistingForce();
    local->getResponse();
    EXPECT_NEAR(local->getInformation().getData()(2), -8.0 * 1.5 * 1.5 * 3.0 / 8.0, 1e-12);
    delete local;

    // The plane loads and the thermal load are not for this element.
    ConsoleRecorder console;
    Beam2dUniformLoad plane(4, 1.0, 0.0, tags({1}));
    Beam2dTempLoad thermal(5, 10.0, tags({1}));
    EXPECT_EQ(beam->addLoad(&plane, 1.0), -1);
    EXPECT_EQ(beam->addLoad(&thermal, 1.0), -1);
    EXPECT_NE(console.text().find("ElasticBeam3d::addLoad()  -- load type unknown for element "
                                  "with tag: 1\n"),
              std::string::npos);
}

// The local end forces turned to global axes with the transformation's
// local axes are the element's global end forces, component by component,
// for a member in a skew orientation, deformed and loaded along its span.
TEST(ElasticBeam3d, LocalEndForcesCarryTheSignsOfTheLocalAxes) {
    for (bool corotational : {false, true}) {
        SCOPED_TRACE(corotational ? "corotational" : "linear");
        Model model;
        LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset, noOffset);
        CorotCrdTransf3d corot(1, vec({0, 0, 1}), noOffset, noOffset);
        CrdTransf3d &t = corotational ? static_cast<CrdTransf3d &>(corot) : linear;
        const double xI[3] = {1, 2, 0}, xJ[3] = {4, 6, 12};
        ElasticBeam3d *beam = addBeam(model, xI, xJ, t);
        Vector u(12);
        for (int i = 0; i < 12; i++)
            u(i) = 0.01 * std::sin(1.7 * i + 0.3);
        setDisplacements(*model.getNode(1), *model.getNode(2), u);
        beam->update();
        Beam3dUniformLoad uniform(1, 0.3, -0.2, 0.1, tags({1}));
        beam->addLoad(&uniform, 1.0);
        Vector P = beam->getResistingForce();
        Information info;
        const char *words[] = {"localForces"};
        ResponseHandle *handle = beam->setResponse(words, 1, info);
        handle->getResponse();
        const Vector &local = handle->getInformation().getData();

        std::unique_ptr<CrdTransf3d> copy(t.getCopy());
        copy->initialize(model.getNode(1), model.getNode(2));
        Vector x(3), y(3), z(3);
        copy->getLocalAxes(x, y, z);
        if (!corotational) {
            for (int end = 0; end < 2; end++)
                for (int block = 0; block < 2; block++) {
                    int k = 6 * end + 3 * block;
                    for (int i = 0; i < 3; i++)
                        EXPECT_NEAR(x(i) * local(k) + y(i) * local(k + 1) + z(i) * local(k + 2),
                                    P(k + i), 1e-12)
                            << "end " << end << " block " << block << " component " << i;
                }
        }
        // The printed end forces are the response's, every component.
        RecordingStream s;
        beam->Print(s, 2);
        std::string line = "#END_FORCES";
        for (int i = 0; i < 6; i++) {
            RecordingStream v;
            v << local(i);
            line += " " + v.text;
        }
        EXPECT_NE(s.text.find(line + "\n"), std::string::npos) << s.text << line;
        delete handle;
    }
}

// With My1 + My2 = 6 on L = 2 and no member loads the z shears are -3 at
// end I and +3 at end J, in the response as in the printed lines.
TEST(ElasticBeam3d, ZShearsAgreeBetweenResponseAndPrint) {
    Model model;
    LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset, noOffset);
    model.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    model.addNode(new Node(2, 6, 2.0, 0.0, 0.0));
    // 6 E Iy / L = 3 with E = Iy = 1: turning both ends by 1 about y gives
    // My1 = My2 = 3.
    auto *beam = new ElasticBeam3d(1, 1, 1, 1, 1, 1, 1, 1, 2, linear, 0.0, 0);
    ASSERT_TRUE(model.addElement(beam));
    setDisplacements(*model.getNode(1), *model.getNode(2),
                     vec({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
    beam->getResistingForce();
    Information info;
    const char *words[] = {"localForce"};
    ResponseHandle *handle = beam->setResponse(words, 1, info);
    handle->getResponse();
    EXPECT_DOUBLE_EQ(handle->getInformation().getData()(2), -3.0);
    EXPECT_DOUBLE_EQ(handle->getInformation().getData()(8), 3.0);
    delete handle;
    RecordingStream s;
    beam->Print(s, 0);
    EXPECT_NE(s.text.find("\tEnd 1 Forces (P Mz Vy My Vz T): 0 0 0 3 -3 "), std::string::npos)
        << s.text;
    EXPECT_NE(s.text.find("\tEnd 2 Forces (P Mz Vy My Vz T): 0 0 0 3 3 "), std::string::npos)
        << s.text;
}

TEST(ElasticBeam3d, PrintedRecords) {
    Model model;
    LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset, noOffset);
    const double xI[3] = {0, 0, 0}, xJ[3] = {2, 0, 0};
    ElasticBeam3d *beam = addBeam(model, xI, xJ, linear);
    RecordingStream gsa;
    beam->Print(gsa, -1);
    EXPECT_EQ(gsa.text, "EL_BEAM\t1\t0\t0\t1\t2\t0\t0.0000000\n");
    RecordingStream forces;
    beam->Print(forces, -3);
    EXPECT_EQ(forces.text, "FORCE\t1\t2\t0\t0\t0\t0\nFORCE\t1\t2\t1\t0\t0\t0\n"
                           "MOMENT\t1\t2\t0\t0\t0\t0\nMOMENT\t1\t2\t1\t0\t0\t0\n");
    RecordingStream post;
    beam->Print(post, 2);
    EXPECT_NE(post.text.find("#ElasticBeamColumn3D\n#LocalAxis 1 0 0 0 1 0 0 0 1\n"
                             "#NODE 0 0 0 0 0 0 0 0 0\n#NODE 2 0 0 0 0 0 0 0 0\n"),
              std::string::npos)
        << post.text;
    Information info;
    EXPECT_EQ(beam->setParameter(nullptr, 0, info), -1);
}

TEST(ElasticBeam3d, LumpedMass) {
    Model model;
    LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset, noOffset);
    const double xI[3] = {0, 0, 0}, xJ[3] = {0, 4, 0};
    ElasticBeam3d *beam = addBeam(model, xI, xJ, linear, 0.5);
    const Matrix &M = beam->getMass();
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(M(i, i), (i % 6) < 3 ? 1.0 : 0.0) << i;
    EXPECT_EQ(beam->addInertiaLoadToUnbalance(vec({1, 2})), 0); // nodes without R
    // A ground acceleration of 2 along z loads both ends with -m a = -2; a
    // trial acceleration of node J along x takes m a = 2 at its x dof.
    for (int n = 1; n <= 2; n++) {
        model.getNode(n)->setNumColR(1);
        model.getNode(n)->setR(2, 0, 1.0);
    }
    beam->zeroLoad();
    ASSERT_EQ(beam->addInertiaLoadToUnbalance(vec({2.0})), 0);
    Vector R = beam->getResistingForce();
    for (int i = 0; i < 12; i++)
        EXPECT_DOUBLE_EQ(R(i), i == 2 || i == 8 ? 2.0 : 0.0) << i;
    beam->zeroLoad();
    model.getNode(2)->setTrialAccel(vec({2.0, 0, 0, 0, 0, 0}));
    R = beam->getResistingForceIncInertia();
    for (int i = 0; i < 12; i++)
        EXPECT_DOUBLE_EQ(R(i), i == 6 ? 2.0 : 0.0) << i;
}

TEST(ElasticBeam3d, SentAndReceived) {
    Model model;
    LinearCrdTransf3d offsets(3, vec({0, 1, 0}), vec({0.5, 0, 0}), noOffset);
    const double xI[3] = {0, 0, 0}, xJ[3] = {4, 0, 0};
    ElasticBeam3d *beam = addBeam(model, xI, xJ, offsets);
    beam->setDbTag(21);
    MemoryChannel channel;
    ASSERT_GE(beam->sendSelf(1, channel), 0);
    ElasticBeam3d blank;
    blank.setDbTag(21);
    TransformationBroker broker;
    ASSERT_GE(blank.recvSelf(1, channel, broker), 0);
    blank.setDomain(&model);
    ASSERT_TRUE(blank.isConnected());
    Matrix K1 = beam->getTangentStiff();
    const Matrix &K2 = blank.getTangentStiff();
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++)
            EXPECT_DOUBLE_EQ(K2(i, j), K1(i, j));

    // The corotational transformation is stored with its element.
    ConsoleRecorder console;
    CorotCrdTransf3d corot(4, vec({0, 1, 0}), noOffset, noOffset);
    ElasticBeam3d withCorot(5, A, E, G, J, Iy, Iz, 1, 2, corot, 0.0, 0);
    withCorot.setDbTag(9);
    EXPECT_EQ(withCorot.sendSelf(1, channel), 0);
    EXPECT_EQ(console.text(), "");
}

TEST(ElasticBeam3d, UnconnectedElementsContributeNothing) {
    ConsoleRecorder console;
    Model model;
    model.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    model.addNode(new Node(2, 3, 5.0, 0.0, 0.0));
    LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset, noOffset);
    auto *beam = new ElasticBeam3d(1, A, E, G, J, Iy, Iz, 1, 2, linear, 0.0, 0);
    // The Domain refuses it; given the Domain by hand it stays unconnected.
    EXPECT_FALSE(model.addElement(beam));
    std::unique_ptr<ElasticBeam3d> owned(beam);
    beam->setDomain(&model);
    EXPECT_FALSE(beam->isConnected());
    EXPECT_NE(console.text().find("ElasticBeam3d::setDomain -- Node 2: 2 has incorrect number of "
                                  "DOF\n"),
              std::string::npos);
    EXPECT_EQ(maxAbs(beam->getTangentStiff()), 0.0);
    EXPECT_EQ(beam->getResistingForce().Norm(), 0.0);
}

// Built from a section, the element takes EA, EIz, EIy and GJ from the
// section's tangent, with E = G = 1, and so has the stiffness of the
// element built from the constants.
TEST(ElasticBeam3d, RigiditiesFromASection) {
    Model model;
    model.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    model.addNode(new Node(2, 6, 3.0, 4.0, 12.0));
    LinearCrdTransf3d linear(1, vec({1, 0, 0}), noOffset, noOffset);
    // The codes in another order than the element's basic forces.
    ConstantSection section(8, {{SECTION_RESPONSE_MY, E * Iy},
                                {SECTION_RESPONSE_T, G * J},
                                {SECTION_RESPONSE_P, E * A},
                                {SECTION_RESPONSE_VY, 1.0},
                                {SECTION_RESPONSE_MZ, E * Iz}});
    auto *fromSection = new ElasticBeam3d(1, 1, 2, section, linear, 0.0);
    auto *fromConstants = new ElasticBeam3d(2, A, E, G, J, Iy, Iz, 1, 2, linear, 0.0, 0);
    ASSERT_TRUE(model.addElement(fromSection));
    ASSERT_TRUE(model.addElement(fromConstants));
    Matrix K1 = fromSection->getTangentStiff();
    const Matrix &K2 = fromConstants->getTangentStiff();
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++)
            EXPECT_NEAR(K1(i, j), K2(i, j), 1e-9 * maxAbs(K2)) << i << "," << j;
    RecordingStream gsa;
    fromSection->Print(gsa, -1);
    EXPECT_EQ(gsa.text, "EL_BEAM\t1\t8\t8\t1\t2\t0\t0.0000000\n");
}

// A section without torsion, or with a torsion entry of zero, gets GJ =
// 1.0e10 and says so; a section with only axial and z bending has no
// y-bending stiffness.
TEST(ElasticBeam3d, SectionsWithoutTorsion) {
    ConsoleRecorder console;
    Model model;
    model.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    model.addNode(new Node(2, 6, 2.0, 0.0, 0.0));
    LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset, noOffset);
    ConstantSection planar(3, {{SECTION_RESPONSE_P, 10.0}, {SECTION_RESPONSE_MZ, 20.0}});
    ConstantSection zeroTorsion(4, {{SECTION_RESPONSE_P, 10.0},
                                    {SECTION_RESPONSE_MZ, 20.0},
                                    {SECTION_RESPONSE_MY, 30.0},
                                    {SECTION_RESPONSE_T, 0.0}});
    const char *message = "ElasticBeam3d::ElasticBeam3d -- no torsion in section -- setting GJ = "
                          "1.0e10\n";
    auto *first = new ElasticBeam3d(1, 1, 2, planar, linear, 0.0);
    EXPECT_EQ(console.text(), message);
    console.clear();
    auto *second = new ElasticBeam3d(2, 1, 2, zeroTorsion, linear, 0.0);
    EXPECT_EQ(console.text(), message);
    ASSERT_TRUE(model.addElement(first));
    ASSERT_TRUE(model.addElement(second));
    // GJ / L on the twist; no stiffness about local y (global -z rotations
    // and z translations).
    const Matrix &K = first->getTangentStiff();
    EXPECT_DOUBLE_EQ(K(3, 3), 1.0e10 / 2.0);
    EXPECT_EQ(K(2, 2), 0.0);
    EXPECT_EQ(K(4, 4), 0.0);
    EXPECT_DOUBLE_EQ(K(0, 0), 5.0);
    EXPECT_DOUBLE_EQ(second->getTangentStiff()(4, 4), 4 * 30.0 / 2.0);
}
