// The type words of the reliability tool commands: which gFunEvaluator,
// searchDirection, filter, ... a script can ask for. Each command looks its
// type word up here first; its own branches then build the tool.

#include <cstring>

#include "interpreter/builder/TypeWords.h"
#include "interpreter/reliability/ReliabilityCommands.h"

namespace {

// Keeps one table of command and type-word pairs and answers two questions from it. knownType
// scans it for an exact pair, and reliabilityToolTypeWords walks the same rows to collect the
// words alone. A new row therefore changes both answers at once, with no second list to keep in
// step.
struct TypeRow {
    const char *command;
    const char *word;
};

// A word may stand under several commands: Koo is both a modulatingFunction and a filter, so a row
// is identified by the pair, not by the word.
const TypeRow typeRows[] = {
    {"gFunEvaluator", "Matlab"},
    {"gFunEvaluator", "Tcl"},
    {"gFunEvaluator", "Tarvelin"},
    {"gFunEvaluator", "Basic"},
    {"gradGEvaluator", "FiniteDifference"},
    {"gradGEvaluator", "Tarvelin"},
    {"stepSizeRule", "Armijo"},
    {"stepSizeRule", "Fixed"},
    {"searchDirection", "iHLRF"},
    {"searchDirection", "PolakHe"},
    {"searchDirection", "GradientProjection"},
    {"searchDirection", "SQP"},
    {"HessianApproximation", "SQP_BFGS"},
    {"meritFunctionCheck", "AdkZhang"},
    {"meritFunctionCheck", "PolakHe"},
    {"meritFunctionCheck", "SQP"},
    {"reliabilityConvergenceCheck", "Standard"},
    {"reliabilityConvergenceCheck", "OptimalityCondition"},
    {"probabilityTransformation", "Nataf"},
    {"rootFinding", "Secant"},
    {"startPoint", "Mean"},
    {"startPoint", "Given"},
    {"startPoint", "Origin"},
    {"startPoint", "-file"},
    {"findDesignPoint", "StepSearch"},
    {"findCurvatures", "firstPrincipal"},
    {"findCurvatures", "bySearchAlgorithm"},
    {"randomNumberGenerator", "CStdLib"},
    {"modulatingFunction", "gamma"},
    {"modulatingFunction", "constant"},
    {"modulatingFunction", "trapezoidal"},
    {"modulatingFunction", "Koo"},
    {"filter", "standard"},
    {"filter", "standardDisplacement"},
    {"filter", "Koo"},
    {"filter", "standardVelocity"},
    {"filter", "standardAcceleration"},
    {"spectrum", "jonswap"},
    {"spectrum", "narrowband"},
    {"spectrum", "points"},
    {"correlationStructure", "vectorProduct"},
    {"correlationStructure", "homogeneous1"},
    {"correlationStructure", "homogeneous2"},
    {"correlationStructure", "homogeneous3"},
    {"correlationStructure", "homogeneous4"},
};

} // namespace

namespace reliabilityCommands {

// Hands back the table's own string, a literal that lives as long as the program, not the caller's
// word. Matching is exact in case, so matlab does not find Matlab. The command must not be null,
// since strcmp reads it.
const char *knownType(const char *command, const char *word) {
    if (word == nullptr)
        return nullptr;
    for (const TypeRow &row : typeRows)
        if (std::strcmp(row.command, command) == 0 && std::strcmp(row.word, word) == 0)
            return row.word;
    return nullptr;
}

} // namespace reliabilityCommands

// Pushes one word per row in table order, so a word shared by two commands, such as PolakHe, is
// pushed twice.
WordList reliabilityToolTypeWords() {
    WordList words;
    for (const TypeRow &row : typeRows)
        words.push_back(row.word);
    return words;
}
