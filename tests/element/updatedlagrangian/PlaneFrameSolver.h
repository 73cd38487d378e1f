#ifndef TARVELIN_TESTS_ELEMENT_UPDATEDLAGRANGIAN_PLANEFRAMESOLVER_H
#define TARVELIN_TESTS_ELEMENT_UPDATEDLAGRANGIAN_PLANEFRAMESOLVER_H

// A small plane-frame model for the element tests: nodes of three dofs, the
// elements under test, and a Newton solve of one step in which every free
// dof is either loaded or given a displacement, so that a collapse plateau
// can be followed past its peak without the analysis framework.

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

struct Model : Domain {
    ~Model() override { clearAll(); }
};

class PlaneFrame {
public:
    void node(int tag, double x, double y) {
        Node *n = new Node(tag, 3, x, y);
        model.addNode(n);
        nodes.push_back(n);
    }
    void element(Element *e) {
        model.addElement(e);
        elements.push_back(e);
    }
    // The dof (node, 0 ux | 1 uy | 2 rz) is free; loaded by default.
    void free(int nodeTag, int dof) { freeDofs.push_back({nodeTag, dof}); }
    void load(int nodeTag, int dof, double value) { loads[{nodeTag, dof}] = value; }
    void displace(int nodeTag, int dof, double value) { imposed[{nodeTag, dof}] = value; }

    // Newton on the free dofs until the unbalance is below tol; true when
    // it converged. The state is committed when commit is set.
    bool solve(bool commit = true, double tol = 1e-9, int maxIterations = 50) {
        for (auto &fixed : imposed)
            setDisp(fixed.first.first, fixed.first.second, fixed.second);
        int n = static_cast<int>(freeDofs.size());
        std::vector<std::pair<int, int>> unknowns;
        for (auto &d : freeDofs)
            if (!imposed.count(d))
                unknowns.push_back(d);
        int m = static_cast<int>(unknowns.size());
        (void)n;
        bool converged = false;
        for (int it = 0; it < maxIterations; it++) {
            for (Element *e : elements)
                if (e->update() != 0)
                    return false;
            Vector r(m);
            Matrix K(m, m);
            for (int i = 0; i < m; i++) {
                auto found = loads.find(unknowns[i]);
                r(i) = found != loads.end() ? found->second : 0.0;
            }
            for (Element *e : elements) {
                const ID &tags = e->getNodeTags();
                const Vector &P = e->getResistingForce();
                Vector force(P);
                const Matrix &Ke = e->getTangentStiff();
                Matrix stiffness(Ke);
                for (int a = 0; a < 6; a++) {
                    int ia = index(unknowns, tags(a / 3), a % 3);
                    if (ia < 0)
                        continue;
                    r(ia) -= force(a);
                    for (int b = 0; b < 6; b++) {
                        int ib = index(unknowns, tags(b / 3), b % 3);
                        if (ib >= 0)
                            K(ia, ib) += stiffness(a, b);
                    }
                }
            }
            if (r.Norm() < tol) {
                converged = true;
                break;
            }
            Vector du(m);
            if (K.Solve(r, du) != 0)
                return false;
            for (int i = 0; i < m; i++)
                setDisp(unknowns[i].first, unknowns[i].second,
                        disp(unknowns[i].first, unknowns[i].second) + du(i));
        }
        if (converged && commit) {
            for (Node *node : nodes)
                node->commitState();
            for (Element *e : elements)
                e->commitState();
        }
        return converged;
    }

    double disp(int nodeTag, int dof) { return find(nodeTag)->getTrialDisp()(dof); }
    void setDisp(int nodeTag, int dof, double value) { find(nodeTag)->setTrialDisp(value, dof); }
    // The resisting force of the whole model at a dof.
    double force(int nodeTag, int dof) {
        double sum = 0.0;
        for (Element *e : elements) {
            const ID &tags = e->getNodeTags();
            for (int end = 0; end < 2; end++)
                if (tags(end) == nodeTag)
                    sum += e->getResistingForce()(3 * end + dof);
        }
        return sum;
    }

    Model model;

private:
    Node *find(int tag) { return model.getNode(tag); }
    static int index(const std::vector<std::pair<int, int>> &list, int tag, int dof) {
        for (size_t i = 0; i < list.size(); i++)
            if (list[i].first == tag && list[i].second == dof)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<Node *> nodes;
    std::vector<Element *> elements;
    std::vector<std::pair<int, int>> freeDofs;
    std::map<std::pair<int, int>, double> loads;
    std::map<std::pair<int, int>, double> imposed;
};

#endif
