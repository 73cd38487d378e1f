# A one-storey steel frame in space: four columns 3.5 m high on fixed bases
# at the corners of a 6 m x 4 m plan, four beams around the top. Gravity on
# the beams, held constant, then wind on the top corners in X and in Y.
# Element recorders write the columns' end forces in global axes; the base
# reactions are the forces at the columns' first nodes, and statics gives
# what they must add up to.
#
# Units: kN, m. Z is up.

wipe
model basic -ndm 3 -ndf 6

set Lx 6.0
set Ly 4.0
set h 3.5
# Bases 1-4, tops 5-8, counter-clockwise from the origin.
set corners [list {0.0 0.0} [list $Lx 0.0] [list $Lx $Ly] [list 0.0 $Ly]]
for {set k 0} {$k < 4} {incr k} {
    lassign [lindex $corners $k] x y
    node [expr {$k + 1}] $x $y 0.0
    node [expr {$k + 5}] $x $y $h
    fix [expr {$k + 1}] 1 1 1 1 1 1
}

# Steel, E = 210 GPa, G = 81 GPa. Columns HEB 200, beams IPE 300: A, J, Iy,
# Iz in m2 and m4, Iy about the member's local y axis (bending that moves
# it along local z) and Iz about local z (bending that moves it along y).
set E 2.1e8
set G 8.1e7
# The vector after a transformation's tag lies in the members' local x-z
# plane. For the columns it is global X: local z is X, local y is -Y, so
# the strong axis (Iz) resists the sway in Y and the weak one the sway in X.
# For the beams it is global Z: local z is up, the gravity load is along
# local z, and the strong axis is Iy.
set column {78.1e-4 59.3e-8 20.03e-6 56.96e-6}
set beam {53.8e-4 20.1e-8 83.56e-6 6.04e-6}
geomTransf Linear 1 1.0 0.0 0.0
geomTransf Linear 2 0.0 0.0 1.0

proc member {tag i j section transformation} {
    lassign $section A J Iy Iz
    element elasticBeamColumn $tag $i $j $A $::E $::G $J $Iy $Iz $transformation
}
for {set k 1} {$k <= 4} {incr k} {
    member $k $k [expr {$k + 4}] $column 1
}
member 5 5 6 $beam 2
member 6 6 7 $beam 2
member 7 7 8 $beam 2
member 8 8 5 $beam 2

system BandGeneral
numberer RCM
constraints Plain
test NormDispIncr 1e-10 10
algorithm Linear
integrator LoadControl 1.0
analysis Static

# The columns' end forces in global axes, twelve numbers an element after
# the time: Fx Fy Fz Mx My Mz at the base node, then at the top node.
recorder Element -file columns.out -time -ele 1 2 3 4 globalForce

# The last line a recorder wrote.
proc lastLine {file} {
    set f [open $file]
    set lines [split [string trim [read $f]] "\n"]
    close $f
    return [lindex $lines end]
}

# The sums of the base reactions: the forces the columns carry at their
# base nodes, and the moment of those forces about the origin.
proc baseReactions {} {
    set values [lrange [lastLine columns.out] 1 end]
    set sums {0.0 0.0 0.0}
    set moments {0.0 0.0 0.0}
    for {set k 0} {$k < 4} {incr k} {
        set f [lrange $values [expr {12 * $k}] [expr {12 * $k + 5}]]
        lassign [lindex $::corners $k] x y
        lassign $f Fx Fy Fz Mx My Mz
        lset sums 0 [expr {[lindex $sums 0] + $Fx}]
        lset sums 1 [expr {[lindex $sums 1] + $Fy}]
        lset sums 2 [expr {[lindex $sums 2] + $Fz}]
        # r x F with r = (x, y, 0), plus the base moments themselves.
        lset moments 0 [expr {[lindex $moments 0] + $Mx + $y * $Fz}]
        lset moments 1 [expr {[lindex $moments 1] + $My - $x * $Fz}]
        lset moments 2 [expr {[lindex $moments 2] + $Mz + $x * $Fy - $y * $Fx}]
    }
    return [list $sums $moments]
}

# The recorder writes six significant digits, so sums of its numbers
# agree with statics to about 1e-5 of the largest term.
proc compare {what got expected} {
    puts [format "  %-32s %12.3f   (by hand: %12.3f)" $what $got $expected]
    if {abs($got - $expected) > 1e-4 * (1.0 + abs($expected))} {
        error "$what: $got, expected $expected"
    }
}

# Gravity: 25 kN/m down on every beam (local z is up for them).
set w 25.0
pattern Plain 1 Linear {
    eleLoad -ele 5 6 7 8 -type -beamUniform 0.0 [expr {-$w}]
}
if {[analyze 1] != 0} { error "the gravity analysis failed" }
puts "Space frame $Lx m x $Ly m x $h m: gravity $w kN/m on the beams"
lassign [baseReactions] sums moments
set weight [expr {$w * 2.0 * ($Lx + $Ly)}]
compare "sum of vertical reactions" [lindex $sums 2] $weight
compare "sum of horizontal reactions X" [lindex $sums 0] 0.0
compare "sum of horizontal reactions Y" [lindex $sums 1] 0.0
# The load's resultant acts at the centre of the plan.
compare "moment about X at the base" [lindex $moments 0] [expr {$weight * $Ly / 2.0}]
compare "moment about Y at the base" [lindex $moments 1] [expr {-$weight * $Lx / 2.0}]
# The plan is symmetric about both axes, so every column carries a quarter
# of the weight and shortens by N h / (E A).
set A [lindex $column 0]
compare "column shortening, mm" [expr {-1000.0 * [nodeDisp 5 3]}] \
    [expr {1000.0 * $weight / 4.0 * $h / ($E * $A)}]

# Wind: 20 kN in X at each of the two corners on x = 0, and 10 kN in Y at
# each of the two corners on y = 0, on top of the gravity.
loadConst -time 0.0
set Hx 20.0
set Hy 10.0
pattern Plain 2 Linear {
    load 5 $Hx $Hy 0.0 0.0 0.0 0.0
    load 8 $Hx 0.0 0.0 0.0 0.0 0.0
    load 6 0.0 $Hy 0.0 0.0 0.0 0.0
}
if {[analyze 1] != 0} { error "the wind analysis failed" }
puts "Wind: $Hx kN in X at nodes 5 and 8, $Hy kN in Y at nodes 5 and 6"
lassign [baseReactions] sums moments
compare "sum of horizontal reactions X" [lindex $sums 0] [expr {-2.0 * $Hx}]
compare "sum of horizontal reactions Y" [lindex $sums 1] [expr {-2.0 * $Hy}]
compare "sum of vertical reactions" [lindex $sums 2] $weight
# The wind's moment about the vertical axis through the origin: the X
# loads act on y = 0 and y = Ly, the Y loads on x = 0 and x = Lx.
compare "torsion about Z at the base" [lindex $moments 2] \
    [expr {$Hx * $Ly - $Hy * $Lx}]
# Overturning: the loads at height h, and the weight as before.
compare "overturning about Y at the base" [lindex $moments 1] \
    [expr {-$weight * $Lx / 2.0 - 2.0 * $Hx * $h}]
compare "overturning about X at the base" [lindex $moments 0] \
    [expr {$weight * $Ly / 2.0 + 2.0 * $Hy * $h}]
puts [format "  sway of the top corners: %.2f mm in X, %.2f mm in Y" \
          [expr {1000.0 * [nodeDisp 8 1]}] [expr {1000.0 * [nodeDisp 6 2]}]]
