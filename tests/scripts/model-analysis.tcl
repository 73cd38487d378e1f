# Truss models built and analysed from a script, with a recorder file, a
# bar past yield and a spatial pyramid, against hand solutions.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) analysis-support.tcl]

# The symmetric two-bar truss: nodes (0,0) and (6,0) pinned, (3,4) free,
# E 100, A 2, a load of -10 down at node 3. Each bar is 5 long with
# k = E A / L = 40 and cosines (+-0.6, 0.8), so node 3 has the vertical
# stiffness 2 k 0.8^2 = 51.2 and moves -10 / 51.2 = -0.1953125; in ten
# steps of 0.1 a tenth of that each step.
model basic -ndm 2 -ndf 2
node 1 0 0
node 2 6 0
node 3 3 4
fix 1 1 1
fix 2 1 1
uniaxialMaterial Elastic 1 100
element truss 1 1 3 2.0 1
element truss 2 2 3 2.0 1
pattern Plain 1 Linear {
    load 3 0.0 -10.0
}
recorder Node -file truss-analysis-disp.out -time -node 3 -dof 1 2 disp
staticAnalysis 0.1
check "ten steps" [analyze 10] 0
checkNear "node 3 down" [nodeDisp 3 2] -0.1953125 1e-12
checkNear "node 3 across" [nodeDisp 3 1] 0.0 1e-12

set lines [fileLines truss-analysis-disp.out]
check "one line per step" [llength $lines] 10
for {set step 1} {$step <= 10} {incr step} {
    lassign [lindex $lines [expr {$step - 1}]] time ux uy
    checkNear "time of step $step" $time [expr {0.1 * $step}] 1e-12
    checkNear "ux of step $step" $ux 0.0 1e-12
    checkNear "uy of step $step" $uy [expr {-0.01953125 * $step}] 1e-12
}
wipe
file delete truss-analysis-disp.out

# A Steel01 bar (fy 60, E 30000, b 0.02), length 1, area 1, pulled by 60.6:
# strain 0.002 + 0.6 / (0.02 * 30000) = 0.003. Taking the load off unloads
# it elastically by 60.6 / 30000: the bar keeps 0.003 - 0.00202 of plastic
# elongation.
model basic -ndm 1 -ndf 1
node 1 0
node 2 1
fix 1 1
uniaxialMaterial Steel01 1 60 30000 0.02
element truss 1 1 2 1.0 1
pattern Plain 1 Linear {
    load 2 60.6
}
staticAnalysis 1.0
check "loaded" [analyze 1] 0
checkNear "elongation under load" [nodeDisp 2 1] 0.003 1e-12
wipeAnalysis
staticAnalysis -1.0
check "unloaded" [analyze 1] 0
checkNear "plastic elongation" [nodeDisp 2 1] [expr {0.003 - 60.6 / 30000.0}] 1e-12
wipe

# A square pyramid of four bars from (+-3, 0, 0) and (0, +-3, 0) to the apex
# (0, 0, 4): each bar 5 long, k = 40, sin = 0.8. Vertically 4 k 0.8^2 =
# 102.4; along x only the two bars in the x-z plane work, 2 k 0.6^2 = 28.8;
# the directions do not couple. Under (10, 0, -10) the apex moves
# (10 / 28.8, 0, -10 / 102.4).
model basic -ndm 3 -ndf 3
node 1 3 0 0
node 2 -3 0 0
node 3 0 3 0
node 4 0 -3 0
node 5 0 0 4
uniaxialMaterial Elastic 1 100
foreach n {1 2 3 4} {
    fix $n 1 1 1
    element truss $n $n 5 2.0 1
}
pattern Plain 1 Linear {
    load 5 10.0 0.0 -10.0
}
staticAnalysis 1.0
check "pyramid" [analyze 1] 0
checkNear "apex x" [nodeDisp 5 1] [expr {10.0 / 28.8}] 1e-12
checkNear "apex y" [nodeDisp 5 2] 0.0 1e-12
checkNear "apex z" [nodeDisp 5 3] [expr {-10.0 / 102.4}] 1e-12
