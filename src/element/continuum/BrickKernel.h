#ifndef TARVELIN_ELEMENT_CONTINUUM_BRICKKERNEL_H
#define TARVELIN_ELEMENT_CONTINUUM_BRICKKERNEL_H

// The integration shared by the eight-node bricks (Brick and BbarBrick):
// the 2 x 2 x 2 Gauss points, the shape functions saved per point, the
// strain-displacement blocks (pointwise, or with the volume-averaged
// dilatation of the B-bar brick), and the loops that set the points' trial
// strains and assemble the residual, the stiffness and the consistent mass.
// Each brick class keeps its own Work, shared by all its elements.

#include "core/Matrix.h"
#include "core/Vector.h"

class Node;
class NDMaterial;

namespace brick_kernel {

// What the integration takes from the geometry alone: each brick keeps its
// own (2.4 kB).
struct Points {
    double shp[8][4][8];  // per point: dN/dx, dN/dy, dN/dz, N of the 8 nodes
    double dV[8];         // per point: detJ times the weight
    double average[4][8]; // the volume average of shp (the B-bar brick)
    double volume;        //
};

struct Work {
    double B[8][6][3];  // the blocks of the current point
    double DB[8][6][3]; // the tangent times each block
    Matrix K{24, 24};
    Vector P{24};
    Matrix M{24, 24};
    Vector PIncInertia{24};
    Vector accel{24};
    Vector strain{6};
};

// The kind of strain-displacement block.
enum class Blocks { pointwise, averagedDilatation };

// The shape functions and volume weights of the eight points on the nodes'
// coordinates (with their volume average when asked).
void evaluatePoints(Points &points, Node *const nodes[8], bool average);

// Sets the eight points' trial strains from the nodes' trial displacements
// and forms nothing else; the sum of the materials' trial results.
int setTrialStrains(Work &w, const Points &points, Node *const nodes[8],
                    NDMaterial *const materials[8], Blocks kind);

// Sets the eight points' trial strains from the nodes' trial displacements
// and forms the residual (with the body forces b) and, with `tangent`, the
// stiffness. With `initial` no strain is set, no residual formed, and the
// stiffness comes from the initial tangents. The sum of the materials'
// trial results.
int stiffnessAndResidual(Work &w, const Points &points, Node *const nodes[8],
                         NDMaterial *const materials[8], const double b[3], Blocks kind,
                         bool tangent, bool initial);

// The consistent mass (mass), and the inertia forces of the trial
// accelerations added to the residual (forces). The mass is left as it was
// when only the forces are asked for.
void inertia(Work &w, const Points &points, Node *const nodes[8], NDMaterial *const materials[8],
             bool mass, bool forces);

// The six faces of a brick, as 0-based corner nodes, for displays.
extern const int faces[6][4];

} // namespace brick_kernel

#endif
