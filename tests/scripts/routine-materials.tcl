# The routine-family materials through the uniaxial material tester, and a
# routine-backed continuum material in a brick.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

model TestUniaxial

# Menegotto-Pinto steel (fy 60, E 30000, b 0.02, R0 15): at five times the
# yield strain the curve is fy (5 b + 5 (1 - b) / (1 + 5^15)^(1/15)), a hair
# below 64.8, on the hardening slope b E.
uniaxialMaterial Steel2 1 60 30000 0.02
uniaxialTest 1
strainUniaxialTest 0.01
checkNear "Steel2 at 0.01" [stressUniaxialTest] \
    [expr {60 * (0.1 + 4.9 / pow(1 + pow(5, 15), 1.0 / 15))}] 1e-9
checkNear "Steel2 hardening slope" [tangUniaxialTest] 600 1e-6

# Elastic-perfectly plastic, E 200, yield 2: the two families' laws.
uniaxialMaterial Hardening01 2 200 2 0 0
uniaxialTest 2
strainUniaxialTest 0.02
checkNear "Hardening01 plateau" [stressUniaxialTest] 2.0
checkNear "Hardening01 tangent" [tangUniaxialTest] 0.0
uniaxialMaterial Hardening02 3 200 2 0 0
uniaxialTest 3
strainUniaxialTest 0.005
checkNear "Hardening02 elastic" [stressUniaxialTest] 1.0
checkNear "Hardening02 tangent" [tangUniaxialTest] 200.0

# Concrete on its parabola: fpc (2 eta - eta^2) at eta = 1/2.
uniaxialMaterial Concrete1 4 -5 -0.002 -1 -0.006
uniaxialTest 4
strainUniaxialTest -0.001
checkNear "Concrete1 at -0.001" [stressUniaxialTest] -3.75
checkNear "Concrete1 slope" [tangUniaxialTest] 2500.0

# A type of the second family without a routine is refused, and the
# builder goes on.
check "BiLinear refused" [catch {uniaxialMaterial BiLinear 5 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16}] 1
check "tag 5 still free" [catch {uniaxialMaterial Elastic 5 100}] 0

# A J2 routine material in one brick pulled along z on rollers: uniaxial
# stress. K 1000, G 500 give E = 9KG / (3K + G) = 1285.714...; yield at 10,
# Hiso 100 after it: a stress of 12 stretches the unit cube by
# 12 / E + (12 - 10) / 100.
wipe
model basic -ndm 3 -ndf 3
nDMaterial J2Skelm 1 1000 500 10 100
block3D 1 1 1 1 1 stdBrick {1} {1 0 0 0 2 1 0 0 3 1 1 0 4 0 1 0 5 0 0 1 6 1 0 1 7 1 1 1 8 0 1 1}
# The grid numbers x first: node 1 (0,0,0), 2 (1,0,0), 3 (0,1,0), 4
# (1,1,0), then the top face 5 to 8 the same way.
fix 1 1 1 1
fix 2 0 1 1
fix 3 1 0 1
fix 4 0 0 1
pattern Plain 1 Linear {
    foreach n {5 6 7 8} { load $n 0 0 3.0 }
}
system FullGeneral
numberer Plain
constraints Plain
test NormDispIncr 1e-12 30
algorithm Newton
integrator LoadControl 0.25
analysis Static
analyze 4
set E [expr {9.0 * 1000 * 500 / (3 * 1000 + 500)}]
checkNear "J2 brick stretch" [nodeDisp 8 3] [expr {12.0 / $E + 2.0 / 100}] 1e-8
# Sideways the cube contracts by nu times the elastic strain and half the
# plastic one (plastic flow keeps the volume).
set nu [expr {(3.0 * 1000 - 2 * 500) / (2.0 * (3 * 1000 + 500))}]
checkNear "J2 brick contraction" [nodeDisp 8 1] \
    [expr {-$nu * 12.0 / $E - 0.5 * 2.0 / 100}] 1e-8
