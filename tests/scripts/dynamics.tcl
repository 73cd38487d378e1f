# Time-history and eigen analyses from a script, against closed forms.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set pi [expr {acos(-1.0)}]
set k [expr {4.0 * $pi * $pi}]

# The oscillator m = 1, k = 4 pi^2: node 2 on a bar of EA/L = k to the fixed
# node 1.
proc oscillator {} {
    global k
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0
    fix 1 1
    mass 2 1.0
    uniaxialMaterial Elastic 1 $k
    element truss 1 1 2 1.0 1
}

proc transient {integrator} {
    constraints Plain
    numberer RCM
    system ProfileSPD
    algorithm Linear
    integrator {*}$integrator
    analysis Transient
}

# ------------------------------------------------------------- Newmark, HHT
# A constant load 1 from rest, dt 0.1: the exact average-acceleration recurrence.
foreach integrator {{Newmark 0.5 0.25} {HHT 1.0} {GeneralizedHHT 1.0 0.25 0.5} {Newmark1 0.5 0.25}
                    {HHT1 1.0}} {
    oscillator
    pattern Plain 1 Constant {load 2 1.0}
    transient $integrator
    check "$integrator step 1" [analyze 1 0.1] 0
    checkNear "$integrator u1" [nodeDisp 2 1] 0.0022754246 1e-10
    analyze 4 0.1
    checkNear "$integrator u5" [nodeDisp 2 1] 0.0475693335 1e-10
    analyze 5 0.1
    checkNear "$integrator u10" [nodeDisp 2 1] 0.0041189181 1e-10
    checkNear "$integrator time" [getTime] 1.0 1e-12
}

# The default pieces of a transient analysis, with their warnings.
oscillator
pattern Plain 1 Constant {load 2 1.0}
checkMessage "the defaults of analysis Transient" {analysis Transient} \
    "WARNING analysis Transient dt tFinal - no Integrator specified, \n Newmark(.5,.25) default will be used\n" 0
check "default Newmark" [analyze 1 0.1] 0
checkNear "default Newmark u1" [nodeDisp 2 1] 0.0022754246 1e-10
checkNear "velocity" [nodeVel 2 1] [expr {2.0 * 0.0022754246 / 0.1}] 1e-8

# --------------------------------------------------------- Rayleigh damping
# The oscillator with Rayleigh damping c = alphaM m + betaK k under a
# constant load from rest: the bar keeps its damping matrix between steps,
# and a rayleigh command halfway changes c. The exact average-acceleration
# recurrence of m a + c v + k u = P, step by step.
proc dampedRecurrence {steps dt c u v a} {
    global k
    set gamma 0.5
    set beta 0.25
    set c2 [expr {$gamma / ($beta * $dt)}]
    set c3 [expr {1.0 / ($beta * $dt * $dt)}]
    for {set n 0} {$n < $steps} {incr n} {
        set vp [expr {(1.0 - $gamma / $beta) * $v + $dt * (1.0 - 0.5 * $gamma / $beta) * $a}]
        set ap [expr {(1.0 - 0.5 / $beta) * $a - $v / ($dt * $beta)}]
        set du [expr {(1.0 - $k * $u - $c * $vp - $ap) / ($k + $c2 * $c + $c3)}]
        set u [expr {$u + $du}]
        set v [expr {$vp + $c2 * $du}]
        set a [expr {$ap + $c3 * $du}]
    }
    return [list $u $v $a]
}
oscillator
pattern Plain 1 Constant {load 2 1.0}
rayleigh 0.3 0.02 0.0 0.0
transient {Newmark 0.5 0.25}
analyze 50 0.02
set expected [dampedRecurrence 50 0.02 [expr {0.3 + 0.02 * $k}] 0.0 0.0 0.0]
checkNear "damped oscillator u50" [nodeDisp 2 1] [lindex $expected 0] 1e-12
checkNear "damped oscillator v50" [nodeVel 2 1] [lindex $expected 1] 1e-12
rayleigh 0.1 0.05 0.0 0.0
analyze 50 0.02
set expected [dampedRecurrence 50 0.02 [expr {0.1 + 0.05 * $k}] {*}$expected]
checkNear "damped oscillator u100, new damping" [nodeDisp 2 1] [lindex $expected 0] 1e-12
checkNear "damped oscillator v100, new damping" [nodeVel 2 1] [lindex $expected 1] 1e-12

# --------------------------------------------------------- uniform excitation
# A constant ground acceleration of 1: u(t) = -(1 - cos 2 pi t) / (4 pi^2).
oscillator
pattern UniformExcitation 2 1 -accel Constant
transient {Newmark 0.5 0.25}
check "excitation" [analyze 500 0.001] 0
checkNear "u(0.5) under the ground motion" [nodeDisp 2 1] -0.0506606 [expr {0.005 * 0.0506606}]

# The same motion from a record of 1.0 values, scaled by 2.
set record [file join [pwd] dynamics-[pid].record]
set f [open $record w]
for {set i 0} {$i < 600} {incr i} { puts $f "1.0" }
close $f
oscillator
pattern Uniform 3 1 2.0 -accel $record 0.001 {}
transient {Newmark 0.5 0.25}
check "record" [analyze 500 0.001] 0
checkNear "u(0.5) under the record" [nodeDisp 2 1] [expr {-2.0 * 0.0506606}] [expr {0.01 * 0.0506606}]
file delete $record

# Records that are missing or hold no number fail the command; the model
# stays usable.
oscillator
checkMessage "a missing record" [list pattern Uniform 4 1 1.0 -accel no-such-record.txt 0.01 {}] \
    "GroundMotionRecord::GroundMotionRecord() - unable to create PathSeries\n"
set words [file join [pwd] dynamics-words-[pid].record]
set f [open $words w]
puts $f "time accel\n0.0 1.0"
close $f
checkMessage "a record of words" [list pattern Uniform 4 1 1.0 -accel $words 0.01 {}] \
    "GroundMotionRecord::GroundMotionRecord() - unable to create PathSeries\n"
file delete $words
checkMessage "no record at all" {pattern Uniform 4 1 1.0 {}} "WARNING -- No ground motion data provided\n"
checkMessage "a bad direction" {pattern UniformExcitation 5 q -accel Linear} \
    "WARNING cannot read direction for excitation \n"
pattern Plain 1 Constant {load 2 1.0}
transient {Newmark 0.5 0.25}
check "the model after the refusals" [analyze 1 0.1] 0
checkNear "u1 after the refusals" [nodeDisp 2 1] 0.0022754246 1e-10

# ------------------------------------------------------ multiple support
# The support moves at unit speed from rest: x(t) = t - sin(2 pi t) / (2 pi).
foreach {handler other} {Plain {} Transformation {} Transformation -other} {
    oscillator
    remove sp 0
    pattern MultipleSupport 6 "
        groundMotion 1 Series -disp Linear -vel Constant
        imposedMotion 1 1 1 $other
    "
    constraints $handler
    numberer RCM
    system ProfileSPD
    algorithm Linear
    integrator Newmark 0.5 0.25
    analysis Transient
    check "support motion $handler $other" [analyze 250 0.001] 0
    checkNear "support $handler $other" [nodeDisp 1 1] 0.25 1e-12
    checkNear "mass $handler $other" [nodeDisp 2 1] [expr {0.25 - sin(0.5 * $pi) / (2.0 * $pi)}] 2e-5
}
# A motion interpolated half-way between a support moving at unit speed and
# one moving at three: the support moves at 0.5 + 1.5 = 2, and the command
# that made it leaves no result behind.
oscillator
remove sp 0
pattern MultipleSupport 8 {
    groundMotion 1 Series -disp Linear
    groundMotion 2 Series -disp {Linear -factor 3}
    set ::interpolated [groundMotion 3 Interpolated 1 2 -fact 0.5 0.5]
    imposedMotion 1 1 3
}
check "the interpolated motion's result" $interpolated ""
constraints Transformation
numberer RCM
system ProfileSPD
algorithm Linear
integrator Newmark 0.5 0.25
analysis Transient
check "interpolated support motion" [analyze 100 0.001] 0
checkNear "interpolated support" [nodeDisp 1 1] 0.2 1e-12
checkMessage "a ground motion outside its pattern" {groundMotion 1 Series -disp Linear} \
    "only valid in the body of a pattern MultipleSupport"
checkMessage "an imposed motion without its motion" \
    {pattern MultipleSupport 7 {imposedMotion 2 1 9}} \
    "WARNING no GroundMotion with tag: 9 in current MultipleSupportPattern\n"

# -------------------------------------------------------- variable steps
oscillator
pattern Plain 1 Constant {load 2 1.0}
constraints Plain
integrator Newmark 0.5 0.25
test NormDispIncr 1e-12 10
algorithm Newton
analysis VariableTransient
check "variable steps" [analyze 10 0.01 0.001 0.02 1] 0
# The span is covered; the last step is not cut to land on it.
check "variable-step time" [expr {[getTime] >= 0.1 - 1e-9 && [getTime] < 0.1 + 0.02}] 1

analysis Transient
checkMessage "dtMin on a fixed-step analysis" {analyze 10 0.01 0.001 0.02 5} \
    "WARNING analyze - no variable time step transient analysis object constructed\n"
checkMessage "a transient step needs dt" {analyze 10} \
    "WARNING transient analysis: analysis numIncr? deltaT?\n"
checkMessage "a zero step fails the analysis, not the command" {analyze 1 0.0} \
    "Tarvelin > analyze failed, returned: -2 error flag\n" 0

# -------------------------------------------------------- integrator words
checkMessage "Newmark word count" {integrator Newmark 0.5 0.25 0.1} \
    "WARNING integrator Newmark gamma beta <alphaM betaK betaK0 betaKc>\n"
checkMessage "HHT alpha" {integrator HHT x} "WARNING integrator HHT alpha - undefined alpha\n"
checkMessage "HHT1 alpha" {integrator HHT1 x} "WARNING integrator HHT alpha - undefined alpha\n"
checkMessage "WilsonTheta factor" {integrator WilsonTheta 1.4 0 0 x 0} \
    "WARNING integrator WilsonTheta gamma beta alphaM betaK betaK0 betaKc - betaKi\n"
checkMessage "GeneralizedHHT gamma" {integrator GeneralizedHHT 0.9 0.3 x} \
    "WARNING integrator HHT alpha beta gamma - undefined gamma\n"
check "WilsonTheta" [integrator WilsonTheta 1.4 0.0 0.0 0.0 0.0] ""

# ------------------------------------------------------------------ eigen
# Node 0 fixed, nodes 1 .. 10 with unit masses on unit springs: the
# fixed-free chain, lambda_k = 4 sin^2((2k - 1) pi / 42).
proc chain {} {
    wipe
    model basic -ndm 1 -ndf 1
    uniaxialMaterial Elastic 1 1.0
    node 0 0.0
    fix 0 1
    for {set j 1} {$j <= 10} {incr j} {
        node $j [expr {double($j)}]
        mass $j 1.0
        element truss $j [expr {$j - 1}] $j 1.0 1
    }
}
set expected {0.0223383475 0.1980622642 0.5338962563}
foreach options {{} genBandArpack -genBandArpack frequency -standard {standard symmBandLapack}
                 symmBandLapack symmSparseArpack -symmSparseArpack {generalized symmSparseArpack}
                 {symmSparseArpack standard}} {
    chain
    set values [eigen {*}$options 3]
    check "eigen $options count" [llength $values] 3
    foreach value $values want $expected {
        checkNear "eigen $options" $value $want 1e-6
    }
}
chain
set values [eigen 3]
check "eigen format" [regexp {^(-?\d\.\d{6}e[-+]\d\d  ){3}$} $values] 1
checkNear "mode shape" [expr {[nodeEigen 10 1] / [nodeEigen 1 1]}] \
    [expr {sin(10 * $pi / 21) / sin($pi / 21)}] 1e-6
checkMessage "the band LAPACK solver needs the standard problem" {eigen symmBandLapack 1} \
    "WARNING - cannot yet use SymBandLapackEigenSolver in generalized eigen value problem\n" 0
checkMessage "an unknown option" {eigen -fast 2} "eigen - unknown option specified -fast\n"
checkMessage "a bad mode count" {eigen x} "WARNING eigen numModes?  - illegal numModes\n"
node 99 99.0
check "nodeEigen of a node without modes" [string trim [nodeEigen 99 1]] "0.00000000000000000000"
remove node 99
# The standard problem takes the symmetric band LAPACK system whatever
# solver is named.
lassign [messagesOf {eigen standard symmSparseArpack 2}] code result text
check "standard with symmSparseArpack" $code 0
check "standard with symmSparseArpack: the band system" \
    [contains $text "SymBandEigenSOE::setSize() -- size = 10, numSuperD = 1\n"] 1
# As many modes as equations: no room for the Lanczos basis beside them,
# so the modes are found densely, every one of them.
foreach solver {genBandArpack symmSparseArpack} {
    set values [eigen $solver 10]
    check "eigen $solver 10 of 10 equations" [llength $values] 10
    for {set k 1} {$k <= 10} {incr k} {
        checkNear "eigen $solver 10: mode $k" [lindex $values [expr {$k - 1}]] \
            [expr {4.0 * pow(sin((2 * $k - 1) * $pi / 42.0), 2)}] 1e-6
    }
    checkNear "eigen $solver 10: mode shape" [expr {[nodeEigen 10 1] / [nodeEigen 1 1]}] \
        [expr {sin(10 * $pi / 21) / sin($pi / 21)}] 1e-6
}

# A bar of 10 truss elements with distributed mass, half at each end:
# lambda_k = 2 (1 - cos((2k - 1) pi / 20)).
wipe
model basic -ndm 1 -ndf 1
uniaxialMaterial Elastic 1 1.0
node 0 0.0
fix 0 1
for {set j 1} {$j <= 10} {incr j} {
    node $j [expr {double($j)}]
    element truss $j [expr {$j - 1}] $j 1.0 1 -rho 1.0
}
foreach solver {genBandArpack symmSparseArpack} {
    foreach value [eigen $solver 3] want {0.0246233188 0.2179869516 0.5857864376} {
        checkNear "bar with distributed mass, $solver" $value $want 1e-6
    }
}
# A mode count beyond the model is refused before any storage is made for
# that many modes, by every solver.
foreach solver {genBandArpack symmSparseArpack standard} {
    lassign [messagesOf [list eigen $solver 2000000000]] code result text
    check "eigen $solver with too many modes: result" [list $code $result] {1 {}}
    check "eigen $solver with too many modes: message" \
        [contains $text "EigenAnalysis::analyze() - 2000000000 modes asked of a model with 10 equations\n"] 1
}
wipe
