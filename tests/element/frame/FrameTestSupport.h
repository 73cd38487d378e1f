#ifndef TARVELIN_TESTS_ELEMENT_FRAME_FRAMETESTSUPPORT_H
#define TARVELIN_TESTS_ELEMENT_FRAME_FRAMETESTSUPPORT_H

// Helpers of the frame element tests: a domain that clears itself, nodes,
// solving an element's stiffness on its free dofs, and a broker for the
// transformations the persistence tests receive.

#include <initializer_list>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "element/geometry/LinearCrdTransf2d.h"
#include "element/geometry/LinearCrdTransf3d.h"
#include "element/geometry/PDeltaCrdTransf2d.h"
#include "element/geometry/PDeltaCrdTransf3d.h"
#include "persistence/FEM_ObjectBroker.h"

struct Model : Domain {
    ~Model() override { clearAll(); }
};

inline Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

inline ID tags(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int x : values)
        id(i++) = x;
    return id;
}

inline double maxAbs(const Matrix &M) {
    double m = 0.0;
    for (int i = 0; i < M.noRows(); i++)
        for (int j = 0; j < M.noCols(); j++)
            m = M(i, j) > m ? M(i, j) : (-M(i, j) > m ? -M(i, j) : m);
    return m;
}

// u on the free dofs with K_ff u = f; the other dofs stay at zero.
inline Vector solveFree(const Matrix &K, const std::vector<int> &free, const Vector &f) {
    int n = static_cast<int>(free.size());
    Matrix Kff(n, n);
    Vector ff(n), uf(n);
    for (int i = 0; i < n; i++) {
        ff(i) = f(free[i]);
        for (int j = 0; j < n; j++)
            Kff(i, j) = K(free[i], free[j]);
    }
    Kff.Solve(ff, uf);
    Vector u(K.noRows());
    for (int i = 0; i < n; i++)
        u(free[i]) = uf(i);
    return u;
}

// Puts the element dofs u (node I then node J) on the two nodes.
inline void setDisplacements(Node &I, Node &J, const Vector &u) {
    int n = I.getNumDOF();
    Vector uI(n), uJ(n);
    for (int i = 0; i < n; i++) {
        uI(i) = u(i);
        uJ(i) = u(n + i);
    }
    I.setTrialDisp(uI);
    J.setTrialDisp(uJ);
}

class TransformationBroker : public FEM_ObjectBroker {
public:
    CrdTransf2d *getCrdTransf2d(int classTag) override {
        if (classTag == 1)
            return new LinearCrdTransf2d();
        if (classTag == 2)
            return new PDeltaCrdTransf2d();
        return nullptr;
    }
    CrdTransf3d *getCrdTransf3d(int classTag) override {
        if (classTag == 4)
            return new LinearCrdTransf3d();
        if (classTag == 5)
            return new PDeltaCrdTransf3d();
        return nullptr;
    }
};

#endif
