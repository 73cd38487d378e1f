# A column of saturated soil in u-p quads, drained at the top, on a rigid
# impervious base: gravity in the elastic stage, the switch to the plastic
# stage, then three seconds of cyclic shaking. Loose sand contracts under
# the cycles, the water cannot leave fast enough, and the excess pore
# pressure at mid-depth climbs to the vertical effective stress there (the
# excess pore-pressure ratio ru = excess / sigma'v0 reaches 1: the sand
# liquefies).
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set H 10.0
set numElements 10
set rho 2.0
set rhoFluid 1.0
set g 9.81
set middle [expr {$numElements + 1}]
set top [expr {2 * $numElements + 1}]
# At mid-depth z = H / 2: the hydrostatic pore pressure and the vertical
# effective stress of the buoyant soil.
set hydrostatic [expr {$rhoFluid * $g * $H / 2.0}]
set effective [expr {($rho - $rhoFluid) * $g * $H / 2.0}]

wipe
model basic -ndm 2 -ndf 3
# A loose sand: friction 31.4 degrees, phase transformation at 26.5 degrees,
# strongly contractive.
nDMaterial PressureDependMultiYield 1 2 $rho 9.0e4 2.2e5 31.4 0.1 80 0.5 26.5 0.067 0.23 0.06 \
    27 5 1
set dy [expr {$H / $numElements}]
for {set j 0} {$j <= $numElements} {incr j} {
    node [expr {2 * $j + 1}] 0.0 [expr {$j * $dy}]
    node [expr {2 * $j + 2}] 1.0 [expr {$j * $dy}]
    # Both nodes of a level move together: a shear column.
    if {$j > 0} {
        equalDOF [expr {2 * $j + 1}] [expr {2 * $j + 2}] 1 2
    }
}
fix 1 1 1 0
fix 2 1 1 0
fix $top 0 0 1
fix [expr {$top + 1}] 0 0 1
for {set j 0} {$j < $numElements} {incr j} {
    set a [expr {2 * $j + 1}]
    element quadUP [expr {$j + 1}] $a [expr {$a + 1}] [expr {$a + 3}] [expr {$a + 2}] \
        1.0 PlaneStrain 1 2.2e6 $rhoFluid 1.0e-5 1.0e-5 0.0 [expr {-$g}]
}

proc transient {tolerance} {
    constraints Transformation
    numberer RCM
    system BandGeneral
    test NormDispIncr $tolerance 50
    algorithm Newton
    integrator Newmark 0.6 0.3025
    analysis Transient
}

# cv = k / (1 / (K + 4 G / 3) + 1 / Kf) = 2.9 m2/s: after 100 s of gravity
# (Tv = 3) the column has drained to the hydrostatic pressure.
transient 1e-6
check "gravity" [analyze 20 5.0] 0
checkNear "hydrostatic pore pressure at mid-depth" [nodeVel $middle 3] $hydrostatic 1e-3
checkNear "no pore pressure at the drained top" [nodeVel $top 3] 0.0 1e-12
updateMaterialStage -material 1 -stage 1
check "plastic stage" [analyze 5 5.0] 0

# Three seconds of shaking at 0.2 g, period 0.5 s.
setTime 0.0
wipeAnalysis
pattern UniformExcitation 2 1 -accel "Sine 0.0 5.0 0.5 -factor 2.0"
transient 1e-4
set previous 0.0
for {set second 1} {$second <= 3} {incr second} {
    for {set i 0} {$i < 100} {incr i} {
        check "shaking at [getTime]" [analyze 1 0.01] 0
    }
    # The pore pressure builds up cycle after cycle.
    set ru [expr {([nodeVel $middle 3] - $hydrostatic) / $effective}]
    if {!($ru > $previous)} {
        error "the excess pore-pressure ratio was expected to grow: $ru after $previous"
    }
    set previous $ru
}
if {!($ru > 0.9 && $ru < 1.02)} {
    error "the loose sand was expected to liquefy (ru near 1): ru = $ru"
}
puts [format "liquefaction: ru at mid-depth %.3f after 3 s of shaking" $ru]
