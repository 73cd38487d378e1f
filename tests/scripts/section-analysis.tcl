# Sections in section trusses and zero-length springs, analysed from
# scripts against hand statics and the discrete section properties.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# A general system: the zero-length springs leave some dofs to the
# supports, and the plastic cases must be allowed to fail cleanly.
proc solve {{dLambda 1.0}} {
    system BandGeneral
    numberer Plain
    constraints Plain
    integrator LoadControl $dLambda
    test NormDispIncr 1.0e-12 25
    algorithm Newton
    analysis Static
    return [analyze [expr {int(round(1.0 / $dLambda))}]]
}

# A section spring between node 1 (fixed) and node 2 of a plane model.
proc planeSpring {fixes} {
    model basic -ndm 2 -ndf 3
    node 1 0 0
    node 2 0 0
    fix 1 1 1 1
    fix 2 {*}$fixes
}

# ---- section trusses: section Elastic 1 29000 10 100, L = 100, P = 29
foreach type {truss corotTruss} {
    wipe
    model basic -ndm 2 -ndf 2
    node 1 0 0
    node 2 100 0
    fix 1 1 1
    fix 2 0 1
    section Elastic 1 29000 10 100
    element $type 1 1 2 1
    pattern Plain 1 Linear { load 2 29.0 0.0 }
    check "$type analysis" [solve] 0
    checkNear "$type elongation" [nodeDisp 2 1] 0.01 1e-12
}

# ---- zero-length section springs in bending
# EI = 29000 * 100: M = 2900 rotates 0.001.
wipe
planeSpring {1 1 0}
section Elastic 1 29000 10 100
element zeroLengthSection 1 1 2 1
pattern Plain 1 Linear { load 2 0 0 2900.0 }
check "elastic spring" [solve] 0
checkNear "elastic rotation" [nodeDisp 2 3] 0.001 1e-12

# Two springs of one section class in series each answer with their own
# stiffness: the rotations add as 1/EI1 + 1/EI2.
wipe
model basic -ndm 2 -ndf 3
node 1 0 0
node 2 0 0
node 3 0 0
fix 1 1 1 1
fix 2 1 1 0
fix 3 1 1 0
section Elastic 1 29000 10 100
section Elastic 2 1000 5 50
element zeroLengthSection 1 1 2 1
element zeroLengthSection 2 2 3 2
pattern Plain 1 Linear { load 3 0 0 100.0 }
check "springs in series" [solve] 0
checkNear "first spring" [nodeDisp 2 3] [expr {100.0 / 2.9e6}] 1e-12
checkNear "both springs" [nodeDisp 3 3] [expr {100.0 / 2.9e6 + 100.0 / 5.0e4}] 1e-12

# A fiber section's stiffness does not depend on the order its patch
# corners are written in. The 2 x 2 patch over the square of side 2 has
# four fibers of area 1 at y = +-0.5: E A = 4000, E I = 1000 * 4 * 0.25.
# The ring 0.5 < r < 1 in 8 sectors has area 8 * 0.375 sin(45 deg), with
# its angles or its radii in either order.
foreach {what patch EA EI} [list \
    "quad, counter-clockwise" {patch quad 1 2 2 -1 -1 1 -1 1 1 -1 1} 4000.0 1000.0 \
    "quad, clockwise" {patch quad 1 2 2 -1 -1 -1 1 1 1 1 -1} 4000.0 1000.0 \
    "rect from the upper corner" {patch rect 1 2 2 -1 1 1 -1} 4000.0 1000.0 \
    "circ, angles reversed" {patch circ 1 8 1 0 0 0.5 1 360 0} \
    [expr {1000 * 3 * sin(atan(1))}] {} \
    "circ, radii reversed" {patch circ 1 8 1 0 0 1 0.5 0 360} \
    [expr {1000 * 3 * sin(atan(1))}] {} \
] {
    wipe
    planeSpring {0 1 0}
    uniaxialMaterial Elastic 1 1000.0
    section Fiber 1 $patch
    element zeroLengthSection 1 1 2 1
    pattern Plain 1 Linear { load 2 4.0 0 1.0 }
    check "$what spring" [solve] 0
    checkNear "$what, axial" [nodeDisp 2 1] [expr {4.0 / $EA}] 1e-15
    if {$EI ne ""} { checkNear "$what, bending" [nodeDisp 2 3] [expr {1.0 / $EI}] 1e-15 }
}

# patch rect 1 10 1 -6 -9 6 9: 10 strips of 1.2 over the depth 12 and the
# width 18, I = b h^3 / 12 (1 - 1/n^2) = 2592 * 0.99 = 2566.08.
wipe
planeSpring {1 1 0}
uniaxialMaterial Elastic 1 29000
section Fiber 1 { patch rect 1 10 1 -6 -9 6 9 }
element zeroLengthSection 1 1 2 1
pattern Plain 1 Linear { load 2 0 0 1000.0 }
check "10-strip spring" [solve] 0
checkNear "10-strip rotation" [nodeDisp 2 3] [expr {1000.0 / (29000 * 2566.08)}] 1e-12

# patch rect 1 20 1 -10 -5 10 5: EI = 29000 * 6650 = 1.9285e8, so M = 1e6
# rotates 5.18538e-3.
wipe
planeSpring {1 1 0}
uniaxialMaterial Elastic 1 29000
section Fiber 1 { patch rect 1 20 1 -10 -5 10 5 }
element zeroLengthSection 1 1 2 1
pattern Plain 1 Linear { load 2 0 0 1.0e6 }
check "20-strip spring" [solve] 0
checkNear "20-strip rotation" [nodeDisp 2 3] 5.18537723619e-3 1e-9

# The same strips of Steel01 (60, 29000, 0) under an imposed rotation, the
# moment read from a stiff rotational spring to node 3 whose rotation is
# imposed. At a curvature of 0.002 the fibers beyond |y| = 60/29000/0.002
# have yielded: M = 2 * 10 * (60 * (1.5 + ... + 9.5) + 58 * 0.5 * 0.5)
# = 59690; once the innermost strip yields (curvature 0.00414) the moment
# stays at fy b h^2 / 4 = 60000.
wipe
model basic -ndm 2 -ndf 3
node 1 0 0
node 2 0 0
node 3 0 0
fix 1 1 1 1
fix 2 1 1 0
fix 3 1 1 0
uniaxialMaterial Steel01 1 60.0 29000.0 0.0
uniaxialMaterial Elastic 2 1.0e12
section Fiber 1 { patch rect 1 20 1 -10 -5 10 5 }
element zeroLengthSection 1 1 2 1
element zeroLength 2 2 3 -mat 2 -dir 6
pattern Plain 1 Linear { sp 3 3 0.01 }
system BandGeneral
numberer Plain
constraints Penalty 1.0e16 1.0e16
integrator LoadControl 0.1
test NormDispIncr 1.0e-12 25
algorithm Newton
analysis Static
set moments {}
for {set i 1} {$i <= 10} {incr i} {
    check "imposed rotation step $i" [analyze 1] 0
    lappend moments [expr {1.0e12 * ([nodeDisp 3 3] - [nodeDisp 2 3])}]
}
checkNear "moment at curvature 0.002" [lindex $moments 1] 59690.0 1e-6
foreach i {5 7 9} {
    checkNear "plateau at step [expr {$i + 1}]" [lindex $moments $i] 60000.0 1e-6
}

# ---- spatial sections
proc spatialSpring {} {
    model basic -ndm 3 -ndf 6
    node 1 0 0 0
    node 2 0 0 0
    fix 1 1 1 1 1 1 1
    # the fiber section has no shear or torsion
    fix 2 0 1 1 1 0 0
}

# A 20 x 20 fiber rectangle, b 10 (z) by h 20 (y): I about z is 6650 as in
# the plane case, so Mz = 1.9285e6 gives a curvature of 0.01; about y the
# depth is 10 in 20 strips: I = 20 * 1000 / 12 * (1 - 1/400) = 1662.5.
wipe
spatialSpring
uniaxialMaterial Elastic 1 29000
section Fiber 1 { patch rect 1 20 20 -10 -5 10 5 }
element zeroLengthSection 1 1 2 1
pattern Plain 1 Linear { load 2 0 0 0 0 1000.0 1.9285e6 }
check "spatial rectangle" [solve] 0
checkNear "curvature about z" [nodeDisp 2 6] 0.01 1e-9
checkNear "curvature about y" [nodeDisp 2 5] [expr {1000.0 / (29000 * 1662.5)}] 1e-9

# Four bars of area 1 on a circle of radius 10: I = 2 * 10^2 = 200 about
# either axis.
wipe
spatialSpring
uniaxialMaterial Elastic 1 29000
section Fiber 1 { layer circ 1 4 1.0 0 0 10 }
element zeroLengthSection 1 1 2 1
pattern Plain 1 Linear { load 2 0 0 0 0 58.0 29.0 }
check "circular layer" [solve] 0
checkNear "bars about y" [nodeDisp 2 5] [expr {58.0 / (29000 * 200)}] 1e-9
checkNear "bars about z" [nodeDisp 2 6] [expr {29.0 / (29000 * 200)}] 1e-9

# With a torsional stiffness the twist is T / GJ.
wipe
model basic -ndm 3 -ndf 6
node 1 0 0 0
node 2 0 0 0
fix 1 1 1 1 1 1 1
fix 2 0 1 1 0 0 0
uniaxialMaterial Elastic 1 29000
section Fiber 1 -GJ 5000.0 { patch rect 1 4 4 -2 -2 2 2 }
element zeroLengthSection 1 1 2 1
pattern Plain 1 Linear { load 2 0 0 0 25.0 0 0 }
check "torsion" [solve] 0
checkNear "twist" [nodeDisp 2 4] 0.005 1e-12

# ---- aggregator: an elastic section with Elastic 1000 on Vy; V = 10
# moves it 0.01.
wipe
planeSpring {0 0 0}
section Elastic 1 29000 10 100
uniaxialMaterial Elastic 3 1000
section Aggregator 2 3 Vy -section 1
element zeroLengthSection 1 1 2 2
pattern Plain 1 Linear { load 2 0 10.0 0 }
check "aggregator" [solve] 0
checkNear "shear displacement" [nodeDisp 2 2] 0.01 1e-12
checkNear "no axial displacement" [nodeDisp 2 1] 0.0 1e-15

# ---- bidirectional: section Bidirectional 1 100 1 0 0 (codes Vy, P) yields
# when the resultant force reaches 1, i.e. at a resultant displacement of
# 0.01, whatever the direction.
proc bidirectional {fx fy} {
    wipe
    planeSpring {0 0 1}
    section Bidirectional 1 100.0 1.0 0.0 0.0
    element zeroLengthSection 1 1 2 1
    pattern Plain 1 Linear [list load 2 $fx $fy 0]
    return [solve 0.1]
}
set c [expr {sqrt(0.5)}]
check "45 degrees below yield" [bidirectional [expr {0.99 * $c}] [expr {0.99 * $c}]] 0
checkNear "resultant displacement" \
    [expr {hypot([nodeDisp 2 1], [nodeDisp 2 2])}] 0.0099 1e-12
# 0.8 in each direction is below yield alone, above it together.
check "45 degrees past yield" [bidirectional 0.8 0.8] -3
check "one direction at 0.8" [bidirectional 0.8 0.0] 0
checkNear "one direction" [nodeDisp 2 1] 0.008 1e-12
