/*
 * Fixes the u-p-U brick at 20 nodes and 3 Gauss points per direction, and gives it its messages
 * and its work space. UpUBrick does the computing and reaches the buffers through the virtual
 * work(). Element loads end here: addLoad refuses each one.
 */
#include "element/brick/TwentyNodeBrick_u_p_U.h"

#include <initializer_list>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

namespace {

// Built once at the first call and kept to the end of the program, so the reference handed to the
// base stays valid. The texts fill the fields of Texts by position.
const UpUBrick::Texts &twentyNodeTexts() {
    static const UpUBrick::Texts t{
        "TwentyNodeBrick_u_p_U", "TwentyNodeBrick_u_p_U::getStiffnessTensor (tag: ",
        "TwentyNodeBrick_u_p_U::commitState () - failed in base class",
        "TwentyNodeBrick_u_p_U::addInertiaLoadToUnbalance matrix and vector sizes are "
        "incompatable\n"};
    return t;
}

} // namespace

// The temporary list of tags lasts until the base constructor returns, which is enough because
// UpUBrick copies the tags one by one.
TwentyNodeBrick_u_p_U::TwentyNodeBrick_u_p_U(
    int tag, int node1, int node2, int node3, int node4, int node5, int node6, int node7, int node8,
    int node9, int node10, int node11, int node12, int node13, int node14, int node15, int node16,
    int node17, int node18, int node19, int node20, NDMaterial *material, double bforce1,
    double bforce2, double bforce3, double porosity, double alpha, double solidDensity,
    double fluidDensity, double kx, double ky, double kz, double solid_bulk_modulus,
    double fluid_bulk_modulus, double pressure)
    : UpUBrick(tag, classTags::element::TwentyNodeBrick_u_p_U, 20, 3,
               std::initializer_list<int>{node1,  node2,  node3,  node4,  node5,  node6,  node7,
                                          node8,  node9,  node10, node11, node12, node13, node14,
                                          node15, node16, node17, node18, node19, node20}
                   .begin(),
               material, bforce1, bforce2, bforce3, porosity, alpha, solidDensity, fluidDensity, kx,
               ky, kz, solid_bulk_modulus, fluid_bulk_modulus, pressure, twentyNodeTexts()) {}

TwentyNodeBrick_u_p_U::TwentyNodeBrick_u_p_U()
    : UpUBrick(classTags::element::TwentyNodeBrick_u_p_U, 20, 3, twentyNodeTexts()) {}

TwentyNodeBrick_u_p_U::~TwentyNodeBrick_u_p_U() = default;

UpUBrick::Work &TwentyNodeBrick_u_p_U::work() const {
    // 140 = 20 nodes * 7 dofs. All bricks of this class share the one object.
    static Work w(140);
    return w;
}

// Neither argument is looked at, and the loads already gathered in the element stay as they were.
int TwentyNodeBrick_u_p_U::addLoad(ElementalLoad *, double) {
    *consoleStream << "TwentyNodeBrick_u_p_U::addLoad - load type unknown for ele with tag: "
                   << getTag() << "\n";
    return -1;
}
