# Far-tail probabilities: every analysis that reports a probability of
# failure takes it from the tail itself, Phi(-beta), and not as
# 1 - Phi(beta), which is 6.66e-16 at beta = 8 and 0 from about 8.3 on.
#
# The references are the standard normal tail Phi(-b) = erfc(b / sqrt 2) / 2,
# computed with Python's math.erfc (correct to a few units in the last
# place): at b = 5, 8, 10, 20 and 37
#   2.866515718791946e-07, 6.220960574271819e-16, 7.619853024160593e-24,
#   2.7536241186063314e-89, 5.725571222525139e-300.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

set tails {
    5 2.866515718791946e-07
    8 6.220960574271819e-16
    10 7.619853024160593e-24
    20 2.7536241186063314e-89
    37 5.725571222525139e-300
}

# Relative closeness, for numbers far below the absolute tolerances.
proc checkRelative {what got expected tol} {
    if {![string is double -strict $got] || abs($got - $expected) > $tol * abs($expected)} {
        error "$what: got $got, expected $expected (relative $tol)"
    }
}

# x_i ~ N(b, 1) for every function i, g_i = x_i: beta = b exactly, and the
# search from the mean reaches the design point x_i = 0 in one step.
proc tailModel {b {functions 1}} {
    wipeReliability
    reliability
    for {set i 1} {$i <= $functions} {incr i} {
        randomVariable $i normal $b 1.0
        performanceFunction $i "{x_$i}"
    }
    designPointSearch 1e-8
}

set betaLabel "#  Reliability index beta: ............................ "
set pf1Label "#  FO approx. probability of failure, pf1: ............ "
set pf2Label "#  Corresponding estimated probability of failure pf2:.."
set beta2Label "#  Reliability index beta (impr. Breitung's formula):.. "
set lowerLabel "#  Lower probability bound: ........................... "
set upperLabel "#  Upper probability bound: ........................... "

foreach {b tail} $tails {
    # FORM, and SORM of the same plane: no curvature, so pf2 = pf1 and the
    # index comes back from the tail's inverse.
    tailModel $b
    runFORMAnalysis form.txt
    checkRelative "FORM beta at $b" [resultValue form.txt $betaLabel] $b 1e-6
    checkRelative "FORM pf1 at $b" [resultValue form.txt $pf1Label] $tail 1e-5
    findCurvatures firstPrincipal
    runSORMAnalysis sorm.txt
    checkRelative "SORM pf2 at $b" [resultValue sorm.txt $pf2Label] $tail 1e-5
    checkRelative "SORM beta at $b" [resultValue sorm.txt $beta2Label] $b 1e-6

    # Two independent functions in series: the joint term is pf^2 and both
    # bounds are 2 pf - pf^2.
    tailModel $b 2
    runFORMAnalysis form2.txt
    runSystemAnalysis system.txt allInSeries
    set both [expr {2.0 * $tail - $tail * $tail}]
    checkRelative "lower system bound at $b" [resultValue system.txt $lowerLabel] $both 1e-5
    checkRelative "upper system bound at $b" [resultValue system.txt $upperLabel] $both 1e-5
}

# Fragility: x ~ N(0, 1) and g = x - par, so the fragility at par = -b is
# P(x < -b) = Phi(-b); the table prints four digits.
wipeReliability
reliability
randomVariable 1 normal 0.0 1.0
performanceFunction 1 "{x_1} - {par_1}"
set par_1 0.0
designPointSearch 1e-8
runParametricReliabilityAnalysis fragility.txt -par 1 -range -37 -5 -numInt 32
set fragility {}
foreach line [fileLines fragility.txt] {
    if {[regexp {^#   (\S+)\s+(\S+)\s+(\S+)\s+#$} $line -> value pf density]} {
        dict set fragility [expr {round($value)}] $pf
    }
}
foreach {b tail} $tails {
    checkRelative "fragility at -$b" [dict get $fragility -$b] $tail 1e-3
}

# Importance sampling around the design point x = 0: each failure weighs
# phi(u) / phi(u - u*), which alone underflows far in the tail; as one
# exponential the estimate keeps pf and its coefficient of variation. For
# this one-dimensional shift N cov^2 = exp(b^2) Phi(-2 b) / Phi(-b)^2 - 1,
# from the same tails (by logarithms): 5.677, 9.293, 11.75, 24.18, 45.43.
set pfLabel "#  Estimated probability of failure pf_sim: ........... "
set covLabel "#  Coefficient of variation (of pf): .................. "
set samples 4000
foreach {b tail} $tails nCov2 {5.677 9.293 11.75 24.18 45.43} {
    tailModel $b
    randomNumberGenerator CStdLib
    writeFile designPoint.txt "0.0\n"
    startPoint -file designPoint.txt
    runSamplingAnalysis is.txt -maxNum $samples -targetCOV 0.0
    set pf [resultValue is.txt $pfLabel]
    set cov [resultValue is.txt $covLabel]
    set exact [expr {sqrt($nCov2 / $samples)}]
    if {!($cov > 0.5 * $exact && $cov < 2.0 * $exact)} {
        error "sampling at $b: cov $cov, expected about $exact"
    }
    checkRelative "sampled pf at $b" $pf $tail [expr {4.0 * $cov}]
    # The index from the sampled pf through the tail's inverse.
    checkRelative "sampled beta at $b" [resultValue is.txt $betaLabel] $b [expr {4.0 * $cov / $b}]
}

# Every box of a results file is written as the first box is, whatever
# notation the table of the box before it switched to. Two functions,
# g1 = x1 with x1 ~ N(3, 1) and g2 = x2 with x2 ~ N(20, 1): beta 3 and 20,
# pf1 Phi(-3) = 1.3498980316300946e-03 and Phi(-20) from the table above.
# A value line holds the value in general notation with 5 significant
# digits, so each value reads back as [format %.5g] of itself: a left-over
# fixed notation would print pf1 of box 2 as "0.00000" and its start value
# as "20.00000".
proc checkGeneral {file labels} {
    foreach label $labels {
        foreach value [resultValues $file $label] {
            if {![string is double -strict $value] || [format %.5g $value] ne $value} {
                error "$file: \"$label\" reads \"$value\", not general notation"
            }
        }
    }
}
wipeReliability
reliability
randomVariable 1 normal 3.0 1.0
randomVariable 2 normal 20.0 1.0
performanceFunction 1 "{x_1}"
performanceFunction 2 "{x_2}"
designPointSearch 1e-8
runFORMAnalysis twoBoxes.txt
set startLabel "#  Limit-state function value at start point: ......... "
set endLabel "#  Limit-state function value at end point: ........... "
set stepsLabel "#  Number of steps: ................................... "
checkGeneral twoBoxes.txt [list $startLabel $endLabel $betaLabel $pf1Label]
lassign [resultValues twoBoxes.txt $pf1Label] pf1 pf2
checkRelative "FORM pf1 of box 1" $pf1 1.3498980316300946e-03 1e-4
checkRelative "FORM pf1 of box 2" $pf2 2.7536241186063314e-89 1e-4
check "FORM start values" [resultValues twoBoxes.txt $startLabel] {3 20}
check "FORM betas" [resultValues twoBoxes.txt $betaLabel] {3 20}
# The search ends on the surface: the end value is g at the design point,
# near 0 but written as a number of its own.
foreach value [resultValues twoBoxes.txt $endLabel] {
    checkNear "FORM end value" $value 0.0 1e-6
}
check "FORM steps" [resultValues twoBoxes.txt $stepsLabel] {1 1}

findCurvatures firstPrincipal
runSORMAnalysis twoBoxesSorm.txt
checkGeneral twoBoxesSorm.txt [list $beta2Label $pf2Label]
lassign [resultValues twoBoxesSorm.txt $pf2Label] sorm1 sorm2
checkRelative "SORM pf2 of box 2" $sorm2 2.7536241186063314e-89 1e-4
check "SORM betas" [resultValues twoBoxesSorm.txt $beta2Label] {3 20}

# FOSM at the means: g1 = 3 and g2 = 20, each with deviation 1; the first
# box's importance table switches to scientific notation.
runFOSMAnalysis twoBoxesFosm.txt
set meanLabel "#  Estimated mean: .................................... "
set stdvLabel "#  Estimated standard deviation: ...................... "
checkGeneral twoBoxesFosm.txt [list $meanLabel $stdvLabel]
check "FOSM means" [resultValues twoBoxesFosm.txt $meanLabel] {3 20}
check "FOSM deviations" [resultValues twoBoxesFosm.txt $stdvLabel] {1 1}

# The system box follows the FORM results of both: independent functions,
# so both bounds are P1 + P2 - P1 P2, which is P1 to double precision.
runSystemAnalysis twoBoxesSystem.txt allInSeries
checkRelative "system lower bound" [resultValue twoBoxesSystem.txt $lowerLabel] \
    1.3498980316300946e-03 1e-5
checkRelative "system upper bound" [resultValue twoBoxesSystem.txt $upperLabel] \
    1.3498980316300946e-03 1e-5

}
