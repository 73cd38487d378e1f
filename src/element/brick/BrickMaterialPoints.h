#ifndef TARVELIN_ELEMENT_BRICK_BRICKMATERIALPOINTS_H
#define TARVELIN_ELEMENT_BRICK_BRICKMATERIALPOINTS_H

// The integration points of a tensor brick with their own material
// copies, and the way the brick drives them. A point's strain follows from
// the nodes' trial displacements: at every state determination the
// material goes back to its committed state and takes the whole strain
// increment since then, B (u_trial - u_committed), where its committed
// strain is the one it held at the element's last commit and u_committed
// the nodes' displacements the element committed with (its own record: the
// domain commits the nodes before the elements). A path-dependent
// material thus integrates each step from its converged state, a material
// without a committed state (elastic ones) lands on the same total strain,
// and asking for the forces twice gives the same answer.
//
// The determination is skipped while the nodes' trial displacements are
// those it last saw; a commit, a revert or a reset starts afresh.

#include <vector>

#include "tensor/straintensor.h"

class BrickGeometry;
class GaussPoint3D;
class NDMaterial;
class Node;

class BrickMaterialPoints {
public:
    // One record per point of the geometry, each with a copy of the
    // material; a null material gives points without materials.
    BrickMaterialPoints(const BrickGeometry &geometry, NDMaterial *material);
    ~BrickMaterialPoints();

    BrickMaterialPoints(const BrickMaterialPoints &) = delete;
    BrickMaterialPoints &operator=(const BrickMaterialPoints &) = delete;

    // True when every point has its material.
    bool complete() const;
    int numPoints() const { return static_cast<int>(points.size()); }
    GaussPoint3D *point(int g) const { return points[static_cast<std::size_t>(g)]; }
    NDMaterial *material(int g) const;

    // Brings every point to the strain of the nodes' trial displacements
    // (the first three dofs of each node): the number of points whose
    // material refused its increment, each reported with `failure`, the
    // element's tag and `failureEnd`.
    int determine(const BrickGeometry &geometry, Node *const *nodes, const char *failure,
                  int elementTag, const char *failureEnd = "), not converged\n");

    // Forgets the last determination (after the nodes were set back, or a
    // material was replaced).
    void invalidate() { current = false; }

    // Takes the nodes' committed displacements as the element's start, the
    // first time the element finds its nodes.
    void attach(const BrickGeometry &geometry, Node *const *nodes);

    // Commits the materials at the displacements of the last determination.
    int commitState();
    int revertToLastCommit();
    int revertToStart();

    // The committed and starting strains of every point and the committed
    // and starting displacements, packedSize() numbers, for the element's
    // persistence.
    int packedSize() const;
    void pack(double *values) const;
    void unpack(const double *values);

    // Replaces the material of point g (for receiving from a channel);
    // the point owns it.
    void replaceMaterial(int g, NDMaterial *material);

private:
    std::vector<GaussPoint3D *> points;
    std::vector<double> committedStrain; // 9 a point
    std::vector<double> startStrain;     // 9 a point
    std::vector<double> seenTrial;       // the nodes' trial displacements last determined
    std::vector<double> committedDisp;   // 3 a node
    std::vector<double> startDisp;       // 3 a node
    bool attachedOnce;
    bool current;
    int lastFailures;
};

#endif
