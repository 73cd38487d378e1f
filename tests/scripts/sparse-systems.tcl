# The sparse systems chosen from scripts: a model that falls apart into
# separate structures, and two springs pulled by an imposed displacement
# under every constraint handler, against hand solutions; then the words'
# messages.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc checkRelative {what got expected tol} {
    checkNear $what $got $expected [expr {$tol * abs($expected)}]
}

# The axial force of a truss, from what `print -ele -flag 1` writes: the
# tag, the strain and the force, the force to six digits.
proc axialForce {tag} {
    return [lindex [printed -ele -flag 1 $tag] 2]
}

set sparseSystems {
    SparseGeneral SparseGEN {SparseGeneral p} {SparseGEN piv} {SparseGeneral -piv}
    UmfPack SparseSPD {SparseSPD 1} {SparseSPD 2} {SparseSPD 3}
}

# Three structures that do not touch, so that the equations fall apart into
# three pieces:
# - A: supports 1 (0, 0) and 2 (2, 0), joint 3 (1, 1), EA = 1000, bars of
#   length sqrt 2 at 45 degrees; the joint's stiffness is 2 EA / L cos^2 =
#   1000 / sqrt 2 in both directions, so the load (5, -10) moves it
#   (5, -10) sqrt 2 / 1000. The bars shorten by 0.005 and 0.015: forces
#   -2.5 sqrt 2 and -7.5 sqrt 2.
# - B: supports 4 (10, 0) and 5 (12, 0), joint 6 (11, 2), EA = 2000, bars of
#   length sqrt 5 with cos = 1 / sqrt 5, sin = 2 / sqrt 5; joint stiffness
#   800 / sqrt 5 across and 3200 / sqrt 5 up, so the load (4, -8) moves it
#   (sqrt 5 / 200, -sqrt 5 / 400). Bar 4 - 6 keeps its length; bar 5 - 6
#   shortens by 0.01: force -20 / sqrt 5.
# - C: node 7 (20, 0) on one bar (EA = 1000, L = 1) to the support 8 (21, 0),
#   its lateral dof fixed: one equation; the load 3 along the bar moves it
#   0.003 and the bar carries -3.
proc separateStructures {} {
    wipe
    model basic -ndm 2 -ndf 2
    node 1 0.0 0.0
    node 2 2.0 0.0
    node 3 1.0 1.0
    node 4 10.0 0.0
    node 5 12.0 0.0
    node 6 11.0 2.0
    node 7 20.0 0.0
    node 8 21.0 0.0
    foreach support {1 2 4 5 8} {
        fix $support 1 1
    }
    fix 7 0 1
    uniaxialMaterial Elastic 1 1000.0
    uniaxialMaterial Elastic 2 2000.0
    element truss 1 1 3 1.0 1
    element truss 2 2 3 1.0 1
    element truss 3 4 6 1.0 2
    element truss 4 5 6 1.0 2
    element truss 5 8 7 1.0 1
    pattern Plain 1 Linear {
        load 3 5.0 -10.0
        load 6 4.0 -8.0
        load 7 3.0 0.0
    }
}

set s2 [expr {sqrt(2.0)}]
set s5 [expr {sqrt(5.0)}]
foreach system $sparseSystems {
    separateStructures
    system {*}$system
    numberer RCM
    constraints Plain
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    check "$system: analyze" [analyze 1] 0
    checkRelative "$system: joint 3 across" [nodeDisp 3 1] [expr {5 * $s2 / 1000}] 1e-10
    checkRelative "$system: joint 3 up" [nodeDisp 3 2] [expr {-10 * $s2 / 1000}] 1e-10
    checkRelative "$system: joint 6 across" [nodeDisp 6 1] [expr {$s5 / 200}] 1e-10
    checkRelative "$system: joint 6 up" [nodeDisp 6 2] [expr {-$s5 / 400}] 1e-10
    checkRelative "$system: node 7" [nodeDisp 7 1] 0.003 1e-10
    checkRelative "$system: bar 1" [axialForce 1] [expr {-2.5 * $s2}] 1e-5
    checkRelative "$system: bar 2" [axialForce 2] [expr {-7.5 * $s2}] 1e-5
    checkNear "$system: bar 3" [axialForce 3] 0.0 1e-10
    checkRelative "$system: bar 4" [axialForce 4] [expr {-20 / $s5}] 1e-5
    checkRelative "$system: bar 5" [axialForce 5] -3.0 1e-10
}

# Two bars of EA/L = 1000 in series, nodes 1 - 2 - 3; node 1 fixed, node 3
# moved by 0.01 through an SP of the pattern. Each bar stretches 0.005, so
# node 2 moves 0.005 and both bars carry 5, the reaction at either end.
proc springsInSeries {} {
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
}

# The Lagrange system is indefinite, so it takes a general system; the
# penalty answers miss by about the model's stiffness over alpha.
set setups {}
foreach system $sparseSystems {
    lappend setups {constraints Transformation} $system 1e-12
    lappend setups {constraints Penalty 1e12 1e12} $system 1e-8
}
foreach system {SparseGeneral {SparseGeneral piv} UmfPack} {
    lappend setups {constraints Lagrange} $system 1e-12
    lappend setups {constraints Lagrange 1.0 1.0} $system 1e-12
}
foreach {handler system tol} $setups {
    set what "$handler, $system"
    springsInSeries
    {*}$handler
    system {*}$system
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

# The symmetric sparse system takes positive definite matrices only: the
# Lagrange system fails to factorise, the command reports the failed step,
# and the model is solved once a general system is chosen.
springsInSeries
constraints Lagrange
system SparseSPD
numberer RCM
algorithm Linear
integrator LoadControl 1.0
analysis Static
lassign [messagesOf {analyze 1}] code result text
check "Lagrange in SparseSPD" [list $code $result] {0 -3}
check "Lagrange in SparseSPD: the solver's message" \
    [contains $text "In SymSparseLinSolver: error in factorization.\n"] 1
check "Lagrange in SparseSPD: the failed step" \
    [contains $text "Tarvelin > analyze failed, returned: -3 error flag\n"] 1
system UmfPack
check "then UmfPack" [analyze 1] 0
checkRelative "then UmfPack: middle node" [nodeDisp 2 1] 0.005 1e-12

# ------------------------------------------------------------- messages
wipe
checkMessage "system alone" {system} "WARNING need to specify a model type \n"
foreach word {SparseLU sparseGeneral SparseSpd Umfpack UMFPACK} {
    checkMessage "system $word" [list system $word] "WARNING No SystemOfEqn type exists) \n"
}
# An ordering that is not an integer: only the interpreter's own error.
foreach ordering {x 2.5} {
    lassign [messagesOf [list system SparseSPD $ordering]] code result text
    check "system SparseSPD $ordering" [list $code $text] {1 {}}
    check "system SparseSPD $ordering: the result" [contains $result "expected integer"] 1
}
# Words the sparse systems do not look at are ignored, with a warning that
# names them.
foreach {command ignored} {
    {system SparseSPD 2 extra} "2 extra are ignored"
    {system SparseGeneral extra} "extra is ignored"
    {system UmfPack p} "p is ignored"
} {
    lassign [messagesOf $command] code result text
    check $command $code 0
    check "$command: the warning" [contains $text "WARNING [lrange $command 0 1]: $ignored; "] 1
}
# An ordering below 1 names none: refused, and a running analysis keeps its
# system.
springsInSeries
constraints Transformation
system SparseSPD 3
numberer RCM
algorithm Linear
integrator LoadControl 1.0
analysis Static
checkMessage "system SparseSPD 0" {system SparseSPD 0} \
    "WARNING system SparseSPD ordering - ordering 0 unknown (1 minimum degree, 2 nested dissection, 3 reverse Cuthill-McKee)\n"
check "then analyze" [analyze 1] 0
checkRelative "then analyze: middle node" [nodeDisp 2 1] 0.005 1e-12
checkMessage "constraints Penalty without its factors" {constraints Penalty 1e12} \
    "WARNING: need to specify alpha: handler Penalty alpha \n"
checkMessage "constraints of no type" {constraints Lagrangian} \
    "WARNING No ConstraintHandler type exists (Plain, Penalty,\n Lagrange, Transformation) only\n"
wipe

# What the sparse systems tell about their work at every analysis goes to the
# message stream: a script that runs them keeps on standard output only what
# it writes there itself.
set script {
    model basic -ndm 1 -ndf 1
    uniaxialMaterial Elastic 1 1.0
    for {set i 1} {$i <= 12} {incr i} {node $i [expr {double($i)}]}
    fix 1 1
    for {set i 1} {$i < 12} {incr i} {element truss $i $i [expr {$i + 1}] 1.0 1}
    pattern Plain 1 Linear {load 12 1.0}
    foreach system {{SparseSPD 1} {SparseSPD 2} {SparseSPD 3} UmfPack} {
        constraints Plain; numberer RCM; system {*}$system
        integrator LoadControl 1.0; algorithm Linear; analysis Static
        analyze 1
        puts "$system [format %.6f [nodeDisp 12 1]]"
        reset
        wipeAnalysis
    }
}
lassign [runProgram $script] code out err
check "sparse systems run quietly: exit code" $code 0
set expected {}
foreach system {{SparseSPD 1} {SparseSPD 2} {SparseSPD 3} UmfPack} {
    # Eleven unit springs in a row under a unit load: the end moves 11.
    lappend expected "$system 11.000000"
}
check "sparse systems run quietly: standard output" $out [join $expected "\n"]
foreach line {"nozeros in row segments " "breaking out at i " "UmfpackGenLinSOE::setSize - n 11 nnz "} {
    check "sparse systems report \"$line\" on the message stream" \
        [expr {[string first $line $err] >= 0}] 1
}
