# Moment-curvature of a reinforced-concrete column section under constant
# axial load.
#
# A 12 x 24 rectangle (depth 24 along y): a confined core of Concrete01
# inside 1.5 of unconfined cover, three bars of area 1.0 (Steel01 without
# hardening) near each face, at y = +-9.5. The axial load P = -120 is
# applied first and held; then the curvature is imposed in 300 equal steps
# up to 0.003. The curve shows the tension face decompressing (the section
# cracks), the tension bars yielding, the peak moment as the cover crushes,
# and the residual strength of the confined core.
#
# The section sits in a zero-length element between nodes 1 (fixed) and 2,
# so the rotation of node 2 is the curvature; the moment is read from a very
# stiff rotational spring between node 2 and node 3, whose rotation is
# imposed: M = k (theta3 - theta2).
# Units: kip, in.
#
# The results stay in the variable mcCurve, a list of {curvature moment}
# pairs, and are printed every tenth step.

wipe
model basic -ndm 2 -ndf 3

set b 12.0
set h 24.0
set cover 1.5
set barArea 1.0
set barY 9.5
set P -120.0

# fpc epsc0 fpcu epscu: unconfined cover and confined core.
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
    # core
    patch rect 1 40 1 -$yc -$zc $yc $zc
    # cover: top and bottom over the full width, then the two sides
    patch rect 2 4 1 $yc -$z0 $y0 $z0
    patch rect 2 4 1 -$y0 -$z0 -$yc $z0
    patch rect 2 40 1 -$yc $zc $yc $z0
    patch rect 2 40 1 -$yc -$z0 $yc -$zc
    # reinforcement
    layer straight 3 3 $barArea $barY $zc $barY -$zc
    layer straight 3 3 $barArea -$barY $zc -$barY -$zc
}

node 1 0.0 0.0
node 2 0.0 0.0
node 3 0.0 0.0
fix 1 1 1 1
fix 2 0 1 0
fix 3 1 1 0

set kCell 1.0e12
uniaxialMaterial Elastic 4 $kCell
element zeroLengthSection 1 1 2 1
element zeroLength 2 2 3 -mat 4 -dir 6

system BandGeneral
numberer Plain
constraints Penalty 1.0e16 1.0e16
test NormDispIncr 1.0e-12 50
algorithm Newton

# The axial load, held from here on.
pattern Plain 1 Linear {
    load 2 $P 0.0 0.0
}
integrator LoadControl 1.0
analysis Static
if {[analyze 1] != 0} { error "the axial load could not be applied" }
loadConst -time 0.0

# The imposed curvature.
set phiMax 0.003
set numSteps 300
pattern Plain 2 Linear {
    sp 3 3 $phiMax
}
integrator LoadControl [expr {1.0 / $numSteps}]
analysis Static

set mcCurve {}
puts "Moment-curvature, P = $P"
puts [format "%12s %12s" "curvature" "moment"]
for {set step 1} {$step <= $numSteps} {incr step} {
    if {[analyze 1] != 0} { error "the analysis failed at step $step" }
    set phi [nodeDisp 2 3]
    set M [expr {$kCell * ([nodeDisp 3 3] - $phi)}]
    lappend mcCurve [list $phi $M]
    if {$step % 10 == 0} {
        puts [format "%12.6g %12.6g" $phi $M]
    }
}
