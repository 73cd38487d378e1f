# Yield-surface sections and beams and the geometrically nonlinear elastic
# beam in analyses, against the closed forms of plastic and second-order
# analysis.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc checkRelative {what got expected tol} {
    checkNear $what $got $expected [expr {$tol * max(abs($expected), 1e-300)}]
}

proc staticAnalysis {step {iterations 100}} {
    system BandGeneral
    numberer Plain
    constraints Penalty 1.0e14 1.0e14
    test NormDispIncr 1.0e-10 $iterations
    algorithm Newton
    integrator LoadControl $step
    analysis Static
}

# The x of the Orbison curve at axial force y.
proc orbisonX {y} {
    return [expr {sqrt((1 - 1.15 * $y**2 + 0.15 * $y**6) / (1 + 3.67 * $y**2))}]
}

# ---------------------------------------------------------------- sections
#
# A zero-length yield-surface section (Orbison, capacities 100, E I = 1000)
# between node 1 (fixed) and node 2, bent through a stiff rotational spring
# (k = 1e6) from node 3 whose rotation is imposed: the moment is
# k (theta3 - theta2), the curvature theta2. Hardening Kp = 500 acts in
# series with E I beyond yield: slope 1000 * 500 / 1500.
set k 1.0e6
set EI 1000.0
set Mp 100.0
set slope [expr {$EI * 500.0 / ($EI + 500.0)}]

proc sectionModel {rule {axial 0.0}} {
    wipe
    model basic -ndm 2 -ndf 3
    node 1 0 0
    node 2 0 0
    node 3 0 0
    fix 1 1 1 1
    fix 2 0 1 0
    fix 3 1 1 0
    ysEvolutionModel null 1 1.0 1.0
    plasticMaterial multiLinearKp 1 0 1 500 500
    ysEvolutionModel kinematic2D01 2 0.1 1 1 0.0
    ysEvolutionModel isotropic2D01 3 0.1 1 1
    yieldSurface_BC Orbison2D 1 100 100 $rule
    section YS_Section2D01 1 1000 1 1 1
    element zeroLengthSection 1 1 2 1
    uniaxialMaterial Elastic 2 $::k
    element zeroLength 2 2 3 -mat 2 -dir 6
    if {$axial != 0.0} {
        pattern Plain 1 Linear { load 2 $axial 0 0 }
        staticAnalysis 1.0
        if {[analyze 1] != 0} { error "the axial load was not carried" }
        loadConst -time 0.0
        wipeAnalysis
    }
    pattern Plain 2 Linear { sp 3 3 0.2 }
}

# Steps of the imposed rotation (LoadControl of 0.2 rad); each step's
# {curvature moment}.
proc bend {factor steps} {
    set points {}
    for {set i 0} {$i < $steps} {incr i} {
        if {[analyze 1] != 0} { error "the section step $i failed" }
        set t2 [nodeDisp 2 3]
        lappend points [list $t2 [expr {$::k * ([nodeDisp 3 3] - $t2)}]]
    }
    return $points
}

# Perfectly plastic: M = 1000 kappa up to 100, then 100.
sectionModel 1
staticAnalysis 0.05
foreach p [bend 0.05 20] {
    lassign $p kappa M
    checkNear "plateau at kappa $kappa" $M [expr {min($EI * $kappa, $Mp)}] 1e-5
}

# Half the axial capacity in compression: the plateau is the Orbison curve
# at y = 0.5, 0.61057 Mp.
sectionModel 1 -50.0
staticAnalysis 0.05
set last [lindex [bend 0.05 20] end]
checkNear "the plateau under axial load" [lindex $last 1] [expr {[orbisonX 0.5] * $Mp}] 1e-5
checkNear "the plateau, 61.057" [lindex $last 1] 61.057 1e-4

# Kinematic hardening: yield again in reverse at M_peak - 2 Mp.
sectionModel 2
staticAnalysis 0.05
set up [bend 0.05 20]
lassign [lindex $up end] kappaPeak peak
checkNear "the kinematic peak" $peak [expr {$Mp + $slope * ($kappaPeak - $Mp / $EI)}] 1e-3
staticAnalysis -0.05
set kappaReverse [expr {$kappaPeak - 2 * $Mp / $EI}]
foreach p [bend -0.05 30] {
    lassign $p kappa M
    if {$kappa >= $kappaReverse} {
        set expected [expr {$peak - $EI * ($kappaPeak - $kappa)}]
    } else {
        set expected [expr {$peak - 2 * $Mp - $slope * ($kappaReverse - $kappa)}]
    }
    checkNear "kinematic reversal at kappa $kappa" $M $expected 1e-3
}

# Isotropic hardening: the elastic range has grown to -M_peak.
sectionModel 3
staticAnalysis 0.05
lassign [lindex [bend 0.05 20] end] kappaPeak peak
staticAnalysis -0.05
set kappaReverse [expr {$kappaPeak - 2 * $peak / $EI}]
foreach p [bend -0.05 30] {
    lassign $p kappa M
    if {$kappa >= $kappaReverse} {
        set expected [expr {$peak - $EI * ($kappaPeak - $kappa)}]
    } else {
        set expected [expr {-$peak - $slope * ($kappaReverse - $kappa)}]
    }
    checkNear "isotropic reversal at kappa $kappa" $M $expected 1e-3
}

# A reset forgets the hardening: reversed to -0.08 at once, the fresh
# section is still elastic (M = -80); the hardened one would have yielded
# at -66.7.
sectionModel 2
staticAnalysis 0.05
bend 0.05 20
reset
staticAnalysis -0.4
lassign [lindex [bend -0.4 1] 0] kappa M
checkNear "after reset" $M [expr {$EI * $kappa}] 1e-6
checkNear "after reset, -80" $M -80.0 1e-3

# ------------------------------------------------- elastic2dGNL cantilever
#
# Ten elements of L = 100 along x, E I = 1000: a tip load H across deflects
# H L^3 / 3 E I. With the axial load P = Pcr / 2 = pi^2 E I / 8 L^2 applied
# first, the deflection grows by 3 (tan u - u) / u^3 with u = L sqrt(P / E I)
# = pi / (2 sqrt 2), that is 1.98629.
set L 100.0
set E 1000.0
set I 1.0
set A 100.0
set n 10
set pi [expr {acos(-1.0)}]

proc gnlCantilever {linear} {
    global L E I A n
    wipe
    model basic -ndm 2 -ndf 3
    for {set i 0} {$i <= $n} {incr i} {
        node [expr {$i + 1}] [expr {$i * $L / $n}] 0.0
    }
    fix 1 1 1 1
    for {set i 1} {$i <= $n} {incr i} {
        element elastic2dGNL $i $i [expr {$i + 1}] $A $E $I $linear
    }
}

set H 1.0e-3
set firstOrder [expr {$H * $L**3 / (3 * $E * $I)}]
gnlCantilever 1
pattern Plain 1 Linear { load [expr {$n + 1}] 0.0 $H 0.0 }
staticAnalysis 1.0 20
check "first order" [analyze 1] 0
checkRelative "P L^3 / 3 E I" [nodeDisp [expr {$n + 1}] 2] $firstOrder 1e-9

set P [expr {$pi**2 * $E * $I / (8 * $L**2)}]
gnlCantilever 0
pattern Plain 1 Linear { load [expr {$n + 1}] [expr {-$P}] 0.0 0.0 }
staticAnalysis 1.0 20
check "the axial load" [analyze 1] 0
loadConst -time 0.0
pattern Plain 2 Linear { load [expr {$n + 1}] 0.0 $H 0.0 }
check "the lateral load" [analyze 1] 0
set u [expr {$pi / (2 * sqrt(2.0))}]
set exact [expr {3 * (tan($u) - $u) / $u**3}]
set amplification [expr {[nodeDisp [expr {$n + 1}] 2] / $firstOrder}]
checkRelative "second-order amplification" $amplification $exact 0.01
checkRelative "second-order amplification, 1.98629" $amplification 1.98629 0.01

# ------------------------------------------------ inelastic2dYS01 collapse
#
# Orbison surfaces of plastic moment capX = 1000 and squash load
# capY = 10000 at both ends, stiff members (E I = 1e12) so that the
# second-order moment of the axial load stays negligible. The transverse
# force is read through a spring (k = 1e8) from a node whose displacement
# is imposed.
set capX 1000.0
set capY 10000.0
set kSpring 1.0e8

proc collapseModel {} {
    wipe
    model basic -ndm 2 -ndf 3
    ysEvolutionModel null 1 1.0 1.0
    yieldSurface_BC Orbison2D 1 $::capX $::capY 1
    uniaxialMaterial Elastic 1 $::kSpring
}

# The largest force the spring from node `from` to node `to` reached
# while node `to` was pushed along y to `target` in `steps` steps.
proc push {from to target steps} {
    pattern Plain 9 Linear { sp $to 2 $target }
    staticAnalysis [expr {1.0 / $steps}]
    set force 0.0
    for {set i 0} {$i < $steps} {incr i} {
        if {[analyze 1] != 0} { error "the push failed at step $i" }
        set force [expr {$::kSpring * ([nodeDisp $to 2] - [nodeDisp $from 2])}]
    }
    return $force
}

proc cantilever {axial} {
    collapseModel
    node 1 0 0
    node 2 $::L 0
    node 3 $::L 0
    fix 1 1 1 1
    fix 3 1 0 1
    element inelastic2dYS01 1 1 2 100.0 1.0e12 1.0 1 1 1
    element zeroLength 2 2 3 -mat 1 -dir 2
    if {$axial != 0.0} {
        pattern Plain 1 Linear { load 2 $axial 0 0 }
        staticAnalysis 1.0
        if {[analyze 1] != 0} { error "the axial load was not carried" }
        loadConst -time 0.0
        wipeAnalysis
    }
}

# Elastic tip stiffness 3 E I / L^3 = 3e6: yield at 1000 / 100 = 10 comes
# at a tip displacement of 3.3e-6; pushed to four times that.
cantilever 0.0
checkRelative "cantilever collapse capX / L" [push 2 3 1.4e-5 28] [expr {$capX / $L}] 1e-4

cantilever [expr {-0.5 * $capY}]
checkRelative "cantilever collapse under half the squash load" [push 2 3 1.4e-5 28] \
    [expr {[orbisonX 0.5] * $capX / $L}] 1e-4

# Interaction curves whose balance point lies off zero axial force: at
# N = 0 the capacity is xBal (1 - ((yBal - 0) / (yBal - yNeg))^1.9) below
# the balance point, xBal (1 - (-yBal / (yPos - yBal))^1.6) above it. A
# flexible cantilever (E I = 2.9e6, elastic tip stiffness 8.7) pushed to
# 2.0 at its tip yields in its first step and then carries Mp / L, in
# every step and without disturbing its zero axial force; the tip's lever
# arm shortens by under 1e-3.
foreach {yBal yPos yNeg Mp} [list \
    300 1000 -400 [expr {100 * (1 - pow(300.0 / 700.0, 1.9))}] \
    -300 1000 -1400 [expr {100 * (1 - pow(300.0 / 1300.0, 1.6))}] \
    0 1000 -1000 100.0 \
] {
    collapseModel
    yieldSurface_BC ElTawil2D 2 100 $yBal $yPos $yNeg 1
    node 1 0 0
    node 2 $L 0
    node 3 $L 0
    fix 1 1 1 1
    fix 3 1 0 1
    element inelastic2dYS01 1 1 2 10.0 29000.0 100.0 2 2 1
    element zeroLength 2 2 3 -mat 1 -dir 2
    lassign [messagesOf { set force [push 2 3 2.0 20] }] code result text
    check "balance point at $yBal: the push" $code 0
    check "balance point at $yBal: no imbalance of the axial forces" \
        [string first "oops" $text] -1
    checkRelative "balance point at $yBal: the plateau" $force [expr {$Mp / $L}] 1e-3
}

# Fixed at both ends, span L in two elements, loaded at mid-span: hinges
# at both ends and the middle at 8 capX / L. Elastic mid-span stiffness
# 192 E I / L^3.
collapseModel
node 1 0 0
node 2 [expr {$L / 2}] 0
node 3 $L 0
node 4 [expr {$L / 2}] 0
fix 1 1 1 1
fix 3 1 1 1
fix 4 1 0 1
element inelastic2dYS01 1 1 2 100.0 1.0e12 1.0 1 1 1
element inelastic2dYS01 2 2 3 100.0 1.0e12 1.0 1 1 1
element zeroLength 3 2 4 -mat 1 -dir 2
checkRelative "fixed beam collapse 8 capX / L" [push 2 4 -2.0e-6 40] \
    [expr {-8 * $capX / $L}] 1e-4

# Under load control the cantilever carries 0.99 of its collapse load and
# the analysis fails, saying so, beyond it.
cantilever 0.0
pattern Plain 1 Linear { load 2 0.0 [expr {1.05 * $capX / $L}] 0.0 }
staticAnalysis [expr {0.99 / 1.05 / 10}] 50
check "below collapse" [analyze 10] 0
integrator LoadControl [expr {0.03 / 1.05}]
lassign [messagesOf { analyze 2 }] code result text
if {$result >= 0} { error "beyond collapse the analysis answered $result" }

# The degrading beam: its own factor exp(-power |p / wt|) + minimum of the
# peak plastic rotation p (wt = 1e-7, power = 1) softens its first
# unloading, tip stiffness f 3 E I / L^3 in series with the spring. The
# last word of the command is that minimum: 0 lets the beam degrade, 1
# (the factor is capped at 1) keeps it undamaged.
proc degradingUnloading {minimum} {
    collapseModel
    plasticMaterial null 1
    ysEvolutionModel kinematic2D01 2 0.1 1 1 0.0
    yieldSurface_BC Orbison2D 2 $::capX $::capY 2
    cyclicModel linear 1
    node 1 0 0
    node 2 $::L 0
    node 3 $::L 0
    fix 1 1 1 1
    fix 3 1 0 1
    element inelastic2dYS02 1 1 2 100.0 1.0e12 1.0 2 2 1 1.0e-7 1.0 $minimum
    element zeroLength 2 2 3 -mat 1 -dir 2
    set peak [push 2 3 1.4e-5 28]
    set tip [nodeDisp 2 2]
    set EIbeam 1.0e12
    set hinge [expr {($tip - $::capX * $::L**2 / (3 * $EIbeam)) / $::L}]
    set f [expr {min(1.0, exp(-$hinge / 1.0e-7) + $minimum)}]
    integrator LoadControl [expr {-1.0 / 28}]
    check "unloading the degrading beam, minimum $minimum" [analyze 2] 0
    set drop [expr {$peak - $::kSpring * ([nodeDisp 3 2] - [nodeDisp 2 2])}]
    set stiffness [expr {1.0 / (1.0 / ($f * 3 * $EIbeam / $::L**3) + 1.0 / $::kSpring)}]
    checkRelative "the unloading stiffness, minimum $minimum" $drop \
        [expr {$stiffness * 1.0e-6}] 1e-4
    return $f
}

set f [degradingUnloading 0]
if {$f > 0.5} { error "the degradation did not bite: $f" }
# Undamaged: the elastic tip stiffness 3 E I / L^3 in series with the spring.
degradingUnloading 1
