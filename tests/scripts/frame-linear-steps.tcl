# The responses of every frame element after linear steps (algorithm
# Linear), which form the tangent and the resisting force before the update
# and none after: what a recorder writes at the commit must be the state of
# the step's own displacements, not the one the step started from. A
# cantilever of L = 2, E = 1000, A = 1, I = 0.01 (EI = 10) in the plane and
# in space, static under a tip load and in time under a step load on a tip
# mass.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set L 2.0; set E 1000.0; set A 1.0; set I 0.01
set Iy 0.005; set G 400.0; set J 0.02
set EI [expr {$E * $I}]

proc recorded {file} {
    set f [open $file]
    set lines [split [string trim [read $f]] "\n"]
    close $f
    return $lines
}

# Recorders write six significant digits.
proc checkList {what got expected {tol 1e-5}} {
    if {[llength $got] != [llength $expected]} {
        error "$what: got {$got}, expected {$expected}"
    }
    foreach g $got e $expected k [lsearch -all $expected *] {
        checkNear "$what, entry $k" $g $e $tol
    }
}

# A cantilever along x (local z = global Z in space), its element made by
# the command with the words of the table.
proc cantilever {space command} {
    global L E A I Iy G J
    wipe
    if {$space} {
        model basic -ndm 3 -ndf 6
        node 1 0.0 0.0 0.0
        node 2 $L 0.0 0.0
        fix 1 1 1 1 1 1 1
        section Elastic 1 $E $A $I $Iy $G $J
        geomTransf Linear 1 0 0 1
    } else {
        model basic -ndm 2 -ndf 3
        node 1 0.0 0.0
        node 2 $L 0.0
        fix 1 1 1 1
        section Elastic 1 $E $A $I
        geomTransf Linear 1
    }
    eval $command
}

# The local end forces of a tip displacement u across the member and a tip
# rotation th in its plane of bending, from the beam's stiffness, as the
# forces the nodes put on the member: Fj = 12EI/L^3 u - 6EI/L^2 th,
# Mj = -6EI/L^2 u + 4EI/L th at J, -Fj and -Fj L - Mj at I. Under a tip
# load P (u = PL^3/3EI, th = PL^2/2EI) they are (0, -P, -PL) and (0, P, 0).
proc endForces {space u th} {
    global L EI
    set Fj [expr {12 * $EI / $L ** 3 * $u - 6 * $EI / $L ** 2 * $th}]
    set Mj [expr {-6 * $EI / $L ** 2 * $u + 4 * $EI / $L * $th}]
    set Fi [expr {-$Fj}]
    set Mi [expr {-$Fj * $L - $Mj}]
    if {$space} {
        return [list 0 $Fi 0 0 0 $Mi 0 $Fj 0 0 0 $Mj]
    }
    return [list 0 $Fi $Mi 0 $Fj $Mj]
}

# name, the element command in the plane, in space ({} where the element is
# plane only), whether it answers plasticDeformation and basicDeformation,
# and where its first section sits (a fraction of L from end I; {} for none
# reached here). The Gauss point of three is 1/2 - sqrt(15)/10; the Lobatto
# rules put the first section at end I. Every member here is exact for the
# cantilever (beamWithHinges2 with hinges of the interior's stiffness).
set gauss1 [expr {0.5 - sqrt(15.0) / 10}]
set elements [list \
    [list elasticBeamColumn "element elasticBeamColumn 1 1 2 $A $E $I 1" \
        "element elasticBeamColumn 1 1 2 $A $E $G $J $Iy $I 1" 0 {}] \
    [list dispBeamColumn "element dispBeamColumn 1 1 2 3 1 1" \
        "element dispBeamColumn 1 1 2 3 1 1" 1 $gauss1] \
    [list forceBeamColumn "element forceBeamColumn 1 1 2 1 Lobatto 1 3" \
        "element forceBeamColumn 1 1 2 1 Lobatto 1 3" 1 0.0] \
    [list nonlinearBeamColumn "element nonlinearBeamColumn 1 1 2 3 1 1" \
        "element nonlinearBeamColumn 1 1 2 3 1 1" 1 0.0] \
    [list beamWithHinges2 "element beamWithHinges2 1 1 2 1 0.2 1 0.2 $E $A $I 1" \
        "element beamWithHinges2 1 1 2 1 0.2 1 0.2 $E $A $I $Iy $G $J 1" 1 {}] \
    [list "elastic2dGNL first order" "element elastic2dGNL 1 1 2 $A $E $I 1" {} 0 {}]]

# ------------------------------------------------ static, two load steps
# Load factors 1 and 2 on a tip load P = 1 across the member: at step k
# the tip moves k PL^3/3EI, the end forces are k times (0, -P, -PL) and
# (0, P, 0), the basic deformations k (0, -PL^2/3EI, PL^2/6EI), nothing is
# plastic, and the first section carries the moment k P (L - x).
foreach row $elements {
    lassign $row name plane spatial answersBasic sectionAt
    foreach space {0 1} command [list $plane $spatial] {
        if {$command eq ""} continue
        set what "$name, space $space, static"
        cantilever $space $command
        if {$space} {
            pattern Plain 1 Linear { load 2 0 1 0 0 0 0 }
        } else {
            pattern Plain 1 Linear { load 2 0 1 0 }
        }
        recorder Element -file local.out -ele 1 localForce
        if {$answersBasic} {
            # Each response alone, so that none is refreshed by another.
            recorder Element -file plastic.out -ele 1 plasticDeformation
            recorder Element -file basic.out -ele 1 basicDeformation
        }
        if {$sectionAt ne ""} {
            recorder Element -file section.out -ele 1 section 1 force
        }
        system BandGeneral
        numberer Plain
        constraints Plain
        algorithm Linear
        integrator LoadControl 1.0
        analysis Static
        foreach k {1 2} {
            if {[analyze 1] != 0} { error "$what: step $k failed" }
            checkNear "$what: tip at step $k" [nodeDisp 2 2] [expr {$k * $L ** 3 / (3 * $EI)}] 1e-9
        }
        wipe
        set th [expr {$L ** 2 / (3 * $EI)}]
        foreach k {1 2} local [recorded local.out] {
            if {$space} {
                set expected [list 0 -$k 0 0 0 [expr {-$k * $L}] 0 $k 0 0 0 0]
            } else {
                set expected [list 0 -$k [expr {-$k * $L}] 0 $k 0]
            }
            checkList "$what: localForce at step $k" $local $expected
        }
        if {$answersBasic} {
            set zeros [expr {$space ? {0 0 0 0 0 0} : {0 0 0}}]
            foreach k {1 2} plastic [recorded plastic.out] basic [recorded basic.out] {
                checkList "$what: plasticDeformation at step $k" $plastic $zeros 1e-12
                set expected [list 0 [expr {-$k * $th}] [expr {$k * $th / 2}]]
                if {$space} {
                    lappend expected 0 0 0
                }
                checkList "$what: basicDeformation at step $k" $basic $expected
            }
        }
        if {$sectionAt ne ""} {
            foreach k {1 2} section [recorded section.out] {
                set M [expr {$k * ($L - $sectionAt * $L)}]
                set expected [expr {$space ? [list 0 $M 0 0] : [list 0 $M]}]
                checkList "$what: section 1 force at step $k" $section $expected
            }
        }
    }
}

# The printed end forces are those of the response, also after a linear
# step (in space the z-shears print with the other sign, and there are none
# here).
foreach space {0 1} {
    cantilever $space "element dispBeamColumn 1 1 2 3 1 1"
    if {$space} {
        pattern Plain 1 Linear { load 2 0 1 0 0 0 0 }
        set line "End 1 Forces (P Mz Vy My Vz T): 0 -2 -1 0 0 "
    } else {
        pattern Plain 1 Linear { load 2 0 1 0 }
        set line "End 1 Forces (P V M): 0 -1 -2"
    }
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    analyze 1
    set text [printed ele 1]
    check "dispBeamColumn, space $space, printed after a linear step: $text" \
        [contains $text $line] 1
}

# ------------------------------------------- transient, a step load in time
# A mass of 1 at the tip, no element mass, under a constant tip load P = 1
# from rest, average-acceleration Newmark in linear steps: the recorded end
# forces of each step are the beam's stiffness times that step's recorded
# tip displacement and rotation, the global forces the same in global axes
# (the member lies along x), and nothing is plastic.
foreach row $elements {
    lassign $row name plane spatial answersBasic
    foreach space {0 1} command [list $plane $spatial] {
        if {$command eq ""} continue
        set what "$name, space $space, transient"
        cantilever $space $command
        if {$space} {
            mass 2 1.0 1.0 1.0 0.0 0.0 0.0
            pattern Plain 1 Constant { load 2 0 1 0 0 0 0 }
            recorder Node -file tip.out -node 2 -dof 2 6 disp
        } else {
            mass 2 1.0 1.0 0.0
            pattern Plain 1 Constant { load 2 0 1 0 }
            recorder Node -file tip.out -node 2 -dof 2 3 disp
        }
        recorder Element -file local.out -ele 1 localForce
        recorder Element -file global.out -ele 1 globalForce
        if {$answersBasic} {
            recorder Element -file plastic.out -ele 1 plasticDeformation
        }
        system BandGeneral
        numberer Plain
        constraints Plain
        algorithm Linear
        integrator Newmark 0.5 0.25
        analysis Transient
        if {[analyze 8 0.05] != 0} { error "$what: the analysis failed" }
        wipe
        set tips [recorded tip.out]
        check "$what: steps recorded" [llength $tips] 8
        set moved 0
        foreach tip $tips local [recorded local.out] global [recorded global.out] \
                k {1 2 3 4 5 6 7 8} {
            lassign $tip u th
            set moved [expr {max($moved, abs($u))}]
            set expected [endForces $space $u $th]
            checkList "$what: localForce at step $k" $local $expected
            checkList "$what: globalForce at step $k" $global $expected
        }
        if {$moved < 1e-3} { error "$what: the tip hardly moved ($moved)" }
        if {$answersBasic} {
            set zeros [expr {$space ? {0 0 0 0 0 0} : {0 0 0}}]
            foreach plastic [recorded plastic.out] k {1 2 3 4 5 6 7 8} {
                checkList "$what: plasticDeformation at step $k" $plastic $zeros 1e-12
            }
        }
    }
}
file delete local.out global.out plastic.out basic.out section.out tip.out
