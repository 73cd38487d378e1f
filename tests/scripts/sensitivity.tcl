# Response sensitivities by direct differentiation: the words that set them
# up, a bar's derivatives against their closed forms, a yielding steel truss
# (static) and a degrading hysteretic oscillator (Newmark) against central
# differences of two runs, and FORM with the direct-differentiation gradient.
source [file join $env(TARVELIN_TEST_DIR) reliability-support.tcl]

inScratchDirectory {

# A bar of length 100 and area 10, E 29000, loaded by 100 at its end:
# u = P L / (E A) = 0.0344828.
proc bar {{material {uniaxialMaterial Elastic 1 29000.0}}} {
    wipe
    wipeReliability
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 100.0
    fix 1 1
    eval $material
    element truss 1 1 2 10.0 1
    pattern Plain 1 Linear {
        load 2 100.0
    }
    system BandGeneral
    numberer Plain
    constraints Plain
    integrator LoadControl 1.0
    algorithm Linear
}

# Relative agreement of a derivative with its central difference.
proc checkDerivative {what ddm fd {tol 1e-5}} {
    if {abs($ddm - $fd) > $tol * abs($fd) + 1e-12} {
        error "$what: direct differentiation $ddm, finite difference $fd"
    }
}

# --- The words ---------------------------------------------------------------
bar
reliability
foreach {command expected} {
    {sensitivityAlgorithm} "ERROR: Wrong number of parameters to sensitivity algorithm.\n"
    {sensitivityAlgorithm -computeAtEachStep}
        "The sensitivity integrator needs to be instantiated before \n the sensitivity algorithm can be created.\n"
    {sensitivityIntegrator} "WARNING: Invalid type of sensitivity integrator.\n"
    {sensitivityIntegrator -definedAbove} "ERROR: No sensitivity integrator has been specified. \n"
    {gradGEvaluator Tarvelin} "Need a DDM sensitivity algorithm before a Tarvelin sensitivity evaluator can be created\n"
} {
    checkMessage $command $command $expected
}
check "sensitivityIntegrator -static" [catch {sensitivityIntegrator -static}] 0
foreach {command expected} {
    {sensitivityAlgorithm -computeAtEachStep -params} "ERROR: Invalid argument in sensitivity algorithm command.\n"
    {sensitivityAlgorithm -computeSometimes} "WARNING: Invalid type of sensitivity algorithm.\n"
    {integrator NewmarkWithSensitivity 0.5 x} "WARNING: Error in input to Newmark sensitivity integrator\n"
    {integrator NewmarkWithSensitivity 0.5 0.25 -assemble x} "WARNING: Error in input to Newmark sensitivity integrator\n"
} {
    checkMessage $command $command $expected
}
# A wrong word count answers the usage in the result and writes nothing.
lassign [messagesOf {integrator NewmarkWithSensitivity 0.5}] code result text
check "NewmarkWithSensitivity word count" [list $code $result $text] \
    [list 1 "WARNING integrator Newmark gamma beta <alphaM?  betaKcurrent?  betaKi? betaKlastCommitted?> <-assemble tag?> " ""]
# A word other than -assemble is reported; the flag after it is read all the
# same and the integrator made.
checkMessage "NewmarkWithSensitivity -assembly" {integrator NewmarkWithSensitivity 0.5 0.25 -assembly 1} \
    "WARNING: Error in input to Newmark sensitivity integrator\n" 0
check "sensitivityIntegrator -definedAbove" [catch {sensitivityIntegrator -definedAbove}] 0
check "sensitivityAlgorithm -computeByCommand -parameters" \
    [catch {sensitivityAlgorithm -computeByCommand -parameters}] 0
check "gradGEvaluator Tarvelin -check" [catch {gradGEvaluator Tarvelin -check}] 0
checkMessage "gradGEvaluator Tarvelin with too many words" {gradGEvaluator Tarvelin -check 1} \
    "ERROR: Wrong number of arguments to gradGEvaluator. \n"
# The algorithm goes with the reliability model it works on.
bar
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariablePositioner 1 -rvNum 1 -element 1 material E
sensitivityIntegrator -static
sensitivityAlgorithm -computeAtEachStep
analysis Static
wipeReliability
check "analyze after wipeReliability" [analyze 1] 0
checkMessage "no derivatives after wipeReliability" {sensNodeDisp 2 1 1} \
    "no derivative for gradient 1 has been computed at node 2"
# The pieces go with wipe; nothing is reached through them afterwards.
wipe
check "computeGradients after wipe" [catch {computeGradients}] 0
checkMessage "sensitivityIntegrator -definedAbove after wipe" {sensitivityIntegrator -definedAbove} \
    "ERROR: No sensitivity integrator has been specified. \n"

# --- The bar's closed forms ------------------------------------------------------
# du/dE = -u/E = -1.189061e-6, du/dA = -u/A = -0.00344828 and
# du/dP = L/(E A) = 3.448276e-4, after each step and on command, and with
# the support held by a penalty or a multiplier: a constraint's equation
# takes no part in the derivative (the penalty's residual is the reaction).
foreach {when handler} {-computeAtEachStep Plain -computeByCommand Plain
    -computeAtEachStep {Penalty 1e10 1e10} -computeAtEachStep Lagrange} {
    bar
    constraints {*}$handler
    system FullGeneral
    reliability
    randomVariable 1 normal 29000.0 2900.0
    randomVariable 2 normal 10.0 1.0
    randomVariable 3 normal 100.0 20.0
    randomVariablePositioner 1 -rvNum 1 -element 1 material E
    randomVariablePositioner 2 -rvNum 2 -element 1 A
    randomVariablePositioner 3 -rvNum 3 -loadPattern 1 -loadAtNode 2 1
    sensitivityIntegrator -static
    sensitivityAlgorithm $when
    analysis Static
    set when "$when $handler"
    check "$when analyze" [analyze 1] 0
    check "$when computeGradients" [catch {computeGradients}] 0
    checkNear "$when u" [nodeDisp 2 1] 0.0344828 1e-6
    checkNear "$when du/dE" [sensNodeDisp 2 1 1] -1.189061e-6 1e-12
    checkNear "$when du/dA" [sensNodeDisp 2 1 2] -0.00344828 1e-8
    checkNear "$when du/dP" [sensNodeDisp 2 1 3] 3.448276e-4 1e-10
}

# The analysis may come before the sensitivity algorithm: it computes the
# derivatives after each step all the same, also when a second algorithm
# replaces the first. A by-command algorithm made afterwards computes on
# command only, and the one it replaced no longer runs.
foreach {algorithms handler} {{-computeAtEachStep} Plain {-computeAtEachStep} Lagrange
    {-computeByCommand -computeAtEachStep} Plain} {
    bar
    constraints $handler
    system FullGeneral
    reliability
    randomVariable 1 normal 29000.0 2900.0
    randomVariable 2 normal 10.0 1.0
    randomVariablePositioner 1 -rvNum 1 -element 1 material E
    randomVariablePositioner 2 -rvNum 2 -element 1 A
    sensitivityIntegrator -static
    analysis Static
    foreach when $algorithms {
        sensitivityAlgorithm $when
    }
    set what "analysis first, $algorithms, $handler"
    check "$what: analyze" [analyze 1] 0
    checkNear "$what: du/dE" [sensNodeDisp 2 1 1] -1.189061e-6 1e-12
    checkNear "$what: du/dA" [sensNodeDisp 2 1 2] -0.00344828 1e-8
}
bar
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariablePositioner 1 -rvNum 1 -element 1 material E
sensitivityIntegrator -static
analysis Static
sensitivityAlgorithm -computeAtEachStep
sensitivityAlgorithm -computeByCommand
check "by command after each step: analyze" [analyze 1] 0
checkMessage "by command after each step: nothing yet" {sensNodeDisp 2 1 1} \
    "no derivative for gradient 1 has been computed at node 2"
check "by command after each step: computeGradients" [catch {computeGradients}] 0
checkNear "by command after each step: du/dE" [sensNodeDisp 2 1 1] -1.189061e-6 1e-12

# An element without sensitivities of its own adds nothing, and is said to
# have none when one of its own parameters is the one differentiated: a
# spring beside the bar, and a bar with its modulus random.
wipe
wipeReliability
model basic -ndm 2 -ndf 3
node 1 0.0 0.0
node 2 100.0 0.0
node 3 100.0 0.0
fix 1 1 1 1
fix 2 0 1 1
fix 3 1 1 1
geomTransf Linear 1
element elasticBeamColumn 1 1 2 10.0 29000.0 100.0 1
uniaxialMaterial Elastic 2 100.0
element zeroLength 2 3 2 -mat 2 -dir 1
pattern Plain 1 Linear {
    load 2 100.0 0.0 0.0
}
system BandGeneral
numberer Plain
constraints Plain
integrator LoadControl 1.0
algorithm Linear
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariablePositioner 1 -rvNum 1 -element 1 E
sensitivityIntegrator -static
sensitivityAlgorithm -computeAtEachStep
analysis Static
checkMessage "a beam without sensitivities" {analyze 1} \
    "WARNING Element::getResistingForceSensitivity() - element 1 carries no response sensitivities" 0
check "its derivative is zero" [expr {[sensNodeDisp 2 1 1] == 0.0}] 1

# A static sensitivity integrator cannot serve a transient analysis: the
# step fails with the sensitivity code.
bar
reliability
randomVariable 1 normal 29000.0 2900.0
randomVariablePositioner 1 -rvNum 1 -element 1 material E
mass 2 1.0
sensitivityIntegrator -static
sensitivityAlgorithm -computeAtEachStep
integrator Newmark 0.5 0.25
analysis Transient
checkMessage "a static sensitivity integrator in a transient analysis" {analyze 1 0.01} \
    "a static sensitivity integrator cannot serve a transient analysis" 0
check "the step failed" [analyze 1 0.01] -5

# --- A yielding steel truss, loaded past yield and back into reverse yield -------
# Parameters: fy, E, b of the steel, the area, the load.
proc steelTruss {fy E b A P {withSensitivity 0}} {
    wipe
    wipeReliability
    model basic -ndm 2 -ndf 2
    node 1 0.0 0.0
    node 2 80.0 60.0
    fix 1 1 1
    fix 2 0 1
    uniaxialMaterial Steel01 1 $fy $E $b
    element truss 1 1 2 $A 1
    pattern Plain 1 Linear {
        load 2 $P 0.0
    }
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 20
    algorithm Newton -initialThenCurrent
    integrator LoadControl 1.0
    if {$withSensitivity} {
        reliability
        set k 0
        foreach value [list $fy $E $b $A $P] {
            randomVariable [incr k] normal $value 1.0
        }
        randomVariablePositioner 1 -rvNum 1 -element 1 material sigmaY
        randomVariablePositioner 2 -rvNum 2 -element 1 material E
        randomVariablePositioner 3 -rvNum 3 -element 1 material b
        randomVariablePositioner 4 -rvNum 4 -element 1 A
        randomVariablePositioner 5 -rvNum 5 -loadPattern 1 -loadAtNode 2 1
        sensitivityIntegrator -static
        sensitivityAlgorithm -computeAtEachStep
    }
    analysis Static
    # Yield at P = 480 (N = 600); up to 600, then back to -500.
    if {[analyze 6] != 0} { error "steel truss: loading failed" }
    integrator LoadControl -1.0
    if {[analyze 11] != 0} { error "steel truss: unloading failed" }
    set result [nodeDisp 2 1]
    if {$withSensitivity} {
        for {set k 1} {$k <= 5} {incr k} {
            lappend result [sensNodeDisp 2 1 $k]
        }
    }
    return $result
}
set parameters {60.0 29000.0 0.02 10.0 100.0}
set names {fy E b A P}
set ddm [steelTruss {*}$parameters 1]
check "the truss ends in reverse yield" [expr {[lindex $ddm 0] < 0.0}] 1
for {set k 0} {$k < 5} {incr k} {
    set value [lindex $parameters $k]
    set h [expr {1e-6 * $value}]
    set up $parameters
    lset up $k [expr {$value + $h}]
    set down $parameters
    lset down $k [expr {$value - $h}]
    set fd [expr {([steelTruss {*}$up] - [steelTruss {*}$down]) / (2.0 * $h)}]
    checkDerivative "steel truss d/d[lindex $names $k]" [lindex $ddm [expr {$k + 1}]] $fd
}

# --- A displacement-based cantilever of steel fibers -----------------------------
# Length 100, a 4 x 12 rectangle in 20 fibers across its depth
# (I = 4 12^3 / 12 (1 - 1/20^2) = 574.56), four Gauss points, a tip load
# P: elastic, the tip deflection is P L^3 / (3 E I) and d(tip)/dE = -tip/E;
# at P = 65 (yield moment 5760) the base yields and the derivatives agree
# with differences of two runs. Parameters fy, E, P.
proc cantilever {fy E P {transformation Linear} {withSensitivity 0}} {
    wipe
    wipeReliability
    model basic -ndm 2 -ndf 3
    node 1 0.0 0.0
    node 2 100.0 0.0
    fix 1 1 1 1
    uniaxialMaterial Steel01 1 $fy $E 0.02
    section Fiber 1 {
        patch rect 1 20 1 -6.0 -2.0 6.0 2.0
    }
    geomTransf $transformation 1
    element dispBeamColumn 1 1 2 4 1 1
    pattern Plain 1 Linear {
        load 2 0.0 $P 0.0
    }
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 30
    algorithm Newton
    integrator LoadControl 0.25
    if {$withSensitivity} {
        reliability
        randomVariable 1 normal $fy 1.0
        randomVariable 2 normal $E 1.0
        randomVariable 3 normal $P 1.0
        randomVariablePositioner 1 -rvNum 1 -element 1 section 1 material 1 sigmaY
        randomVariablePositioner 2 -rvNum 2 -element 1 section 1 material 1 E
        randomVariablePositioner 3 -rvNum 3 -loadPattern 1 -loadAtNode 2 2
        sensitivityIntegrator -static
        sensitivityAlgorithm -computeAtEachStep
    }
    analysis Static
    if {[analyze 4] != 0} { error "cantilever: the analysis failed" }
    set result [nodeDisp 2 2]
    if {$withSensitivity} {
        for {set k 1} {$k <= 3} {incr k} {
            lappend result [sensNodeDisp 2 2 $k]
        }
    }
    return $result
}
lassign [cantilever 60.0 29000.0 1.0 Linear 1] tip dfy dE dP
set deflection [expr {1.0e6 / (3.0 * 29000.0 * 574.56)}]
checkNear "elastic cantilever tip" $tip $deflection 1e-12
checkNear "elastic cantilever d(tip)/dE" $dE [expr {-$deflection / 29000.0}] 1e-15
checkNear "elastic cantilever d(tip)/dfy" $dfy 0.0 1e-15
checkNear "elastic cantilever d(tip)/dP" $dP $deflection 1e-12
set parameters {60.0 29000.0 65.0}
set names {fy E P}
set ddm [cantilever {*}$parameters Linear 1]
check "the cantilever yields" [expr {[lindex $ddm 0] > 1.0}] 1
for {set k 0} {$k < 3} {incr k} {
    set value [lindex $parameters $k]
    set h [expr {1e-6 * $value}]
    set up $parameters
    lset up $k [expr {$value + $h}]
    set down $parameters
    lset down $k [expr {$value - $h}]
    set fd [expr {([cantilever {*}$up] - [cantilever {*}$down]) / (2.0 * $h)}]
    checkDerivative "yielding cantilever d/d[lindex $names $k]" [lindex $ddm [expr {$k + 1}]] $fd
}
# The tip's coordinates of an inclined cantilever, loaded into yield: the
# transformation's and the element's length and direction derivatives.
proc inclined {x y {withSensitivity 0}} {
    wipe
    wipeReliability
    model basic -ndm 2 -ndf 3
    node 1 0.0 0.0
    node 2 $x $y
    fix 1 1 1 1
    uniaxialMaterial Steel01 1 60.0 29000.0 0.02
    section Fiber 1 {
        patch rect 1 20 1 -6.0 -2.0 6.0 2.0
    }
    geomTransf Linear 1
    element dispBeamColumn 1 1 2 4 1 1
    pattern Plain 1 Linear {
        load 2 0.0 60.0 0.0
    }
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 30
    algorithm Newton
    integrator LoadControl 0.25
    if {$withSensitivity} {
        reliability
        randomVariable 1 normal $x 1.0
        randomVariable 2 normal $y 1.0
        randomVariablePositioner 1 -rvNum 1 -node 2 -coord 1
        randomVariablePositioner 2 -rvNum 2 -node 2 -coord 2
        sensitivityIntegrator -static
        sensitivityAlgorithm -computeAtEachStep
    }
    analysis Static
    if {[analyze 4] != 0} { error "inclined cantilever: the analysis failed" }
    set result [nodeDisp 2 2]
    if {$withSensitivity} {
        lappend result [sensNodeDisp 2 2 1] [sensNodeDisp 2 2 2]
    }
    return $result
}
set ddm [inclined 100.0 10.0 1]
set h 1e-5
checkDerivative "inclined cantilever d/dx" [lindex $ddm 1] \
    [expr {([inclined [expr {100.0 + $h}] 10.0] - [inclined [expr {100.0 - $h}] 10.0]) / (2 * $h)}]
checkDerivative "inclined cantilever d/dy" [lindex $ddm 2] \
    [expr {([inclined 100.0 [expr {10.0 + $h}]] - [inclined 100.0 [expr {10.0 - $h}]]) / (2 * $h)}]

# The element's own forces, member loads included, are what it prints
# whether or not its derivatives were formed in the step.
foreach withSensitivity {0 1} {
    cantilever 60.0 29000.0 1.0 Linear $withSensitivity
    pattern Plain 2 Constant {
        eleLoad -ele 1 -type -beamUniform -0.5
    }
    analyze 1
    lappend forces [printed -ele 1]
}
check "the member load stays in the element's forces" [lindex $forces 1] [lindex $forces 0]
check "the forces carry the member load" [contains [lindex $forces 0] "End 1 Forces"] 1

# A transformation that does not differentiate says so; the element goes on
# with zeros of its own size rather than with the one entry it is given.
checkMessage "a P-Delta cantilever" {cantilever 60.0 29000.0 1.0 PDelta 1} \
    "WARNING: CrdTransf::getBasicSensitivity() -- This method \n should not be called!\n" 0

# --- A degrading Bouc-Wen oscillator under a sine load, Newmark ---------------
# Mass 2 on a spring of initial stiffness 1000 (alpha 0.1, n 1.5), with
# mass-proportional damping 0.8; parameters alpha, ko, n, gamma, beta, the
# mass and the load amplitude.
proc oscillator {alpha ko n gamma beta m P {withSensitivity 0}} {
    wipe
    wipeReliability
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0 -mass $m
    fix 1 1
    uniaxialMaterial BoucWen 1 $alpha $ko $n $gamma $beta 1.0 0.02 0.01 0.01 1e-14 50
    element truss 1 1 2 1.0 1
    pattern Plain 1 {Sine 0.0 100.0 1.0} {
        load 2 $P
    }
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-13 30
    algorithm Newton
    if {$withSensitivity} {
        integrator NewmarkWithSensitivity 0.5 0.25 0.8 0.0 0.0 0.0
        reliability
        set k 0
        foreach value [list $alpha $ko $n $gamma $beta $m $P] {
            randomVariable [incr k] normal $value 1.0
        }
        set k 0
        foreach word {alpha ko n gamma beta} {
            incr k
            randomVariablePositioner $k -rvNum $k -element 1 material $word
        }
        randomVariablePositioner 6 -rvNum 6 -node 2 -mass 1
        randomVariablePositioner 7 -rvNum 7 -loadPattern 1 -loadAtNode 2 1
        sensitivityIntegrator -definedAbove
        sensitivityAlgorithm -computeAtEachStep
    } else {
        integrator Newmark 0.5 0.25 0.8 0.0 0.0 0.0
    }
    analysis Transient
    if {[analyze 150 0.01] != 0} { error "oscillator: the analysis failed" }
    set result [list [nodeDisp 2 1] [nodeVel 2 1]]
    if {$withSensitivity} {
        for {set k 1} {$k <= 7} {incr k} {
            lappend result [list [sensNodeDisp 2 1 $k] [sensNodeVel 2 1 $k]]
        }
    }
    return $result
}
set parameters {0.1 1000.0 1.5 0.5 0.5 2.0 1200.0}
set names {alpha ko n gamma beta m P}
set ddm [oscillator {*}$parameters 1]
# Well past the elastic range: the displacement is several times the
# hysteretic variable's saturation of about 1.
check "the oscillator yields" [expr {abs([lindex $ddm 0]) > 1.0}] 1
for {set k 0} {$k < 7} {incr k} {
    set value [lindex $parameters $k]
    set h [expr {1e-5 * $value}]
    set up $parameters
    lset up $k [expr {$value + $h}]
    set down $parameters
    lset down $k [expr {$value - $h}]
    set plus [oscillator {*}$up]
    set minus [oscillator {*}$down]
    lassign [lindex $ddm [expr {$k + 2}]] du dv
    set name [lindex $names $k]
    checkDerivative "oscillator du/d$name" $du \
        [expr {([lindex $plus 0] - [lindex $minus 0]) / (2.0 * $h)}]
    checkDerivative "oscillator dv/d$name" $dv \
        [expr {([lindex $plus 1] - [lindex $minus 1]) / (2.0 * $h)}]
}

# A linear oscillator's response is proportional to its load: du/dP = u/P
# and dv/dP = v/P at every step. With the assembly flag the right-hand side
# is first set from a vector that nothing forms, which the system refuses;
# the assembly that follows is the same. The node shows its load afterwards
# as it does without derivatives.
set nodes {}
foreach {assemble order} {none {} {} after {-assemble 1} after {} before} {
    wipe
    wipeReliability
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0 -mass 1.0
    fix 1 1
    uniaxialMaterial Elastic 1 100.0
    element truss 1 1 2 1.0 1
    pattern Plain 1 {Sine 0.0 100.0 0.5} {
        load 2 10.0
    }
    system BandGeneral
    numberer Plain
    constraints Plain
    algorithm Linear
    if {$assemble eq "none"} {
        integrator Newmark 0.5 0.25
        analysis Transient
        analyze 37 0.01
        lappend nodes [printed -node 2]
        continue
    }
    integrator NewmarkWithSensitivity 0.5 0.25 {*}$assemble
    reliability
    randomVariable 1 normal 10.0 1.0
    randomVariablePositioner 1 -rvNum 1 -loadPattern 1 -loadAtNode 2 1
    sensitivityIntegrator -definedAbove
    if {$order eq "before"} {
        analysis Transient
    }
    sensitivityAlgorithm -computeAtEachStep
    if {$order eq "after"} {
        analysis Transient
    }
    set assemble [concat $assemble $order]
    lassign [messagesOf {analyze 37 0.01}] code result text
    check "linear oscillator $assemble" $result 0
    check "the refused right-hand side $assemble" \
        [expr {[string first "incomptable sizes" $text] >= 0}] [string match "-assemble*" $assemble]
    checkNear "du/dP $assemble" [sensNodeDisp 2 1 1] [expr {[nodeDisp 2 1] / 10.0}] 1e-12
    checkNear "dv/dP $assemble" [sensNodeVel 2 1 1] [expr {[nodeVel 2 1] / 10.0}] 1e-12
    lappend nodes [printed -node 2]
}
check "the node after derivatives" [lindex $nodes 1] [lindex $nodes 0]
check "the node shows its load" [contains [lindex $nodes 0] "unbalanced Load"] 1

# --- FORM with lognormal E and P ---------------------------------------------
# g = 0.05 - u = 0.05 - 10 P / E fails when ln P - ln E > ln 0.005, a plane in
# the standard normal space: beta = (ln 0.005 - ln(100/29000)) /
# sqrt(0.1^2 + 0.2^2) = 1.661683, whichever gradient the search takes. The
# direct one needs the one analysis of each point; the differences one more
# per variable.
set beta [expr {(log(0.005) - log(100.0 / 29000.0)) / sqrt(0.01 + 0.04)}]
checkNear "the closed form" $beta 1.661683 1e-6
# The analysis may also be built before the sensitivity algorithm.
foreach {gradient when order} {Tarvelin -computeAtEachStep after Tarvelin -computeByCommand after
    FiniteDifference {} after Tarvelin -computeAtEachStep before} {
    bar
    reliability
    randomVariable 1 lognormal [expr {log(29000.0)}] 0.1 0.0 0.0
    randomVariable 2 lognormal [expr {log(100.0)}] 0.2 0.0 0.0
    randomVariablePositioner 1 -rvNum 1 -element 1 material E
    randomVariablePositioner 2 -rvNum 2 -loadPattern 1 -loadAtNode 2 1
    performanceFunction 1 "0.05 - {u_2_1}"
    if {$order eq "before"} {
        analysis Static
    }
    if {$gradient eq "Tarvelin"} {
        sensitivityIntegrator -static
        sensitivityAlgorithm $when
    }
    if {$order eq "after"} {
        analysis Static
    }
    set when $when$order
    gFunEvaluator Tarvelin -analyze 1
    gradGEvaluator $gradient
    probabilityTransformation Nataf
    reliabilityConvergenceCheck Standard -e1 1e-8 -e2 1e-8 -print 0
    searchDirection iHLRF
    stepSizeRule Fixed
    findDesignPoint StepSearch -printDesignPointX x$gradient$when.out
    rename analyze countedAnalyze
    set analyses 0
    proc analyze {args} {
        incr ::analyses
        return [uplevel 1 countedAnalyze $args]
    }
    runFORMAnalysis form$gradient$when.txt
    rename analyze {}
    rename countedAnalyze analyze
    # beta from the design point in x, at the digits the search prints.
    lassign [fileLines x$gradient$when.out] E P
    set u1 [expr {(log($E) - log(29000.0)) / 0.1}]
    set u2 [expr {(log($P) - log(100.0)) / 0.2}]
    checkNear "$gradient $when beta" [expr {sqrt($u1 * $u1 + $u2 * $u2)}] $beta 2e-5
    checkNear "$gradient $when beta in the results" \
        [resultValue form$gradient$when.txt "#  Reliability index beta: ............................ "] \
        $beta 1e-4
    # The search evaluates g and its gradient at the start and after each
    # step.
    set steps [resultValue form$gradient$when.txt "#  Number of steps: ................................... "]
    set perGradient [expr {$gradient eq "Tarvelin" ? 1 : 3}]
    check "$gradient $when analyses" $analyses [expr {$perGradient * ($steps + 1)}]
}
wipe
wipeReliability
}
