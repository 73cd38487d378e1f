# Bouc-Wen with alpha 0, ko 10, n 1, gamma = beta = 0.5, Ao 1 and no
# degradation, loaded to strain 3, unloaded to -3 and reloaded, checked
# against the closed form of its loop.
#
# By hand: stress = ko z with dz/dstrain = A - |z| (gamma + beta sgn(dstrain z)).
# Loading (z > 0): dz = (1 - z) dstrain, so stress = 10 (1 - e^-strain).
# Unloading from z > 0: gamma - beta = 0, so dz = dstrain: a straight line of
# slope ko A = 10 down to zero force at strain 3 - z(3). Beyond it (z < 0,
# still decreasing) dz = (1 + z) dstrain: stress = -10 (1 - e^-(s0 - strain))
# with s0 that zero-force strain; the loop's strength is ko A / (gamma + beta)
# = 10 either way. The model solves each step's equation implicitly, so the
# small steps of 0.001 stay within a few parts in ten thousand of the closed
# form.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) tester-support.tcl]

model TestUniaxial
uniaxialMaterial BoucWen 1 0 10 1 0.5 0.5 1 0 0 0
uniaxialTest 1
checkNear "initial tangent" [tangUniaxialTest] 10.0

set loading [drive [path 1e-3 0.5 1.0 2.0 3.0]]
set peak [lindex [at $loading 3.0] 0]
set zeroForce [expr {3.0 - $peak / 10.0}]
set unloading [drive [concat [steps 3.0 2.5 1e-3] [steps 2.5 [expr {$zeroForce - 1.0}] 1e-3] \
                          [steps [expr {$zeroForce - 1.0}] -3.0 1e-3]]]
set reloading [drive [steps -3.0 3.0 1e-3]]
writeLoop boucwen-loop.txt [concat $loading $unloading $reloading]

foreach strain {0.5 1.0 2.0 3.0} {
    lassign [at $loading $strain] stress
    checkNear "loading at $strain" $stress [expr {10.0 * (1.0 - exp(-$strain))}] 5e-4
}
lassign [at $loading 3.0] stress tangent
checkNear "tangent at the peak" $tangent [expr {10.0 * exp(-3.0)}] 2e-3

lassign [at $unloading 2.5] stress tangent
checkNear "straight unloading" $stress [expr {$peak - 5.0}] 1e-7
checkNear "unloading slope" $tangent 10.0 1e-7
lassign [at $unloading [expr {$zeroForce - 1.0}]] stress
checkNear "one unit past zero force" $stress [expr {-10.0 * (1.0 - exp(-1.0))}] 2e-3
lassign [at $unloading -3.0] stress
set negativePeak $stress
checkNear "towards the strength" $stress [expr {-10.0 * (1.0 - exp(-($zeroForce + 3.0)))}] 2e-3

# Reloading mirrors the unloading branch from the negative peak.
set last [lindex $reloading end]
check "reloaded to 3" [lindex $last 0] 3.0
lassign [lindex $reloading 499] strain stress tangent
checkNear "straight reloading" $stress [expr {$negativePeak + 10.0 * ($strain + 3.0)}] 1e-7
checkNear "reloading slope" $tangent 10.0 1e-7
set zeroForceUp [expr {-3.0 - $negativePeak / 10.0}]
checkNear "back towards the strength" [lindex $last 1] \
    [expr {10.0 * (1.0 - exp(-(3.0 - $zeroForceUp)))}] 2e-3
file delete boucwen-loop.txt
