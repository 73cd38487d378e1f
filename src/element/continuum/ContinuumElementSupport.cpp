#include "element/continuum/ContinuumElementSupport.h"

#include <cctype>
#include <cstdlib>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"

namespace continuum_support {

bool findNodes(Domain &domain, const ID &tags, Node **nodes, int numDOF) {
    const int n = tags.Size();
    bool fit = true;
    for (int i = 0; i < n; i++) {
        nodes[i] = domain.getNode(tags(i));
        if (nodes[i] == nullptr || (numDOF > 0 && nodes[i]->getNumDOF() != numDOF))
            fit = false;
    }
    if (!fit)
        for (int i = 0; i < n; i++)
            nodes[i] = nullptr;
    return fit;
}

int firstUnfitNode(Domain &domain, const ID &tags, int numDOF) {
    for (int i = 0; i < tags.Size(); i++) {
        Node *node = domain.getNode(tags(i));
        if (node == nullptr || (numDOF > 0 && node->getNumDOF() != numDOF))
            return i;
    }
    return -1;
}

void deformedCorners(Node *const *nodes, const int *order, int dims, float fact, Matrix &corners) {
    corners.Zero();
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
    while (std::isspace(static_cast<unsigned char>(*p)))
        p++;
    if (*p == '+' || *p == '-')
        p++;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    return static_cast<int>(std::strtol(word, nullptr, 10));
}

} // namespace continuum_support
