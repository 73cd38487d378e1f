/*
 * Fixes the sizes and texts of the eight-node case of UpUBrick and adds self-weight to its load
 * vector Q; the base does the rest. One static work area serves the whole class, so its contents
 * hold only until another brick uses it.
 */
#include "element/brick/EightNodeBrick_u_p_U.h"

#include <initializer_list>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "domain/ElementalLoad.h"

namespace {

const UpUBrick::Texts &eightNodeTexts() {
    static const UpUBrick::Texts t{
        "EightNodeBrick_u_p_U", "EightNodeBrick_u_p_U::getStiffnessTensor (tag: ",
        "EightNodeBrick-u_p_U::commitState () - failed in base class",
        "EightNodeBrick_u_p_U::addInertiaLoadToUnbalance matrix and vector sizes are "
        "incompatable\n"};
    return t;
}

} // namespace

// The tags reach the base as a pointer into a temporary list, valid only until the base
// constructor returns.
EightNodeBrick_u_p_U::EightNodeBrick_u_p_U(int tag, int node1, int node2, int node3, int node4,
                                           int node5, int node6, int node7, int node8,
                                           NDMaterial *material, double bforce1, double bforce2,
                                           double bforce3, double porosity, double alpha,
                                           double solidDensity, double fluidDensity, double kx,
                                           double ky, double kz, double solid_bulk_modulus,
                                           double fluid_bulk_modulus, double pressure)
    : UpUBrick(tag, classTags::element::EightNodeBrick_u_p_U, 8, 2,
               std::initializer_list<int>{node1, node2, node3, node4, node5, node6, node7, node8}
                   .begin(),
               material, bforce1, bforce2, bforce3, porosity, alpha, solidDensity, fluidDensity, kx,
               ky, kz, solid_bulk_modulus, fluid_bulk_modulus, pressure, eightNodeTexts()) {}

EightNodeBrick_u_p_U::EightNodeBrick_u_p_U()
    : UpUBrick(classTags::element::EightNodeBrick_u_p_U, 8, 2, eightNodeTexts()) {}

EightNodeBrick_u_p_U::~EightNodeBrick_u_p_U() = default;

UpUBrick::Work &EightNodeBrick_u_p_U::work() const {
    // 8 nodes * 7 dofs = 56.
    static Work w(56);
    return w;
}

int EightNodeBrick_u_p_U::addLoad(ElementalLoad *theLoad, double loadFactor) {
    int type = 0;
    theLoad->getData(type, loadFactor);
    if (type != classTags::elementalLoad::BrickSelfWeight) {
        *consoleStream << "EightNodeBrick_u_p_U::addLoad() - 8NodeBrick_u_p_U " << getTag()
                       << ",load type " << type << " unknown\n";
        return -1;
    }
    // With rho zero the load is accepted and Q stays as it is; an unknown type has already been
    // refused.
    if (rho == 0.0)
        return 0;
    Work &w = work();
    // The load factor enters through w.accel, so the product with the mass goes into Q with factor
    // 1.0, and successive loads add up.
    bodyForceVector(loadFactor, w.accel);
    Q.addMatrixVector(1.0, getMass(), w.accel, 1.0);
    return 0;
}
