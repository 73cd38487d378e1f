# The reliability commands given words they do not read: each does what it
# always did and names the words in one warning, read back through logFile.
# Every complete form warns of nothing, and a few checks show that the
# values are those the command always gave.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

# A layer of two normal variables (10, 2) and (5, 1), a limit state
# x_1 - x_2 and a filter for the modulating functions.
proc variables {} {
    wipeReliability
    reliability
    randomVariable 1 normal 10.0 2.0
    randomVariable 2 normal 5.0 1.0
    performanceFunction 1 "{x_1} - {x_2}"
    filter 1 standard 6.28 0.05
}

# The tools of a design-point search on top of the variables.
proc tools {} {
    variables
    gFunEvaluator Basic
    gradGEvaluator FiniteDifference
    probabilityTransformation Nataf
    searchDirection iHLRF
    stepSizeRule Fixed
    reliabilityConvergenceCheck Standard -print 0
    findDesignPoint StepSearch
}

# A model with a sensitivity algorithm in the shell, for the evaluator of
# its derivatives.
proc shellSensitivity {} {
    variables
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0
    sensitivityIntegrator -static
    sensitivityAlgorithm -computeByCommand
}

# A random number generator and a spectrum for the simulated process, and a
# model for its pattern.
proc simulated {} {
    variables
    randomNumberGenerator CStdLib
    spectrum 1 narrowband 0.0 10.0 1.0
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0
}

set f [open start.txt w]
puts $f "10.0 5.0"
close $f
set f [open keep.txt w]
puts $f "2"
close $f
set f [open pdf.txt w]
puts $f "0 0 1 1 2 0"
close $f

# --------------------------------------------------- the forms, one by one

foreach {what setup script expected} {
    "gFunEvaluator Basic with a word" variables {gFunEvaluator Basic extra}
    "WARNING gFunEvaluator Basic: extra is ignored; the command reads no more words: gFunEvaluator Basic"
    "gFunEvaluator Tarvelin -analyze with a word after dt" variables {gFunEvaluator Tarvelin -analyze 1 0.01 x}
    "WARNING gFunEvaluator Tarvelin: 0.01 x are ignored; dt is read only as the last word after numSteps: gFunEvaluator Tarvelin -analyze numSteps? <dt?>"
    "gFunEvaluator Tarvelin -file with a word more" variables {gFunEvaluator Tarvelin -file start.txt x}
    "WARNING gFunEvaluator Tarvelin: x is ignored; the command reads no more words"
    "gradGEvaluator FiniteDifference with a word after -check" tools {gradGEvaluator FiniteDifference -check 500}
    "WARNING gradGEvaluator FiniteDifference: 500 is ignored; the number of words decides the options read"
    "gradGEvaluator Tarvelin with a word that is not -check" shellSensitivity {gradGEvaluator Tarvelin -chk}
    "WARNING gradGEvaluator Tarvelin: -chk is ignored; the only option is -check: gradGEvaluator Tarvelin <-check>"
    "HessianApproximation with a word more" variables {searchDirection SQP; HessianApproximation SQP_BFGS x}
    "WARNING HessianApproximation SQP_BFGS: x is ignored"
    "probabilityTransformation with an option it does not know" variables {probabilityTransformation Nataf -quiet 1}
    "WARNING probabilityTransformation Nataf: -quiet 1 are ignored; the only option is -print, and the transformation prints nothing"
    "startPoint Mean with a word more" variables {startPoint Mean x}
    "WARNING startPoint Mean: x is ignored"
    "startPoint Origin with a word more" variables {startPoint Origin x}
    "WARNING startPoint Origin: x is ignored"
    "startPoint -file with a word more" variables {startPoint -file start.txt x}
    "WARNING startPoint -file: x is ignored; the command reads no more words: startPoint -file fileName?"
    "findCurvatures firstPrincipal with a word more" variables {findCurvatures firstPrincipal 2}
    "WARNING findCurvatures firstPrincipal: 2 is ignored"
    "findCurvatures bySearchAlgorithm with a word more" tools {findCurvatures bySearchAlgorithm 1 x}
    "WARNING findCurvatures bySearchAlgorithm: x is ignored; the command reads no more words: findCurvatures bySearchAlgorithm numberOfCurvatures?"
    "randomNumberGenerator with a word more" variables {randomNumberGenerator CStdLib 7}
    "WARNING randomNumberGenerator CStdLib: 7 is ignored"
    "a user-defined variable with an unpaired point" variables {randomVariable 6 userdefined -list 0 0 1 1 2 0 3}
    "WARNING randomVariable 6: 3 is ignored; the points come in pairs of x and pdf"
    "a user-defined variable from a file with a word more" variables {randomVariable 7 userdefined -file pdf.txt x}
    "WARNING randomVariable 7: x is ignored"
    "correlateGroup with a word more" variables {correlateGroup 1 2 0.2 x}
    "WARNING correlateGroup: x is ignored; the command reads no more words: correlateGroup firstRV? lastRV? rho?"
    "correlationStructure with a word more" variables {correlationStructure homogeneous1 1 2 2.0 x}
    "WARNING correlationStructure homogeneous1: x is ignored"
    "performanceFunction with its expression in several words" variables {performanceFunction 2 {x_1} - 5}
    "WARNING performanceFunction 2: - 5 are ignored; the expression is one word: braces or quotes keep its parts together"
    "modulatingFunction constant with a word more" variables {modulatingFunction 1 constant 1 2.0 x}
    "WARNING modulatingFunction 1: x is ignored; the command reads no more words: modulatingFunction tag? constant filterTag? amplitude?"
    "modulatingFunction Koo with a word more" variables {modulatingFunction 2 Koo 1 1.0 2.0 3.0}
    "WARNING modulatingFunction 2: 3.0 is ignored"
    "spectrum narrowband with a word more" variables {spectrum 1 narrowband 0.0 10.0 1.0 x}
    "WARNING spectrum 1: x is ignored; the command reads no more words: spectrum tag? narrowband minFreq? maxFreq? amplitude?"
    "spectrum jonswap with a word more" variables {spectrum 2 jonswap 0.0 10.0 0.1 2.0 3.3 x}
    "WARNING spectrum 2: x is ignored"
    "rvReduction -file with a word more" variables {rvReduction -file keep.txt 1 x}
    "WARNING rvReduction -file: x is ignored; the command reads no more words: rvReduction -file fileName? count?"
    "getMean with a word more" variables {getMean 1 x}
    "WARNING getMean: x is ignored; the command reads no more words: getMean rvTag?"
    "getStdv with a word more" variables {getStdv 1 x}
    "WARNING getStdv: x is ignored"
    "tempCommand with a word more" variables {tempCommand 1 x}
    "WARNING tempCommand: x is ignored"
    "inputCheck with a word" variables {inputCheck x}
    "WARNING inputCheck: x is ignored; the command reads no words"
    "remove performanceFunction with a word more" variables {remove performanceFunction 1 x}
    "WARNING remove performanceFunction: x is ignored; the command reads no more words: remove performanceFunction lsfTag?"
    "a simulated process with an element more" simulated {pattern Plain 1 {SimulatedRandomProcess 1 0.0 10 x} {}}
    "WARNING SimulatedRandomProcess: x is ignored; the series reads no more elements: SimulatedRandomProcess spectrumTag? mean? numFreqIntervals?"
} {
    $setup
    checkIgnored $what $script $expected
}

# The forms that read every word they are given warn of nothing.
foreach {setup script} {
    variables {gFunEvaluator Basic}
    variables {gFunEvaluator Tarvelin -analyze 1 0.01}
    tools {gradGEvaluator FiniteDifference -pert 500 -check}
    shellSensitivity {gradGEvaluator Tarvelin -check}
    variables {probabilityTransformation Nataf -print 0}
    variables {startPoint Mean}
    variables {startPoint -file start.txt}
    tools {findCurvatures bySearchAlgorithm 1}
    variables {randomVariable 6 userdefined -list 0 0 1 1 2 0}
    variables {randomVariable 7 userdefined -file pdf.txt}
    variables {correlateGroup 1 2 0.2}
    variables {correlationStructure homogeneous1 1 2 2.0}
    variables {modulatingFunction 1 trapezoidal 1 0 1 2 3 1.0}
    variables {spectrum 3 points 1.0 2.0 3.0 4.0}
    variables {rvReduction -list 2 1}
    variables {getMean 1}
    variables {inputCheck}
    simulated {pattern Plain 1 {SimulatedRandomProcess 1 0.0 10} {}}
} {
    $setup
    checkNothingIgnored $script $script
}

# ------------------------------------- the values are what they always were

# The evaluator given a word more is made: the gradient evaluator that needs
# it is made after it without a word.
variables
gFunEvaluator Basic extra
checkMessage "gradient evaluator after gFunEvaluator Basic extra" \
    {gradGEvaluator FiniteDifference} "" 0

# The triangle 0, 1, 2 of height 1 has area 1 and mean 1 whatever lone
# number follows its points.
variables
randomVariable 6 userdefined -list 0 0 1 1 2 0 3
checkMessage "mean of the triangle" {getMean 6} "Mean of random variable number 6: 1\n" 0

wipeReliability
}
