#ifndef TARVELIN_ELEMENT_BRICK_TWENTYNODEBRICK_H
#define TARVELIN_ELEMENT_BRICK_TWENTYNODEBRICK_H

// The 20-node (serendipity) tensor brick: quadratic displacements, 3 x 3 x 3
// Gauss points (see TensorBrick). Its initial stiffness is its current
// tangent. Besides forces, stiffness, stresses, plastic strains and point
// positions it answers "PileM": taking the element as a piece of a vertical
// pile along z, the vertical stress at every point and the bending moment
// of that stress about an axis parallel to y.

#include "element/brick/TensorBrick.h"

class TwentyNodeBrick : public TensorBrick {
public:
    // p is not used (the parser passes 0.0).
    TwentyNodeBrick(int tag, int node1, int node2, int node3, int node4, int node5, int node6,
                    int node7, int node8, int node9, int node10, int node11, int node12, int node13,
                    int node14, int node15, int node16, int node17, int node18, int node19,
                    int node20, NDMaterial *material, double b1, double b2, double b3, double rho,
                    double p);
    TwentyNodeBrick(); // a blank brick for the object broker
    ~TwentyNodeBrick() override;

    void Print(MessageStream &s, int flag = 0) override;

    const Matrix &getInitialStiff() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

protected:
    Work &work() const override;

private:
    const Vector &pileMoment();
};

#endif
