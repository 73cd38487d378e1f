# `correlate` may name random variables that are defined later. A
# coefficient that still names a missing variable fails the step that would
# use it, the probability transformation or an analysis, naming the tags;
# once the variable exists the same model runs.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

set betaLabel "#  Reliability index beta: ............................ "

reliability
checkMessage "a coefficient on an empty model" {correlate 1 2 0.5} "" 0
checkMessage "a second one" {correlate 2 3 0.3} "" 0
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 5.0 1.0
checkMessage "the transformation with variable 3 missing" {probabilityTransformation Nataf} \
    "ERROR: correlation coefficient 2 between random variables 2 and 3 names random variable 3, which does not exist.\n"

# With the third variable the coefficients are those of the commands: for
# g = R - S with corr(R, S) = 0.5, Var g = 1 + 1 - 2 (0.5) = 1 and
# beta = (10 - 5) / 1 = 5.
randomVariable 3 normal 1.0 0.1
performanceFunction 1 "{x_1} - {x_2}"
gFunEvaluator Basic
gradGEvaluator FiniteDifference
checkMessage "the transformation once every variable exists" {probabilityTransformation Nataf} "" 0
reliabilityConvergenceCheck Standard -e1 1e-8 -e2 1e-8 -print 0
searchDirection iHLRF
stepSizeRule Fixed
startPoint Origin
findDesignPoint StepSearch
runFORMAnalysis correlated.txt
checkNear "beta of R - S correlated 0.5" [resultValue correlated.txt $betaLabel] 5.0 1e-5

# A coefficient added after the transformation was built fails the analysis.
checkMessage "a later coefficient to a missing variable" {correlate 1 9 0.1} "" 0
checkMessage "FORM with variable 9 missing" {runFORMAnalysis missing.txt} \
    "ERROR: correlation coefficient 3 between random variables 1 and 9 names random variable 9, which does not exist.\n"
checkMessage "FOSM with variable 9 missing" {runFOSMAnalysis missing.txt} \
    "names random variable 9, which does not exist"

}
