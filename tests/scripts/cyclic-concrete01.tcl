# Concrete01 (fpc -5, epsc0 -0.002, fpcu -1, epscu -0.006) loaded into the
# descending branch, unloaded into tension and reloaded, checked at the
# points of its Kent-Scott-Park envelope and Karsan-Jirsa unloading rule.
#
# By hand: Ei = 2 fpc / epsc0 = 5000. The parabola gives
# fpc (2 h - h^2), h = strain / epsc0: -3.75 at -0.001 (tangent
# Ei (1 - h) = 2500) and fpc = -5 at epsc0. The descending
# branch has slope (fpc - fpcu) / (epsc0 - epscu) = -1000: -3 at -0.004.
# Unloading from -0.004: h = 2, r = 0.707 (h - 2) + 0.834 = 0.834, end strain
# r epsc0 = -0.001668; d1 = -0.004 + 0.001668 = -0.002332 is below
# stress / Ei = -0.0006, so the unloading slope is -3 / -0.002332 =
# 1286.4494... Zero stress from the end strain on, also in tension.
# Reloading follows the same line back to the envelope, which then goes on:
# -2 at -0.005, and the residual fpcu = -1 beyond epscu.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) tester-support.tcl]

model TestUniaxial
uniaxialMaterial Concrete01 1 -5 -0.002 -1 -0.006
uniaxialTest 1
checkNear "initial tangent" [tangUniaxialTest] 5000.0

set loading [drive [path 5e-5 -0.001 -0.002 -0.004]]
set unloading [drive [concat [steps -0.004 -0.003 5e-5] [steps -0.003 -0.001668 5e-5] \
                          [steps -0.001668 0.001 5e-5]]]
set reloading [drive [concat [steps 0.001 -0.003 5e-5] [steps -0.003 -0.005 5e-5] \
                          [steps -0.005 -0.008 5e-5]]]
writeLoop concrete01-loop.txt [concat $loading $unloading $reloading]

lassign [at $loading -0.001] stress tangent
checkNear "parabola" $stress -3.75
checkNear "parabola tangent" $tangent 2500.0
# At exactly epsc0 the descending branch's rule applies (its tangent), so
# only the stress is checked there.
lassign [at $loading -0.002] stress
checkNear "peak" $stress -5.0
lassign [at $loading -0.004] stress tangent
checkNear "descending branch" $stress -3.0
checkNear "descending tangent" $tangent -1000.0

set slope [expr {-3.0 / (-0.004 + 0.001668)}]
lassign [at $unloading -0.003] stress tangent
checkNear "unloading" $stress [expr {-3.0 + $slope * 0.001}]
checkNear "degraded unloading slope" $tangent $slope
lassign [at $unloading -0.001668] stress
checkNear "zero at the end strain" $stress 0.0 1e-9
lassign [at $unloading 0.001] stress tangent
check "no tension" [list $stress $tangent] {0.0000000000e+00 0.0000000000e+00}

lassign [at $reloading -0.003] stress tangent
checkNear "reloading on the unloading line" $stress [expr {-3.0 + $slope * 0.001}]
checkNear "reloading slope" $tangent $slope
lassign [at $reloading -0.005] stress
checkNear "back on the envelope" $stress -2.0
lassign [at $reloading -0.008] stress tangent
checkNear "residual" $stress -1.0
checkNear "residual tangent" $tangent 0.0
file delete concrete01-loop.txt
