#ifndef TARVELIN_RELIABILITY_GFUNEVALUATOR_H
#define TARVELIN_RELIABILITY_GFUNEVALUATOR_H

// Computes the active limit-state function g at a point x of the random
// variables. It reaches the structural model only through the interpreter:
// runAnalysis brings the model to the state of x, evaluate_g sets the
// quantities the expression names and evaluates it. Callers use the order
// runAnalysis(x), evaluate_g(x), get_g(); a negative result means failure,
// after a message, and never leaves a made-up g behind.

#include <string>
#include <vector>

#include <tcl.h>

class ReliabilityModel;
class Vector;

class GFunEvaluator {
public:
    GFunEvaluator(Tcl_Interp *passedTclInterp, ReliabilityModel *passedReliabilityModel);
    virtual ~GFunEvaluator();

    GFunEvaluator(const GFunEvaluator &) = delete;
    GFunEvaluator &operator=(const GFunEvaluator &) = delete;

    virtual int runAnalysis(const Vector &x) = 0;
    // Sets the response quantities the expression names; called by
    // evaluate_g. Negative when one of them cannot be found.
    virtual int setResponseVariables(const char *expression) = 0;
    // Only the evaluator that runs a fixed number of steps has these.
    virtual int set_nsteps(int nsteps);
    virtual double getDt();

    int evaluate_g(const Vector &x);
    double get_g() const { return g; }
    int getNumberOfEvaluations() const { return numberOfEvaluations; }
    int resetNumberOfEvaluations();

protected:
    // Writes x into the model through every random-variable positioner;
    // negative, after a message, when a positioner has nothing to write to.
    int updatePositioners(const Vector &x);
    // Evaluates a command; false, after a message naming who asked, when it
    // fails.
    bool evalCommand(const std::string &command, const char *who);

    Tcl_Interp *theTclInterp;
    ReliabilityModel *theReliabilityModel;

private:
    int setFileQuantity(const std::string &token);

    double g = 0.0;
    int numberOfEvaluations = 0;
    std::vector<std::string> pieces;
};

#endif
