# The run commands on R ~ N(10, 1), S ~ N(5, 1), g = R - S, whose answers
# are known by hand: beta = 5 / sqrt(2), pf = Phi(-beta) = 2.03476e-4, the
# design point (7.5, 7.5); FOSM mean 5 and deviation sqrt(2); with
# correlation 0.5, beta = 5. The results files land in the current
# directory under the names given.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

set betaLabel "#  Reliability index beta: ............................ "
set pfLabel "#  FO approx. probability of failure, pf1: ............ "

resistanceAndLoad
checkMessage "runFORMAnalysis" {runFORMAnalysis form.txt} "FORMAnalysis completed.\n" 0
check "the results file" [file exists form.txt] 1
checkNear "beta" [resultValue form.txt $betaLabel] 3.5355339 1e-5
checkNear "pf1" [resultValue form.txt $pfLabel] 2.03476e-4 5e-9
check "the design point and alpha" [lindex [fileLines form.txt] 11] \
    "#  1    7.500e+00  -2.500e+00  -0.70711 -0.70711     -        -       #"
check "the log of the convergence check" [file exists ConvergenceCheckLog.txt] 1
check "the dummy file of the search points" [lindex [fileLines searchpoints.out] 0] \
    "The user has not specified to store any search points."

resistanceAndLoad 0.5
runFORMAnalysis correlated.txt
checkNear "beta with correlation 0.5" [resultValue correlated.txt $betaLabel] 5.0 1e-5

# The same with every search direction and step-size rule.
foreach {direction merit rule} {
    PolakHe PolakHe Fixed
    PolakHe PolakHe Armijo
    SQP SQP Armijo
    iHLRF AdkZhang Armijo
    GradientProjection AdkZhang Armijo
    GradientProjection AdkZhang Fixed
} {
    resistanceAndLoad
    rootFinding Secant -tol 1e-8
    meritFunctionCheck AdkZhang
    stepSizeRule Fixed
    searchDirection $direction
    meritFunctionCheck $merit
    stepSizeRule $rule
    findDesignPoint StepSearch
    runFORMAnalysis form.txt
    checkNear "beta by $direction with the $rule rule" [resultValue form.txt $betaLabel] \
        3.5355339 1e-5
}

# FOSM, from the means.
resistanceAndLoad
runFOSMAnalysis fosm.txt
check "FOSM mean" [resultValue fosm.txt "#  Estimated mean: .................................... "] 5
checkNear "FOSM deviation" \
    [resultValue fosm.txt "#  Estimated standard deviation: ...................... "] 1.414214 1e-4

# SORM needs a FORM analysis of the session; a plane has no curvature.
resistanceAndLoad
findCurvatures firstPrincipal
checkMessage "SORM before FORM" {runSORMAnalysis sorm.txt} \
    "ERROR: The current SORM implementation requires a FORM analysis\n to have been executed previously in the same session.\n"
runFORMAnalysis form.txt
checkMessage "runSORMAnalysis sorm.txt x" {runSORMAnalysis sorm.txt x} \
    "ERROR: Wrong number of arguments to SORM analysis\n"
runSORMAnalysis sorm.txt
checkNear "SORM of a plane" [resultValue sorm.txt \
    "#  Corresponding estimated probability of failure pf2:.."] 2.03476e-4 5e-9

# Two independent g = 3 - xi in series: P1 + P2 - P1 P2 = 0.00269797.
wipeReliability
reliability
randomVariable 1 normal 0.0 1.0
randomVariable 2 normal 0.0 1.0
performanceFunction 1 "3.0 - {x_1}"
performanceFunction 2 "3.0 - {x_2}"
gFunEvaluator Basic
gradGEvaluator FiniteDifference
probabilityTransformation Nataf
reliabilityConvergenceCheck Standard -print 0
searchDirection iHLRF
stepSizeRule Fixed
findDesignPoint StepSearch
checkMessage "runSystemAnalysis sys.txt" {runSystemAnalysis sys.txt} \
    "ERROR: Wrong number of arguments to System Reliability analysis\n"
checkMessage "runSystemAnalysis sys.txt series" {runSystemAnalysis sys.txt series} \
    "ERROR: Invalid input to system reliability analysis\n"
checkMessage "system before FORM" {runSystemAnalysis sys.txt allInSeries} "holds no FORM results"
runFORMAnalysis form.txt
runSystemAnalysis sys.txt allInSeries
checkNear "lower bound" [resultValue sys.txt "#  Lower probability bound: ........................... "] \
    0.00269797 1e-8
checkNear "upper bound" [resultValue sys.txt "#  Upper probability bound: ........................... "] \
    0.00269797 1e-8

# Wrong words, missing tools, and analyses that fail.
resistanceAndLoad
foreach {command expected} {
    {runFORMAnalysis} "ERROR: Wrong number of input parameter to FORM analysis\n"
    {runFORMAnalysis out.txt -relSens} "ERROR: Wrong number of input parameter to FORM analysis\n"
    {runFORMAnalysis out.txt -sens 1} "ERROR: Invalid input to FORMAnalysis.\n"
    {runFORMAnalysis out.txt -relSens x} "ERROR: invalid input: relSensTag \n"
    {runFOSMAnalysis a b} "ERROR: Wrong number of input parameter to FOSM analysis\n"
} {
    checkMessage $command $command $expected
}
# beta = (mR - mS) / sqrt(sR^2 + sS^2): sR dbeta/dmR = 1/sqrt(2) and
# sR dbeta/dsR = -5 sR^2 / 2^1.5 = -1.76777.
runFORMAnalysis sens.txt -relSens 1
check "sensitivities with relSens 1" [lindex [fileLines sens.txt] 11] \
    "#  1    7.500e+00  -2.500e+00  -0.70711 -0.70711  0.70711 -1.76777    #"
findDesignPoint StepSearch -maxNumIter 1
checkMessage "a search that does not converge fails the command" {runFORMAnalysis failed.txt} \
    " design point for limit-state function number 1.\n"
check "its box" [lindex [fileLines failed.txt] 3] \
    "#  No convergence!                                                    #"
wipeReliability
reliability
checkMessage "FORM without a search" {runFORMAnalysis f.txt} \
    "Need theFindDesignPointAlgorithm before a FORMAnalysis can be created\n"
checkMessage "FOSM without an evaluator" {runFOSMAnalysis f.txt} \
    "Need theGFunEvaluator before a FOSMAnalysis can be created\n"
checkMessage "SORM without curvatures" {runSORMAnalysis f.txt} \
    "Need theFindCurvatures before a SORMAnalysis can be created\n"

# A tool replaced while a search built from it lives: the search keeps the
# one it was given.
resistanceAndLoad
searchDirection PolakHe
stepSizeRule Fixed -stepSize 0.5
gradGEvaluator FiniteDifference -pert 10
startPoint Mean
runFORMAnalysis kept.txt
checkNear "beta with the tools the search was built from" [resultValue kept.txt $betaLabel] \
    3.5355339 1e-5
check "full HLRF steps from the origin: one step" \
    [resultValue kept.txt "#  Number of steps: ................................... "] 1

# The utilities.
wipeReliability
reliability
randomVariable 1 normal 0.0 1.0
randomVariable 3 normal 0.0 1.0
checkMessage "tempCommand" {tempCommand 1} "PDF:    0.386668\nCDF:    0.598706\ninvCDF: -0.67449\n" 0
foreach {command expected} {
    {getMean x} "ERROR: Invalid random variable number tag to getMean command.\n"
    {getMean 2} "ERROR: Invalid tag number to getMean command. \n"
    {getStdv} "ERROR: Invalid random variable number tag to getStdv command.\n"
    {getStdv 7} "ERROR: Invalid tag number to getStdv command. \n"
    {tempCommand y} "ERROR: Invalid random variable number tag to inverse CDF command.\n"
    {tempCommand 5} "ERROR: Invalid tag number to inverse CDF command. \n"
    {inputCheck} "ERROR: Non-consequtive random variable list.\n"
} {
    checkMessage $command $command $expected
}
checkMessage "a run command checks the input and goes on" {runSystemAnalysis s.txt allInSeries} \
    "ERROR: Non-consequtive random variable list.\n" 0
wipeReliability
}
