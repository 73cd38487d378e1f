/*
 * Checks an element's nodes before it attaches, and serves two small needs besides: the corners to
 * draw and the number in a word. findNodes and firstUnfitNode apply the same test, fits; the first
 * fills the caller's pointers and can write a message, the second only gives a position. No state
 * is kept between calls.
 */
#include "element/continuum/ContinuumElementSupport.h"

#include <cctype>
#include <cstdlib>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"

namespace continuum_support {

namespace {

// The null test must come first, since the other two read the node.
bool fits(const Node *node, int numDOF, int numCoords) {
    return node != nullptr && (numDOF <= 0 || node->getNumDOF() == numDOF) &&
           (numCoords <= 0 || node->getCoords().Size() == numCoords);
}

} // namespace

bool findNodes(Domain &domain, const ID &tags, Node **nodes, int numDOF, int numCoords,
               const char *className, int tag) {
    const int n = tags.Size();
    int bad = -1;
    // The loop goes on past a misfit, while the test on bad keeps the first one for the message.
    // An empty tag list leaves bad at -1 and succeeds.
    for (int i = 0; i < n; i++) {
        nodes[i] = domain.getNode(tags(i));
        if (bad < 0 && !fits(nodes[i], numDOF, numCoords))
            bad = i;
    }
    if (bad < 0)
        return true;
    if (className != nullptr) {
        const Node *node = nodes[bad];
        *consoleStream << className << "::setDomain - element " << tag << ": node " << tags(bad);
        if (node == nullptr)
            *consoleStream << " does not exist\n";
        else if (numDOF > 0 && node->getNumDOF() != numDOF)
            *consoleStream << " has " << node->getNumDOF() << " dofs, the element needs " << numDOF
                           << "\n";
        else
            *consoleStream << " has " << node->getCoords().Size()
                           << " coordinates, the element needs " << numCoords << "\n";
    }
    // No partial set is left, so an element can test one pointer to learn whether it is attached.
    for (int i = 0; i < n; i++)
        nodes[i] = nullptr;
    return false;
}

int firstUnfitNode(Domain &domain, const ID &tags, int numDOF, int numCoords) {
    for (int i = 0; i < tags.Size(); i++)
        if (!fits(domain.getNode(tags(i)), numDOF, numCoords))
            return i;
    return -1;
}

void deformedCorners(Node *const *nodes, const int *order, int dims, float fact, Matrix &corners) {
    corners.Zero();
    // The caller's row count sets how many nodes are read. With x = 2, u = 0.1 and fact = 10 the
    // drawn coordinate is 3.
    for (int r = 0; r < corners.noRows(); r++) {
        Node *node = nodes[order != nullptr ? order[r] : r];
        const Vector &x = node->getCoords();
        const Vector &u = node->getDisp();
        for (int i = 0; i < dims && i < corners.noCols(); i++) {
            const double xi = i < x.Size() ? x(i) : 0.0;
            const double ui = i < u.Size() ? u(i) : 0.0;
            corners(r, i) = xi + fact * ui;
        }
    }
}

int pointNumber(const char *word) {
    if (word == nullptr)
        return 0;
    const char *p = word;
    // The cast matters: isspace and isdigit are undefined for negative char values.
    while (std::isspace(static_cast<unsigned char>(*p)))
        p++;
    if (*p == '+' || *p == '-')
        p++;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    // strtol reads from the start of the word again, so the sign counts: "+2x" gives 2 and "-3"
    // gives -3. The result is not checked against any number of points.
    return static_cast<int>(std::strtol(word, nullptr, 10));
}

} // namespace continuum_support
