#ifndef TARVELIN_ELEMENT_GEOMETRY_CHORDGEOMETRY3D_H
#define TARVELIN_ELEMENT_GEOMETRY_CHORDGEOMETRY3D_H

// The fixed chord and local axes of a space frame element that the linear
// and the P-Delta spatial transformations share: the end nodes, the rigid
// joint offsets, the chord length and the rotation R whose rows are the
// local x, y and z axes. Local x runs along the chord; the user's vector in
// the local x-z plane fixes the rotation about it.
//
// Until the axes are first formed, row 2 of R holds that vector and rows 0
// and 1 are zero; afterwards row 2 is the local z axis, which defines the
// same plane, so a copy or a restored transformation forms the same axes.

class Node;
class Vector;
class Matrix;
class MessageStream;
class ObjectChannel;

class ChordGeometry3d {
public:
    ChordGeometry3d(const char *className, const Vector &xzPlaneVector, const Vector &offsetI,
                    const Vector &offsetJ);
    explicit ChordGeometry3d(const char *className); // no offsets, no nodes, no vector

    // Stores the nodes, fixes L and the local axes: 0, -1 for a null node,
    // -2 for a zero chord length, -3 when the x-z plane vector is parallel
    // to the chord (or zero).
    int initialize(Node *nodeI, Node *nodeJ);
    int getLocalAxes(Vector &xAxis, Vector &yAxis, Vector &zAxis);

    // The transformation matrix T = B A, 6 x 12, row by row.
    void formT(double T[6][12]) const;
    // ub = T ug for the displacements of the two nodes (6 entries each).
    void basicFromNodes(const Vector &uI, const Vector &uJ, Vector &ub) const;
    // Local translation of an offset end: R (u + theta x o).
    void localTranslation(const Vector &u, bool endI, double local[3]) const;
    // The global end forces (12) of local end forces pl (forces then moments
    // at I, then at J), with the offsets moving them to the nodes.
    void globalFromLocal(const double pl[12], Vector &pg) const;
    // The local end forces (forces then moments at I, then at J) of basic
    // forces q and member-load reactions p0.
    void localEndForces(const Vector &q, const Vector &p0, double pl[12]) const;
    // kg = T^T kb T (kb any 6 x 6 matrix).
    void globalStiffness(const Matrix &kb, Matrix &kg) const;
    // d(local y, or z, translation of end I minus that of end J)/d(ug).
    void differenceRow(int localAxis, double t[12]) const;

    void pointGlobalCoord(const Vector &localCoords, Vector &result) const;
    void pointGlobalDispl(double xi, const Vector &basicDisps, Vector &result) const;

    int send(int tag, int dbTag, int commitTag, ObjectChannel &channel, const char *failure) const;
    int recv(int &tag, int dbTag, int commitTag, ObjectChannel &channel, const char *failure);
    void printOffsets(MessageStream &s) const;

    // The offsets as 3-entry vectors (zero where there is none) and row 2
    // of R, which a copy takes as its x-z plane vector.
    void constructionVectors(Vector &xzPlane, Vector &offsetI, Vector &offsetJ) const;
    void copyStateTo(ChordGeometry3d &other) const;

    const char *className;
    Node *nodeI;
    Node *nodeJ;
    bool hasOffsetI;
    bool hasOffsetJ;
    double offsetI[3];
    double offsetJ[3];
    double R[3][3];
    double L;
};

#endif
