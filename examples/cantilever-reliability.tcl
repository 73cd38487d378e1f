# The probability that a glulam cantilever deflects more than it may: FORM
# with gradients by direct differentiation of the finite-element response,
# then Monte Carlo sampling of the same model.
#
# A cantilever 3 m long, 100 mm x 300 mm, carries a tip load P. Its modulus
# E is lognormal (mean 11 GPa, c.o.v. 15 %), the load normal (mean 6 kN,
# deviation 1.5 kN). It fails when the tip moves more than 35 mm:
# g = 0.035 - u_tip. The tip moves P L^3 / (3 E I), so failure is P > k E
# with k = 3 I u0 / L^3, and the answers are known apart from the program:
# the index beta as the distance to that surface in standard normal space
# (a one-dimensional minimisation below), and pf as an integral over E.
#
# Units: kN, m.

set L 3.0
set b 0.1
set d 0.3
set fibers 20
# The fiber section's second moment: b d^3 / 12 (1 - 1 / n^2) for n fibers
# across the depth.
set I [expr {$b * $d ** 3 / 12.0 * (1.0 - 1.0 / ($fibers * $fibers))}]
set meanE 11.0e6
set covE 0.15
set meanP 6.0
set stdvP 1.5
set u0 0.035

proc cantilever {E P} {
    wipe
    model basic -ndm 2 -ndf 3
    node 1 0.0 0.0
    node 2 $::L 0.0
    fix 1 1 1 1
    uniaxialMaterial Elastic 1 $E
    section Fiber 1 {
        patch rect 1 $::fibers 1 [expr {-$::d / 2}] [expr {-$::b / 2}] \
            [expr {$::d / 2}] [expr {$::b / 2}]
    }
    geomTransf Linear 1
    element dispBeamColumn 1 1 2 3 1 1
    pattern Plain 1 Linear {
        load 2 0.0 $P 0.0
    }
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
    integrator LoadControl 1.0
}

proc compare {what got expected tolerance} {
    puts [format "  %-38s %12.6g   (reference: %12.6g)" $what $got $expected]
    if {abs($got - $expected) > $tolerance * abs($expected)} {
        error "$what: $got, expected $expected"
    }
}

# --- The model at the means, with its derivatives ---------------------------
cantilever $meanE $meanP
reliability
randomVariable 1 lognormal $meanE [expr {$covE * $meanE}]
randomVariable 2 normal $meanP $stdvP
randomVariablePositioner 1 -rvNum 1 -element 1 section 1 material 1 E
randomVariablePositioner 2 -rvNum 2 -loadPattern 1 -loadAtNode 2 2
sensitivityIntegrator -static
sensitivityAlgorithm -computeAtEachStep
analysis Static
if {[analyze 1] != 0} { error "the analysis at the means failed" }
set tip [nodeDisp 2 2]
set tipHand [expr {$meanP * $L ** 3 / (3.0 * $meanE * $I)}]
puts "Cantilever $L m, [expr {$b * 1000}] x [expr {$d * 1000}] mm, at the mean E and P:"
compare "tip deflection P L^3 / 3EI, m" $tip $tipHand 1e-9
compare "d(tip)/dE = -tip / E" [sensNodeDisp 2 2 1] [expr {-$tipHand / $meanE}] 1e-9
compare "d(tip)/dP = tip / P" [sensNodeDisp 2 2 2] [expr {$tipHand / $meanP}] 1e-9

# --- The answers by hand ----------------------------------------------------
# E = exp(lambda + zeta u1), P = mP + sP u2; the failure surface is
# u2 = (k exp(lambda + zeta u1) - mP) / sP, and beta is its distance from
# the origin, found by golden-section search on u1.
set zeta [expr {sqrt(log(1.0 + $covE * $covE))}]
set lambda [expr {log($meanE) - 0.5 * $zeta * $zeta}]
set k [expr {3.0 * $I * $u0 / $L ** 3}]
proc distance2 {u1} {
    global k lambda zeta meanP stdvP
    set u2 [expr {($k * exp($lambda + $zeta * $u1) - $meanP) / $stdvP}]
    return [expr {$u1 * $u1 + $u2 * $u2}]
}
set lo -8.0
set hi 8.0
set r [expr {(sqrt(5.0) - 1.0) / 2.0}]
for {set i 0} {$i < 200} {incr i} {
    set a [expr {$hi - $r * ($hi - $lo)}]
    set c [expr {$lo + $r * ($hi - $lo)}]
    if {[distance2 $a] < [distance2 $c]} { set hi $c } else { set lo $a }
}
set betaHand [expr {sqrt([distance2 [expr {($lo + $hi) / 2}]])}]

# The standard normal distribution function by the rational approximation
# of Hastings (absolute error below 7.5e-8).
proc Phi {x} {
    set t [expr {1.0 / (1.0 + 0.2316419 * abs($x))}]
    set poly [expr {$t * (0.319381530 + $t * (-0.356563782 + $t * (1.781477937 \
        + $t * (-1.821255978 + $t * 1.330274429))))}]
    set upper [expr {exp(-0.5 * $x * $x) / sqrt(2.0 * acos(-1.0)) * $poly}]
    return [expr {$x >= 0.0 ? 1.0 - $upper : $upper}]
}
# pf = P(P > k E) = integral of phi(z) Phi((mP - k E(z)) / sP) dz, by
# Simpson's rule over z from -8 to 8.
set n 1600
set h [expr {16.0 / $n}]
set sum 0.0
for {set i 0} {$i <= $n} {incr i} {
    set z [expr {-8.0 + $i * $h}]
    set f [expr {exp(-0.5 * $z * $z) / sqrt(2.0 * acos(-1.0)) \
        * [Phi [expr {($meanP - $k * exp($lambda + $zeta * $z)) / $stdvP}]]}]
    set weight [expr {$i == 0 || $i == $n ? 1 : ($i % 2 ? 4 : 2)}]
    set sum [expr {$sum + $weight * $f}]
}
set pfExact [expr {$sum * $h / 3.0}]

# --- FORM -------------------------------------------------------------------
performanceFunction 1 "$u0 - {u_2_2}"
gFunEvaluator Tarvelin -analyze 1
gradGEvaluator Tarvelin
probabilityTransformation Nataf
reliabilityConvergenceCheck Standard -e1 1e-6 -e2 1e-6 -print 0
searchDirection iHLRF
stepSizeRule Fixed
startPoint Mean
findDesignPoint StepSearch
runFORMAnalysis cantilever-form.txt

# A labelled value of a results file.
proc resultValue {file label} {
    set f [open $file]
    set text [read $f]
    close $f
    foreach line [split $text "\n"] {
        if {[string first $label $line] == 0} {
            return [lindex [string range $line [string length $label] end] 0]
        }
    }
    error "$file has no line $label"
}
set beta [resultValue cantilever-form.txt "#  Reliability index beta: ............................ "]
set pf1 [resultValue cantilever-form.txt "#  FO approx. probability of failure, pf1: ............ "]
puts "FORM on g = $u0 - u_tip, gradients by direct differentiation:"
compare "reliability index beta" $beta $betaHand 1e-4
compare "pf1 = Phi(-beta)" $pf1 [Phi [expr {-$betaHand}]] 1e-3
puts [format "  %-38s %12.6g   (the exact pf %.6g: FORM's approximation)" "" $pf1 $pfExact]

# --- Monte Carlo sampling ----------------------------------------------------
randomNumberGenerator CStdLib
set samples 4000
runSamplingAnalysis cantilever-sampling.txt -maxNum $samples -targetCOV 0.0
set pf [resultValue cantilever-sampling.txt "#  Estimated probability of failure pf_sim: ........... "]
set cov [resultValue cantilever-sampling.txt "#  Coefficient of variation (of pf): .................. "]
puts "Monte Carlo, $samples samples of the finite-element model:"
# A sampled estimate lies within three of its standard errors of the truth.
compare "pf by sampling" $pf $pfExact [expr {3.0 * $cov}]
puts [format "  %-38s %12.4f" "its coefficient of variation" $cov]
