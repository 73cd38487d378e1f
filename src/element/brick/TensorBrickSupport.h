#ifndef TARVELIN_ELEMENT_BRICK_TENSORBRICKSUPPORT_H
#define TARVELIN_ELEMENT_BRICK_TENSORBRICKSUPPORT_H

// What the displacement tensor bricks (TensorBrick) and the u-p-U bricks
// (UpUBrick) do alike with their nodes: finding them and checking their
// shape when they join a Domain, and drawing their edges.

class BrickGeometry;
class Domain;
class DomainItem;
class ID;
class Node;
class Renderer;

namespace tensor_brick_support {

// Looks up the numNodes nodes of `tags`. When all exist with numDOF dofs
// and three coordinates the brick joins the domain; its geometry is then
// computed from them. True when that succeeds. Otherwise the brick's
// message is written (nodeNotFound follows "(tag: <tag>" when a node is
// missing) and, for a node that is missing, of another dof count or not
// in space, the brick stays outside the Domain, which refuses it.
bool findNodes(DomainItem &brick, Domain &domain, const ID &tags, int numNodes, int numDOF,
               Node **nodes, BrickGeometry &geometry, const char *name, int tag,
               const char *nodeNotFound);

// The twelve edges between the corner nodes at their coordinates plus fact
// times the committed displacements; the sum of the drawing results.
int drawEdges(Renderer &renderer, Node *const nodes[8], float fact);

} // namespace tensor_brick_support

#endif
