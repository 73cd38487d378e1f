#ifndef TARVELIN_ANALYSIS_TOLERANCETEST_H
#define TARVELIN_ANALYSIS_TOLERANCETEST_H

// What the convergence tests share: they measure one value per iteration from
// the linked system and compare it, or its ratio to a reference, with a
// tolerance. This class keeps the tolerance, the iteration limit and count,
// the history of the step, the print flag and the persistence, and decides
// converged, go on or failed. A subclass says what it measures, where a
// relative test takes its reference, and writes its own words.

#include "analysis/ConvergenceTest.h"
#include "core/Vector.h"

class LinearSOE;

class ToleranceTest : public ConvergenceTest {
public:
    ~ToleranceTest() override;

    int setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) override;
    int start() override;
    int test() override;

    int getNumIterations() override;
    int getMaxIterations() override;
    double getIterationRatio() override;
    const Vector &getNormHistory() override;

    // One Vector: [tolerance, iteration limit]. The print flag and the
    // system are not sent.
    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

protected:
    // What the measured value is divided by before it is compared.
    enum class Reference {
        none,       // nothing: the value itself is compared
        atStart,    // the value measured at start, kept in the first history slot
        atFirstTest // the value of the step's first test, which only takes it
    };

    // A class's fixed texts, written exactly as they stand. Several name
    // another class; that is how these tests have always spoken.
    struct Messages {
        const char *className; // leads the sendSelf and recvSelf failures
        const char *noSystem;  // setEquiSolnAlgo finds no system
        const char *noSystemAtStart;
        const char *neverStarted; // test before any start
        const char *failure;      // first line of a failed step
        const char *goingOn;      // first text when flag 5 accepts a step
        const char *iteration;    // every progress line, up to the iteration number
        const char *deltaR;       // the label before B in flag 4's vector print
    };

    // The lines a subclass finishes: the progress line of flag 1, the first
    // line of flag 4, the convergence line of flag 2, and the line after
    // the going-on text of flag 5.
    enum class Line { progress, detail, converged, goingOn };

    // The object broker's blank test: no tolerance, no limit, one history slot.
    ToleranceTest(int classTag, const Messages &messages, Reference reference);
    ToleranceTest(int classTag, const Messages &messages, Reference reference, double tol,
                  int maxIter, int printFlag);

    // The value of this iteration from the correction X and the unbalance B.
    virtual double measure(const Vector &x, const Vector &b) const = 0;
    // Writes a line from its value label on, with its ")\n". `tested` is
    // what was compared with the tolerance (a ratio for the relative tests).
    virtual void printValue(Line line, double tested, const Vector &x, const Vector &b) const = 0;
    // Flag 5 at the limit: the going-on text, the going-on line and the norms.
    virtual void printGoingOn(double tested, const Vector &x, const Vector &b) const;

    // " Norm deltaX: |X|  Norm deltaR: |B|\n"
    static void printNorms(const Vector &x, const Vector &b);

    // Links a new copy to this test's system and hands it back.
    ConvergenceTest *linked(ToleranceTest *copy) const;

    double getTolerance() const { return tol; }
    int getPrintFlag() const { return printFlag; }
    double getReferenceValue() const { return norm0; }

private:
    // The start value of a relative unbalance test sits ahead of the
    // iterations' values.
    int historyOffset() const { return reference == Reference::atStart ? 1 : 0; }
    int historySize(int maxIter) const;

    const Messages &messages;
    Reference reference;
    LinearSOE *theSOE;
    double tol;
    int maxNumIter;
    int currentIter;
    int printFlag;
    Vector norms;
    double norm0;
};

#endif
