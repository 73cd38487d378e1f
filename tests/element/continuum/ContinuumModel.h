#ifndef TARVELIN_TESTS_ELEMENT_CONTINUUM_CONTINUUMMODEL_H
#define TARVELIN_TESTS_ELEMENT_CONTINUUM_CONTINUUMMODEL_H

// A small static model for the element tests: nodes and elements in a
// Domain, prescribed displacements and nodal loads, solved by Newton
// iterations on a dense system of the free dofs assembled straight from the
// elements' tangents and resisting forces. Small meshes only.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/Node.h"

class ContinuumModel {
public:
    // The Domain gives up its nodes and elements only when it is cleared.
    ~ContinuumModel() { domain.clearAll(); }

    Domain domain;

    void node(int tag, int ndof, double x, double y) {
        ASSERT_TRUE(domain.addNode(new Node(tag, ndof, x, y)));
    }
    void node(int tag, int ndof, double x, double y, double z) {
        ASSERT_TRUE(domain.addNode(new Node(tag, ndof, x, y, z)));
    }
    // The Domain takes no element on a node it lacks: such an element is
    // given the Domain by hand, so that its own handling of the missing node
    // can be seen, and is deleted with the model.
    void element(Element *e) {
        elements.push_back(e);
        const ID &tags = e->getNodeTags();
        for (int i = 0; i < tags.Size(); i++) {
            if (domain.getNode(tags(i)) == nullptr) {
                EXPECT_FALSE(domain.addElement(e));
                orphans.emplace_back(e);
                e->setDomain(&domain);
                return;
            }
        }
        ASSERT_TRUE(domain.addElement(e));
    }
    void fix(int nodeTag, int dof, double value = 0.0) { fixed[{nodeTag, dof}] = value; }
    void load(int nodeTag, int dof, double value) { loads[{nodeTag, dof}] += value; }
    double disp(int nodeTag, int dof) { return domain.getNode(nodeTag)->getTrialDisp()(dof); }

    // Newton iterations until the correction is negligible; the number of
    // iterations, or -1 when the elements fail or the iteration does not
    // converge.
    int solve(int maxIterations = 25) {
        number();
        for (auto &f : fixed) {
            Node *n = domain.getNode(f.first.first);
            n->setTrialDisp(f.second, f.first.second);
        }
        const int n = static_cast<int>(freeDofs.size());
        Matrix K(n, n);
        Vector r(n), du(n);
        for (int it = 1; it <= maxIterations; it++) {
            K.Zero();
            r.Zero();
            for (auto &l : loads) {
                auto found = index.find(l.first);
                if (found != index.end())
                    r(found->second) += l.second;
            }
            for (Element *e : elements) {
                if (e->update() != 0)
                    return -1;
                Matrix ke(e->getTangentStiff());
                Vector re(e->getResistingForce());
                const ID &tags = e->getNodeTags();
                const int perNode = e->getNumDOF() / tags.Size();
                for (int a = 0; a < tags.Size(); a++)
                    for (int i = 0; i < perNode; i++) {
                        auto row = index.find({tags(a), i});
                        if (row == index.end())
                            continue;
                        r(row->second) -= re(a * perNode + i);
                        for (int b = 0; b < tags.Size(); b++)
                            for (int j = 0; j < perNode; j++) {
                                auto col = index.find({tags(b), j});
                                if (col != index.end())
                                    K(row->second, col->second) +=
                                        ke(a * perNode + i, b * perNode + j);
                            }
                    }
            }
            if (K.Solve(r, du) != 0)
                return -1;
            double norm = 0.0, size = 0.0;
            for (int k = 0; k < n; k++) {
                Node *node = freeDofs[k].first;
                node->setTrialDisp(node->getTrialDisp()(freeDofs[k].second) + du(k),
                                   freeDofs[k].second);
                norm += du(k) * du(k);
                size += std::pow(node->getTrialDisp()(freeDofs[k].second), 2);
            }
            if (norm <= 1e-24 * (size + 1e-30))
                return it;
        }
        return -1;
    }

    void commit() {
        for (Element *e : elements)
            e->commitState();
    }

private:
    void number() {
        freeDofs.clear();
        index.clear();
        for (Element *e : elements) {
            const ID &tags = e->getNodeTags();
            const int perNode = e->getNumDOF() / tags.Size();
            for (int a = 0; a < tags.Size(); a++)
                for (int i = 0; i < perNode; i++) {
                    std::pair<int, int> key{tags(a), i};
                    if (fixed.count(key) || index.count(key))
                        continue;
                    index[key] = static_cast<int>(freeDofs.size());
                    freeDofs.push_back({domain.getNode(tags(a)), i});
                }
        }
    }

    std::vector<Element *> elements; // owned by the domain, or by orphans
    std::vector<std::unique_ptr<Element>> orphans;
    std::map<std::pair<int, int>, double> fixed;
    std::map<std::pair<int, int>, double> loads;
    std::vector<std::pair<Node *, int>> freeDofs;
    std::map<std::pair<int, int>, int> index;
};

// Compares an element's tangent with central differences of its resisting
// force about the nodes' current trial displacements (the materials are
// driven from their committed state each time).
inline void expectTangentIsForceDerivative(Element &e, double h, double relTol) {
    Node **nodes = e.getNodePtrs();
    const int numNodes = e.getNumNodes();
    const int perNode = e.getNumDOF() / numNodes;
    ASSERT_EQ(e.update(), 0);
    Matrix K(e.getTangentStiff());
    double scale = 0.0;
    for (int i = 0; i < K.noRows(); i++)
        for (int j = 0; j < K.noCols(); j++)
            scale = std::fmax(scale, std::fabs(K(i, j)));
    for (int b = 0; b < numNodes; b++)
        for (int j = 0; j < perNode; j++) {
            const double u0 = nodes[b]->getTrialDisp()(j);
            nodes[b]->setTrialDisp(u0 + h, j);
            e.update();
            Vector up(e.getResistingForce());
            nodes[b]->setTrialDisp(u0 - h, j);
            e.update();
            Vector down(e.getResistingForce());
            nodes[b]->setTrialDisp(u0, j);
            for (int i = 0; i < K.noRows(); i++)
                EXPECT_NEAR(K(i, b * perNode + j), (up(i) - down(i)) / (2 * h), relTol * scale)
                    << "entry " << i << "," << b * perNode + j;
        }
    e.update();
}

#endif
