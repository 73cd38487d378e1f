# The RC column pushover example checked by hand.
# - Initial stiffness: a cantilever's 3 EI / H^3, with the section's EI
#   between two closed forms of its rectangles and bars. Under the axial
#   load alone the section is uniformly compressed to eP; pushed sideways,
#   the fibers on one side load further along Concrete01's envelope
#   (tangent Et = 2 fpc/e0 (1 - eP/e0)), those on the other unload along
#   its initial slope Ei = 2 fpc/e0. EI lies between the section with Et
#   everywhere and the section with Ei everywhere.
# - Statics: the base moment of the column's end forces is the base shear
#   (the load factor under displacement control) times H at every step.
# - The plastic plateau: the base section follows the moment-curvature law
#   of the same section under the same axial load (the moment-curvature
#   example, whose peak its own test checks by hand), so the largest base
#   moment of the pushover is that law's peak.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) .. .. examples rc-column-pushover.tcl]

proc concrete {law e} {
    lassign $law fpc e0
    set eta [expr {$e / $e0}]
    return [expr {$fpc * (2 * $eta - $eta * $eta)}]
}
proc tangent {law e} {
    lassign $law fpc e0
    return [expr {2 * $fpc / $e0 * (1 - $e / $e0)}]
}
proc initial {law} {
    lassign $law fpc e0
    return [expr {2 * $fpc / $e0}]
}

set Es 29000.0
set Acore [expr {4 * $yc * $zc}]
set Acover [expr {$b * $h - $Acore}]
set As [expr {6 * $barArea}]
# eP by bisection on N(e) = P.
proc axial {e} {
    global coreConcrete coverConcrete Acore Acover As Es
    return [expr {[concrete $coreConcrete $e] * $Acore + [concrete $coverConcrete $e] * $Acover \
                  + $Es * $e * $As}]
}
set lo -0.002
set hi 0.0
for {set i 0} {$i < 100} {incr i} {
    set mid [expr {0.5 * ($lo + $hi)}]
    if {[axial $mid] < $P} { set lo $mid } else { set hi $mid }
}
set eP [expr {0.5 * ($lo + $hi)}]

set Icore [expr {2 * $zc * (2 * $yc) ** 3 / 12.0}]
set Icover [expr {$b * $h ** 3 / 12.0 - $Icore}]
set Is [expr {$As * $barY ** 2}]
set EIlow [expr {[tangent $coreConcrete $eP] * $Icore + [tangent $coverConcrete $eP] * $Icover \
                 + $Es * $Is}]
set EIhigh [expr {[initial $coreConcrete] * $Icore + [initial $coverConcrete] * $Icover \
                  + $Es * $Is}]
lassign [lindex $curve 0] d1 V1
set K0 [expr {$V1 / $d1}]
set Klow [expr {3 * $EIlow / $H ** 3}]
set Khigh [expr {3 * $EIhigh / $H ** 3}]
if {$K0 < 0.99 * $Klow || $K0 > 1.01 * $Khigh} {
    error "initial stiffness $K0 outside the hand bounds $Klow .. $Khigh"
}

set peak 0.0
foreach point $curve {
    lassign $point drift V M
    # The end forces are printed to 6 digits.
    checkNear "statics at drift $drift" $M [expr {$V * $H}] 2e-5
    set peak [expr {max($peak, $M)}]
}

source [file join $env(TARVELIN_TEST_DIR) .. .. examples rc-moment-curvature.tcl]
set sectionPeak 0.0
foreach point $mcCurve { set sectionPeak [expr {max($sectionPeak, [lindex $point 1])}] }
if {abs($peak - $sectionPeak) > 0.005 * $sectionPeak} {
    error "pushover plateau $peak against the section's peak moment $sectionPeak"
}
# The plateau holds: past the peak the base moment stays within 5 %.
lassign [lindex $curve end] drift V M
if {$M < 0.95 * $sectionPeak} { error "the plateau fell to $M" }
