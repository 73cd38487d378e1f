# Pictures of the truss bridge pushed past yield.
#
# The Pratt truss of truss-bridge.tcl (6 panels of 4 m, 3 m deep), its bars
# now of bilinear steel (fy = 250 MPa, 1 % hardening), carries a load at
# midspan that grows in steps of 50 kN to 1500 kN. Two windows follow the
# analysis: the deformed bridge (displacements magnified 5 times, bars
# coloured by their axial force) and the pushover curve, load against
# midspan deflection, plotted from the node recorder's file. At the end both
# are saved as BMP pictures: bridge-deformed.BMP and bridge-pushover.BMP.
# Without a screen the windows are drawn off screen; the pictures are the
# same. Units: kN, m.

wipe
model basic -ndm 2 -ndf 2

for {set i 0} {$i <= 6} {incr i} {
    node [expr {$i + 1}] [expr {4.0 * $i}] 0.0
}
for {set i 1} {$i <= 5} {incr i} {
    node [expr {$i + 7}] [expr {4.0 * $i}] 3.0
}
fix 1 1 1
fix 7 0 1

# Steel01: fy = 250e3 kN/m2, E = 2e8 kN/m2, hardening ratio 0.01.
uniaxialMaterial Steel01 1 250.0e3 2.0e8 0.01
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

# The load factor is the time: the first column of the recorder's file.
pattern Plain 1 Linear {
    load 4 0.0 -1.0
}
recorder Node -file bridge-pushover.out -time -node 4 -dof 2 disp

# The deformed bridge, seen from the front: view window, centre and
# clipping planes follow from the model's extent at the first drawing.
recorder display "Truss bridge" 10 10 640 320 -wipe
vup 0 1 0
vpn 0 0 1
prp 12 1.5 100
viewWindow -14 14 -7 7
display 1 0 5.0

# Load (column 1) against midspan deflection (column 2), redrawn at every
# step.
recorder plot bridge-pushover.out "Pushover curve" 660 10 400 400 -columns 2 1

system BandGeneral
numberer RCM
constraints Plain
test NormDispIncr 1.0e-8 25
algorithm Newton
integrator LoadControl 50.0
analysis Static

puts "Pratt truss bridge of bilinear steel, midspan load in steps of 50 kN"
puts [format "%10s %16s" "load kN" "deflection mm"]
for {set step 1} {$step <= 30} {incr step} {
    if {[analyze 1] != 0} { error "the analysis failed at step $step" }
    if {$step % 5 == 0} {
        puts [format "%10.0f %16.2f" [getTime] [expr {-1000.0 * [nodeDisp 4 2]}]]
    }
}

saveImage -file bridge-deformed
saveImage -image "Pushover curve" -file bridge-pushover
puts "Pictures written: bridge-deformed.BMP, bridge-pushover.BMP"
