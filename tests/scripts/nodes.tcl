# Nodes, masses, fixities, constraints and nodal loads, and the queries
# that read them back.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc countOf {pattern text} {
    return [regexp -all -- $pattern $text]
}

model basic -ndm 2 -ndf 3

# node, with and without mass.
node 1 0.0 0.0
check "a node without mass" [printed -node 1] "\n Node: 1\n\tCoordinates  : 0 0 \n\n"
node 2 1.0 0.0 -mass 1.0 1.0 0.0
check "a node with a 3 x 3 diagonal mass" \
    [contains [printed -node 2] "\tMass : \n1 0 0 \n0 1 0 \n0 0 0 \n"] 1
checkMessage "too few mass terms" {node 3 1.0 0.0 -mass 1.0} \
    "WARNING incorrect number of nodal mass terms\nnode: 3\n"
check "the node stays without mass" [string first "Mass" [printed -node 3]] -1
check "node 3 is there" [contains [printed -node 3] "Node: 3"] 1
check "a word after the coordinates is ignored" [catch {node 4 1.0 0.0 extra}] 0
checkMessage "a node tag in use" {node 1 5.0 5.0} "WARNING failed to add node to the domain\nnode: 1\n"
checkMessage "a node tag that is no integer" {node x 0 0} "WARNING invalid nodeTag\n"
checkMessage "too few coordinates" {node 5 0} \
    "WARNING insufficient arguments\nInput command: node 5 0 \nWant: node nodeTag?"
checkMessage "a bad y coordinate" {node 5 0 y} "WARNING invalid YCoordinate\nnode: 5\n"
checkMessage "a bad mass term" {node 6 0 0 -mass 1 x 1} "WARNING invalid nodal mass term\nnode: 6, dof: 2\n"

# mass replaces the mass of an existing node.
mass 1 2.0 2.0 0.5
check "mass" [contains [printed -node 1] "\tMass : \n2 0 0 \n0 2 0 \n0 0 0.5 \n"] 1
checkMessage "mass of a missing node" {mass 99 1 1 1} \
    "WARNING failed to get node pointer from the domain\nnode: 99\n"
checkMessage "too few mass values" {mass 1 1 1} "WARNING bad command - want: mass nodeId 3 mass values\n"
checkMessage "mass with a bad tag" {mass x 1 1 1} "WARNING invalid nodeId: x - mass nodeId 3 forces\n"

# A mass is finite and not negative: node refuses other values before the
# node is made, mass before the node's mass is replaced. A zero mass (a
# massless dof) is a mass.
foreach {command message} {
    {node 7 0 0 -mass 1 -1 1} "WARNING node 7: nodal mass term -1 of dof 2 must be a finite mass of 0 or more"
    {node 7 0 0 -mass Inf 1 1} "WARNING node 7: nodal mass term inf of dof 1 must be a finite mass of 0 or more"
    {node 7 0 0 -mass 1 1 -Inf} "WARNING node 7: nodal mass term -inf of dof 3 must be"
    {mass 1 -2.0 2.0 0.5} "WARNING mass 1: nodal mass term -2 of dof 1 must be a finite mass of 0 or more"
    {mass 1 2.0 2.0 1e400} "WARNING mass 1: nodal mass term inf of dof 3 must be"
} {
    checkMessage $command $command $message
}
check "no node 7 was made" [contains [printed] "Node: 7"] 0
check "node 1 keeps its mass" [contains [printed -node 1] "\tMass : \n2 0 0 \n0 2 0 \n0 0 0.5 \n"] 1
check "a massless dof" [catch {node 7 0 0 -mass 1 1 0}] 0

# fix: one constraint per non-zero fixity, tags from the constraint count.
fix 5 1 0 1
set domain [printed]
check "fix adds two constraints" [contains $domain "SP_Constraints: numConstraints: 2\n"] 1
check "first fixity" [contains $domain "SP_Constraint: 0\t Node: 5 DOF: 0 value: 0\n"] 1
check "second fixity" [contains $domain "SP_Constraint: 1\t Node: 5 DOF: 2 value: 0\n"] 1
checkMessage "fix with too few fixities" {fix 1 1 1} \
    "WARNING bad command - want: fix nodeId 3 \[0,1\] conditionsInput command: fix 1 1 1 \n"
checkMessage "fix with a bad fixity" {fix 1 1 x 0} "WARNING invalid fixity 2 - load 1 3 fixities\n"
check "the constraint made before the bad fixity stays" \
    [contains [printed] "Node: 1 DOF: 0 value: 0"] 1

# After a removal the count names a tag still in use: the next free one is taken.
remove sp 0
fix 7 1 0 0
check "fix after a removal" [contains [printed] "SP_Constraint: 3\t Node: 7 DOF: 0"] 1

# fixX, fixY: every node at the coordinate, within the tolerance.
wipe
model basic -ndm 2 -ndf 3
node 1 0.0 0.0
node 2 1.0 0.0
node 3 1.0 2.0
node 4 1.5 3.0
fixX 1.0 1 1 0
check "fixX" [countOf {SP_Constraint: \d+\t Node: [23] DOF: [01] } [printed]] 4
fixY 0.0 0 0 1
check "fixY" [countOf {Node: [12] DOF: 2 } [printed]] 2
fixX 1.4 0 0 1 -tol 0.2
check "fixX with a tolerance" [countOf {Node: 4 DOF: 2 } [printed]] 1
checkMessage "fixX with a bad tolerance" {fixX 0.0 1 1 1 -tol abc} "WARNING invalid tol specified - fixX 0\n"
checkMessage "fixZ with a bad location" {fixZ q 1 1 1} "WARNING invalid zCrd - fixZ zLoc 3 \[0,1\] conditions\n"
checkMessage "fixY with a bad fixity" {fixY 0.0 1 q 1} "WARNING invalid fixity 2 - fixY 0 3 fixities\n"
check "fixZ matches nothing in 2-D" [catch {fixZ 0.0 1 1 1}] 0
wipe
model basic -ndm 1
node 1 0.0
check "fixY in a 1-D model matches nothing" [catch {fixY 0.0 1}] 0
check "no constraint" [contains [printed] "SP_Constraints: numConstraints: 0\n"] 1

# equalDOF and mp.
wipe
model basic -ndm 2 -ndf 3
node 1 0.0 0.0
node 2 1.0 0.0
equalDOF 1 2 1 2
check "equalDOF" [contains [printed] "MP_Constraint: 0\n\tNode Constrained: 2 node Retained: 1\
 constrained dof: 0 1 \n retained dof: 0 1 \n constraint matrix: \n1 0 \n0 1 \n"] 1
checkMessage "equalDOF with too few words" {equalDOF 1 2} \
    "WARNING bad command - want: equalDOF RnodeID? CnodeID? DOF1? DOF2? ..."
checkMessage "equalDOF with a bad node" {equalDOF 1 x 1} \
    "WARNING invalid CnodeID: x equalDOF RnodeID? CnodeID? DOF1? DOF2? ..."
checkMessage "equalDOF with a dof beyond the nodes" {equalDOF 1 2 4} \
    "WARNING invalid dofID: 4 equalDOF RnodeID? CnodeID? DOF1? DOF2? ..."
checkMessage "equalDOF with dof 0" {equalDOF 1 2 0} "WARNING invalid dofID: 0 equalDOF"
checkMessage "mp" {mp 1 2 3} "WARNING - TclModelBuilder_addMP() not yet implemented\n"

# load needs a pattern: the current one, or one named with -pattern.
checkMessage "load before any pattern" {load 1 1.0 2.0 3.0} \
    "WARNING no current load pattern - load 1 3 forces\n"
pattern Plain 1 {Constant -factor 2.0} {
    load 2 10.0 -5.0 0.0
}
load 1 0.0 -10.0 0.0
check "load after the body goes to the current pattern" \
    [countOf {Nodal Load: [12] load : } [printed]] 2
checkMessage "load into a missing pattern" {load 1 1 2 3 -pattern 7} \
    "WARNING TclModelBuilder - could not add load to domain Input command: load 1 1 2 3 -pattern 7 \n"
checkMessage "load on a missing node" {load 9 1 2 3} "WARNING TclModelBuilder - could not add load"
checkMessage "load with a bad force" {load 1 1 x 3} "WARNING invalid force 2 - load 1 3 forces\n"
checkMessage "load with a bad pattern tag" {load 1 1 2 3 -pattern} \
    "WARNING invalid patternTag - load 1 3 forces pattern patterntag\n"
checkMessage "load with too few forces" {load 1 1 2} "WARNING bad command - want: load nodeId 3 forces\n"

# reset applies the loads at time 0: factor 2 on (10, -5, 0) gives (20, -10, 0).
reset
check "unbalance from a constant factor 2" \
    [contains [printed -node 2] "\t unbalanced Load: 20 -10 0 \n"] 1
check "unbalance of the second load" [contains [printed -node 1] "\t unbalanced Load: 0 -20 0 \n"] 1

# A load marked -const ignores the pattern's factor; a pattern at factor 0
# contributes nothing.
pattern Plain 2 Linear {
    load 2 1.0 1.0 1.0 -const
    load 2 100.0 100.0 100.0
}
reset
check "constant load" [contains [printed -node 2] "\t unbalanced Load: 21 -9 1 \n"] 1

# sp: in a pattern, tags restart at 0 in each pattern; dofs count from 1.
checkMessage "sp with too few words" {sp 1 1} "WARNING bad command - want: sp nodeId dofID value"
pattern Plain 3 Linear {
    sp 2 2 0.01
    sp 1 1 0.02 -const
}
set text [printed]
check "sp in a pattern" [contains $text "SP_Constraint: 0\t Node: 2 DOF: 1 value: 0.01\n"] 1
check "second sp in the pattern" [contains $text "SP_Constraint: 1\t Node: 1 DOF: 0 value: 0.02\n"] 1
check "sp into a named pattern" [catch {sp 2 3 0.5 -pattern 1}] 0
checkMessage "sp into a missing pattern" {sp 2 3 0.5 -pattern 9} "WARNING no load pattern with tag 9"
checkMessage "sp on dof 4 of a 3-dof node" {sp 1 4 0.0} "WARNING invalid dofId: 4 -  sp 1 dofID value\n"
checkMessage "sp on dof 0" {sp 1 0 0.0} "WARNING invalid dofId: 0 -  sp 1 dofID value\n"
checkMessage "sp with a bad value" {sp 1 1 x} "WARNING invalid value: x -  sp 1 dofID value\n"
wipe
model basic -ndm 2
node 1 0.0 0.0
checkMessage "sp before any pattern" {sp 1 2 0.0} "WARNING no current pattern - sp 1 dofID value\n"

# imposedMotion and groundMotion belong in a multiple-support pattern.
checkMessage "imposedMotion with a bad dof" {imposedMotion 1 7 1} \
    "WARNING invalid dofId: 7 -  imposedMotion 1 dofID gMotionID\n"
checkMessage "imposedMotion outside a multiple-support pattern" {imposedSupportMotion 1 1 1} \
    "MultipleSupport pattern"
checkMessage "groundMotion outside a multiple-support pattern" {groundMotion 1 Series -accel Linear} \
    "MultipleSupport"

# The queries: values of nodes and dofs that exist, 0 for dofs beyond a
# node's; a node that is not there fails the query.
set zero [format %35.20f 0.0]
check "nodeDisp" [nodeDisp 1 1] $zero
check "nodeDisp beyond the dofs" [nodeDisp 1 4] $zero
foreach query {nodeDisp nodeVel nodeEigen} {
    checkMessage "$query of a missing node" [list $query 99 1] \
        "WARNING $query nodeTag? dof? - no node with tag 99\n"
}
check "nodeVel" [nodeVel 1 2] $zero
check "nodeEigen before any eigen" [nodeEigen 1 2] $zero
check "width of a result" [string length [nodeDisp 1 1]] 35
checkMessage "nodeDisp alone" {nodeDisp} "WARNING want - nodeDisp nodeTag? dof?\n"
checkMessage "nodeDisp with a bad tag" {nodeDisp x 1} "WARNING nodeDisp nodeTag? dof? - could not read nodeTag? \n"
checkMessage "nodeDisp with a bad dof" {nodeDisp 1 x} "WARNING nodeDisp nodeTag? dof? - could not read dof? \n"
check "nodeVel alone puts its usage in the result" [catch {nodeVel} message] 1
check "nodeVel usage" $message "WARNING want - nodeVel nodeTag? dof?\n"
# No derivative was ever computed here: a zero would look like one.
checkMessage "sensNodeDisp before any derivative" {sensNodeDisp 1 1 1} \
    "WARNING sensNodeDisp nodeTag? dof? gradNum? - no derivative for gradient 1 has been computed at node 1"
checkMessage "sensNodeVel before any derivative" {sensNodeVel 1 2 1} \
    "WARNING sensNodeVel nodeTag? dof? gradNum? - no derivative for gradient 1"
checkMessage "sensNodeDisp of a missing node" {sensNodeDisp 99 1 1} \
    "WARNING sensNodeDisp nodeTag? dof? gradNum? - no node with tag 99"
checkMessage "sensNodeDisp of a missing dof" {sensNodeDisp 1 4 1} \
    "WARNING sensNodeDisp nodeTag? dof? gradNum? - node 1 has no dof 4"
check "sensNodeDisp usage" [list [catch {sensNodeDisp 1 1} message] $message] \
    [list 1 "WARNING want - sensNodeDisp nodeTag? dof?\n"]

# print: chosen nodes with a flag, a text line into a file.
node 3 1.0 0.0
node 4 2.0 0.0
nodeDisp 3 1
nodeDisp 4 1
check "print -node -flag 1 3 4" [printed -node -flag 1 3 4] "3  0 0 0 \n4  0 0 0 \n"
check "print -node -flag 1 of every node" [printed node flag 1] "1  0 0 0 \n3  0 0 0 \n4  0 0 0 \n"
check "print -string" [printed -string "a line" -node -flag 1 3] "a line\n3  0 0 0 \n"
check "missing tags are skipped" [printed -node -flag 1 3 99] "3  0 0 0 \n"
check "print -ele -flag 2 with no elements" [printed -ele -flag 2] ""
checkMessage "print -node with a bad tag" {print -node 1 x} "WARNING print node failed to get integer: x\n"
checkMessage "print -node -flag without a flag" {print -node -flag} \
    "WARNING print <filename> node <flag int> no int specified \n"
checkMessage "print -ele -flag q" {print -ele -flag q} "WARNING print ele failed to get integer flag: \nq\n"
checkMessage "print into a missing folder" {print [file join [pwd] nowhere x.txt]} \
    "print <filename> .. - failed to open file: "
check "print of the whole domain" [string match "Current Domain Information\n*NODE DATA: NumNodes: 3\n*" [printed]] 1
check "print integrator without one" [catch {print -integrator}] 0

# A node made under a builder with fewer dofs: dof words beyond its own
# dofs are refused before anything is made.
wipe
model basic -ndm 2 -ndf 2
node 1 0.0 0.0
node 2 1.0 0.0
model basic -ndm 2 -ndf 3
checkMessage "fix beyond the node's dofs" {fix 1 0 0 1} "WARNING invalid fixity 3 - load 1 3 fixities\n"
check "nothing fixed" [contains [printed] "SP_Constraints: numConstraints: 0\n"] 1
checkMessage "mass of the wrong size" {mass 1 1.0 1.0 1.0} "Node::setMass - incompatable matrices\n"
checkMessage "equalDOF beyond the node's dofs" {equalDOF 1 2 3} "WARNING invalid dofID: 3 equalDOF"
pattern Plain 1 Linear {}
checkMessage "sp beyond the node's dofs" {sp 1 3 0.0} "WARNING invalid dofId: 3 -  sp 1 dofID value\n"
check "fix within the node's dofs" [catch {fix 1 1 1 0}] 0
check "fixX only up to the node's dofs" [catch {fixX 1.0 1 1 1}] 0
check "two plus two constraints" [contains [printed] "SP_Constraints: numConstraints: 4\n"] 1

# Rigid links and the rigid diaphragm; every constraint gets a tag of its
# own whatever the order of the commands.
wipe
model basic -ndm 2 -ndf 3
node 1 0.0 0.0
node 2 2.0 1.0
node 3 4.0 0.0
equalDOF 1 3 1
# u2 = u1 + theta1 x (2, 1): A = [[1, 0, -1], [0, 1, 2], [0, 0, 1]].
rigidLink beam 1 2
rigidLink -bar 2 3
equalDOF 2 3 2
set text [printed]
check "four multi-point constraints" [contains $text "MP_Constraints: numConstraints: 4\n"] 1
check "a rigid beam" [contains $text \
    "Node Constrained: 2 node Retained: 1 constrained dof: 0 1 2 \n retained dof: 0 1 2 \n constraint matrix: \n1 0 -1 \n0 1 2 \n0 0 1 \n"] 1
check "a rigid bar" [contains $text \
    "Node Constrained: 3 node Retained: 2 constrained dof: 0 1 \n retained dof: 0 1 \n constraint matrix: \n1 0 \n0 1 \n"] 1
checkMessage "rigidLink with too few words" {rigidLink bar 1} "WARNING rigidLink linkType? rNode? cNode?\n"
checkMessage "rigidLink with a bad node" {rigidLink bar 1 x} \
    "WARNING rigidLink linkType? rNode? cNode? - could not read CNode \n"
checkMessage "rigidLink of an unknown type" {rigidLink rod 1 2} \
    "WARNING rigidLink linkType? rNode? cNode? - unrecognised link type (-bar, -beam) \n"

wipe
model basic -ndm 3
node 1 0.0 0.0 0.0
node 2 3.0 4.0 0.0
node 3 1.0 0.0 0.0
node 4 0.0 1.0 0.001
checkMessage "a diaphragm in the x-y plane" {rigidDiaphragm 3 1 2 3 4} \
    "ignoring constrained Node 4, not in xy plane\n" 0
set text [printed]
check "two nodes on the floor" [contains $text "MP_Constraints: numConstraints: 2\n"] 1
# The rotation about z couples the in-plane translations: [[1, 0, -4], [0, 1, 3], [0, 0, 1]].
check "the floor constraint of node 2" [contains $text \
    "Node Constrained: 2 node Retained: 1 constrained dof: 0 1 5 \n retained dof: 0 1 5 \n constraint matrix: \n1 0 -4 \n0 1 3 \n0 0 1 \n"] 1
checkMessage "rigidDiaphragm with too few words" {rigidDiaphragm 3} \
    "WARNING rigidLink perpDirn? rNode? <cNodes?>\n"
checkMessage "rigidDiaphragm with a bad node" {rigidDiaphragm 3 1 2 y} \
    "WARNING rigidLink perpDirn rNode cNodes - could not read a cNode\n"
# Links that make no constraint, or leave out a node that is not there,
# fail; nodes that lie off the plane are only warned of (above).
checkMessage "rigidDiaphragm with a bad direction" {rigidDiaphragm 4 1 2} "not valid\n"
checkMessage "rigidDiaphragm on a missing retained node" {rigidDiaphragm 3 9 2} \
    "retained Node9not in domain\n"
checkMessage "rigidDiaphragm on a missing constrained node" {rigidDiaphragm 3 1 3 9} \
    "ignoring constrained Node 9 as no node in domain\n"
checkMessage "rigidLink on a missing node" {rigidLink bar 1 9} "constrained Node9not in domain\n"
checkMessage "rigidLink beam on a missing node" {rigidLink beam 9 1} "retained Node9not in domain\n"
