#ifndef TARVELIN_ELEMENT_GEOMETRY_CHORDGEOMETRY2D_H
#define TARVELIN_ELEMENT_GEOMETRY_CHORDGEOMETRY2D_H

// The fixed chord of a plane frame element that the linear and the P-Delta
// plane transformations share: the two end nodes, the rigid joint offsets
// that move the element ends away from the nodes, and the chord's length and
// direction, fixed when the element joins the model.
//
// Each transformation keeps one and words its messages with its own class
// name, which the geometry is given at construction.

class Node;
class Vector;
class Matrix;
class MessageStream;
class ObjectChannel;

class ChordGeometry2d {
public:
    // An offset of another size than 2 is refused with a message, and an
    // offset of zero length is no offset.
    ChordGeometry2d(const char *className, const Vector &offsetI, const Vector &offsetJ);
    explicit ChordGeometry2d(const char *className); // no offsets, no nodes

    // Stores the nodes (also null ones) and fixes L and the direction:
    // 0, -1 for a null node, -2 for a zero chord length.
    int initialize(Node *nodeI, Node *nodeJ);

    // ub = T ug for the displacements of the two nodes (3 entries each).
    void basicFromNodes(const Vector &uI, const Vector &uJ, Vector &ub) const;
    // The global end forces (6) of local end forces pl (axial, transverse,
    // moment at I, then at J), the offsets moving them to the nodes.
    void globalFromLocal(const double pl[6], Vector &pg) const;
    // kg = T^T kb T (kb any 3 x 3 matrix).
    void globalStiffness(const Matrix &kb, Matrix &kg) const;
    // d(transverse displacement of end I minus that of end J)/d(ug).
    void transverseDifferenceRow(double t[6]) const;
    // The transformation matrix, 3 x 6, row by row.
    void formT(double T[3][6]) const;

    // Local transverse displacement of each offset end from its node's
    // displacement (3 entries), and local axial displacement.
    double transverse(const Vector &u, bool endI) const;
    double axial(const Vector &u, bool endI) const;

    void pointGlobalCoord(const Vector &localCoords, Vector &result) const;
    void pointGlobalDispl(double xi, const Vector &basicDisps, Vector &result) const;

    // The 10-entry record of tag, length and offsets.
    int send(int tag, int dbTag, int commitTag, ObjectChannel &channel, const char *failure) const;
    int recv(int &tag, int dbTag, int commitTag, ObjectChannel &channel, const char *failure);
    void printOffsets(MessageStream &s) const;

    // The offsets as 2-entry vectors, zero where there is none.
    void offsetVectors(Vector &offsetI, Vector &offsetJ) const;

    const char *className;
    Node *nodeI;
    Node *nodeJ;
    bool hasOffsetI;
    bool hasOffsetJ;
    double offsetI[2];
    double offsetJ[2];
    double cosTheta;
    double sinTheta;
    double L;
};

#endif
