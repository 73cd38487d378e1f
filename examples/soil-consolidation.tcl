# Consolidation of a saturated clay layer under a surface load applied at
# once: a column of u-p quads (solid displacements and pore pressure at
# every node), drained at the top, impermeable and fixed at the base.
# The settlement grows as the pore pressure drains away; its average degree
# of consolidation follows Terzaghi's series, printed beside it.
#
# Units: kN, m, s (so kPa).

set H 5.0
set width 0.5
set numElements 20
# The skeleton: Young's modulus 10 MPa and Poisson's ratio 0, so the
# constrained modulus is E (no lateral strain anywhere).
set E 1.0e4
# Darcy's permeability 1e-7 m/s; the element takes it divided by the unit
# weight of water.
set kDarcy 1.0e-7
set gammaW 9.81
set k [expr {$kDarcy / $gammaW}]
# The pore water's bulk modulus.
set Kf 2.2e6
set q 50.0

# The coefficient of consolidation, the fluid's compressibility beside the
# skeleton's, and the settlements at once (the water carries the load) and
# at the end (the skeleton does).
set M $E
set cv [expr {$k / (1.0 / $M + 1.0 / $Kf)}]
set sNow [expr {$q * $H / ($M + $Kf)}]
set sEnd [expr {$q * $H / $M}]

wipe
model basic -ndm 2 -ndf 3
nDMaterial ElasticIsotropic 1 $E 0.0 0.0
set dy [expr {$H / $numElements}]
for {set j 0} {$j <= $numElements} {incr j} {
    node [expr {2 * $j + 1}] 0.0 [expr {$j * $dy}]
    node [expr {2 * $j + 2}] $width [expr {$j * $dy}]
    # Laterally confined: no horizontal displacement.
    fix [expr {2 * $j + 1}] 1 0 0
    fix [expr {2 * $j + 2}] 1 0 0
}
# The base is fixed and impermeable (its pore pressure is free); the top
# drains (its pore pressure is held at zero).
fix 1 0 1 0
fix 2 0 1 0
set top1 [expr {2 * $numElements + 1}]
set top2 [expr {2 * $numElements + 2}]
fix $top1 0 0 1
fix $top2 0 0 1
# quadUP: thickness, PlaneStrain, material, the fluid's bulk modulus, the fluid mass
# density, the horizontal and vertical permeabilities.
for {set j 0} {$j < $numElements} {incr j} {
    set a [expr {2 * $j + 1}]
    element quadUP [expr {$j + 1}] $a [expr {$a + 1}] [expr {$a + 3}] [expr {$a + 2}] \
        1.0 PlaneStrain 1 $Kf 1.0 $k $k
}
pattern Plain 1 Constant {
    load $top1 0.0 [expr {-0.5 * $q * $width}] 0.0
    load $top2 0.0 [expr {-0.5 * $q * $width}] 0.0
}
constraints Plain
numberer RCM
system BandGeneral
# The third dof integrates the pore pressure over time (kPa s), so its
# increments are large numbers: the tolerance sits above their rounding.
test NormDispIncr 1e-8 10
algorithm Newton
integrator Newmark 0.6 0.3025
analysis Transient

# Terzaghi: U(Tv) = 1 - sum 2 / M^2 exp(-M^2 Tv), M = pi (2m + 1) / 2.
proc terzaghi {Tv} {
    set sum 0.0
    for {set m 0} {$m < 200} {incr m} {
        set Mm [expr {acos(-1.0) * (2 * $m + 1) / 2.0}]
        set sum [expr {$sum + 2.0 / ($Mm * $Mm) * exp(-$Mm * $Mm * $Tv)}]
    }
    return [expr {1.0 - $sum}]
}

set days [expr {$H * $H / $cv / 86400.0}]
puts [format "Clay layer %.1f m, cv = %.3g m2/s: Tv = 1 after %.1f days" $H $cv $days]
puts [format "Settlement at once %.3f mm (the water carries the load), at the end %.1f mm" \
          [expr {1000.0 * $sNow}] [expr {1000.0 * $sEnd}]]
puts "   Tv    days    settlement mm    U      Terzaghi's U"
set stepsPerTenth 100
set dt [expr {0.1 * $H * $H / $cv / $stepsPerTenth}]
set Tv 0.0
foreach target {0.1 0.2 0.5 1.0} {
    set steps [expr {round(($target - $Tv) * 10 * $stepsPerTenth)}]
    if {[analyze $steps $dt] != 0} { error "the analysis failed before Tv = $target" }
    set Tv $target
    set s [expr {-[nodeDisp $top1 2]}]
    set U [expr {($s - $sNow) / ($sEnd - $sNow)}]
    set reference [terzaghi $Tv]
    puts [format "  %4.1f  %6.2f   %10.2f      %.4f   %.4f" $Tv [expr {$Tv * $days}] \
              [expr {1000.0 * $s}] $U $reference]
    if {abs($U - $reference) > 0.01} {
        error "the degree of consolidation at Tv = $Tv is off Terzaghi's by more than 0.01"
    }
}
# The excess pore pressure at the impermeable base: the undrained value
# q Kf / (M + Kf) times sum 2 / M (-1)^m exp(-M^2 Tv). The pore pressure of
# a u-p node is the velocity of its third dof.
set series 0.0
for {set m 0} {$m < 200} {incr m} {
    set Mm [expr {acos(-1.0) * (2 * $m + 1) / 2.0}]
    set series [expr {$series + 2.0 / $Mm * (-1) ** $m * exp(-$Mm * $Mm * $Tv)}]
}
set pBase [expr {$q * $Kf / ($M + $Kf) * $series}]
puts [format "Pore pressure at the base at Tv = 1: %.2f kPa (Terzaghi: %.2f kPa, of %.0f applied)" \
          [nodeVel 1 3] $pBase $q]
if {abs([nodeVel 1 3] - $pBase) > 0.05 * $pBase} {
    error "the pore pressure at the base is off Terzaghi's by more than 5 %"
}
