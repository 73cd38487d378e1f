# Eigen analyses of models with fewer equations, or fewer masses, than the
# Lanczos iteration needs beside the modes asked, and of models in extreme
# units, against closed forms, for every solver word of the eigen command.
source [file join $env(TARVELIN_TEST_DIR) eigen-support.tcl]

set pi [expr {acos(-1.0)}]

# The generalized problem under every word that asks for it; checkRelative
# (of eigen-support.tcl) allows for the seven digits that eigen answers with.
set generalized [generalizedRoutes]

# ------------------------------------------------------- two-storey shear building
# Storey stiffnesses k1 = 200 s, k2 = 100 s, floor masses m1 = 2 m, m2 = m:
# det [[k1 + k2 - lambda m1, -k2], [-k2, k2 - lambda m2]] = 0 gives
# 2 lambda^2 - 500 (s/m) lambda + 20000 (s/m)^2 = 0, lambda = 50 s/m and
# 200 s/m. Mode 1: (300 - 100) phi1 = 100 phi2, phi2 = 2 phi1, and
# m1 phi1^2 + m2 phi2^2 = 1 gives phi1 = 1 / sqrt(6 m).
proc shearBuilding {s m} {
    wipe
    model basic -ndm 1 -ndf 1
    node 0 0.0
    node 1 1.0
    node 2 2.0
    fix 0 1
    uniaxialMaterial Elastic 1 [expr {200.0 * $s}]
    uniaxialMaterial Elastic 2 [expr {100.0 * $s}]
    element truss 1 0 1 1.0 1
    element truss 2 1 2 1.0 2
    mass 1 [expr {2.0 * $m}]
    mass 2 $m
}
shearBuilding 1.0 1.0
foreach options $generalized {
    set values [eigen {*}$options 2]
    check "shear building, eigen $options 2: count" [llength $values] 2
    checkRelative "shear building, eigen $options: mode 1" [lindex $values 0] 50.0
    checkRelative "shear building, eigen $options: mode 2" [lindex $values 1] 200.0
    # Mass-normalised, as the Lanczos iteration gives its shapes.
    set phi1 [nodeEigen 1 1]
    set phi2 [nodeEigen 2 1]
    checkRelative "shear building, eigen $options: phi2 / phi1" [expr {$phi2 / $phi1}] 2.0
    checkRelative "shear building, eigen $options: normalised" \
        [expr {2.0 * $phi1 * $phi1 + $phi2 * $phi2}] 1.0 1e-12
    checkRelative "shear building, eigen $options: phi1" [expr {abs($phi1)}] [expr {1.0 / sqrt(6.0)}] 1e-12
}
# The standard problem K phi = lambda phi: lambda^2 - 400 lambda + 20000 = 0.
set values [eigen standard 2]
checkRelative "shear building, standard: mode 1" [lindex $values 0] [expr {200.0 - sqrt(20000.0)}]
checkRelative "shear building, standard: mode 2" [lindex $values 1] [expr {200.0 + sqrt(20000.0)}]
# One mode leaves room for the iteration; it agrees with the dense route.
foreach solver {genBandArpack symmSparseArpack} {
    checkRelative "shear building, eigen $solver 1" [lindex [eigen $solver 1] 0] 50.0
    checkRelative "shear building, eigen $solver 1: phi1" [expr {abs([nodeEigen 1 1])}] \
        [expr {1.0 / sqrt(6.0)}] 1e-9
}

# ------------------------------------------------- cantilevers with lumped masses
# Columns of E = 1000, A = 10, I = 5 standing on node 1, masses in x and y at
# the other nodes, none on the rotations.
proc cantilever {elements height mass} {
    wipe
    model basic -ndm 2 -ndf 3
    node 1 0.0 0.0
    fix 1 1 1 1
    geomTransf Linear 1
    for {set i 1} {$i <= $elements} {incr i} {
        node [expr {$i + 1}] 0.0 [expr {$height * $i / double($elements)}]
        element elasticBeamColumn $i $i [expr {$i + 1}] 10.0 1000.0 5.0 1
        mass [expr {$i + 1}] $mass $mass 0.0
    }
}
# One element of L = 10, tip mass 3: the rotation condensed out, the tip's
# lateral stiffness is 3 E I / L^3 = 15, so lambda = 5; axially
# E A / L = 1000, lambda = 1000 / 3.
foreach options $generalized {
    cantilever 1 10.0 3.0
    set values [eigen {*}$options 2]
    checkRelative "cantilever, eigen $options: lateral" [lindex $values 0] 5.0
    checkRelative "cantilever, eigen $options: axial" [lindex $values 1] [expr {1000.0 / 3.0}]
    # The lateral mode moves the tip sideways alone, 1 / sqrt(3) in M.
    checkRelative "cantilever, eigen $options: tip" [expr {abs([nodeEigen 2 1])}] [expr {1.0 / sqrt(3.0)}] 1e-9
    check "cantilever, eigen $options: no axial part" [expr {abs([nodeEigen 2 2]) < 1e-9}] 1
    # Two masses give two finite modes, and the third is refused with the count.
    lassign [messagesOf [list eigen {*}$options 3]] code result text
    check "cantilever, eigen $options 3: refused" [list $code $result] {1 {}}
    check "cantilever, eigen $options 3: the count" \
        [contains $text " - 3 modes asked of a model with 2 finite modes\n"] 1
}
# Two elements of a = 5, masses m = 3 at heights a and 2a. Laterally, with
# the rotations condensed out, the flexibilities under unit tip loads are
# f11 = a^3 / (3 E I), f22 = (2a)^3 / (3 E I), f12 = 5 a^3 / (6 E I); the
# modes are nu = 1 / lambda of m F: nu = m (f11 + f22 +- sqrt((f11 - f22)^2
# + 4 f12^2)) / 2. Axially two bars of E A / a = 2000: lambda =
# (2000 / m) (3 -+ sqrt(5)) / 2.
set a 5.0
set EI 5000.0
set f11 [expr {$a ** 3 / (3.0 * $EI)}]
set f22 [expr {8.0 * $a ** 3 / (3.0 * $EI)}]
set f12 [expr {5.0 * $a ** 3 / (6.0 * $EI)}]
set root [expr {sqrt(($f11 - $f22) ** 2 + 4.0 * $f12 ** 2)}]
set lateral1 [expr {2.0 / (3.0 * ($f11 + $f22 + $root))}]
set lateral2 [expr {2.0 / (3.0 * ($f11 + $f22 - $root))}]
set axial1 [expr {2000.0 / 3.0 * (3.0 - sqrt(5.0)) / 2.0}]
set axial2 [expr {2000.0 / 3.0 * (3.0 + sqrt(5.0)) / 2.0}]
set expected [lsort -real [list $lateral1 $lateral2 $axial1 $axial2]]
foreach options $generalized {
    cantilever 2 10.0 3.0
    # Three modes leave the iteration room; four are every finite one.
    foreach count {3 4} {
        set values [eigen {*}$options $count]
        check "two elements, eigen $options $count: count" [llength $values] $count
        foreach value $values want [lrange $expected 0 [expr {$count - 1}]] {
            checkRelative "two elements, eigen $options $count" $value $want
        }
    }
    lassign [messagesOf [list eigen {*}$options 5]] code result text
    check "two elements, eigen $options 5: refused" [list $code $result] {1 {}}
    check "two elements, eigen $options 5: the count" \
        [contains $text " - 5 modes asked of a model with 4 finite modes\n"] 1
    checkMessage "two elements, eigen $options 5: no stale shape" {nodeEigen 3 1} \
        "WARNING nodeEigen nodeTag? dof? - node 3 has no eigenvector: the last eigen analysis failed"
}

# ---------------------------------------------------------------- extreme units
# The shear building in units where lambda = 50 s/m lies far from 1. One mode
# is the iteration's, two are the dense route's.
foreach {s m} {1.0 1e155 1.0 1e200 1.0 1e280 1.0 1e300 2.9e-300 1.0 1e300 1.0 1e-150 1e150} {
    shearBuilding $s $m
    foreach options {{} symmSparseArpack} {
        foreach count {1 2} {
            set values [eigen {*}$options $count]
            check "s $s, m $m, eigen $options $count: count" [llength $values] $count
            checkRelative "s $s, m $m, eigen $options $count: mode 1" [lindex $values 0] \
                [expr {50.0 * ($s / $m)}]
            if {$count == 2} {
                checkRelative "s $s, m $m, eigen $options 2: mode 2" [lindex $values 1] \
                    [expr {200.0 * ($s / $m)}]
            }
        }
    }
    # The standard problem knows no mass: lambda = (200 -+ sqrt(20000)) s.
    checkRelative "s $s, eigen standard" [lindex [eigen standard 1] 0] \
        [expr {(200.0 - sqrt(20000.0)) * $s}]
}
# Eigenvalues beyond what a double holds: refused, with no shape left.
foreach {s m} {1e300 1e-300 1e-300 1e300} {
    shearBuilding $s $m
    foreach options {{} symmSparseArpack} {
        foreach count {1 2} {
            lassign [messagesOf [list eigen {*}$options $count]] code result text
            check "s $s, m $m, eigen $options $count: refused" [list $code $result] {1 {}}
            check "s $s, m $m, eigen $options $count: the message" \
                [contains $text "::solve() - the eigenvalue of mode 1 lies beyond what a double holds"] 1
            checkMessage "s $s, m $m, eigen $options $count: no shape" {nodeEigen 2 1} \
                "WARNING nodeEigen nodeTag? dof? - node 2 has no eigenvector: the last eigen analysis failed"
        }
    }
}

# ------------------------------------------------ sums beyond what a double holds
# Two bars of E A / L = 1e308 on one node sum to a stiffness of 2e308,
# which a double holds only as inf; two bars of density 1.5e308 and length 2
# lump 1.5e308 each on their shared node, 3e308 in all. Every entry added is
# finite, only the assembled one is not: the modes of the model in units
# where they fit (a chain of two springs k, masses m: lambda = (3 -+ sqrt(5))
# / 2 k / m, 0.382 for k = m) say nothing of it, and every route fails,
# naming the matrix and the equation, with no shape left for nodeEigen.
proc overflowingChain {k rho} {
    wipe
    model basic -ndm 1 -ndf 1
    set length [expr {$rho == 0.0 ? 1.0 : 2.0}]
    node 0 0.0
    node 1 $length
    node 2 [expr {2.0 * $length}]
    fix 0 1
    uniaxialMaterial Elastic 1 $k
    element truss 1 0 1 1.0 1 -rho $rho
    element truss 2 1 2 1.0 1 -rho $rho
    if {$rho == 0.0} {
        mass 1 $k
        mass 2 $k
    }
}
foreach {k rho matrix words} {
    1e308 0.0 stiffness {{} genBandArpack symmSparseArpack symmBandLapack {standard genBandArpack}
                         {standard symmSparseArpack} standard}
    1.0 1.5e308 mass {{} genBandArpack symmSparseArpack symmBandLapack}
} {
    foreach options $words {
        foreach count {1 2} {
            overflowingChain $k $rho
            lassign [messagesOf [list eigen {*}$options $count]] code result text
            check "a $matrix of inf, eigen $options $count: refused" [list $code $result] {1 {}}
            check "a $matrix of inf, eigen $options $count: the message" [regexp \
                "Solver::solve\\(\\) - the $matrix holds an entry of inf at equation \\d \\(node 1, dof 1\\): no modes\n" \
                $text] 1
            checkMessage "a $matrix of inf, eigen $options $count: no shape" {nodeEigen 2 1} \
                "WARNING nodeEigen nodeTag? dof? - node 2 has no eigenvector: the last eigen analysis failed"
        }
    }
}
# The same model in units that fit: the chain's two modes.
overflowingChain 1e307 0.0
set values [eigen 2]
checkRelative "the chain in units that fit: mode 1" [lindex $values 0] [expr {(3.0 - sqrt(5.0)) / 2.0}]
checkRelative "the chain in units that fit: mode 2" [lindex $values 1] [expr {(3.0 + sqrt(5.0)) / 2.0}]

# ------------------------------------------------ modes many orders apart
# A spring of k = 1e308 to the ground and one of 1 to a second unit mass:
# lambda = ((k + 2) -+ sqrt(k^2 + 4)) / 2, 1 and 1e308 to every digit shown.
# Solved for 1 / lambda the second is lost in the roundings of the first
# (it read 9.007199e+16); from the stiffness's side both come out. With a
# third node that carries no mass that side cannot be taken, and the modes
# are refused with the count resolved rather than given wrong.
proc farApartChain {massless} {
    wipe
    model basic -ndm 1 -ndf 1
    node 0 0.0
    node 1 1.0
    node 2 2.0
    fix 0 1
    uniaxialMaterial Elastic 1 1e308
    uniaxialMaterial Elastic 2 1.0
    element truss 1 0 1 1.0 1
    element truss 2 1 2 1.0 2
    mass 1 1.0
    mass 2 1.0
    if {$massless} {
        node 3 3.0
        element truss 3 2 3 1.0 2
    }
}
foreach options {{} genBandArpack symmSparseArpack} {
    farApartChain 0
    set values [eigen {*}$options 2]
    checkRelative "modes far apart, eigen $options: mode 1" [lindex $values 0] 1.0
    checkRelative "modes far apart, eigen $options: mode 2" [lindex $values 1] 1e308
    farApartChain 1
    lassign [messagesOf [list eigen {*}$options 2]] code result text
    check "modes far apart beside a massless node, eigen $options: refused" $code 1
    check "modes far apart beside a massless node, eigen $options: the message" [regexp \
        "the dense solution of the 3 equations resolves 1 of the 2 modes asked" $text] 1
}
wipe
