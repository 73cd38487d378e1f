# Soils analysed from a script: a quad of clay in simple shear (elastic in
# stage 0, its modulus changed by updateParameter, its strength in stage 1),
# and the liquefiable p-y spring beside two quads of porous soil, which in
# stage 0 is the p-y spring itself.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# One unit quad, bottom fixed, the top nodes tied and held vertically: a
# horizontal force F on the top is a uniform shear stress tau = F, and the
# top moves gamma = tau / G.
proc shearQuad {} {
    wipe
    model basic -ndm 2 -ndf 2
    # G 1e4, K 3e4, cohesion 20, peak shear strain 0.1, no friction.
    nDMaterial PressureIndependMultiYield 1 2 0.0 1.0e4 3.0e4 20.0 0.1 0.0 100.0 0.0 10
    node 1 0.0 0.0
    node 2 1.0 0.0
    node 3 1.0 1.0
    node 4 0.0 1.0
    fix 1 1 1
    fix 2 1 1
    fix 3 0 1
    fix 4 0 1
    equalDOF 3 4 1
    element quad 1 1 2 3 4 1.0 PlaneStrain 1
    pattern Plain 1 Linear {
        load 3 5.0 0.0
        load 4 5.0 0.0
    }
    constraints Transformation
    numberer RCM
    system BandGeneral
    test NormDispIncr 1e-12 50
    algorithm Newton
}

shearQuad
integrator LoadControl 1.0
analysis Static
check "stage 0: analyze" [analyze 1] 0
checkNear "stage 0: gamma = tau / G" [nodeDisp 3 1] [expr {10.0 / 1.0e4}] 1e-12
# Twice the modulus: the next 10 of shear stress takes half the strain.
check "updateParameter -refG" [updateParameter -material 1 -refG 2.0e4] ""
check "stage 0 again: analyze" [analyze 1] 0
checkNear "stage 0: 2 tau after -refG" [nodeDisp 3 1] [expr {1.0e-3 + 10.0 / 2.0e4}] 1e-12

# Stage 1, pushed far past the peak strain: the load factor is the shear
# stress, which saturates at sqrt(3/2) c on the outermost surface. A soft
# spring beside the quad keeps the stiffness from vanishing there; its force
# k u is taken off.
shearQuad
uniaxialMaterial Elastic 2 1.0
node 5 1.0 1.0
fix 5 1 1
element zeroLength 2 5 3 -mat 2 -dir 1
updateMaterialStage -material 1 -stage 1
integrator DisplacementControl 3 1 0.005
analysis Static
check "stage 1: analyze" [analyze 60] 0
set tau [expr {10.0 * [getTime] - 1.0 * [nodeDisp 3 1]}]
checkNear "stage 1: strength sqrt(3/2) c" $tau [expr {sqrt(1.5) * 20.0}] 1e-6

# PyLiq1 and PySimple1 side by side under the same cyclic force: in stage 0
# they move alike. The quads beside PyLiq1 are of porous soil, unloaded.
wipe
model basic -ndm 2 -ndf 2
nDMaterial PressureIndependMultiYield 1 2 1.8 1.0e4 3.0e4 20.0 0.1
nDMaterial FluidSolidPorous 2 2 1 2.2e6
for {set i 0} {$i < 6} {incr i} {
    node [expr {$i + 1}] [expr {$i % 3}] [expr {$i / 3}]
    fix [expr {$i + 1}] 1 1
}
element quad 1 1 2 5 4 1.0 PlaneStrain 2
element quad 2 2 3 6 5 1.0 PlaneStrain 2
uniaxialMaterial PyLiq1 7 1 10.0 0.01 0.3 0.0 1.0 1 2
uniaxialMaterial PySimple1 8 1 10.0 0.01 0.3
node 10 5.0 0.0
node 11 5.0 0.0
node 12 6.0 0.0
node 13 6.0 0.0
fix 10 1 1
fix 12 1 1
fix 11 0 1
fix 13 0 1
element zeroLength 3 10 11 -mat 7 -dir 1
element zeroLength 4 12 13 -mat 8 -dir 1
pattern Plain 1 Linear {
    load 11 1.0 0.0
    load 13 1.0 0.0
}
constraints Plain
numberer RCM
system BandGeneral
test NormDispIncr 1e-12 50
algorithm Newton
set largest 0.0
foreach {increment steps} {0.5 12 -0.5 24 0.5 20} {
    integrator LoadControl $increment
    analysis Static
    for {set i 0} {$i < $steps} {incr i} {
        check "springs: analyze" [analyze 1] 0
        checkNear "PyLiq1 moves as PySimple1 at [getTime]" [nodeDisp 11 1] [nodeDisp 13 1] 1e-14
        set largest [expr {max($largest, abs([nodeDisp 11 1]))}]
    }
}
if {!($largest > 0.01)} {
    error "the springs were expected to be loaded past y50: $largest"
}
# Switched to stage 1 with no confinement in the quads, the spring has no
# excess pore-pressure ratio to take: the step fails and the model stays.
updateMaterialStage -material 2 -stage 1
updateMaterialStage -material 7 -stage 1
if {[analyze 1] >= 0} {
    error "the step without confinement in the soil was expected to fail"
}
updateMaterialStage -material 7 -stage 0
check "back in stage 0" [analyze 1] 0
