/*
 * Holds the Gauss-Lobatto tables on [-1, 1] and serves them mapped to [0, 1]. One shared table
 * object feeds both the rule's constructor and the static lookups, so rule objects and direct
 * readers of the tables get the same numbers. Points and weights are packed alike, order after
 * order, and must stay in step.
 */
#include "element/geometry/GaussLobattoQuadRule1d01.h"

#include "element/geometry/QuadratureTables.h"

namespace {

// Orders 1 to 10 on [-1, 1] one after the other; the order-1 entry is never
// selected.
// clang-format off
const double lobattoPoints[55] = {
    0.0,
    -1.0, 1.0,
    -1.0, 0.0, 1.0,
    -1.0, -0.4472136, 0.4472136, 1.0,
    -1.0, -0.65465367, 0.0, 0.65465367, 1.0,
    -1.0, -0.7650553239, -0.2852315164, 0.2852315164, 0.7650553239, 1.0,
    -1.0, -0.8302238962, -0.4688487934, 0.0, 0.4688487934, 0.8302238962, 1.0,
    -1.0, -0.8717401485, -0.5917001814, -0.2092992179, 0.2092992179, 0.5917001814, 0.8717401485, 1.0,
    -1.0, -0.8997579954, -0.6771862795, -0.3631174638, 0.0, 0.3631174638, 0.6771862795, 0.8997579954, 1.0,
    -1.0, -0.9195339082, -0.7387738651, -0.4779249498, -0.1652789577, 0.1652789577, 0.4779249498, 0.7387738651, 0.9195339082, 1.0,
};
// clang-format on

// clang-format off
const double lobattoWeights[55] = {
    2.0,
    1.0, 1.0,
    0.333333333333333, 1.333333333333333, 0.333333333333333,
    0.166666666666667, 0.833333333333333, 0.833333333333333, 0.166666666666667,
    0.1, 0.5444444444, 0.7111111111, 0.5444444444, 0.1,
    0.06666666667, 0.3784749562, 0.554858377, 0.554858377, 0.3784749562, 0.06666666667,
    0.04761904762, 0.2768260473, 0.4317453812, 0.4876190476, 0.4317453812, 0.2768260473, 0.04761904762,
    0.03571428571, 0.2107042271, 0.3411226924, 0.4124587946, 0.4124587946, 0.3411226924, 0.2107042271, 0.03571428571,
    0.02777777778, 0.1654953615, 0.2745387125, 0.3464285109, 0.3715192743, 0.3464285109, 0.2745387125, 0.1654953615, 0.02777777778,
    0.02222222222, 0.1333059908, 0.2248893421, 0.2920426836, 0.3275397611, 0.3275397611, 0.2920426836, 0.2248893421, 0.1333059908, 0.02222222222,
};
// clang-format on

const QuadratureTables &classTables() {
    // Built on the first call, so it is ready even for a rule constructed during static
    // initialization. Order n starts at entry n(n-1)/2: order 3 at entry 3, with points -1, 0, 1
    // that become 0, 0.5, 1 and weights that become about 1/6, 2/3, 1/6.
    static const QuadratureTables theTables(lobattoPoints, lobattoWeights, 2);
    return theTables;
}

} // namespace

GaussLobattoQuadRule1d01::GaussLobattoQuadRule1d01()
    : TabulatedQuadRule1d(classTables(), "GaussLobattoQuadRule1d01") {}

// The pointer refers to the shared static tables, so the caller must not free it.
const double *GaussLobattoQuadRule1d01::tablePoints(int order) {
    return classTables().pointData(order);
}

const double *GaussLobattoQuadRule1d01::tableWeights(int order) {
    return classTables().weightData(order);
}
