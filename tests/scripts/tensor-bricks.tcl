# The tensor bricks and the template elasto-plastic material from a script:
# a unit cube under uniaxial stress and under its own weight, von Mises and
# Drucker-Prager cubes past yield, and the refusals of the nDMaterial
# Template3Dep and brick element commands.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# The unit cube in the bricks' node order: 1 to 4 round the top face
# (z = 1) counterclockwise seen from above, 5 to 8 below them; rollers on
# x = 0, y = 0 and z = 0.
proc unitCube {ndf} {
    set corners {{1 1 1} {0 1 1} {0 0 1} {1 0 1} {1 1 0} {0 1 0} {0 0 0} {1 0 0}}
    set tag 1
    foreach c $corners {
        node $tag {*}$c
        lassign $c x y z
        set fixes [lrepeat $ndf 0]
        if {$x == 0} { lset fixes 0 1 }
        if {$y == 0} { lset fixes 1 1 }
        if {$z == 0} { lset fixes 2 1 }
        fix $tag {*}$fixes
        incr tag
    }
}

proc staticNewton {steps} {
    constraints Plain
    system BandGeneral
    numberer RCM
    test NormDispIncr 1e-12 20
    algorithm Newton
    integrator LoadControl [expr {1.0 / $steps}]
    analysis Static
}

# Uniaxial stress 1 in E = 1000, v = 0.25: 1e-3 along z, -2.5e-4 across.
wipe
model basic -ndm 3 -ndf 3
unitCube 3
nDMaterial ElasticIsotropic3D 1 1000.0 0.25
element Brick8N 1 1 2 3 4 5 6 7 8 1 0.0 0.0 0.0 0.0
pattern Plain 1 Linear {
    foreach n {1 2 3 4} { load $n 0 0 0.25 }
}
staticNewton 1
check "uniaxial: analyze" [analyze 1] 0
checkNear "uniaxial: axial" [nodeDisp 1 3] 1e-3 1e-14
checkNear "uniaxial: lateral x" [nodeDisp 1 1] -2.5e-4 1e-14
checkNear "uniaxial: lateral y" [nodeDisp 4 1] -2.5e-4 1e-14

# A column under its own weight, v = 0 (a bar): a linear element gives
# the exact top displacement -rho g H^2 / (2 E).
wipe
model basic -ndm 3 -ndf 3
unitCube 3
nDMaterial ElasticIsotropic3D 1 1000.0 0.0
element Brick8N 1 1 2 3 4 5 6 7 8 1 0.0 0.0 -9.81 1.8
pattern Plain 1 Constant {
    eleLoad -ele 1 -type -BrickW
}
staticNewton 1
check "self-weight: analyze" [analyze 1] 0
checkNear "self-weight: top" [nodeDisp 1 3] [expr {-1.8 * 9.81 / (2 * 1000.0)}] 1e-14

# Von Mises (k = 5, linear hardening a = 100, E = 1000) in tension under
# load control: elastic up to 5, then the slope E a / (E + a). The
# reference pressure 0.5 keeps the pressure-dependent modulus at Eo. (The
# tensor library's deviator takes a third as 0.333333333: to 1e-9.)
wipe
model basic -ndm 3 -ndf 3
unitCube 3
nDMaterial Template3Dep 1 -YS {-VM} -PS {-VM} -ELS1 {-Leq 100} \
    -EPS {1000 1000 0.25 0.0 -NOS 1 5.0 -p_ref 0.5}
element Brick8N 1 1 2 3 4 5 6 7 8 1 0.0 0.0 0.0 0.0
pattern Plain 1 Linear {
    foreach n {1 2 3 4} { load $n 0 0 [expr {0.25 * 8.0}] }
}
staticNewton 8
for {set step 1} {$step <= 8} {incr step} {
    check "von Mises step $step" [analyze 1] 0
    set sigma [expr {1.0 * $step}]
    if {$sigma <= 5.0} {
        set expected [expr {$sigma / 1000.0}]
    } else {
        set expected [expr {0.005 + ($sigma - 5.0) * (1000.0 + 100.0) / (1000.0 * 100.0)}]
    }
    checkNear "von Mises strain at $sigma" [nodeDisp 1 3] $expected 1e-9
}

# Drucker-Prager (alpha 0.1, k 10) without hardening, pushed down by
# displacement control: the stress plateaus at 10 / (1/sqrt(3) - 0.1) =
# 20.949. On the plateau the cube alone has no stiffness along the load,
# which the solver rightly refuses as singular: a weak vertical bar beside
# it (EA 0.1 over the unit height, so that it carries exactly 0.1 times the
# axial strain and nothing across) keeps the system solvable, and its share
# is taken off the load.
wipe
model basic -ndm 3 -ndf 3
unitCube 3
nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP 0.1} \
    -EPS {1000 1000 0.25 0.0 -NOS 2 0.1 10.0 -p_ref 0.5}
uniaxialMaterial Elastic 2 0.1
element Brick8N 1 1 2 3 4 5 6 7 8 1 0.0 0.0 0.0 0.0
element truss 2 1 5 1.0 2
foreach n {2 3 4} { equalDOF 1 $n 3 }
pattern Plain 1 Linear {
    foreach n {1 2 3 4} { load $n 0 0 -0.25 }
}
constraints Transformation
system BandGeneral
numberer RCM
test NormDispIncr 1e-12 20
algorithm Newton
integrator DisplacementControl 1 3 -0.002
analysis Static
check "Drucker-Prager: analyze" [analyze 30] 0
# (getTime answers with eight digits.)
set plateau [expr {[getTime] - 0.1 * -[nodeDisp 1 3]}]
checkNear "Drucker-Prager plateau" $plateau [expr {10.0 / (1.0 / sqrt(3.0) - 0.1)}] 1e-7
checkNear "Drucker-Prager plateau, as published" $plateau 20.949 3e-5

# A 20-node unit cube under uniaxial stress: the consistent loads of a
# serendipity face are -1/12 at its corners and 1/3 at its mid-edge nodes.
wipe
model basic -ndm 3 -ndf 3
set natural {{1 1 1} {-1 1 1} {-1 -1 1} {1 -1 1} {1 1 -1} {-1 1 -1} {-1 -1 -1} {1 -1 -1}
    {0 1 1} {-1 0 1} {0 -1 1} {1 0 1} {0 1 -1} {-1 0 -1} {0 -1 -1} {1 0 -1}
    {1 1 0} {-1 1 0} {-1 -1 0} {1 -1 0}}
set tag 1
foreach rst $natural {
    lassign $rst r s t
    set x [expr {(1 + $r) / 2.0}]
    set y [expr {(1 + $s) / 2.0}]
    set z [expr {(1 + $t) / 2.0}]
    node $tag $x $y $z
    fix $tag [expr {$x == 0}] [expr {$y == 0}] [expr {$z == 0}]
    set top($tag) [expr {$z == 1.0}]
    incr tag
}
nDMaterial ElasticIsotropic3D 1 1000.0 0.25
element Brick20N 1 {*}[lrange {1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20} 0 end] 1 \
    0.0 0.0 0.0 0.0
pattern Plain 1 Linear {
    for {set n 1} {$n <= 20} {incr n} {
        if {$top($n)} { load $n 0 0 [expr {$n <= 8 ? -1.0 / 12 : 1.0 / 3}] }
    }
}
staticNewton 1
check "20-node: analyze" [analyze 1] 0
checkNear "20-node: axial" [nodeDisp 1 3] 1e-3 1e-14
checkNear "20-node: lateral" [nodeDisp 9 2] -2.5e-4 1e-14

# ------------------------------------------------------------- refusals
wipe
model basic -ndm 3 -ndf 3
unitCube 3
nDMaterial ElasticIsotropic3D 1 1000.0 0.25

checkMessage "Template3Dep: bad tag" {nDMaterial Template3Dep x -YS {-VM}} \
    "nDMaterial Templated3Dep - invalid tag x\n"
checkMessage "Template3Dep: unknown option" \
    {nDMaterial Template3Dep 2 -YS {-VM} -XX {1}} \
    "nDMaterial Templated3Dep - don't understand -XX\n"
checkMessage "Template3Dep: four state numbers only" \
    {nDMaterial Template3Dep 2 -YS {-DP} -PS {-DP 0.1} -EPS {2000 1800 0.3 1.8}} \
    "nDMaterial Templated3Dep - could not create an EPS from2000 1800 0.3 1.8\nWARNING count not create nDMaterial: Template3Dep"
checkMessage "Template3Dep: second law without the first" \
    {nDMaterial Template3Dep 2 -YS {-VM} -PS {-VM} -EPS {1 1 0.3 0 -NOS 2 5 1} -ELS2 {-Leq 1.0}} \
    "invalid number of args used to create a Template3Dep material\n"
checkMessage "Template3Dep: Cam Clay slope not a number" \
    {nDMaterial Template3Dep 2 -YS {-CC abc} -PS {-CC} -EPS {1 1 0.3 0 -NOS 1 100}} \
    "invalid M: argv\[1\] for -PS CamClay M\nnDMaterial Templated3Dep - could not create a YS from-CC abc\n"
checkMessage "Template3Dep: bad stress" \
    {nDMaterial Template3Dep 2 -YS {-VM} -PS {-VM} -EPS {1 1 0.3 0 -stressP 1 0 0 0 x 0 0 0 1}} \
    "nDMaterial Templated3Dep -EPS - invalid stress tensor: need nine components -stressP\n"
checkMessage "Template3Dep: short tensor list" \
    {nDMaterial Template3Dep 2 -YS {-VM} -PS {-VM} -EPS {1 1 0.3 0 -PstrainP {1 2 3}}} \
    "nDMaterial Templated3Dep -EPS - invalid Pstrainp 1 2 3\n"
checkMessage "Template3Dep: bad sand option" \
    {nDMaterial Template3Dep 2 -YS {-MD} -PS {-MD} -EPS {1 1 0.3 0 -NOS 2 0.05 0 -NOD 3} \
         -ELT1 {-NLEijMD -Me y}} \
    "nDMaterial Templated3Dep -EPS - invalid Me y\n"
checkMessage "Template3Dep: more than four variables" \
    {nDMaterial Template3Dep 2 -YS {-VM} -PS {-VM} -EPS {1 1 0.3 0 -NOS 5 1 2 3 4 5}} \
    "at most 4 scalar hardening variables, not 5"
checkMessage "Template3Dep: a law for a variable the state lacks" \
    {nDMaterial Template3Dep 2 -YS {-VM} -PS {-VM} -EPS {1 1 0.3 0 -NOS 1 5} -ELT1 {-Linear 1}} \
    "too few for its tensorial law 1"
# Every part a script can name builds.
check "Template3Dep: a full set of parts" [nDMaterial Template3Dep 3 -YS {-RMC01} -PS {-RMC01} \
    -EPS {1000 1000 0.3 0 -NOS 4 30 5 1 1 -NOD 4 -e 0.7 -ec 0.72 -lambda 0.03 -p_ref 50 -a 0.6} \
    -ELS1 {-Leq 1} -ELS2 {-NLp 0.7 0.2 0.05} -ELS3 {-Leq} -ELS4 {-NLp} \
    -ELT1 {-NLEijMD -Mc 1.2} -ELT2 {-Linear 2} -ELT3 {-linear} -ELT4 {-Linear 0}] ""
check "Template3Dep: the sand model" [nDMaterial Template3Dep 4 -YS {-MD} -PS {-MD} \
    -EPS {1000 1000 0.3 0 -stressp -100 0 0 0 -100 0 0 0 -100 -NOS 2 0.05 0 -NOD 3} \
    -ELT1 {-MD -ho 1000}] ""
check "Template3Dep: the tag is now taken" [catch {nDMaterial ElasticIsotropic3D 4 1.0 0.3}] 1

checkMessage "Brick8N: too few words" {element Brick8N 1 1 2 3 4 5 6 7 8 1 0 0 -9.81} \
    "command: element Brick8N - insufficient args - want: element Brick8N eleTag? node1? node2? .. node8? matTag? bforce1? bforce2? bforce3? massDensity?\n"
checkMessage "Brick8N: no material" {element Brick8N 1 1 2 3 4 5 6 7 8 99 0 0 0 1.8} \
    "command: element Brick8N 1 - no NDMaterial with tag 99exists\n"
checkMessage "Brick8N: bad node" {element Brick8N 1 1 2 x 4 5 6 7 8 1 0 0 0 1.8} \
    "command: element Brick8N 1 - invalid integer tag x\n"
checkMessage "Brick8N: missing node" {element Brick8N 1 1 2 3 4 5 6 7 18 1 0 0 0 1.8} \
    "command: element Brick8N 1 - node 18 does not exist\n"
checkMessage "Brick8N_u_p_U: nodes with three dofs" \
    {element Brick8N_u_p_U 1 1 2 3 4 5 6 7 8 1 0 0 0 0.4 1 2.7 1 1e-3 1e-3 1e-3 1e7 2.2e6} \
    "command: element Brick8_u_p_U 1 - node 1 has 3 dofs, the element needs 7\n"
checkMessage "Brick8N: inside out" {element Brick8N 1 5 6 7 8 1 2 3 4 1 0 0 0 1.8} \
    "EightNodeBrick (tag: 1): the Jacobian is not positive at Gauss point 1; the element needs nodes 1 to 4 counterclockwise"
checkMessage "Brick8N: no tensor form" {
    nDMaterial ElasticIsotropic 5 1000.0 0.3
    element Brick8N 1 1 2 3 4 5 6 7 8 5 0 0 0 1.8
} "has no three-dimensional tensor form for this element"
checkMessage "Brick20N: bad density" \
    {element Brick20N 1 1 2 3 4 5 6 7 8 1 2 3 4 5 6 7 8 1 2 3 4 1 0 0 0 rho} \
    "command: element Brick20N 1- invalid massDensity rho\n"
checkMessage "Brick8N_u_p_U: too few words" {element Brick8N_u_p_U 1 1 2 3 4 5 6 7 8 1} \
    "command: element Brick8_u_p_U - insufficient args - want %s"
checkMessage "Brick20N_u_p_U: bad solid bulk modulus" \
    {element Brick20N_u_p_U 1 1 2 3 4 5 6 7 8 1 2 3 4 5 6 7 8 1 2 3 4 1 0 0 0 0.4 1 2.7 1 1e-3 1e-3 1e-3 K 2.2e6} \
    "command: element Brick20N_u_p_U 1  - invalid bulk modulus of solid K\n"
# A surface that reads a variable its state lacks is made, and fails the
# analysis that uses it.
checkMessage "Template3Dep: a Drucker-Prager cone without its constants" {
    nDMaterial Template3Dep 6 -YS {-DP} -PS {-DP 0.1} -EPS {2000 1800 0.3 1.8 -e 0.7}
    element Brick8N 2 1 2 3 4 5 6 7 8 6 0 0 0 1.8
    pattern Plain 1 Linear { load 1 0 0 1.0 }
    staticNewton 1
    analyze 1
} "the state of material 6 has 0 scalar and 0 tensorial hardening variables, too few for its yield surface" 0
check "the failed analysis" [analyze 1] -3
remove element 2
remove loadPattern 1
wipeAnalysis

# After the refusals the model takes the element with the same tag.
check "Brick8N after the refusals" [element Brick8N 1 1 2 3 4 5 6 7 8 1 0 0 0 1.8] ""
checkMessage "Brick8N: a second element 1" {element Brick8N 1 1 2 3 4 5 6 7 8 1 0 0 0 1.8} \
    "command: element Brick8N 1- could not add ele to domain\n"
