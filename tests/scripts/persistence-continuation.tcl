# Models saved past yield and restored in a new process continue to the same
# numbers as a run that was never interrupted: the restored objects carry
# every state variable they need, the broker makes every class saved, and
# the analysis rebuilds its view of the restored model.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

set staticAnalysis {
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-10 50
    algorithm Newton
}

inScratchDirectory {
    # A braced truss of steel and concrete bars and a hysteretic spring,
    # pushed past yield and back by displacement control.
    set trusses "
        model basic -ndm 2 -ndf 2
        node 1 0 0; node 2 3 0; node 3 3 4; node 4 0 4; node 5 3 0
        fix 1 1 1; fix 3 1 1; fix 4 1 1; fix 5 1 1
        uniaxialMaterial Steel01 1 250 200000 0.02
        uniaxialMaterial Concrete01 2 -30 -0.002 -20 -0.006
        uniaxialMaterial Hysteretic 3 100 0.001 120 0.01 -100 -0.001 -120 -0.01 0.8 0.2 0.01 0.01
        element truss 1 1 2 10 1
        element corotTruss 2 2 3 10 1
        element truss 3 4 2 100 2
        element zeroLength 5 5 2 -mat 3 -dir 1
        pattern Plain 1 Linear { load 2 1000 -500 }
        $staticAnalysis
        integrator DisplacementControl 2 1 0.0005
        analysis Static
    "
    checkContinuation "trusses" $trusses {if {[analyze 12]} {exit 4}} {
        integrator DisplacementControl 2 1 -0.0008
        analysis Static
        if {[analyze 20]} {exit 4}
    } {list [nodeDisp 2 1] [nodeDisp 2 2] [getTime]}

    # A reinforced-concrete fiber section as a zero-length hinge under an
    # axial load, bent past cracking and yield and back, and the same
    # section as a straight and a corotational bar.
    set sections "
        model basic -ndm 2 -ndf 3
        uniaxialMaterial Concrete01 1 -5.2 -0.005 -4.7 -0.02
        uniaxialMaterial Concrete01 2 -4.0 -0.002 0.0 -0.006
        uniaxialMaterial Steel01 3 60.0 29000.0 0.01
        section Fiber 1 {
            patch rect 1 20 1 -10.5 -4.5 10.5 4.5
            patch rect 2 2 1 10.5 -6 12 6
            patch rect 2 2 1 -12 -6 -10.5 6
            layer straight 3 3 1.0 9.5 4.5 9.5 -4.5
            layer straight 3 3 1.0 -9.5 4.5 -9.5 -4.5
        }
        node 1 0 0; node 2 0 0; node 3 30 0; node 4 60 0; node 5 90 0
        fix 1 1 1 1; fix 2 0 1 0; fix 3 1 1 1; fix 4 0 1 1; fix 5 0 1 1
        element zeroLengthSection 1 1 2 1
        element truss 2 3 4 1
        element corotTruss 3 4 5 1
        pattern Plain 1 Linear { load 2 -120 0 0 }
        $staticAnalysis
        integrator LoadControl 1.0
        analysis Static
        if {\[analyze 1\]} {exit 4}
        loadConst -time 0.0
        pattern Plain 2 Linear { load 2 0 0 1; load 5 0.05 0 0 }
        integrator DisplacementControl 2 3 0.0001
        analysis Static
    "
    checkContinuation "sections" $sections {if {[analyze 6]} {exit 4}} {
        integrator DisplacementControl 2 3 -0.0001
        analysis Static
        if {[analyze 8]} {exit 4}
    } {list [nodeDisp 2 1] [nodeDisp 2 3] [nodeDisp 4 1] [nodeDisp 5 1] [getTime]}

    # A portal of elastic columns under P-Delta and a corotational beam,
    # with a rigid-end offset, pushed sideways under gravity.
    set frame "
        model basic -ndm 2 -ndf 3
        node 1 0 0; node 2 0 3; node 3 4 3; node 4 4 0
        fix 1 1 1 1; fix 4 1 1 0
        geomTransf PDelta 1
        geomTransf Corotational 2
        geomTransf Linear 3 -jntOffset 0 0.1 0 0
        element elasticBeamColumn 1 1 2 0.01 2e8 1e-5 1
        element elasticBeamColumn 2 2 3 0.01 2e8 2e-5 2
        element elasticBeamColumn 3 4 3 0.01 2e8 1e-5 3
        pattern Plain 1 Linear {
            load 2 10 -500 0; load 3 0 -500 0
            eleLoad -ele 2 -type -beamUniform -5
        }
        $staticAnalysis
        integrator LoadControl 0.1
        analysis Static
    "
    checkContinuation "frame" $frame {if {[analyze 4]} {exit 4}} {if {[analyze 6]} {exit 4}} \
        {list [nodeDisp 2 1] [nodeDisp 3 2] [nodeDisp 3 3]}

    # A pinching spring with every kind of deterioration, pushed, pulled
    # and pushed again, and saved at the top of its third excursion: the
    # restored run must unload along the same branch. The step ends on the
    # displacement increment, so the tangent the step starts from shows in
    # the force.
    set pinching "
        model basic -ndm 1 -ndf 1
        node 1 0; node 2 0
        fix 1 1
        uniaxialMaterial Pinching 1 1000 10 -10 0.05 0.2 -0.1 0.05 -0.05 0.3 0.3 0.4 20 20 20 20 1 1 1 1
        element zeroLength 1 1 2 -mat 1 -dir 1
        pattern Plain 1 Linear { load 2 1 }
        $staticAnalysis
        proc moveTo {target steps} {
            set d \[nodeDisp 2 1\]
            integrator DisplacementControl 2 1 \[expr {(\$target - \$d) / \$steps}\]
            analysis Static
            if {\[analyze \$steps\]} {exit 4}
        }
        moveTo 0.02 10
        moveTo -0.015 10
    "
    checkContinuation "pinching" $pinching {moveTo 0.025 10} {
        moveTo -0.02 10
        moveTo 0.03 5
    } {list [nodeDisp 2 1] [getTime]}

    # Force- and displacement-based fiber members with Lobatto, user-defined
    # and hinge integrations, under P-Delta and corotational geometry.
    set nonlinearFrame "
        model basic -ndm 2 -ndf 3
        uniaxialMaterial Steel01 1 250 200000 0.01
        section Fiber 1 { patch rect 1 8 1 -0.15 -0.1 0.15 0.1 }
        node 1 0 0; node 2 0 3; node 3 4 3; node 4 4 0; node 5 8 0; node 6 8 3
        fix 1 1 1 1; fix 4 1 1 1; fix 5 1 1 1
        geomTransf PDelta 1
        geomTransf Corotational 2
        element forceBeamColumn 1 1 2 1 Lobatto 1 4
        element dispBeamColumn 2 2 3 3 1 2
        element forceBeamColumn 3 4 3 1 UserDefined 3 1 1 1 0.0 0.5 1.0 0.25 0.5 0.25
        element beamWithHinges2 4 5 6 1 0.3 1 0.3 200000 0.06 0.00045 1
        pattern Plain 1 Linear { load 2 1 0 0; load 6 0.1 0 0 }
        $staticAnalysis
        integrator DisplacementControl 2 1 0.004
        analysis Static
    "
    checkContinuation "nonlinear frame" $nonlinearFrame {if {[analyze 8]} {exit 4}} {
        integrator DisplacementControl 2 1 -0.005
        analysis Static
        if {[analyze 10]} {exit 4}
    } {list [nodeDisp 2 1] [nodeDisp 3 2] [nodeDisp 3 3] [nodeDisp 6 1] [getTime]}

    # Plane-strain quads and a brick of J2 plasticity loaded past yield.
    set quads "
        model basic -ndm 2 -ndf 2
        nDMaterial J2 1 1000 500 10 20 50 0.2
        node 1 0 0; node 2 1 0; node 3 2 0; node 4 0 1; node 5 1 1; node 6 2 1
        fix 1 1 1; fix 4 1 0; fix 2 0 1; fix 3 0 1
        element quad 1 1 2 5 4 1.0 PlaneStrain 1
        element enhancedQuad 2 2 3 6 5 PlaneStrain 1
        pattern Plain 1 Linear { load 6 10 0; load 3 10 0 }
        $staticAnalysis
        integrator DisplacementControl 6 1 0.01
        analysis Static
    "
    checkContinuation "quads" $quads {if {[analyze 3]} {exit 4}} {
        integrator DisplacementControl 6 1 -0.01
        analysis Static
        if {[analyze 5]} {exit 4}
    } {list [nodeDisp 5 1] [nodeDisp 6 1] [nodeDisp 6 2]}

    # A hysteretic storey with a yielding brace, shaken by a ground
    # acceleration record given as a path series, with Rayleigh damping of
    # the brace and the masses: the velocities, accelerations and damping
    # must all come back.
    set shaken "
        model basic -ndm 2 -ndf 2
        node 1 0 0; node 2 0 0 -mass 1.0 1.0; node 3 0 3; node 4 0 3 -mass 0.5 0.5
        node 5 3 0
        fix 1 1 1; fix 3 1 1; fix 5 1 1; fix 2 0 1; fix 4 0 1
        uniaxialMaterial Steel01 1 20 400 0.05
        uniaxialMaterial Hysteretic 2 10 0.02 12 0.1 -10 -0.02 -12 -0.1 0.8 0.2 0.01 0.01
        element zeroLength 1 1 2 -mat 1 -dir 1
        element zeroLength 2 3 4 -mat 2 -dir 1
        element truss 3 5 4 0.5 1
        set times {}; set values {}
        for {set i 0} {\$i <= 200} {incr i} {
            lappend times \[expr {0.01 * \$i}\]
            lappend values \[expr {40.0 * sin(12.0 * 0.01 * \$i)}\]
        }
        pattern UniformExcitation 1 1 -accel \"Series -time {\$times} -values {\$values}\"
        rayleigh 0.05 0.002 0.0 0.0
        system BandGeneral
        numberer Plain
        constraints Plain
        test NormDispIncr 1e-12 50
        algorithm Newton
        integrator Newmark 0.5 0.25
        analysis Transient
    "
    checkContinuation "shaken storey" $shaken {if {[analyze 60 0.01]} {exit 4}} \
        {if {[analyze 60 0.01]} {exit 4}} \
        {list [nodeDisp 2 1] [nodeVel 2 1] [nodeDisp 4 1] [nodeVel 4 1] [getTime]}

    # A support moved through a multiple-support pattern.
    set supported "
        model basic -ndm 2 -ndf 2
        node 1 0 0; node 2 0 0 -mass 1.0 1.0
        fix 1 0 1; fix 2 0 1
        uniaxialMaterial Steel01 1 20 400 0.05
        element zeroLength 1 1 2 -mat 1 -dir 1
        pattern MultipleSupport 6 {
            groundMotion 1 Series -disp {Path -dt 0.01 -values {0 0.01 0.03 0.06 0.1 0.15 0.2 0.2 0.15 0.1 0.05 0 -0.05 -0.1 -0.15 -0.2 -0.2}}
            imposedMotion 1 1 1
        }
        system BandGeneral
        numberer Plain
        constraints Transformation
        test NormDispIncr 1e-12 50
        algorithm Newton
        integrator Newmark 0.5 0.25
        analysis Transient
    "
    checkContinuation "moved support" $supported {if {[analyze 6 0.01]} {exit 4}} \
        {if {[analyze 8 0.01]} {exit 4}} \
        {list [nodeDisp 1 1] [nodeDisp 2 1] [nodeVel 2 1] [getTime]}

    # Soils: a quad of clay sheared past its peak strain in the plastic
    # stage, and a column of u-p quads of porous sand consolidating under a
    # load, the pore pressure (the velocity of the third dof) half dissipated
    # at the save.
    set clay "
        model basic -ndm 2 -ndf 2
        nDMaterial PressureIndependMultiYield 1 2 0.0 1.0e4 3.0e4 20.0 0.1 0.0 100.0 0.0 10
        uniaxialMaterial Elastic 2 1.0
        node 1 0 0; node 2 1 0; node 3 1 1; node 4 0 1; node 5 1 1
        fix 1 1 1; fix 2 1 1; fix 3 0 1; fix 4 0 1; fix 5 1 1
        equalDOF 3 4 1
        element quad 1 1 2 3 4 1.0 PlaneStrain 1
        element zeroLength 2 5 3 -mat 2 -dir 1
        pattern Plain 1 Linear { load 3 5.0 0.0; load 4 5.0 0.0 }
        updateMaterialStage -material 1 -stage 1
        constraints Transformation
        numberer RCM
        system BandGeneral
        test NormDispIncr 1e-12 50
        algorithm Newton
        integrator DisplacementControl 3 1 0.005
        analysis Static
    "
    checkContinuation "clay" $clay {if {[analyze 20]} {exit 4}} {
        integrator DisplacementControl 3 1 -0.005
        analysis Static
        if {[analyze 30]} {exit 4}
    } {list [nodeDisp 3 1] [getTime]}

    set sand "
        model basic -ndm 2 -ndf 3
        nDMaterial PressureDependMultiYield 1 2 1.8 9.0e4 2.2e5 32 0.1 80 0.5 26 0.07 0.4 2 10 0.015 1
        nDMaterial FluidSolidPorous 2 2 1 2.2e6
        for {set j 0} {\$j <= 4} {incr j} {
            node \[expr {2 * \$j + 1}\] 0.0 \[expr {0.25 * \$j}\]
            node \[expr {2 * \$j + 2}\] 0.1 \[expr {0.25 * \$j}\]
            fix \[expr {2 * \$j + 1}\] 1 0 0
            fix \[expr {2 * \$j + 2}\] 1 0 0
        }
        fix 1 0 1 0; fix 2 0 1 0; fix 9 0 0 1; fix 10 0 0 1
        for {set j 0} {\$j < 4} {incr j} {
            set a \[expr {2 * \$j + 1}\]
            element quadUP \[expr {\$j + 1}\] \$a \[expr {\$a + 1}\] \[expr {\$a + 3}\] \
                \[expr {\$a + 2}\] 1.0 PlaneStrain 2 2.2e6 1.0 1.0e-4 1.0e-4
        }
        pattern Plain 1 Constant { load 9 0.0 -0.5 0.0; load 10 0.0 -0.5 0.0 }
        constraints Plain
        numberer RCM
        system BandGeneral
        test NormDispIncr 1e-12 20
        algorithm Newton
        integrator Newmark 0.6 0.3025
        analysis Transient
    "
    checkContinuation "porous sand" $sand {
        if {[analyze 4 0.5]} {exit 4}
        updateMaterialStage -material 1 -stage 1
        updateMaterialStage -material 2 -stage 1
        if {[analyze 6 0.5]} {exit 4}
    } \
        {if {[analyze 10 0.5]} {exit 4}} \
        {list [nodeDisp 9 2] [nodeVel 5 3] [nodeVel 3 3] [getTime]}

    # A panel joint with yielding rotational springs and its rigid links,
    # turned past yield and back: the centre node and the links come back
    # with the joint.
    set joint "
        model basic -ndm 2 -ndf 3
        node 1 -1 0; node 2 0 -1; node 3 1 0; node 4 0 1
        uniaxialMaterial Steel01 10 5 1000 0.05
        uniaxialMaterial Steel01 20 8 4000 0.02
        element Joint2D 1 1 2 3 4 5 10 10 10 10 20 0
        fix 5 1 1 1
        pattern Plain 1 Linear { load 1 0 0 1 }
        system BandGeneral
        numberer Plain
        constraints Transformation
        test NormDispIncr 1e-12 50
        algorithm Newton
        integrator LoadControl 2.0
        analysis Static
    "
    checkContinuation "joint" $joint {if {[analyze 5]} {exit 4}} {
        integrator LoadControl -2.0
        analysis Static
        if {[analyze 8]} {exit 4}
    } {list [nodeDisp 1 3] [nodeDisp 5 4] [nodeDisp 3 3] [getTime]}

    # Routine-family springs, one of each family, pushed past yield.
    set routines "
        model basic -ndm 2 -ndf 2
        node 1 0 0; node 2 0 0; node 3 0 0; node 4 0 0
        fix 1 1 1; fix 3 1 1; fix 2 0 1; fix 4 0 1
        uniaxialMaterial Steel2 1 60 30000 0.02
        uniaxialMaterial Hardening02 2 200 2 10 5
        element zeroLength 1 1 2 -mat 1 -dir 1
        element zeroLength 2 3 4 -mat 2 -dir 1
        pattern Plain 1 Linear { load 2 1 0; load 4 1 0 }
        $staticAnalysis
        integrator DisplacementControl 2 1 0.001
        analysis Static
    "
    checkContinuation "routine springs" $routines {if {[analyze 6]} {exit 4}} {
        integrator DisplacementControl 2 1 -0.001
        analysis Static
        if {[analyze 9]} {exit 4}
    } {list [nodeDisp 2 1] [nodeDisp 4 1] [getTime]}

    # A plane beam-column joint whose panel yields in shear, pushed sideways
    # at its top and back: the components and the internal displacements
    # of the panel come back.
    set beamColumnJoint "
        model basic -ndm 2 -ndf 3
        node 1 0 -1; node 2 1 0; node 3 0 1; node 4 -1 0
        uniaxialMaterial Elastic 1 1000
        uniaxialMaterial Steel01 2 2 500 0.05
        element beamColumnJoint 1 1 2 3 4 1 1 1 1 1 1 1 1 1 1 1 1 2
        fix 1 1 1 1
        pattern Plain 1 Linear { load 3 1 0 0 }
        system FullGeneral
        numberer Plain
        constraints Plain
        test NormDispIncr 1e-10 50
        algorithm Newton
        integrator DisplacementControl 3 1 0.002
        analysis Static
    "
    checkContinuation "beam-column joint" $beamColumnJoint {if {[analyze 10]} {exit 4}} {
        integrator DisplacementControl 3 1 -0.002
        analysis Static
        if {[analyze 10]} {exit 4}
    } {list [nodeDisp 2 2] [nodeDisp 4 3] [nodeDisp 2 3] [getTime]}

    # A tensor brick of a Drucker-Prager template material pressed past
    # yield and partly unloaded: the elasto-plastic state comes back.
    set templateBrick "
        model basic -ndm 3 -ndf 3
        set tag 1
        foreach c {{1 1 1} {0 1 1} {0 0 1} {1 0 1} {1 1 0} {0 1 0} {0 0 0} {1 0 0}} {
            node \$tag {*}\$c
            lassign \$c x y z
            fix \$tag \[expr {\$x == 0}\] \[expr {\$y == 0}\] \[expr {\$z == 0}\]
            incr tag
        }
        nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP 0.1} \
            -EPS {1000 1000 0.25 0.0 -NOS 2 0.1 10.0 -p_ref 0.5}
        uniaxialMaterial Elastic 2 0.1
        element Brick8N 1 1 2 3 4 5 6 7 8 1 0.0 0.0 0.0 0.0
        element truss 2 1 5 1.0 2
        foreach n {2 3 4} { equalDOF 1 \$n 3 }
        pattern Plain 1 Linear { foreach n {1 2 3 4} { load \$n 0 0 -0.25 } }
        constraints Transformation
        system BandGeneral
        numberer RCM
        test NormDispIncr 1e-12 20
        algorithm Newton
        integrator DisplacementControl 1 3 -0.002
        analysis Static
    "
    checkContinuation "template brick" $templateBrick {if {[analyze 15]} {exit 4}} {
        if {[analyze 5]} {exit 4}
        integrator DisplacementControl 1 3 0.001
        analysis Static
        if {[analyze 4]} {exit 4}
    } {list [nodeDisp 1 3] [nodeDisp 1 1] [getTime]}
}
