#ifndef TARVELIN_ELEMENT_BRICK_TWENTYNODEBRICK_U_P_U_H
#define TARVELIN_ELEMENT_BRICK_TWENTYNODEBRICK_U_P_U_H

// The 20-node u-p-U brick of saturated soil (see UpUBrick): 140 dofs,
// 3 x 3 x 3 Gauss points. It takes no element loads: every load, the
// self-weight included, is refused with a message.

#include "element/brick/UpUBrick.h"

class TwentyNodeBrick_u_p_U : public UpUBrick {
public:
    // pressure is stored and not used (the parser passes 0.0).
    TwentyNodeBrick_u_p_U(int tag, int node1, int node2, int node3, int node4, int node5, int node6,
                          int node7, int node8, int node9, int node10, int node11, int node12,
                          int node13, int node14, int node15, int node16, int node17, int node18,
                          int node19, int node20, NDMaterial *material, double bforce1,
                          double bforce2, double bforce3, double porosity, double alpha,
                          double solidDensity, double fluidDensity, double permeability_in_x_dir,
                          double permeability_in_y_dir, double permeability_in_z_dir,
                          double solid_bulk_modulus, double fluid_bulk_modulus, double pressure);
    TwentyNodeBrick_u_p_U(); // a blank brick for the object broker
    ~TwentyNodeBrick_u_p_U() override;

    int addLoad(ElementalLoad *theLoad, double loadFactor) override;

protected:
    Work &work() const override;
};

#endif
