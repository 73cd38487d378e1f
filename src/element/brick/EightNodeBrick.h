#ifndef TARVELIN_ELEMENT_BRICK_EIGHTNODEBRICK_H
#define TARVELIN_ELEMENT_BRICK_EIGHTNODEBRICK_H

// The 8-node tensor brick: trilinear displacements, 2 x 2 x 2 Gauss points
// (see TensorBrick for what it shares with the 20-node brick). Its initial
// stiffness is the tangent at its first request, kept from then on. Besides
// forces and stiffness it answers the points' stresses, plastic strains,
// p-q values and positions.

#include "element/brick/TensorBrick.h"

class EightNodeBrick : public TensorBrick {
public:
    // p is not used (the parser passes 0.0).
    EightNodeBrick(int tag, int node1, int node2, int node3, int node4, int node5, int node6,
                   int node7, int node8, NDMaterial *material, double b1, double b2, double b3,
                   double rho, double p);
    EightNodeBrick(); // a blank brick for the object broker
    ~EightNodeBrick() override;

    void Print(MessageStream &s, int flag = 0) override;

    const Matrix &getInitialStiff() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    Work &work() const override;

private:
    Matrix *Ki;
};

#endif
