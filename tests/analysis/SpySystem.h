/*
 * SpySystem takes the place of a real equation system and keeps a log of the assembly calls in
 * order, with copies of what they passed. A test sizes it, sets nextX and any failure switch, runs
 * the code under test and then reads the public fields. Only B is really summed up; matrices are
 * just stored.
 */
#ifndef TARVELIN_TESTS_ANALYSIS_SPYSYSTEM_H
#define TARVELIN_TESTS_ANALYSIS_SPYSYSTEM_H

// A linear system that records what is assembled into it, for tests of the
// integrators and algorithms. Its solve puts a chosen vector into X (or
// fails when told to).

#include <string>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "equations/LinearSOE.h"
#include "equations/LinearSystemSolver.h"
#include "graph/Graph.h"

class SpySolver : public LinearSystemSolver {
public:
    SpySolver() : LinearSystemSolver(98) {}
    int solve() override { return 0; }
    int setSize() override { return 0; }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
};

class SpySystem : public LinearSOE {
public:
    // The solver only satisfies the base class: solve() below never calls it.
    explicit SpySystem(int n = 0) : LinearSOE(*new SpySolver, 98), X(n), B(n), nextX(n) {}

    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }

    int solve() override {
        // Counting comes before the check, so failSolveAt = 2 fails the second call alone. A
        // failed solve is counted too and leaves X as it was.
        numSolves++;
        if (failSolve || numSolves == failSolveAt)
            return -1;
        X = nextX;
        return 0;
    }
    int setSize(Graph &graph) override {
        int n = graph.getNumVertex();
        X = Vector(n);
        B = Vector(n);
        // Sizing discards nextX, so set it after this call.
        nextX = Vector(n);
        return 0;
    }
    int getNumEqn() const override { return X.Size(); }

    // The factor is not recorded, and a call told to fail is still logged.
    int addA(const Matrix &m, const ID &id, double) override {
        log.push_back("A");
        matrices.push_back(m);
        ids.push_back(id);
        return failAddWithSize == id.Size() ? -1 : 0;
    }
    int addB(const Vector &v, const ID &id, double fact) override {
        log.push_back("B");
        // Both addA and addB append here, so ids does not run parallel to matrices; use log to
        // match them.
        ids.push_back(id);
        for (int i = 0; i < id.Size(); i++)
            if (id(i) >= 0 && id(i) < B.Size())
                B(id(i)) += fact * v(i);
        return failAddWithSize == id.Size() ? -1 : 0;
    }
    int setB(const Vector &v, double fact) override {
        B = v;
        B *= fact;
        return 0;
    }
    void zeroA() override { log.push_back("zeroA"); }
    void zeroB() override {
        log.push_back("zeroB");
        B.Zero();
    }
    const Vector &getX() const override { return X; }
    const Vector &getB() const override { return B; }
    double normRHS() const override { return B.Norm(); }
    void setX(const Vector &x) override {
        if (x.Size() == X.Size())
            X = x;
    }
    void setX(int loc, double value) override {
        if (loc >= 0 && loc < X.Size())
            X(loc) = value;
    }

    Vector X, B, nextX;
    bool failSolve = false;
    int failSolveAt = -1; // the count of the one solve that fails
    // No ID has size -1, so by default no add fails.
    int failAddWithSize = -1;
    int numSolves = 0;
    std::vector<std::string> log;
    std::vector<Matrix> matrices;
    std::vector<ID> ids;
};

#endif
