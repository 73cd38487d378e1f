#ifndef TARVELIN_ELEMENT_CONTINUUM_BRICK_H
#define TARVELIN_ELEMENT_CONTINUUM_BRICK_H

// The standard displacement-based eight-node hexahedron: trilinear
// displacements, full 2 x 2 x 2 Gauss integration with one "ThreeDimensional"
// material copy per point, a constant body force per unit volume and the
// consistent mass.
//
// The element attaches only when its eight nodes exist with three dofs
// each. Every force or stiffness request sets the points' trial strains
// from the nodes' trial displacements; update() does so too, so that a
// failing material fails the analysis step. Results live in storage shared
// by every Brick: valid until the next call on any of them.
// The frame it shares with BbarBrick is BrickElementBase.

#include "element/continuum/BrickElementBase.h"

class Brick : public BrickElementBase<BrickTraits> {
public:
    // A failed "ThreeDimensional" copy leaves the element without materials
    // (isComplete() false), with the message written.
    Brick(int tag, int node1, int node2, int node3, int node4, int node5, int node6, int node7,
          int node8, NDMaterial &material, double b1 = 0.0, double b2 = 0.0, double b3 = 0.0);
    Brick(); // a blank brick for the object broker

    void Print(MessageStream &s, int flag = 0) override;
    // The six faces at the committed displacements times fact, valued 1.0
    // except in modes 1 and 2, where the faces show the trial s11 or s22 of
    // their listed points; the sum of the six drawing results.
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;
};

#endif
