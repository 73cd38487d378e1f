# A steel bar pulled past yield and unloaded.
#
# One bar, 100 long, area 1, of bilinear steel (fy = 60, E = 30000, 2 %
# hardening). The end force rises to 70 and returns to 0 in 20 load steps;
# the bar keeps a permanent elongation. Results are printed and recorded
# (steel-bar.out: load factor and end displacement).
# Units: kip, in.

wipe
model basic -ndm 1 -ndf 1
node 1 0.0
node 2 100.0
fix 1 1

uniaxialMaterial Steel01 1 60.0 30000.0 0.02
element truss 1 1 2 1.0 1

# The load factor follows the time: 0 -> 1 -> 0 over two time units.
pattern Plain 1 "Series -time {0.0 1.0 2.0} -values {0.0 1.0 0.0}" {
    load 2 70.0
}

recorder Node -file steel-bar.out -time -node 2 -dof 1 disp

system BandGeneral
numberer Plain
constraints Plain
test NormDispIncr 1.0e-10 20
# Each step starts with the elastic stiffness, then follows the tangent: from
# a yielded state the hardening tangent alone would overshoot the unloading
# (it is 50 times softer than the elastic slope) and Newton would not settle.
algorithm Newton -initialThenCurrent
integrator LoadControl 0.1
analysis Static

puts "Steel bar, fy = 60, E = 30000, b = 0.02, L = 100, A = 1"
puts [format "%6s %10s %14s" "step" "force" "elongation"]
for {set step 1} {$step <= 20} {incr step} {
    if {[analyze 1] != 0} { error "the analysis failed at step $step" }
    set t [getTime]
    set force [expr {70.0 * ($t <= 1.0 ? $t : 2.0 - $t)}]
    puts [format "%6d %10.2f %14.5f" $step $force [nodeDisp 2 1]]
}
# By hand: at 70 the strain is 0.002 + 10/(0.02*30000) = 0.0186667; elastic
# unloading recovers 70/30000 = 0.0023333, leaving 0.0163333 (1.63333 in).
puts [format "Permanent elongation: %.5f (by hand 1.63333)" [nodeDisp 2 1]]
