# The reliability layer and its model-defining and tool commands: the
# builder's life, the slots that replace their objects, the random
# variables, correlations, limit-state functions and positioners, and the
# messages of wrong input.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

# --- The layer ---------------------------------------------------------------
check "wipeReliability without a layer" [catch {wipeReliability}] 0
check "no reliability command before reliability" [info commands randomVariable] ""
check "reliability" [catch {reliability}] 0
randomVariable 1 normal 10.0 2.0
lassign [messagesOf {reliability}] code result text
check "reliability a second time" [list $code $text] {1 {}}
checkMessage "the first model stays" {getMean 1} "Mean of random variable number 1: 10\n" 0
wipeReliability
foreach command {randomVariable correlate correlateGroup correlationStructure
    performanceFunction randomVariablePositioner parameterPositioner modulatingFunction filter
    spectrum findDesignPoint startPoint rootFinding gFunEvaluator gradGEvaluator stepSizeRule
    searchDirection HessianApproximation meritFunctionCheck reliabilityConvergenceCheck
    probabilityTransformation findCurvatures randomNumberGenerator runFORMAnalysis
    runFOSMAnalysis runParametricReliabilityAnalysis runGFunVizAnalysis runOutCrossingAnalysis
    runSORMAnalysis runSystemAnalysis runSamplingAnalysis tempCommand inputCheck getMean getStdv
    rvReduction} {
    check "$command is gone after wipeReliability" [info commands $command] ""
}
reliability
checkMessage "a new layer starts empty" {getMean 1} "ERROR: Invalid tag number to getMean command. \n"

# The SQP object is a search direction, a merit check and a Hessian at once:
# deleted once, whichever slot lets go of it last.
searchDirection SQP
meritFunctionCheck SQP
HessianApproximation SQP_BFGS
wipeReliability
reliability
searchDirection SQP
randomVariable 1 normal 10.0 1.0
performanceFunction 1 "{x_1}"
gFunEvaluator Basic
probabilityTransformation Nataf
meritFunctionCheck SQP
searchDirection iHLRF
checkMessage "the SQP merit role goes with its direction" {stepSizeRule Armijo} \
    "Need theMeritFunctionCheck before a ArmijoStepSizeRule can be created\n"
checkMessage "a Hessian role needs the SQP direction" {HessianApproximation SQP_BFGS} \
    "Need theSQPSearchDirection before a SQP Hessian Approximation can be created\n"
searchDirection PolakHe
meritFunctionCheck PolakHe
meritFunctionCheck PolakHe -factor 0.3
checkMessage "a merit role replaced leaves its direction" {stepSizeRule Armijo} "" 0
checkMessage "a failed transformation leaves none" {probabilityTransformation Nataf -print x} \
    "ERROR: invalid input: printFlag to Nataf transformation \n"
gradGEvaluator FiniteDifference
reliabilityConvergenceCheck Standard
checkMessage "the search needs the transformation" {findDesignPoint StepSearch} \
    "Need theProbabilityTransformation before a FindDesignPointAlgorithm can be created\n"
wipeReliability

# --- Random variables ----------------------------------------------------------
reliability
foreach {command expected code} {
    {randomVariable 1 normal 10 2} "" 0
    {randomVariable 2 normal 10 0} "ERROR: Invalid parameter input to random variable number 2\n" 1
    {randomVariable 2 lognormal 0 1} "ERROR: Invalid parameter input to random variable number 2\n" 1
    {randomVariable 2 lognormal 0 1 2 3} "" 0
    {randomVariable 3 uniform 5 5 0 0} "ERROR: Invalid parameter input to random variable number 3\n" 1
    {randomVariable 4 rayleigh 1 2} "Random variable with tag 4cannot be created with only mean/stdv.\n" 1
    {randomVariable 4 pareto 1 2} "Random variable with tag 4cannot be created with only mean/stdv.\n" 1
    {randomVariable 4 beta 1 2} "ERROR:: 'Beta' type random variable: use parameters to create!\n" 1
    {randomVariable 4 beta 0 1 2 0} "ERROR: Invalid parameter input to random variable number 4\n" 1
    {randomVariable 5 normal 0 1 0 0 0 0} "ERROR: failed to add random variable to the domain (wrong number of arguments?)\nrandom variable: 5\n" 1
    {randomVariable 1 normal 0 1} "random variable: 1\n" 1
    {randomVariable 1 normal 0 1} "WARNING ArrayOfTaggedObjects::addComponent() - component" 1
    {randomVariable 6 foo 1 2} "ERROR: A correct type has not been provided for a random variable.\n (Available types: normal, lognormal, uniform, etc.)\n Syntax: randomVariable tag? type mean? stdv? <startPt?>\n     or: randomVariable tag? type par1? par2? par3? par4? <startPt?>\n" 1
    {randomVariable x normal 1 2} "ERROR: invalid input: tag \n" 1
    {randomVariable 6 normal} "ERROR: invalid number of arguments to randomVariable command \n" 1
    {randomVariable 6 normal a 2} "ERROR: invalid input: mean \n" 1
    {randomVariable 6 normal 1 b} "ERROR: invalid input: stdv \n" 1
    {randomVariable 6 normal 1 2 c} "ERROR: invalid input: startPt \n" 1
    {randomVariable 6 gamma 1 2 x 4} "ERROR: invalid input: parameter3 \n" 1
    {randomVariable 6 weibull 0 2 0 0} "ERROR: Invalid parameter input to random variable number 6\n" 1
    {randomVariable 6 type3SmallestValue 0 1 0 0} "ERROR: Invalid parameter input to random variable number 6\n" 1
} {
    checkMessage $command $command $expected $code
}
checkMessage "the normal from mean and deviation" {getStdv 1} \
    "Standard deviation of random variable number 1: 2\n" 0

# User-defined densities: normalised to an area of 1 when they are not.
checkMessage "a triangle of area 1" {randomVariable 10 userdefined -list 0 0 1 1 2 0} "" 0
lassign [messagesOf {randomVariable 11 userdefined -list 0 1 1 1}] code result text
check "a unit square needs no normalisation" [list $code $text] {0 {}}
checkMessage "area 2 is shifted down" {randomVariable 12 userdefined -list 0 1 2 1} \
    "WARNING: The PDF of random variable 12 is normalized by \n         uniformly decreasing the PDF values by 0.5\n" 0
checkMessage "the shifted density" {tempCommand 12} "PDF:    0.5\nCDF:    0.125\n" 0
checkMessage "area 0.1 is shifted up" {randomVariable 13 userdefined -list 0 0.1 1 0.1} \
    "         uniformly increasing the PDF values by 0.9\n" 0
foreach {command expected} {
    {randomVariable 14 userdefined -list 0 1 2 1 1 0} "ERROR: x-points to user-defined random variable must be consequtive!\n"
    {randomVariable 14 userdefined -list 3 1} "ERROR: Did not succeed in normalizing user-defined distribution.\n"
    {randomVariable 14 userdefined -list 3} "ERROR: No points given to user-defined random variable, number 14\n"
    {randomVariable 14 userdefined -list 0 x} "ERROR: Invalid PDF value point to user-defined random variable.\n"
    {randomVariable 14 userdefined -foo 1} "ERROR: Invalid argument to user-defined random variable, number 14\n"
    {randomVariable 14 userdefined -file missing.txt} "File missing.txt could not be opened. (No such file or directory)\n"
} {
    checkMessage $command $command $expected
}
checkMessage "a single point is normalised before it fails" \
    {randomVariable 14 userdefined -list 3 1} "WARNING: The PDF of random variable 14 is normalized by"
# A last x without a density gets density 0.
writeFile pdf.txt "0 0\n1 1\n2"
checkMessage "points from a file" {randomVariable 15 userdefined -file pdf.txt} "" 0
checkMessage "the triangle from the file" {getMean 15} "Mean of random variable number 15: 1\n" 0
writeFile empty.txt ""
checkMessage "a file without points" {randomVariable 16 userdefined -file empty.txt} \
    "ERROR: No entries in the direction file read by \nuser-defined random variable, number 16\n"

# --- Correlation ---------------------------------------------------------------
wipeReliability
reliability
foreach {command expected} {
    {correlate 1 2} "ERROR: Wrong number of arguments to correlate command.\n"
    {correlate x 2 0.5} "ERROR: invalid input: rv1 \n"
    {correlate 1 y 0.5} "ERROR: invalid input: rv2 \n"
    {correlate 1 2 z} "ERROR: invalid input: correlationValue \n"
    {correlateGroup 1} "ERROR: invalid input: lastRV \n"
    {correlateGroup 1 3 q} "ERROR: invalid input: correlationValue \n"
    {correlationStructure homogeneous1 1 3} "ERROR: invalid input: theta \n"
    {correlationStructure homogeneous9 1 3 2} "ERROR: Invalid type of correlation structure. \n"
    {correlationStructure vectorProduct 1 3 2} "File correlationVector.txt could not be opened. (No such file or directory)\n"
} {
    checkMessage $command $command $expected
}

foreach tag {1 2 3 4 5} {
    randomVariable $tag normal 10.0 1.0
}

# The generating commands issue correlate commands with their values at
# full precision; watch them go by.
rename correlate issuedCorrelate
proc correlate {args} {
    lappend ::issued $args
    issuedCorrelate {*}$args
}
set issued {}
correlateGroup 1 3 0.2
check "correlateGroup" $issued {{1 2 0.20000000000000001} {1 3 0.20000000000000001} {2 3 0.20000000000000001}}
set issued {}
correlationStructure homogeneous4 1 4 2
check "homogeneous4 keeps the pairs nearer than theta" $issued {{1 2 0.5} {2 3 0.5} {3 4 0.5}}
set issued {}
correlationStructure homogeneous1 1 3 2.0
check "homogeneous1 pairs" [llength $issued] 3
checkNear "homogeneous1 at distance 2" [lindex $issued 1 2] [expr {exp(-1.0)}] 1e-16
writeFile correlationVector.txt "0.5 0.6\n0.7"
set issued {}
correlationStructure vectorProduct 3 5 1.0
check "vectorProduct pairs" [lmap c $issued {lrange $c 0 1}] {{3 4} {3 5} {4 5}}
checkNear "vectorProduct (3, 4)" [lindex $issued 0 2] 0.3 1e-16
checkNear "vectorProduct (3, 5)" [lindex $issued 1 2] 0.35 1e-16
checkNear "vectorProduct (4, 5)" [lindex $issued 2 2] 0.42 1e-16
set issued {}
checkMessage "fewer numbers than variables" {correlationStructure vectorProduct 1 4 1.0} \
    "WARNING: The number of entries in the correlationVector.txt file \n is not equal to the number of random variables that are being correlated.\n" 0
check "pairs beyond the numbers are left out" [lmap c $issued {lrange $c 0 1}] {{1 2} {1 3} {2 3}}
rename correlate {}
rename issuedCorrelate correlate

# --- Limit-state functions and positioners ------------------------------------------
wipe
model basic -ndm 1 -ndf 1
node 1 0.0
node 2 100.0
fix 1 1
uniaxialMaterial Elastic 1 29000.0
element truss 1 1 2 10.0 1
wipeReliability
reliability
foreach {command expected code} {
    {performanceFunction x "{x_1}"} "ERROR: invalid input: tag \n" 1
    {performanceFunction 1} "ERROR: invalid input: expression of limit-state function 1\n" 1
    {randomVariablePositioner 3 -createRV3 normal 100 10 -element 7 E} "RandomVariablePositioner::RandomVariablePositioner 3 -- unable to set parameter\n" 1
    {randomVariablePositioner 4 -rvNum 9 -node 2 disp 1} "ERROR:: A non-existing random variable number 9 is being positioned in the model \n" 1
    {randomVariablePositioner 6 -createRV4 userdefined 1 2 3 -element 1 E} "ERROR: Can't create a user-defined random variable like this.\n" 1
    {randomVariablePositioner 6 -createRV3 normal 1 x -element 1 E} "ERROR: invalid input in positioner: rv stdv \n" 1
    {randomVariablePositioner 6 -createRV5 normal 1 2 x 4 -element 1 E} "ERROR: invalid input in positioner: rv parameter 3 \n" 1
    {randomVariablePositioner 6 -rvNum x -element 1 E} "ERROR: invalid input: rvNumber \n" 1
    {randomVariablePositioner 6 -foo 1 -element 1 E} "ERROR: Illegal random variable specification in random \n variable positioner command. \n" 1
    {randomVariablePositioner 6 -rvNum 3 -section 1 E} "ERROR: Unknown parameter in randomVariablePositioner\n" 1
    {randomVariablePositioner 6 -rvNum 3 -element q E} "ERROR: invalid input: tagOfObject \n" 1
    {randomVariablePositioner x -rvNum 3 -element 1 E} "ERROR: Invalid input tag to random variable positioner.\n" 1
    {parameterPositioner 1 -element 3 E} "ERROR: Unknown parameter in parameterPositioner\n" 1
    {parameterPositioner x -loadPattern 3 E} "ERROR: Invalid tag given to parameterPositioner. \n" 1
    {parameterPositioner 1 -loadPattern 3 -loadAtNode 2 1} "ParameterPositioner::ParameterPositioner 1 -- unable to set parameter\n" 1
    {randomVariablePositioner 8 -rvNum 3 -element 1 material Q} "RandomVariablePositioner::RandomVariablePositioner 8 -- unable to set parameter\n" 1
    {randomVariablePositioner 8 -rvNum 3 -node 2 -coord 0} "RandomVariablePositioner::RandomVariablePositioner 8 -- unable to set parameter\n" 1
} {
    checkMessage $command $command $expected $code
}
checkMessage "the created random variable" {getMean 3} "Mean of random variable number 3: 100\n" 0
lassign [messagesOf {randomVariablePositioner 5 -rvNum 3 -element 1 material E}] code result text
check "a positioner on an existing parameter" [list $code $text] {0 {}}
checkMessage "a positioner tag in use" {randomVariablePositioner 5 -rvNum 3 -element 1 material E} \
    "ERROR: failed to add random variable positioner number 5 to the domain.\n"
# The type word is a word of the random-variable command, never a command.
set injected 0
catch {randomVariablePositioner 7 -createRV3 {normal; set ::injected 1} 1 2 -node 1 x}
check "no word of a positioner runs as a command" $injected 0
checkMessage "no variable of that odd type" {getMean 7} "ERROR: Invalid tag number to getMean command. \n"

performanceFunction 1 "0.05 - {u_2_1}"
checkMessage "remove performanceFunction x" {remove performanceFunction x} "WARNING invalid input: lsfTag \n"
check "remove performanceFunction" [catch {remove performanceFunction 1}] 0
check "remove randomVariablePositioner" [catch {remove randomVariablePositioner 5}] 0
performanceFunction 1 "0.05 - {u_2_1}"
gFunEvaluator Basic
checkMessage "no limit-state function after the evaluator" {performanceFunction 2 "{x_1}"} \
    "ERROR: A limit-state function should not be created after the GFunEvaluator has been instantiated.\n"
wipeReliability
checkMessage "remove without a layer" {remove performanceFunction 1} "there is no reliability model"

# --- Tools ---------------------------------------------------------------------
reliability
randomVariable 1 normal 10.0 1.0
randomVariable 3 normal 5.0 1.0
performanceFunction 1 "{x_1} - {x_3}"
foreach {command expected code} {
    {gradGEvaluator FiniteDifference} "Need theGFunEvaluator before a FiniteDifferenceGradGEvaluator can be created\n" 1
    {rootFinding Secant} "Need theGFunEvaluator before a root-finding algorithm can be created\n" 1
    {findDesignPoint StepSearch} "Need theGFunEvaluator before a FindDesignPointAlgorithm can be created\n" 1
    {findDesignPoint} "ERROR: Wrong number of arguments to find design point algorithm.\n" 1
    {findDesignPoint Tree} "ERROR: unrecognized type of FindDesignPointAlgorithm Algorithm \n" 1
    {gFunEvaluator Matlab} "ERROR: The Matlab g-function evaluator is not implemented in this \n version of your Tarvelin executable file. Please contact the \n developer for more information.\n" 1
    {gFunEvaluator Tcl -file} "ERROR: Wrong number of arguments to Tcl g-function evaluator.\n" 1
    {gFunEvaluator Tcl -script x.tcl} "ERROR: Wrong input to Tcl g-function evaluator.\n" 1
    {gFunEvaluator Tarvelin} "ERROR: Too few arguments to gFunEvaluator\n" 1
    {gFunEvaluator Tarvelin -file missing.tcl} "File missing.tcl could not be opened. (No such file or directory)\n" 1
    {gFunEvaluator Tarvelin -analyze x} "ERROR: invalid input: numSteps for Tarvelin GFunEvaluator \n" 1
    {gFunEvaluator Tarvelin -analyze 10 y} "ERROR: invalid input: dt for Tarvelin GFunEvaluator \n" 1
    {gFunEvaluator Tarvelin -run 10} "ERROR: unrecognized parameter in Tarvelin GFunEvaluator \n" 1
    {gFunEvaluator Octave} "ERROR: unrecognized type of GFunEvaluator \n" 1
    {gFunEvaluator Basic} "" 0
    {gradGEvaluator FiniteDifference -pert} "ERROR: invalid input: perturbationFactor \n" 1
    {gradGEvaluator FiniteDifference -pert 500 -check -x} "ERROR: Wrong number of arguments to gradGEvaluator. \n" 1
    {gradGEvaluator FiniteDifference -step 1} "ERROR: Error in input to gradGEvaluator. \n" 1
    {gradGEvaluator FiniteDifference -check -pert 500} "" 0
    {gradGEvaluator Tarvelin} "Need a DDM sensitivity algorithm before a Tarvelin sensitivity evaluator can be created\n" 1
    {gradGEvaluator Exact} "ERROR: unrecognized type of GradGEvaluator \n" 1
    {stepSizeRule Armijo} "Need theProbabilityTransformation before a ArmijoStepSizeRule can be created\n" 1
    {stepSizeRule Fixed -stepSize x} "ERROR: Invalid step size input to Fixed step size rule.\n" 1
    {stepSizeRule Fixed -size 1} "ERROR: Invalid input to Fixed step size rule. \n" 1
    {stepSizeRule Golden} "ERROR: unrecognized type of StepSizeRule \n" 1
    {probabilityTransformation Nataf -print} "ERROR: Wrong number of arguments to probability transformation.\n" 1
    {probabilityTransformation Rosenblatt} "ERROR: unrecognized type of ProbabilityTransformation \n" 1
    {probabilityTransformation Nataf -quiet 1} "" 0
    {rootFinding Newton -maxIter 10} "ERROR: unrecognized type of root-finding algorithm \n" 1
    {rootFinding Secant -maxIter x} "ERROR: invalid input: maxIter for projection\n" 1
    {rootFinding Secant -tol x} "ERROR: invalid input: tol factor \n" 1
    {rootFinding Secant -step 1} "ERROR: Invalid input to projection algorithm. \n" 1
    {searchDirection iHLRF -x} "ERROR: Wrong number of arguments to iHLRF search direction. \n" 1
    {searchDirection GradientProjection} "Need theStepSizeRule before a GradientProjectionSearchDirection can be created\n" 1
    {searchDirection PolakHe -gamma x} "ERROR: invalid input: gamma for Polak-He algorithm\n" 1
    {searchDirection PolakHe -theta 1} "ERROR: Invalid input to Polak-He algorithm.\n" 1
    {searchDirection SQP -c_bar x} "ERROR: invalid input: c_bar for algorithm\n" 1
    {searchDirection SQP -c_bar 0.5} "ERROR: Parameter c_bar in SQP algorithm is invalid.\n" 0
    {searchDirection Newton} "ERROR: unrecognized type of SearchDirection \n" 1
    {meritFunctionCheck AdkZhang -multi 0.5} "ERROR: Invalid values of multi/add parameters to AdkZhang merit function check.\n" 1
    {meritFunctionCheck AdkZhang -multi x} "ERROR: invalid input: multi \n" 1
    {meritFunctionCheck AdkZhang -size 1} "ERROR: Invalid input to AdkZhang merit function check. \n" 1
    {meritFunctionCheck AdkZhang} "" 0
    {meritFunctionCheck PolakHe} "Need thePolakHeSearchDirection before a PolakHe merit function can be created\n" 1
    {meritFunctionCheck Wolfe} "ERROR: unrecognized type of MeritFunctionCheck \n" 1
    {HessianApproximation BFGS} "ERROR: unrecognized type of HessianApproximation \n" 1
    {reliabilityConvergenceCheck} "ERROR: Wrong number of arguments to reliability convergence check.\n" 1
    {reliabilityConvergenceCheck Standard -e1 x} "ERROR: invalid input: e1 \n" 1
    {reliabilityConvergenceCheck OptimalityCondition -e3 1} "ERROR: Invalid input to standard reliability convergence check. \n" 1
    {reliabilityConvergenceCheck Loose} "ERROR: unrecognized type of ReliabilityConvergenceCheck \n" 1
    {findCurvatures bySearchAlgorithm 2} "Need theFindDesignPointAlgorithm before a CurvaturesBySearchAlgorithm can be created\n" 1
    {findCurvatures secondPrincipal} "ERROR: unrecognized type of FindCurvatures \n" 1
    {randomNumberGenerator Mersenne} "ERROR: unrecognized type of RandomNumberGenerator \n" 1
    {randomNumberGenerator CStdLib} "" 0
    {startPoint} "ERROR: Not enough arguments to theStartPoint. \n" 1
    {startPoint Median} "ERROR: Invalid type of start point is given. \n" 1
    {startPoint Mean} "ERROR: when creating theStartPoint - could not find\n random variable with tag #2.\n" 1
    {startPoint -file missing.txt} "File missing.txt could not be opened. (No such file or directory)\n" 1
} {
    checkMessage $command $command $expected $code
}
writeFile start.txt "1 2 3"
checkMessage "a start point file of the wrong length" {startPoint -file start.txt} \
    "ERROR: Wrong number of entries in the file read by startPoint.\n"
writeFile start.txt ""
checkMessage "an empty start point file" {startPoint -file start.txt} \
    "ERROR: No entries in the file read by startPoint!\n"
checkMessage "findCurvatures bySearchAlgorithm x" \
    {gradGEvaluator FiniteDifference; stepSizeRule Fixed; searchDirection iHLRF
     reliabilityConvergenceCheck Standard
     findDesignPoint StepSearch -printDesignPointX x.out -maxNumIter 50
     findCurvatures bySearchAlgorithm x} "ERROR: invalid input: numberOfCurvatures \n"
checkMessage "a print option without a file" {findDesignPoint StepSearch -printAllPointsX} \
    "ERROR: Invalid input to SearchWithStepSizeAndStepDirection. \n"
checkMessage "a maximum of iterations that is no number" {findDesignPoint StepSearch -maxNumIter x} \
    "ERROR: invalid input: maxNumIter \n"
wipeReliability
}
