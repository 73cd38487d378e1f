#ifndef TARVELIN_ELEMENT_TRUSS_FTRUSS_H
#define TARVELIN_ELEMENT_TRUSS_FTRUSS_H

// The plane two-node truss of the Skelm element library: area A, modulus E
// and density rho, in models of 2 dimensions with 2 dofs per node.

#include "element/truss/fElement.h"

class fTruss : public fElement {
public:
    fTruss(int tag, int node1, int node2, double A, double E, double rho);
};

#endif
