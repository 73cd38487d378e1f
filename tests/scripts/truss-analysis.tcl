# Static analyses of truss models whose displacements follow by hand, run
# through the analysis commands with every system of equations.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# |got - expected| within tol relative to expected.
proc checkRelative {what got expected {tol 1e-10}} {
    checkNear $what $got $expected [expr {$tol * max(abs($expected), 1e-300)}]
}

set systems {ProfileSPD BandSPD BandGeneral FullGeneral}

# The unsymmetric two-bar truss: supports A (0, 0) and B (4, 0), the joint
# C (1, 3), bars AC with EA 1000 and BC with EA 2000, load (Px, Py) at C.
proc buildTwoBarTruss {} {
    wipe
    model basic -ndm 2 -ndf 2
    node 1 0.0 0.0
    node 2 4.0 0.0
    node 3 1.0 3.0
    fix 1 1 1
    fix 2 1 1
    uniaxialMaterial Elastic 1 1000.0
    element truss 1 1 3 1.0 1
    element truss 2 2 3 2.0 1
}

# The joint displacement by the method of joints: the bar forces from the
# equilibrium of joint C, their elongations N L / EA, and the displacement
# whose projections on the bars are those elongations.
proc twoBarDisplacement {Px Py} {
    # Unit vectors from the joint towards the supports.
    set ax [expr {-1.0 / sqrt(10.0)}]
    set ay [expr {-3.0 / sqrt(10.0)}]
    set bx [expr {1.0 / sqrt(2.0)}]
    set by [expr {-1.0 / sqrt(2.0)}]
    # Na a + Nb b + P = 0, tension positive.
    set det [expr {$ax * $by - $bx * $ay}]
    set Na [expr {(-$Px * $by + $bx * $Py) / $det}]
    set Nb [expr {(-$ax * $Py + $Px * $ay) / $det}]
    set ea [expr {$Na * sqrt(10.0) / 1000.0}]
    set eb [expr {$Nb * sqrt(18.0) / 2000.0}]
    # A bar lengthens by the joint's displacement away from its support:
    # -u.a = ea and -u.b = eb.
    return [list [expr {(-$ea * $by + $eb * $ay) / $det}] [expr {(-$ax * $eb + $ea * $bx) / $det}]]
}

lassign [twoBarDisplacement 10.0 -20.0] ux uy
foreach system $systems {
    foreach numberer {Plain RCM} {
        buildTwoBarTruss
        pattern Plain 1 Linear {load 3 10.0 -20.0}
        system $system
        numberer $numberer
        constraints Plain
        test NormUnbalance 1e-12 10
        algorithm Newton
        integrator LoadControl 1.0
        analysis Static
        check "two bars, $system $numberer: analyze" [analyze 1] 0
        checkRelative "two bars, $system $numberer: ux" [nodeDisp 3 1] $ux
        checkRelative "two bars, $system $numberer: uy" [nodeDisp 3 2] $uy
        check "two bars, $system $numberer: support" [nodeDisp 1 2] [format %35.20f 0.0]
    }
}

# The defaults alone solve the same truss.
buildTwoBarTruss
pattern Plain 1 Linear {load 3 10.0 -20.0}
lassign [messagesOf {analysis Static}] code result text
check "two bars with the defaults: analysis" $code 0
check "two bars with the defaults: analyze" [analyze 1] 0
checkRelative "two bars with the defaults: ux" [nodeDisp 3 1] $ux
checkRelative "two bars with the defaults: uy" [nodeDisp 3 2] $uy

# Two load phases: the vertical load held constant with the time put back
# to 0, then the horizontal load raised in two steps.
lassign [twoBarDisplacement 0.0 -20.0] ux1 uy1
lassign [twoBarDisplacement 10.0 0.0] ux2 uy2
buildTwoBarTruss
pattern Plain 1 Linear {load 3 0.0 -20.0}
algorithm Linear
integrator LoadControl 0.5
lassign [messagesOf {analysis Static}] code result text
check "first phase" [analyze 2] 0
checkRelative "first phase uy" [nodeDisp 3 2] $uy1
loadConst -time 0.0
check "time after loadConst" [getTime] "0.000000"
pattern Plain 2 Linear {load 3 10.0 0.0}
check "second phase" [analyze 2] 0
check "time after the second phase" [getTime] "1.000000"
checkRelative "second phase ux" [nodeDisp 3 1] [expr {$ux1 + $ux2}]
checkRelative "second phase uy" [nodeDisp 3 2] [expr {$uy1 + $uy2}]

# A zero increment holds the load factor: after loadConst a load that does
# not follow the time (a Constant pattern) is brought to equilibrium by one
# step at the same time, and a second such step changes nothing.
foreach algorithm {Linear Newton} {
    buildTwoBarTruss
    pattern Plain 1 Linear {load 3 0.0 -20.0}
    test NormUnbalance 1e-10 10
    algorithm $algorithm
    integrator LoadControl 0.5
    lassign [messagesOf {analysis Static}] code result text
    check "zero step, $algorithm: first phase" [analyze 2] 0
    loadConst -time 0.0
    pattern Plain 2 Constant {load 3 10.0 0.0}
    integrator LoadControl 0.0
    check "zero step, $algorithm: the held load" [analyze 1] 0
    check "zero step, $algorithm: the time stays" [getTime] "0.000000"
    checkRelative "zero step, $algorithm: ux" [nodeDisp 3 1] [expr {$ux1 + $ux2}]
    checkRelative "zero step, $algorithm: uy" [nodeDisp 3 2] [expr {$uy1 + $uy2}]
    check "zero step, $algorithm: again" [analyze 3] 0
    check "zero step, $algorithm: the time still stays" [getTime] "0.000000"
    checkRelative "zero step, $algorithm: ux again" [nodeDisp 3 1] [expr {$ux1 + $ux2}]
}

# The other forms the increment's rule gives a meaning, one update a step
# under the linear algorithm (the quotient Jd / 1):
# - bounds crossed, 0.5 above 0.05: the minimum is tested first, so 0.1
#   becomes 0.5; the next 0.5 is not below the minimum but above the
#   maximum and becomes 0.05, which the minimum raises again: 0.5, 0.05, 0.5;
# - Jd -2: the first step is 0.1 (the counter starts at Jd), then
#   0.1 x -2 = -0.2 and 0.01 x -2 = -0.02, both raised to the minimum 0.01.
foreach {words steps expected} {
    {0.1 1 0.5 0.05} 3 1.05
    {0.1 -2 0.01 0.1} 3 0.12
    {-0.2 1 -0.2 -0.2} 2 -0.4
} {
    buildTwoBarTruss
    pattern Plain 1 Linear {load 3 10.0 -20.0}
    algorithm Linear
    integrator LoadControl {*}$words
    lassign [messagesOf {analysis Static}] code result text
    check "LoadControl $words: analyze" [analyze $steps] 0
    checkRelative "LoadControl $words: load factor" [getTime] $expected 1e-6
    checkRelative "LoadControl $words: ux" [nodeDisp 3 1] [expr {$expected * $ux}]
}

# A chain of unit bars between nodes 0 .. n+1, both ends fixed, a unit load
# on every free node: the tridiagonal system tridiag(-1, 2, -1) x = 1 of
# order n, whose solution is x_i = i (n + 1 - i) / 2.
set n 1000
foreach system $systems {
    wipe
    model basic -ndm 1 -ndf 1
    for {set i 0} {$i <= $n + 1} {incr i} {
        node $i [expr {double($i)}]
    }
    fix 0 1
    fix [expr {$n + 1}] 1
    uniaxialMaterial Elastic 1 1.0
    for {set i 0} {$i <= $n} {incr i} {
        element truss [expr {$i + 1}] $i [expr {$i + 1}] 1.0 1
    }
    pattern Plain 1 Linear {
        for {set i 1} {$i <= $n} {incr i} {
            load $i 1.0
        }
    }
    system $system
    algorithm Linear
    lassign [messagesOf {analysis Static}] code result text
    check "chain, $system: analyze" [analyze 1] 0
    for {set i 1} {$i <= $n} {incr i} {
        checkRelative "chain, $system: x_$i" [nodeDisp $i 1] [expr {$i * ($n + 1 - $i) / 2.0}] 1e-9
    }
}

# A bar on one axis whose end J lies behind end I: pushing J towards I
# shortens it. A material that carries only compression (ENT) must then be
# stiff, |u| = P L / (E A) = 1 * 10 / 1000, whichever way the bar points and
# whichever bar carries it.
foreach {kind command} {
    truss {element truss 1 1 2 1.0 1}
    corotTruss {element corotTruss 1 1 2 1.0 1}
    "truss on a section" {element truss 1 1 2 1}
    "corotTruss on a section" {element corotTruss 1 1 2 1}
} {
    foreach {x2 push} {20.0 -1.0 0.0 1.0} {
        wipe
        model basic -ndm 1 -ndf 1
        node 1 10.0
        node 2 $x2
        fix 1 1
        uniaxialMaterial ENT 1 1000.0
        section Uniaxial 1 1 P
        eval $command
        pattern Plain 1 Linear "load 2 $push"
        test NormDispIncr 1e-12 10
        algorithm Newton
        integrator LoadControl 1.0
        lassign [messagesOf {analysis Static}] code result text
        check "$kind, end J at $x2, pushed: analyze" [analyze 1] 0
        checkRelative "$kind, end J at $x2, pushed: displacement" [nodeDisp 2 1] [expr {0.01 * $push}]
    }
}

# A bar that yields at the third step: its tangent vanishes, the step fails
# and the model stays at the second step's commit.
wipe
model basic -ndm 1 -ndf 1
node 1 0.0
node 2 1.0
fix 1 1
uniaxialMaterial ElasticPP 1 1000.0 0.001
element truss 1 1 2 1.0 1
pattern Plain 1 Linear {load 2 1.0}
test NormUnbalance 1e-10 10
algorithm Newton
integrator LoadControl 0.4
lassign [messagesOf {analysis Static}] code result text
lassign [messagesOf {analyze 3}] code result text
check "yielding bar: analyze" [list $code $result] {0 -3}
check "yielding bar: message" [contains $text "Tarvelin > analyze failed, returned: -3 error flag\n"] 1
check "yielding bar: time of the last commit" [getTime] "0.800000"
checkRelative "yielding bar: displacement of the last commit" [nodeDisp 2 1] 0.0008
wipe
