# A small 3-D truss lattice solved by every system: static, transient and
# eigen results agree with a reference computed another way.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# Nodes on an n x n x n grid joined to all 26 neighbours, the face z = 0
# fixed, unit masses on the free nodes (so that M = I).
proc lattice {n} {
    wipe
    model basic -ndm 3 -ndf 3
    uniaxialMaterial Elastic 1 1000.0
    set tag {apply {{n i j k} {expr {1 + $i + $n * ($j + $n * $k)}}}}
    for {set k 0} {$k < $n} {incr k} {
        for {set j 0} {$j < $n} {incr j} {
            for {set i 0} {$i < $n} {incr i} {
                set t [{*}$tag $n $i $j $k]
                node $t $i.0 $j.0 $k.0
                if {$k == 0} {
                    fix $t 1 1 1
                } else {
                    mass $t 1.0 1.0 1.0
                }
            }
        }
    }
    set e 1
    foreach d {{1 0 0} {0 1 0} {0 0 1} {1 1 0} {1 -1 0} {1 0 1} {1 0 -1} {0 1 1} {0 1 -1}
               {1 1 1} {1 1 -1} {1 -1 1} {1 -1 -1}} {
        lassign $d di dj dk
        for {set k 0} {$k < $n} {incr k} {
            for {set j 0} {$j < $n} {incr j} {
                for {set i 0} {$i < $n} {incr i} {
                    set a [expr {$i + $di}]
                    set b [expr {$j + $dj}]
                    set c [expr {$k + $dk}]
                    if {$a < 0 || $b < 0 || $c < 0 || $a >= $n || $b >= $n || $c >= $n} {
                        continue
                    }
                    element truss $e [{*}$tag $n $i $j $k] [{*}$tag $n $a $b $c] 1.0 1
                    incr e
                }
            }
        }
    }
    # A load on the far face.
    pattern Plain 1 Linear {
        for {set j 0} {$j < $n} {incr j} {
            for {set i 0} {$i < $n} {incr i} {
                load [{*}$tag $n $i $j [expr {$n - 1}]] 1.0 0.5 -0.25
            }
        }
    }
}

set systems {FullGeneral BandGeneral BandSPD ProfileSPD SparseGeneral UmfPack
             {SparseSPD 1} {SparseSPD 2} {SparseSPD 3} {SparseSPD 4}}
set top [expr {1 + 5 * 5 * 5 - 1}]

# ------------------------------------------------------------------ static
# One linear step: every system gives the full system's displacements.
set reference {}
foreach system $systems {
    lattice 5
    constraints Plain
    numberer RCM
    system {*}$system
    integrator LoadControl 1.0
    algorithm Linear
    analysis Static
    check "static step with $system" [analyze 1] 0
    set u [list [nodeDisp $top 1] [nodeDisp $top 2] [nodeDisp $top 3] [nodeDisp 63 2]]
    if {$reference eq {}} {
        set reference $u
    }
    foreach got $u want $reference {
        checkNear "static $system" $got $want 1e-9
    }
}

# --------------------------------------------------------------- transient
# Twenty Newmark steps with the Linear algorithm: the matrix is the same at
# every step, so each system factorises it once and substitutes after. The
# displacements are those of the full system factorised at every step.
set reference {}
foreach system $systems {
    lattice 5
    constraints Plain
    numberer RCM
    system {*}$system
    integrator Newmark 0.5 0.25
    algorithm Linear
    analysis Transient
    set history {}
    for {set step 0} {$step < 20} {incr step} {
        check "transient step with $system" [analyze 1 0.05] 0
        lappend history [nodeDisp $top 1] [nodeDisp $top 3]
    }
    if {$reference eq {}} {
        set reference $history
    }
    foreach got $history want $reference {
        checkNear "transient $system" $got $want 1e-9
    }
}

# ------------------------------------------------------------------- eigen
# With M = I the generalized problem is the standard one, which the band
# LAPACK system solves directly. A single mode must converge in both ARPACK
# systems.
lattice 5
set standard [lindex [eigen standard 1] 0]
foreach solver {genBandArpack symmSparseArpack} {
    lattice 5
    set values [eigen $solver 1]
    check "eigen $solver 1 count" [llength $values] 1
    checkNear "eigen $solver 1" [lindex $values 0] $standard 1e-8
    lattice 5
    set values [eigen $solver 6]
    check "eigen $solver 6 count" [llength $values] 6
    checkNear "eigen $solver 6, first" [lindex $values 0] $standard 1e-8
}
