# A two-storey, one-bay steel frame under a ground motion. The columns are
# force-based beam-columns with fiber sections of Steel01 (a 10 x 10 solid
# square, 10 fibers through the depth), the floors stiff elastic beams that
# keep the storeys from turning, so the frame sways like a shear building;
# each floor carries its mass at its two joints. The example prints the
# frame's two periods and the storey drifts under the record of
# two-storey-ground-motion.txt (a synthetic accelerogram in g at 0.01 s),
# with 2 % Rayleigh damping in both modes.

set g 386.1
set h 144.0;                # storey height
set bay 240.0
set E 29000.0
set fy 50.0
set side 10.0;              # the column's solid square
set floorMass 0.25;         # per joint, two joints a floor
set dt 0.01
set recordFile [file join [file dirname [info script]] two-storey-ground-motion.txt]

proc buildFrame {} {
    global h bay E fy side floorMass
    wipe
    model basic -ndm 2 -ndf 3
    node 1 0.0 0.0
    node 2 $bay 0.0
    node 3 0.0 $h -mass $floorMass $floorMass 0.0
    node 4 $bay $h -mass $floorMass $floorMass 0.0
    node 5 0.0 [expr {2 * $h}] -mass $floorMass $floorMass 0.0
    node 6 $bay [expr {2 * $h}] -mass $floorMass $floorMass 0.0
    fix 1 1 1 1
    fix 2 1 1 1

    uniaxialMaterial Steel01 1 $fy $E 0.01
    set half [expr {$side / 2}]
    section Fiber 1 { patch rect 1 10 1 -$half -$half $half $half }
    geomTransf Linear 1
    geomTransf Linear 2

    # Columns: 5 Lobatto points each.
    element nonlinearBeamColumn 1 1 3 5 1 1
    element nonlinearBeamColumn 2 2 4 5 1 1
    element nonlinearBeamColumn 3 3 5 5 1 1
    element nonlinearBeamColumn 4 4 6 5 1 1
    # Floors: stiff enough to hold the joints from turning.
    element elasticBeamColumn 5 3 4 1.0e3 $E 1.0e7 2
    element elasticBeamColumn 6 5 6 1.0e3 $E 1.0e7 2
}

buildFrame
set eigenvalues [eigen 2]
set pi [expr {acos(-1.0)}]
set periods {}
foreach lambda $eigenvalues { lappend periods [expr {2 * $pi / sqrt($lambda)}] }
puts [format "Periods: %.4f s and %.4f s" {*}$periods]

# 2 % of critical in both modes: C = a0 M + a1 K.
lassign $eigenvalues l1 l2
set w1 [expr {sqrt($l1)}]
set w2 [expr {sqrt($l2)}]
set zeta 0.02
set a0 [expr {2 * $zeta * $w1 * $w2 / ($w1 + $w2)}]
set a1 [expr {2 * $zeta / ($w1 + $w2)}]
rayleigh $a0 0.0 $a1 0.0

pattern Uniform 1 1 $g -accel $recordFile $dt {}
system BandGeneral
numberer RCM
constraints Plain
test NormDispIncr 1.0e-10 20
algorithm Newton
integrator Newmark 0.5 0.25
analysis Transient

set steps 600
set maxDrift1 0.0
set maxDrift2 0.0
set history {}
for {set k 1} {$k <= $steps} {incr k} {
    if {[analyze 1 $dt] != 0} { error "the analysis failed at step $k" }
    set u1 [nodeDisp 3 1]
    set u2 [nodeDisp 5 1]
    set maxDrift1 [expr {max($maxDrift1, abs($u1))}]
    set maxDrift2 [expr {max($maxDrift2, abs($u2 - $u1))}]
    lappend history [list [expr {$k * $dt}] $u1 $u2]
}
puts [format "Peak storey drifts: %.4f in (%.3f %%) and %.4f in (%.3f %%)" \
          $maxDrift1 [expr {100 * $maxDrift1 / $h}] $maxDrift2 [expr {100 * $maxDrift2 / $h}]]
