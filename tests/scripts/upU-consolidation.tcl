# One-dimensional consolidation of a saturated column of u-p-U bricks under
# a sudden surface load, drained at the top and impermeable at the bottom,
# against Terzaghi's average degree of consolidation
#   U(Tv) = 1 - sum over m of 2/M^2 exp(-M^2 Tv), M = pi (2m + 1) / 2,
# with Tv = cv t / H^2 and cv = k E_oed (nearly incompressible grains and
# water, so the undrained settlement is nil). E = 1e4, nu = 0, k = 1e-4
# and H = 1 make cv = 1 and Tv = t. The coupled equations are indefinite:
# a general system.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc terzaghi {Tv} {
    set U 1.0
    for {set m 0} {$m < 200} {incr m} {
        set M [expr {acos(-1) * (2 * $m + 1) / 2.0}]
        set U [expr {$U - 2.0 / ($M * $M) * exp(-$M * $M * $Tv)}]
    }
    return $U
}

# A column of n layers of the given brick (8 or 20 nodes) under q = 1.
proc column {numNodes layers} {
    wipe
    model basic -ndm 3 -ndf 7
    set H 1.0
    set E 1.0e4
    set k 1.0e-4
    nDMaterial ElasticIsotropic3D 1 $E 0.0
    # Nodes on a grid of half layers (mid-edge nodes of the 20-node brick
    # included): tag = 1 + corner index + 9 * level, level 0 at the bottom.
    set levels [expr {2 * $layers}]
    set corners {{1 1} {0 1} {0 0} {1 0}}
    set mids {{0.5 1} {0 0.5} {0.5 0} {1 0.5}}
    for {set l 0} {$l <= $levels} {incr l} {
        set z [expr {$H * $l / double($levels)}]
        set onCorner [expr {$l % 2 == 0}]
        set points [expr {$numNodes == 8 ? ($onCorner ? $corners : {}) : ($onCorner ? [concat $corners $mids] : $corners)}]
        set c 0
        foreach xy $points {
            lassign $xy x y
            set tag [expr {1 + $c + 9 * $l}]
            node $tag $x $y $z
            # No lateral motion of solid or fluid; the bottom is fixed and
            # impermeable, the top drained.
            set fz [expr {$l == 0}]
            set fp [expr {$l == $levels}]
            fix $tag 1 1 $fz $fp 1 1 $fz
            incr c
        }
    }
    set top {}
    for {set e 0} {$e < $layers} {incr e} {
        set lo [expr {2 * $e}]
        set hi [expr {2 * $e + 2}]
        set mid [expr {2 * $e + 1}]
        # Corners 1-4 on the upper face, 5-8 below them.
        set nodes {}
        foreach l [list $hi $lo] {
            foreach c {0 1 2 3} { lappend nodes [expr {1 + $c + 9 * $l}] }
        }
        if {$numNodes == 20} {
            foreach l [list $hi $lo] {
                foreach c {4 5 6 7} { lappend nodes [expr {1 + $c + 9 * $l}] }
            }
            foreach c {0 1 2 3} { lappend nodes [expr {1 + $c + 9 * $mid}] }
        }
        set type [expr {$numNodes == 8 ? "Brick8N_u_p_U" : "Brick20N_u_p_U"}]
        element $type [expr {$e + 1}] {*}$nodes 1 0.0 0.0 0.0 0.4 1.0 0.0 0.0 $k $k $k 1e12 2.2e10
    }
    # The surface load: consistent nodal forces of q = 1 on the top face.
    set tl [expr {$levels}]
    pattern Plain 1 Constant {
        if {$numNodes == 8} {
            foreach c {0 1 2 3} { load [expr {1 + $c + 9 * $tl}] 0 0 -0.25 0 0 0 0 }
        } else {
            foreach c {0 1 2 3} { load [expr {1 + $c + 9 * $tl}] 0 0 [expr {1.0 / 12}] 0 0 0 0 }
            foreach c {4 5 6 7} { load [expr {1 + $c + 9 * $tl}] 0 0 [expr {-1.0 / 3}] 0 0 0 0 }
        }
    }
    constraints Plain
    system BandGeneral
    numberer RCM
    test NormDispIncr 1e-12 10
    algorithm Newton
    integrator Newmark 0.5 0.25
    analysis Transient
    return [expr {1 + 9 * $tl}]
}

foreach {numNodes layers} {8 20 20 8} {
    set topNode [column $numNodes $layers]
    set final 1.0e-4
    set dt 0.005
    set done 0.0
    foreach Tv {0.2 0.5} {
        set steps [expr {round(($Tv - $done) / $dt)}]
        check "$numNodes-node column to Tv = $Tv" [analyze $steps $dt] 0
        set done $Tv
        set U [expr {-[nodeDisp $topNode 3] / $final}]
        set expected [terzaghi $Tv]
        if {abs($U - $expected) > 0.02 * $expected} {
            error "$numNodes-node column at Tv = $Tv: U = $U, Terzaghi $expected"
        }
    }
}
