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

# A constraint on a node the model does not have fails the analysis under
# every handler, naming the constraint and the node, instead of being
# dropped: a node removed after its constraint, a fix or an sp given for a
# node that never came, an MP tied to a missing node.
proc twoBars {} {
    global k
    oscillator
    node 3 2.0
    element truss 2 2 3 1.0 1
    fix 3 1
    pattern Plain 1 Linear {load 2 1.0}
}
proc handlerWords {handler} {
    return [expr {$handler eq "Penalty" ? {Penalty 1e12 1e12} : $handler}]
}
set missingCases {
    {removed {remove element 2; remove node 3}
        "SP_Constraint 1 (dof 1) is on node 3, which is not in the Domain"}
    {fix {fix 98 1}
        "SP_Constraint 2 (dof 1) is on node 98, which is not in the Domain"}
    {sp {pattern Plain 2 Linear {sp 99 1 0.5}}
        "SP_Constraint 0 of load pattern 2 (dof 1) is on node 99, which is not in the Domain"}
    {equalDOF {equalDOF 2 99 1} "names node 99, which is not in the Domain"}
}
foreach handler {Plain Penalty Lagrange Transformation} {
    foreach c $missingCases {
        lassign $c what script expected
        twoBars
        eval $script
        constraints {*}[handlerWords $handler]
        numberer RCM
        system FullGeneral
        algorithm Linear
        integrator LoadControl 1.0 1 1.0 1.0
        analysis Static
        lassign [messagesOf {analyze 1}] code result text
        check "$handler with a constraint on a missing node ($what)" $result -1
        check "$handler names it ($what)" [contains $text $expected] 1
        check "$handler: nothing moved ($what)" [nodeDisp 2 1] [format "%35.20f" 0.0]
        # The failure is not forgotten by the next step.
        check "$handler: again ($what)" [analyze 1] -1
    }
}
# The same in a transient analysis and in an eigen analysis.
twoBars
mass 2 1.0
fix 98 1
constraints Plain; numberer RCM; system FullGeneral; algorithm Linear
integrator Newmark 0.5 0.25; analysis Transient
lassign [messagesOf {analyze 1 0.1}] code result text
check "transient with a fix on a missing node" $result -1
check "transient names it" [contains $text "is on node 98, which is not in the Domain"] 1
lassign [messagesOf {eigen 1}] code result text
check "eigen with a fix on a missing node" [list $code $result] {1 {}}
check "eigen names it" [contains $text "is on node 98, which is not in the Domain"] 1

# A fix given before its node stays legal: once the node is there the
# constraint holds. Springs 1 and 2 in a row, node 3 fixed before it was
# made, the load 1 at node 2: springs in parallel, 1 / (k + k).
foreach handler {Plain Penalty Lagrange Transformation} {
    oscillator
    fix 3 1
    node 3 2.0
    element truss 2 2 3 1.0 1
    pattern Plain 1 Linear {load 2 1.0}
    constraints {*}[handlerWords $handler]
    numberer RCM; system FullGeneral; algorithm Linear
    integrator LoadControl 1.0 1 1.0 1.0; analysis Static
    check "$handler: a fix before its node" [analyze 1] 0
    checkNear "$handler: a fix before its node holds" [nodeDisp 2 1] [expr {1.0 / (2.0 * $k)}] 1e-9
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
