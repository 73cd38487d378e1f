# The sampling analysis on linear limit states whose answers are known in
# closed form. The sampled numbers depend on the generator's sequence,
# which this script owns: it runs in a process of its own.
#
# g = R - S with independent normals has beta = (mR - mS) / sqrt(sR^2 +
# sS^2) and pf = Phi(-beta); a sampled pf lies within three standard errors
# of it: sqrt(pf (1 - pf) / N) for plain Monte Carlo, and cov * pf by the
# analysis's own coefficient of variation for importance sampling.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

set betaLabel "#  Reliability index beta: ............................ "
set pfLabel "#  Estimated probability of failure pf_sim: ........... "
set countLabel "#  Number of simulations: ............................. "
set covLabel "#  Coefficient of variation (of pf): .................. "
set meanLabel "#  Estimated mean: .................................... "
set stdvLabel "#  Estimated standard deviation: ...................... "

# R and S normal, g = R - S and the further functions given, with the
# tools the sampling needs.
proc samplingModel {meanR meanS {more {}}} {
    wipeReliability
    reliability
    randomVariable 1 normal $meanR 1.0
    randomVariable 2 normal $meanS 1.0
    performanceFunction 1 "{x_1} - {x_2}"
    set tag 1
    foreach expression $more {
        performanceFunction [incr tag] $expression
    }
    gFunEvaluator Basic
    probabilityTransformation Nataf
    randomNumberGenerator CStdLib
}

# Plain Monte Carlo, R ~ N(5, 1), S ~ N(3, 1): beta = sqrt(2), pf =
# Phi(-1.41421) = 0.0786496, standard error over 10 000 samples 0.00269.
samplingModel 5.0 3.0
checkMessage "Monte Carlo" {runSamplingAnalysis mc.txt -maxNum 10000 -targetCOV 0.0} \
    "Simulation Analysis completed.\n" 0
set pf [resultValue mc.txt $pfLabel]
checkNear "Monte Carlo pf within three standard errors" $pf 0.0786496 \
    [expr {3.0 * sqrt(0.0786496 * (1.0 - 0.0786496) / 10000.0)}]
check "every sample taken" [resultValue mc.txt $countLabel] 10000
# pf is the fraction of failed samples, whose coefficient of variation is
# sqrt((1 - pf) / (pf N)).
checkNear "coefficient of variation of a fraction" [resultValue mc.txt $covLabel] \
    [expr {sqrt((1.0 - $pf) / ($pf * 10000.0))}] 1e-4

# The target coefficient of variation ends the run early: after N samples
# the cov of a fraction near 0.0786 is about sqrt(0.92 / (0.0786 N)), 0.05 at
# N near 4700.
runSamplingAnalysis target.txt -maxNum 100000
set taken [resultValue target.txt $countLabel]
if {$taken < 3000 || $taken > 7000} {
    error "the run stopped at the target cov after $taken samples, expected about 4700"
}
if {[resultValue target.txt $covLabel] > 0.05} {
    error "the run stopped above its target cov"
}

# Importance sampling around the design point (7.5, 7.5) of R ~ N(10, 1),
# S ~ N(5, 1): pf = Phi(-5 / sqrt(2)) = 2.03476e-4, which plain sampling of
# a thousand points would hardly see.
samplingModel 10.0 5.0
writeFile designPoint.txt "7.5 7.5\n"
startPoint -file designPoint.txt
runSamplingAnalysis is.txt -maxNum 2000 -targetCOV 0.0
set pf [resultValue is.txt $pfLabel]
set cov [resultValue is.txt $covLabel]
if {$cov > 0.1} {
    error "importance sampling cov $cov: no better than plain sampling"
}
checkNear "importance-sampling pf within three coefficients of variation" $pf 2.03476e-4 \
    [expr {3.0 * $cov * 2.03476e-4}]
check "its box" [lindex [fileLines is.txt] 1] \
    "#  SAMPLING ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER   1         #"

# A sampling density narrower or wider than the standard normal one weighs
# each failure by the ratio of the two densities and still estimates the
# same pf.
foreach spread {0.7 1.5} {
    runSamplingAnalysis spread.txt -maxNum 2000 -targetCOV 0.0 -variance $spread
    checkNear "importance sampling with spread $spread" [resultValue spread.txt $pfLabel] \
        2.03476e-4 [expr {3.0 * [resultValue spread.txt $covLabel] * 2.03476e-4}]
}

# A run saved after every sample and continued later ends where the
# uninterrupted run ends: the same samples, the same sums.
runSamplingAnalysis whole.txt -maxNum 600 -targetCOV 0.0
runSamplingAnalysis part.txt -maxNum 250 -targetCOV 0.0 -print 2
set restart [fileLines part.txt_restart]
check "the restart file holds the sample count" [lindex $restart 0] 250
check "and one line per limit-state function" [llength $restart] 3
check "the stopped run's count" [resultValue part.txt $countLabel] 250
runSamplingAnalysis part.txt -maxNum 600 -targetCOV 0.0 -print 2
foreach label [list $pfLabel $countLabel $covLabel $betaLabel] {
    check "continued run: $label" [resultValue part.txt $label] [resultValue whole.txt $label]
}
check "the restart file after the continued run" [lindex [fileLines part.txt_restart] 0] 600
# A state of no samples is no run to continue.
writeFile empty.txt_restart "0\n77\n0.0  0.0 \n"
checkMessage "a restart file of no samples" {runSamplingAnalysis empty.txt -print 2} \
    "WARNING: Zero number of samples read from restart file\n"
check "nothing written for it" [file exists empty.txt] 0
writeFile short.txt_restart "5\n"
checkMessage "a restart file without the state" {runSamplingAnalysis short.txt -print 2} \
    "does not hold the state of 1 limit-state functions"
# The progress lines of print flag 1.
checkMessage "progress" {runSamplingAnalysis p.txt -maxNum 2 -print 1} \
    "Sample #2:\n GFun #1, estimate:" 0

# Importance sampling with a wide spread around the design point of a
# Gumbel variable of mean 0 and deviation 1 draws points far beyond u = 8.2,
# where Phi(u) rounds to 1 and an inverse of the distribution function alone
# gives x = infinity. g = 4.5 - x: pf = 1 - exp(-exp(-alpha (4.5 - u0)))
# with alpha = pi / sqrt 6 = 1.28255 and u0 = -0.57722 / alpha = -0.45005,
# so pf = 0.00174751.
wipeReliability
reliability
randomVariable 1 gumbel 0.0 1.0
performanceFunction 1 "4.5 - {x_1}"
gFunEvaluator Basic
probabilityTransformation Nataf
randomNumberGenerator CStdLib
writeFile gumbelPoint.txt "4.5\n"
startPoint -file gumbelPoint.txt
checkMessage "importance sampling far into a Gumbel tail" \
    {runSamplingAnalysis gumbel.txt -maxNum 5000 -targetCOV 0.0 -variance 1.5} \
    "Simulation Analysis completed.\n" 0
check "every sample taken" [resultValue gumbel.txt $countLabel] 5000
checkNear "its pf within three coefficients of variation" [resultValue gumbel.txt $pfLabel] \
    0.00174751 [expr {3.0 * [resultValue gumbel.txt $covLabel] * 0.00174751}]

# At least two samples whatever the limits; a safe model warns and writes
# the box of no failure.
samplingModel 10.0 5.0
runSamplingAnalysis two.txt -maxNum 1 -print 0
check "two samples" [lindex [fileLines two.txt] 3] \
    "#  Failure did not occur, or zero response!                           #"
checkMessage "no failure" {runSamplingAnalysis none.txt -maxNum 50} \
    "WARNING: Failure did not occur for any of the limit-state functions. \n" 0
check "the box of no failure" [lindex [fileLines none.txt] 1] \
    "#  SAMPLING ANALYSIS RESULTS, LIMIT-STATEFUNCDTION NUMBER   1         #"

# Response statistics, around the means: g1 = R - S has mean 5 and
# deviation sqrt(2); g2 = R has mean 10 and deviation 1; their correlation
# is 1 / sqrt(2). Standard errors over 4000 samples: 0.022 for the mean of
# g1, 0.016 for its deviation, 0.008 for the correlation.
samplingModel 10.0 5.0 {{{x_1}}}
checkMessage "response statistics" \
    {runSamplingAnalysis stats.txt -type responseStatistics -maxNum 4000 -targetCOV 0.0} \
    "NOTE: The startPoint is set to the Mean due to the selected sampling analysis type.\n" 0
lassign [resultValues stats.txt $meanLabel] mean1 mean2
lassign [resultValues stats.txt $stdvLabel] stdv1 stdv2
checkNear "mean of g1" $mean1 5.0 0.07
checkNear "deviation of g1" $stdv1 1.41421 0.05
checkNear "mean of g2" $mean2 10.0 0.05
checkNear "deviation of g2" $stdv2 1.0 0.04
set row [resultLine stats.txt "#    1      2     "]
checkNear "correlation of g1 and g2" [lindex $row 3] 0.7071068 0.025

# A response with a negative mean has statistics too: g = S - R, mean -5.
wipeReliability
reliability
randomVariable 1 normal 10.0 1.0
randomVariable 2 normal 5.0 1.0
performanceFunction 1 "{x_2} - {x_1}"
gFunEvaluator Basic
probabilityTransformation Nataf
randomNumberGenerator CStdLib
runSamplingAnalysis negative.txt -type responseStatistics -maxNum 2000 -targetCOV 0.0
checkNear "a negative mean" [resultValue negative.txt $meanLabel] -5.0 0.1
checkNear "its deviation" [resultValue negative.txt $stdvLabel] 1.41421 0.07

# The values themselves: one line per sample, "%12.6e" and two blanks per
# function, and no boxes.
samplingModel 10.0 5.0 {{{x_1} + 1.0}}
runSamplingAnalysis values.txt -type saveGvalues -maxNum 5
set lines [fileLines values.txt]
check "one line per sample" [llength $lines] 5
if {![regexp {^(-?\d\.\d{6}e[+-]\d\d  ){2}$} [lindex $lines 0]]} {
    error "a line of saved values: \"[lindex $lines 0]\""
}
lassign [lindex $lines 0] g1 g2
# g2 - g1 = S + 1, and S lies within a few deviations of 5.
if {$g2 - $g1 < 2.0 || $g2 - $g1 > 10.0} {
    error "the saved values do not belong to one sample: $g1 $g2"
}

# Options and their refusals; every refusal leaves no analysis behind.
samplingModel 10.0 5.0
foreach {command expected} {
    {runSamplingAnalysis s.txt -maxNum} "ERROR: Wrong number of arguments to Sampling analysis\n"
    {runSamplingAnalysis} "ERROR: Wrong number of arguments to Sampling analysis\n"
    {runSamplingAnalysis s.txt -type responseStatistics -print 2}
        "ERROR:: The restart option of the sampling analysis cannot be \n used together with the response statistics option. \n"
    {runSamplingAnalysis s.txt -variance 2.0 -type responseStatistics}
        "ERROR:: sampling variance must be 1.0 for \n response statistics sampling.\n"
    {runSamplingAnalysis s.txt -type responseStatistics -variance 2.0}
        "ERROR:: sampling variance must be 1.0 for \n response statistics sampling.\n"
    {runSamplingAnalysis s.txt -type exact} "ERROR: invalid input: type \n"
    {runSamplingAnalysis s.txt -variance x} "ERROR: invalid input: samplingVariance \n"
    {runSamplingAnalysis s.txt -variance 0.0} "ERROR: invalid input: samplingVariance \n"
    {runSamplingAnalysis s.txt -maxNum 2.5} "ERROR: invalid input: numberOfSimulations \n"
    {runSamplingAnalysis s.txt -maxNum 0} "ERROR: invalid input: numberOfSimulations \n"
    {runSamplingAnalysis s.txt -targetCOV x} "ERROR: invalid input: targetCOV \n"
    {runSamplingAnalysis s.txt -print x} "ERROR: invalid input: printFlag \n"
    {runSamplingAnalysis s.txt -seed 3} "ERROR: invalid input to sampling analysis. \n"
} {
    checkMessage $command $command $expected
}
check "no results file from a refused command" [file exists s.txt] 0
wipeReliability
reliability
randomVariable 1 normal 0.0 1.0
performanceFunction 1 "3.0 - {x_1}"
checkMessage "without a transformation" {runSamplingAnalysis s.txt} \
    "Need theProbabilityTransformation before a SimulationAnalyis can be created\n"
gFunEvaluator Basic
probabilityTransformation Nataf
checkMessage "without a generator" {runSamplingAnalysis s.txt} \
    "Need theRandomNumberGenerator before a SimulationAnalyis can be created\n"
wipeReliability
}
