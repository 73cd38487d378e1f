# Frames whose geometry changes under load: the P-Delta amplification of a
# cantilever near buckling and corotational members rolled into circles by
# end moments, in the plane and in space.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc checkRelative {what got expected {tol 1e-9}} {
    checkNear $what $got $expected [expr {$tol * max(abs($expected), 1e-300)}]
}

set pi [expr {acos(-1.0)}]
set L 120.0; set E 29000.0; set A 10.0; set I 100.0
set Iy 50.0; set G 11200.0; set J 150.0
set EI [expr {$E * $I}]

proc newtonStatic {steps {tol 1e-6} {printFlag 0}} {
    system BandGeneral
    numberer RCM
    constraints Plain
    test NormUnbalance $tol 30 $printFlag
    algorithm Newton
    integrator LoadControl [expr {1.0 / $steps}]
    analysis Static
    analyze $steps
}

proc planeCantilever {n transf} {
    global L E A I
    wipe
    model basic -ndm 2 -ndf 3
    for {set k 0} {$k <= $n} {incr k} { node [expr {$k + 1}] [expr {$k * $L / $n}] 0.0 }
    fix 1 1 1 1
    geomTransf $transf 1
    for {set k 1} {$k <= $n} {incr k} {
        element elasticBeamColumn $k $k [expr {$k + 1}] $A $E $I 1
    }
}

proc spaceCantilever {n transf} {
    global L E A I Iy G J
    wipe
    model basic -ndm 3 -ndf 6
    for {set k 0} {$k <= $n} {incr k} { node [expr {$k + 1}] [expr {$k * $L / $n}] 0.0 0.0 }
    fix 1 1 1 1 1 1 1
    geomTransf $transf 1 0 0 1
    for {set k 1} {$k <= $n} {incr k} {
        element elasticBeamColumn $k $k [expr {$k + 1}] $A $E $G $J $Iy $I 1
    }
}

# ------------------------------------------------------------------ P-Delta

# Half the buckling load pi^2 EI / 4L^2 = 496.9 presses on the tip with a
# lateral load H = 1. The beam-column deflects H (tan kL - kL) / (k^3 EI),
# k^2 = P/EI: 0.3945. One P-Delta element softens only the sway,
# 3EI/L^3 - P/L, and gives 0.33735.
set P 248.45
set kk [expr {sqrt($P / $EI)}]
set exact [expr {(tan($kk * $L) - $kk * $L) / ($kk ** 3 * $EI)}]
checkNear "beam-column deflection" $exact 0.3945 5e-5
foreach {n tol} {1 0 10 0.01} {
    planeCantilever $n PDelta
    pattern Plain 1 Linear { load [expr {$n + 1}] [expr {-$P}] 1.0 0.0 }
    if {[newtonStatic 1 1e-9] != 0} { error "P-Delta, $n elements: the analysis failed" }
    set tip [nodeDisp [expr {$n + 1}] 2]
    if {$n == 1} {
        checkRelative "P-Delta, one element" $tip [expr {1.0 / (3 * $EI / $L ** 3 - $P / $L)}]
        checkNear "P-Delta, one element: 0.33735" $tip 0.33735 1e-5
    } else {
        checkRelative "P-Delta, ten elements" $tip $exact $tol
    }
}
# The same in space, bending about local y (EIy, the weaker axis).
set Py [expr {$P * $Iy / $I}]
set ky [expr {sqrt($Py / ($E * $Iy))}]
spaceCantilever 10 PDelta
pattern Plain 1 Linear { load 11 [expr {-$Py}] 0.0 1.0 0.0 0.0 0.0 }
if {[newtonStatic 1 1e-9] != 0} { error "P-Delta in space: the analysis failed" }
checkRelative "P-Delta in space" [nodeDisp 11 3] [expr {(tan($ky * $L) - $ky * $L) / ($ky ** 3 * $E * $Iy)}] 0.01

# ------------------------------------------------------------ corotational

# An end moment M = pi EI/L bends the cantilever into a half circle of
# radius L/pi: the tip comes to 2L/pi = 76.394 from the root and turns by
# pi. Twenty straight elements make the inscribed polygon of the circle,
# whose diameter is L/20 / sin(pi/40).
set M [expr {$pi * $EI / $L}]
planeCantilever 20 Corotational
pattern Plain 1 Linear { load 21 0.0 0.0 $M }
if {[newtonStatic 10] != 0} { error "roll-up: the analysis failed" }
set x [expr {$L + [nodeDisp 21 1]}]
set y [nodeDisp 21 2]
set distance [expr {hypot($x, $y)}]
checkRelative "roll-up: tip distance" $distance [expr {2 * $L / $pi}] 2e-3
checkRelative "roll-up: polygon" $distance [expr {$L / 20 / sin($pi / 40)}] 1e-8
checkNear "roll-up: tip above the root" $x 0.0 1e-9
checkRelative "roll-up: tip rotation" [nodeDisp 21 3] $pi 1e-9

# Twice the moment closes the circle: the tip comes back to the root and
# turns a whole revolution, the chords of the last elements past half a
# revolution.
planeCantilever 20 Corotational
pattern Plain 1 Linear { load 21 0.0 0.0 [expr {2 * $M}] }
if {[newtonStatic 20] != 0} { error "full circle: the analysis failed" }
checkNear "full circle: tip back at the root" [expr {hypot($L + [nodeDisp 21 1], [nodeDisp 21 2])}] 0.0 1e-8
checkRelative "full circle: tip rotation" [nodeDisp 21 3] [expr {2 * $pi}] 1e-9

# A light uniform load on a corotational cantilever of one element: the
# member-load reactions carry it to the nodes, so the tip deflects
# w L^4 / 8EI as in the linear element.
planeCantilever 1 Corotational
pattern Plain 1 Linear { eleLoad -ele 1 -type -beamUniform 1e-4 }
if {[newtonStatic 1 1e-12] != 0} { error "corotational member load: the analysis failed" }
checkRelative "corotational member load" [nodeDisp 2 2] [expr {1e-4 * $L ** 4 / (8 * $EI)}] 1e-4

# In space the end moment about local y rolls the cantilever into a half
# circle in the x-z plane; Newton converges quadratically in every step:
# once the unbalance is small, each norm is about the square of the last
# (both relative to the first of the step).
set My [expr {$pi * $E * $Iy / $L}]
spaceCantilever 20 Corotational
pattern Plain 1 Linear { load 21 0.0 0.0 0.0 0.0 $My 0.0 }
lassign [messagesOf {newtonStatic 10 1e-6 1}] code result log
check "space roll-up: analyze" $result 0
set x [expr {$L + [nodeDisp 21 1]}]
set z [nodeDisp 21 3]
checkRelative "space roll-up: tip distance" [expr {hypot($x, $z)}] [expr {2 * $L / $pi}] 2e-3
checkNear "space roll-up: tip above the root" $x 0.0 1e-9
checkNear "space roll-up: in the x-z plane" [nodeDisp 21 2] 0.0 1e-9
checkRelative "space roll-up: tip rotation" [nodeDisp 21 5] $pi 1e-9
set steps {}
foreach line [split $log "\n"] {
    if {[regexp {iteration: (\d+) current Norm: (\S+)} $line -> k norm]} {
        if {$k == 1} { lappend steps [list $norm] } else { lset steps end [concat [lindex $steps end] $norm] }
    }
}
check "space roll-up: steps" [llength $steps] 10
foreach norms $steps {
    set first [lindex $norms 0]
    set previous 1.0
    foreach norm [lrange $norms 1 end] {
        set r [expr {$norm / $first}]
        if {$previous < 1e-2 && $r > 1e-11 && $r > 100 * $previous ** 2} {
            error "space roll-up: no quadratic convergence in $norms"
        }
        set previous $r
    }
    if {[llength $norms] > 7} { error "space roll-up: too many iterations: $norms" }
}
