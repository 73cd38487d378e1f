#ifndef TARVELIN_TESTS_ELEMENT_FRAME_CANTILEVERSUPPORT_H
#define TARVELIN_TESTS_ELEMENT_FRAME_CANTILEVERSUPPORT_H

// A plane cantilever fixed at node 1 (x = 0) with its free end at node n,
// driven by hand the way an analysis drives it: trial displacements on the
// free nodes, update, resisting force and tangent, a Newton correction on
// the free dofs, commit. The tests read loads and displacements off it.

#include <cmath>
#include <vector>

#include "FrameTestSupport.h"
#include "domain/Element.h"

// The cantilever of the frame examples: L = 120, E = 29000, A = 10, I = 100.
namespace cantilever {
const double L = 120.0, E = 29000.0, A = 10.0, I = 100.0;
const double tipDeflection = L * L * L / (3.0 * E * I); // 0.198621 under a unit tip load
} // namespace cantilever

class PlaneCantilever {
public:
    // nodes at x = 0, L/m, ..., L; the elements join them in order.
    explicit PlaneCantilever(int numElements, double length = cantilever::L)
        : numElements(numElements) {
        for (int i = 0; i <= numElements; i++)
            model.addNode(new Node(i + 1, 3, length * i / numElements, 0.0));
    }

    void add(Element *element) {
        EXPECT_TRUE(model.addElement(element));
        elements.push_back(element);
    }

    int numFree() const { return 3 * numElements; }

    // The global vector of the free dofs (nodes 2..n) of every element's
    // resisting force.
    Vector resisting() {
        Vector R(numFree());
        for (int e = 0; e < numElements; e++) {
            const Vector &r = elements[e]->getResistingForce();
            for (int k = 0; k < 6; k++) {
                int dof = 3 * e + k - 3;
                if (dof >= 0)
                    R(dof) += r(k);
            }
        }
        return R;
    }

    Matrix tangent() {
        Matrix K(numFree(), numFree());
        for (int e = 0; e < numElements; e++) {
            const Matrix &k = elements[e]->getTangentStiff();
            for (int a = 0; a < 6; a++)
                for (int b = 0; b < 6; b++) {
                    int i = 3 * e + a - 3, j = 3 * e + b - 3;
                    if (i >= 0 && j >= 0)
                        K(i, j) += k(a, b);
                }
        }
        return K;
    }

    void setFree(const Vector &u) {
        for (int n = 1; n <= numElements; n++) {
            Vector un(3);
            for (int k = 0; k < 3; k++)
                un(k) = u(3 * (n - 1) + k);
            model.getNode(n + 1)->setTrialDisp(un);
        }
    }

    bool updateAll() {
        bool ok = true;
        for (Element *e : elements)
            ok = e->update() == 0 && ok;
        return ok;
    }

    // Newton on the free dofs for the loads F; true when the unbalance
    // fell below tol.
    bool solve(const Vector &F, int maxIterations = 50, double tol = 1e-9) {
        for (int it = 0; it < maxIterations; it++) {
            if (!updateAll())
                return false;
            Vector r = F;
            r -= resisting();
            if (r.Norm() < tol)
                return true;
            Vector du(numFree());
            tangent().Solve(r, du);
            u += du;
            setFree(u);
        }
        return false;
    }

    // Newton with the tip's transverse displacement prescribed and no other
    // load; the tip load is the reaction there.
    bool pushTip(double tipDisplacement, int maxIterations = 100, double tol = 1e-8) {
        int tip = numFree() - 2;
        u(tip) = tipDisplacement;
        setFree(u);
        for (int it = 0; it < maxIterations; it++) {
            if (!updateAll())
                return false;
            Vector r = resisting();
            r *= -1.0;
            r(tip) = 0.0;
            if (r.Norm() < tol)
                return true;
            Matrix K = tangent();
            for (int k = 0; k < numFree(); k++)
                K(tip, k) = K(k, tip) = 0.0;
            K(tip, tip) = 1.0;
            Vector du(numFree());
            K.Solve(r, du);
            u += du;
            setFree(u);
        }
        return false;
    }

    double tipLoad() { return resisting()(numFree() - 2); }

    void commit() {
        for (int n = 1; n <= numElements + 1; n++)
            model.getNode(n)->commitState();
        for (Element *e : elements)
            e->commitState();
    }

    double tip(int dof) const { return u(numFree() - 3 + dof); }

    Model model;
    int numElements;
    std::vector<Element *> elements;
    Vector u{3 * numElements};
};

#endif
