#ifndef TARVELIN_ANALYSIS_PATHFOLLOWINGINTEGRATOR_H
#define TARVELIN_ANALYSIS_PATHFOLLOWINGINTEGRATOR_H

// What the static integrators that let the load factor follow the solution
// share (displacement control, the arc lengths, the minimum unbalanced
// displacement norm, the hyperspherical constraint): every correction is
// split into the response to the unbalance (deltaUbar, the algorithm's
// solution) and the response to the reference load (deltaUhat, solved again
// with the same factorised tangent), and a constraint of the subclass picks
// the load-factor correction that combines them. The combined correction is
// written back into the system, so the convergence tests see the correction
// actually applied.
//
// The vectors take the size of the system the integrator is linked to, at
// every domainChanged. The direction a new step takes is that of the last
// step that converged: a step that failed (and was reverted) leaves no
// trace in it.

#include "analysis/StaticIntegrator.h"
#include "core/Vector.h"

class PathFollowingIntegrator : public StaticIntegrator {
public:
    ~PathFollowingIntegrator() override;

    // Remembers the step's load-factor increment as the converged one.
    int commit() override;

protected:
    PathFollowingIntegrator(int classTag, const char *name);

    // The model and the system are linked; otherwise the message (the two
    // parts given) and false.
    bool linked(const char *first) const;
    // The five vectors sized to the system, zero when made anew; a vector
    // that cannot be had ends the program after the FATAL message that
    // begins with fatalText (deltaUFatal for deltaU).
    void sizeVectors(const char *fatalText, const char *deltaUFatal);
    // phat: the unbalance that one more unit of load factor brings, formed
    // at the model's current state, which is left at its load factor.
    // 0, or -1 after a message when the unbalance cannot be formed.
    int formReferenceLoad();
    bool referenceLoadIsZero() const;
    // Whether domainChanged has prepared the vectors for the system.
    bool ready(const char *first) const;
    // The tangent formed and deltaUhat solved for phat: 0 or -1 with a
    // message beginning with first.
    int formTangentAndSolveReference(const char *first);
    // deltaUhat solved for phat with the factorised tangent: 0 or -1.
    int solveReference(const char *first);
    // deltaUbar from the algorithm's solution.
    void takeCorrection(const Vector &dU);
    // deltaUstep and the load factor advanced by deltaU and dLambda, and
    // the model moved with them: the updateDomain result.
    int advance(double dLambda);
    // The combined correction as the system's solution.
    void reportCorrection();
    // +1 or -1: the sign of the last converged step's load-factor increment.
    int lastConvergedSign() const { return committedDeltaLambdaStep < 0.0 ? -1 : 1; }

    // Writes first, then what is not a number (what), and returns false when
    // value is not finite.
    static bool finite(double value, const char *first, const char *what);

    const char *name;
    Vector deltaUhat;  // response to the reference load
    Vector deltaUbar;  // response to the unbalance
    Vector deltaU;     // the combined correction
    Vector deltaUstep; // displacement increment of the step so far
    Vector phat;       // the reference load
    double deltaLambdaStep;
    double currentLambda;
    double committedDeltaLambdaStep;
    bool prepared; // domainChanged succeeded for the linked system
};

#endif
