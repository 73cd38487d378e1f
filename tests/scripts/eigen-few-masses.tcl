# Eigen analyses of models whose masses lie on a few dofs only, for every
# route word of the eigen command: a long chain of springs with a few lumped
# masses, which is a short chain of masses in closed form, and a plane frame
# modelled in detail with its masses on the floors, against its flexibility
# from static analyses. Neither has an equation limit.
source [file join $env(TARVELIN_TEST_DIR) eigen-support.tcl]

set pi [expr {acos(-1.0)}]

# Every word that asks for the generalized problem; checkRelative (of
# eigen-support.tcl) allows for the seven digits that eigen answers with.
set routes [generalizedRoutes]
# The three systems those words choose.
set systems {{} symmSparseArpack symmBandLapack}

# ------------------------------------------------------------- a long chain
# n unit springs from a wall, a mass m = 2 on every e-th node (the last
# included), none elsewhere: between two masses e springs in series carry
# one force, so the chain is N = n / e masses on springs k = 1 / e, fixed at
# one end and free at the other, with lambda_j = 4 (k / m) sin^2((2j - 1)
# pi / (2 (2N + 1))) and mode j moving mass p as sin((2j - 1) p pi /
# (2N + 1)). Mass-normalised, sum m phi_p^2 = 1; a massless node moves on
# the straight line between its two masses.
proc chain {n every} {
    wipe
    model basic -ndm 1 -ndf 1
    node 0 0.0
    fix 0 1
    uniaxialMaterial Elastic 1 1.0
    for {set i 1} {$i <= $n} {incr i} {
        node $i [expr {double($i)}]
        element truss $i [expr {$i - 1}] $i 1.0 1
        if {$i % $every == 0} {
            mass $i 2.0
        }
    }
}
proc chainValue {N every j} {
    set pi [expr {acos(-1.0)}]
    return [expr {4.0 * (1.0 / $every) / 2.0 * sin((2 * $j - 1) * $pi / (2.0 * (2 * $N + 1))) ** 2}]
}
# 10 masses on 60, 1,990 and 2,400 equations (the dense route took 1,990
# in over a second, and refused 2,400), 4 on 10,000.
foreach {n every} {60 6 1990 199 2400 240 10000 2500} {
    set N [expr {$n / $every}]
    # Mode 1 at mass p, normalised.
    set norm 0.0
    for {set p 1} {$p <= $N} {incr p} {
        set norm [expr {$norm + 2.0 * sin($p * $pi / (2 * $N + 1)) ** 2}]
    }
    set phiLast [expr {sin($N * $pi / (2 * $N + 1)) / sqrt($norm)}]
    set phiFirst [expr {sin($pi / (2 * $N + 1)) / sqrt($norm)}]
    foreach options [expr {$n < 100 ? $routes : $systems}] {
        chain $n $every
        set what "chain of $n with $N masses, eigen $options"
        foreach count [list 3 $N] {
            set values [eigen {*}$options $count]
            check "$what $count: count" [llength $values] $count
            for {set j 1} {$j <= $count} {incr j} {
                checkRelative "$what $count: mode $j" [lindex $values [expr {$j - 1}]] \
                    [chainValue $N $every $j]
            }
        }
        # The shape of mode 1, at the first and the last mass, and half-way
        # between them on the springs below the first (a massless node).
        set sign [expr {[nodeEigen $n 1] > 0 ? 1.0 : -1.0}]
        checkRelative "$what: last mass" [expr {$sign * [nodeEigen $n 1]}] $phiLast 1e-9
        checkRelative "$what: first mass" [expr {$sign * [nodeEigen $every 1]}] $phiFirst 1e-9
        set half [expr {$every / 2}]
        checkRelative "$what: a massless node" [expr {$sign * [nodeEigen $half 1]}] \
            [expr {$phiFirst * $half / double($every)}] 1e-9
        # N masses give N finite modes: one more is refused with the count.
        lassign [messagesOf [list eigen {*}$options [expr {$N + 1}]]] code result text
        check "$what [expr {$N + 1}]: refused" [list $code $result] {1 {}}
        check "$what [expr {$N + 1}]: the count" \
            [contains $text " - [expr {$N + 1}] modes asked of a model with $N finite modes\n"] 1
    }
}

# ------------------------------------------------------------- a free body
# n unit springs held by nothing, a unit mass at either end only: a rigid
# mode at 0 and the two masses on n springs in series, lambda = 2 (1 / n).
# K is singular: its factor has a pivot of a rounding, and the rigid mode's
# huge flexibility swamps the other in the condensed one. A model small
# enough has its modes found densely instead; a larger one is refused,
# rather than given a number for the flexible mode.
proc freeChain {n} {
    wipe
    model basic -ndm 1 -ndf 1
    uniaxialMaterial Elastic 1 1.0
    node 0 0.0 -mass 1.0
    for {set i 1} {$i <= $n} {incr i} {
        node $i [expr {double($i)}]
        element truss $i [expr {$i - 1}] $i 1.0 1
    }
    mass $n 1.0
}
foreach options $systems {
    freeChain 4
    lassign [messagesOf [list eigen {*}$options 2]] code values text
    check "free chain of 4, eigen $options 2: found" $code 0
    check "free chain of 4, eigen $options 2: densely" [contains $text \
        "the stiffness condensed onto the equations with mass does not resolve the modes asked (the stiffness is singular or nearly so, or the modes lie many orders of magnitude apart): the modes are found densely"] 1
    check "free chain of 4, eigen $options 2: the rigid mode" [expr {abs([lindex $values 0]) < 1e-12}] 1
    checkRelative "free chain of 4, eigen $options 2: the flexible mode" [lindex $values 1] 0.5
}
freeChain 3000
checkMessage "free chain of 3000, eigen 2" {eigen 2} \
    "BandArpackSolver::solve() - the stiffness condensed onto the 2 equations with mass resolves 1 of the 2 modes asked: the others lie too many orders of magnitude above the lowest for it (a stiffness singular or nearly so, as of a free body or a mechanism, or masses many orders apart)"

# ------------------------------------------- masses nine orders of magnitude apart
# n unit springs from a wall, a mass of 1e9 on the middle node and one of 1
# at the end: a sound stiffness, two masses on springs k = 2 / n, whose
# modes lie some 1e9 apart: det(K - lambda M) = 0 with K = k [2 -1; -1 1],
# M = diag(1e9, 1). The condensation does not resolve the second (its 1 /
# lambda is within the roundings of the first's), and its message must not
# call the stiffness singular: a model small enough has the modes found
# densely, a larger one is refused.
proc heavyAndLight {n} {
    wipe
    model basic -ndm 1 -ndf 1
    uniaxialMaterial Elastic 1 1.0
    node 0 0.0
    fix 0 1
    for {set i 1} {$i <= $n} {incr i} {
        node $i [expr {double($i)}]
        element truss $i [expr {$i - 1}] $i 1.0 1
    }
    mass [expr {$n / 2}] 1e9
    mass $n 1.0
}
proc heavyAndLightModes {n} {
    set k [expr {2.0 / $n}]
    set m1 1e9
    # lambda^2 m1 - lambda k (2 + m1) + k^2 = 0, the smaller root without
    # cancellation.
    set b [expr {$k * (2.0 + $m1)}]
    set root [expr {sqrt($b * $b - 4.0 * $m1 * $k * $k)}]
    return [list [expr {2.0 * $k * $k / ($b + $root)}] [expr {($b + $root) / (2.0 * $m1)}]]
}
heavyAndLight 1000
lassign [messagesOf {eigen 2}] code values text
check "heavy and light masses on 1000 springs: found" $code 0
check "heavy and light masses on 1000 springs: densely, not called singular alone" [contains $text \
    "or the modes lie many orders of magnitude apart): the modes are found densely"] 1
foreach got $values expected [heavyAndLightModes 1000] {
    checkRelative "heavy and light masses on 1000 springs" $got $expected
}
heavyAndLight 3000
checkMessage "heavy and light masses on 3000 springs, eigen 2" {eigen 2} \
    "resolves 1 of the 2 modes asked: the others lie too many orders of magnitude above the lowest"
heavyAndLight 3000
lassign [messagesOf {eigen 1}] code values text
check "heavy and light masses on 3000 springs, eigen 1: found" $code 0
checkRelative "heavy and light masses on 3000 springs, eigen 1" [lindex $values 0] \
    [lindex [heavyAndLightModes 3000] 0]

# ------------------------------------------------- a frame with floor masses
# A plane frame of two storeys (h = 3) and two bays (w = 4), its columns and
# beams each cut into six elastic elements, fixed at the base; a lateral
# mass on the left node of each floor (m1 = 200, m2 = 100), none on any
# other dof. Its two modes are those of the 2 x 2 flexibility F of the two
# mass dofs, here measured by two static analyses under unit loads there:
# F M phi = nu phi, nu = 1 / lambda. Each shape on the other dofs is the
# static response to the mode's inertia forces, phi = lambda (m1 phi1 u1 +
# m2 phi2 u2) with u_j the displacements under the unit load j.
set h 3.0
set w 4.0
set parts 6
proc frame {} {
    global h w parts
    wipe
    model basic -ndm 2 -ndf 3
    geomTransf Linear 1
    # Node (column c, height y in parts of a storey): 1000 c + y; beam
    # nodes between columns c and c + 1 at storey s: 10000 + 1000 c + 100 s
    # + k.
    for {set c 0} {$c <= 2} {incr c} {
        for {set y 0} {$y <= 2 * $parts} {incr y} {
            node [expr {1000 * $c + $y}] [expr {$c * $w}] [expr {$y * $h / $parts}]
            if {$y > 0} {
                element elasticBeamColumn [expr {1000 * $c + $y}] [expr {1000 * $c + $y - 1}] \
                    [expr {1000 * $c + $y}] 0.02 2.0e8 8.0e-5 1
            }
        }
        fix [expr {1000 * $c}] 1 1 1
    }
    for {set s 1} {$s <= 2} {incr s} {
        for {set c 0} {$c < 2} {incr c} {
            set previous [expr {1000 * $c + $s * $parts}]
            for {set k 1} {$k <= $parts} {incr k} {
                if {$k < $parts} {
                    set next [expr {10000 + 1000 * $c + 100 * $s + $k}]
                    node $next [expr {($c + double($k) / $parts) * $w}] [expr {$s * $h}]
                } else {
                    set next [expr {1000 * ($c + 1) + $s * $parts}]
                }
                element elasticBeamColumn [expr {10000 + 1000 * $c + 100 * $s + $k}] $previous \
                    $next 0.015 2.0e8 1.2e-4 1
                set previous $next
            }
        }
    }
}
set floor1 $parts
set floor2 [expr {2 * $parts}]
# A massless dof: the vertical movement of the roof beam's middle node in
# the left bay, and the rotation of the right column's first-floor node.
set beamMiddle [expr {10000 + 200 + $parts / 2}]
set rightFloor [expr {2000 + $parts}]
foreach load [list $floor1 $floor2] j {1 2} {
    frame
    pattern Plain 1 Linear {
        load $load 1.0 0.0 0.0
    }
    system BandSPD
    numberer RCM
    constraints Plain
    integrator LoadControl 1.0
    algorithm Linear
    analysis Static
    analyze 1
    set u($j,1) [nodeDisp $floor1 1]
    set u($j,2) [nodeDisp $floor2 1]
    set u($j,beam) [nodeDisp $beamMiddle 2]
    set u($j,rotation) [nodeDisp $rightFloor 3]
}
check "the flexibility is symmetric" [expr {abs($u(1,2) - $u(2,1)) < 1e-12 * abs($u(1,2))}] 1
set m1 200.0
set m2 100.0
set f11 $u(1,1)
set f22 $u(2,2)
set f12 [expr {0.5 * ($u(1,2) + $u(2,1))}]
set trace [expr {$f11 * $m1 + $f22 * $m2}]
set determinant [expr {$m1 * $m2 * ($f11 * $f22 - $f12 * $f12)}]
set root [expr {sqrt($trace * $trace - 4.0 * $determinant)}]
set lambda1 [expr {2.0 / ($trace + $root)}]
set lambda2 [expr {2.0 / ($trace - $root)}]
# Mode 1: (f11 m1 - nu) phi1 + f12 m2 phi2 = 0, m1 phi1^2 + m2 phi2^2 = 1.
set ratio [expr {(1.0 / $lambda1 - $f11 * $m1) / ($f12 * $m2)}]
set phi1 [expr {1.0 / sqrt($m1 + $m2 * $ratio * $ratio)}]
set phi2 [expr {$ratio * $phi1}]
set force1 [expr {$lambda1 * $m1 * $phi1}]
set force2 [expr {$lambda1 * $m2 * $phi2}]
foreach options $routes {
    frame
    mass $floor1 $m1 0.0 0.0
    mass $floor2 $m2 0.0 0.0
    set what "frame, eigen $options"
    set values [eigen {*}$options 2]
    checkRelative "$what: mode 1" [lindex $values 0] $lambda1
    checkRelative "$what: mode 2" [lindex $values 1] $lambda2
    set sign [expr {[nodeEigen $floor2 1] > 0 ? 1.0 : -1.0}]
    checkRelative "$what: floor 1" [expr {$sign * [nodeEigen $floor1 1]}] $phi1 1e-9
    checkRelative "$what: floor 2" [expr {$sign * [nodeEigen $floor2 1]}] $phi2 1e-9
    checkRelative "$what: the beam's middle" [expr {$sign * [nodeEigen $beamMiddle 2]}] \
        [expr {$force1 * $u(1,beam) + $force2 * $u(2,beam)}] 1e-9
    checkRelative "$what: a rotation" [expr {$sign * [nodeEigen $rightFloor 3]}] \
        [expr {$force1 * $u(1,rotation) + $force2 * $u(2,rotation)}] 1e-9
    lassign [messagesOf [list eigen {*}$options 3]] code result text
    check "$what 3: refused" [list $code $result] {1 {}}
    check "$what 3: the count" [contains $text " - 3 modes asked of a model with 2 finite modes\n"] 1
}
# Mode 2 reaches a recorder as the other routes' shapes do: recorded at the
# next committed step, mass-normalised, its floors moving against each other.
set ratio [expr {(1.0 / $lambda2 - $f11 * $m1) / ($f12 * $m2)}]
set mode2 [expr {1.0 / sqrt($m1 + $m2 * $ratio * $ratio)}]
frame
mass $floor1 $m1 0.0 0.0
mass $floor2 $m2 0.0 0.0
set file [file join [pwd] few-masses-mode2-[pid].out]
recorder Node -file $file -node $floor1 $floor2 -dof 1 eigen2
eigen 2
algorithm Linear
integrator LoadControl 0.0
analysis Static
analyze 1
remove recorders
set f [open $file]
lassign [read $f] p1 p2
close $f
file delete $file
set sign [expr {$p1 > 0 ? 1.0 : -1.0}]
checkRelative "frame, recorded mode 2: floor 1" [expr {$sign * $p1}] $mode2 1e-5
checkRelative "frame, recorded mode 2: floor 2" [expr {$sign * $p2}] [expr {$ratio * $mode2}] 1e-5
check "frame, recorded mode 2: the floors move against each other" [expr {$ratio < 0.0}] 1
wipe
