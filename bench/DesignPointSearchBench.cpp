// The design-point search on a linear limit state of 50 normal random
// variables, g = c - sum a_i x_i, written as an expression for the
// interpreter: every evaluation sets the 50 variables and evaluates the
// expression, and the finite-difference gradient costs one evaluation per
// variable. The yardstick is a second per search. The search's log files go
// to a temporary directory.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <tcl.h>

#include "core/Vector.h"
#include "reliability/AdkZhangMeritFunctionCheck.h"
#include "reliability/ArmijoStepSizeRule.h"
#include "reliability/BasicGFunEvaluator.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/FiniteDifferenceGradGEvaluator.h"
#include "reliability/FixedStepSizeRule.h"
#include "reliability/HLRFSearchDirection.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/NatafProbabilityTransformation.h"
#include "reliability/NormalRV.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/SearchWithStepSizeAndStepDirection.h"
#include "reliability/StandardReliabilityConvergenceCheck.h"

namespace {

const int numberOfVariables = 50;
const double targetBeta = 3.0;

// The model, with neighbouring variables correlated when asked, and the
// constant c that puts the design point at beta = 3 for independent ones.
void buildModel(ReliabilityModel &model, bool correlated) {
    std::string expression;
    double mean = 0.0, variance = 0.0;
    for (int i = 1; i <= numberOfVariables; i++) {
        double a = 1.0 + i / 50.0, mu = 10.0, sigma = 1.0 + 0.02 * i;
        model.addRandomVariable(new NormalRV(i, mu, sigma));
        mean += a * mu;
        variance += a * a * sigma * sigma;
        expression += " - " + std::to_string(a) + "*{x_" + std::to_string(i) + "}";
    }
    double c = mean + targetBeta * std::sqrt(variance);
    // Only the linear coefficients' rounding to six decimals moves beta.
    expression = std::to_string(c) + expression;
    model.addLimitStateFunction(new LimitStateFunction(1, expression.c_str()));
    if (correlated)
        for (int i = 1; i < numberOfVariables; i++)
            model.addCorrelationCoefficient(new CorrelationCoefficient(i, i, i + 1, 0.3));
}

void search(benchmark::State &state, bool armijo, bool correlated) {
    ReliabilityModel model;
    buildModel(model, correlated);
    Tcl_Interp *interp = Tcl_CreateInterp();
    {
        BasicGFunEvaluator gfun(interp, &model);
        FiniteDifferenceGradGEvaluator grad(&gfun, &model, interp, 1000.0, false, false);
        NatafProbabilityTransformation nataf(&model, 0);
        StandardReliabilityConvergenceCheck check(1e-6, 1e-6, 0.0, 0);
        HLRFSearchDirection direction;
        AdkZhangMeritFunctionCheck merit(2.0, 10.0, 0.0);
        std::unique_ptr<StepSizeRule> rule;
        if (armijo)
            rule.reset(new ArmijoStepSizeRule(&gfun, &nataf, &merit, nullptr, 0.5, 10, 1.0, 2,
                                              50.0, 0.1, 0.5, 0));
        else
            rule.reset(new FixedStepSizeRule(1.0));
        SearchWithStepSizeAndStepDirection theSearch(100, &gfun, &grad, rule.get(), &direction,
                                                     &nataf, nullptr, &check, 0, nullptr,
                                                     nullptr);
        int evaluations = 0;
        double beta = 0.0;
        for (auto _ : state) {
            if (theSearch.findDesignPoint(&model) < 0) {
                state.SkipWithError("the design-point search failed");
                break;
            }
            evaluations = theSearch.getNumberOfEvaluations();
            beta = theSearch.getAlpha() ^ theSearch.getDesignPoint_u();
        }
        state.counters["evaluations"] = evaluations;
        state.counters["beta"] = beta;
    }
    Tcl_DeleteInterp(interp);
}

void FiftyVariablesFixedSteps(benchmark::State &state) {
    search(state, false, false);
}

void FiftyVariablesArmijo(benchmark::State &state) {
    search(state, true, false);
}

void FiftyCorrelatedVariablesArmijo(benchmark::State &state) {
    search(state, true, true);
}

} // namespace

BENCHMARK(FiftyVariablesFixedSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyVariablesArmijo)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyCorrelatedVariablesArmijo)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The search writes its log and point files to the current directory.
    char pattern[] = "/tmp/tarvelin-design-point-bench-XXXXXX";
    const char *scratch = mkdtemp(pattern);
    if (scratch == nullptr || chdir(scratch) != 0) {
        std::fprintf(stderr, "DesignPointSearchBench: no temporary directory to run in\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *name : {"ConvergenceCheckLog.txt", "ArmijoRuleLog.txt", "searchpoints.out"})
        std::remove(name);
    if (chdir("/") == 0)
        rmdir(scratch);
    return 0;
}
