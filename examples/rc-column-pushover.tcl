# A reinforced-concrete cantilever column pushed sideways under a constant
# axial load. The column is one force-based beam-column of 5 Lobatto points
# whose section is a fiber section of confined core, cover (Concrete01) and
# six bars (Steel01), the section of the moment-curvature example. The axial
# load is applied first and held (loadConst); then a lateral load of
# reference 1 at the top is scaled by displacement control, step by step,
# so its load factor is the base shear; the base moment is read from the
# column's end forces. The example prints the pushover curve and leaves it
# in the variable `curve` ({drift shear baseMoment} per step).

wipe
model basic -ndm 2 -ndf 3

set H 120.0;                # column height
set b 12.0
set h 24.0
set cover 1.5
set barArea 1.0
set barY 9.5
set P -120.0

set coverConcrete {-4.0 -0.002 0.0 -0.006}
set coreConcrete {-5.2 -0.005 -4.7 -0.02}
set steel {60.0 29000.0 0.0}
uniaxialMaterial Concrete01 1 {*}$coreConcrete
uniaxialMaterial Concrete01 2 {*}$coverConcrete
uniaxialMaterial Steel01 3 {*}$steel

set yc [expr {$h / 2 - $cover}]
set zc [expr {$b / 2 - $cover}]
set y0 [expr {$h / 2}]
set z0 [expr {$b / 2}]
section Fiber 1 {
    patch rect 1 40 1 -$yc -$zc $yc $zc
    patch rect 2 4 1 $yc -$z0 $y0 $z0
    patch rect 2 4 1 -$y0 -$z0 -$yc $z0
    patch rect 2 40 1 -$yc $zc $yc $z0
    patch rect 2 40 1 -$yc -$z0 $yc -$zc
    layer straight 3 3 $barArea $barY $zc $barY -$zc
    layer straight 3 3 $barArea -$barY $zc -$barY -$zc
}

node 1 0.0 0.0
node 2 0.0 $H
fix 1 1 1 1
geomTransf Linear 1
element nonlinearBeamColumn 1 1 2 5 1 1

system BandGeneral
numberer Plain
constraints Plain
test NormDispIncr 1.0e-10 50
algorithm Newton

# The axial load, held from here on.
pattern Plain 1 Linear { load 2 0.0 $P 0.0 }
integrator LoadControl 1.0
analysis Static
if {[analyze 1] != 0} { error "the axial load could not be applied" }
loadConst -time 0.0

# The column's end forces at end I (the base), in its local axes: the
# shear and the moment.
proc baseForces {} {
    set file [file join [pwd] rc-column-[pid].out]
    file delete $file
    print $file -ele 1
    set f [open $file]
    set text [read $f]
    close $f
    file delete $file
    regexp {End 1 Forces \(P V M\): (\S+) (\S+) (\S+)} $text -> N V M
    return [list $V $M]
}

# The sideways push: 2.5 % drift in 150 steps of the top's displacement.
set maxDrift [expr {0.025 * $H}]
set numSteps 150
pattern Plain 2 Linear { load 2 1.0 0.0 0.0 }
integrator DisplacementControl 2 1 [expr {$maxDrift / $numSteps}]
analysis Static

set curve {}
puts "Pushover, P = $P"
puts [format "%10s %10s %12s" "drift" "shear" "base moment"]
for {set step 1} {$step <= $numSteps} {incr step} {
    if {[analyze 1] != 0} { error "the pushover failed at step $step" }
    lassign [baseForces] V M
    set drift [nodeDisp 2 1]
    # The load factor of the reference load 1 is the base shear.
    set shear [getTime]
    lappend curve [list $drift $shear [expr {abs($M)}]]
    if {$step % 10 == 0} {
        puts [format "%10.4f %10.3f %12.2f" $drift $shear [expr {abs($M)}]]
    }
}
