#ifndef TARVELIN_RELIABILITY_LIMITSTATEFUNCTION_H
#define TARVELIN_RELIABILITY_LIMITSTATEFUNCTION_H

// One limit-state (performance) function: its expression, in which names
// between braces ({x_1}, {u_2_1}, {par_3}) are the quantities the evaluators
// set as interpreter variables, and the results the analyses leave in it for
// the analyses that follow (SORM and the system analysis read what FORM
// stored). The expressions are strings of any length.

#include <string>
#include <vector>

#include "core/Vector.h"
#include "domain/ReliabilityItem.h"

class LimitStateFunction : public ReliabilityItem {
public:
    LimitStateFunction(int tag, const char *expression);

    void Print(MessageStream &s, int flag = 0) override;

    // The expression with its braces, as the user wrote it plus what was
    // added.
    const char *getExpression() const { return currentExpression.c_str(); }
    // The same with every piece that begins with a lower-case letter turned
    // into a variable reference: {u_1} - {par_2}*2 gives $u_1 - $par_2*2.
    const char *getTokenizedExpression() const { return tokenizedExpression.c_str(); }
    int addExpression(const char *text);
    int removeAddedExpression();

    // The pieces of an expression split at its braces, empty pieces left
    // out; the evaluators walk these.
    static void splitAtBraces(const std::string &expression, std::vector<std::string> &pieces);

    // FORM results (written by the FORM analysis).
    double gFunValueAtStartPoint = 0.0;
    double gFunValueAtEndPoint = 0.0;
    double formReliabilityIndexBeta = 0.0;
    double formProbabilityOfFailure = 0.0;
    Vector designPoint_x;
    Vector designPoint_u;
    Vector alpha;
    Vector gamma;
    int numberOfSteps = 0;
    // Sampling results.
    double samplingReliabilityIndexBeta = 0.0;
    double samplingProbabilityOfFailure = 0.0;
    double samplingCoefficientOfVariation = 0.0;
    int numberOfSimulations = 0;
    // SORM results.
    double sormReliabilityIndexBeta = 0.0;
    double sormProbabilityOfFailure = 0.0;
    // The end of the last design-point search (FORM) and the curvature count
    // (SORM).
    Vector lastSearchDirection;
    int numberOfCurvaturesUsed = 0;
    Vector secondLast_u;
    Vector secondLastAlpha;

private:
    void tokenize();

    std::string initialExpression;
    std::string currentExpression;
    std::string tokenizedExpression;
};

#endif
