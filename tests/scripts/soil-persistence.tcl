# Soil models saved in their plastic stage and restored in a new process
# continue to the numbers of a run that was never interrupted: the multi-yield
# sands with their surfaces and dilatancy state, the pore fluid with its
# excess pressure, the liquefiable spring with its ratio and the stage all
# springs share, and the u-p quads.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

inScratchDirectory {
    # Two quads of saturated sand beside a p-y spring: confined by their
    # weight in the elastic stage, then sheared back and forth in the
    # plastic stage while the spring is pushed.
    set springBeside {
        model basic -ndm 2 -ndf 2
        nDMaterial PressureDependMultiYield 1 2 2.0 9.0e4 2.2e5 31.4 0.1 80 0.5 26.5 0.067 \
            0.23 0.06 27 5 1
        nDMaterial FluidSolidPorous 2 2 1 2.2e6
        for {set i 0} {$i < 6} {incr i} {
            node [expr {$i + 1}] [expr {$i % 3}] [expr {$i / 3}]
        }
        fix 1 1 1; fix 2 1 1; fix 3 1 1
        equalDOF 4 5 1 2
        equalDOF 4 6 1 2
        element quad 1 1 2 5 4 1.0 PlaneStrain 2 0.0 2.0 0.0 -9.81
        element quad 2 2 3 6 5 1.0 PlaneStrain 2 0.0 2.0 0.0 -9.81
        uniaxialMaterial PyLiq1 3 1 10.0 0.01 0.3 0.0 1.0 1 2
        node 10 5.0 0.0
        node 11 5.0 0.0
        fix 10 1 1
        fix 11 0 1
        element zeroLength 3 10 11 -mat 3 -dir 1
        # A surcharge on the top: the confinement the sand and the spring
        # need.
        pattern Plain 1 Constant {
            load 4 0.0 -100.0
            load 11 4.0 0.0
        }
        system BandGeneral
        numberer RCM
        constraints Transformation
        test NormDispIncr 1e-10 50
        algorithm Newton
        integrator LoadControl 1.0
        analysis Static
        if {[analyze 1]} {exit 4}
        updateMaterialStage -material 1 -stage 1
        updateMaterialStage -material 2 -stage 1
        updateMaterialStage -material 3 -stage 1
        if {[analyze 1]} {exit 4}
        loadConst -time 0.0
        pattern Plain 2 Linear { load 4 1.0 0.0 }
    }
    checkContinuation "sand beside a spring" $springBeside {
        integrator DisplacementControl 4 1 0.0002
        analysis Static
        if {[analyze 10]} {exit 4}
    } {
        integrator DisplacementControl 4 1 -0.0002
        analysis Static
        if {[analyze 15]} {exit 4}
    } {list [nodeDisp 4 1] [nodeDisp 4 2] [nodeDisp 11 1] [getTime]}

    # A column of u-p quads of sand, shaken: saved after a second of
    # shaking, when the pore pressure has risen.
    set column {
        model basic -ndm 2 -ndf 3
        nDMaterial PressureDependMultiYield 1 2 2.0 9.0e4 2.2e5 31.4 0.1 80 0.5 26.5 0.067 \
            0.23 0.06 27 5 1
        for {set j 0} {$j <= 4} {incr j} {
            node [expr {2 * $j + 1}] 0.0 [expr {$j * 1.0}]
            node [expr {2 * $j + 2}] 1.0 [expr {$j * 1.0}]
            if {$j > 0} {
                equalDOF [expr {2 * $j + 1}] [expr {2 * $j + 2}] 1 2
            }
        }
        fix 1 1 1 0; fix 2 1 1 0; fix 9 0 0 1; fix 10 0 0 1
        for {set j 0} {$j < 4} {incr j} {
            set a [expr {2 * $j + 1}]
            element quadUP [expr {$j + 1}] $a [expr {$a + 1}] [expr {$a + 3}] [expr {$a + 2}] \
                1.0 PlaneStrain 1 2.2e6 1.0 1.0e-5 1.0e-5 0.0 -9.81
        }
        proc shakingAnalysis {} {
            wipeAnalysis
            system BandGeneral
            numberer RCM
            constraints Transformation
            test NormDispIncr 1e-8 50
            algorithm Newton
            integrator Newmark 0.6 0.3025
            analysis Transient
        }
        shakingAnalysis
        if {[analyze 10 5.0]} {exit 4}
        updateMaterialStage -material 1 -stage 1
        if {[analyze 2 5.0]} {exit 4}
        setTime 0.0
        pattern UniformExcitation 2 1 -accel "Sine 0.0 5.0 0.5 -factor 2.0"
        shakingAnalysis
    }
    checkContinuation "shaken u-p column" $column {
        if {[analyze 100 0.01]} {exit 4}
    } {
        if {[analyze 50 0.01]} {exit 4}
    } {list [nodeDisp 9 1] [nodeVel 5 3] [nodeVel 3 3] [getTime]}
}
