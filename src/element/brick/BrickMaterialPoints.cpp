/*
 * Turns nodal trial displacements into strain increments for the material at each Gauss point, and
 * keeps the committed record those increments are measured from. attach() records the starting
 * displacements, determine() drives the materials, and commitState() moves the base strain and
 * displacements forward. The flag current ties these together: it is set only by determine() and
 * cleared by whatever changes the state behind it. pack() and unpack() carry the base record, not
 * the materials.
 */
#include "element/brick/BrickMaterialPoints.h"

#include <initializer_list>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "element/brick/BrickGeometry.h"
#include "material/continuum/GaussPoint3D.h"
#include "material/continuum/NDMaterial.h"

namespace {

// The increment handed to the materials, reused while no material keeps a
// share of it.
straintensor &scratchIncrement() {
    // One tensor serves every call. If a material still shares its data, writing new values would
    // alter the strain that material holds, so a fresh tensor takes its place.
    static straintensor increment;
    if (increment.reference_count(0) > 1)
        increment = straintensor();
    return increment;
}

// Copies nine components, stored so that (a, b) is at 3a + b; a tensor of any other length is read
// as zero strain.
void readStrain(NDMaterial *m, double *into) {
    const straintensor e = m->getStrainTensor();
    for (int k = 0; k < 9; k++)
        into[k] = e.total_count() == 9 ? e.data()[k] : 0.0;
}

} // namespace

BrickMaterialPoints::BrickMaterialPoints(const BrickGeometry &geometry, NDMaterial *material)
    : committedStrain(static_cast<std::size_t>(9 * geometry.numPoints()), 0.0),
      startStrain(static_cast<std::size_t>(9 * geometry.numPoints()), 0.0),
      seenTrial(static_cast<std::size_t>(3 * geometry.numNodes()), 0.0),
      committedDisp(static_cast<std::size_t>(3 * geometry.numNodes()), 0.0),
      startDisp(static_cast<std::size_t>(3 * geometry.numNodes()), 0.0), attachedOnce(false),
      current(false), lastFailures(0) {
    for (int g = 0; g < geometry.numPoints(); g++) {
        auto *p = new GaussPoint3D(
            static_cast<short>(geometry.index(g, 0)), static_cast<short>(geometry.index(g, 1)),
            static_cast<short>(geometry.index(g, 2)), geometry.natural(g, 0),
            geometry.natural(g, 1), geometry.natural(g, 2), geometry.ruleWeight(g, 0),
            geometry.ruleWeight(g, 1), geometry.ruleWeight(g, 2), material);
        points.push_back(p);
        // A material may arrive already strained. Its strain becomes the starting base, so zero
        // displacement asks for no change. Points without a material keep zeros.
        if (p->getMaterial() != nullptr)
            readStrain(p->getMaterial(), &startStrain[static_cast<std::size_t>(9 * g)]);
    }
    committedStrain = startStrain;
}

BrickMaterialPoints::~BrickMaterialPoints() {
    for (GaussPoint3D *p : points)
        delete p;
}

// A brick without points counts as incomplete. determine() uses each material without a null
// check, so this has to hold before it is called.
bool BrickMaterialPoints::complete() const {
    for (GaussPoint3D *p : points)
        if (p == nullptr || p->getMaterial() == nullptr)
            return false;
    return !points.empty();
}

NDMaterial *BrickMaterialPoints::material(int g) const {
    return points[static_cast<std::size_t>(g)]->getMaterial();
}

int BrickMaterialPoints::determine(const BrickGeometry &geometry, Node *const *nodes,
                                   const char *failure, int elementTag, const char *failureEnd) {
    const int n = geometry.numNodes();
    // Exact comparison is intended: any change in a trial displacement, however small, leads to a
    // new determination. A repeated call returns the earlier failure count without reporting the
    // failures again.
    if (current) {
        bool same = true;
        for (int K = 0; K < n && same; K++) {
            const Vector &u = nodes[K]->getTrialDisp();
            for (int i = 0; i < 3; i++)
                if (u(i) != seenTrial[static_cast<std::size_t>(3 * K + i)]) {
                    same = false;
                    break;
                }
        }
        if (same)
            return lastFailures;
    }
    // The displacement since the last commit, node by node.
    double du[3 * 20];
    for (int K = 0; K < n; K++) {
        const Vector &trial = nodes[K]->getTrialDisp();
        for (int i = 0; i < 3; i++) {
            const std::size_t k = static_cast<std::size_t>(3 * K + i);
            seenTrial[k] = trial(i);
            du[3 * K + i] = trial(i) - committedDisp[k];
        }
    }
    int failures = 0;
    for (int g = 0; g < geometry.numPoints(); g++) {
        NDMaterial *m = material(g);
        const double *d = geometry.dNdx(g);
        // The increment runs from the last commit, so trial strain from an earlier iteration must
        // be dropped first; otherwise it would stay in the path the material integrates.
        m->revertToLastCommit();
        double now[9];
        readStrain(m, now);
        const double *base = &committedStrain[static_cast<std::size_t>(9 * g)];
        straintensor &increment = scratchIncrement();
        double *e = increment.data();
        for (int a = 0; a < 3; a++)
            for (int b = 0; b < 3; b++) {
                // Adds the displacement gradient and its transpose; the factor 0.5 below makes
                // this the symmetric small strain.
                double grad = 0.0;
                for (int K = 0; K < n; K++)
                    grad += du[3 * K + a] * d[3 * K + b] + du[3 * K + b] * d[3 * K + a];
                // Subtracting what the material holds now makes both kinds land on the same total.
                // With base 0.001 and a displacement part of 0.0002, a material that reverted to
                // 0.001 gets 0.0002, and one that reads 0 gets 0.0012.
                e[3 * a + b] = base[3 * a + b] + 0.5 * grad - now[3 * a + b];
            }
        // A refusal is counted and the loop goes on, so the remaining points still receive their
        // increments.
        if (m->setTrialStrainIncr(increment) != 0) {
            *consoleStream << failure << elementTag << failureEnd;
            failures++;
        }
    }
    current = true;
    lastFailures = failures;
    return failures;
}

// Each call forces a new determination, but only the first records displacements; later ones must
// not move the base away from the strains committed with it.
void BrickMaterialPoints::attach(const BrickGeometry &geometry, Node *const *nodes) {
    current = false;
    if (attachedOnce)
        return;
    attachedOnce = true;
    for (int K = 0; K < geometry.numNodes(); K++) {
        const Vector &u = nodes[K]->getDisp();
        for (int i = 0; i < 3; i++)
            startDisp[static_cast<std::size_t>(3 * K + i)] = u(i);
    }
    committedDisp = startDisp;
}

int BrickMaterialPoints::commitState() {
    // The displacements taken are those the materials were driven to. If nothing has been
    // determined since the last change, the old base stays.
    if (current)
        committedDisp = seenTrial;
    int result = 0;
    for (int g = 0; g < numPoints(); g++) {
        result += points[static_cast<std::size_t>(g)]->commitState();
        // The strain is read back after the commit, so the base is what the material really holds,
        // including any difference from the requested strain.
        if (material(g) != nullptr)
            readStrain(material(g), &committedStrain[static_cast<std::size_t>(9 * g)]);
    }
    current = false;
    return result;
}

int BrickMaterialPoints::revertToLastCommit() {
    int result = 0;
    for (GaussPoint3D *p : points)
        result += p->revertToLastCommit();
    current = false;
    return result;
}

int BrickMaterialPoints::revertToStart() {
    int result = 0;
    for (GaussPoint3D *p : points)
        result += p->revertToStart();
    // Strains and displacements go back together, since determine() treats them as one matching
    // base.
    committedStrain = startStrain;
    committedDisp = startDisp;
    current = false;
    return result;
}

// An 8-node brick with 8 points gives 2 * 72 + 2 * 24 + 1 = 193; the extra number is the
// attachedOnce flag.
int BrickMaterialPoints::packedSize() const {
    return static_cast<int>(2 * committedStrain.size() + 2 * committedDisp.size()) + 1;
}

void BrickMaterialPoints::pack(double *values) const {
    int at = 0;
    for (const std::vector<double> *v :
         {&committedStrain, &startStrain, &committedDisp, &startDisp})
        for (double x : *v)
            values[at++] = x;
    values[at] = attachedOnce ? 1.0 : 0.0;
}

// Reads in the order pack() writes, into vectors the constructor has already sized, so both sides
// need the same node and point counts. Restoring attachedOnce keeps a later attach() from
// overwriting the received displacements.
void BrickMaterialPoints::unpack(const double *values) {
    int at = 0;
    for (std::vector<double> *v : {&committedStrain, &startStrain, &committedDisp, &startDisp})
        for (double &x : *v)
            x = values[at++];
    attachedOnce = values[at] != 0.0;
    current = false;
}

void BrickMaterialPoints::replaceMaterial(int g, NDMaterial *m) {
    GaussPoint3D *old = points[static_cast<std::size_t>(g)];
    // The new point copies its indices, coordinates and weights from the old one, so old is
    // deleted only afterwards. The point works with its own copy of m, which is why m itself is
    // deleted here; the caller must not use it again.
    points[static_cast<std::size_t>(g)] = new GaussPoint3D(
        old->getRIndex(), old->getSIndex(), old->getTIndex(), old->getRCoord(), old->getSCoord(),
        old->getTCoord(), old->getRWeight(), old->getSWeight(), old->getTWeight(), m);
    delete old;
    delete m;
    current = false;
}
