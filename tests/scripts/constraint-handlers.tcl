# Truss models with constraints that the plain handler cannot take, solved
# under the Lagrange and penalty handlers against hand solutions: an imposed
# end displacement and an equal-dof tie.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# |got - expected| within tol relative to expected.
proc checkRelative {what got expected tol} {
    checkNear $what $got $expected [expr {$tol * abs($expected)}]
}

# The axial force of a truss, from what `print -ele -flag 1` writes:
# the tag, the strain and the force.
proc axialForce {tag} {
    return [lindex [printed -ele -flag 1 $tag] 2]
}

# The Lagrange system is indefinite, so it takes a general solver; the
# penalty one is symmetric positive definite. The penalty answers miss by
# about the model's stiffness over alpha.
set setups {
    {constraints Lagrange} BandGeneral 1e-12
    {constraints Lagrange 1.0 1.0} FullGeneral 1e-12
    {constraints Penalty 1e12 1e12} ProfileSPD 1e-8
    {constraints Penalty 1e12 1e12} BandGeneral 1e-8
}

# Two bars of EA/L = 1000 in series, nodes 1 - 2 - 3; node 1 fixed, node 3
# moved by 0.01 through an SP of the pattern. Each bar stretches 0.005, so
# node 2 moves 0.005 and both bars carry 5, the reaction at either end.
foreach {handler system tol} $setups {
    set what "$handler, $system"
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0
    node 3 2.0
    fix 1 1
    uniaxialMaterial Elastic 1 1000.0
    element truss 1 1 2 1.0 1
    element truss 2 2 3 1.0 1
    pattern Plain 1 Linear {sp 3 1 0.01}
    {*}$handler
    system $system
    numberer RCM
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    check "$what: analyze" [analyze 1] 0
    checkRelative "$what: middle node" [nodeDisp 2 1] 0.005 $tol
    checkRelative "$what: end node" [nodeDisp 3 1] 0.01 $tol
    checkRelative "$what: reaction at the end" [axialForce 2] 5.0 $tol
    checkRelative "$what: reaction at the support" [axialForce 1] 5.0 $tol
}

# Two bars that do not touch, joined by equalDOF: bar 1 from the fixed node
# 1 to node 2, bar 2 from node 3 to node 4, node 3 tied to node 2 and node 4
# loaded by 10. Bar 1 (EA/L = 1000) stretches 0.01, bar 2 (500) 0.02. The
# tie's own penalty is 1e8 here, which keeps the system well conditioned;
# the tie then gives by 10 / 1e8, the support by 10 / 1e12.
set setups {
    {constraints Lagrange} BandGeneral 0.0 0.0 1e-12
    {constraints Penalty 1e12 1e8} ProfileSPD 1e12 1e8 1e-9
}
foreach {handler system penaltySP penaltyMP tol} $setups {
    set what "$handler, $system, equalDOF"
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0
    node 3 1.0
    node 4 2.0
    fix 1 1
    uniaxialMaterial Elastic 1 1000.0
    uniaxialMaterial Elastic 2 500.0
    element truss 1 1 2 1.0 1
    element truss 2 3 4 1.0 2
    equalDOF 2 3 1
    pattern Plain 1 Linear {load 4 10.0}
    {*}$handler
    system $system
    numberer Plain
    test NormDispIncr 1e-12 10
    algorithm Newton
    integrator LoadControl 1.0
    analysis Static
    check "$what: analyze" [analyze 1] 0
    set supportGive [expr {$penaltySP > 0.0 ? 10.0 / $penaltySP : 0.0}]
    set tieGive [expr {$penaltyMP > 0.0 ? 10.0 / $penaltyMP : 0.0}]
    set u2 [expr {0.01 + $supportGive}]
    checkRelative "$what: node 2" [nodeDisp 2 1] $u2 $tol
    checkRelative "$what: node 3" [nodeDisp 3 1] [expr {$u2 + $tieGive}] $tol
    checkRelative "$what: node 4" [nodeDisp 4 1] [expr {$u2 + $tieGive + 0.02}] $tol
    checkRelative "$what: bar 1" [axialForce 1] 10.0 $tol
}

# Newton on linear models whose constraints carry force (a support reaction,
# a tie force, an imposed displacement) converges under every test as it
# does without constraints: a test of the unbalance or the energy in the
# first iteration, a test of the increment in the second, when the increment
# has vanished. The multipliers' forces are part of the unbalance.
set tests {NormUnbalance 1 EnergyIncr 1 RelativeNormUnbalance 1
    NormDispIncr 2 RelativeNormDispIncr 2 RelativeEnergyIncr 2}
set handlers {
    {constraints Lagrange} BandGeneral
    {constraints Lagrange 2.0 0.5} FullGeneral
    {constraints Lagrange} UmfPack
    {constraints Penalty 1e12 1e8} BandGeneral
    {constraints Transformation} BandGeneral
}
# The tolerance leaves room for the penalty's rounding: 1e12 times the
# last bit of a displacement of 0.005 is about 1e-6.
foreach {handler system} $handlers {
    foreach {testType iterations} $tests {
        set what "$handler, $testType"
        # The equalDOF model above: the support carries 10, so does the tie.
        wipe
        model basic -ndm 1 -ndf 1
        node 1 0.0
        node 2 1.0
        node 3 1.0
        node 4 2.0
        fix 1 1
        uniaxialMaterial Elastic 1 1000.0
        uniaxialMaterial Elastic 2 500.0
        element truss 1 1 2 1.0 1
        element truss 2 3 4 1.0 2
        equalDOF 2 3 1
        pattern Plain 1 Linear {load 4 10.0}
        {*}$handler
        system $system
        test $testType 1e-5 $iterations
        algorithm Newton
        integrator LoadControl 0.5
        analysis Static
        check "$what, tied bars: analyze" [analyze 2] 0
        checkRelative "$what, tied bars: node 4" [nodeDisp 4 1] 0.03 1e-5
        checkRelative "$what, tied bars: bar 1" [axialForce 1] 10.0 1e-6

        # The first model above: node 3 moved by 0.01 through an SP.
        wipe
        model basic -ndm 1 -ndf 1
        node 1 0.0
        node 2 1.0
        node 3 2.0
        fix 1 1
        uniaxialMaterial Elastic 1 1000.0
        element truss 1 1 2 1.0 1
        element truss 2 2 3 1.0 1
        pattern Plain 1 Linear {sp 3 1 0.01}
        {*}$handler
        system $system
        test $testType 1e-5 $iterations
        algorithm Newton
        integrator LoadControl 0.5
        analysis Static
        check "$what, imposed end: analyze" [analyze 2] 0
        checkRelative "$what, imposed end: middle node" [nodeDisp 2 1] 0.005 1e-6
        checkRelative "$what, imposed end: reaction" [axialForce 1] 5.0 1e-6
    }
}

# A transient analysis under the Lagrange handler follows the plain one
# (a second route: the support is a fixed dof there) under the tests of the
# unbalance and of the increment, with a plain and a Rayleigh-damped Newmark.
proc twoMasses {handler testType integrator} {
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0
    node 3 2.0
    fix 1 1
    mass 2 1.0
    mass 3 1.0
    uniaxialMaterial Elastic 1 100.0
    element truss 1 1 2 1.0 1
    element truss 2 2 3 1.0 1
    pattern Plain 1 Linear {load 3 1.0}
    constraints {*}$handler
    system BandGeneral
    test $testType 1e-10 2
    algorithm Newton
    integrator {*}$integrator
    analysis Transient
    check "$handler, $testType, $integrator: analyze" [analyze 20 0.01] 0
    return [list [nodeDisp 2 1] [nodeDisp 3 1]]
}
foreach integrator {{Newmark 0.5 0.25} {Newmark 0.5 0.25 0.1 0.01 0.0 0.0}} {
    lassign [twoMasses Plain NormUnbalance $integrator] u2 u3
    foreach testType {NormUnbalance NormDispIncr} {
        lassign [twoMasses Lagrange $testType $integrator] v2 v3
        checkRelative "Lagrange, $testType, $integrator: node 2" $v2 $u2 1e-9
        checkRelative "Lagrange, $testType, $integrator: node 3" $v3 $u3 1e-9
    }
}

# The words: the penalty needs both factors; a factor must be a number.
checkMessage "Penalty without factors" {constraints Penalty 1e12} \
    "WARNING: need to specify alpha: handler Penalty alpha \n"
check "Penalty with a word for a factor" [catch {constraints Penalty big 1e12}] 1
check "Lagrange with a word for a factor" [catch {constraints Lagrange 1.0 big}] 1
check "Lagrange with one factor takes the defaults" [catch {constraints Lagrange 2.0}] 0

wipe

# The plain handler ignores a constraint whose matrix is not the identity,
# with its warning, and the numbering must ignore it too: node 3, tied to
# node 2 in x by equalDOF, is also the constrained node of a rigid beam link
# from node 4 one unit away (u3y = u4y - theta4), which the plain handler
# cannot take. Without the link, x is carried by spring 1-2 alone (k = 100)
# and node 3's y and rotation by spring 1-3 (k = 200): under the load
# (1, 2, 3) u2x = u3x = 1/100, u3y = 2/200, theta3 = 3/200, node 4 at rest.
wipe
model basic -ndm 2 -ndf 3
node 1 0 0
node 2 0 0
node 3 0 0
node 4 1 0
node 5 1 0
fix 1 1 1 1
fix 5 1 1 1
uniaxialMaterial Elastic 1 100.0
uniaxialMaterial Elastic 2 200.0
uniaxialMaterial Elastic 3 300.0
element zeroLength 1 1 2 -mat 1 1 1 -dir 1 2 6
element zeroLength 2 1 3 -mat 2 2 -dir 2 6
element zeroLength 3 5 4 -mat 3 3 3 -dir 1 2 6
equalDOF 2 3 1
rigidLink beam 4 3
pattern Plain 1 Linear { load 3 1 2 3 }
constraints Plain
system FullGeneral
numberer Plain
test NormUnbalance 1e-12 5
algorithm Newton
analysis Static
if {[analyze 1] != 0} { error "plain handler: a link it ignores failed the analysis" }
checkRelative "ignored link u2x" [nodeDisp 2 1] 0.01 1e-12
checkRelative "ignored link u3x" [nodeDisp 3 1] 0.01 1e-12
checkRelative "ignored link u3y" [nodeDisp 3 2] 0.01 1e-12
checkRelative "ignored link theta3" [nodeDisp 3 3] 0.015 1e-12
foreach dof {1 2 3} {
    if {[nodeDisp 4 $dof] != 0.0} { error "ignored link moved node 4 in dof $dof" }
}
