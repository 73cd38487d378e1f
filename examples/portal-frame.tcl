# A steel portal frame: gravity on the beam, then a lateral push, then the
# first modes of vibration.
#
# Two columns 4 m high with fixed bases carry a 6 m beam. The beam takes
# a uniform gravity load of 20 kN/m, held constant while a lateral load of
# 50 kN pushes the top of the left column; then the frame's first modes
# are found with a mass of 10 t at each beam-column joint.
# Units: kN, m, t, s.

wipe
model basic -ndm 2 -ndf 3

set h 4.0
set b 6.0
node 1 0.0 0.0
node 2 0.0 $h
node 3 [expr {$b / 2}] $h
node 4 $b $h
node 5 $b 0.0
fix 1 1 1 1
fix 5 1 1 1

# Steel, E = 200 GPa. Columns: A = 118 cm2, I = 14900 cm4; beam: A = 116
# cm2, I = 23100 cm4.
set E 2.0e8
set Ac 0.0118
set Ic 1.49e-4
set Ab 0.0116
set Ib 2.31e-4

geomTransf Linear 1
element elasticBeamColumn 1 1 2 $Ac $E $Ic 1
element elasticBeamColumn 2 2 3 $Ab $E $Ib 1
element elasticBeamColumn 3 3 4 $Ab $E $Ib 1
element elasticBeamColumn 4 5 4 $Ac $E $Ic 1

system BandGeneral
numberer RCM
constraints Plain
test NormDispIncr 1e-12 10
algorithm Newton
integrator LoadControl 1.0
analysis Static

# Gravity: 20 kN/m down on both halves of the beam.
set w 20.0
pattern Plain 1 Linear {
    eleLoad -ele 2 3 -type -beamUniform [expr {-$w}]
}
if {[analyze 1] != 0} { error "the gravity analysis failed" }
set gravityJointRotation [nodeDisp 2 3]
set gravityMidspan [nodeDisp 3 2]
set gravityShortening [nodeDisp 2 2]
puts "Portal frame, span $b m, height $h m"
puts [format "Gravity %.0f kN/m: midspan deflection %.2f mm, joint rotation %.5f rad" \
          $w [expr {-1000.0 * $gravityMidspan}] $gravityJointRotation]

# The lateral push on top of the gravity load.
loadConst -time 0.0
set H 50.0
pattern Plain 2 Linear {
    load 2 $H 0.0 0.0
}
if {[analyze 1] != 0} { error "the lateral analysis failed" }
set sway [expr {([nodeDisp 2 1] + [nodeDisp 4 1]) / 2}]
set swayJointRotation [expr {([nodeDisp 2 3] + [nodeDisp 4 3]) / 2}]
puts [format "Lateral %.0f kN: sway %.2f mm (drift h/%d)" $H [expr {1000.0 * $sway}] \
          [expr {int($h / $sway)}]]

# The modes of the frame with the joint masses.
set m 10.0
mass 2 $m $m 0.0
mass 4 $m $m 0.0
set eigenvalues [eigen 2]
set periods {}
foreach lambda $eigenvalues {
    lappend periods [expr {2 * acos(-1.0) / sqrt($lambda)}]
}
puts [format "First periods: %s s" [join [lmap T $periods {format %.4f $T}] ", "]]
