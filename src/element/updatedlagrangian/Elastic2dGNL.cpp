#include "element/updatedlagrangian/Elastic2dGNL.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

Elastic2dGNL::Elastic2dGNL(int tag, double a, double e, double iz, int nodeI, int nodeJ,
                           bool isLinear, double density)
    : UpdatedLagrangianBeam2D(tag, classTags::element::notTransmitted, nodeI, nodeJ, isLinear),
      A(a), E(e), Iz(iz), rho(density) {}

void Elastic2dGNL::setDomain(Domain *theDomain) {
    UpdatedLagrangianBeam2D::setDomain(theDomain);
    // The mass follows the length found there.
    lumpedMass = rho * A * length / 2.0;
}

void Elastic2dGNL::getLocalStiff(Matrix &K) {
    K.Zero();
    double L = committedLength;
    if (L == 0.0)
        return;
    double EA = E * A / L;
    double EI = E * Iz;
    double k12 = 12.0 * EI / (L * L * L), k6 = 6.0 * EI / (L * L);
    double k4 = 4.0 * EI / L, k2 = 2.0 * EI / L;
    K(0, 0) = K(3, 3) = EA;
    K(0, 3) = K(3, 0) = -EA;
    K(1, 1) = K(4, 4) = k12;
    K(1, 4) = K(4, 1) = -k12;
    K(1, 2) = K(2, 1) = K(1, 5) = K(5, 1) = k6;
    K(2, 4) = K(4, 2) = K(4, 5) = K(5, 4) = -k6;
    K(2, 2) = K(5, 5) = k4;
    K(2, 5) = K(5, 2) = k2;
}

void Elastic2dGNL::formLocalMass(Matrix &M) {
    M.Zero();
    if (lumpedMass < 0.0) {
        if (massMessage.first())
            *consoleStream << "Elastic2dGNL::getMass - Distributed mass not implemented\n";
        return;
    }
    if (lumpedMass == 0.0)
        return;
    for (int i = 0; i < 6; i++)
        M(i, i) = lumpedMass;
}

void Elastic2dGNL::Print(MessageStream &s, int) {
    s << "\nElement No: " << getTag() << " type: Elastic2dGNL  iNode: " << nodeTags(0)
      << " jNode: " << nodeTags(1) << (linear ? "(1st-Order):\n" : "(2nd-Order):\n");
}

int Elastic2dGNL::sendSelf(int, ObjectChannel &) {
    *consoleStream << "WARNING (W_C_10) - Elastic2dGNL::sendSelf(..) [" << getTag() << "]\n"
                   << "method not implemented\n";
    return -1;
}

int Elastic2dGNL::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    *consoleStream << "WARNING (W_C_20) - Elastic2dGNL::recvSelf(..) [" << getTag() << "]\n"
                   << "method not implemented\n";
    return -1;
}
