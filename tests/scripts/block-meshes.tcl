# Structured meshes by block2D and block3D, checked by the patch test: a
# uniform tension on a block of linear elements must give the exact linear
# displacement field u = sigma x / E at every node, which holds only if the
# nodes sit where the block puts them and every cell runs counter-clockwise.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc staticLinear {} {
    system BandGeneral
    numberer RCM
    constraints Plain
    integrator LoadControl 1
    algorithm Linear
    analysis Static
    analyze 1
}

# 4 x 2 quads over (0,0)-(4,2), E 1000, nu 0: a pull of 1 per unit height
# on the right edge (0.5, 1, 0.5 at its nodes).
model basic -ndm 2 -ndf 2
nDMaterial ElasticIsotropic 1 1000 0.0
block2D 4 2 1 1 quad "1 PlaneStress 1" {1 0 0 2 4 0 3 4 2 4 0 2}
fix 1 1 1
fix 6 1 0
fix 11 1 0
pattern Plain 1 Linear {
    load 5 0.5 0
    load 10 1.0 0
    load 15 0.5 0
}
staticLinear
for {set j 0} {$j <= 2} {incr j} {
    for {set i 0} {$i <= 4} {incr i} {
        set n [expr {1 + $i + 5 * $j}]
        checkNear "quad node $n" [nodeDisp $n 1] [expr {$i / 1000.0}] 1e-12
    }
}

# 2 x 1 x 2 bricks over (0,0,0)-(2,1,1) pulled along x by 1 per unit area,
# on rollers at x = 0.
wipe
model basic -ndm 3 -ndf 3
nDMaterial ElasticIsotropic 1 1000 0.0
block3D 2 1 2 1 1 stdBrick {1} {1 0 0 0 2 2 0 0 3 2 1 0 4 0 1 0 5 0 0 1 6 2 0 1 7 2 1 1 8 0 1 1}
# Grid node (i, j, k) is 1 + i + 3 j + 6 k.
for {set k 0} {$k <= 2} {incr k} {
    for {set j 0} {$j <= 1} {incr j} {
        set n [expr {1 + 3 * $j + 6 * $k}]
        if {$j == 0 && $k == 0} {
            fix $n 1 1 1
        } elseif {$k == 0} {
            fix $n 1 0 1
        } else {
            fix $n 1 0 0
        }
    }
}
# Tributary areas of the x = 2 face: 1/8 at the corners, 1/4 on the edges.
pattern Plain 1 Linear {
    for {set k 0} {$k <= 2} {incr k} {
        for {set j 0} {$j <= 1} {incr j} {
            set share [expr {($k == 1 ? 0.5 : 0.25) * 0.5}]
            load [expr {3 + 3 * $j + 6 * $k}] $share 0 0
        }
    }
}
staticLinear
for {set k 0} {$k <= 2} {incr k} {
    for {set j 0} {$j <= 1} {incr j} {
        for {set i 0} {$i <= 2} {incr i} {
            set n [expr {1 + $i + 3 * $j + 6 * $k}]
            checkNear "brick node $n" [nodeDisp $n 1] [expr {$i / 1000.0}] 1e-12
        }
    }
}

# Wrong blocks make nothing and leave the model usable.
check "missing corner" [catch {block3D 1 1 1 100 100 stdBrick {1} {1 0 0 0}}] 1
check "node 100 not made" [catch {node 100 0 0 0}] 0
# An element type the element command does not build: refused with the
# types it does build, before any node is made.
wipe
model basic -ndm 2 -ndf 2
checkMessage "unknown element type" {block2D 1 1 200 1 qaud {1 PlaneStress 1} {1 0 0 2 1 0 3 1 1 4 0 1}} \
    "unknown element type qaud; the element types are: "
lassign [messagesOf {catch {block2D 1 1 200 1 qaud {} {1 0 0 2 1 0 3 1 1 4 0 1}}}] code result text
check "the types listed" [expr {[string first " quad, " $text] > 0 && [string first " nineNodeQuad, " $text] > 0}] 1
check "node 200 not made" [catch {node 200 0 0}] 0
