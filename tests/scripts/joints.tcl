# The routine-driven truss against the ordinary one, and the planar joint
# panel with its rigid links.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# The symmetric two-bar truss: bars 5 long with EA/L = 40 at cosines
# (+-3/5, 4/5); under -10 the apex drops 10 / (2 * 40 * 16/25).
foreach type {truss fTruss} {
    wipe
    model basic -ndm 2 -ndf 2
    node 1 0 0
    node 2 6 0
    node 3 3 4
    fix 1 1 1
    fix 2 1 1
    uniaxialMaterial Elastic 1 200
    if {$type eq "truss"} {
        element truss 1 1 3 1.0 1
        element truss 2 2 3 1.0 1
    } else {
        element fTruss 1 1 3 1.0 200
        element fTruss 2 2 3 1.0 200
    }
    pattern Plain 1 Linear { load 3 0 -10 }
    system BandGeneral
    numberer Plain
    constraints Plain
    integrator LoadControl 1
    algorithm Linear
    analysis Static
    analyze 1
    checkNear "$type apex" [nodeDisp 3 2] -0.1953125 1e-12
    checkNear "$type apex sideways" [nodeDisp 3 1] 0.0 1e-12
}

# A square panel, end springs 1000 and a panel spring 4000. With the centre
# node's translations and its rotation 2 held, a moment of 100 at end I
# goes through spring I (100 / 1000) and the panel (100 / 4000) in series:
# the end turns 0.125, centre rotation 3 and end K (whose spring carries
# nothing) 0.025; ends J and L hang on the held rotation.
wipe
model basic -ndm 2 -ndf 3
node 1 -1 0
node 2 0 -1
node 3 1 0
node 4 0 1
uniaxialMaterial Elastic 10 1000
uniaxialMaterial Elastic 20 4000
element Joint2D 1 1 2 3 4 5 10 10 10 10 20 0
fix 5 1 1 1
pattern Plain 1 Linear { load 1 0 0 100 }
system BandGeneral
numberer Plain
constraints Transformation
test NormDispIncr 1e-12 10
algorithm Newton
integrator LoadControl 1
analysis Static
analyze 1
checkNear "end rotation" [nodeDisp 1 3] 0.125 1e-12
checkNear "centre rotation" [nodeDisp 5 4] 0.025 1e-12
checkNear "end K rotation" [nodeDisp 3 3] 0.025 1e-12
checkNear "end J rotation" [nodeDisp 2 3] 0.0 1e-12
# The links of I and K turn with the held rotation: no translation there.
checkNear "end I stays" [nodeDisp 1 1] 0.0 1e-12

# Removing the joint takes its centre node and links with it (a new node
# may take the centre's tag); the same words then build it again.
remove element 1
check "centre node gone" [catch {node 5 9 9}] 0
remove node 5
element Joint2D 1 1 2 3 4 5 10 10 10 10 20 0
check "centre node back" [catch {node 5 9 9}] 1

# A plane beam-column joint of elastic components whose nodes are all
# moved alike: it resists with no force, so the free rotations stay zero
# and the internal iteration converges without a warning.
wipe
model basic -ndm 2 -ndf 3
node 1 0 -1
node 2 1 0
node 3 0 1
node 4 -1 0
uniaxialMaterial Elastic 1 100
element beamColumnJoint 1 1 2 3 4 1 1 1 1 1 1 1 1 1 1 1 1 1
pattern Plain 1 Linear {
    foreach n {1 2 3 4} { sp $n 1 0.2; sp $n 2 -0.1 }
}
system FullGeneral
numberer Plain
constraints Penalty 1e12 1e12
test NormDispIncr 1e-10 10
algorithm Newton
integrator LoadControl 1
analysis Static
check "translated joint converges" [analyze 1] 0
checkNear "node 3 translated" [nodeDisp 3 1] 0.2 1e-9
foreach n {1 2 3 4} { checkNear "node $n rotation" [nodeDisp $n 3] 0.0 1e-9 }
