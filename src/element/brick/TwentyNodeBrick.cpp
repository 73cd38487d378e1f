/*
 * Sets up a tensor brick with 20 nodes of 3 dofs and 27 Gauss points, and answers its recorder
 * requests. setResponse turns a word into a numbered handle, and getResponse later takes that
 * number and fills the matching vector from the points' positions, stresses and plastic strains.
 * The reply vectors and the work space are function statics shared by all bricks of the class, so
 * a reply has to be taken over before the next request overwrites it.
 */
#include "element/brick/TwentyNodeBrick.h"

#include <cstring>
#include <initializer_list>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "material/continuum/GaussPoint3D.h"
#include "material/continuum/NDMaterial.h"

namespace {

// The texts are built at the first call and live to the end of the program, so a brick may hold on
// to the reference. They are matched to the fields of Texts by position, so their order matters.
const TensorBrick::Texts &twentyNodeTexts() {
    static const TensorBrick::Texts t{
        "TwentyNodeBrick",
        "TwentyNodeBrick::nodal_forces (tag: ",
        " ), node not found in domain\n",
        "TwentyNodeBrick::commitState () - failed in base class",
        "TwentyNodeBrick::addLoad() - 20NodeBrick ",
        " unknown\n",
        "TwentyNodeBrick::addInertiaLoadToUnbalance matrix and vector sizes are incompatable\n",
        ", not converged\n"};
    return t;
}

// 109 = 1 + 4 * 27: the number of points, then a position and one value for each point.
Vector &plasticPositions() {
    static Vector v(109);
    return v;
}
// 163 = 1 + 6 * 27: the number of points, then six stress components for each point.
Vector &stresses() {
    static Vector v(163);
    return v;
}
// 112 = 1 + 4 * 27 + 3: the same layout as plasticPositions with three more entries at 109 to 111,
// filled by pileMoment.
Vector &pileMoments() {
    static Vector v(112);
    return v;
}
Vector &pq() {
    static Vector v(2);
    return v;
}

// The match is exact and minds the case: "pq" and "PQ" are both listed above their handle, while
// "Pq" finds nothing.
bool isOneOf(const char *word, std::initializer_list<const char *> words) {
    for (const char *w : words)
        if (std::strcmp(word, w) == 0)
            return true;
    return false;
}

// The reference abscissae of the pile moment for material tags 1 to 6
// (every other tag takes 0 too).
double referenceAbscissa(int) {
    return 0.0;
}

} // namespace

// The list of node tags is a temporary that lives only until the base constructor returns, so the
// pointer from begin() must not be kept beyond that.
TwentyNodeBrick::TwentyNodeBrick(int tag, int node1, int node2, int node3, int node4, int node5,
                                 int node6, int node7, int node8, int node9, int node10, int node11,
                                 int node12, int node13, int node14, int node15, int node16,
                                 int node17, int node18, int node19, int node20,
                                 NDMaterial *material, double b1, double b2, double b3, double rho,
                                 double)
    : TensorBrick(tag, classTags::element::TwentyNodeBrick, 20, 3,
                  std::initializer_list<int>{node1,  node2,  node3,  node4,  node5,  node6,  node7,
                                             node8,  node9,  node10, node11, node12, node13, node14,
                                             node15, node16, node17, node18, node19, node20}
                      .begin(),
                  material, b1, b2, b3, rho, twentyNodeTexts()) {}

TwentyNodeBrick::TwentyNodeBrick()
    : TensorBrick(classTags::element::TwentyNodeBrick, 20, 3, twentyNodeTexts()) {}

TwentyNodeBrick::~TwentyNodeBrick() = default;

// 60 = 20 nodes * 3 dofs, and 27 is the number of Gauss points. The object is made once and serves
// every brick of this class.
TensorBrick::Work &TwentyNodeBrick::work() const {
    static Work w(60, 27);
    return w;
}

// Nothing is cached here, so the result follows the present material state and changes as the
// material yields.
const Matrix &TwentyNodeBrick::getInitialStiff() {
    return getTangentStiff();
}

void TwentyNodeBrick::Print(MessageStream &s, int) {
    s << "TwentyNodeBrick, element id:  " << getTag() << "\n";
    s << "Connected external nodes:  " << connectedExternalNodes;
    if (attached)
        for (int K = 0; K < 20; K++)
            nodePointers[K]->Print(s, 0);
    s << "Element mass density:  " << rho << "\n"
      << "\n";
    s << "Material model:  "
      << "\n";
    for (int g = 0; g < geometry.numPoints(); g++) {
        s << "\n where = " << g << "\n";
        s << " GP_c_r= " << geometry.index(g, 0) << "GP_c_s = " << geometry.index(g, 1)
          << " GP_c_t = " << geometry.index(g, 2) << "\n";
        points.point(g)->report("Material Point\n");
    }
}

ResponseHandle *TwentyNodeBrick::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1 || argv[0] == nullptr)
        return nullptr;
    // The number given to each handle is the one getResponse switches on, so the two lists must
    // change together. An unknown word yields a null handle.
    const char *word = argv[0];
    if (isOneOf(word, {"force", "forces"}))
        return new ElementResponseHandle(this, 1, work().P);
    if (isOneOf(word, {"stiff", "stiffness"}))
        return new ElementResponseHandle(this, 5, work().K);
    if (isOneOf(word, {"plastic", "plastified"}))
        return new ElementResponseHandle(this, 2, plasticPositions());
    if (isOneOf(word, {"PileM"}))
        return new ElementResponseHandle(this, 3, stresses());
    if (isOneOf(word, {"stress", "stresses"}))
        return new ElementResponseHandle(this, 4, stresses());
    if (isOneOf(word, {"pq", "PQ"}))
        return new ElementResponseHandle(this, 41, pq());
    if (isOneOf(word, {"GaussPoint", "gausspoint"}))
        return new ElementResponseHandle(this, 6, work().positions);
    return nullptr;
}

// Entries 1 to 108 hold x, y, z and the vertical stress of each point. Entry 109 is the height of
// the second point, 110 the x displacement of node 18, and 111 the moment. The vector is cleared
// first because entry 110 is written only for an attached brick and would otherwise keep another
// brick's value.
const Vector &TwentyNodeBrick::pileMoment() {
    Vector &v = pileMoments();
    v.Zero();
    const Vector &x = gaussPointPositions();
    v(0) = x(0);
    // Positions start at entry 1 with three per point, so the z of point g = 1 is at 3 * 1 + 1 + 2
    // = 6.
    v(109) = x(6);
    if (attached)
        v(110) = nodePointers[17]->getTrialDisp()(0);
    // Point g = 1 (i = 1, j = 1, k = 2) stands for the element's material.
    GaussPoint3D *first = points.point(1);
    // The moment is worked out for this one material type only. For others W and m stay zero and
    // entry 111 becomes 0, while the stresses are still reported.
    const bool elastic = std::strcmp(first->getMaterialType(), "ElasticIsotropic3D") == 0;
    const double xRef = referenceAbscissa(first->getMaterialTag());
    double h = 1.0;
    double W[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (elastic && attached) {
        // The horizontal area each column of points stands for, times h.
        for (int g = 0; g < geometry.numPoints(); g++) {
            const int i = geometry.index(g, 0), j = geometry.index(g, 1);
            // Adding over k gives the volume that belongs to column (i, j). In a box 2 by 2 and 3
            // high the nine sums add up to 12, and dividing by h = 3 gives the section's area, 4.
            W[3 * (i - 1) + (j - 1)] += geometry.detJ(g) * geometry.ruleWeight(g, 0) *
                                        geometry.ruleWeight(g, 1) * geometry.ruleWeight(g, 2);
        }
        // The height is taken along one vertical edge, from node 5 to node 1, and stands for the
        // whole element.
        h = static_cast<float>(nodePointers[0]->getCoords()(2) - nodePointers[4]->getCoords()(2));
    }
    double m[3] = {0.0, 0.0, 0.0};
    for (int g = 0; g < geometry.numPoints(); g++) {
        const stresstensor sigma = points.point(g)->getStressTensor();
        for (int d = 0; d < 3; d++)
            v(4 * g + 1 + d) = x(3 * g + 1 + d);
        v(4 * g + 4) = sigma.value(3, 3);
        if (elastic && attached) {
            const int i = geometry.index(g, 0), j = geometry.index(g, 1), k = geometry.index(g, 2);
            // Force times lever arm, collected separately for each of the three levels k. Indices
            // from geometry start at 1, hence the - 1.
            m[k - 1] += sigma.value(3, 3) * (x(3 * g + 1) - xRef) * W[3 * (i - 1) + (j - 1)] / h;
        }
    }
    // The mean of the three levels, with 0.3333 for one third: moments of 6, 6 and 6 give 5.9994.
    v(111) = (m[0] + m[1] + m[2]) * 0.3333;
    return v;
}

int TwentyNodeBrick::getResponse(int responseID, Information &info) {
    const int np = geometry.numPoints();
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 5:
        return info.setMatrix(getTangentStiff());
    case 2: {
        Vector &v = plasticPositions();
        const Vector &x = gaussPointPositions();
        v(0) = np;
        for (int g = 0; g < np; g++) {
            for (int d = 0; d < 3; d++)
                v(4 * g + 1 + d) = x(3 * g + 1 + d);
            // The fourth value is a scalar measure of the plastic strain, so a point that has not
            // yielded shows up with 0.
            v(4 * g + 4) = points.point(g)->getPlasticStrainTensor().q_deviatoric();
        }
        return info.setVector(v);
    }
    case 3:
        return info.setVector(pileMoment());
    case 4: {
        Vector &v = stresses();
        v(0) = np;
        for (int g = 0; g < np; g++) {
            const stresstensor s = points.point(g)->getStressTensor();
            v(6 * g + 1) = s.value(1, 1);
            v(6 * g + 2) = s.value(2, 2);
            v(6 * g + 3) = s.value(3, 3);
            v(6 * g + 4) = s.value(1, 2);
            v(6 * g + 5) = s.value(1, 3);
            v(6 * g + 6) = s.value(2, 3);
        }
        return info.setVector(v);
    }
    case 41: {
        Vector &v = pq();
        // With 27 points np / 2 is 13, which is i = j = k = 2, the point at the element's centre.
        const stresstensor s = points.point(np / 2)->getStressTensor();
        v(0) = s.p_mean();
        v(1) = s.q_deviatoric();
        return info.setVector(v);
    }
    case 6:
        return info.setVector(gaussPointPositions());
    default:
        return -1;
    }
}
