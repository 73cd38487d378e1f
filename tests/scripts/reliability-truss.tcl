# FORM on a finite-element response: a bar of length 100 and area 10 with
# random modulus E ~ N(29000, 2900) and end load P ~ N(100, 20), and the
# limit state g = 0.05 - u, u = P L / (E A) the end displacement. Failure
# P L - 0.05 E A >= 0 is a plane in (E, P), so beta = (0.005 mE - mP) /
# sqrt((0.005 sE)^2 + sP^2) = 45 / sqrt(610.25) = 1.8216235, whether g is
# read from the model ({u_2_1}, gradients by finite differences), from a
# recorder file, or written in closed form.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

set beta [expr {45.0 / sqrt(0.005 * 0.005 * 2900.0 * 2900.0 + 400.0)}]
set betaLabel "#  Reliability index beta: ............................ "

proc bar {} {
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
}

proc search {} {
    gradGEvaluator FiniteDifference
    probabilityTransformation Nataf
    reliabilityConvergenceCheck Standard -e1 1e-8 -e2 1e-8 -print 0
    searchDirection iHLRF
    stepSizeRule Fixed
    findDesignPoint StepSearch
}

bar
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariable 2 normal 100.0 20.0
randomVariablePositioner 1 -rvNum 1 -element 1 material E
randomVariablePositioner 2 -rvNum 2 -loadPattern 1 -loadAtNode 2 1
performanceFunction 1 "0.05 - {u_2_1}"
performanceFunction 2 "0.05 - {rec_node_disp_2_1}"
gFunEvaluator Tarvelin -analyze 1
search
runFORMAnalysis truss.txt
set lines [fileLines truss.txt]
checkNear "beta of the displacement" [lindex [lindex $lines 7] 5] $beta 1e-4
checkNear "beta of the recorded displacement" [lindex [lindex $lines 24] 5] $beta 1e-4

# The closed form of the same limit state.
wipeReliability
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariable 2 normal 100.0 20.0
performanceFunction 1 "0.05 - {x_2} * 100.0 / ({x_1} * 10.0)"
gFunEvaluator Basic
search
runFORMAnalysis closed.txt
checkNear "beta of the closed form" [resultValue closed.txt $betaLabel] $beta 1e-4
check "the same design point" [lindex [fileLines closed.txt] 11] [lindex $lines 11]

# A positioner on an element the model does not have, or on a word the
# element does not know, is refused: an analysis would otherwise run the
# model as it is, as if the variable were in it.
bar
wipeReliability
reliability
randomVariable 1 normal 29000.0 2900.0
checkMessage "a positioner without its element" \
    {randomVariablePositioner 1 -rvNum 1 -element 7 material E} "unable to set parameter"
checkMessage "a positioner on a word the material does not know" \
    {randomVariablePositioner 1 -rvNum 1 -element 1 material fy} "unable to set parameter"

# And so does an element removed after its positioner was made: the
# positioner would write into an element that is gone.
bar
wipeReliability
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariablePositioner 1 -rvNum 1 -element 1 material E
performanceFunction 1 "0.05 - {u_2_1}"
gFunEvaluator Tarvelin -analyze 1
search
remove element 1
checkMessage "a positioner whose element was removed" {runFORMAnalysis removed.txt} \
    "RandomVariablePositioner 1: the element 1 it positions is no longer in the model."

# So does a node the model does not have.
bar
wipeReliability
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariablePositioner 1 -rvNum 1 -element 1 material E
performanceFunction 1 "0.05 - {u_3_1}"
gFunEvaluator Tarvelin -analyze 1
search
checkMessage "a displacement of a missing node" {runFORMAnalysis missing.txt} \
    "node 3 of {u_3_1} is not in the model."
wipeReliability
}
