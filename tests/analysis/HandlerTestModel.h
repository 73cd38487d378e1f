#ifndef TARVELIN_TESTS_ANALYSIS_HANDLERTESTMODEL_H
#define TARVELIN_TESTS_ANALYSIS_HANDLERTESTMODEL_H

// The small model the constraint-handler tests share, for the handler class
// under test: a line of nodes 1..n with ndf dofs and a zero-stiffness
// element between neighbours, wired to an analysis model, an integrator and
// a numberer; and the checks the tests make on what the handler built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainNumberer.h"
#include "core/Matrix.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"

template <class Handler> struct HandlerLineModel {
    HandlerLineModel(int n, int ndf, double alphaSP = 1.0, double alphaMP = 1.0,
                     bool elements = true)
        : integrator(1.0, 1, 1.0, 1.0), handler(alphaSP, alphaMP) {
        for (int i = 1; i <= n; i++)
            domain.addNode(new Node(i, ndf, double(i)));
        if (elements)
            for (int i = 1; i < n; i++)
                domain.addElement(
                    new LinearElement(i, makeID({i, i + 1}), Matrix(2 * ndf, 2 * ndf)));
        model.setLinks(domain);
        handler.setLinks(domain, model, integrator);
        numberer.setLinks(model);
    }
    ~HandlerLineModel() {
        model.clearAll();
        handler.clearAll();
    }

    const ID &idOf(int nodeTag) { return domain.getNode(nodeTag)->getDOF_Group()->getID(); }

    template <class T> std::vector<T *> elementsOf() {
        std::vector<T *> found;
        FE_EleIter &theFEs = model.getFEs();
        FE_Element *fe;
        while ((fe = theFEs()) != nullptr)
            if (T *t = dynamic_cast<T *>(fe))
                found.push_back(t);
        return found;
    }

    template <class T> std::vector<T *> groupsOf() {
        std::vector<T *> found;
        DOF_GrpIter &groups = model.getDOFs();
        DOF_Group *group;
        while ((group = groups()) != nullptr)
            if (T *g = dynamic_cast<T *>(group))
                found.push_back(g);
        return found;
    }

    // A pattern with a linear series, so that its SPs follow the load factor.
    LoadPattern *addPattern(int tag) {
        auto *pattern = new LoadPattern(tag);
        pattern->setTimeSeries(new LinearSeries());
        domain.addLoadPattern(pattern);
        return pattern;
    }

    ModelDomain domain;
    AnalysisModel model;
    LoadControl integrator;
    Handler handler;
    PlainNumberer numberer;
};

inline void expectMatrix(const Matrix &got, const Matrix &expected) {
    ASSERT_EQ(got.noRows(), expected.noRows());
    ASSERT_EQ(got.noCols(), expected.noCols());
    for (int i = 0; i < expected.noRows(); i++)
        for (int j = 0; j < expected.noCols(); j++)
            EXPECT_DOUBLE_EQ(got(i, j), expected(i, j)) << "entry (" << i << ", " << j << ")";
}

// An MP constraint whose matrix is whatever the test sets, and time-varying.
class VaryingMP : public MP_Constraint {
public:
    VaryingMP(int tag, int retained, int constrained, const Matrix &C, const ID &dofs)
        : MP_Constraint(tag, retained, constrained, C, dofs, dofs), current(C) {}
    bool isTimeVarying() const override { return true; }
    const Matrix &getConstraint() override { return current; }
    Matrix current;
};

inline double largest(const Matrix &M) {
    double value = 0.0;
    for (int i = 0; i < M.noRows(); i++)
        for (int j = 0; j < M.noCols(); j++)
            value = std::max(value, std::fabs(M(i, j)));
    return value;
}

#endif
