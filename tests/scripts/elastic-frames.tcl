# Elastic plane and space frames built from the commands, against closed
# forms: cantilevers in any orientation, rigid end offsets, member loads,
# a thermal gradient, the first frequency and a dynamic step response.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc checkRelative {what got expected {tol 1e-9}} {
    checkNear $what $got $expected [expr {$tol * max(abs($expected), 1e-300)}]
}

set pi [expr {acos(-1.0)}]
# The cantilever of these tests.
set L 120.0; set E 29000.0; set A 10.0; set I 100.0
set Iy 50.0; set G 11200.0; set J 150.0
set EI [expr {$E * $I}]

proc linearStatic {} {
    system BandGeneral
    numberer RCM
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Newton
    integrator LoadControl 1.0
    analysis Static
    if {[analyze 1] != 0} { error "the static analysis failed" }
}

# A plane cantilever of n elements from (1, 2) along the angle; node n+1 is
# the tip.
proc planeCantilever {angle n {transf Linear} {offsets {}}} {
    global L E A I
    wipe
    model basic -ndm 2 -ndf 3
    set c [expr {cos($angle)}]
    set s [expr {sin($angle)}]
    for {set k 0} {$k <= $n} {incr k} {
        node [expr {$k + 1}] [expr {1.0 + $k * $L / $n * $c}] [expr {2.0 + $k * $L / $n * $s}]
    }
    fix 1 1 1 1
    geomTransf $transf 1 {*}$offsets
    for {set k 1} {$k <= $n} {incr k} {
        element elasticBeamColumn $k $k [expr {$k + 1}] $A $E $I 1
    }
}

# ------------------------------------------------------------ plane frames

# A tip load across the member deflects P L^3/3EI = 0.198621 and turns the
# tip P L^2/2EI = 0.00248276; along the member P L/EA = 4.1379e-4.
foreach angle [list 0.0 [expr {$pi / 6}] [expr {$pi / 2}] [expr {7 * $pi / 6}]] {
    set c [expr {cos($angle)}]
    set s [expr {sin($angle)}]
    planeCantilever $angle 1
    pattern Plain 1 Linear { load 2 [expr {-$s}] $c 0.0 }
    linearStatic
    set across [expr {-$s * [nodeDisp 2 1] + $c * [nodeDisp 2 2]}]
    checkRelative "tip load at $angle: deflection" $across [expr {$L ** 3 / (3 * $EI)}]
    checkRelative "tip load at $angle: rotation" [nodeDisp 2 3] [expr {$L ** 2 / (2 * $EI)}]
    checkNear "tip load at $angle: 0.198621" $across 0.198621 1e-6
    checkNear "tip load at $angle: 0.00248276" [nodeDisp 2 3] 0.00248276 1e-8

    planeCantilever $angle 1
    pattern Plain 1 Linear { load 2 $c $s 0.0 }
    linearStatic
    set along [expr {$c * [nodeDisp 2 1] + $s * [nodeDisp 2 2]}]
    checkRelative "axial load at $angle" $along [expr {$L / ($E * $A)}]
    checkNear "axial load at $angle: 4.1379e-4" $along 4.1379e-4 1e-8
}

# Rigid arms of 15 at the tip and 10 at the root around the elastic length
# L: the elastic part carries P and P a at its end, so the node deflects
# P L^3/3EI + P a L^2/2EI + a (P L^2/2EI + P a L/EI) and turns
# P L^2/2EI + P a L/EI.
set a 15.0
wipe
model basic -ndm 2 -ndf 3
node 1 -10.0 0.0
node 2 [expr {$L + $a}] 0.0
fix 1 1 1 1
geomTransf Linear 1 -jntOffset 10.0 0.0 [expr {-$a}] 0.0
element elasticBeamColumn 1 1 2 $A $E $I 1
pattern Plain 1 Linear { load 2 0.0 1.0 0.0 }
linearStatic
set theta [expr {$L ** 2 / (2 * $EI) + $a * $L / $EI}]
checkRelative "offsets: rotation" [nodeDisp 2 3] $theta
checkRelative "offsets: deflection" [nodeDisp 2 2] \
    [expr {$L ** 3 / (3 * $EI) + $a * $L ** 2 / (2 * $EI) + $a * $theta}]

# A cantilever under w = 0.1 deflects w L^4/8EI = 0.893793 at the tip; a
# point load P at a from the root deflects it P a^2 (3L - a)/6EI.
planeCantilever 0.0 1
pattern Plain 1 Linear { eleLoad -ele 1 -type -beamUniform 0.1 }
linearStatic
checkRelative "uniform load: tip" [nodeDisp 2 2] [expr {0.1 * $L ** 4 / (8 * $EI)}]
checkNear "uniform load: 0.893793" [nodeDisp 2 2] 0.893793 1e-6
planeCantilever 0.0 1
pattern Plain 1 Linear { eleLoad -ele 1 -type -beamPoint 2.0 0.25 }
linearStatic
set pa [expr {0.25 * $L}]
checkRelative "point load: tip" [nodeDisp 2 2] [expr {2.0 * $pa ** 2 * (3 * $L - $pa) / (6 * $EI)}]

# Fixed at both ends, two elements under w: the midspan deflects
# w L^4/384EI and does not turn.
wipe
model basic -ndm 2 -ndf 3
node 1 0.0 0.0
node 2 [expr {$L / 2}] 0.0
node 3 $L 0.0
fix 1 1 1 1
fix 3 1 1 1
geomTransf Linear 1
element elasticBeamColumn 1 1 2 $A $E $I 1
element elasticBeamColumn 2 2 3 $A $E $I 1
pattern Plain 1 Linear { eleLoad -ele 1 2 -type -beamUniform -0.1 }
linearStatic
checkRelative "fixed-fixed: midspan" [nodeDisp 2 2] [expr {-0.1 * $L ** 4 / (384 * $EI)}]
checkNear "fixed-fixed: no midspan rotation" [nodeDisp 2 3] 0.0 1e-16

# A simply supported member under a top-to-bottom temperature difference
# of 40 over d = 12 with alpha 1e-5 bends into kappa = alpha 40 / d: its
# ends turn by kappa L / 2, and the mean change 20 lengthens it.
wipe
model basic -ndm 2 -ndf 3
node 1 0.0 0.0
node 2 $L 0.0
fix 1 1 1 0
fix 2 0 1 0
geomTransf Linear 1
element elasticBeamColumn 1 1 2 $A $E $I 1e-5 12.0 1
pattern Plain 1 Linear { eleLoad -ele 1 -type -beamTemp 40.0 0.0 }
linearStatic
set kappa [expr {1e-5 * 40.0 / 12.0}]
checkRelative "thermal gradient: rotation at I" [nodeDisp 1 3] [expr {$kappa * $L / 2}]
checkRelative "thermal gradient: rotation at J" [nodeDisp 2 3] [expr {-$kappa * $L / 2}]
checkRelative "thermal gradient: elongation" [nodeDisp 2 1] [expr {1e-5 * 20.0 * $L}]

# A tip mass 1 on the massless cantilever: omega^2 = 3EI/L^3 = 5.03472.
planeCantilever 0.0 1
mass 2 1.0 1.0 0.0
# (eigen answers with six digits.)
set lambda [string trim [eigen 1]]
checkRelative "tip mass: omega^2" $lambda [expr {3 * $EI / $L ** 3}] 1e-6
checkNear "tip mass: 5.03472" $lambda 5.03472 1e-5

# A tip load H applied suddenly to the undamped mass swings it to twice
# the static deflection after half a period.
set k [expr {3 * $EI / $L ** 3}]
set T [expr {2 * $pi / sqrt($k)}]
planeCantilever 0.0 1
mass 2 1.0 1.0 0.0
pattern Plain 1 Constant { load 2 0.0 1.0 0.0 }
system BandGeneral
numberer RCM
constraints Plain
test NormDispIncr 1e-12 10
algorithm Newton
integrator Newmark 0.5 0.25
analysis Transient
if {[analyze 400 [expr {$T / 800}]] != 0} { error "the transient analysis failed" }
checkRelative "step load: peak at half a period" [nodeDisp 2 2] [expr {2.0 / $k}] 1e-4

# ------------------------------------------------------------ space frames

# A space cantilever of n elements from (1, -2, 3) along the unit vector d,
# with the x-z plane vector v; node n+1 is the tip.
proc spaceCantilever {d v n {transf Linear}} {
    global L E A I Iy G J
    wipe
    model basic -ndm 3 -ndf 6
    for {set k 0} {$k <= $n} {incr k} {
        set f [expr {$k * $L / $n}]
        node [expr {$k + 1}] [expr {1.0 + $f * [lindex $d 0]}] [expr {-2.0 + $f * [lindex $d 1]}] \
            [expr {3.0 + $f * [lindex $d 2]}]
    }
    fix 1 1 1 1 1 1 1
    geomTransf $transf 1 {*}$v
    for {set k 1} {$k <= $n} {incr k} {
        element elasticBeamColumn $k $k [expr {$k + 1}] $A $E $G $J $Iy $I 1
    }
}

proc cross {a b} {
    lassign $a a0 a1 a2
    lassign $b b0 b1 b2
    list [expr {$a1 * $b2 - $a2 * $b1}] [expr {$a2 * $b0 - $a0 * $b2}] [expr {$a0 * $b1 - $a1 * $b0}]
}
proc unit {a} {
    set n [expr {sqrt([lindex $a 0] ** 2 + [lindex $a 1] ** 2 + [lindex $a 2] ** 2)}]
    lmap x $a { expr {$x / $n} }
}
proc dot {a b} {
    expr {[lindex $a 0] * [lindex $b 0] + [lindex $a 1] * [lindex $b 1] + [lindex $a 2] * [lindex $b 2]}
}
proc tipTranslation {tip} { list [nodeDisp $tip 1] [nodeDisp $tip 2] [nodeDisp $tip 3] }
proc tipRotation {tip} { list [nodeDisp $tip 4] [nodeDisp $tip 5] [nodeDisp $tip 6] }

# Local y = v x x, local z = x x y. Loads along y, z, x and a torque about
# x give P L^3/3EIz = 0.198621, P L^3/3EIy = 0.397241, P L/EA = 4.1379e-4
# and T L/GJ = 7.1429e-5, whatever the orientation.
foreach {d v} [list {1 0 0} {0 0 1}  {0 0 1} {1 0 0} \
                   [unit {1 2 2}] {0 0 1}  [unit {-3 0 -4}] {0 1 0}] {
    set x $d
    set y [unit [cross $v $x]]
    set z [cross $x $y]
    foreach {kind direction expected dofs} [list \
            y $y [expr {$L ** 3 / (3 * $E * $I)}] force \
            z $z [expr {$L ** 3 / (3 * $E * $Iy)}] force \
            x $x [expr {$L / ($E * $A)}] force \
            torque $x [expr {$L / ($G * $J)}] moment] {
        spaceCantilever $d $v 1
        if {$dofs eq "force"} {
            pattern Plain 1 Linear { load 2 {*}$direction 0 0 0 }
        } else {
            pattern Plain 1 Linear { load 2 0 0 0 {*}$direction }
        }
        linearStatic
        set u [expr {$dofs eq "force" ? [dot [tipTranslation 2] $direction] : [dot [tipRotation 2] $direction]}]
        checkRelative "space cantilever along $d, $kind" $u $expected
    }
}
checkNear "space cantilever: 0.397241" [expr {$L ** 3 / (3 * $E * $Iy)}] 0.397241 1e-6
checkNear "space cantilever: 7.1429e-5" [expr {$L / ($G * $J)}] 7.1429e-5 1e-9

# Uniform loads along local y and z on a skew cantilever: w L^4/8EI.
set d [unit {1 2 2}]
set v {0 0 1}
set y [unit [cross $v $d]]
set z [cross $d $y]
spaceCantilever $d $v 1
pattern Plain 1 Linear { eleLoad -ele 1 -type -beamUniform 0.1 0.2 }
linearStatic
set u [tipTranslation 2]
checkRelative "space cantilever under wy" [dot $u $y] [expr {0.1 * $L ** 4 / (8 * $E * $I)}]
checkRelative "space cantilever under wz" [dot $u $z] [expr {0.2 * $L ** 4 / (8 * $E * $Iy)}]

# The tip mass in space: the lower frequency is the one of the weaker
# axis, 3 E Iy / L^3.
spaceCantilever {1 0 0} {0 0 1} 1
mass 2 1.0 1.0 1.0 0.0 0.0 0.0
checkRelative "space tip mass: omega^2" [string trim [eigen 1]] [expr {3 * $E * $Iy / $L ** 3}] 1e-6

# A wrong word fails the command and leaves the model usable.
spaceCantilever {1 0 0} {0 0 1} 1
checkMessage "a missing transformation" {element elasticBeamColumn 2 1 2 $A $E $G $J $Iy $I 9} \
    "WARNING transformation object not found - elasticBeamColumn "
checkMessage "a vector in the member's direction" {geomTransf Linear 2 1 0 0; element elasticBeamColumn 2 1 2 $A $E $G $J $Iy $I 2} \
    "vector v that defines plane xz is parallel to x axis"
pattern Plain 1 Linear { load 2 0 1 0 0 0 0 }
linearStatic
checkRelative "after the refusals" [nodeDisp 2 2] [expr {$L ** 3 / (3 * $E * $I)}]

# The end forces recorded after a linear step, which forms no resisting
# force after its update. A tip load P across a plane cantilever is
# carried by the end forces (0, -P, -P L) at I and (0, P, 0) at J (the
# forces the nodes put on the member); in space the same in the local y
# direction, with the moment about z.
proc recordedEndForces {file} {
    set f [open $file]
    set words [string trim [read $f]]
    close $f
    return $words
}
foreach {space} {0 1} {
    if {$space} {
        spaceCantilever {1 0 0} {0 0 1} 1
        pattern Plain 1 Linear { load 2 0 1 0 0 0 0 }
    } else {
        planeCantilever 0.0 1
        pattern Plain 1 Linear { load 2 0 1 0 }
    }
    recorder Element -file local.out -ele 1 localForce
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    if {[analyze 1] != 0} { error "the linear step failed" }
    wipe
    set got [recordedEndForces local.out]
    if {$space} {
        set expected [list 0 -1 0 0 0 [expr {-$L}] 0 1 0 0 0 0]
    } else {
        set expected [list 0 -1 [expr {-$L}] 0 1 0]
    }
    foreach g $got e $expected k [lsearch -all $expected *] {
        checkNear "linear step, space $space: local force $k" $g $e 1e-8
    }
}
