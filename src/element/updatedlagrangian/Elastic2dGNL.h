#ifndef TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_ELASTIC2DGNL_H
#define TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_ELASTIC2DGNL_H

// The linear elastic member of the updated-Lagrangian family: a plane
// beam-column of E, A and Iz, first order or (with its chord frame and the
// geometric stiffness of its committed axial force) second order, with a
// lumped mass rho A L / 2 at every dof. It is never transmitted.

#include "element/updatedlagrangian/UpdatedLagrangianBeam2D.h"

class Elastic2dGNL : public UpdatedLagrangianBeam2D {
public:
    Elastic2dGNL(int tag, double A, double E, double Iz, int nodeI, int nodeJ, bool linear = false,
                 double rho = 0.0);

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    void getLocalStiff(Matrix &K) override;
    void formLocalMass(Matrix &M) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double A, E, Iz;
    double rho;
};

#endif
