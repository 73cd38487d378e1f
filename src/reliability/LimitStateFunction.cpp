/*
 * Holds a limit-state expression as text and keeps a second form of it ready for Tcl, in which
 * names in braces become variable references. Each change to the current text rebuilds that form,
 * so the two stay in step. The initial text is kept apart so that additions can be undone.
 */
#include "reliability/LimitStateFunction.h"

#include <vector>

namespace {
const int limitStateFunctionClassTag = 0;
}

LimitStateFunction::LimitStateFunction(int tag, const char *expression)
    : ReliabilityItem(tag, limitStateFunctionClassTag), initialExpression(expression),
      currentExpression(expression) {
    tokenize();
}

void LimitStateFunction::Print(MessageStream & /*s*/, int /*flag*/) {}

int LimitStateFunction::addExpression(const char *text) {
    // Repeated calls accumulate, and removeAddedExpression() drops all the additions at once.
    currentExpression += text;
    tokenize();
    return 0;
}

int LimitStateFunction::removeAddedExpression() {
    currentExpression = initialExpression;
    tokenize();
    return 0;
}

void LimitStateFunction::splitAtBraces(const std::string &expression,
                                       std::vector<std::string> &pieces) {
    pieces.clear();
    std::string::size_type start = 0;
    while (start < expression.size()) {
        std::string::size_type end = expression.find_first_of("{}", start);
        if (end == std::string::npos)
            end = expression.size();
        // Empty pieces are dropped, which lets tokenize() read the first character of each piece
        // without a check.
        if (end > start)
            pieces.push_back(expression.substr(start, end - start));
        start = end + 1;
    }
}

void LimitStateFunction::tokenize() {
    std::vector<std::string> pieces;
    splitAtBraces(currentExpression, pieces);
    tokenizedExpression.clear();
    for (const std::string &piece : pieces) {
        // The expression 10-{x_1} splits into 10- and x_1 and becomes 10-$x_1.
        if (piece[0] >= 'a' && piece[0] <= 'z')
            tokenizedExpression += '$';
        tokenizedExpression += piece;
    }
}
