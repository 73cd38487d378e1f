/*
 * Looks up the two nodes of a rigid link and passes them on only if they fit together. The lookups
 * come first because the later tests dereference both pointers. The first failed test writes its
 * message and ends the search with two nulls, so a caller needs to look at just one pointer.
 */
#include "domain/RigidLinkNodes.h"

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"

namespace rigidlink {

LinkNodes findNodes(Domain &theDomain, int nR, int nC, const char *prefix,
                    const char *retainedNode) {
    const LinkNodes none{nullptr, nullptr};
    Node *nodeR = theDomain.getNode(nR);
    if (nodeR == nullptr) {
        *consoleStream << prefix << "retained Node" << nR << "not in domain\n";
        return none;
    }
    Node *nodeC = theDomain.getNode(nC);
    if (nodeC == nullptr) {
        *consoleStream << prefix << "constrained Node" << nC << "not in domain\n";
        return none;
    }
    int dimR = nodeR->getCoords().Size();
    if (dimR != nodeC->getCoords().Size()) {
        *consoleStream << prefix << "mismatch in dimension "
                       << "between constrained Node " << nC << retainedNode << nR << "\n";
        return none;
    }
    int numDOF = nodeR->getNumDOF();
    if (numDOF != nodeC->getNumDOF()) {
        *consoleStream << prefix << "mismatch in numDOF "
                       << "between constrained Node " << nC << retainedNode << nR << "\n";
        return none;
    }
    // One comparison covers both nodes, as their counts are equal by now: 3 coordinates with 2
    // dofs are refused, 3 with 6 pass.
    if (numDOF < dimR) {
        *consoleStream << prefix << "numDOF at nodes " << nR << " and " << nC
                       << "must be >= dimension of problem\n";
        return none;
    }
    return {nodeR, nodeC};
}

} // namespace rigidlink
