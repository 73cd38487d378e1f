# Pinching4 with a symmetric quadrilinear backbone and no damage (every
# gamma 0, gammaE 10), through one cycle between strains +-0.003, checked at
# its defining points.
#
# By hand: backbone (0.001, 100), (0.003, 125), (0.006, 140), (0.01, 50);
# elastic stiffness 100 / 0.001 = 1e5; 125 at 0.003 with slope 25 / 0.002.
# Unloading from (0.003, 125) builds the path towards the negative side from
# the low end (-0.001, -100) to the high end (0.003, 125):
#   point 1 = (rDisp x -0.001, rForce x -100) = (-0.0002, -25) (its slope
#     75 / 0.0008 = 93750 stays below 1e5);
#   point 2 = (0.003 - (125 - uForce x 0) / 1e5, 0) = (0.00175, 0).
# So: elastic unloading with slope 1e5 to zero force at 0.00175, the pinched
# branch of slope 25 / 0.00195 to (-0.0002, -25), then slope 93750 to
# (-0.001, -100) and the negative backbone: -125 at -0.003. Back towards the
# positive side the path runs from (-0.003, -125) to the earlier peak
# (0.003, 125) through (-0.003 + 125 / 1e5, 0) = (-0.00175, 0) and
# (rDisp x 0.003, rForce x 125) = (0.0006, 31.25).
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) tester-support.tcl]

model TestUniaxial
uniaxialMaterial Pinching4 1 100 0.001 125 0.003 140 0.006 50 0.01 0.2 0.25 0.0 \
    0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10
uniaxialTest 1

set loading [drive [path 5e-5 0.001 0.003]]
set unloading [drive [concat [steps 0.003 0.002 5e-5] [steps 0.002 0.00175 5e-5] \
                          [steps 0.00175 -0.0002 5e-5] [steps -0.0002 -0.001 5e-5] \
                          [steps -0.001 -0.003 5e-5]]]
set reloading [drive [concat [steps -0.003 -0.00175 5e-5] [steps -0.00175 0.0006 5e-5] \
                          [steps 0.0006 0.003 5e-5]]]
writeLoop pinching4-loop.txt [concat $loading $unloading $reloading]

lassign [at $loading 0.001] stress tangent
checkNear "first point" $stress 100.0
lassign [at $loading 0.003] stress tangent
checkNear "125 at 0.003" $stress 125.0
checkNear "second slope" $tangent 12500.0

lassign [at $unloading 0.002] stress tangent
checkNear "elastic unloading" $stress 25.0 1e-9
checkNear "unloading slope" $tangent 1e5
lassign [at $unloading 0.00175] stress
checkNear "zero force" $stress 0.0 1e-9
lassign [at $unloading -0.0002] stress tangent
checkNear "negative pinching point" $stress -25.0 1e-9
checkNear "pinched slope" $tangent [expr {25.0 / 0.00195}] 1e-9
lassign [at $unloading -0.001] stress
checkNear "back on the backbone" $stress -100.0 1e-9
lassign [at $unloading -0.003] stress
checkNear "negative peak" $stress -125.0 1e-9

lassign [at $reloading -0.00175] stress
checkNear "zero force on reloading" $stress 0.0 1e-9
lassign [at $reloading 0.0006] stress
checkNear "positive pinching point" $stress 31.25 1e-9
lassign [at $reloading 0.003] stress
checkNear "reloading aims at the peak" $stress 125.0 1e-9
file delete pinching4-loop.txt
