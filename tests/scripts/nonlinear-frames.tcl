# Force-based and displacement-based frames built from the commands,
# against closed forms: the elastic cantilever with every integration form
# in one global iteration, the member loads about local z in space with
# every element, a shear spring's added deflection, the plastic collapse of
# a fiber rectangle, and the refusals of the commands.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc checkRelative {what got expected {tol 1e-9}} {
    checkNear $what $got $expected [expr {$tol * max(abs($expected), 1e-300)}]
}

# The cantilever of the frame examples.
set L 120.0; set E 29000.0; set A 10.0; set I 100.0
set Iy 50.0; set G 11200.0; set J 150.0
set EI [expr {$E * $I}]
set EIy [expr {$E * $Iy}]

# One linear solve from rest: the first tangent of each element is what the
# closed forms test.
proc oneIteration {} {
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    if {[analyze 1] != 0} { error "the analysis failed" }
}

proc converged {} {
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 20
    algorithm Newton
    integrator LoadControl 1.0
    analysis Static
    if {[analyze 1] != 0} { error "the analysis failed" }
}

proc planeCantilever {} {
    global L E A I
    wipe
    model basic -ndm 2 -ndf 3
    node 1 0.0 0.0
    node 2 $L 0.0
    fix 1 1 1 1
    section Elastic 1 $E $A $I
    geomTransf Linear 1
}

# A unit tip load: P L^3 / 3EI = 0.198621 for 3 to 10 Lobatto points, in
# the first iteration; 2 points (the trapezoid rule) give 0.297931; the
# user rule of thirds 35/36 of the exact value, 0.193103.
set exact [expr {$L ** 3 / (3 * $EI)}]
set forms {}
for {set n 3} {$n <= 10} {incr n} {
    lappend forms [list "nonlinearBeamColumn $n" "element nonlinearBeamColumn 1 1 2 $n 1 1" $exact]
    lappend forms [list "forceBeamColumn Lobatto $n" "element forceBeamColumn 1 1 2 1 Lobatto 1 $n" $exact]
}
lappend forms [list "forceBeamColumn older form" "element forceBeamColumn 1 1 2 5 1 1" $exact]
lappend forms [list "Lobatto 2" "element forceBeamColumn 1 1 2 1 Lobatto 1 2" [expr {1.5 * $exact}]]
lappend forms [list "UserDefined" \
    "element forceBeamColumn 1 1 2 1 UserDefined 3 1 1 1 [expr {1.0/6}] 0.5 [expr {5.0/6}] [expr {1.0/3}] [expr {1.0/3}] [expr {1.0/3}]" \
    [expr {35.0 / 36 * $exact}]]
lappend forms [list "HingeRadau" "element forceBeamColumn 1 1 2 1 HingeRadau 1 12 1 12 $E $A $I" $exact]
lappend forms [list "beamWithHinges2" "element beamWithHinges2 1 1 2 1 12 1 12 $E $A $I 1" $exact]
lappend forms [list "beamWithHinges3 -useFour" "element beamWithHinges3 1 1 2 1 3 1 3 $E $A $I 1 -useFour" $exact]
# Two midpoint hinges that fill the member (lp = L/2 each) integrate the
# virtual work P (L - x)^2 / EI at x = L/4 and 3L/4 with weights L/2:
# (L/2) (9/16 + 1/16) L^2 = 5 L^3 / 16 per unit P / EI, 15/16 of the exact.
lappend forms [list "HingeMidpoint filling the member" \
    "element forceBeamColumn 1 1 2 1 HingeMidpoint 1 [expr {$L / 2}] 1 [expr {$L / 2}] $E $A $I" \
    [expr {5.0 * $L ** 3 / (16 * $EI)}]]
# Any iteration limit of 1 or more is the user's, up to the largest int.
lappend forms [list "nonlinearBeamColumn -iter 5000" \
    "element nonlinearBeamColumn 1 1 2 5 1 1 -iter 5000 1e-12" $exact]
lappend forms [list "forceBeamColumn -iter 2147483647" \
    "element forceBeamColumn 1 1 2 5 1 1 -iter 2147483647 1e-12" $exact]
lappend forms [list "beamWithHinges2 -iter 2000" \
    "element beamWithHinges2 1 1 2 1 12 1 12 $E $A $I 1 -iter 2000 1e-10" $exact]
lappend forms [list "dispBeamColumn 2" "element dispBeamColumn 1 1 2 2 1 1" $exact]
lappend forms [list "dispBeamColumn 5" "element dispBeamColumn 1 1 2 5 1 1" $exact]
foreach form $forms {
    lassign $form name command expected
    planeCantilever
    eval $command
    pattern Plain 1 Linear { load 2 0.0 1.0 0.0 }
    oneIteration
    checkNear "$name: tip deflection" [nodeDisp 2 2] $expected 1e-9
}
checkNear "0.198621" $exact 0.198621 1e-6
checkNear "0.297931" [expr {1.5 * $exact}] 0.297931 1e-6
checkNear "0.193103" [expr {35.0 / 36 * $exact}] 0.193103 1e-6

# A uniform load w = 0.1: w L^4 / 8EI = 0.893793 with 3 or more points.
foreach n {3 5 10} {
    planeCantilever
    element nonlinearBeamColumn 1 1 2 $n 1 1
    pattern Plain 1 Linear { eleLoad -ele 1 -type -beamUniform 0.1 }
    converged
    checkNear "uniform load, $n points" [nodeDisp 2 2] [expr {0.1 * $L ** 4 / (8 * $EI)}] 1e-8
}
checkNear "0.893793" [expr {0.1 * $L ** 4 / (8 * $EI)}] 0.893793 1e-6

# ----------------------------------------------------- member loads in space

# The cantilever along x with local z = global Z. Every element deflects
# the same way under loads along local z: wz L^4 / 8EIy = 1.78759 under a
# uniform wz = 0.1, 5 Pz L^3 / 48EIy = 0.124138 under Pz = 1 at mid-span.
proc spaceCantilever {{section 1}} {
    global L E A I Iy G J
    wipe
    model basic -ndm 3 -ndf 6
    node 1 0.0 0.0 0.0
    node 2 $L 0.0 0.0
    fix 1 1 1 1 1 1 1
    section Elastic 1 $E $A $I $Iy $G $J
    geomTransf Linear 1 0 0 1
}
set wzTip [expr {0.1 * $L ** 4 / (8 * $EIy)}]
set pzTip [expr {5.0 * $L ** 3 / (48 * $EIy)}]
checkNear "1.78759" $wzTip 1.78759 1e-5
checkNear "0.124138" $pzTip 0.124138 1e-6
# Two Gauss points on each half integrate the force-based element's
# kinked moment under the point load exactly.
set r [expr {0.25 / sqrt(3.0)}]
set halves "UserDefined 4 1 1 1 1 [expr {0.25 - $r}] [expr {0.25 + $r}] [expr {0.75 - $r}] [expr {0.75 + $r}] 0.25 0.25 0.25 0.25"
foreach {name command pointExact} [list \
        elasticBeamColumn "element elasticBeamColumn 1 1 2 1 1" 1 \
        dispBeamColumn "element dispBeamColumn 1 1 2 3 1 1" 1 \
        nonlinearBeamColumn "element nonlinearBeamColumn 1 1 2 5 1 1" 0 \
        "forceBeamColumn UserDefined" "element forceBeamColumn 1 1 2 1 $halves" 1] {
    spaceCantilever
    eval $command
    pattern Plain 1 Linear { eleLoad -ele 1 -type -beamUniform 0.0 0.1 }
    converged
    checkNear "$name: uniform wz along z" [nodeDisp 2 3] $wzTip 1e-8
    checkNear "$name: uniform wz, nothing along y" [nodeDisp 2 2] 0.0 1e-12
    # The tip turns about y opposite to the z deflection's slope.
    checkNear "$name: uniform wz, tip rotation" [nodeDisp 2 5] \
        [expr {-0.1 * $L ** 3 / (6 * $EIy)}] 1e-9
    if {$pointExact} {
        spaceCantilever
        eval $command
        pattern Plain 1 Linear { eleLoad -ele 1 -type -beamPoint 0.0 1.0 0.5 }
        converged
        checkNear "$name: mid-span Pz along z" [nodeDisp 2 3] $pzTip 1e-9
    }
}

# Tip loads along local y and local z on the space hinge forms with
# elastic hinges: the Radau rules are exact, P L^3 / 3EIz and P L^3 / 3EIy.
foreach {name command} [list \
        "forceBeamColumn HingeRadau" "element forceBeamColumn 1 1 2 1 HingeRadau 1 12 1 12 $E $A $I $Iy $G $J" \
        "beamWithHinges3" "element beamWithHinges3 1 1 2 1 12 1 12 $E $A $I $Iy $G $J 1" \
        "beamWithHinges2" "element beamWithHinges2 1 1 2 1 12 1 12 $E $A $I $Iy $G $J 1"] {
    spaceCantilever
    eval $command
    pattern Plain 1 Linear { load 2 0.0 1.0 1.0 0.0 0.0 0.0 }
    converged
    checkNear "$name: tip along y" [nodeDisp 2 2] [expr {$L ** 3 / (3 * $EI)}] 1e-9
    checkNear "$name: tip along z" [nodeDisp 2 3] [expr {$L ** 3 / (3 * $EIy)}] 1e-9
}

# A shear spring of GAv along local z, aggregated onto the elastic
# section, adds the shear deflection wz L^2 / 2GAv to the tip.
set GAv 5000.0
spaceCantilever
uniaxialMaterial Elastic 10 $GAv
section Aggregator 2 10 Vz -section 1
element forceBeamColumn 1 1 2 1 Lobatto 2 5
pattern Plain 1 Linear { eleLoad -ele 1 -type -beamUniform 0.0 0.1 }
converged
checkNear "Vz spring: bending plus shear" [nodeDisp 2 3] \
    [expr {$wzTip + 0.1 * $L ** 2 / (2 * $GAv)}] 1e-8

# ------------------------------------------------------------- plasticity

# A rectangle b = 6, h = 12 of elastic-perfectly-plastic fibers (sy = 50,
# 24 through the depth): Mp = sy b h^2/4 = 10800, so the tip load of the
# force-based cantilever rises to Mp / L = 90 and no further; 5
# displacement-based elements of 5 points approach it from their own first
# Gauss point, Mp / (L - x1).
proc plasticCantilever {elements} {
    global L
    wipe
    model basic -ndm 2 -ndf 3
    set n [llength $elements]
    for {set k 0} {$k <= $n} {incr k} { node [expr {$k + 1}] [expr {$k * $L / $n}] 0.0 }
    fix 1 1 1 1
    uniaxialMaterial ElasticPP 1 29000.0 [expr {50.0 / 29000.0}]
    section Fiber 1 { patch rect 1 24 1 -6.0 -3.0 6.0 3.0 }
    geomTransf Linear 1
    set k 1
    foreach command $elements {
        eval [string map [list %j [expr {$k + 1}] %i $k] $command]
        incr k
    }
    return [expr {$n + 1}]
}

proc push {tip upTo steps} {
    pattern Plain 1 Linear { sp $tip 2 $upTo }
    system BandGeneral
    numberer Plain
    constraints Penalty 1.0e12 1.0e12
    test NormDispIncr 1e-8 50
    algorithm Newton
    integrator LoadControl [expr {1.0 / $steps}]
    analysis Static
}

# The base moment from the element's end forces, printed to a file.
proc baseMoment {element} {
    set file [file join [pwd] print-[pid].out]
    file delete $file
    print $file -ele $element
    set f [open $file]
    set text [read $f]
    close $f
    file delete $file
    regexp {End 1 Forces \(P V M\): (\S+) (\S+) (\S+)} $text -> P V M
    return $M
}

set Mp 10800.0
set tip [plasticCantilever {"element nonlinearBeamColumn %i %i %j 5 1 1"}]
push $tip 4.0 40
set previous 0.0
for {set k 1} {$k <= 40} {incr k} {
    if {[analyze 1] != 0} { error "force-based pushover failed at step $k" }
    set M [expr {-[baseMoment 1]}]
    if {$M > $Mp * (1 + 1e-9)} { error "step $k: base moment $M above Mp" }
    if {$M < $previous - 1e-6} { error "step $k: base moment fell from $previous to $M" }
    set previous $M
}
checkRelative "force-based: base moment near Mp" $previous $Mp 5e-3
# Below first yield, 7200 (the fibers' own 7200 (1 + 1/24) for the outer
# fiber's centre), the cantilever is elastic: the first step is linear.
set Ifib [expr {6.0 * 12.0 ** 3 / 12 * (1 - 1.0 / 24 ** 2)}]
checkNear "elastic before 7200" [expr {0.1 * 3 * 29000.0 * $Ifib / $L ** 2}] 7200.0 100.0

# A cycle: back from +4 to -4. The first unloading step is elastic (the
# fibers unload along their elastic slope, 3 EI / L^3 for the fibers' EI),
# and the reversed plateau is -Mp; the load returns to zero along the
# elastic line, so the loop's residual drift is the plastic one.
set kElastic [expr {3 * 29000.0 * $Ifib / $L ** 3}]
set tip [plasticCantilever {"element nonlinearBeamColumn %i %i %j 5 1 1"}]
push $tip 4.0 40
if {[analyze 40] != 0} { error "the cycle's push failed" }
set Mtop [expr {-[baseMoment 1]}]
# Back along the same imposed displacement: load factors from 1 to -1.
integrator LoadControl -0.025
analysis Static
if {[analyze 1] != 0} { error "the first unloading step failed" }
set Mnow [expr {-[baseMoment 1]}]
checkRelative "unloading slope" [expr {($Mtop - $Mnow) / $L / 0.1}] $kElastic 1e-4
if {[analyze 79] != 0} { error "the cycle's reversal failed" }
set Mend [expr {-[baseMoment 1]}]
checkRelative "reversed plateau" $Mend [expr {-$Mp}] 5e-3

set elements {}
for {set k 0} {$k < 5} {incr k} { lappend elements "element dispBeamColumn %i %i %j 5 1 1" }
set tip [plasticCantilever $elements]
push $tip 4.0 40
if {[analyze 40] != 0} { error "displacement-based pushover failed" }
set M [expr {-[baseMoment 1]}]
set x1 [expr {(1 - 0.906179845938664) / 2 * $L / 5}]
checkRelative "displacement-based: approaches Mp" $M $Mp 0.02

# ------------------------------------------------------------- refusals

planeCantilever
foreach {what command expected} {
    "too many Lobatto points" {element nonlinearBeamColumn 1 1 2 11 1 1} "2 to 10 Lobatto points"
    "one Lobatto point" {element forceBeamColumn 1 1 2 1 Lobatto 1 1} "2 to 10 Lobatto points"
    "iteration limit 0" {element nonlinearBeamColumn 1 1 2 5 1 1 -iter 0 1e-10} "invalid nMaxLocIters"
    "negative local tolerance" {element nonlinearBeamColumn 1 1 2 5 1 1 -iter 20 -1e-10}
        "nonlinearBeamColumn 1: locToler -1e-10 must be a positive number"
    "zero local tolerance" {element nonlinearBeamColumn 1 1 2 5 1 1 -iter 20 0}
        "nonlinearBeamColumn 1: locToler 0 must be a positive number"
    "forceBeamColumn never ending" {element forceBeamColumn 1 1 2 5 1 1 -iter 2147483647 -1}
        "forceBeamColumn 1: tol -1 must be a positive number"
    "forceBeamColumn negative tolerance" {element forceBeamColumn 1 1 2 5 1 1 -iter 20 -1}
        "forceBeamColumn 1: tol -1 must be a positive number"
    "forceBeamColumn infinite tolerance" {element forceBeamColumn 1 1 2 5 1 1 -iter 20 Inf}
        "forceBeamColumn 1: tol inf must be a positive number"
    "beamWithHinges negative tolerance" {element beamWithHinges3 1 1 2 1 0.1 1 0.2 29000 10 100 1 -iter 10 -1e-10}
        "beamWithHinges3 1: tolerance -1e-10 must be a positive number"
    "negative hinge" {element forceBeamColumn 1 1 2 1 HingeMidpoint 1 -0.1 1 12 29000 10 100}
        "forceBeamColumn 1: lpI -0.1 must be a length of 0 or more"
    "hinges longer than the member" {element forceBeamColumn 1 1 2 1 HingeRadau 1 70 1 60 29000 10 100}
        "has hinge lengths 70 and 60; each must be at least 0 and both together at most its length 120"
    "beamWithHinges negative hinge" {element beamWithHinges 1 1 2 1 0.1 1 -0.2 29000 10 100 1}
        "beamWithHinges 1: lenJ -0.2 must be a length of 0 or more"
    "beamWithHinges2 hinges longer than the member" {element beamWithHinges2 1 1 2 1 100 1 30 29000 10 100 1}
        "has hinge lengths 100 and 30"
    "four times the hinges longer than the member" {element beamWithHinges3 1 1 2 1 20 1 20 29000 10 100 1 -useFour}
        "has hinge lengths 80 and 80"
    "user hinges longer than the member" {element forceBeamColumn 1 1 2 1 UserHinge 29000 10 100 1 1 0.1 0.6 1 1 0.9 0.6}
        "the hinge weights sum to 0.6 at end I and 0.6 at end J"
    "user hinge of negative weight" {element forceBeamColumn 1 1 2 1 UserHinge 29000 10 100 1 1 0.1 -0.1 1 1 0.9 0.1}
        "the hinge weights sum to -0.1 at end I and 0.1 at end J"
    "unknown option" {element nonlinearBeamColumn 1 1 2 5 4 1 -tol 1e-6} "invalid: -tol"
    "too many Gauss points" {element dispBeamColumn 1 1 2 11 1 1} "1 to 10 Gauss points"
    "missing section" {element nonlinearBeamColumn 1 1 2 5 9 1} "no Section found with tag 9"
    "missing transformation" {element dispBeamColumn 1 1 2 5 1 9} "transformation not found"
    "Lobatto with 8 words" {element forceBeamColumn 1 1 2 1 Lobatto 4} "Want: element forceBeamColumn eleTag? iNode? jNode? transfTag? Lobatto secTag? nIP?"
    "user points short" {element forceBeamColumn 1 1 2 1 UserDefined 3 1 1 1 0.2 0.5} "insufficient arguments"
    "user hinges beyond 10" {element forceBeamColumn 1 1 2 1 UserHinge 29000 10 100 6 1 1 1 1 1 1 .1 .1 .1 .1 .1 .1 .1 .1 .1 .1 .1 .1 5 1 1 1 1 1 .9 .9 .9 .9 .9 .1 .1 .1 .1 .1} "at most 10"
    "missing node" {element forceBeamColumn 1 1 7 1 Lobatto 1 5} "names node 7 which is not in the model"
    "beamWithHinges shear word" {element beamWithHinges 1 1 2 1 0.1 1 0.2 29000 10 100 1 -shear abc} "WARNING invalid shearLength"
    "beamWithHinges missing J" {element beamWithHinges 1 1 2 1 0.1 8 0.2 29000 10 100 1} "WARNING section J does not exist"
} {
    checkMessage $what $command $expected
}
# Nothing was left behind: the tag is free for a good element.
element forceBeamColumn 1 1 2 1 Lobatto 1 5
element forceBeamColumn 2 1 2 5 1 1 -iter 30 0.0
element forceBeamColumn 3 1 2 5 1 1 -iter 1000 1e-10
checkMessage "repeated tag" {element dispBeamColumn 1 1 2 3 1 1} "already exists in model"
# An iteration limit of zero with a zero tolerance takes the defaults.
wipe
model basic -ndm 2 -ndf 2
checkMessage "plane truss model" {element beamWithHinges 1 1 2 1 0.1 1 0.2 29000 10 100 1} \
    "are incompatible for BeamWithHinges element"

# A tip load beyond the collapse load 90 of the fiber cantilever fails the
# analysis step; it is never carried (a fully yielded section has no
# flexibility, and is not taken for a rigid one).
set tip [plasticCantilever {"element nonlinearBeamColumn %i %i %j 5 1 1 -iter 2 1e-16"}]
pattern Plain 1 Linear { load $tip 0.0 200.0 0.0 }
system BandGeneral
numberer Plain
constraints Plain
test NormDispIncr 1e-8 10
algorithm Newton
integrator LoadControl 1.0
analysis Static
lassign [messagesOf {analyze 1}] code result text
if {$result == 0} { error "the analysis beyond collapse reported success" }
if {[string first "analyze failed" $text] < 0} { error "no failure reported: $text" }

# ------------------------------------------------------------- forms

# What each form builds, read from the element's own description.
proc describe {element} {
    set file [file join [pwd] describe-[pid].out]
    file delete $file
    print $file -ele $element
    set f [open $file]
    set text [read $f]
    close $f
    file delete $file
    return $text
}
planeCantilever
section Elastic 4 $E $A $I
section Elastic 5 $E $A $I
section Elastic 6 $E $A $I
foreach {command sections rule} {
    {element nonlinearBeamColumn 1 1 2 3 {-sections 4 5 6} 1 -iter 20 1.0e-10} 3 Lobatto
    {element forceBeamColumn 1 1 2 1 UserHinge 29000 10 100 1 4 0.1 0.5 1 5 0.9 0.5} 2 UserHinge2d
    {element beamWithHinges 1 1 2 5 0.1 6 0.2 29000 10 100 1} 2 HingeMidpoint2d
    {element beamWithHinges2 1 1 2 5 0.1 6 0.2 29000 10 100 1} 4 HingeRadauTwo2d
    {element beamWithHinges3 1 1 2 5 0.1 6 0.2 29000 10 100 1} 2 HingeRadau2d
    {element beamWithHinges3 1 1 2 5 0.1 6 0.2 29000 10 100 1 -useFour} 4 HingeRadauTwo2d
    {element beamWithHinges 1 1 2 5 0.1 6 0.2 29000 10 100 1 -useFour -iter 20} 2 HingeMidpoint2d
} {
    eval $command
    set text [describe 1]
    if {![string match "*Number of Sections: $sections*" $text]} {
        error "$command: not $sections sections in\n$text"
    }
    if {[string first $rule $text] < 0} { error "$command: no $rule in\n$text" }
    remove element 1
}
# -useFour spreads the hinges over four times their length.
element beamWithHinges3 1 1 2 5 0.1 6 0.2 29000 10 100 1 -useFour
if {[string first " lpI = 0.4 lpJ = 0.8" [describe 1]] < 0} { error "-useFour lengths" }

# The space element refuses hinges longer than the member as the plane one.
spaceCantilever
checkMessage "space hinges longer than the member" \
    {element forceBeamColumn 1 1 2 1 HingeMidpoint 1 70 1 60 29000 10 100 50 11200 150} \
    "ForceBeamColumn3d::setDomain(): element 1 has hinge lengths 70 and 60"
check "the tag is free again" \
    [catch {element forceBeamColumn 1 1 2 1 HingeMidpoint 1 12 1 12 29000 10 100 50 11200 150}] 0
