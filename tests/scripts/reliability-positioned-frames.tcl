# A random variable put into a frame's fiber section reaches the stiffness
# the next step starts from. The sections keep the tangent of their last
# state, and the Linear algorithm solves once with it: before, every
# evaluation solved with the previous point's modulus, FORM wandered and
# sampling counted failures of other points.
#
# A cantilever of length 3 and a 0.1 x 0.3 section in 20 fibers
# (I = 0.1 0.3^3 / 12 (1 - 1/20^2)) carries a tip load P; E and P are
# normal. The finite-element limit state 0.035 - u_tip and its closed form
# 0.035 - P L^3 / (3 E I) give the same index, for a displacement-based and
# a force-based element.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

set betaLabel "#  Reliability index beta: ............................ "
set L 3.0
set I [expr {0.1 * 0.3 ** 3 / 12.0 * (1.0 - 1.0 / 400.0)}]

proc cantilever {element} {
    wipe
    wipeReliability
    model basic -ndm 2 -ndf 3
    node 1 0.0 0.0
    node 2 $::L 0.0
    fix 1 1 1 1
    uniaxialMaterial Elastic 1 11.0e6
    section Fiber 1 {
        patch rect 1 20 1 -0.15 -0.05 0.15 0.05
    }
    geomTransf Linear 1
    element $element 1 1 2 3 1 1
    pattern Plain 1 Linear {
        load 2 0.0 6.0 0.0
    }
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
}

proc search {} {
    gradGEvaluator FiniteDifference
    probabilityTransformation Nataf
    reliabilityConvergenceCheck Standard -e1 1e-8 -e2 1e-8 -print 0
    searchDirection iHLRF
    stepSizeRule Fixed
    startPoint Mean
    findDesignPoint StepSearch
}

proc variables {} {
    reliability
    randomVariable 1 normal 11.0e6 1.65e6
    randomVariable 2 normal 6.0 1.5
}

variables
performanceFunction 1 "0.035 - {x_2} * $L ** 3 / (3.0 * {x_1} * $I)"
gFunEvaluator Basic
search
runFORMAnalysis closed.txt
set beta [resultValue closed.txt $betaLabel]

foreach element {dispBeamColumn forceBeamColumn} {
    cantilever $element
    variables
    randomVariablePositioner 1 -rvNum 1 -element 1 section 1 material 1 E
    randomVariablePositioner 2 -rvNum 2 -loadPattern 1 -loadAtNode 2 2
    performanceFunction 1 "0.035 - {u_2_2}"
    gFunEvaluator Tarvelin -analyze 1
    search
    runFORMAnalysis fe.txt
    checkNear "beta of the $element cantilever" [resultValue fe.txt $betaLabel] $beta 1e-4
}

}
