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

# R ~ N(10, 1), S ~ N(5, 1) and g = R - S, which meddles as it goes, or
# the limit state given, with every tool of the analyses.
proc meddlingModel {{expression "{x_1} - {x_2} + \[meddle\]"}} {
    wipeReliability
    reliability
    randomVariable 1 normal 10.0 1.0
    randomVariable 2 normal 5.0 1.0
    performanceFunction 1 $expression
    designPointSearch 1e-6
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

# Random variables with a word that is not a finite number, or whose
# moments overflow from finite words, are refused: infinity passes every
# "above 0" rule.
wipeReliability
reliability
foreach command {
    {randomVariable 1 normal Inf 1.0}
    {randomVariable 1 normal 0.0 Inf}
    {randomVariable 1 normal 0.0 1.0 -Inf}
    {randomVariable 1 gumbel 0.0 Inf 0.0 0.0}
    {randomVariable 1 gamma 2.0 1.0 Inf 0.0}
    {randomVariable 1 uniform 0.0 1.0 0.0 0.0 Inf}
    {randomVariable 1 gamma 1e300 1e-300}
} {
    checkMessage $command $command "ERROR: Invalid parameter input to random variable number 1\n"
}
checkMessage "an infinite point of a user-defined density" \
    {randomVariable 1 userdefined -list 0 1 Inf 1} \
    "ERROR: Invalid x point to user-defined random variable.\n"
checkMessage "an infinite density" {randomVariable 1 userdefined -list 0 Inf 1 1} \
    "ERROR: Invalid PDF value point to user-defined random variable.\n"
check "no variable made" [catch {getMean 1}] 1

# Coefficients that cannot be correlations are refused, and the model
# keeps none of them: FORM afterwards finds the beta of the
# uncorrelated pair, 5 / sqrt 2.
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 5.0 1.0
foreach {command expected} {
    {correlate 1 2 1.5} "ERROR: correlate - the coefficient 1.5 does not lie in \[-1, 1\].\n"
    {correlate 1 2 -1.0001} "does not lie in \[-1, 1\]"
    {correlate 1 2 Inf} "does not lie in \[-1, 1\]"
    {correlate 1 1 0.5} "ERROR: correlate - random variable 1 cannot be correlated with itself.\n"
    {correlateGroup 1 2 2.0} "ERROR: correlateGroup - the coefficient 2 does not lie in \[-1, 1\].\n"
} {
    checkMessage $command $command [subst -nocommands -novariables $expected]
}
performanceFunction 1 "{x_1} - {x_2}"
designPointSearch 1e-6
runFORMAnalysis uncorrelated.txt
checkNear "beta of the uncorrelated pair" [resultValue uncorrelated.txt $betaLabel] 3.5355339 1e-5
checkMessage "a coefficient of one is accepted" {correlate 1 2 1.0} "" 0
wipeReliability
reliability
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 5.0 1.0

# A range may reach variables defined later, but not so many that its pairs
# could not be issued in the life of the program: more than 1000 tags of
# missing variables are refused before any pair is issued, ranges near 2^31
# included (their counters used to overflow). Variables 1 and 2 exist, so
# 1 to 1002 holds exactly 1000 missing tags and is the widest accepted.
foreach {command first last} {
    {correlateGroup 1 1000000 0.3} 1 1000000
    {correlateGroup 1 2147483647 0.3} 1 2147483647
    {correlateGroup -2147483648 0 0.3} -2147483648 0
    {correlateGroup 1 1003 0.3} 1 1003
    {correlationStructure homogeneous1 1 2147483647 2.0} 1 2147483647
    {correlationStructure homogeneous4 -5000 2 2.0} -5000 2
} {
    set head [lindex $command 0]
    checkMessage $command $command \
        "ERROR: $head - the range $first to $last holds more than 1000 tags of random variables that do not exist yet; define the variables before correlating a range this wide.\n"
}
writeFile correlationVector.txt [string repeat "1 " 2000]
checkMessage "vectorProduct beyond the bound" \
    {correlationStructure vectorProduct 1 2000 0.5} \
    "ERROR: correlationStructure - the range 1 to 2000 holds more than 1000 tags"
# An empty range has no pairs and is no error; the defined range works.
checkMessage "an empty range" {correlateGroup 2 1 0.3} "" 0
checkMessage "the defined range" {correlateGroup 1 2 0.3} "" 0
# The coefficient is checked as correlate's: one out of [-1, 1] is refused
# before any pair is issued.
checkMessage "a group coefficient beyond 1" {correlateGroup 1 2 1.5} \
    "ERROR: correlateGroup - the coefficient 1.5 does not lie in \[-1, 1\]."

# A limit state that is not a finite number fails the analysis with its
# message instead of giving beta = -nan: g = 1e308 * 10 * x_1 - x_2 is
# infinite at every x_1 > 0.
foreach {what run} {
    FORM {runFORMAnalysis form.txt}
    FOSM {runFOSMAnalysis fosm.txt}
    sampling {runSamplingAnalysis sampling.txt -maxNum 10}
} {
    meddlingModel "1e308 * 10.0 * {x_1} - {x_2}"
    checkMessage "$what of an infinite limit state" $run \
        "GFunEvaluator::evaluate_g() - limit-state function 1 is not a finite number (inf) at this point.\n"
}

# Results written nowhere are no results: an analysis whose results file
# cannot be opened fails before it computes, one whose file cannot take
# what is written (the full device) fails at the end; neither says it
# completed.
meddlingModel "{x_1} - {x_2}"
findCurvatures firstPrincipal
set par_1 0.0
foreach {what run who} {
    FORM {runFORMAnalysis $file} FORMAnalysis::analyze()
    FOSM {runFOSMAnalysis $file} FOSMAnalysis::analyze()
    SORM {runSORMAnalysis $file} SORMAnalysis::analyze()
    system {runSystemAnalysis $file allInSeries} SystemAnalysis::analyze()
    sampling {runSamplingAnalysis $file -maxNum 3} SamplingAnalysis::analyze()
    fragility {runParametricReliabilityAnalysis $file -par 1 -range 8 12 -numInt 1}
        ParametricReliabilityAnalysis::analyze()
    visualisation {runGFunVizAnalysis $file -space X -funSurf function -coords1 1 -2 2 3}
        GFunVisualizationAnalysis::analyze()
} {
    # SORM and the system analysis read the results of a FORM analysis.
    runFORMAnalysis form.txt
    set file nowhere/results.txt
    if {$what ni {fragility visualisation}} {
        lassign [messagesOf [subst -nocommands $run]] code result text
        check "$what into a missing folder fails" $code 1
        if {[string first "$who - could not open the results file nowhere/results.txt (No such file or directory).\n" \
                 $text] < 0 || [string first "completed" $text] >= 0} {
            error "$what into a missing folder: \"$text\""
        }
    }
    if {[file exists /dev/full]} {
        set file /dev/full
        lassign [messagesOf [subst -nocommands $run]] code result text
        check "$what onto a full device fails" $code 1
        if {[string first "$who - could not write the results file /dev/full.\n" $text] < 0 ||
            [string first "completed" $text] >= 0} {
            error "$what onto a full device: \"$text\""
        }
    }
}

# Counts whose arithmetic would leave the int range are refused before any
# point is computed: the point count of a sweep is one more than its
# intervals, the sample counter runs one past the count, the time points of
# an out-crossing analysis are one more than the steps between them, and a
# grid's points are the product of its axes'.
meddlingModel "{x_1} - {x_2} + 0.0 * {par_1}"
writeFile segment.txt "8 4\n12 6\n"
foreach {command expected} {
    {runParametricReliabilityAnalysis f.txt -par 1 -range 8 12 -numInt 2147483647}
        "ERROR: invalid input: number of intervals \n"
    {runSamplingAnalysis s.txt -maxNum 2147483647}
        "ERROR: invalid input: numberOfSimulations \n"
    {runOutCrossingAnalysis o.txt -results 0 2147483647 1}
        "ERROR: invalid input stepsToEnd to theOutCrossingAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords2 1 -2 2 65536 2 -2 2 65536}
        "ERROR: invalid input: numPts2 in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -file segment.txt 2147483647}
        "ERROR: invalid input: numPts  in theGFunVisualizationAnalysis \n"
    {runGFunVizAnalysis v.txt -space X -funSurf function -coords1 1 -2 2 2147483647}
        "ERROR: invalid input: numPts1 in theGFunVisualizationAnalysis \n"
} {
    checkMessage $command $command $expected
}
# Within the limits the counts are taken (and the out-crossing analysis
# then asks for its time step).
checkMessage "2^31 - 2 time points are taken" \
    {runOutCrossingAnalysis o.txt -results 2 2147483647 1} \
    "OutCrossingAnalysis::analyze() - the time points need a time-history analysis"

}
