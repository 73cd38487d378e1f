# A plane truss bridge under a moving pair of axle loads.
#
# Pratt truss, 6 panels of 4 m (span 24 m), 3 m deep, pinned at the left end
# and on a roller at the right. Two axles of 100 kN, 4 m apart, roll along the
# bottom chord; one static step is solved for each position and the deflection
# of the bottom chord is printed and recorded (bridge-deflection.out).
# Units: kN, m.

wipe
model basic -ndm 2 -ndf 2

# Bottom chord nodes 1..7, top chord nodes 8..12 above nodes 2..6.
for {set i 0} {$i <= 6} {incr i} {
    node [expr {$i + 1}] [expr {4.0 * $i}] 0.0
}
for {set i 1} {$i <= 5} {incr i} {
    node [expr {$i + 7}] [expr {4.0 * $i}] 3.0
}
fix 1 1 1
fix 7 0 1

# Steel, E = 200 GPa; chords 100 cm2, web members 50 cm2.
uniaxialMaterial Elastic 1 2.0e8
set chord 0.010
set web 0.005

set ele 0
proc bar {i j area} {
    global ele
    incr ele
    element truss $ele $i $j $area 1
}
foreach {i j} {1 2  2 3  3 4  4 5  5 6  6 7} { bar $i $j $chord }
foreach {i j} {8 9  9 10  10 11  11 12}      { bar $i $j $chord }
foreach {i j} {2 8  3 9  4 10  5 11  6 12}   { bar $i $j $web }
foreach {i j} {1 8  12 7  8 3  9 4  11 4  12 5} { bar $i $j $web }

recorder Node -file bridge-deflection.out -time -node 3 4 5 -dof 2 disp

system BandSPD
numberer RCM
constraints Plain
integrator LoadControl 1.0
algorithm Linear
analysis Static

puts "Pratt truss bridge, span 24 m, two axles of 100 kN 4 m apart"
puts [format "%-10s %-10s %12s %12s %12s" "rear axle" "front axle" "v(8 m) mm" "v(12 m) mm" "v(16 m) mm"]
set worst 0.0
for {set k 1} {$k <= 6} {incr k} {
    if {$k > 1} { remove loadPattern [expr {$k - 1}] }
    pattern Plain $k Constant {
        load $k 0.0 -100.0
        load [expr {$k + 1}] 0.0 -100.0
    }
    if {[analyze 1] != 0} { error "the analysis failed at position $k" }
    set v3 [expr {1000.0 * [nodeDisp 3 2]}]
    set v4 [expr {1000.0 * [nodeDisp 4 2]}]
    set v5 [expr {1000.0 * [nodeDisp 5 2]}]
    puts [format "%-10s %-10s %12.3f %12.3f %12.3f" "x = [expr {4 * ($k - 1)}] m" "x = [expr {4 * $k}] m" $v3 $v4 $v5]
    set worst [expr {min($worst, $v4)}]
}
puts [format "Largest midspan deflection: %.3f mm (span/%d)" [expr {-$worst}] [expr {int(24000.0 / -$worst)}]]
puts "Deflections by step written to bridge-deflection.out"
