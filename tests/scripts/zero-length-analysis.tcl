# A zero-length spring in a rotated frame, analysed from a script.
#
# By hand: local x = (1, 1)/sqrt2 carries Elastic 1000, local y = (-1, 1)/sqrt2
# Elastic 2000, so node 2 has K = 1000 x x' + 2000 y y' = [[1500, -500],
# [-500, 1500]], and Fx = 10 moves it K^-1 (10, 0) = (0.0075, 0.0025).
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) analysis-support.tcl]

model basic -ndm 2 -ndf 2
node 1 0 0
node 2 0 0
fix 1 1 1
uniaxialMaterial Elastic 1 1000
uniaxialMaterial Elastic 2 2000
element zeroLength 1 1 2 -mat 1 2 -dir 1 2 -orient 1 1 0 -1 1 0
pattern Plain 1 Linear {
    load 2 10.0 0.0
}
staticAnalysis 1.0
check "analysis" [analyze 1] 0
checkNear "ux" [nodeDisp 2 1] 0.0075 1e-12
checkNear "uy" [nodeDisp 2 2] 0.0025 1e-12
