# `correlate`, `correlateGroup` and `correlationStructure` may name random
# variables that are defined later. A coefficient that still names a
# missing variable fails the step that would use it, the probability
# transformation or an analysis, naming the tags; once the variable exists
# the same model runs.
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

# The tools of a FORM analysis of the current variables and function 1, run
# into the file; the beta it reports.
proc formBeta {file} {
    designPointSearch 1e-8
    runFORMAnalysis $file
    return [resultValue $file $::betaLabel]
}

# The range commands before their variables, each checked by a closed-form
# beta of normal variables: beta = mean(g) / deviation(g), with
# Var(x_1 - x_2) = 2 - 2 rho for unit deviations.
# correlateGroup 1 2 0.5: rho = 0.5, beta = 5 / 1 = 5.
wipeReliability
reliability
checkMessage "correlateGroup before its variables" {correlateGroup 1 2 0.5} "" 0
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 5.0 1.0
performanceFunction 1 "{x_1} - {x_2}"
checkNear "beta of R - S grouped by 0.5" [formBeta group.txt] 5.0 1e-5

# homogeneous1 with theta 2: rho = exp(-1/2) for the neighbours 1 and 2.
wipeReliability
reliability
checkMessage "homogeneous1 before its variables" {correlationStructure homogeneous1 1 2 2.0} "" 0
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 5.0 1.0
performanceFunction 1 "{x_1} - {x_2}"
checkNear "beta of R - S by homogeneous1" [formBeta homogeneous1.txt] \
    [expr {5.0 / sqrt(2.0 - 2.0 * exp(-0.5))}] 1e-5

# homogeneous4 with theta 2 over 1..3: rho = 1 - 1/2 for the neighbours
# (1,2) and (2,3), and no coefficient for (1,3) at distance 2. For
# g = x_1 - x_2 - x_3: Var g = 3 - 2 (0.5) + 2 (0.5) - 0 = 3 and the mean is
# 10 - 3 - 2 = 5, so beta = 5 / sqrt 3.
wipeReliability
reliability
checkMessage "homogeneous4 before its variables" {correlationStructure homogeneous4 1 3 2.0} "" 0
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 3.0 1.0
randomVariable 3 normal 2.0 1.0
performanceFunction 1 "{x_1} - {x_2} - {x_3}"
checkNear "beta of x1 - x2 - x3 by homogeneous4" [formBeta homogeneous4.txt] \
    [expr {5.0 / sqrt(3.0)}] 1e-4

# vectorProduct with theta 1 and the numbers 0.5 0.6: rho = 0.3.
wipeReliability
reliability
writeFile correlationVector.txt "0.5 0.6\n"
checkMessage "vectorProduct before its variables" \
    {correlationStructure vectorProduct 1 2 1.0} "" 0
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 5.0 1.0
performanceFunction 1 "{x_1} - {x_2}"
checkNear "beta of R - S by vectorProduct" [formBeta vector.txt] [expr {5.0 / sqrt(1.4)}] 1e-5

# A range whose last variable never comes: the pairs are numbered in the
# order they are issued, (1,2), (1,3), (2,3), and the transformation names
# the first that reaches the missing variable.
wipeReliability
reliability
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 5.0 1.0
checkMessage "a group reaching a missing variable" {correlateGroup 1 3 0.2} "" 0
checkMessage "the transformation with variable 3 missing" {probabilityTransformation Nataf} \
    "ERROR: correlation coefficient 2 between random variables 1 and 3 names random variable 3, which does not exist.\n"

# Tags at the top of the integers make their pairs without overflow; tag 0
# and negative tags are tags like any other until the transformation.
wipeReliability
reliability
checkMessage "a range at 2^31 - 1" \
    {correlationStructure homogeneous1 2147483646 2147483647 1.0} "" 0
checkMessage "its coefficient names both tags" {probabilityTransformation Nataf} \
    "ERROR: correlation coefficient 1 between random variables 2147483646 and 2147483647 names random variable 2147483646, which does not exist.\n"
wipeReliability
reliability
randomVariable 1 normal 10.0 1.0
checkMessage "a range from tag 0" {correlateGroup 0 1 0.3} "" 0
checkMessage "its coefficient names tag 0" {probabilityTransformation Nataf} \
    "ERROR: correlation coefficient 1 between random variables 0 and 1 names random variable 0, which does not exist.\n"

}
