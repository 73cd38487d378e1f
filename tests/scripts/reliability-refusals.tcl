# Misuse of the reliability commands is refused with a message and a failed
# command, and leaves the model and the tools as they were.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

set betaLabel "#  Reliability index beta: ............................ "

# A limit-state expression may issue any command while an analysis
# evaluates it. Those that would free or replace what the analysis is using
# are refused, each with its message; the analysis goes on and gets the
# answer of g = R - S (beta = 5 / sqrt 2), and the layer stays usable.
set meddling {
    wipeReliability
    {gFunEvaluator Basic}
    {gradGEvaluator FiniteDifference}
    {probabilityTransformation Nataf}
    {searchDirection iHLRF}
    {findDesignPoint StepSearch}
    {randomVariable 3 normal 0.0 1.0}
    {correlate 1 2 0.5}
    {performanceFunction 2 "{x_1}"}
    {remove performanceFunction 1}
    {runFORMAnalysis inner.txt}
    {runSamplingAnalysis inner.txt}
}
proc meddle {} {
    foreach command $::meddling {
        lappend ::refused [catch {uplevel #0 $command}]
    }
    # The queries stay open.
    lappend ::refused [catch {uplevel #0 getMean 1}]
    return 0.0
}
set allRefused [lrepeat [llength $meddling] 1]
lappend allRefused 0

# R ~ N(10, 1), S ~ N(5, 1) and g = R - S, which meddles as it goes.
proc meddlingModel {} {
    wipeReliability
    reliability
    randomVariable 1 normal 10.0 1.0
    randomVariable 2 normal 5.0 1.0
    performanceFunction 1 "{x_1} - {x_2} + \[meddle\]"
    gFunEvaluator Basic
    gradGEvaluator FiniteDifference
    probabilityTransformation Nataf
    reliabilityConvergenceCheck Standard -e1 1e-6 -e2 1e-6 -print 0
    searchDirection iHLRF
    stepSizeRule Fixed
    startPoint Origin
    findDesignPoint StepSearch
    randomNumberGenerator CStdLib
}

foreach {what run} {
    FORM {runFORMAnalysis form.txt}
    FOSM {runFOSMAnalysis form.txt}
    sampling {runSamplingAnalysis form.txt -maxNum 3}
} {
    meddlingModel
    set refused {}
    checkMessage "$what with a meddling limit state" $run \
        "ERROR: wipeReliability cannot be used while a reliability analysis is running.\n" 0
    # The refusals of one evaluation, and no more than refusals: every
    # evaluation meddles alike.
    check "$what: the commands refused" [lrange $refused 0 [llength $meddling]] $allRefused
    foreach word {gFunEvaluator probabilityTransformation runFORMAnalysis} {
        checkMessage "$what: the message of $word" $run \
            "ERROR: $word cannot be used while a reliability analysis is running.\n" 0
    }
    checkMessage "$what: the message of remove" $run \
        "WARNING remove performanceFunction - not while a reliability analysis is running\n" 0
    # Nothing of the model went: both functions, no third variable.
    check "$what: no variable added" [catch {getMean 3}] 1
    if {$what eq "FORM"} {
        checkNear "beta of the plain function" [resultValue form.txt $betaLabel] 3.5355339 1e-5
    }
    # Once the analysis is over the commands work again.
    check "$what: wipeReliability afterwards" [catch wipeReliability] 0
}

}
