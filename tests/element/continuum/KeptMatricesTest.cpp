// The continuum and shell elements keep what a linear time history asks of
// them at every step: the shape functions of their points (the shell the
// geometry's part of its blocks), the plain quad its lumped mass, and every
// element that promises constant matrices its Rayleigh damping matrix. What
// they keep must give the very forces that forming it anew gives, and must
// be formed again when a parameter, a node or the damping factors change.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/Node.h"
#include "element/continuum/BbarBrick.h"
#include "element/continuum/Brick.h"
#include "element/continuum/ConstantPressureVolumeQuad.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/NineNodeMixedQuad.h"
#include "element/continuum/ShellMITC4.h"
#include "element/continuum/TestMaterials.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/NDMaterial.h"
#include "material/section/ElasticMembranePlateSection.h"
#include "material/section/SectionForceDeformation.h"

namespace {

// A continuum material that behaves as the one it wraps but makes no
// promise of a constant tangent: an element of it forms its matrices at
// every request, as an element of any inelastic material does.
class Unpromising : public ForwardingMaterial {
public:
    explicit Unpromising(NDMaterial *wrapped) : ForwardingMaterial(9998, wrapped) {}

protected:
    NDMaterial *wrap(NDMaterial *copy) override { return new Unpromising(copy); }
};

// The same for a plate section.
class UnpromisingSection : public SectionForceDeformation {
public:
    explicit UnpromisingSection(SectionForceDeformation *wrapped)
        : SectionForceDeformation(1, 9997), inner(wrapped) {}
    ~UnpromisingSection() override { delete inner; }
    int setTrialSectionDeformation(const Vector &e) override {
        return inner->setTrialSectionDeformation(e);
    }
    const Vector &getSectionDeformation() override { return inner->getSectionDeformation(); }
    const Vector &getStressResultant() override { return inner->getStressResultant(); }
    const Matrix &getSectionTangent() override { return inner->getSectionTangent(); }
    const Matrix &getInitialTangent() override { return inner->getInitialTangent(); }
    double getDensity() override { return inner->getDensity(); }
    int commitState() override { return inner->commitState(); }
    int revertToLastCommit() override { return inner->revertToLastCommit(); }
    int revertToStart() override { return inner->revertToStart(); }
    SectionForceDeformation *getCopy() override { return new UnpromisingSection(inner->getCopy()); }
    const ID &getType() override { return inner->getType(); }
    int getOrder() const override { return inner->getOrder(); }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

private:
    SectionForceDeformation *inner;
};

// One element of each kind on slightly distorted nodes, with Rayleigh
// damping on mass, current, initial and committed stiffness.
struct Model {
    Domain domain;
    Element *element = nullptr;
    ~Model() { domain.clearAll(); }
};

// The model's node 3 sits dy above where the lists put it.
using Build = std::function<void(Model &, bool promising, double rho, double dy)>;

void nodes2d(Domain &d, std::vector<std::vector<double>> xy, double dy) {
    xy[2][1] += dy;
    for (std::size_t i = 0; i < xy.size(); i++)
        ASSERT_TRUE(d.addNode(new Node(static_cast<int>(i) + 1, 2, xy[i][0], xy[i][1])));
}

void nodes3d(Domain &d, int ndf, std::vector<std::vector<double>> xyz, double dy) {
    xyz[2][1] += dy;
    for (std::size_t i = 0; i < xyz.size(); i++)
        ASSERT_TRUE(
            d.addNode(new Node(static_cast<int>(i) + 1, ndf, xyz[i][0], xyz[i][1], xyz[i][2])));
}

const std::vector<std::vector<double>> quadNodes = {{0.0, 0.0},  {2.0, 0.1},    {2.2, 1.9},
                                                    {-0.1, 1.7}, {1.0, 0.05},   {2.1, 1.0},
                                                    {1.05, 1.8}, {-0.05, 0.85}, {1.0, 0.9}};

const std::vector<std::vector<double>> brickNodes = {
    {0.0, 0.0, 0.0}, {1.1, 0.0, 0.1}, {1.0, 1.2, 0.0}, {0.0, 0.9, 0.0},
    {0.1, 0.0, 1.0}, {1.0, 0.1, 1.1}, {1.2, 1.0, 0.9}, {0.0, 1.0, 1.0}};

NDMaterial *material(bool promising, double rho) {
    auto *elastic = new ElasticIsotropicMaterial(1, 3000.0, 0.3, rho);
    if (promising)
        return elastic;
    return new Unpromising(elastic);
}

// The elements that take the force of points of a linear stress as their
// kept stiffness times the displacements.
bool takesForceFromStiffness(const std::string &kind) {
    return kind == "FourNodeQuad";
}

template <class E, class... Args> void add(Model &m, E *e) {
    m.element = e;
    ASSERT_TRUE(m.domain.addElement(e));
}

const std::vector<std::pair<std::string, Build>> kinds = {
    {"FourNodeQuad",
     [](Model &m, bool promising, double rho, double dy) {
         nodes2d(m.domain, quadNodes, dy);
         std::unique_ptr<NDMaterial> mat(material(promising, rho));
         add<FourNodeQuad>(m, new FourNodeQuad(1, 1, 2, 3, 4, *mat, "PlaneStress", 0.5, 0.2,
                                               0.7 * rho, 0.4, -1.1));
     }},
    {"ConstantPressureVolumeQuad",
     [](Model &m, bool promising, double rho, double dy) {
         nodes2d(m.domain, quadNodes, dy);
         std::unique_ptr<NDMaterial> mat(material(promising, rho));
         add<ConstantPressureVolumeQuad>(m, new ConstantPressureVolumeQuad(1, 1, 2, 3, 4, *mat));
     }},
    {"NineNodeMixedQuad",
     [](Model &m, bool promising, double rho, double dy) {
         nodes2d(m.domain, quadNodes, dy);
         std::unique_ptr<NDMaterial> mat(material(promising, rho));
         add<NineNodeMixedQuad>(m, new NineNodeMixedQuad(1, 1, 2, 3, 4, 5, 6, 7, 8, 9, *mat));
     }},
    {"Brick",
     [](Model &m, bool promising, double rho, double dy) {
         nodes3d(m.domain, 3, brickNodes, dy);
         std::unique_ptr<NDMaterial> mat(material(promising, rho));
         add<Brick>(m, new Brick(1, 1, 2, 3, 4, 5, 6, 7, 8, *mat));
     }},
    {"BbarBrick",
     [](Model &m, bool promising, double rho, double dy) {
         nodes3d(m.domain, 3, brickNodes, dy);
         std::unique_ptr<NDMaterial> mat(material(promising, rho));
         add<BbarBrick>(m, new BbarBrick(1, 1, 2, 3, 4, 5, 6, 7, 8, *mat));
     }},
    {"ShellMITC4",
     [](Model &m, bool promising, double rho, double dy) {
         nodes3d(m.domain, 6, {{0.0, 0.0, 0.0}, {2.0, 0.1, 0.0}, {2.2, 1.9, 0.0}, {-0.1, 1.7, 0.0}},
                 dy);
         std::unique_ptr<SectionForceDeformation> section(
             new ElasticMembranePlateSection(1, 3000.0, 0.3, 0.1, rho));
         if (!promising)
             section.reset(new UnpromisingSection(section.release()));
         add<ShellMITC4>(m, new ShellMITC4(1, 1, 2, 3, 4, *section));
     }},
};

// A trial state of every node: displacements, velocities and
// accelerations of its own, varied with the round.
void setTrialState(Domain &d, int round) {
    for (int tag = 1; d.getNode(tag) != nullptr; tag++) {
        Node *n = d.getNode(tag);
        const int ndf = n->getNumDOF();
        Vector u(ndf), v(ndf), a(ndf);
        for (int i = 0; i < ndf; i++) {
            const double s = 1.0 + tag + 7 * i + 13 * round;
            u(i) = 1e-3 * std::sin(s);
            v(i) = 0.1 * std::cos(1.3 * s);
            a(i) = 2.0 * std::sin(0.7 * s);
        }
        n->setTrialDisp(u);
        n->setTrialVel(v);
        n->setTrialAccel(a);
    }
}

std::vector<double> forces(Model &m) {
    m.element->update();
    const Vector &P = m.element->getResistingForceIncInertia();
    std::vector<double> copy(P.Size());
    for (int i = 0; i < P.Size(); i++)
        copy[i] = P(i);
    return copy;
}

void expectSame(const std::vector<double> &a, const std::vector<double> &b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); i++)
        EXPECT_EQ(a[i], b[i]) << "entry " << i;
}

// The same to round-off: for an element that takes the force of points of
// a linear stress from its stiffness, K u, where the other forms it from
// the stresses. A few roundings of the largest entry.
void expectRoundOff(const std::vector<double> &a, const std::vector<double> &b) {
    ASSERT_EQ(a.size(), b.size());
    double largest = 0.0;
    for (double v : b)
        largest = std::fmax(largest, std::fabs(v));
    for (std::size_t i = 0; i < a.size(); i++)
        EXPECT_NEAR(a[i], b[i], 4e-15 * largest) << "entry " << i;
}

void setDamping(Model &m, double alphaM, double betaK, double betaK0, double betaKc) {
    m.element->setRayleighDampingFactors(alphaM, betaK, betaK0, betaKc);
}

// Kept matrices against the same matrices formed for every request: the
// second model's parameter stamp is moved before each, and a third model
// of a material without the promise never keeps anything. Over three
// committed steps, with every Rayleigh term (the committed stiffness's
// copy is refreshed at each commit), and with the mass and current
// stiffness terms alone, which an element may join into its products.
TEST(KeptMatrices, GiveTheForcesOfMatricesFormedAnew) {
    struct Damping {
        double alphaM, betaK, betaK0, betaKc;
    };
    for (const auto &kind : kinds)
        for (const Damping &damping :
             {Damping{0.3, 0.002, 0.001, 0.0005}, Damping{0.3, 0.002, 0.0, 0.0}}) {
            SCOPED_TRACE(kind.first + (damping.betaK0 != 0.0 ? ", every term" : ", M and K terms"));
            Model kept, anew, unpromising;
            kind.second(kept, true, 2.0, 0.0);
            kind.second(anew, true, 2.0, 0.0);
            kind.second(unpromising, false, 2.0, 0.0);
            ASSERT_TRUE(kept.element->hasConstantTangent());
            ASSERT_FALSE(unpromising.element->hasConstantTangent());
            for (Model *m : {&kept, &anew, &unpromising})
                setDamping(*m, damping.alphaM, damping.betaK, damping.betaK0, damping.betaKc);
            for (int round = 0; round < 3; round++) {
                for (Model *m : {&kept, &anew, &unpromising})
                    setTrialState(m->domain, round);
                anew.domain.parameterChange();
                const std::vector<double> keptForces = forces(kept);
                expectSame(keptForces, forces(anew));
                if (takesForceFromStiffness(kind.first))
                    expectRoundOff(keptForces, forces(unpromising));
                else
                    expectSame(keptForces, forces(unpromising));
                for (Model *m : {&kept, &anew, &unpromising})
                    ASSERT_EQ(m->element->commitState(), 0);
            }
            // The damping forces are a part of what was compared.
            setDamping(kept, 0.0, 0.0, 0.0, 0.0);
            const std::vector<double> undamped = forces(kept);
            setDamping(kept, damping.alphaM, damping.betaK, damping.betaK0, damping.betaKc);
            double difference = 0.0;
            const std::vector<double> damped = forces(kept);
            for (std::size_t i = 0; i < damped.size(); i++)
                difference = std::fmax(difference, std::fabs(damped[i] - undamped[i]));
            EXPECT_GT(difference, 1e-6);
        }
}

// Moves node 3 along y through its coordinate parameter.
void moveNode3(Domain &d, double dy) {
    Information info;
    const char *words[] = {"-coord", "2"};
    Node *node = d.getNode(3);
    const int id = node->setParameter(words, 2, info);
    ASSERT_EQ(id, 5);
    info.doubleValue = node->getCoords()(1) + dy;
    ASSERT_EQ(node->updateParameter(id, info), 0);
}

// A moved node, and new damping factors, reach the forces of an element
// that keeps its matrices: they are those of an element built with them.
TEST(KeptMatrices, AreFormedAgainWhenANodeOrTheDampingChanges) {
    const double dy = 0.15;
    for (const auto &kind : kinds) {
        for (bool moveNode : {true, false}) {
            SCOPED_TRACE(kind.first + (moveNode ? ", a node moved" : ", new damping factors"));
            Model changed, reference;
            kind.second(changed, true, 2.0, 0.0);
            setDamping(changed, 0.3, 0.002, 0.0, 0.0);
            setTrialState(changed.domain, 0);
            const std::vector<double> before = forces(changed); // keeps what it keeps
            if (moveNode)
                moveNode3(changed.domain, dy);
            else
                setDamping(changed, 0.25, 0.003, 0.0, 0.0);
            const std::vector<double> after = forces(changed);

            kind.second(reference, true, 2.0, moveNode ? dy : 0.0);
            if (moveNode)
                setDamping(reference, 0.3, 0.002, 0.0, 0.0);
            else
                setDamping(reference, 0.25, 0.003, 0.0, 0.0);
            setTrialState(reference.domain, 0);
            const std::vector<double> expected = forces(reference);
            ASSERT_EQ(after.size(), expected.size());
            for (std::size_t i = 0; i < after.size(); i++)
                EXPECT_NEAR(after[i], expected[i], 1e-12 * (1.0 + std::fabs(expected[i])))
                    << "entry " << i;
            EXPECT_NE(before, after);
        }
    }
}

// Damping factors given before the element is in a domain copy a committed
// stiffness of nothing (the unattached element has none); the first commit
// gives the copy its values, and the kept damping matrix must take them.
TEST(KeptMatrices, TakeTheCommittedStiffnessOfEachCommit) {
    Model kept, unpromising;
    for (Model *m : {&kept, &unpromising}) {
        nodes2d(m->domain, quadNodes, 0.0);
        std::unique_ptr<NDMaterial> mat(material(m == &kept, 2.0));
        m->element = new FourNodeQuad(1, 1, 2, 3, 4, *mat, "PlaneStress", 0.5);
        setDamping(*m, 0.0, 0.0, 0.0, 0.01);
        ASSERT_TRUE(m->domain.addElement(m->element));
    }
    for (int round = 0; round < 2; round++) {
        for (Model *m : {&kept, &unpromising})
            setTrialState(m->domain, round);
        expectRoundOff(forces(kept), forces(unpromising));
        for (Model *m : {&kept, &unpromising})
            ASSERT_EQ(m->element->commitState(), 0);
    }
}

// The quad's own density, a parameter, reaches its kept mass and damping.
TEST(KeptMatrices, AQuadFormsThemAgainForANewDensity) {
    auto quad = [](Model &m, double rho) {
        nodes2d(m.domain, quadNodes, 0.0);
        ElasticIsotropicMaterial mat(1, 3000.0, 0.3, 2.0);
        add<FourNodeQuad>(m, new FourNodeQuad(1, 1, 2, 3, 4, mat, "PlaneStress", 0.5, 0.0, rho));
        setDamping(m, 0.3, 0.002, 0.0, 0.0);
        setTrialState(m.domain, 2);
    };
    Model changed, reference;
    quad(changed, 1.0);
    const std::vector<double> before = forces(changed);
    Information info;
    const char *words[] = {"rho"};
    const int id = changed.element->setParameter(words, 1, info);
    ASSERT_EQ(id, 1);
    info.doubleValue = 4.0;
    ASSERT_EQ(changed.element->updateParameter(id, info), 0);
    const std::vector<double> after = forces(changed);
    quad(reference, 4.0);
    expectSame(after, forces(reference));
    EXPECT_NE(before, after);
}

} // namespace
