# Fragility curves, tables of the limit-state function and the reduction of
# the random variables, on models whose answers are known by hand.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

# The design-point search the fragility analysis runs at every point.
proc search {} {
    gradGEvaluator FiniteDifference
    probabilityTransformation Nataf
    reliabilityConvergenceCheck Standard -e1 1e-8 -e2 1e-8 -print 0
    searchDirection iHLRF
    stepSizeRule Fixed
    findDesignPoint StepSearch
}

# The rows of a fragility table: {value pf density} each.
proc fragilityRows {file} {
    set rows {}
    foreach line [fileLines $file] {
        if {[regexp {^#   (\S+)\s+(\S+)\s+(\S+)\s+#$} $line -> value pf density]} {
            lappend rows [list $value $pf $density]
        }
    }
    return $rows
}

# g = R - par with R ~ N(10, 2): pf(par) = Phi((par - 10) / 2), the
# density phi((par - 10) / 2) / 2; at par = 12 they are 0.841345 and
# 0.120985, at 10 they are 0.5 and 0.199471. The table shows four digits.
wipeReliability
reliability
randomVariable 1 normal 10.0 2.0
performanceFunction 1 "{x_1} - {par_1}"
set par_1 0.0
gFunEvaluator Basic
search
checkMessage "fragility" {runParametricReliabilityAnalysis f.txt -par 1 -range 8 12 -numInt 4} \
    "Fragility Analysis completed.\n" 0
set rows [fragilityRows f.txt]
check "one row per point" [llength $rows] 5
foreach row $rows expected {
    {-1 0.158655 0.120985} {-0.5 0.308538 0.176033} {0 0.5 0.199471}
    {0.5 0.691462 0.176033} {1 0.841345 0.120985}
} {
    lassign $expected z pf density
    lassign $row value gotPf gotDensity
    checkNear "parameter value" $value [expr {10.0 + 2.0 * $z}] 1e-12
    checkNear "fragility at [lindex $row 0]" $gotPf $pf 6e-4
    checkNear "density at [lindex $row 0]" $gotDensity $density 6e-4
}
check "the table's head" [lindex [fileLines f.txt] 5] \
    "#    Parameter       estimate (fragility)     densitity function      #"
check "the parameter is left at the last point" $par_1 12.0
# The options in any order give the same sweep.
runParametricReliabilityAnalysis g.txt -numInt 4 -range 8 12 -par 1
check "options in another order" [fragilityRows g.txt] $rows

checkMessage "a results file that cannot be written" \
    {runParametricReliabilityAnalysis nowhere/f.txt -par 1 -range 8 12 -numInt 4} \
    "ParametricReliabilityAnalysis::analyze() - could not open the results file nowhere/f.txt (No such file or directory).\n"

# An expression that names another parameter than the sweep's: every point
# says so and the variable keeps its value.
set par_1 11.0
checkMessage "a parameter the expression does not name" \
    {runParametricReliabilityAnalysis h.txt -par 2 -range 8 12 -numInt 1} \
    "ParametricReliabilityAnalysis::analyze() -- The parameter number \n in the limit-state function does not match the parameter \n number in the fragility analysis object.\n" 0
check "the variable untouched" $par_1 11.0
checkNear "both rows at the variable's value" [lindex [lindex [fragilityRows h.txt] 1] 1] \
    0.691462 6e-4

foreach {command expected} {
    {runParametricReliabilityAnalysis f.txt -par 1 -range 1 2}
        "ERROR: Wrong number of input parameter to Fragility analysis\n"
    {runParametricReliabilityAnalysis f.txt -par 1 -par 2 -numInt 10 x}
        "ERROR:: some input to theParametricReliabilityAnalysis was not provided\n"
    {runParametricReliabilityAnalysis f.txt -par x -range 1 2 -numInt 10}
        "ERROR: invalid input: parameterNumber \n"
    {runParametricReliabilityAnalysis f.txt -par 1 -range a 2 -numInt 10}
        "ERROR: invalid input: first bound to range \n"
    {runParametricReliabilityAnalysis f.txt -par 1 -range 1 b -numInt 10}
        "ERROR: invalid input: last bound to range \n"
    {runParametricReliabilityAnalysis f.txt -par 1 -range 1 2 -numInt 2.5}
        "ERROR: invalid input: number of intervals \n"
    {runParametricReliabilityAnalysis f.txt -par 1 -range 1 2 -numInt 0}
        "ERROR: invalid input: number of intervals \n"
    {runParametricReliabilityAnalysis f.txt -par 1 -range 1 2 -steps 10}
        "ERROR: invalid input to Fragility analysis \n"
} {
    checkMessage $command $command $expected
}
wipeReliability
reliability
checkMessage "fragility without a search" \
    {runParametricReliabilityAnalysis f.txt -par 1 -range 1 2 -numInt 1} \
    "Need theFindDesignPointAlgorithm before a ParametricReliabilityAnalysis can be created\n"

# A parameter of the finite-element model, moved by its positioner: the
# end load P of a bar of length 100, area 10 and modulus E ~ N(29000, 2900),
# with g = 0.05 - u and u = P L / (E A) = 10 P / E. Failure is E < 200 P, so
# pf(P) = Phi((200 P - 29000) / 2900): 0.150460 at 130, 0.5 at 145. The
# finite-difference evaluator knows no derivative with respect to a
# positioned parameter, so the density is not given.
wipe
model basic -ndm 1 -ndf 1
node 1 0.0
node 2 100.0
fix 1 1
uniaxialMaterial Elastic 1 29000.0
element truss 1 1 2 10.0 1
pattern Plain 1 Linear {
    load 2 100.0
}
system BandGeneral
numberer Plain
constraints Plain
integrator LoadControl 1.0
algorithm Linear
analysis Static
wipeReliability
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariablePositioner 1 -rvNum 1 -element 1 material E
parameterPositioner 1 -loadPattern 1 -loadAtNode 2 1
performanceFunction 1 "0.05 - {u_2_1}"
gFunEvaluator Tarvelin -analyze 1
search
checkMessage "fragility over a positioned load" \
    {runParametricReliabilityAnalysis bar.txt -par 1 -range 130 145 -numInt 3} \
    "no derivative of limit-state function 1 with respect to parameter 1 is known" 0
set rows [fragilityRows bar.txt]
foreach row $rows P {130 135 140 145} {
    checkNear "fragility at P = $P" [lindex $row 1] \
        [dict get {130 0.150460 135 0.245209 140 0.365109 145 0.5} $P] 6e-4
    check "no density at P = $P" [lindex $row 2] "--failed--"
}
checkMessage "a parameter number no positioner has" \
    {runParametricReliabilityAnalysis bar2.txt -par 2 -range 130 145 -numInt 1} \
    "ParametricReliabilityAnalysis::analyze() -- The parameter number in the \n fragility analysis object does not match the parameter number \n being set by the parameter positioner.\n" 0
wipe

# The table of g = 3 - x1 + x2 / 2 with x1, x2 standard normal.
wipeReliability
reliability
randomVariable 1 normal 0.0 1.0
randomVariable 2 normal 0.0 1.0
performanceFunction 1 "3.0 - {x_1} + 0.5*{x_2}"
gFunEvaluator Basic
probabilityTransformation Nataf
# The rows of a table file, each a list of numbers.
proc table {file} {
    return [fileLines $file]
}
checkMessage "one axis" {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 1 -2 2 5} \
    "Visualization Analysis is running ... \n1 2 3 4 5 \nGFunVisualizationAnalysis completed.\n" 0
check "g along x1 from -2 to 2 in four intervals" [table v.txt] {{5 } {4 } {3 } {2 } {1 }}
checkMessage "a table that cannot be written" \
    {runGFunVizAnalysis nowhere/v.txt -space X -funSurf function -coords1 1 -2 2 5} \
    "GFunVisualizationAnalysis::analyze() - \n could not open the file nowhere/v.txt (No such file or directory).\n"
# In standard normal space the same, the variables being standard normal;
# three rows of four, counted 1 to 12 on one line.
checkMessage "two axes" {runGFunVizAnalysis v2.txt -space Y -funSurf function \
                             -coords2 1 -2 2 3 2 0 3 4} "\n1 2 3 4 5 6 7 8 9 10 11 12 \n" 0
check "g over a grid" [table v2.txt] {{5 5.5 6 6.5 } {3 3.5 4 4.5 } {1 1.5 2 2.5 }}
# A polyline (0, 0), (1, 0), (1, 2), five points a segment: two rows, the
# corner in both.
writeFile points.txt "0 0\n1 0\n1 2\n"
runGFunVizAnalysis v3.txt -space X -funSurf function -file points.txt 5
check "g along a polyline" [table v3.txt] {{3 2.75 2.5 2.25 2 } {2 2.25 2.5 2.75 3 }}
# The distance to g = 0 along x1 is 3 + x2 / 2 - x1 itself; along the
# direction (1, 0) read from a file the same.
rootFinding Secant -tol 1e-10
runGFunVizAnalysis v4.txt -space X -funSurf surface -dir rv 1 -coords1 1 -2 2 5
set rows [table v4.txt]
foreach row $rows expected {5 4 3 2 1} {
    checkNear "distance to the surface" [lindex $row 0] $expected 1e-6
}
writeFile direction.txt "1.0 0.0"
runGFunVizAnalysis v5.txt -space X -funSurf surface -dir file direction.txt -coords1 2 0 2 3
foreach row [table v5.txt] expected {3 3.5 4} {
    checkNear "distance along a direction from a file" [lindex $row 0] $expected 1e-6
}
# With the start point (1, 1) the other coordinate is 1: g = 3.5 - x1.
writeFile start.txt "1.0 1.0"
startPoint -file start.txt
runGFunVizAnalysis v6.txt -space X -funSurf function -coords1 1 0 1 2
check "the other coordinate from the start point" [table v6.txt] {{3.5 } {2.5 }}
startPoint Origin

# What the search watches at each point, in the file given: a line of zeros
# before each row, then g, |u|, the merit function and the criteria. The
# first criterion is g scaled by the first g (here 5), the second the part
# of u off the direction of the gradient, |u - (alpha.u) alpha| / |u| =
# 1 / sqrt(5) at (-2, 0) and (2, 0).
gradGEvaluator FiniteDifference
reliabilityConvergenceCheck Standard -print 0
meritFunctionCheck AdkZhang
runGFunVizAnalysis v7.txt -space X -funSurf function -convResults conv.txt -coords1 1 -2 2 2
set lines [fileLines conv.txt]
check "two rows of one point" [llength $lines] 4
check "a line of zeros" [lindex $lines 0] \
    [string repeat "0.00000000000000e+00  " 5]
lassign [lindex $lines 1] g normU merit e1 e2
checkNear "g" $g 5.0 1e-12
checkNear "|u|" $normU 2.0 1e-12
checkNear "g over the first g" $e1 1.0 1e-12
checkNear "off the gradient" $e2 [expr {1.0 / sqrt(5.0)}] 1e-6
checkNear "g over the first g at the second point" [lindex [lindex $lines 3] 3] 0.2 1e-12
check "the table itself" [table v7.txt] {{5 } {1 }}

foreach {command expected} {
    {runGFunVizAnalysis v.txt} "ERROR: Some input is missing to the visualization analysis.\n"
    {runGFunVizAnalysis v.txt -space X -coords1 1 -2 2 5}
        "ERROR: Some input is missing to the visualization analysis.\n"
    {runGFunVizAnalysis v.txt -space X -funSurf surface -coords1 1 -2 2 5}
        "A direction is needed for visualization of the limit-state surface.\n"
    {runGFunVizAnalysis v.txt -space Z -funSurf function -coords1 1 -2 2 5}
        "ERROR: Invalid input to visualization analysis. \n"
    {runGFunVizAnalysis v.txt -space X -funSurf both -coords1 1 -2 2 5}
        "ERROR: Invalid input to visualization analysis. \n"
    {runGFunVizAnalysis v.txt -space X -funSurf surface -dir up -coords1 1 -2 2 5}
        "ERROR: Invalid input to visualization analysis. \n"
    {runGFunVizAnalysis v.txt -space X -funSurf surface -dir rv x -coords1 1 -2 2 5}
        "ERROR: invalid input: rvDir  in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf surface -dir rv 3 -coords1 1 -2 2 5}
        "ERROR: invalid input: rvDir  in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 x -2 2 5}
        "ERROR: invalid input: rv1  in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 3 -2 2 5}
        "ERROR: invalid input: rv1  in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 1 a 2 5}
        "ERROR: invalid input: from1 in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 1 -2 b 5}
        "ERROR: invalid input: to1 in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 1 -2 2 0}
        "ERROR: invalid input: numPts1 in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords2 1 -2 2 5 q 0 1 2}
        "ERROR: invalid input: rv2  in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords2 1 -2 2 5 2 0 1}
        "ERROR: invalid input: numPts2 in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -file points.txt x}
        "ERROR: invalid input: numPts  in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -file points.txt 1}
        "ERROR: invalid input: numPts  in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -file missing.txt 5}
        "File missing.txt could not be opened. (No such file or directory)\n"
    {runGFunVizAnalysis v.txt -space X -funSurf surface -dir file missing.txt -coords1 1 -2 2 5}
        "File missing.txt could not be opened. (No such file or directory)\n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -file empty.txt 5}
        "ERROR: No entries in the file read by visualization analysis!\n"
    {runGFunVizAnalysis v.txt -space X -funSurf surface -dir file empty.txt -coords1 1 -2 2 5}
        "ERROR: No entries in the direction file read by visualization analysis!\n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -file odd.txt 5}
        "ERROR: Wrong number of entries in the the file odd.txt\n"
    {runGFunVizAnalysis v.txt -space X -funSurf surface -dir file odd.txt -coords1 1 -2 2 5}
        "ERROR: Wrong number of entries in the the file odd.txt\n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -file onePoint.txt 5}
        "ERROR: Wrong number of entries in the the file onePoint.txt\n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 1 -2 2 5 -convResults}
        "ERROR: No file name found for visualization of convergence results. \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 1 -2 2 5 -grid 3}
        "ERROR: invalid input to theGFunVisualizationAnalysis.\n"
} {
    writeFile empty.txt ""
    writeFile odd.txt "1 2 3"
    writeFile onePoint.txt "1 2"
    checkMessage $command $command $expected
}
# The tools an option needs are asked for after the analysis is made.
wipeReliability
reliability
randomVariable 1 normal 0.0 1.0
performanceFunction 1 "3.0 - {x_1}"
checkMessage "without an evaluator" \
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 1 -2 2 5} \
    "Need theGFunEvaluator before a GFunVisualizationAnalysis can be created\n"
gFunEvaluator Basic
probabilityTransformation Nataf
checkMessage "convergence results without a gradient" \
    {runGFunVizAnalysis v.txt -space X -funSurf function -convResults c.txt -coords1 1 -2 2 5} \
    "Need theGradGEvaluator before this GFunVisualizationAnalysis can be created\n"
checkMessage "a surface without root finding" \
    {runGFunVizAnalysis v.txt -space X -funSurf surface -dir rv 1 -coords1 1 -2 2 5} \
    "Need theRootFindingAlgorithm before this GFunVisualizationAnalysis can be created\n"

# rvReduction keeps the listed variables, renumbered in the order given,
# with the coefficients between kept variables and the positioners of kept
# variables. Variables 1 to 3 with coefficients (1, 3) = 0.3 and (1, 2) =
# 0.2: "-list 3 1" makes variable 3 the first and 1 the second, and one
# coefficient, between 2 and 1, is left.
proc threeVariables {} {
    wipeReliability
    reliability
    randomVariable 1 normal 1.0 0.1
    randomVariable 2 normal 2.0 0.2
    randomVariable 3 normal 3.0 0.3
    correlate 1 3 0.3
    correlate 1 2 0.2
}
threeVariables
checkMessage "reduction" {rvReduction -list 3 1} "" 0
checkMessage "variable 3 is the first" {getMean 1} "Mean of random variable number 1: 3\n" 0
checkMessage "variable 1 the second" {getStdv 2} \
    "Standard deviation of random variable number 2: 0.1\n" 0
checkMessage "variable 2 is gone" {getMean 3} "ERROR: Invalid tag number to getMean command. \n"
checkMessage "numbered 1 to n" {inputCheck} "" 0
# The one coefficient left couples the two variables: FOSM of g = x1 + x2
# has the deviation sqrt(0.3^2 + 0.1^2 + 2 * 0.3 * 0.3 * 0.1) = 0.343511.
performanceFunction 1 "{x_1} + {x_2}"
gFunEvaluator Basic
gradGEvaluator FiniteDifference
runFOSMAnalysis fosm.txt
checkNear "the coefficient kept between the new numbers" \
    [resultValue fosm.txt "#  Estimated standard deviation: ...................... "] 0.343511 1e-5
checkNear "the mean of the kept variables" \
    [resultValue fosm.txt "#  Estimated mean: .................................... "] 4.0 1e-9

# Positioners: 1 on variable 1, 2 and 3 on variable 2; "-list 2" keeps 2
# and 3 as 1 and 2, both on the new variable 1.
wipe
model basic -ndm 1 -ndf 1
node 1 0.0
node 2 100.0
uniaxialMaterial Elastic 1 29000.0
element truss 1 1 2 10.0 1
wipeReliability
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariable 2 normal 10.0 1.0
randomVariablePositioner 1 -rvNum 1 -element 1 material E
randomVariablePositioner 2 -rvNum 2 -element 1 material E
randomVariablePositioner 3 -rvNum 2 -element 1 material E
writeFile keep.txt "2\n"
checkMessage "reduction from a file" {rvReduction -file keep.txt 1} "" 0
checkMessage "the positioners numbered 1 to n" {inputCheck} "" 0
checkMessage "variable 2 is the first" {getMean 1} "Mean of random variable number 1: 10\n" 0
checkMessage "positioner 3 is gone" {randomVariablePositioner 3 -rvNum 1 -element 1 material E} "" 0
checkMessage "positioner 2 is kept" {randomVariablePositioner 2 -rvNum 1 -element 1 material E} \
    "ERROR: failed to add random variable positioner number 2 to the domain.\n"
wipe

threeVariables
# A number far beyond the int range is no variable number either.
writeFile huge.txt "1e30\n"
foreach {command expected} {
    {rvReduction -list 1 x} "ERROR: Invalid input to r.v. reduction command.\n"
    {rvReduction -file huge.txt 1} "ERROR: Invalid input to r.v. reduction command.\n"
    {rvReduction -list 1 4} "ERROR: Invalid input to r.v. reduction command.\n"
    {rvReduction -list 2 2} "ERROR: Invalid input to r.v. reduction command.\n"
    {rvReduction -file keep.txt x} "ERROR: Invalid input to r.v. reduction command.\n"
    {rvReduction -file keep.txt 2} "ERROR: Invalid input to r.v. reduction command.\n"
    {rvReduction -file nowhere.txt 1} "File nowhere.txt could not be opened. (No such file or directory)\n"
    {rvReduction -keep 1} "ERROR: Invalid argument to r.v. reduction. \n"
} {
    checkMessage $command $command $expected
}
checkMessage "a refused reduction leaves the model" {getMean 3} \
    "Mean of random variable number 3: 3\n" 0
probabilityTransformation Nataf
checkMessage "reduction after the transformation" {rvReduction -list 1} \
    "ERROR: R.v. reduction cannot be performed after the \n probability transformation has been created.\n"
wipeReliability
}
