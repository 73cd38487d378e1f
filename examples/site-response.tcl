# Site response of a 20 m layer of clay on rigid rock: a column of
# plane-strain quads whose nodes at each level move together (a shear
# beam), first its natural period against the hand formula 4 H / Vs, then
# gravity in the elastic stage, the switch to the multi-yield plastic stage,
# and two seconds of a sinusoidal rock motion near resonance.
#
# Units: kN, m, s, t (so kPa and t/m3).

set H 20.0
set numLayers 20
set width 1.0
set rho 2.0
set Vs 200.0
set G [expr {$rho * $Vs * $Vs}]
set nu 0.3
set K [expr {2.0 * $G * (1.0 + $nu) / (3.0 * (1.0 - 2.0 * $nu))}]
set cohesion 60.0
set g 9.81

wipe
model basic -ndm 2 -ndf 2
# A clay: no friction, the shear strength from the cohesion, 20 surfaces.
nDMaterial PressureIndependMultiYield 1 2 $rho $G $K $cohesion 0.1 0.0 100.0 0.0 20
set dy [expr {$H / $numLayers}]
for {set j 0} {$j <= $numLayers} {incr j} {
    node [expr {2 * $j + 1}] 0.0 [expr {$j * $dy}]
    node [expr {2 * $j + 2}] $width [expr {$j * $dy}]
    if {$j > 0} {
        equalDOF [expr {2 * $j + 1}] [expr {2 * $j + 2}] 1 2
    }
}
fix 1 1 1
fix 2 1 1
for {set j 0} {$j < $numLayers} {incr j} {
    set a [expr {2 * $j + 1}]
    element quad [expr {$j + 1}] $a [expr {$a + 1}] [expr {$a + 3}] [expr {$a + 2}] \
        1.0 PlaneStrain 1 0.0 0.0 0.0 [expr {-$rho * $g}]
}
set top [expr {2 * $numLayers + 1}]

constraints Transformation
numberer RCM
system BandGeneral
test NormDispIncr 1e-8 30
algorithm Newton

# The first mode of a uniform layer on rock is a quarter wave: T = 4 H / Vs.
set lambda [lindex [eigen 1] 0]
set T1 [expr {2.0 * acos(-1.0) / sqrt($lambda)}]
set T1hand [expr {4.0 * $H / $Vs}]
puts [format "First period %.4f s, 4 H / Vs = %.4f s" $T1 $T1hand]
if {abs($T1 - $T1hand) > 0.01 * $T1hand} {
    error "the first period is off the hand formula by more than 1 %"
}

# Gravity, elastic.
integrator LoadControl 1.0
analysis Static
if {[analyze 1] != 0} { error "gravity failed" }
puts [format "Settlement under gravity %.2f mm" [expr {-1000.0 * [nodeDisp $top 2]}]]

# The plastic stage, then the rock motion: 0.15 g at the period of the
# layer, with 2 % Rayleigh damping on the stiffness at that period.
updateMaterialStage -material 1 -stage 1
loadConst -time 0.0
wipeAnalysis
constraints Transformation
numberer RCM
system BandGeneral
test NormDispIncr 1e-8 30
algorithm Newton
set accel [expr {0.15 * $g}]
pattern UniformExcitation 2 1 -accel "Sine 0.0 2.0 $T1hand -factor $accel"
rayleigh 0.0 0.0 0.0 [expr {0.02 * $T1 / acos(-1.0)}]
integrator Newmark 0.5 0.25
analysis Transient
set dt 0.005
set peak 0.0
for {set i 0} {$i < 400} {incr i} {
    if {[analyze 1 $dt] != 0} { error "the shaking failed at [getTime] s" }
    set peak [expr {max($peak, abs([nodeDisp $top 1]))}]
}
puts [format "Peak surface displacement relative to the rock %.1f mm" [expr {1000.0 * $peak}]]
