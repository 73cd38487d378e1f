# A table of small models, one for each section and material a frame, a
# shell or a continuum element can hold, each saved part of the way through
# a loading that takes it past yield and back. Every model is run straight
# through and restored twice, after `wipe` in the process that saved it and
# in a new process that built nothing; both restored runs must continue to
# the numbers of the straight run. A model is {name build analysis before
# after query}: the commands that build and load it, those that set up the
# analysis (given again after a restore, which does not bring it back), the
# steps before the save and after it, and a script whose result is the list
# of numbers compared.

source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

proc sweepModel {name build analysis before after query} {
    return [dict create name $name build $build analysis $analysis before $before after $after \
        query $query]
}

set sweepStatic {
    system BandGeneral
    numberer Plain
    constraints Transformation
    test NormDispIncr 1e-12 50
    algorithm Newton
}

# Displacement control of one dof through a list of targets, a few steps to
# each: the load factor it reports is the force that holds the dof there.
proc sweepPath {node dof targets {steps 4}} {
    set script ""
    foreach target $targets {
        append script "
            set d \[nodeDisp $node $dof\]
            integrator DisplacementControl $node $dof \[expr {($target - \$d) / $steps}\]
            analysis Static
            if {\[analyze $steps\]} { error \"the analysis failed on its way to $target\" }
        "
    }
    return $script
}

# A force-based plane cantilever pulled along its axis: every fiber of its
# sections takes the same strain, the tip displacement over the length of 1,
# so that a material's own strain range sets the loading. Two fibers of the
# material under test sit beside two elastic fibers that keep the section
# stiff where the material has no stiffness (gaps, cables, no tension).
# materials defines tag 1 (and any it is made of); out and back are the
# strains before and after the save.
proc fiberMaterialModel {word materials out back} {
    set build "
        model basic -ndm 2 -ndf 3
        node 1 0 0; node 2 1 0
        fix 1 1 1 1; fix 2 0 1 1
        $materials
        uniaxialMaterial Elastic 99 10.0
        section Fiber 1 {
            fiber 0.1 0 1.0 1; fiber -0.1 0 1.0 1
            fiber 0.1 0 1.0 99; fiber -0.1 0 1.0 99
        }
        geomTransf Linear 1
        element forceBeamColumn 1 1 2 1 Lobatto 1 3
        pattern Plain 1 Linear { load 2 1 0 0 }
    "
    return [sweepModel "uniaxial $word" $build $::sweepStatic [sweepPath 2 1 $out] \
        [sweepPath 2 1 $back] {list [nodeDisp 2 1] [getTime]}]
}

# Every uniaxialMaterial word a fiber can hold, each with a strain path that
# takes it past its yield, its gap or its peak and back, the save falling
# on the way back. The materials that read their soil elements from the
# model (PyLiq1, TzLiq1) are the soil models' own.
proc uniaxialSweepModels {} {
    set steel "uniaxialMaterial Steel01 2 10 1000 0.05"
    set hyst "uniaxialMaterial Hysteretic 3 10 0.01 12 0.05 -10 -0.01 -12 -0.05 0.8 0.2 0.01 0.01"
    set models {}
    foreach {word materials out back} [list \
        Elastic {uniaxialMaterial Elastic 1 1000} {0.01 -0.005} {-0.01 0.002} \
        ENT {uniaxialMaterial ENT 1 1000} {-0.01 0.01} {-0.005 -0.02} \
        ElasticPP {uniaxialMaterial ElasticPP 1 1000 0.01} {0.03 0.01} {-0.03 0.02} \
        ElasticPPGap {uniaxialMaterial ElasticPPGap 1 1000 10 0.001} {0.03 0.01} {-0.01 0.04} \
        Hardening {uniaxialMaterial Hardening 1 1000 10 5 100} {0.03 0.0} {-0.03 0.02} \
        BoucWen {uniaxialMaterial BoucWen 1 0.1 1000 1 0.5 0.5 1 0 0 0} {0.03 0.0} {-0.03 0.02} \
        Parallel "$steel; $hyst; uniaxialMaterial Parallel 1 2 3" {0.03 0.0} {-0.03 0.02} \
        Series "$steel; uniaxialMaterial Elastic 3 5000; uniaxialMaterial Series 1 2 3" \
            {0.03 0.0} {-0.03 0.02} \
        Steel01 {uniaxialMaterial Steel01 1 10 1000 0.05} {0.03 0.0} {-0.03 0.02} \
        Concrete01 {uniaxialMaterial Concrete01 1 -10 -0.01 -5 -0.04} {-0.02 -0.005} \
            {-0.03 -0.01} \
        Hysteretic [string map {" 3 " " 1 "} $hyst] {0.03 0.0} {-0.03 0.02} \
        Viscous {uniaxialMaterial Viscous 1 2 0.5} {0.01 0.0} {-0.01 0.005} \
        PathIndependent "$hyst; uniaxialMaterial PathIndependent 1 3" {0.03 0.0} {-0.03 0.02} \
        MinMax "$steel; uniaxialMaterial MinMax 1 2 -min -0.04 -max 0.025" {0.02 0.0} \
            {0.03 -0.01} \
        Fatigue "$steel; uniaxialMaterial Fatigue 1 2" {0.03 -0.03 0.0} {0.03 -0.02} \
        Cable {uniaxialMaterial Cable 1 5 1000 0.001 1.0} {0.02 0.005} {-0.01 0.03} \
        Pinching4 {uniaxialMaterial Pinching4 1 10 0.01 12.5 0.03 14 0.06 5 0.1 -10 -0.01 \
            -12.5 -0.03 -14 -0.06 -5 -0.1 0.25 0.25 0.0 0.25 0.25 0.0 0.1 0.1 0.1 0.1 0.5 \
            0.1 0.1 0.1 0.1 0.5 0.1 0.1 0.1 0.1 0.5 10} {0.04 -0.04 0.0} {0.05 -0.02} \
        BarSlip {uniaxialMaterial BarSlip 1 4 60 29000 90 1000 1 20 4 10 20 strong beamtop} \
            {0.05 -0.05 0.0} {0.08 -0.02} \
        Pinching {uniaxialMaterial Pinching 1 1000 10 -10 0.05 0.2 -0.1 0.05 -0.05 0.3 0.3 \
            0.4 20 20 20 20 1 1 1 1} {0.03 -0.02 0.0} {0.04 -0.01} \
        PySimple1 {uniaxialMaterial PySimple1 1 1 10 0.01 0.3} {0.05 -0.02} {-0.05 0.03} \
        QzSimple1 {uniaxialMaterial QzSimple1 1 1 10 0.01} {-0.05 0.01} {-0.08 0.0} \
        TzSimple1 {uniaxialMaterial TzSimple1 1 1 10 0.01} {0.05 -0.02} {-0.05 0.03} \
        Hardening01 {uniaxialMaterial Hardening01 1 1000 10 5 100} {0.03 0.0} {-0.03 0.02} \
        Bond01 {uniaxialMaterial Bond01 1 0.01 10 0.03 0.1 5 -0.01 -10 -0.03 -0.1 -5 1 0.3} \
            {0.05 -0.02} {-0.05 0.03} \
        Bond02 {uniaxialMaterial Bond02 1 0.01 10 0.03 0.1 5 -0.01 -10 -0.03 -0.1 -5 1 0.3 \
            0.5 0.5} {0.05 -0.02} {-0.05 0.03} \
        Concrete1 {uniaxialMaterial Concrete1 1 -10 -0.01 -5 -0.04} {-0.02 -0.005} \
            {-0.03 -0.01} \
        Concrete02 {uniaxialMaterial Concrete02 1 -10 -0.002 -2 -0.01 0.1 1 100} \
            {-0.005 0.001} {-0.008 0.002} \
        Concrete03 {uniaxialMaterial Concrete03 1 -10 -0.002 -2 -0.01 0.1 1 0.0002 0.5 2 \
            0.002} {-0.005 0.001} {-0.008 0.002} \
        Hysteretic01 {uniaxialMaterial Hysteretic01 1 10 0.01 12 0.05 -10 -0.01 -12 -0.05 \
            0.8 0.2 0.01 0.01} {0.03 0.0} {-0.03 0.02} \
        Hysteretic02 {uniaxialMaterial Hysteretic02 1 10 0.01 12 0.05 13 0.1 -10 -0.01 -12 \
            -0.05 -13 -0.1 0.8 0.2 0.01 0.01} {0.06 0.0} {-0.06 0.02} \
        Steel1 {uniaxialMaterial Steel1 1 10 1000 0.05} {0.03 0.0} {-0.03 0.02} \
        Steel2 {uniaxialMaterial Steel2 1 10 1000 0.05} {0.03 0.0} {-0.03 0.02} \
        Steel02 {uniaxialMaterial Steel02 1 10 1000 0.05 18 0.925 0.15} {0.03 0.0} \
            {-0.03 0.02} \
        Hardening02 {uniaxialMaterial Hardening02 1 1000 10 5 100} {0.03 0.0} {-0.03 0.02} \
    ] {
        lappend models [fiberMaterialModel $word $materials $out $back]
    }
    return $models
}

# The script of a program that runs each model: in the mode "straight" it
# builds, loads, saves and goes on (printing the straight numbers), then
# wipes, restores and goes on again (the numbers after `wipe`); in the mode
# "fresh" it only restores each saved model and goes on. Each model prints
# one line {name mode numbers} or {name FAILED mode message}.
proc sweepScript {mode models} {
    set script "fconfigure stdout -buffering line\n"
    foreach model $models {
        set name [dict get $model name]
        set db [string map {" " _} $name]
        set analysis [dict get $model analysis]
        set after [dict get $model after]
        set query [dict get $model query]
        set restored "
            wipe
            database File [list $db]
            if {\[catch {restore 1} m\]} { error \"the restore failed: \$m\" }
            $analysis
            $after
            puts \[list [list $name] $mode-restored \[$query\]\]
        "
        if {$mode eq "straight"} {
            set body "
                wipe
                [dict get $model build]
                $analysis
                [dict get $model before]
                database File [list $db]
                if {\[catch {save 1} m\]} { error \"the save failed: \$m\" }
                $after
                puts \[list [list $name] straight \[$query\]\]
                $restored
            "
        } else {
            set body $restored
        }
        append script "if {\[catch {$body} message\]} {
            puts \[list [list $name] FAILED $mode \$message\]
        }\n"
    }
    return $script
}

# Runs the models and returns a text of every mismatch and failure, empty
# when each restored run continued to the straight run's numbers. Iterations
# that start from values read back rather than carried along may differ in
# the last bits; a state that was not saved differs far more than tol.
proc sweepFaults {models {tol 1e-9}} {
    set results [dict create]
    set faults ""
    foreach mode {straight fresh} {
        lassign [runProgram [sweepScript $mode $models]] code out err
        if {$code != 0} {
            append faults "the $mode run ended with $code:\n[string range $err end-2000 end]\n"
        }
        foreach line [split $out "\n"] {
            if {[catch {lindex $line 1} kind] || [llength $line] < 3} continue
            set name [lindex $line 0]
            if {$kind eq "FAILED"} {
                append faults "$name ([lindex $line 2]): [lindex $line 3]\n"
            } else {
                dict set results $name $kind [lindex $line 2]
            }
        }
    }
    foreach model $models {
        set name [dict get $model name]
        if {![dict exists $results $name straight]} {
            if {[string first "$name " $faults] < 0} {
                append faults "$name: no numbers from the straight run\n"
            }
            continue
        }
        set expected [dict get $results $name straight]
        foreach kind {straight-restored fresh-restored} {
            if {![dict exists $results $name $kind]} {
                if {[string first "$name (" $faults] < 0} {
                    append faults "$name: no numbers from the $kind run\n"
                }
                continue
            }
            set got [dict get $results $name $kind]
            set bad [expr {[llength $got] != [llength $expected]}]
            foreach g $got e $expected {
                if {$bad || ![string is double -strict $g] ||
                    abs($g - $e) > $tol * max(1.0, abs($e))} {
                    set bad 1
                }
            }
            if {$bad} {
                append faults "$name ($kind): got {$got}, the straight run {$expected}\n"
            }
        }
    }
    return $faults
}

# A steel and a concrete that yield and crack within the sections' paths.
set sweepFrameMaterials {
    uniaxialMaterial Steel01 1 10 1000 0.05
    uniaxialMaterial Concrete01 2 -8 -0.008 -4 -0.03
    uniaxialMaterial Hysteretic 3 10 0.01 12 0.05 -10 -0.01 -12 -0.05 0.8 0.2 0.01 0.01
}

# Every section word a frame or a spring can hold, each in a member bent past
# yield and back: a plane cantilever pushed sideways at its tip (the load
# factor is the tip force), or a spatial one pushed in both bending planes
# and twisted. The yield-surface sections are refused by `save`.
proc sectionSweepModels {} {
    set fiber2d {
        fiber 0.1 0 1.0 1; fiber -0.1 0 1.0 1; fiber 0 0 2.0 2; fiber 0.05 0 1.0 3
        patch rect 2 2 1 -0.1 -0.05 0.1 0.05
    }
    set fiber3d {
        fiber 0.1 0.1 1.0 1; fiber -0.1 0.1 1.0 1; fiber 0.1 -0.1 1.0 3; fiber -0.1 -0.1 1.0 3
        patch rect 2 2 2 -0.1 -0.1 0.1 0.1
    }
    set plane "
        model basic -ndm 2 -ndf 3
        node 1 0 0; node 2 0 1
        fix 1 1 1 1
        $::sweepFrameMaterials
        geomTransf Linear 1
        geomTransf Corotational 2
    "
    set space "
        model basic -ndm 3 -ndf 6
        node 1 0 0 0; node 2 0 0 1
        fix 1 1 1 1 1 1 1
        $::sweepFrameMaterials
        geomTransf Linear 1 1 0 0
        geomTransf PDelta 2 0 1 0
    "
    set planeLoad {pattern Plain 1 Linear { load 2 1 0 0 }}
    set spaceLoad {pattern Plain 1 Linear { load 2 1 0.6 0 0 0 0.05 }}
    set planeQuery {list [nodeDisp 2 1] [nodeDisp 2 2] [nodeDisp 2 3] [getTime]}
    set spaceQuery {list [nodeDisp 2 1] [nodeDisp 2 2] [nodeDisp 2 3] [nodeDisp 2 4] \
        [nodeDisp 2 5] [nodeDisp 2 6] [getTime]}
    set models {}
    foreach {name sections element} [list \
        "Elastic, force-based" {section Elastic 1 1000 0.1 0.001} \
            {forceBeamColumn 1 1 2 1 Lobatto 1 3} \
        "Fiber, force-based" "section Fiber 1 {$fiber2d}" {forceBeamColumn 1 1 2 1 Lobatto 1 4} \
        "Fiber, displacement-based" "section Fiber 1 {$fiber2d}" {dispBeamColumn 1 1 2 3 1 2} \
        "Fiber, hinges" "section Fiber 1 {$fiber2d}" \
            {beamWithHinges 1 1 2 1 0.2 1 0.2 1000 0.1 0.001 1} \
        "Fiber, nonlinear beam-column" "section Fiber 1 {$fiber2d}" \
            {nonlinearBeamColumn 1 1 2 3 1 2} \
        "Uniaxial in an Aggregator" {section Uniaxial 4 1 P; section Aggregator 1 3 Mz -section 4} \
            {forceBeamColumn 1 1 2 1 Lobatto 1 3} \
        "Aggregator over a fiber section" \
            "section Fiber 4 {$fiber2d}; section Aggregator 1 3 Vy -section 4" \
            {forceBeamColumn 1 1 2 1 Lobatto 1 3} \
        "OstraFiber" {section OstraFiber 1 ostra.fibers} {forceBeamColumn 1 1 2 1 Lobatto 1 3} \
    ] {
        set build "$plane; $sections; element $element; $planeLoad"
        lappend models [sweepModel "section $name" $build $::sweepStatic \
            [sweepPath 2 1 {0.03 0.0}] [sweepPath 2 1 {-0.03 0.01}] $planeQuery]
    }
    foreach {name sections element} [list \
        "Elastic 3-D, force-based" {section Elastic 1 1000 0.1 0.001 0.002 400 0.003} \
            {forceBeamColumn 1 1 2 1 Lobatto 1 3} \
        "Fiber 3-D, force-based" "section Fiber 1 {$fiber3d}; section Aggregator 5 3 T -section 1" \
            {forceBeamColumn 1 1 2 1 Lobatto 5 4} \
        "Fiber 3-D, displacement-based" \
            "section Fiber 4 {$fiber3d}; section Aggregator 1 3 T -section 4" \
            {dispBeamColumn 1 1 2 3 1 2} \
        "Fiber 3-D with GJ, force-based" "section Fiber 1 -GJ 50 {$fiber3d}" \
            {forceBeamColumn 1 1 2 1 Lobatto 1 4} \
        "Fiber 3-D with GJ, displacement-based" "section Fiber 1 -GJ 50 {$fiber3d}" \
            {dispBeamColumn 1 1 2 3 1 1} \
    ] {
        set build "$space; $sections; element $element; $spaceLoad"
        lappend models [sweepModel "section $name" $build $::sweepStatic \
            [sweepPath 2 1 {0.03 0.0}] [sweepPath 2 1 {-0.03 0.01}] $spaceQuery]
    }
    # Zero-length members of the sections whose codes a frame cannot take:
    # a bidirectional section sheared along a skew line, and a fiber
    # section bent about its centroid.
    foreach {name sections fixed load} [list \
        Bidirectional {section Bidirectional 1 1000 10 50 20} {0 0 1} {1 0.5 0} \
        "Fiber, zero-length" "section Fiber 1 {$fiber2d}" {0 1 0} {1 0 0} \
    ] {
        set build "
            model basic -ndm 2 -ndf 3
            node 1 0 0; node 2 0 0
            fix 1 1 1 1; fix 2 $fixed
            $::sweepFrameMaterials
            $sections
            element zeroLengthSection 1 1 2 1
            pattern Plain 1 Linear { load 2 $load }
        "
        lappend models [sweepModel "section $name" $build $::sweepStatic \
            [sweepPath 2 1 {0.03 0.0}] [sweepPath 2 1 {-0.03 0.01}] $planeQuery]
    }
    return $models
}

# The fiber file of the OstraFiber model: after "#FIBERS" six tokens a
# fiber (y, y in 2-D, area, two unused, material tag).
proc writeOstraFibers {file} {
    set f [open $file w]
    puts $f "drawn by hand\n#FIBERS"
    puts $f "0 0.1 1.0 0 a 1\n0 -0.1 1.0 0 a 1\n0 0.05 1.0 0 a 3\n0 -0.05 1.0 0 a 3"
    close $f
}

# Continuum materials as each element takes them, and the plate and shell
# sections: small meshes pressed or sheared past yield and partly back.
proc continuumSweepModels {} {
    set models {}
    # Plane elements: a unit square of two elements sheared at its top.
    set planeMesh {
        model basic -ndm 2 -ndf 2
        node 1 0 0; node 2 1 0; node 3 2 0; node 4 0 1; node 5 1 1; node 6 2 1
        fix 1 1 1; fix 2 1 1; fix 3 1 1
        equalDOF 5 4 1 2
        equalDOF 5 6 1 2
    }
    set planeMaterials {
        nDMaterial ElasticIsotropic 11 1000 0.25
        nDMaterial J2Plasticity 12 1000 500 2 3 10 0.5
        nDMaterial ElasticIsotropic3D 13 1000 0.25
        nDMaterial J2Plasticity 14 1000 500 2 3 10 0.5
        nDMaterial PlaneStress 15 13
        nDMaterial PlaneStress 16 14
    }
    set planeQuery {list [nodeDisp 5 1] [nodeDisp 5 2] [getTime]}
    foreach {name elements} {
        "quad, elastic plane strain" {quad %e %n 1.0 PlaneStrain 11}
        "quad, J2 plane strain" {quad %e %n 1.0 PlaneStrain 12}
        "quad, J2 plane stress" {quad %e %n 1.0 PlaneStress 12}
        "quad, elastic plane stress" {quad %e %n 1.0 PlaneStress 11}
        "quad, elastic wrapped to plane stress" {quad %e %n 1.0 PlaneStress 15}
        "quad, J2 wrapped to plane stress" {quad %e %n 1.0 PlaneStress 16}
        "enhancedQuad, J2 plane strain" {enhancedQuad %e %n PlaneStrain 12}
        "enhancedQuad, J2 plane stress" {enhancedQuad %e %n PlaneStress 12}
        "bbarQuad, J2" {bbarQuad %e %n 14}
        "bbarQuad, elastic" {bbarQuad %e %n 11}
    } {
        set build "$planeMesh; $planeMaterials"
        foreach e {1 2} n {{1 2 5 4} {2 3 6 5}} {
            append build "\nelement [string map [list %e $e %n $n] $elements]"
        }
        append build "\npattern Plain 1 Linear { load 5 1 0 }"
        lappend models [sweepModel $name $build $::sweepStatic [sweepPath 5 1 {0.02 0.005}] \
            [sweepPath 5 1 {-0.02 0.01}] $planeQuery]
    }
    # The nine-node quad: one element over a 2 x 2 square.
    set build "
        model basic -ndm 2 -ndf 2
        node 1 0 0; node 2 2 0; node 3 2 2; node 4 0 2; node 5 1 0; node 6 2 1; node 7 1 2
        node 8 0 1; node 9 1 1
        fix 1 1 1; fix 2 1 1; fix 5 1 1
        equalDOF 3 4 1 2
        equalDOF 3 7 1 2
        $planeMaterials
        element nineNodeQuad 1 1 2 3 4 5 6 7 8 9 12
        pattern Plain 1 Linear { load 3 1 0 }
    "
    lappend models [sweepModel "nineNodeQuad, J2" $build $::sweepStatic \
        [sweepPath 3 1 {0.01 0.002} 8] [sweepPath 3 1 {-0.01 0.005} 8] \
        {list [nodeDisp 3 1] [nodeDisp 9 1] [nodeDisp 9 2] [getTime]}]

    # Bricks: a unit cube on its base sheared at its top.
    set cube {
        model basic -ndm 3 -ndf 3
        node 1 0 0 0; node 2 1 0 0; node 3 1 1 0; node 4 0 1 0
        node 5 0 0 1; node 6 1 0 1; node 7 1 1 1; node 8 0 1 1
        fix 1 1 1 1; fix 2 1 1 1; fix 3 1 1 1; fix 4 1 1 1
        equalDOF 5 6 1 2 3
        equalDOF 5 7 1 2 3
        equalDOF 5 8 1 2 3
    }
    set solidMaterials {
        nDMaterial ElasticIsotropic3D 21 1000 0.25
        nDMaterial ElasticIsotropic 22 1000 0.25
        nDMaterial J2Plasticity 23 1000 500 2 3 10 0.5
        nDMaterial PressureDependentElastic3D 24 1000 0.25 0 0.6 100 0.5
        nDMaterial ElasticCrossAnisotropic 25 1000 800 0.2 0.25 350
    }
    set cubeQuery {list [nodeDisp 5 1] [nodeDisp 5 2] [nodeDisp 5 3] [getTime]}
    foreach {name element} {
        "stdBrick, elastic 3-D" {stdBrick 1 1 2 3 4 5 6 7 8 21}
        "stdBrick, elastic isotropic" {stdBrick 1 1 2 3 4 5 6 7 8 22}
        "stdBrick, J2" {stdBrick 1 1 2 3 4 5 6 7 8 23}
        "bbarBrick, J2" {bbarBrick 1 1 2 3 4 5 6 7 8 23}
        "Brick8N, elastic 3-D" {Brick8N 1 5 6 7 8 1 2 3 4 21 0.0 0.0 0.0 0.0}
        "Brick8N, pressure-dependent elastic" {Brick8N 1 5 6 7 8 1 2 3 4 24 0.0 0.0 0.0 0.0}
        "Brick8N, cross-anisotropic" {Brick8N 1 5 6 7 8 1 2 3 4 25 0.0 0.0 0.0 0.0}
    } {
        set build "$cube; $solidMaterials; element $element"
        append build "\npattern Plain 1 Linear { load 5 1 0 0 }"
        lappend models [sweepModel $name $build $::sweepStatic [sweepPath 5 1 {0.02 0.005}] \
            [sweepPath 5 1 {-0.02 0.01}] $cubeQuery]
    }

    # Shells: a square plate on two edges, its free corner pushed out of its
    # plane past the fibers' yield and back. (The shell takes no plate
    # section without membrane stiffness.)
    set plate {
        model basic -ndm 3 -ndf 6
        node 1 0 0 0; node 2 1 0 0; node 3 1 1 0; node 4 0 1 0
        fix 1 1 1 1 1 1 1; fix 2 1 1 1 1 1 1; fix 4 1 1 1 1 1 1
        nDMaterial ElasticIsotropic 31 1000 0.25
        nDMaterial J2Plasticity 32 1000 500 2 3 10 0.5
        nDMaterial ElasticIsotropic3D 33 1000 0.25
        nDMaterial PlateFiber 34 33
        nDMaterial J2Plasticity 35 1000 500 2 3 10 0.5
        nDMaterial PlateFiber 36 35
    }
    set shellQuery {list [nodeDisp 3 3] [nodeDisp 3 4] [nodeDisp 3 5] [getTime]}
    foreach {name section path} {
        "shell, elastic membrane-plate" {section ElasticMembranePlateSection 1 1000 0.25 0.1 2}
            {0.02 0.005}
        "shell, plate fibers of elastic isotropic" {section PlateFiber 1 31 0.1} {0.02 0.005}
        "shell, plate fibers of J2" {section PlateFiber 1 32 0.1} {0.2 0.05}
        "shell, plate fibers wrapping elastic 3-D" {section PlateFiber 1 34 0.1} {0.02 0.005}
        "shell, plate fibers wrapping J2" {section PlateFiber 1 36 0.1} {0.2 0.05}
    } {
        set build "$plate; $section; element ShellMITC4 1 1 2 3 4 1"
        append build "\npattern Plain 1 Linear { load 3 0 0 1 0 0 0 }"
        lassign $path out back
        lappend models [sweepModel $name $build $::sweepStatic [sweepPath 3 3 $path] \
            [sweepPath 3 3 [list [expr {-$out}] $back]] $shellQuery]
    }
    return $models
}

# The multi-yield soils and the pore fluid in the bricks, in their plastic
# stage: the cube is confined by a surcharge in the elastic stage, switched
# to the plastic one and sheared at its top. (Their plane forms in quads and
# u-p quads are the soil script's.)
proc soilSweepModels {} {
    set cube {
        model basic -ndm 3 -ndf 3
        node 1 0 0 0; node 2 1 0 0; node 3 1 1 0; node 4 0 1 0
        node 5 0 0 1; node 6 1 0 1; node 7 1 1 1; node 8 0 1 1
        fix 1 1 1 1; fix 2 1 1 1; fix 3 1 1 1; fix 4 1 1 1
        equalDOF 5 6 1 2 3
        equalDOF 5 7 1 2 3
        equalDOF 5 8 1 2 3
        nDMaterial PressureIndependMultiYield 1 3 0.0 1.0e4 3.0e4 20.0 0.1 0.0 100.0 0.0 10
        nDMaterial PressureDependMultiYield 2 3 1.8 9.0e4 2.2e5 32 0.1 80 0.5 26 0.07 0.4 2 10 \
            0.015 1
        nDMaterial FluidSolidPorous 3 3 1 2.2e6
        nDMaterial FluidSolidPorous 4 3 2 2.2e6
    }
    set models {}
    foreach {name element stages path} {
        "stdBrick, pressure-independent soil" {stdBrick 1 1 2 3 4 5 6 7 8 1} {1} {0.004 0.001}
        "stdBrick, pressure-dependent soil" {stdBrick 1 1 2 3 4 5 6 7 8 2} {2} {0.001 0.0002}
        "bbarBrick, pore fluid over a pressure-independent soil" {bbarBrick 1 1 2 3 4 5 6 7 8 3}
            {1 3} {0.004 0.001}
        "bbarBrick, pore fluid over a pressure-dependent soil" {bbarBrick 1 1 2 3 4 5 6 7 8 4}
            {2 4} {0.001 0.0002}
    } {
        set build "$cube; element $element
            pattern Plain 1 Constant { load 5 0 0 -50 }
        "
        set before "
            integrator LoadControl 1.0
            analysis Static
            if {\[analyze 1\]} { error \"the confinement failed\" }
        "
        foreach stage $stages {
            append before "updateMaterialStage -material $stage -stage 1\n"
        }
        append before "
            if {\[analyze 1\]} { error \"the switch to the plastic stage failed\" }
            loadConst -time 0.0
            pattern Plain 2 Linear { load 5 1 0 0 }
            [sweepPath 5 1 $path 10]
        "
        lassign $path out back
        lappend models [sweepModel $name $build $::sweepStatic $before \
            [sweepPath 5 1 [list [expr {-$out}] $back] 10] \
            {list [nodeDisp 5 1] [nodeDisp 5 2] [nodeDisp 5 3] [getTime]}]
    }
    # A t-z spring that reads the pore pressure of two quads of saturated
    # sand beside it, pulled while the sand is sheared.
    set build {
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
        uniaxialMaterial TzLiq1 3 1 10.0 0.01 0.0 1 2
        node 10 5.0 0.0
        node 11 5.0 0.0
        fix 10 1 1
        fix 11 0 1
        element zeroLength 3 10 11 -mat 3 -dir 1
        pattern Plain 1 Constant {
            load 4 0.0 -100.0
            load 11 4.0 0.0
        }
    }
    set before "
        integrator LoadControl 1.0
        analysis Static
        if {\[analyze 1\]} { error \"the confinement failed\" }
        updateMaterialStage -material 1 -stage 1
        updateMaterialStage -material 2 -stage 1
        updateMaterialStage -material 3 -stage 1
        if {\[analyze 1\]} { error \"the switch to the plastic stage failed\" }
        loadConst -time 0.0
        pattern Plain 2 Linear { load 4 1.0 0.0 }
        [sweepPath 4 1 {0.002} 10]
    "
    lappend models [sweepModel "TzLiq1 beside saturated sand" $build $::sweepStatic $before \
        [sweepPath 4 1 {-0.002} 15] {list [nodeDisp 4 1] [nodeDisp 4 2] [nodeDisp 11 1] [getTime]}]
    return $models
}
