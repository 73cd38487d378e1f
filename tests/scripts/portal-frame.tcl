# The portal-frame example, its answers checked by hand: slope-deflection
# for the joints, the columns' shortening, and the modes of the joint
# masses. Slope-deflection takes the members rigid along their axes; the
# frame's real sections shorten by enough to move its answers by up to
# 0.75 %, hence the tolerance of 1 % on those (with sections a thousand
# times larger they agree to 1e-6).
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc checkRelative {what got expected tol} {
    checkNear $what $got $expected [expr {$tol * abs($expected)}]
}

# The example prints its results and leaves them in variables.
source [file join $env(TARVELIN_TEST_DIR) .. .. examples portal-frame.tcl]

set EIc [expr {$E * $Ic}]
set EIb [expr {$E * $Ib}]

# Gravity. By symmetry the joints turn by -theta and +theta without sway;
# each joint balances the column's 2EIc/h (2 theta) against the beam's
# 2EIb/b (2 theta - theta) + w b^2/12:
#   theta = -(w b^2 / 12) / (4 EIc / h + 2 EIb / b).
set theta [expr {-($w * $b ** 2 / 12.0) / (4 * $EIc / $h + 2 * $EIb / $b)}]
checkRelative "gravity: joint rotation" $gravityJointRotation $theta 1e-2
# Each column carries w b / 2 and shortens by w b h / (2 EA).
checkRelative "gravity: column shortening" $gravityShortening \
    [expr {-$w * $b * $h / (2 * $E * $Ac)}] 1e-9
# The beam's end moments M = w b^2/12 + 2EIb/b theta lift its midspan by
# M b^2 / 8EIb against the 5 w b^4 / 384 EIb of a simple span.
set Mend [expr {$w * $b ** 2 / 12.0 + 2 * $EIb / $b * $theta}]
set midspan [expr {-(5 * $w * $b ** 4 / (384 * $EIb) - $Mend * $b ** 2 / (8 * $EIb))}]
checkRelative "gravity: midspan deflection" $gravityMidspan [expr {$midspan + $gravityShortening}] \
    1e-2

# The lateral push. Antisymmetric: both joints turn by theta, the top sways
# by D. With psi = -D/h the column end moments are 2EIc/h (theta + 3D/h)
# at the base and 2EIc/h (2 theta + 3D/h) at the top, the beam's 6 EIb/b
# theta at both ends; the joint and the storey shear balance:
#   2EIc/h (2 theta + 3D/h) + 6 EIb/b theta = 0
#   H = 2 (2EIc/h) (3 theta + 6D/h) / h
set c [expr {-(6 * $EIc / $h ** 2) / (4 * $EIc / $h + 6 * $EIb / $b)}]
set D [expr {$H / (2 * (2 * $EIc / $h) * (3 * $c + 6 / $h) / $h)}]
checkRelative "lateral: sway" $sway $D 1e-2
checkRelative "lateral: joint rotation" $swayJointRotation [expr {$c * $D}] 1e-2

# The sway mode of the two joint masses on the storey stiffness H/D, and
# the columns' axial mode, both joints going down together: EA/h over m.
lassign $eigenvalues first second
checkRelative "first mode" $first [expr {($H / $D) / (2 * $m)}] 1e-2
checkRelative "second mode" $second [expr {$E * $Ac / $h / $m}] 1e-5
