# Mechanisms are refused by every system: a singular stiffness whose
# factorisation round-off would otherwise turn into displacements of 1e10
# and more, reported as a success. A badly conditioned but sound model still
# solves.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set systems {FullGeneral BandGeneral BandSPD ProfileSPD SparseGeneral UmfPack
             {SparseSPD 1} {SparseSPD 2} {SparseSPD 3} {SparseSPD 4}}

proc staticAnalysis {system} {
    constraints Plain
    numberer RCM
    system {*}$system
    integrator LoadControl 1.0
    algorithm Linear
    analysis Static
}

# One inclined bar from a pin: node 2 can turn about node 1.
proc singleBar {} {
    wipe
    model basic -ndm 2 -ndf 2
    uniaxialMaterial Elastic 1 200000.0
    node 1 0.0 0.0
    node 2 3.0 4.0
    fix 1 1 1
    element truss 1 1 2 10.0 1
    pattern Plain 1 Linear {load 2 1.0 0.0}
    return 2
}

# A chain of bars on a curve, pinned at one end only: every joint is free
# to turn.
proc hangingChain {} {
    wipe
    model basic -ndm 2 -ndf 2
    uniaxialMaterial Elastic 1 200000.0
    node 1 0.0 0.0
    fix 1 1 1
    for {set i 2} {$i <= 6} {incr i} {
        node $i [expr {0.7 * $i}] [expr {0.3 * $i * $i}]
        element truss $i [expr {$i - 1}] $i 10.0 1
    }
    pattern Plain 1 Linear {load 6 1.0 0.3}
    return 6
}

# A braced cube of eight nodes whose base is held only vertically: the
# whole cube can slide and turn in its plane.
proc slidingCube {} {
    wipe
    model basic -ndm 3 -ndf 3
    uniaxialMaterial Elastic 1 200000.0
    set tag 1
    foreach z {0.0 1.0} {
        foreach y {0.0 1.0} {
            foreach x {0.0 1.0} {
                node $tag $x $y $z
                if {$z == 0.0} {
                    fix $tag 0 0 1
                }
                incr tag
            }
        }
    }
    set e 1
    for {set a 1} {$a <= 8} {incr a} {
        for {set b [expr {$a + 1}]} {$b <= 8} {incr b} {
            element truss $e $a $b 1.0 1
            incr e
        }
    }
    pattern Plain 1 Linear {load 8 1.0 0.0 0.0}
    return 8
}

foreach model {singleBar hangingChain slidingCube} {
    foreach system $systems {
        set node [$model]
        staticAnalysis $system
        lassign [messagesOf {analyze 1}] code result text
        check "$model with $system: analyze" [expr {$code == 0 && $result < 0}] 1
        check "$model with $system: no displacement" [expr {[nodeDisp $node 1] == 0.0}] 1
    }
}

# A stiff bar (EA/L = 1e12) on a soft spring (1) is sound however far apart
# the two stiffnesses are: the load 1 at the bar's far end moves both ends
# by 1 / 1 = 1 (the bar's own shortening, 1e-12, is within the tolerance).
# An elimination that takes the spring's end first cancels 12 of the 16
# digits of its pivot, so the answer is good to about 1e-4 only.
foreach system $systems {
    wipe
    model basic -ndm 1 -ndf 1
    uniaxialMaterial Elastic 1 1.0
    uniaxialMaterial Elastic 2 1.0e12
    node 1 0.0
    node 2 1.0
    node 3 2.0
    fix 1 1
    element truss 1 1 2 1.0 1
    element truss 2 2 3 1.0 2
    pattern Plain 1 Linear {load 3 1.0}
    staticAnalysis $system
    check "soft support with $system: analyze" [analyze 1] 0
    checkNear "soft support with $system" [nodeDisp 3 1] 1.0 1e-3
    checkNear "soft support with $system, bar end" [nodeDisp 2 1] 1.0 1e-3
}

# A support held by a penalty of 1e14 under a soft bar (EA/L = 1e-3): the
# matrix spans 17 orders of magnitude, but only through its units - scaled by
# its diagonal it is well conditioned - and every system solves it: the load
# 1 stretches the bar by 1 / 1e-3 = 1000 (the penalty gives way by 1e-14).
foreach system $systems {
    wipe
    model basic -ndm 1 -ndf 1
    uniaxialMaterial Elastic 1 1.0e-3
    node 1 0.0
    node 2 1.0
    fix 1 1
    element truss 1 1 2 1.0 1
    pattern Plain 1 Linear {load 2 1.0}
    constraints Penalty 1.0e14 1.0e14
    numberer RCM
    system {*}$system
    integrator LoadControl 1.0
    algorithm Linear
    analysis Static
    check "penalty support with $system: analyze" [analyze 1] 0
    checkNear "penalty support with $system" [nodeDisp 2 1] 1000.0 1e-9
}

# A singular stiffness is named: after the solver's own message, one line
# gives the equation, the node and dof it stands for, and the likely cause,
# under every system.
proc namedLine {text} {
    foreach line [split $text \n] {
        if {[string match "WARNING equation *" $line]} {
            return $line
        }
    }
    return ""
}
proc singularLine {model system} {
    $model
    staticAnalysis $system
    lassign [messagesOf {analyze 1}] code result text
    check "$model with $system: analyze" $result -3
    return [namedLine $text]
}

# Node 3 stands beside a sound bar, with neither element nor support.
proc freeNode {} {
    wipe
    model basic -ndm 2 -ndf 2
    uniaxialMaterial Elastic 1 100.0
    node 1 0.0 0.0
    node 2 1.0 0.0
    node 3 2.0 0.0
    fix 1 1 1
    fix 2 0 1
    element truss 1 1 2 1.0 1
    pattern Plain 1 Linear {load 2 1.0 0.0}
}
# A horizontal bar gives its free end no stiffness across it: the support
# that would hold node 2 vertically is missing.
proc missingFix {} {
    wipe
    model basic -ndm 2 -ndf 2
    uniaxialMaterial Elastic 1 100.0
    node 1 0.0 0.0
    node 2 1.0 0.0
    fix 1 1 1
    element truss 1 1 2 1.0 1
    pattern Plain 1 Linear {load 2 1.0 0.0}
}
# A triangle on a pin and a roller is sound; node 4 hangs from its apex on
# one inclined bar and can swing about it.
proc swingingBar {} {
    wipe
    model basic -ndm 2 -ndf 2
    uniaxialMaterial Elastic 1 100.0
    node 1 0.0 0.0
    node 2 2.0 0.0
    node 3 1.0 1.0
    node 4 2.0 3.0
    fix 1 1 1
    fix 2 0 1
    element truss 1 1 2 1.0 1
    element truss 2 2 3 1.0 1
    element truss 3 1 3 1.0 1
    element truss 4 3 4 1.0 1
    pattern Plain 1 Linear {load 4 0.0 -1.0}
}
foreach system $systems {
    set line [singularLine freeNode $system]
    check "free node with $system" \
        [regexp {^WARNING equation \d+ \(node 3, dof [12]\) has no stiffness: a free dof without support or element$} $line] 1
    set line [singularLine missingFix $system]
    check "missing fix with $system" [regexp {^WARNING equation \d+ \(node 2, dof 2\) has no stiffness: the elements on it give it none \(a support is missing, or they have yielded\)$} $line] 1
    set line [singularLine swingingBar $system]
    check "mechanism with $system" [regexp {^WARNING equation \d+ \(node 4, dof [12]\) has stiffness, but the stiffness matrix is singular at it: the structure is likely a mechanism there, or has yielded or become unstable$} $line] 1
}

# A bar that has yielded through: elastic-perfectly plastic, EA = 100 and a
# yield force of 1, pulled by 2. The Newton step's second tangent is zero.
foreach system $systems {
    wipe
    model basic -ndm 1 -ndf 1
    uniaxialMaterial ElasticPP 1 100.0 0.01
    node 1 0.0
    node 2 1.0
    fix 1 1
    element truss 1 1 2 1.0 1
    pattern Plain 1 Linear {load 2 2.0}
    constraints Plain
    numberer RCM
    system {*}$system
    test NormDispIncr 1e-12 10
    integrator LoadControl 1.0
    algorithm Newton
    analysis Static
    lassign [messagesOf {analyze 1}] code result text
    check "yielded bar with $system: analyze" $result -3
    check "yielded bar with $system" [namedLine $text] "WARNING equation 1 (node 2, dof 1) has no stiffness: the elements on it give it none (a support is missing, or they have yielded)"
}

# The same line after a transient step: node 3 has neither mass nor
# stiffness.
foreach system $systems {
    freeNode
    mass 2 1.0 1.0
    constraints Plain
    numberer RCM
    system {*}$system
    integrator Newmark 0.5 0.25
    algorithm Linear
    analysis Transient
    lassign [messagesOf {analyze 1 0.1}] code result text
    check "transient free node with $system: analyze" $result -3
    check "transient free node with $system" \
        [regexp {^WARNING equation \d+ \(node 3, dof [12]\) has no stiffness: a free dof without support or element$} [namedLine $text]] 1
}

# Under Lagrange multipliers a constraint that repeats others (node 2 fixed,
# and tied to the fixed node 1) leaves a multiplier without a pivot.
foreach system {FullGeneral BandGeneral SparseGeneral UmfPack} {
    wipe
    model basic -ndm 1 -ndf 1
    uniaxialMaterial Elastic 1 100.0
    node 1 0.0
    node 2 1.0
    node 3 2.0
    fix 1 1
    fix 2 1
    element truss 1 1 2 1.0 1
    element truss 2 2 3 1.0 1
    equalDOF 1 2 1
    pattern Plain 1 Linear {load 3 1.0}
    constraints Lagrange
    numberer RCM
    system $system
    integrator LoadControl 1.0
    algorithm Linear
    analysis Static
    lassign [messagesOf {analyze 1}] code result text
    check "repeated constraints with $system: analyze" $result -3
    check "repeated constraints with $system" [regexp {^WARNING equation \d+ \(a constraint's Lagrange multiplier\) is singular: constraints that repeat one another, or tie a dof that is already fixed$} [namedLine $text]] 1
}

# The positive-definite systems cannot factorise the indefinite equations of
# Lagrange multipliers at all: on a sound model the line names the system as
# the cause and the general systems to use, and those solve it. Bars of 100:
# bar 1 from the fixed node 1 to node 2, bars 2 and 3 from node 2 to nodes 3
# and 4, which an equalDOF ties; the load 1 on node 3 goes through bar 1 and
# the two others in parallel: u = 1 / 100 + 1 / 200 = 0.015.
proc tiedBars {} {
    wipe
    model basic -ndm 1 -ndf 1
    uniaxialMaterial Elastic 1 100.0
    node 1 0.0
    node 2 1.0
    node 3 2.0
    node 4 2.0
    fix 1 1
    element truss 1 1 2 1.0 1
    element truss 2 2 3 1.0 1
    element truss 3 2 4 1.0 1
    equalDOF 3 4 1
    pattern Plain 1 Linear {load 3 1.0}
    constraints Lagrange
    numberer RCM
    integrator LoadControl 1.0
    algorithm Linear
}
foreach system {ProfileSPD BandSPD {SparseSPD 1} {SparseSPD 2} {SparseSPD 3}} {
    tiedBars
    system {*}$system
    analysis Static
    lassign [messagesOf {analyze 1}] code result text
    check "Lagrange with $system: analyze" $result -3
    set name [lindex $system 0]
    check "Lagrange with $system" [regexp "^WARNING equation \\d+ \\(\[^)\]*\\) cannot be factorised by system $name: the Lagrange multipliers make the equations indefinite, which a symmetric positive-definite system cannot factorise; use a general system \\(BandGeneral, FullGeneral, SparseGeneral or UmfPack\\)\$" [namedLine $text]] 1
    check "Lagrange with $system: the constraints are not blamed" [contains $text "repeat one another"] 0
}
foreach system {BandGeneral FullGeneral SparseGeneral UmfPack} {
    tiedBars
    system $system
    analysis Static
    check "Lagrange with $system: analyze" [analyze 1] 0
    checkNear "Lagrange with $system" [nodeDisp 3 1] 0.015 1e-12
    checkNear "Lagrange with $system: the tied node" [nodeDisp 4 1] 0.015 1e-12
}
