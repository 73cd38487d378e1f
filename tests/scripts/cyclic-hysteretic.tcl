# The hysteretic material with a trilinear backbone, pinching (pinchX =
# pinchY = 0.5) and no damage (damfc1 = damfc2 = beta = 0), through one
# cycle between rotations +-0.005, checked at its defining points.
#
# By hand, positive and negative backbones alike: (0.001, 10), (0.01, 12),
# (0.02, 13), so E1 = 10000 and E2 = 2 / 0.009. The peak at 0.005 is
# 10 + E2 * 0.004 = 10.8888...
# Unloading (beta = 0: slope E1) reaches zero force at
# up = 0.005 - 10.8888.../10000 = 0.0039111... Reloading towards the
# negative side aims at the target xn = rot1n = -0.001, Mn = -10 (no damage
# enlarges it), through the pinching point
#   x1 = up + pinchY (xn - up),
#   xc = x1 + pinchX (xn - (1 - pinchY) Mn / E1 - x1) = 0.000477777...
# where the force is pinchY Mn = -5; from there a line to (xn, Mn), then the
# negative backbone: -10.8888... at -0.005. Back towards the positive side
# the mirror: un = -0.0039111..., target the earlier peak (0.005, 10.8888...),
# pinching point xc = 0.0025 with force 5.4444...
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) tester-support.tcl]

model TestUniaxial
uniaxialMaterial Hysteretic 1 10 0.001 12 0.01 13 0.02 -10 -0.001 -12 -0.01 -13 -0.02 \
    0.5 0.5 0 0 0
uniaxialTest 1

set E1 10000.0
set E2 [expr {2.0 / 0.009}]
set peak [expr {10.0 + $E2 * 0.004}]
set up [expr {0.005 - $peak / $E1}]
set x1 [expr {$up + 0.5 * (-0.001 - $up)}]
set xcNeg [expr {$x1 + 0.5 * (-0.001 - 0.5 * -10.0 / $E1 - $x1)}]
set un [expr {-0.005 + $peak / $E1}]
set x1 [expr {$un + 0.5 * (0.005 - $un)}]
set xcPos [expr {$x1 + 0.5 * (0.005 - 0.5 * $peak / $E1 - $x1)}]
checkNear "negative pinching rotation by hand" $xcNeg 0.00047777777777777
checkNear "positive pinching rotation by hand" $xcPos 0.0025

set loading [drive [path 5e-5 0.001 0.005]]
set unloading [drive [concat [steps 0.005 0.004 5e-5] [steps 0.004 $xcNeg 5e-5] \
                          [steps $xcNeg -0.001 5e-5] [steps -0.001 -0.005 5e-5]]]
set reloading [drive [concat [steps -0.005 $xcPos 5e-5] [steps $xcPos 0.005 5e-5] \
                          [steps 0.005 0.008 5e-5]]]
writeLoop hysteretic-loop.txt [concat $loading $unloading $reloading]

lassign [at $loading 0.001] stress tangent
checkNear "first corner" $stress 10.0
lassign [at $loading 0.005] stress tangent
checkNear "peak" $stress $peak
checkNear "second slope" $tangent $E2

lassign [at $unloading 0.004] stress tangent
checkNear "unloading" $stress [expr {$peak - 10.0}]
checkNear "unloading slope" $tangent $E1
lassign [at $unloading $xcNeg] stress
checkNear "negative pinching point" $stress -5.0 1e-8
lassign [at $unloading -0.001] stress
checkNear "negative target" $stress -10.0 1e-8
lassign [at $unloading -0.005] stress
checkNear "negative peak" $stress [expr {-$peak}]

lassign [at $reloading $xcPos] stress
checkNear "positive pinching point" $stress [expr {0.5 * $peak}] 1e-8
lassign [at $reloading 0.005] stress
checkNear "back at the peak" $stress $peak 1e-8
lassign [at $reloading 0.008] stress
checkNear "on the backbone beyond" $stress [expr {10.0 + $E2 * 0.007}]
file delete hysteretic-loop.txt
