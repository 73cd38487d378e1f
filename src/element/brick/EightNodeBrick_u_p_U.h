#ifndef TARVELIN_ELEMENT_BRICK_EIGHTNODEBRICK_U_P_U_H
#define TARVELIN_ELEMENT_BRICK_EIGHTNODEBRICK_U_P_U_H

// The 8-node u-p-U brick of saturated soil (see UpUBrick): 56 dofs,
// 2 x 2 x 2 Gauss points. Self-weight loads reach the solid with
// (1 - n) rho_s and the fluid with n rho_f.

#include "element/brick/UpUBrick.h"

class EightNodeBrick_u_p_U : public UpUBrick {
public:
    // pressure is stored and not used (the parser passes 0.0).
    EightNodeBrick_u_p_U(int tag, int node1, int node2, int node3, int node4, int node5, int node6,
                         int node7, int node8, NDMaterial *material, double bforce1, double bforce2,
                         double bforce3, double porosity, double alpha, double solidDensity,
                         double fluidDensity, double permeability_in_x_dir,
                         double permeability_in_y_dir, double permeability_in_z_dir,
                         double solid_bulk_modulus, double fluid_bulk_modulus, double pressure);
    EightNodeBrick_u_p_U(); // a blank brick for the object broker
    ~EightNodeBrick_u_p_U() override;

    int addLoad(ElementalLoad *theLoad, double loadFactor) override;

protected:
    Work &work() const override;
};

#endif
