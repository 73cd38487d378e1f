/*
 * Supplies the two things BbarBrick does not take from its base template: a text listing and a
 * drawing of its faces. Both read what the base holds, namely the node tags, node pointers and
 * materials, and neither changes the element's state.
 */
#include "element/continuum/BbarBrick.h"

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/BrickKernel.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"

BbarBrick::BbarBrick(int tag, int n1, int n2, int n3, int n4, int n5, int n6, int n7, int n8,
                     NDMaterial &m, double b1, double b2, double b3)
    : BrickElementBase(tag, n1, n2, n3, n4, n5, n6, n7, n8, m, b1, b2, b3) {}

BbarBrick::BbarBrick() = default;

void BbarBrick::Print(MessageStream &s, int flag) {
    s << "\n";
    s << "Volume/Pressure Eight Node BbarBrick \n";
    s << "Element Number: " << getTag() << "\n";
    for (int a = 0; a < 8; a++)
        s << "Node " << a + 1 << " : " << connectedExternalNodes(a) << "\n";
    s << "Material Information : \n ";
    // The eight points hold copies of one material, so the first stands for them. It is null on a
    // blank brick and after a failed copy.
    if (materialPointers[0] != nullptr)
        materialPointers[0]->Print(s, flag);
    s << "\n";
}

// Drawn at the committed displacements; an element without its nodes draws
// nothing.
int BbarBrick::displaySelf(Renderer &viewer, int, float fact) {
    if (!attached())
        return 0;
    // Static storage is reused by later calls, so the corners must be refilled for each face
    // before it is drawn.
    static Matrix corners(4, 3);
    static Vector values(4);
    for (int i = 0; i < 4; i++)
        values(i) = 1.0;
    int result = 0;
    for (int f = 0; f < 6; f++) {
        continuum_support::deformedCorners(nodePointers, brick_kernel::faces[f], 3, fact, corners);
        result += viewer.drawPolygon(corners, values);
    }
    return result;
}
