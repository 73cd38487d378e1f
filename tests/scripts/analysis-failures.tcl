# Analyses that cannot succeed end with a failure code, in bounded time, and
# never end the program; analyses that can are repeatable after a reset.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set pi [expr {acos(-1.0)}]
set k [expr {4.0 * $pi * $pi}]

# The oscillator m = 1, k = 4 pi^2: node 2 on a bar of EA/L = k to the fixed
# node 1.
proc oscillator {{stiffness {}} {mass 1.0}} {
    global k
    if {$stiffness eq {}} { set stiffness $k }
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0
    fix 1 1
    if {$mass != 0.0} { mass 2 $mass }
    uniaxialMaterial Elastic 1 $stiffness
    element truss 1 1 2 1.0 1
}

proc pieces {algorithm integrator analysis} {
    constraints Plain
    numberer RCM
    system ProfileSPD
    test NormDispIncr 1e-12 10
    algorithm $algorithm
    integrator {*}$integrator
    analysis $analysis
}

# ------------------------------------------------------------ empty models
# A model that never held anything has no equations to solve: every kind of
# analysis says so with a failure code.
wipe
model basic -ndm 2 -ndf 2
pieces Newton {LoadControl 0.1 1 0.1 0.1} Static
check "a static analysis of an empty model" [analyze 1] -1
wipe
model basic -ndm 2 -ndf 2
pieces Newton {Newmark 0.5 0.25} Transient
check "a transient analysis of an empty model" [analyze 1 0.01] -1
wipe
model basic -ndm 2 -ndf 2
pieces Newton {Newmark 0.5 0.25} VariableTransient
check "a variable-step analysis of an empty model" [analyze 10 0.01 0.001 0.02 3] -1

# --------------------------------------------------- adaptive steps that fail
# No stiffness and no mass: the tangent is singular at every step size, and
# each attempt fails at its first iteration. The steps shrink to the floor
# and the analysis ends with the failure of the algorithm.
oscillator 0.0 0.0
pattern Plain 1 Constant {load 2 1.0}
pieces Newton {Newmark 0.5 0.25} VariableTransient
lassign [messagesOf {analyze 10 0.01 0.001 0.02 3}] code result text
check "a singular variable-step analysis" $result -3
# 0.01, 0.005, 0.0025, 0.00125 and just below 0.001: five attempts.
check "its attempts" [regexp -all {the LinearSysOfEqn failed} $text] 5
check "its time" [getTime] 0.000000

# Bounds under which the step could not end are refused.
oscillator
pattern Plain 1 Constant {load 2 1.0}
pieces Newton {Newmark 0.5 0.25} VariableTransient
foreach {dtMin dtMax} {0.0 0.02  -0.001 0.02  0.001 0.0  0.01 0.001  0.001 Inf} {
    checkMessage "dtMin $dtMin dtMax $dtMax" [list analyze 10 0.01 $dtMin $dtMax 3] \
        "needs 0 < dtMin <= dtMax"
    check "no step under dtMin $dtMin dtMax $dtMax" [getTime] 0.000000
}

# -------------------------------------------------------- reset and rerun
# After reset every integrator starts its next run from rest: the second
# run of the same steps gives the first run's numbers.
foreach integrator {{Newmark 0.5 0.25} {HHT 0.9} {GeneralizedHHT 0.9 0.3025 0.6}
                    {Newmark1 0.5 0.25} {HHT1 0.9} {WilsonTheta 1.4}} {
    oscillator
    pattern Plain 1 Constant {load 2 1.0}
    pieces Linear $integrator Transient
    check "$integrator first run" [analyze 7 0.05] 0
    set first [nodeDisp 2 1]
    set firstVel [nodeVel 2 1]
    reset
    check "$integrator after reset" [nodeDisp 2 1] [format "%35.20f" 0.0]
    check "$integrator second run" [analyze 7 0.05] 0
    checkNear "$integrator displacement of the second run" [nodeDisp 2 1] $first 1e-14
    checkNear "$integrator velocity of the second run" [nodeVel 2 1] $firstVel 1e-14
}

# The load-control increment adapts to the iterations (two per step here,
# against one asked for); after a reset it starts again from the first.
oscillator
pattern Plain 1 Linear {load 2 1.0}
pieces Newton {LoadControl 0.4 1 0.01 1.0} Static
check "load control first run" [analyze 3] 0
set firstFactor [getTime]
checkNear "the adapted load factor" $firstFactor [expr {0.4 + 0.2 + 0.1}] 1e-12
reset
check "load control second run" [analyze 3] 0
checkNear "the same load factor after reset" [getTime] $firstFactor 1e-12

# ----------------------------------------------- non-finite linear solutions
# An infinite load solves to an infinite displacement: the linear algorithm
# fails the step rather than commit it.
oscillator
pattern Plain 1 Linear {load 2 Inf}
pieces Linear {LoadControl 1.0 1 1.0 1.0} Static
lassign [messagesOf {analyze 1}] code result text
check "an infinite solution" $result -3
check "its message" [contains $text "the LinearSOE gave a solution that is not finite"] 1
check "nothing committed" [nodeDisp 2 1] [format "%35.20f" 0.0]
check "time not moved" [getTime] 0.000000

# --------------------------------------------------------- missing nodes
# An element on a node the model does not have is refused by its command.
wipe
model basic -ndm 1 -ndf 1
node 1 0.0
uniaxialMaterial Elastic 1 1.0
checkMessage "a truss on a missing node" {element truss 1 1 2 1.0 1} \
    "Domain::addElement - element 1 names node 2 which is not in the model"
checkMessage "a spring on a missing node" {element zeroLength 2 1 3 -mat 1 -dir 1} \
    "Domain::addElement - element 2 names node 3 which is not in the model"

# A constraint on a node the model does not have constrains nothing that is
# there: every handler, and `eigen`, leaves it out with one warning naming
# the constraint and the node, at each set-up of the analysis (not at each
# step), and the analysis runs on the rest of the model.
proc handlerWords {handler} {
    return [expr {$handler eq "Penalty" ? {Penalty 1e12 1e12} : $handler}]
}
proc staticPieces {handler} {
    constraints {*}[handlerWords $handler]
    numberer RCM
    system BandGeneral
    test NormDispIncr 1e-12 10
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
}
# The messages of the script that leave a constraint out.
proc leftOut {text} {
    return [regexp -all -line {^WARNING \w+::handle\(\) - .* the constraint is left out of the analysis$} $text]
}
# Displacements are compared as u k, numbers near 1. Penalty springs of
# 1e12 hold their dofs to about k / 1e12, but the elimination loses about 10
# of the 16 digits against them.
proc tolerance {handler} {
    return [expr {$handler eq "Penalty" ? 1e-6 : 1e-10}]
}
proc uk {node} {
    global k
    return [expr {[nodeDisp $node 1] * $k}]
}

# Staged: nodes 1 - 2 - 3 - 4 on springs of k (elements 1, 2 and 4), nodes
# 1 and 4 fixed, the load P = 1 (Linear) at node 3. Node 3 sits on k / 2
# (two springs in series) and k: u3 = P / (3k / 2). Then element 4 and node
# 4 are removed, the fix of node 4 stays behind, and the load goes to 2:
# node 3 hangs on k / 2 alone, u3 = 2P / (k / 2), u2 = u3 / 2.
proc staged {} {
    global k
    wipe
    model basic -ndm 1 -ndf 1
    foreach n {1 2 3 4} { node $n [expr {$n - 1.0}] }
    fix 1 1
    fix 4 1
    uniaxialMaterial Elastic 1 $k
    element truss 1 1 2 1.0 1
    element truss 2 2 3 1.0 1
    element truss 4 3 4 1.0 1
    pattern Plain 1 Linear {load 3 1.0}
}
foreach handler {Plain Transformation Penalty Lagrange} {
    staged
    staticPieces $handler
    check "$handler staged: first stage" [analyze 1] 0
    checkNear "$handler staged: first stage u3" [uk 3] [expr {2.0 / 3.0}] [tolerance $handler]
    remove element 4
    remove node 4
    lassign [messagesOf {analyze 1}] code result text
    check "$handler staged: second stage" $result 0
    check "$handler staged: one warning" [leftOut $text] 1
    check "$handler staged: it names the fix" [contains $text \
        "::handle() - SP_Constraint 1 (dof 1) is on node 4, which is not in the Domain: the constraint is left out of the analysis"] 1
    checkNear "$handler staged: second stage u3" [uk 3] 4.0 [tolerance $handler]
    checkNear "$handler staged: second stage u2" [uk 2] 2.0 [tolerance $handler]
    # Many more steps on the same set-up say nothing more: each adds 1 to
    # the load and 2 / k to u3.
    lassign [messagesOf {analyze 3; analyze 1; analyze 1}] code result text
    check "$handler staged: later steps" [list $code $result] {0 0}
    check "$handler staged: no warning at later steps" [leftOut $text] 0
    checkNear "$handler staged: after five more" [uk 3] 14.0 [tolerance $handler]
    # A new set-up says it once again.
    lassign [messagesOf {staticPieces $handler; analyze 2}] code result text
    check "$handler staged: a new set-up" [list $code $result] {0 0}
    check "$handler staged: one warning for it" [leftOut $text] 1
}

# The model saved with the fix left behind is restored as it was saved, and
# its analysis goes on: at load 3, u3 = 2 (3) / k.
staged
staticPieces Plain
analyze 1
remove element 4
remove node 4
analyze 1
set db [file join [pwd] left-behind-[pid]]
database File $db
save 1
wipe
model basic -ndm 1 -ndf 1
check "restoring a fix left behind" [catch {restore 1}] 0
staticPieces Plain
lassign [messagesOf {analyze 1}] code result text
check "the restored model analyses" $result 0
check "the restored model: one warning" [leftOut $text] 1
checkNear "the restored model: u3" [uk 3] 6.0 [tolerance Plain]
foreach f [glob -nocomplain $db*] { file delete $f }

# The same stages for `eigen`, unit masses at nodes 2 and 3. Before: K = k
# [[2, -1], [-1, 2]], eigenvalues k and 3k. After: K = k [[2, -1], [-1, 1]],
# eigenvalues k (3 -+ sqrt 5) / 2.
staged
mass 2 1.0
mass 3 1.0
set before [eigen 2]
checkNear "eigen before the removal, 1" [lindex $before 0] $k 1e-6
checkNear "eigen before the removal, 2" [lindex $before 1] [expr {3.0 * $k}] 1e-6
remove element 4
remove node 4
lassign [messagesOf {eigen 2}] code after text
check "eigen after the removal" $code 0
check "eigen: one warning" [leftOut $text] 1
check "eigen names the fix" [contains $text "WARNING TransformationConstraintHandler::handle() - SP_Constraint 1 (dof 1) is on node 4"] 1
checkNear "eigen after the removal, 1" [lindex $after 0] [expr {$k * (3.0 - sqrt(5.0)) / 2.0}] 1e-6
checkNear "eigen after the removal, 2" [lindex $after 1] [expr {$k * (3.0 + sqrt(5.0)) / 2.0}] 1e-6
# And a transient analysis: one warning over its steps.
constraints Plain; numberer RCM; system BandGeneral; algorithm Linear
integrator Newmark 0.5 0.25; analysis Transient
lassign [messagesOf {analyze 5 0.01; analyze 5 0.01}] code result text
check "transient after the removal" [list $code $result] {0 0}
check "transient: one warning over ten steps" [leftOut $text] 1

# A generated list of fixes names nodes the mesh leaves out (21, 31 and the
# pattern's sp on 41): the analysis runs on the supports that are there. Two
# springs k in series from the fixed node 1, P = 1 at node 3: u3 = 2 / k.
proc generatedFixes {} {
    global k
    wipe
    model basic -ndm 1 -ndf 1
    foreach n {1 2 3} { node $n [expr {$n - 1.0}] }
    foreach n {1 21 31} { fix $n 1 }
    uniaxialMaterial Elastic 1 $k
    element truss 1 1 2 1.0 1
    element truss 2 2 3 1.0 1
    pattern Plain 1 Linear {load 3 1.0; sp 41 1 0.5}
}
foreach handler {Plain Transformation Penalty Lagrange} {
    generatedFixes
    staticPieces $handler
    lassign [messagesOf {analyze 1}] code result text
    check "$handler generated fixes" $result 0
    check "$handler generated fixes: a warning for each" [leftOut $text] 3
    check "$handler generated fixes: the pattern's sp" [contains $text \
        "SP_Constraint 0 of load pattern 1 (dof 1) is on node 41, which is not in the Domain"] 1
    checkNear "$handler generated fixes: u3" [uk 3] 2.0 [tolerance $handler]
}

# An equalDOF to a node that is removed later, as the constrained node and as
# the retained node. Springs k (1 - 2) and 3k (1 - 3) fixed at node 1, nodes
# 2 and 3 tied, P = 1 at node 2: u2 = 1 / 4k. With element 2 and node 3
# gone, the load 2 on k alone: u2 = 2 / k.
foreach handler {Plain Transformation Penalty Lagrange} {
    foreach {role tie} {constrained {equalDOF 2 3 1} retained {equalDOF 3 2 1}} {
        wipe
        model basic -ndm 1 -ndf 1
        node 1 0.0
        node 2 1.0
        node 3 1.0
        fix 1 1
        uniaxialMaterial Elastic 1 $k
        uniaxialMaterial Elastic 3 [expr {3.0 * $k}]
        element truss 1 1 2 1.0 1
        element truss 2 1 3 1.0 3
        eval $tie
        pattern Plain 1 Linear {load 2 1.0}
        staticPieces $handler
        check "$handler equalDOF ($role): tied" [analyze 1] 0
        checkNear "$handler equalDOF ($role): tied u2" [uk 2] 0.25 [tolerance $handler]
        remove element 2
        remove node 3
        lassign [messagesOf {analyze 1}] code result text
        check "$handler equalDOF ($role): node 3 removed" $result 0
        check "$handler equalDOF ($role): one warning" [leftOut $text] 1
        check "$handler equalDOF ($role): it names the tie" [regexp \
            {MP_Constraint 0 \(node \d dof 1 tied to node \d dof 1\) names node 3, which is not in the Domain} $text] 1
        checkNear "$handler equalDOF ($role): u2" [uk 2] 2.0 [tolerance $handler]
    }
}

# A fix given before its node holds once the node is there: springs 1 and
# 2 from node 2 to the fixed nodes 1 and 3, node 3 fixed before it was
# made, the load 1 at node 2: springs in parallel, 1 / (k + k).
foreach handler {Plain Penalty Lagrange Transformation} {
    oscillator
    fix 3 1
    node 3 2.0
    element truss 2 2 3 1.0 1
    pattern Plain 1 Linear {load 2 1.0}
    staticPieces $handler
    lassign [messagesOf {analyze 1}] code result text
    check "$handler: a fix before its node" $result 0
    check "$handler: a fix before its node, no warning" [leftOut $text] 0
    checkNear "$handler: a fix before its node holds" [uk 2] [expr {1.0 / 2.0}] [tolerance $handler]
}

# -------------------------------------------------- loads that do not fit
# A load is refused when its size is not its node's dof count: 2 values for
# a node made with 3 dofs under an earlier `model basic`, 6 for a 3-dof node.
foreach {builderDofs nodeDofs} {2 3 6 3 3 2} {
    wipe
    model basic -ndm 2 -ndf $nodeDofs
    node 1 0.0 0.0
    model basic -ndm 2 -ndf $builderDofs
    pattern Plain 1 Linear {}
    set values [lrepeat $builderDofs 1.0]
    checkMessage "a load of $builderDofs values on a node of $nodeDofs dofs" [list load 1 {*}$values] \
        "WARNING load 1 - the load has $builderDofs values (the model's ndf) but node 1 has $nodeDofs dofs"
}
# The same after a 3-dof model is restored into a 2-dof builder: the
# restored nodes keep their 3 dofs.
wipe
model basic -ndm 2 -ndf 3
node 1 0.0 0.0
node 2 1.0 0.0
pattern Plain 1 Linear {load 2 1.0 0.0 0.0}
database File [file join [pwd] unfitting-[pid]]
save 1
wipe
model basic -ndm 2 -ndf 2
restore 1
checkMessage "a 2-value load on a restored 3-dof node" {load 2 1.0 0.0 -pattern 1} \
    "WARNING load 2 - the load has 2 values (the model's ndf) but node 2 has 3 dofs"
foreach f [glob -nocomplain [file join [pwd] unfitting-[pid]]*] { file delete $f }

# ---------------------------------------------------- times that are not finite
# An infinite step or time is refused; a step whose time overflows fails and
# leaves the last finite committed state.
oscillator
pattern Plain 1 Constant {load 2 1.0}
constraints Plain; numberer RCM; system FullGeneral; algorithm Linear
integrator Newmark 0.5 0.25; analysis Transient
foreach dt {inf -inf Inf} {
    checkMessage "analyze with the step $dt" [list analyze 3 $dt] \
        "WARNING analyze numIncr? deltaT? - the time step $dt is not finite"
}
foreach words {{setTime inf} {setTime -inf} {loadConst -time inf}} {
    checkMessage "$words" $words "is not finite"
}
check "the time after the refusals" [getTime] 0.000000
lassign [messagesOf {analyze 3 1e308}] code result text
check "steps of 1e308" $result -2
check "steps of 1e308: the message" [contains $text "the time (load factor) of the step is not finite"] 1
check "steps of 1e308: the first step stays" [expr {[getTime] == 1e308}] 1
# A static load factor that overflows: steps of 1e308 from 0.
oscillator
pattern Plain 1 Linear {load 2 1.0}
constraints Plain; numberer RCM; system FullGeneral; algorithm Linear
integrator LoadControl 1e308; analysis Static
lassign [messagesOf {analyze 2}] code result text
check "load steps of 1e308" $result -2
check "load steps of 1e308: the message" [contains $text "the time (load factor) of the step is not finite"] 1
checkNear "load steps of 1e308: the first step stays" [nodeDisp 2 1] [expr {1e308 / $k}] 1e-12

# ------------------------------------------------------------------ eigen
# A chain of three unit masses on springs of 100: the lowest eigenvalues are
# 200 (1 - cos((2k - 1) pi / 7)), 19.806 and 155.496.
proc chain {mass {rho 0.0}} {
    wipe
    model basic -ndm 1 -ndf 1
    node 0 0.0
    fix 0 1
    uniaxialMaterial Elastic 1 100.0
    for {set i 1} {$i <= 3} {incr i} {
        node $i [expr {double($i)}]
        mass $i $mass
        element truss $i [expr {$i - 1}] $i 1.0 1 -rho $rho
    }
}
chain 1.0
set values [eigen 2]
checkNear "the first eigenvalue" [lindex $values 0] [expr {200.0 * (1.0 - cos($pi / 7.0))}] 1e-6
check "a first mode shape" [expr {[nodeEigen 3 1] != 0.0}] 1
# More modes than equations, for every solver: a failure, no padded values,
# and no shapes left from the run before: asking for one fails, rather than
# giving a component of 0.
foreach options {{} symmSparseArpack standard} {
    lassign [messagesOf [list eigen {*}$options 5]] code result text
    check "eigen $options 5 of 3" [list $code $result] {1 {}}
    check "eigen $options 5 of 3: message" \
        [contains $text "EigenAnalysis::analyze() - 5 modes asked of a model with 3 equations"] 1
    checkMessage "eigen $options: no stale shape" {nodeEigen 3 1} \
        "WARNING nodeEigen nodeTag? dof? - node 3 has no eigenvector: the last eigen analysis failed"
}
# The standard problem may ask for every mode; all three are computed.
check "eigen standard 3 of 3" [llength [eigen standard 3]] 3
check "shapes again after a good eigen" [expr {[nodeEigen 3 1] != 0.0}] 1
lassign [messagesOf {eigen 5}] code
check "eigen fails again" $code 1
# A new model has had no eigen analysis yet: its nodes answer 0 again.
chain 1.0
check "nodeEigen of a new model" [nodeEigen 3 1] [format "%35.20f" 0.0]
checkMessage "no mode at all" {eigen 0} "WARNING eigen numModes?  - illegal numModes\n"
# A negative mass has no vibration modes. The mass command refuses one; the
# negative mass of a negative density is refused before any solve.
checkMessage "a negative nodal mass" {mass 1 -1.0} \
    "WARNING mass 1: nodal mass term -1 of dof 1 must be a finite mass of 0 or more"
chain 0.0 -2.0
foreach options {{} symmSparseArpack} {
    lassign [messagesOf [list eigen {*}$options 2]] code result text
    check "eigen $options of a negative mass" [list $code $result] {1 {}}
    check "eigen $options names the mass" \
        [contains $text "WARNING EigenIntegrator::formM - a negative or non-finite mass"] 1
}
