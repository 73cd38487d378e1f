#include "element/continuum/Brick.h"

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/BrickKernel.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"

namespace {

// The points whose s11 or s22 colour the corners of each face of
// brick_kernel::faces, in corner order. Note that with point p = 4i + 2j + k
// at (g_i, g_j, g_k) these are not the points nearest the corners: a stress
// that varies through the brick is shown on the faces in this listing.
const int faceMaterials[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 7, 4},
                                 {1, 2, 6, 5}, {0, 1, 5, 4}, {2, 3, 6, 7}};

} // namespace

Brick::Brick(int tag, int n1, int n2, int n3, int n4, int n5, int n6, int n7, int n8, NDMaterial &m,
             double b1, double b2, double b3)
    : BrickElementBase(tag, n1, n2, n3, n4, n5, n6, n7, n8, m, b1, b2, b3) {}

Brick::Brick() = default;

void Brick::Print(MessageStream &s, int flag) {
    if (flag == 2 && attached() && isComplete()) {
        s << "#Brick\n";
        for (Node *node : nodePointers) {
            const Vector &x = node->getCoords();
            const Vector &u = node->getDisp();
            s << "#NODE " << x(0) << " " << x(1) << " " << x(2) << " " << u(0) << " " << u(1) << " "
              << u(2) << "\n";
        }
        double stress[6] = {0, 0, 0, 0, 0, 0}, strain[6] = {0, 0, 0, 0, 0, 0};
        for (NDMaterial *m : materialPointers) {
            const Vector &sig = m->getCommittedStress();
            for (int k = 0; k < 6; k++)
                stress[k] += sig(k);
        }
        for (NDMaterial *m : materialPointers) {
            const Vector &eps = m->getCommittedStrain();
            for (int k = 0; k < 6; k++)
                strain[k] += eps(k);
        }
        s << "#AVERAGE_STRESS ";
        for (double v : stress)
            s << v / 8.0 << " ";
        s << "\n";
        s << "#AVERAGE_STRAIN ";
        for (double v : strain)
            s << v / 8.0 << " ";
        s << "\n";
        return;
    }
    s << getTag();
    for (int a = 0; a < 8; a++)
        s << " " << connectedExternalNodes(a);
    s << "\n";
}

// Modes 1 and 2 colour each face by s11 or s22 of four of the points, as
// listed in faceMaterials; drawn at the committed displacements. An element
// without its nodes or materials draws nothing.
int Brick::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (!attached() || !isComplete())
        return 0;
    static Matrix corners(4, 3);
    static Vector values(4);
    const bool coloured = displayMode == 1 || displayMode == 2;
    int result = 0;
    for (int f = 0; f < 6; f++) {
        for (int i = 0; i < 4; i++)
            values(i) = coloured
                            ? materialPointers[faceMaterials[f][i]]->getStress()(displayMode - 1)
                            : 1.0;
        continuum_support::deformedCorners(nodePointers, brick_kernel::faces[f], 3, fact, corners);
        result += viewer.drawPolygon(corners, values);
    }
    return result;
}
