#ifndef TARVELIN_ELEMENT_CONTINUUM_BBARBRICK_H
#define TARVELIN_ELEMENT_CONTINUUM_BBARBRICK_H

// The eight-node hexahedron with the B-bar treatment of the volumetric
// strain: the dilatation of every strain-displacement block is replaced by
// its element average, so nearly incompressible materials do not lock.
// Nodes, points, materials, mass and body forces as in Brick.
//
// The element attaches only when its eight nodes exist with three dofs
// each. Every force or stiffness request sets the points' trial strains
// from the nodes' trial displacements; update() does so too, so that a
// failing material fails the analysis step. Results live in storage shared
// by every BbarBrick: valid until the next call on any of them.
// The frame it shares with Brick is BrickElementBase.

#include "element/continuum/BrickElementBase.h"

class BbarBrick : public BrickElementBase<BbarBrickTraits> {
public:
    // A failed "ThreeDimensional" copy leaves the element without materials
    // (isComplete() false), with the message written.
    BbarBrick(int tag, int node1, int node2, int node3, int node4, int node5, int node6, int node7,
              int node8, NDMaterial &material, double b1 = 0.0, double b2 = 0.0, double b3 = 0.0);
    BbarBrick(); // a blank brick for the object broker

    void Print(MessageStream &s, int flag = 0) override;
    // The six faces at the committed displacements times fact, every corner
    // valued 1.0 whatever the mode; the sum of the six drawing results.
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;
};

#endif
