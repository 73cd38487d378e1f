// The four two-node bars side by side: small and corotational kinematics,
// uniaxial material and section. They share their dof table, block layout,
// lumped mass and end forces; a bar stretched along its own axis must give
// the same closed-form answers in every one of them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "TrussTestSupport.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/MemoryChannel.h"
#include "element/truss/CorotTruss.h"
#include "element/truss/CorotTrussSection.h"
#include "element/truss/Truss.h"
#include "element/truss/TrussSection.h"
#include "material/section/GenericSection1d.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

// E A = 200 in every bar: a material of E = 100 on A = 2, or a section whose
// axial response is that of E = 200.
const double EA = 200.0;
const double rho = 0.6;

struct BarKind {
    const char *name;
    std::function<Element *(int dimension)> make;
    int fallbackDOF; // what a bar on nodes it cannot use reports
};

Element *makeTruss(int dimension) {
    ElasticMaterial material(1, 100.0, 0.0);
    return new Truss(1, dimension, 1, 2, material, 2.0, rho);
}
Element *makeCorotTruss(int dimension) {
    ElasticMaterial material(1, 100.0, 0.0);
    return new CorotTruss(1, dimension, 1, 2, material, 2.0, rho);
}
Element *makeTrussSection(int dimension) {
    ElasticMaterial material(1, EA, 0.0);
    GenericSection1d section(3, material, SECTION_RESPONSE_P);
    return new TrussSection(1, dimension, 1, 2, section, rho);
}
Element *makeCorotTrussSection(int dimension) {
    ElasticMaterial material(1, EA, 0.0);
    GenericSection1d section(3, material, SECTION_RESPONSE_P);
    return new CorotTrussSection(1, dimension, 1, 2, section, rho);
}

const BarKind kinds[] = {
    {"Truss", makeTruss, 2},
    {"CorotTruss", makeCorotTruss, 6},
    {"TrussSection", makeTrussSection, 2},
    {"CorotTrussSection", makeCorotTrussSection, 6},
};

// End I at the origin, end J at `to`: a bar of length 3 (1-D: along +x),
// 5 (2-D: 3-4-5) or 3 (3-D: 2-1-2).
struct Layout {
    int dimension, nodeDOF, numDOF;
    double to[3];
    double length;
};

const Layout layouts[] = {
    {1, 1, 2, {3.0, 0.0, 0.0}, 3.0},  {2, 2, 4, {3.0, 4.0, 0.0}, 5.0},
    {2, 3, 6, {3.0, 4.0, 0.0}, 5.0},  {3, 3, 6, {2.0, 1.0, 2.0}, 3.0},
    {3, 6, 12, {2.0, 1.0, 2.0}, 3.0},
};

Node *makeNode(int tag, const Layout &c, const double x[3]) {
    if (c.dimension == 1)
        return new Node(tag, c.nodeDOF, x[0]);
    if (c.dimension == 2)
        return new Node(tag, c.nodeDOF, x[0], x[1]);
    return new Node(tag, c.nodeDOF, x[0], x[1], x[2]);
}

} // namespace

// K = (EA / L) c c^T on the translation blocks (minus across the ends), the
// lumped mass rho L / 2 on the translations, and, with end J moved by
// delta along the bar, the end forces -+ (EA delta / L) c: zeros everywhere
// else, rotations included.
TEST(TrussFamily, EveryBarOnEveryDimensionAndDofCombination) {
    const double origin[3] = {0.0, 0.0, 0.0};
    for (const BarKind &kind : kinds) {
        for (const Layout &c : layouts) {
            SCOPED_TRACE(std::string(kind.name) + " dimension " + std::to_string(c.dimension) +
                         ", " + std::to_string(c.nodeDOF) + " dofs a node");
            Model domain;
            ASSERT_TRUE(domain.addNode(makeNode(1, c, origin)));
            Node *j = makeNode(2, c, c.to);
            ASSERT_TRUE(domain.addNode(j));
            Element *bar = kind.make(c.dimension);
            ASSERT_TRUE(domain.addElement(bar));
            ASSERT_EQ(bar->getNumDOF(), c.numDOF);

            const int h = c.numDOF / 2;
            double cosine[3] = {0.0, 0.0, 0.0};
            for (int i = 0; i < c.dimension; i++)
                cosine[i] = c.to[i] / c.length;
            auto translation = [&](int k) { return k % h < c.dimension; };
            auto sign = [&](int k) { return k < h ? -1.0 : 1.0; };

            const Matrix &K = bar->getTangentStiff();
            ASSERT_EQ(K.noRows(), c.numDOF);
            for (int a = 0; a < c.numDOF; a++) {
                for (int b = 0; b < c.numDOF; b++) {
                    double expected = 0.0;
                    if (translation(a) && translation(b))
                        expected =
                            sign(a) * sign(b) * EA / c.length * cosine[a % h] * cosine[b % h];
                    EXPECT_NEAR(K(a, b), expected, 1e-12) << "K(" << a << ", " << b << ")";
                }
            }

            const Matrix &M = bar->getMass();
            for (int a = 0; a < c.numDOF; a++)
                for (int b = 0; b < c.numDOF; b++)
                    EXPECT_NEAR(M(a, b), a == b && translation(a) ? rho * c.length / 2.0 : 0.0,
                                1e-12)
                        << "M(" << a << ", " << b << ")";

            const double delta = 0.003;
            Vector u(c.nodeDOF);
            for (int i = 0; i < c.dimension; i++)
                u(i) = delta * cosine[i];
            j->setTrialDisp(u);
            ASSERT_EQ(bar->update(), 0);
            const Vector &P = bar->getResistingForce();
            const double N = EA * delta / c.length;
            for (int a = 0; a < c.numDOF; a++)
                EXPECT_NEAR(P(a), translation(a) ? sign(a) * N * cosine[a % h] : 0.0, 1e-12)
                    << "P(" << a << ")";
        }
    }
}

// A dimension and a nodal dof count no bar has a formulation for: the
// Domain refuses each bar, which then reports its fall-back dof count.
TEST(TrussFamily, CombinationsWithoutAFormulationAreRefused) {
    struct Refused {
        int dimension, nodeDOF;
    };
    for (const BarKind &kind : kinds) {
        for (Refused r : {Refused{1, 2}, Refused{2, 1}, Refused{2, 6}, Refused{3, 2}}) {
            SCOPED_TRACE(std::string(kind.name) + " dimension " + std::to_string(r.dimension) +
                         ", " + std::to_string(r.nodeDOF) + " dofs a node");
            Model domain;
            addNode(domain, 1, r.nodeDOF, 0.0, 0.0, 0.0);
            addNode(domain, 2, r.nodeDOF, 1.0, 1.0, 1.0);
            std::unique_ptr<Element> bar(kind.make(r.dimension));
            ConsoleRecorder console;
            EXPECT_FALSE(domain.addElement(bar.get()));
            EXPECT_EQ(bar->getNumDOF(), kind.fallbackDOF);
        }
    }
}

namespace {

// Makes the logging material of class 9999, whose receive fails.
class LoggingBroker : public TrussBroker {
public:
    UniaxialMaterial *getNewUniaxialMaterial(int classTag) override {
        if (classTag == 9999)
            return new LoggingMaterial(0, 1.0, std::make_shared<MaterialLog>());
        return TrussBroker::getNewUniaxialMaterial(classTag);
    }
};

} // namespace

// Truss and CorotTruss save the same record with the same messages, all
// naming Truss, but for the two receive failures of the material, whose
// texts differ in their blanks.
TEST(TrussFamily, MaterialBarsReportTheirPersistenceFailures) {
    struct Case {
        const char *name;
        std::function<Element *(UniaxialMaterial &)> make;
        const char *noBlank;
        const char *notReceived;
    };
    const Case cases[] = {
        {"Truss", [](UniaxialMaterial &m) { return new Truss(8, 2, 1, 2, m, 1.0); },
         "WARNING Truss::recvSelf() - 8 failed to get a blank Material of type 9999\n",
         "WARNING Truss::recvSelf() - 8failed to receive its Material\n"},
        {"CorotTruss", [](UniaxialMaterial &m) { return new CorotTruss(8, 2, 1, 2, m, 1.0); },
         "WARNING Truss::recvSelf() - 8failed to get a blank Material of type: 9999\n",
         "WARNING Truss::recvSelf() - 8 failed to receive its Material\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoggingMaterial material(2, 1.0, std::make_shared<MaterialLog>());
        std::unique_ptr<Element> bar(c.make(material));
        ConsoleRecorder console;

        MemoryChannel failing;
        failing.failSends = true;
        EXPECT_EQ(bar->sendSelf(1, failing), -1);
        EXPECT_EQ(console.text(), "WARNING Truss::sendSelf() - 8 failed to send Vector\n");

        // The record and the nodes go; the logging material refuses to send.
        MemoryChannel channel;
        console.clear();
        EXPECT_EQ(bar->sendSelf(1, channel), -3);
        EXPECT_EQ(console.text(), "WARNING Truss::sendSelf() - 8 failed to send its Material\n");

        MemoryChannel empty;
        std::unique_ptr<Element> blank(c.make(material));
        TrussBroker broker;
        console.clear();
        EXPECT_EQ(blank->recvSelf(1, empty, broker), -1);
        EXPECT_EQ(console.text(), "WARNING Truss::recvSelf() - failed to receive Vector\n");

        // Bars holding another class of material (Elastic): the first
        // broker cannot make class 9999, the second makes one that fails
        // to receive itself.
        ElasticMaterial elastic(1, 1.0, 0.0);
        std::unique_ptr<Element> receiver(c.make(elastic));
        console.clear();
        EXPECT_EQ(receiver->recvSelf(1, channel, broker), -3);
        EXPECT_EQ(console.text(), c.noBlank);

        LoggingBroker logging;
        std::unique_ptr<Element> other(c.make(elastic));
        console.clear();
        EXPECT_EQ(other->recvSelf(1, channel, logging), -3);
        EXPECT_EQ(console.text(), c.notReceived);
    }
}
