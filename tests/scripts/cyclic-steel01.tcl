# Steel01 (fy 60, E0 30000, b 0.02, no isotropic hardening) through one full
# cycle between strains +-0.004, checked at its defining points.
#
# By hand: yield strain fy/E0 = 0.002. The hardening lines are
# stress = b E0 strain +- fy (1 - b) = 600 strain +- 58.8. Loading to 0.004
# reaches 600 * 0.004 + 58.8 = 61.2; unloading runs with E0 along
# stress = 61.2 + 30000 (strain - 0.004) and meets the lower line where
# 29400 strain = 0: strain 0, stress -58.8 (an elastic range of 2 fy). The
# lower line gives -61.2 at -0.004, and reloading meets the upper line again
# at strain 0 with 58.8.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) tester-support.tcl]

model TestUniaxial
uniaxialMaterial Steel01 1 60 30000 0.02
uniaxialTest 1

set loading [drive [path 1e-4 0.002 0.004]]
set unloading [drive [concat [steps 0.004 0.003 1e-4] [steps 0.003 0.0 1e-4] \
                          [steps 0.0 -0.004 1e-4]]]
set reloading [drive [concat [steps -0.004 0.0 1e-4] [steps 0.0 0.004 1e-4]]]
writeLoop steel01-loop.txt [concat $loading $unloading $reloading]

lassign [at $loading 0.002] stress
checkNear "yield" $stress 60.0
lassign [at $loading 0.004] stress tangent
checkNear "peak" $stress 61.2
checkNear "hardening tangent" $tangent 600.0

lassign [at $unloading 0.003] stress tangent
checkNear "unloading" $stress 31.2
checkNear "unloading tangent" $tangent 30000.0
lassign [at $unloading 0.0] stress
checkNear "reversed yield" $stress -58.8
lassign [at $unloading -0.004] stress tangent
checkNear "negative peak" $stress -61.2
checkNear "negative hardening tangent" $tangent 600.0

lassign [at $reloading 0.0] stress
checkNear "yield on reloading" $stress 58.8
lassign [at $reloading 0.004] stress
checkNear "back at the peak" $stress 61.2

# The loop file holds every step as "strain stress".
set f [open steel01-loop.txt]
set lines [split [string trim [read $f]] "\n"]
close $f
check "loop lines" [llength $lines] [expr {[llength $loading] + [llength $unloading] + [llength $reloading]}]
check "first loop line" [lindex $lines 0] "0.0001 3.0000000000e+00"
file delete steel01-loop.txt
