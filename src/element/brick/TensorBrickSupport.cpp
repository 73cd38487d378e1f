/*
 * Gathers a brick's nodes from its Domain, decides whether they can carry the element, computes
 * the geometry from them and draws the twelve edges. findNodes fills the node array that drawEdges
 * later reads, so drawing needs a brick whose nodes were all found. Neither function keeps state
 * of its own.
 */
#include "element/brick/TensorBrickSupport.h"

#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/DomainItem.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/brick/BrickGeometry.h"
#include "element/brick/BrickShapeFunctions.h"

namespace tensor_brick_support {

namespace {

// The twelve edges between the corner nodes (1-based), as drawn.
const int edges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                          {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};

} // namespace

// The nodes array is filled to its end even when a tag is missing, so it may hold null entries
// after a false result. The base setDomain is called by its qualified name because
// UpUBrick::setDomain calls this function, and a virtual call would come straight back here.
bool findNodes(DomainItem &brick, Domain &domain, const ID &tags, int numNodes, int numDOF,
               Node **nodes, BrickGeometry &geometry, const char *name, int tag,
               const char *nodeNotFound) {
    bool found = true, fits = true;
    int flat = -1; // a node without three coordinates
    for (int K = 0; K < numNodes; K++) {
        nodes[K] = domain.getNode(tags(K));
        if (nodes[K] == nullptr)
            found = false;
        else if (nodes[K]->getNumDOF() != numDOF)
            fits = false;
        else if (flat < 0 && nodes[K]->getCoords().Size() != 3)
            flat = K;
    }
    // Nodes the brick cannot be built on leave it outside the Domain, which
    // refuses it; a node order that turns it inside out is the parser's to
    // refuse.
    if (found && fits && flat < 0)
        brick.DomainItem::setDomain(&domain);
    // Only one message is written, by rank: a missing node hides a wrong dof count, which in turn
    // hides a node without three coordinates.
    if (!found) {
        *consoleStream << "FATAL ERROR " << name << " (tag: " << tag << nodeNotFound;
        return false;
    }
    if (!fits) {
        *consoleStream << "FATAL ERROR " << name << " (tag: " << tag
                       << "), has differing number of DOFs at its nodes\n";
        return false;
    }
    if (flat >= 0) {
        *consoleStream << name << " (tag: " << tag << "): node " << tags(flat) << " has "
                       << nodes[flat]->getCoords().Size() << " coordinates, the element needs 3\n";
        return false;
    }
    // A result of zero or more is the 0-based index of the failing point, hence bad + 1: index 0
    // is reported as Gauss point 1.
    const int bad = geometry.compute(nodes);
    if (bad >= 0) {
        *consoleStream << name << " (tag: " << tag
                       << "): the Jacobian is not positive at Gauss point " << bad + 1
                       << "; the element needs " << brick_shape::expectedNodeOrder(numNodes)
                       << "\n";
        return false;
    }
    return true;
}

int drawEdges(Renderer &renderer, Node *const nodes[8], float fact) {
    Vector v[8] = {Vector(3), Vector(3), Vector(3), Vector(3),
                   Vector(3), Vector(3), Vector(3), Vector(3)};
    for (int K = 0; K < 8; K++) {
        const Vector &x = nodes[K]->getCoords();
        const Vector &u = nodes[K]->getDisp();
        for (int i = 0; i < 3; i++)
            v[K](i) = x(i) + fact * u(i);
    }
    int result = 0;
    // The table counts nodes from 1 and v counts from 0, so the edge {8, 5} joins v[7] and v[4].
    for (const auto &edge : edges)
        result += renderer.drawLine(v[edge[0] - 1], v[edge[1] - 1], 1.0, 1.0, 1, 1);
    return result;
}

} // namespace tensor_brick_support
