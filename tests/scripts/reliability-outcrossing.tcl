# Out-crossing of a linear oscillator under filtered white noise, and the
# random-process commands and series it is built from.
#
# The oscillator (mass 1, stiffness 4 pi^2, so a period of 1, and 10 %
# mass-proportional damping) carries at its free end a load whose history
# is a discretized random process: pulses x_j ~ N(0, 1) at t_j = (j - 1) 0.05
# through a displacement filter of period 0.5 and damping 0.2, scaled to a
# deviation of 1 at t = 6. Its response u(6) = sum a_j x_j is Gaussian, so
# with g = b - u the reliability index is b / sigma_u, and the mean rate of
# crossing b is Rice's (1 / 2 pi) (sigma_v / sigma_u) exp(-beta^2 / 2), the
# deviations from the responses a_j and v_j to one pulse each. Those come
# here from plain time-history analyses, the load of pulse j written out
# as a path series, apart from everything the reliability layer does.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

set pi 3.14159265358979
set numberOfPulses 120
set dt 0.025
set pulseSpacing [expr {2 * $dt}]
set steps 240
set T [expr {$steps * $dt}]
set b 0.02

proc oscillator {series {integrator Newmark}} {
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0
    fix 1 1
    mass 2 1.0
    uniaxialMaterial Elastic 1 [expr {4.0 * $::pi * $::pi}]
    element truss 1 1 2 1.0 1
    pattern Plain 1 $series {
        load 2 1.0
    }
    rayleigh [expr {2.0 * 0.1 * 2.0 * $::pi}] 0.0 0.0 0.0
    system BandGeneral
    numberer Plain
    constraints Plain
    integrator $integrator 0.5 0.25
    algorithm Linear
    analysis Transient
}

# The displacement filter: period 0.5, damping 0.2.
proc filterResponse {t} {
    if {$t < 0.0} {
        return 0.0
    }
    set wn [expr {2.0 * $::pi / 0.5}]
    return [expr {sin($wn * sqrt(1.0 - 0.04) * $t) * exp(-0.2 * $wn * $t)}]
}

# The scale that gives the load a deviation of 1 at T.
set s 0.0
for {set j 0} {$j < $numberOfPulses} {incr j} {
    set s [expr {$s + [filterResponse [expr {$T - $j * $pulseSpacing}]] ** 2}]
}
set scale [expr {1.0 / sqrt($s)}]

set uu 0.0
set vv 0.0
for {set j 0} {$j < $numberOfPulses} {incr j} {
    set values {}
    for {set i 0} {$i <= $steps} {incr i} {
        lappend values [expr {$scale * [filterResponse [expr {$i * $dt - $j * $pulseSpacing}]]}]
    }
    oscillator "Path -dt $dt -values {$values}"
    analyze $steps $dt
    set uu [expr {$uu + [nodeDisp 2 1] ** 2}]
    set vv [expr {$vv + [nodeVel 2 1] ** 2}]
}
set sigmaU [expr {sqrt($uu)}]
set beta [expr {$b / $sigmaU}]
set rice [expr {sqrt($vv) / $sigmaU * exp(-$beta * $beta / 2.0) / (2.0 * $pi)}]

# The reliability model of the oscillator: the pulses are its random
# variables, and g = b - u(T). The two-search rule needs the derivatives of
# g with respect to the response, which direct differentiation gives.
proc oscillatorUnderNoise {{directDifferentiation 0}} {
    global numberOfPulses pulseSpacing T b steps dt
    wipe
    wipeReliability
    reliability
    filter 1 standard 0.5 0.2
    modulatingFunction 1 constant 1 1.0
    oscillator "DiscretizedRandomProcess 0.0 1.0 $T 1" \
        [expr {$directDifferentiation ? "NewmarkWithSensitivity" : "Newmark"}]
    for {set j 1} {$j <= $numberOfPulses} {incr j} {
        randomVariable $j normal 0.0 1.0
        randomVariablePositioner $j -rvNum $j -loadPattern 1 -randomProcessDiscretizer \
            [expr {($j - 1) * $pulseSpacing}]
    }
    performanceFunction 1 "$b - {u_2_1}"
    gFunEvaluator Tarvelin -analyze $steps $dt
    if {$directDifferentiation} {
        sensitivityIntegrator -definedAbove
        sensitivityAlgorithm -computeAtEachStep
        analysis Transient
        gradGEvaluator Tarvelin
    } else {
        gradGEvaluator FiniteDifference
    }
    probabilityTransformation Nataf
    reliabilityConvergenceCheck Standard -e1 1e-6 -e2 1e-6 -print 0
    searchDirection iHLRF
    stepSizeRule Fixed
    startPoint Origin
    findDesignPoint StepSearch
}
oscillatorUnderNoise

# Three time points, one pulse spacing apart, the last at T: 5.90, 5.95 and
# 6.00, each 0.05 long.
checkMessage "out-crossing by Koo's rule" \
    {runOutCrossingAnalysis koo.txt -results 236 240 2 -littleDt 0.005 -Koo} \
    " ...evaluating performance function at time 6.000 ...\n" 0
set rows {}
foreach line [fileLines koo.txt] {
    if {[regexp {^#  (\d\.\d\d) } $line]} {
        lappend rows [string trim $line "# "]
    }
}
check "one row per time point" [lmap row $rows {lindex $row 0}] {5.90 5.95 6.00}
lassign [lindex $rows end] time gotBeta pf rate duration
checkNear "beta at T" $gotBeta $beta 0.006
checkNear "the rate at T as Rice's" $rate $rice [expr {0.05 * $rice}]
checkNear "the duration of an excursion" $duration [expr {$pf / $rate}] 1e-3
set bound 0.0
set occupancy 0.0
foreach row $rows {
    set bound [expr {$bound + 0.05 * [lindex $row 3]}]
    set occupancy [expr {$occupancy + 0.05 * [lindex $row 2]}]
}
checkNear "total time" [resultValue koo.txt \
    "#  Total time T: ...................................... "] 0.15 1e-12
checkNear "the bound sums the rates over the points" [resultValue koo.txt \
    "#  Upper bound to probability of excursion during T:... "] $bound 1e-4
checkNear "the approximation" [resultValue koo.txt \
    "#  Approximation to true failure probability:.......... "] [expr {1.0 - exp(-$bound)}] 1e-4
checkNear "the mean occupancy time" [resultValue koo.txt \
    "#  Mean occupancy time: ............................... "] $occupancy 1e-4

# Far in the tail: a threshold ten deviations out. The probability at T is
# Phi(-beta) at the index of a FORM analysis of the same g, here by the
# asymptotic series
# Phi(-x) = phi(x) / x (1 - 1/x^2 + 3/x^4 - 15/x^6 + 105/x^8 - 945/x^10),
# whose next term is below 1e-8 of it near x = 10; 1 - Phi(beta) is 0 there.
# The index is printed to three decimals, which near 10 moves Phi by 0.5 %.
# The approximation 1 - exp(-bound) is the bound itself, not 0.
proc upperTail {x} {
    set s [expr {1.0 - 1.0 / $x**2 + 3.0 / $x**4 - 15.0 / $x**6 + 105.0 / $x**8 - 945.0 / $x**10}]
    return [expr {exp(-0.5 * $x * $x) / ($x * sqrt(2.0 * $::pi)) * $s}]
}
set b [expr {10.0 * $sigmaU}]
oscillatorUnderNoise
runFORMAnalysis farForm.txt
set formBeta [resultValue farForm.txt "#  Reliability index beta: ............................ "]
checkNear "FORM ten deviations out" $formBeta 10.0 0.006
runOutCrossingAnalysis far.txt -results 240 240 2 -littleDt 0.005 -Koo
lassign [string trim [resultLine far.txt "#  6.00 "] "# "] time gotBeta pf rate duration
set expected [upperTail $formBeta]
if {abs($pf - $expected) > 0.01 * $expected} {
    error "the probability at beta $formBeta: $pf, expected $expected"
}
set bound [resultValue far.txt "#  Upper bound to probability of excursion during T:... "]
set approximation [resultValue far.txt "#  Approximation to true failure probability:.......... "]
if {!($bound > 0.0) || abs($approximation - $bound) > 1e-4 * $bound} {
    error "the approximation far in the tail: $approximation, expected the bound $bound"
}
set b 0.02

# Two searches at T, the second on g a little later, g + 0.005 dg/du
# {ud_2_1}, with the derivative from direct differentiation; the rate is
# the finite difference P(g(T) > 0, g(T + 0.005) < 0) / 0.005.
oscillatorUnderNoise 1
lassign [messagesOf {runOutCrossingAnalysis two.txt -results 240 240 2 -littleDt 0.005}] \
    code result text
check "out-crossing by two searches" $code 0
check "the velocity term" [regexp {G2=0.02 - \{u_2_1\}\+\(0.00500+\d*\)\*\(-0.99999+\d*\)\*\{ud_2_1\}\n} \
    $text] 1
set row [string trim [resultLine two.txt "#  6.00 "] "# "]
checkNear "beta of the first search" [lindex $row 1] $beta 0.006
checkNear "the rate of two searches as Rice's" [lindex $row 3] $rice [expr {0.05 * $rice}]
checkMessage "the expression is given back after the second search" \
    {runOutCrossingAnalysis two.txt -results 240 240 2 -littleDt 0.005} \
    " ...evaluating -G1=0.02 - {u_2_1} at time 6.000 ...\n" 0

# The first time point at step 0 has no response to search on; its box
# says so and has no accumulated results.
oscillatorUnderNoise
checkMessage "a point that cannot be searched" \
    {runOutCrossingAnalysis none.txt -results 0 2 2 -Koo} \
    "OutCrossingAnalysis::analyze() - failed while finding the\n design point for limit-state function number 1.\n"
check "its line" [lindex [fileLines none.txt] 7] \
    "#  First limit-state function did not converge.                       #"

checkMessage "a results file that cannot be written" {runOutCrossingAnalysis nowhere/o.txt -Koo} \
    "OutCrossingAnalysis::analyze() - could not open the results file nowhere/o.txt (No such file or directory).\n"
foreach {command expected} {
    {runOutCrossingAnalysis o.txt -results x 2 1} "ERROR: invalid input stepsToStart to theOutCrossingAnalysis \n"
    {runOutCrossingAnalysis o.txt -results 4 x 1} "ERROR: invalid input stepsToEnd to theOutCrossingAnalysis \n"
    {runOutCrossingAnalysis o.txt -results 4 2 1} "ERROR: invalid input stepsToEnd to theOutCrossingAnalysis \n"
    {runOutCrossingAnalysis o.txt -results 0 2 x} "ERROR: invalid input sampleFreq to theOutCrossingAnalysis \n"
    {runOutCrossingAnalysis o.txt -results 0 2 0} "ERROR: invalid input sampleFreq to theOutCrossingAnalysis \n"
    {runOutCrossingAnalysis o.txt -littleDt x} "ERROR: invalid input littleDt to theOutCrossingAnalysis \n"
    {runOutCrossingAnalysis o.txt -littleDt 0.0} "ERROR: invalid input littleDt to theOutCrossingAnalysis \n"
    {runOutCrossingAnalysis o.txt -threeSearches} "ERROR: Invalid input to theOutCrossingAnalysis.\n"
} {
    checkMessage $command $command $expected
}
check "no results file from a refused command" [file exists o.txt] 0
wipe
wipeReliability
reliability
checkMessage "out-crossing without a search" {runOutCrossingAnalysis o.txt} \
    "Need theFindDesignPointAlgorithm before an OutCrossingAnalysis can be created\n"
wipeReliability

# The commands of the random-process pieces, and their refusals; a refused
# command adds nothing, so the numbering stays 1 to n.
reliability
foreach {command expected code} {
    {filter 1 standard 1.0 0.05} "" 0
    {filter 1 standardDisplacement 1.0 0.05} "ERROR: failed to add filter to the domain\nfilter: 1\n" 1
    {filter 2 standardVelocity 1.0 0.05} "" 0
    {filter 3 standardAcceleration 1.0 0.05} "" 0
    {filter 4 Koo 1.0 0.05} "" 0
    {filter 5 standard 1.0} "ERROR: Wrong number of arguments to filter command.\n" 1
    {filter x standard 1.0 0.05} "ERROR: invalid input: tag \n" 1
    {filter 5 standard x 0.05} "ERROR: invalid input: freq_wn \n" 1
    {filter 5 standard 1.0 x} "ERROR: invalid input: damping \n" 1
    {filter 5 standard 0.0 0.05} "ERROR: invalid input: freq_wn \n" 1
    {filter 5 standard 1.0 1.0} "ERROR: invalid input: damping \n" 1
    {filter 5 bandpass 1.0 0.05} "ERROR:: Unknown type of filter. \n" 1
    {modulatingFunction 1 gamma 2 1.0 2.0} "ERROR: Incorrect number of arguments to gamma modulating function\n" 1
    {modulatingFunction 1 gamma 1 1.0 2.0 0.5} "" 0
    {modulatingFunction 2 constant 5 1.0} "ERROR: Could not find the filter with tag 5\n" 1
    {modulatingFunction 2 constant 1 1.0} "" 0
    {modulatingFunction 3 trapezoidal 1 0 1 2 3 1.0} "" 0
    {modulatingFunction 4 Koo 4 5 10} "" 0
    {modulatingFunction 4 Koo 4 5 10} "ERROR: failed to add modulating function to the domain\nmodulating function: 4\n" 1
    {modulatingFunction 5 sine 1 1.0} "ERROR:: Unknown type of modulating function. \n" 1
    {modulatingFunction x constant 1 1.0} "ERROR: invalid input: tag \n" 1
    {modulatingFunction 5 constant y 1.0} "ERROR: invalid input: filterTag \n" 1
    {modulatingFunction 5 constant 1 z} "ERROR: invalid input: amplitude \n" 1
    {modulatingFunction 5 gamma 1 a 2.0 0.5} "ERROR: invalid input: a \n" 1
    {modulatingFunction 5 gamma 1 1.0 b 0.5} "ERROR: invalid input: b \n" 1
    {modulatingFunction 5 gamma 1 1.0 2.0 c} "ERROR: invalid input: c \n" 1
    {modulatingFunction 5 gamma 1 1.0 2.0 0.0} "ERROR: invalid input: c \n" 1
    {modulatingFunction 5 trapezoidal 1 0 1 q 3 1.0} "ERROR: invalid input to modulating function: t3 \n" 1
    {modulatingFunction 5 trapezoidal 1 0 1 2 3} "ERROR: invalid input to modulating function: amplitude \n" 1
    {modulatingFunction 5 Koo 1 5} "ERROR: invalid input to modulating function: t2 \n" 1
    {modulatingFunction 5 trapezoidal 1 3 1 2 4 1.0} "WARNING: Inconsistent input to Trapezoidal Modulating Function\n" 0
    {spectrum 1 points 1.0 2.0 3.0} "ERROR: Inconsistent number of points given to spectrum 1\n" 1
    {spectrum 1 points 1.0 2.0 x 3.0} "ERROR: invalid input: frequency \n" 1
    {spectrum 1 points 1.0 2.0 3.0 y} "ERROR: invalid input: amplitude \n" 1
    {spectrum 1 points 1.0 2.0 3.0 4.0} "" 0
    {spectrum 2 points} "" 0
    {spectrum 3 jonswap 0.1 3.0 0.0081 0.8 3.3} "" 0
    {spectrum 4 narrowband 1.0 3.0 0.5} "" 0
    {spectrum 4 narrowband 1.0 3.0 0.5} "ERROR: failed to add spectrum to the domain\nspectrum: 4\n" 1
    {spectrum 5 white 1.0 3.0 0.5} "ERROR:: Unknown type of spectrum. \n" 1
    {spectrum x narrowband 1.0 3.0 0.5} "ERROR: invalid input: tag \n" 1
    {spectrum 5 narrowband a 3.0 0.5} "ERROR: invalid input: minFreq \n" 1
    {spectrum 5 narrowband 1.0 b 0.5} "ERROR: invalid input: maxFreq \n" 1
    {spectrum 5 narrowband 3.0 1.0 0.5} "ERROR: invalid input: maxFreq \n" 1
    {spectrum 5 narrowband 1.0 3.0 -0.5} "ERROR: invalid input: amplitude \n" 1
    {spectrum 5 jonswap 0.1 3.0 x 0.8 3.3} "ERROR: invalid input: alpha \n" 1
    {spectrum 5 jonswap 0.1 3.0 0.0081 x 3.3} "ERROR: invalid input: wp \n" 1
    {spectrum 5 jonswap 0.1 3.0 0.0081 0.8 x} "ERROR: invalid input: gamma \n" 1
} {
    checkMessage $command $command $expected $code
}
checkMessage "every kind numbered 1 to n" {inputCheck} "" 0
filter 7 standard 1.0 0.05
checkMessage "a gap in the filters" {inputCheck} "ERROR: Non-consequtive filter list.\n"

# The series words of a pattern take the pieces by tag.
model basic -ndm 1 -ndf 1
node 1 0.0
foreach {series expected} {
    {DiscretizedRandomProcess 0.0 1.0 2.0 9} "WARNING modulating function number 9does not exist...\n"
    {DiscretizedRandomProcess 0.0 0.0 2.0 1} "WARNING invalid input: random process max stdv \n"
    {DiscretizedRandomProcess 0.0 1.0 2.0} "WARNING not enough args"
    {SimulatedRandomProcess 4 0.0 10} "WARNING: A random number generator must be instantiated before SimulatedRandomProcess.\n"
} {
    checkMessage "series $series" [list pattern Plain 1 $series {}] $expected
}
checkMessage "a discretized process" {pattern Plain 1 {DiscretizedRandomProcess 0.0 1.0 2.0 1 2} {}} "" 0
randomNumberGenerator CStdLib
foreach {series expected} {
    {SimulatedRandomProcess 9 0.0 10} "WARNING: Could not find the spectrum for the SimulatedRandomProcess.\n"
    {SimulatedRandomProcess 4 0.0 0} "WARNING invalid input to SimulatedRandomProcess: numFreqIntervals\n"
    {SimulatedRandomProcess 4 x 10} "WARNING invalid input to SimulatedRandomProcess: mean\n"
} {
    checkMessage "series $series" [list pattern Plain 2 $series {}] $expected
}
checkMessage "a simulated process" {pattern Plain 2 {SimulatedRandomProcess 4 0.0 10} {}} "" 0

# The pieces outlive the reliability layer: a series made of them still
# loads the model after wipeReliability. A narrow band of S = 0.5 over
# [1, 3] in one interval is one cosine of amplitude |A| sqrt(2 S 2) <= 3.5
# (|A| of the generator's normals is below 3.5).
wipe
wipeReliability
reliability
spectrum 1 narrowband 1.0 3.0 0.5
randomNumberGenerator CStdLib
oscillator {SimulatedRandomProcess 1 0.0 1}
wipeReliability
analyze 20 0.05
set u [nodeDisp 2 1]
if {![string is double -strict $u] || abs($u) > 1.0 || $u == 0.0} {
    error "the simulated load moved the oscillator to $u"
}
wipe
}
