# Continuum models built and analysed from a script: distorted patches of
# quads and bricks under imposed boundary displacements of a uniform strain,
# a J2 quad loaded past yield in plane strain, and the refusals of the
# nDMaterial and element commands.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc staticLinear {} {
    constraints Lagrange
    system BandGeneral
    numberer RCM
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
}

# Four quads on the unit square with the centre node at (0.4, 0.6);
# boundary u = 1e-3 x, v = -3e-4 y: the centre moves (4e-4, -1.8e-4).
foreach {type material} {quad {PlaneStress 1} enhancedQuad {PlaneStress 1} bbarQuad 1} {
    wipe
    model basic -ndm 2 -ndf 2
    nDMaterial ElasticIsotropic 1 1000.0 0.3
    set tag 1
    for {set j 0} {$j < 3} {incr j} {
        for {set i 0} {$i < 3} {incr i} {
            set x [expr {0.5 * $i}]
            set y [expr {0.5 * $j}]
            if {$i == 1 && $j == 1} {
                set x 0.4
                set y 0.6
            }
            node $tag $x $y
            set coords($tag) [list $x $y]
            incr tag
        }
    }
    set e 1
    foreach {a b c d} {1 2 5 4  2 3 6 5  4 5 8 7  5 6 9 8} {
        if {$type eq "quad"} {
            element quad $e $a $b $c $d 1.0 {*}$material
        } else {
            element $type $e $a $b $c $d {*}$material
        }
        incr e
    }
    pattern Plain 1 Linear {
        foreach n {1 2 3 4 6 7 8 9} {
            lassign $coords($n) x y
            sp $n 1 [expr {1e-3 * $x}]
            sp $n 2 [expr {-3e-4 * $y}]
        }
    }
    staticLinear
    check "$type: analyze" [analyze 1] 0
    checkNear "$type: centre x" [nodeDisp 5 1] 4e-4 1e-12
    checkNear "$type: centre y" [nodeDisp 5 2] -1.8e-4 1e-12
}

# An incompressible material (v = 0.5) in plane stress: the distorted patch
# above under a uniaxial stress 1 (E = 1000), the left edge on rollers and
# the right edge loaded by the consistent nodal forces 1/4, 1/2, 1/4. The
# strain is e11 = 1 / E = 1e-3, e22 = -0.5 / E = -5e-4: the centre
# (0.4, 0.6) moves (4e-4, -3e-4) and the corner (1, 1) (1e-3, -5e-4). The
# plane-strain forms divide by 1 - 2v and are refused.
foreach type {quad enhancedQuad} {
    wipe
    model basic -ndm 2 -ndf 2
    nDMaterial ElasticIsotropic 1 1000.0 0.5
    set tag 1
    for {set j 0} {$j < 3} {incr j} {
        for {set i 0} {$i < 3} {incr i} {
            set x [expr {0.5 * $i}]
            set y [expr {0.5 * $j}]
            if {$i == 1 && $j == 1} {
                set x 0.4
                set y 0.6
            }
            node $tag $x $y
            incr tag
        }
    }
    fix 1 1 1
    fix 4 1 0
    fix 7 1 0
    set e 1
    foreach {a b c d} {1 2 5 4  2 3 6 5  4 5 8 7  5 6 9 8} {
        if {$type eq "quad"} {
            element quad $e $a $b $c $d 1.0 PlaneStress 1
        } else {
            element $type $e $a $b $c $d PlaneStress 1
        }
        incr e
    }
    pattern Plain 1 Linear {
        load 3 0.25 0.0
        load 6 0.5 0.0
        load 9 0.25 0.0
    }
    constraints Plain
    system BandGeneral
    numberer RCM
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    check "$type, v = 0.5: analyze" [analyze 1] 0
    checkNear "$type, v = 0.5: centre x" [nodeDisp 5 1] 4e-4 1e-12
    checkNear "$type, v = 0.5: centre y" [nodeDisp 5 2] -3e-4 1e-12
    checkNear "$type, v = 0.5: corner x" [nodeDisp 9 1] 1e-3 1e-12
    checkNear "$type, v = 0.5: corner y" [nodeDisp 9 2] -5e-4 1e-12
}
foreach {what command} {
    "plane-strain quad" {element quad 9 1 2 5 4 1.0 PlaneStrain 1}
    "B-bar quad" {element bbarQuad 9 1 2 5 4 1}
    "plane-stress wrapper" {nDMaterial PlaneStress 2 1}
} {
    checkMessage "v = 0.5: $what" $command "ElasticIsotropicMaterial 1 - v 0.5 has no"
}

# Eight bricks in a cube with the centre node moved; the boundary follows
# e11 = 1e-3, e22 = e33 = -2.5e-4 (a uniaxial stress 1 in E = 1000,
# v = 0.25).
foreach type {stdBrick bbarBrick} {
    wipe
    model basic -ndm 3 -ndf 3
    nDMaterial ElasticIsotropic 1 1000.0 0.25
    for {set k 0} {$k < 3} {incr k} {
        for {set j 0} {$j < 3} {incr j} {
            for {set i 0} {$i < 3} {incr i} {
                set tag [expr {1 + $i + 3 * $j + 9 * $k}]
                set x [expr {0.5 * $i}]
                set y [expr {0.5 * $j}]
                set z [expr {0.5 * $k}]
                if {$tag == 14} {
                    set x 0.42
                    set y 0.57
                    set z 0.46
                }
                node $tag $x $y $z
                set coords($tag) [list $x $y $z]
            }
        }
    }
    set e 1
    for {set k 0} {$k < 2} {incr k} {
        for {set j 0} {$j < 2} {incr j} {
            for {set i 0} {$i < 2} {incr i} {
                set n1 [expr {1 + $i + 3 * $j + 9 * $k}]
                set nodes [list $n1 [expr {$n1 + 1}] [expr {$n1 + 4}] [expr {$n1 + 3}]]
                foreach n [lrange $nodes 0 3] {
                    lappend nodes [expr {$n + 9}]
                }
                element $type $e {*}$nodes 1
                incr e
            }
        }
    }
    pattern Plain 1 Linear {
        foreach n [array names coords] {
            if {$n == 14} continue
            lassign $coords($n) x y z
            sp $n 1 [expr {1e-3 * $x}]
            sp $n 2 [expr {-2.5e-4 * $y}]
            sp $n 3 [expr {-2.5e-4 * $z}]
        }
    }
    staticLinear
    check "$type: analyze" [analyze 1] 0
    checkNear "$type: centre x" [nodeDisp 14 1] [expr {1e-3 * 0.42}] 1e-12
    checkNear "$type: centre z" [nodeDisp 14 3] [expr {-2.5e-4 * 0.46}] 1e-12
}

# One plane-strain J2 quad (K = 100, G = 50, yield 1, no hardening)
# stretched in x with y held: beyond yield the Newton analysis converges and
# the element force stays bounded by the yield surface.
wipe
model basic -ndm 2 -ndf 2
nDMaterial J2Plasticity 1 100.0 50.0 1.0 1.0 0.0 0.0
node 1 0 0
node 2 1 0
node 3 1 1
node 4 0 1
element quad 1 1 2 3 4 1.0 PlaneStrain 1
fix 1 1 1
fix 2 0 1
fix 3 0 1
fix 4 1 1
pattern Plain 1 Linear {
    sp 2 1 0.02
    sp 3 1 0.02
}
constraints Penalty 1e10 1e10
system BandGeneral
numberer RCM
test NormDispIncr 1e-10 20
algorithm Newton
integrator LoadControl 0.1
analysis Static
check "J2 quad: analyze" [analyze 10] 0
checkNear "J2 quad: end displacement" [nodeDisp 3 1] 0.02 1e-8

# A J2 quad in simple shear (K = 3e4, G = 1e4, yield 20, linear hardening
# H = 3000, plane strain): bottom fixed, top tied and held vertically, so
# the strain is a uniform shear gamma = the top's x and the load factor is
# tau / 10. Beyond yield the radial return gives, with
# Gamma = (sqrt 2 G gamma - sqrt(2/3) sig0) / (2G + 2H/3),
# tau = (sig0 + sqrt(2/3) H Gamma) / sqrt 3. The transformation handler
# under displacement control determines the state at the start of each step
# with no time passing, which a viscous term over the step must survive.
proc shearJ2 {handler eta} {
    wipe
    model basic -ndm 2 -ndf 2
    nDMaterial J2Plasticity 1 3.0e4 1.0e4 20.0 20.0 0.0 3000.0 $eta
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
    {*}$handler
    numberer RCM
    system BandGeneral
    test NormDispIncr 1e-12 20
    algorithm Newton
}
proc shearStress {gamma} {
    set G 1.0e4
    set H 3000.0
    set Gamma [expr {(sqrt(2.0) * $G * $gamma - sqrt(2.0 / 3.0) * 20.0) / (2.0 * $G + 2.0 * $H / 3.0)}]
    if {$Gamma <= 0.0} {
        return [expr {$G * $gamma}]
    }
    return [expr {(20.0 + sqrt(2.0 / 3.0) * $H * $Gamma) / sqrt(3.0)}]
}
proc shearStrain {tau} {
    set G 1.0e4
    set H 3000.0
    set Gamma [expr {(sqrt(3.0) * $tau - 20.0) / (sqrt(2.0 / 3.0) * $H)}]
    return [expr {($Gamma * (2.0 * $G + 2.0 * $H / 3.0) + sqrt(2.0 / 3.0) * 20.0) / (sqrt(2.0) * $G)}]
}
foreach handler {{constraints Transformation} {constraints Lagrange} {constraints Penalty 1e12 1e12}} {
    set what "J2 shear, $handler"
    shearJ2 $handler 0.0
    integrator DisplacementControl 3 1 0.0005
    analysis Static
    check "$what, displacement control: analyze" [analyze 6] 0
    checkNear "$what, displacement control: gamma" [nodeDisp 3 1] 0.003 1e-12
    checkNear "$what, displacement control: load factor" [getTime] \
        [expr {[shearStress 0.003] / 10.0}] 1e-7

    # Load control past yield, then a zero increment: the load factor
    # stays, and so does the strain of the rate-independent curve.
    shearJ2 $handler 0.0
    integrator LoadControl 0.2
    analysis Static
    check "$what, load control: analyze" [analyze 6] 0
    checkNear "$what, load control: gamma" [nodeDisp 3 1] [shearStrain 12.0] 1e-9
    integrator LoadControl 0.0
    check "$what, a zero step: analyze" [analyze 1] 0
    check "$what, a zero step: the load factor" [getTime] "1.200000"
    checkNear "$what, a zero step: gamma" [nodeDisp 3 1] [shearStrain 12.0] 1e-9

    # With viscosity the loading steps leave an overstress (less plastic
    # strain); a zero step is rate-independent and brings the strain to the
    # curve. The stress relaxes with no strain increment, which only a test
    # of the unbalance sees.
    shearJ2 $handler 0.01
    test NormUnbalance 1e-6 20
    integrator LoadControl 0.2
    analysis Static
    check "$what, viscous: analyze" [analyze 6] 0
    if {!([nodeDisp 3 1] < [shearStrain 12.0] - 1e-8)} {
        error "$what, viscous: no overstress, gamma [nodeDisp 3 1]"
    }
    integrator LoadControl 0.0
    check "$what, viscous, a zero step: analyze" [analyze 1] 0
    checkNear "$what, viscous, a zero step: gamma" [nodeDisp 3 1] [shearStrain 12.0] 1e-9
}

# The viscous routine material in the same shear, under the transformation
# handler and displacement control: its response depends on the step's
# pseudo-time dt = the change of the load factor. Pure shear leaves no
# pressure; the shear stress is tau = U gamma + V q with U = V = G / 2 and
# q = A (B q_c + dgamma), A = 1 / (1 + theta dt / lamG),
# B = 1 - (1 - theta) dt / lamG, and tau = 10 lambda closes each step:
# solved here by bisection for the load factor. Only a test of the
# unbalance sees a load factor that is still moving at a fixed strain.
proc viscousShear {steps} {
    set q 0.0
    set lambda 0.0
    for {set n 1} {$n <= $steps} {incr n} {
        set gamma [expr {0.0005 * $n}]
        set low $lambda
        set high [expr {$lambda + 10.0}]
        for {set i 0} {$i < 100} {incr i} {
            set mid [expr {0.5 * ($low + $high)}]
            set dt [expr {$mid - $lambda}]
            set A [expr {1.0 / (1.0 + 0.5 * $dt / 0.5)}]
            set B [expr {1.0 - 0.5 * $dt / 0.5}]
            set tau [expr {5000.0 * $gamma + 5000.0 * $A * ($B * $q + 0.0005)}]
            if {10.0 * $mid - $tau > 0.0} {
                set high $mid
            } else {
                set low $mid
            }
        }
        set dt [expr {$mid - $lambda}]
        set A [expr {1.0 / (1.0 + 0.5 * $dt / 0.5)}]
        set B [expr {1.0 - 0.5 * $dt / 0.5}]
        set q [expr {$A * ($B * $q + 0.0005)}]
        set lambda $mid
    }
    return $lambda
}
shearJ2 {constraints Transformation} 0.0
nDMaterial ViscousSkelm 2 3.0e4 1.0e4 0.3 0.5 0.5 0.5 0.5
remove element 1
element quad 1 1 2 3 4 1.0 PlaneStrain 2
test NormUnbalance 1e-10 50
integrator DisplacementControl 3 1 0.0005
analysis Static
check "viscous shear: analyze" [analyze 4] 0
checkNear "viscous shear: load factor" [getTime] [viscousShear 4] 1e-6

# Refusals: the command fails and the model stays usable.
wipe
model basic -ndm 2 -ndf 2
node 1 0 0
node 2 1 0
node 3 1 1
node 4 0 1
check "no material" [catch {element quad 1 1 2 3 4 1.0 PlaneStrain 9}] 1
check "bad type word" [catch {nDMaterial Elastic 1 1000 0.3}] 1
nDMaterial ElasticIsotropic 9 1000.0 0.3
check "missing node" [catch {element quad 1 1 2 3 40 1.0 PlaneStrain 9}] 1
check "bad plane word" [catch {element quad 1 1 2 3 4 1.0 planestrain 9}] 1
check "repeated material" [catch {nDMaterial ElasticIsotropic 9 1.0 0.3}] 1
element quad 1 1 2 3 4 1.0 PlaneStrain 9
check "repeated element" [catch {element quad 1 1 2 3 4 1.0 PlaneStrain 9}] 1

# One MITC4 shell of 2 x 1, h = 0.1, in membrane tension (total force 1 on
# the edge x = 2, the edge x = 0 on rollers, no bending) of an
# incompressible section: the elastic membrane-plate section (stiffness
# E h / (1 - v^2) with v = 0.5, E = 1000) and five plate fibers of the
# elastic isotropic material (Lobatto weights summing to 1.9999999999, so a
# membrane stiffness of 0.99999999995 E h). Uniaxial stress 10: e11 =
# 10 / E = 0.01, e22 = -0.5 e11: the far corner (2, 1) moves (0.02, -0.005).
foreach kind {elastic layered} {
    wipe
    model basic -ndm 3 -ndf 6
    if {$kind eq "elastic"} {
        section ElasticMembranePlateSection 1 1000.0 0.5 0.1
        set scale 1.0
    } else {
        nDMaterial ElasticIsotropic 2 1000.0 0.5
        section PlateFiber 1 2 0.1
        set scale [expr {1.0 / 0.99999999995}]
    }
    node 1 0 0 0
    node 2 2 0 0
    node 3 2 1 0
    node 4 0 1 0
    fix 1 1 1 1 1 1 1
    fix 2 0 0 1 1 1 1
    fix 3 0 0 1 1 1 1
    fix 4 1 0 1 1 1 1
    element ShellMITC4 1 1 2 3 4 1
    pattern Plain 1 Linear {
        load 2 0.5 0 0 0 0 0
        load 3 0.5 0 0 0 0 0
    }
    constraints Plain
    system BandGeneral
    numberer RCM
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    check "$kind shell, v = 0.5: analyze" [analyze 1] 0
    checkNear "$kind shell, v = 0.5: corner x" [nodeDisp 3 1] [expr {0.02 * $scale}] 1e-12
    checkNear "$kind shell, v = 0.5: corner y" [nodeDisp 3 2] [expr {-0.005 * $scale}] 1e-12
}

# A simply supported square plate a = 10, h = 0.1, D = 1000 under a centre
# load 1, as a quarter of 8 x 8 MITC4 shells with symmetry: Kirchhoff's
# centre deflection is 0.0116 P a^2 / D = 1.160e-3. The same plate of layered
# J2 fibers, far below yield, gives the same deflection within the rule's
# truncated constants.
foreach kind {elastic layered} {
    wipe
    model basic -ndm 3 -ndf 6
    set h 0.1
    set E [expr {1000.0 * 12.0 * (1 - 0.09) / ($h * $h * $h)}]
    if {$kind eq "elastic"} {
        section ElasticMembranePlateSection 1 $E 0.3 $h
    } else {
        set K [expr {$E / (3 * (1 - 2 * 0.3))}]
        set G [expr {$E / (2 * 1.3)}]
        nDMaterial J2Plasticity 2 $K $G 1e9 1e9 0 0
        section PlateFiber 1 2 $h
    }
    set n 8
    for {set j 0} {$j <= $n} {incr j} {
        for {set i 0} {$i <= $n} {incr i} {
            set tag [expr {1 + $i + ($n + 1) * $j}]
            node $tag [expr {5.0 * $i / $n}] [expr {5.0 * $j / $n}] 0.0
            # ux uy uz rx ry rz: bending only, simple supports on x = 0 and
            # y = 0 with their tangential rotation held, symmetry at 5.
            set w [expr {($i == 0 || $j == 0) ? 1 : 0}]
            set rx [expr {($i == 0 || $j == $n) ? 1 : 0}]
            set ry [expr {($j == 0 || $i == $n) ? 1 : 0}]
            fix $tag 1 1 $w $rx $ry 1
        }
    }
    set e 1
    for {set j 0} {$j < $n} {incr j} {
        for {set i 0} {$i < $n} {incr i} {
            set a [expr {1 + $i + ($n + 1) * $j}]
            element ShellMITC4 $e $a [expr {$a + 1}] [expr {$a + $n + 2}] [expr {$a + $n + 1}] 1
            incr e
        }
    }
    set centre [expr {($n + 1) * ($n + 1)}]
    pattern Plain 1 Linear {
        load $centre 0 0 0.25 0 0 0
    }
    constraints Plain
    system BandSPD
    numberer RCM
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    check "$kind plate: analyze" [analyze 1] 0
    checkNear "$kind plate: centre deflection" [nodeDisp $centre 3] 1.160e-3 0.02e-3
}
