# Equilibrium paths through limit points, the equilibrium algorithms and the
# path-following integrators from a script, and the damping of a truss
# under a time-stepping integrator, against hand equilibrium and independent
# recurrences.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc messages {script} {
    lassign [uplevel 1 [list messagesOf $script]] code result text
    return [list $code $text]
}

# ---------------------------------------------------------------------------
# The shallow two-bar truss of corotational bars: supports at (-a, 0) and
# (a, 0), the apex at (0, h), EA = 1000, a = 10, h = 1, loaded down at the
# apex. By hand, with the apex moved down by v, each bar has the length
# L = sqrt(a^2 + (h - v)^2), the force N = EA (L - Lo) / Lo (compression
# negative), and the apex is in equilibrium under
#   P = -2 N (h - v) / L.
# P rises to its limit near v = 0.42, is 0 with the bars flat (v = h),
# reaches its least value near v = 1.58 and is 0 again at v = 2h, where the
# truss is the mirror image of its start; beyond that it rises. The
# reference load is 0.001 so that the load factor, which getTime reads to
# six decimals, carries P to nine.

set a 10.0
set h 1.0
set EA 1000.0
set Lo [expr {sqrt($a * $a + $h * $h)}]

proc shallowTruss {system} {
    global a h EA
    wipe
    model basic -ndm 2 -ndf 2
    node 1 [expr {-$a}] 0.0
    node 2 $a 0.0
    node 3 0.0 $h
    fix 1 1 1
    fix 2 1 1
    uniaxialMaterial Elastic 1 $EA
    element corotTruss 1 1 3 1.0 1
    element corotTruss 2 2 3 1.0 1
    pattern Plain 1 Linear {
        load 3 0.0 -0.001
    }
    system $system
    numberer RCM
    constraints Plain
    test NormDispIncr 1e-12 30
}

proc handLoad {v} {
    global a h EA Lo
    set L [expr {sqrt($a * $a + ($h - $v) * ($h - $v))}]
    set N [expr {$EA * ($L - $Lo) / $Lo}]
    return [expr {-2.0 * $N * ($h - $v) / $L}]
}

# Steps until the apex has gone down by vEnd (or maxSteps), checking the
# hand equilibrium and the symmetry at every converged step; the list of
# {v P} it passed through. A step that fails, or a path that turns back
# above the start, fails the check.
proc tracePath {what maxSteps vEnd} {
    set path {}
    for {set i 0} {$i < $maxSteps} {incr i} {
        set ok [analyze 1]
        if {$ok != 0} {
            error "$what: step $i failed with $ok"
        }
        set v [expr {-[nodeDisp 3 2]}]
        set P [expr {0.001 * [getTime]}]
        checkNear "$what: P at v = $v" $P [handLoad $v] 1e-9
        checkNear "$what: sway at v = $v" [nodeDisp 3 1] 0.0 1e-12
        lappend path [list $v $P]
        if {$v > $vEnd} {
            return $path
        }
        if {$v < -0.1} {
            error "$what: the path turned back"
        }
    }
    error "$what: only down to v = $v after $maxSteps steps"
}

# The limit load (the highest before the bars are flat) and the least load
# (before the far side) of the hand path, by a fine scan.
set limitLoad -1e300
set leastLoad 1e300
for {set i 0} {$i <= 20000} {incr i} {
    set v [expr {$i * 1e-4}]
    if {$v < $h} {
        set limitLoad [expr {max($limitLoad, [handLoad $v])}]
    } else {
        set leastLoad [expr {min($leastLoad, [handLoad $v])}]
    }
}

# The path has been through the snap: up to the limit load (within five
# percent: the steps only sample it), down through the flat truss to the
# least load, and onto the far side.
proc checkSnap {what path} {
    global limitLoad leastLoad h
    set peak -1e300
    set least 1e300
    foreach point $path {
        lassign $point v P
        if {$v < $h} {
            set peak [expr {max($peak, $P)}]
        } elseif {$v < 2.0 * $h} {
            set least [expr {min($least, $P)}]
        }
    }
    if {$peak > $limitLoad + 1e-9 || $peak < 0.95 * $limitLoad} {
        error "$what: highest load $peak, the limit is $limitLoad"
    }
    if {$least < $leastLoad - 1e-9 || $least > 0.95 * $leastLoad} {
        error "$what: least load $least, the least is $leastLoad"
    }
    lassign [lindex $path end] v P
    if {$v < 2.0 * $h || $P < 0.0} {
        error "$what: ended at v = $v, P = $P, short of the far side"
    }
}

# Displacement control of the apex, 0.04 down a step, with every algorithm;
# the systems that accept the negative pivots past the limit.
foreach algorithm {
    Newton ModifiedNewton {Newton -initialThenCurrent} {PeriodicNewton -maxCount 2}
    KrylovNewton {KrylovNewton -maxDim 1} BFGS Broyden {BFGS -count 3}
    NewtonLineSearch {NewtonLineSearch -type Bisection} {NewtonLineSearch -type RegulaFalsi}
    {NewtonLineSearch -type Secant} {NewtonLineSearch -type InitialInterpolated -tol 0.5}
} {
    shallowTruss BandGeneral
    algorithm {*}$algorithm
    integrator DisplacementControl 3 2 -0.04
    analysis Static
    checkSnap "DisplacementControl, $algorithm" \
        [tracePath "DisplacementControl, $algorithm" 100 2.5]
}
foreach system {FullGeneral ProfileSPD SparseGeneral UmfPack} {
    shallowTruss $system
    algorithm Newton
    integrator DisplacementControl 3 2 -0.04
    analysis Static
    checkSnap "DisplacementControl, $system" [tracePath "DisplacementControl, $system" 100 2.5]
}

# The arc length 0.11 with the load factor weighed by 0.0005: every step
# keeps du . du + (0.0005 dlambda)^2 = 0.11^2. (The direction of a step is
# that of the last converged load increment; this arc length ends its
# steps beyond both limits, where the direction is the right one.)
shallowTruss BandGeneral
algorithm Newton
integrator ArcLength 0.11 0.0005
analysis Static
set path [tracePath ArcLength 60 2.5]
checkSnap ArcLength $path
set previous {0.0 0.0}
foreach point $path {
    set dv [expr {[lindex $point 0] - [lindex $previous 0]}]
    set dl [expr {([lindex $point 1] - [lindex $previous 1]) / 0.001}]
    checkNear "ArcLength: the arc at v = [lindex $point 0]" \
        [expr {sqrt($dv * $dv + 0.0005 * 0.0005 * $dl * $dl)}] 0.11 1e-8
    set previous $point
}

# The hyperspherical constraint and the minimum unbalanced displacement
# norm with the sign of the determinant.
foreach {integrator steps} {{HSConstraint 0.08} 80 {MinUnbalDispNorm 20 1 20 20 -det} 200} {
    shallowTruss BandGeneral
    algorithm Newton
    integrator {*}$integrator
    analysis Static
    checkSnap $integrator [tracePath $integrator $steps 2.5]
}

# A system that factorises only positive definite matrices fails past the
# limit, and says so; the model stays at its last converged state.
shallowTruss SparseSPD
algorithm Newton
integrator DisplacementControl 3 2 -0.04
analysis Static
check "SparseSPD before the limit" [analyze 10] 0
set v [nodeDisp 3 2]
lassign [messagesOf {analyze 1}] code result text
check "SparseSPD past the limit" $result -3
if {[string first "In SymSparseLinSolver: error in factorization." $text] < 0} {
    error "SparseSPD past the limit: $text"
}
check "SparseSPD leaves the last converged state" [nodeDisp 3 2] $v

# ---------------------------------------------------------------------------
# Unbounded increments. A bar of EA / L = 100 under the reference load 1:
# each step converges at its first update (the unbalance test is met), so
# Jd 2 doubles the increment at every step. Bounds of -inf and inf are no
# bounds and give the path of wide finite ones; the default bounds (the
# increment itself) keep it fixed. Five steps of displacement control from
# 0.01: u = 0.01 (1 + 2 + 4 + 8 + 16) = 0.31 and lambda = 100 u = 31; of
# the minimum unbalanced displacement norm and of load control from 0.1:
# lambda = 3.1 and u = 0.031.
proc elasticBar {integrator} {
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0
    fix 1 1
    uniaxialMaterial Elastic 1 100.0
    element truss 1 1 2 1.0 1
    pattern Plain 1 Linear {load 2 1.0}
    constraints Plain
    numberer RCM
    system BandGeneral
    test NormUnbalance 1e-9 10
    algorithm Newton
    integrator {*}$integrator
    analysis Static
    check "$integrator: five steps" [analyze 5] 0
    return [list [nodeDisp 2 1] [getTime]]
}
foreach {word first u lambda} {
    {DisplacementControl 2 1} 0.01 0.31 31.0
    MinUnbalDispNorm 0.1 0.031 3.1
    LoadControl 0.1 0.031 3.1
} {
    foreach bounds {{-inf inf} {-Inf Inf} {1e-9 1e9}} {
        lassign [elasticBar [concat $word $first 2 $bounds]] gotU gotLambda
        checkNear "$word within $bounds: u" $gotU $u 1e-12
        checkNear "$word within $bounds: lambda" $gotLambda $lambda 1e-6
    }
    lassign [elasticBar [concat $word $first]] gotU gotLambda
    checkNear "$word with its default bounds: u" $gotU [expr {5.0 * $u / 31.0}] 1e-12
}

# ---------------------------------------------------------------------------
# The words of the algorithm and integrator commands.

wipe
checkMessage "KrylovNewton without a test" {algorithm KrylovNewton} \
    "ERROR: No ConvergenceTest yet specified\n"
test NormDispIncr 1e-8 10
# The words a form passes over (the option KrylovNewton does not know and
# the word after it, a line-search type that is none) are named in one
# warning; the algorithm is built as without them.
set krylovIgnored "WARNING algorithm KrylovNewton: -count 5 are ignored; the options are -secant, -initial and -maxDim with its count; another word passes over the next: algorithm KrylovNewton <-secant|-initial> <-maxDim count?>\n"
set goldenIgnored "WARNING algorithm NewtonLineSearch: -type Golden are ignored; the options are -tol, -maxIter, -pFlag, -minEta, -maxEta and -type, each with its value, the type one of Bisection, Secant, RegulaFalsi, LinearInterpolated and InitialInterpolated: algorithm NewtonLineSearch <-tol tol?> <-maxIter n?> <-pFlag flag?> <-minEta eta?> <-maxEta eta?> <-type type?>\n"
foreach {command printedText warning} [list \
    {algorithm KrylovNewton} "KrylovNewton\n\tMax subspace dimension: 3\n" "" \
    {algorithm KrylovNewton -count 5 -maxDim 7} "Max subspace dimension: 7\n" $krylovIgnored \
    {algorithm Broyden -count 5} "Broyden\n  Number of Iterations = 5\n" "" \
    {algorithm BFGS} "BFGS\n  Number of Iterations = 10\n" "" \
    {algorithm BFGS -secant -count 4} "BFGS\n  Number of Iterations = 4\n" "" \
    {algorithm NewtonLineSearch} \
    "NewtonLineSearch\nInitialInterpolatedLineSearch :: Line Search Tolerance = 0.8\n" "" \
    {algorithm NewtonLineSearch -type LinearInterpolated} \
    "NewtonLineSearch\nRegulaFalsiLineSearch :: Line Search Tolerance = 0.8\n                         max num Iterations = 10\n                         max value on eta = 10\n" "" \
    {algorithm NewtonLineSearch -maxIter 4 -type Secant -maxEta 3 -tol 0.5} \
    "SecantLineSearch :: Line Search Tolerance = 0.5\n                       max num Iterations = 4\n                         max value on eta = 3\n" "" \
    {algorithm NewtonLineSearch -type Bisection -type Golden} \
    "BisectionLineSearch :: Line Search Tolerance = 0.8\n" $goldenIgnored \
] {
    check $command [messages $command] [list 0 $warning]
    checkMessage "print after $command" {print algorithm} $printedText 0
}
foreach command {
    {algorithm NewtonLineSearch -tol x}
    {algorithm NewtonLineSearch -maxIter 2.5}
    {integrator ArcLength 0.1 x}
    {integrator HSConstraint 0.1 y}
    {integrator MinUnbalDispNorm 0.1 2 x 0.5}
    {integrator DisplacementControl 1 x 0.1}
} {
    check $command [messages $command] {1 {}}
}
checkMessage "the algorithm is kept after the refusals" {print algorithm} \
    "BisectionLineSearch :: Line Search Tolerance = 0.8\n" 0

foreach {command usage} {
    {integrator ArcLength 0.1}
    "WARNING integrator ArcLength arcLength alpha \n"
    {integrator ArcLength1 0.1 1.0 2.0}
    "WARNING integrator ArcLength1 arcLength alpha \n"
    {integrator HSConstraint}
    "WARNING integrator HSConstraint <arcLength> <psi_u> <psi_f> <u_ref> \n"
    {integrator HSConstraint 0.1 1 1 1 1}
    "WARNING integrator HSConstraint <arcLength> <psi_u> <psi_f> <u_ref> \n"
    {integrator MinUnbalDispNorm}
    "WARNING integrator MinUnbalDispNorm lambda11 <Jd minLambda1j maxLambda1j>\n"
    {integrator DisplacementControl 3 2}
    "WARNING integrator DisplacementControl node dof dU \n<Jd minIncrement maxIncrement>\n"
} {
    check $command [messages $command] [list 1 $usage]
}
foreach {command printedText} {
    {integrator ArcLength 0.1 2.0} "\t ArcLength - no associated AnalysisModel\n"
    {integrator ArcLength1 0.1 2.0} "\t ArcLength1 - no associated AnalysisModel\n"
    {integrator HSConstraint 0.1 2.0} "\t HSConstraint - no associated AnalysisModel\n"
    {integrator MinUnbalDispNorm 0.1 -det} "\t MinUnbalDispNorm - no associated AnalysisModel\n"
    {integrator DisplacementControl 3 2 0.01} ""
} {
    check $command [messages $command] {0 {}}
    checkMessage "print after $command" {print integrator} $printedText 0
}

# integrator DisplacementControl 3 2 0.01 controls the second dof of node
# 3; with the Jd and bounds words the increment is clamped to them.
shallowTruss BandGeneral
algorithm Newton
integrator DisplacementControl 3 2 0.01
analysis Static
analyze 3
checkNear "DisplacementControl 3 2 0.01" [nodeDisp 3 2] 0.03 1e-12
checkNear "no sway" [nodeDisp 3 1] 0.0 1e-12
integrator DisplacementControl 3 2 -0.05 1 -0.02 -0.01
analyze 1
checkNear "DisplacementControl clamped" [nodeDisp 3 2] 0.01 1e-12

# The sign option of MinUnbalDispNorm as the last of four or seven words:
# a system that cannot tell the sign of the determinant refuses the step.
foreach integrator {{MinUnbalDispNorm 5 -det} {MinUnbalDispNorm 5 2 1 10 -determinant}} {
    shallowTruss UmfPack
    algorithm Newton
    integrator {*}$integrator
    analysis Static
    lassign [messagesOf {analyze 1}] code result text
    check "$integrator on UmfPack" $result -2
    if {[string first "cannot give the sign of the determinant" $text] < 0} {
        error "$integrator on UmfPack: $text"
    }
}

# A control node or dof the model does not have fails the step with a
# message, and the model stays usable.
shallowTruss BandGeneral
algorithm Newton
integrator DisplacementControl 4 2 0.01
lassign [messagesOf {analysis Static; analyze 1}] code result text
check "control node 4" $result -1
if {[string first "control node 4 does not exist in the model" $text] < 0} {
    error "control node 4: $text"
}
integrator DisplacementControl 3 2 0.01
check "a sound control afterwards" [analyze 2] 0
checkNear "a sound control afterwards" [nodeDisp 3 2] 0.02 1e-12

# A control dof tied by equalDOF. Node 3 sits on node 2, its x tied to node
# 2's; bar 1 (EA/L = 1000) holds node 2 in x, bar 2 (EA/L = 500) holds node
# 3 in y; a unit reference load on node 3 in x and in y. At load factor L:
# u3x = u2x = L / 1000 and u3y = L / 500. Two steps of 0.001 take the
# controlled dof to 0.002, so x control ends at L = 2 and y control at L = 1,
# whichever dofs the handler keeps as equations.
proc tiedNode {handler} {
    wipe
    model basic -ndm 2 -ndf 2
    node 1 0.0 0.0
    node 2 1.0 0.0
    node 3 1.0 0.0
    node 4 1.0 1.0
    fix 1 1 1
    fix 2 0 1
    fix 4 1 1
    uniaxialMaterial Elastic 1 1000.0
    uniaxialMaterial Elastic 2 500.0
    element truss 1 1 2 1.0 1
    element truss 2 3 4 1.0 2
    equalDOF 2 3 1
    pattern Plain 1 Linear {load 3 1.0 1.0}
    {*}$handler
    system BandGeneral
    numberer RCM
    test NormDispIncr 1e-12 10
    algorithm Newton
}
foreach handler {{constraints Transformation} {constraints Lagrange} {constraints Penalty 1e14 1e14}} {
    foreach {node dof lambda} {3 1 2.0 3 2 1.0 2 1 2.0} {
        set what "$handler, control of node $node dof $dof"
        tiedNode $handler
        integrator DisplacementControl $node $dof 0.001
        analysis Static
        check "$what: analyze" [analyze 2] 0
        checkNear "$what: the controlled dof" [nodeDisp $node $dof] 0.002 1e-9
        checkNear "$what: load factor" [getTime] $lambda 1e-6
        checkNear "$what: node 3 x" [nodeDisp 3 1] [expr {$lambda / 1000.0}] 1e-9
        checkNear "$what: node 3 y" [nodeDisp 3 2] [expr {$lambda / 500.0}] 1e-9
    }
}
# A control dof that moves with two retained dofs: node 2 hangs on a rigid
# link 2 long from the top of a column (node 1; EA = 100, EI = 100, L = 1).
# A vertical load P on node 2 stretches the column by P L / EA
# and turns its top by 2P L / EI, so u2y = 0.01 P + 2 x 0.02 P = 0.05 P;
# 0.002 is reached at P = 0.04, with the top turned by 0.0008.
foreach handler {Transformation Lagrange} {
    wipe
    model basic -ndm 2 -ndf 3
    node 1 0.0 0.0
    node 2 2.0 0.0
    node 3 0.0 -1.0
    fix 3 1 1 1
    geomTransf Linear 1
    element elasticBeamColumn 1 3 1 1.0 100.0 1.0 1
    rigidLink beam 1 2
    pattern Plain 1 Linear {load 2 0.0 1.0 0.0}
    constraints $handler
    system BandGeneral
    test NormDispIncr 1e-12 10
    algorithm Newton
    integrator DisplacementControl 2 2 0.001
    analysis Static
    check "rigid link, $handler: analyze" [analyze 2] 0
    checkNear "rigid link, $handler: the controlled dof" [nodeDisp 2 2] 0.002 1e-12
    checkNear "rigid link, $handler: load factor" [getTime] 0.04 1e-9
    checkNear "rigid link, $handler: the column's top turns" [nodeDisp 1 3] 0.0008 1e-12
}

# Tied to a dof that is fixed, the control dof cannot move: refused.
tiedNode {constraints Transformation}
fix 2 1 0
integrator DisplacementControl 3 1 0.001
lassign [messagesOf {analysis Static; analyze 1}] code result text
check "control of a dof tied to a fixed one" $result -1
if {[string first "dof 1 of node 3 is constrained: it cannot be controlled" $text] < 0} {
    error "control of a dof tied to a fixed one: $text"
}

# ---------------------------------------------------------------------------
# A linear damped truss: node 2 on a bar of EA/L = k = 4 pi^2 with the mass
# m = rho L / 2 = 1 lumped at it, Rayleigh damping c = betaK k, a constant
# load of 1 from rest. A single Linear solve per step must give what Newton
# gives and what Newmark's average-acceleration recurrence gives,
#   m a1 + c v1 + k u1 = F,
#   u1 = u0 + dt v0 + dt^2/4 (a0 + a1),  v1 = v0 + dt/2 (a0 + a1),
# and the oscillation about F/k decays.

set pi [expr {acos(-1.0)}]
set k [expr {4.0 * $pi * $pi}]
set betaK 0.02
proc dampedTruss {algorithm} {
    global k betaK
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0
    fix 1 1
    uniaxialMaterial Elastic 1 $k
    element truss 1 1 2 1.0 1 -rho 2.0
    pattern Plain 1 Constant {
        load 2 1.0
    }
    system ProfileSPD
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-14 10
    algorithm $algorithm
    integrator Newmark 0.5 0.25 0.0 $betaK 0.0 0.0
    analysis Transient
}

set dt 0.02
set c [expr {$betaK * $k}]
set u 0.0
set v 0.0
set acc 0.0
set linear {}
set newton {}
dampedTruss Linear
for {set step 1} {$step <= 200} {incr step} {
    analyze 1 $dt
    lappend linear [nodeDisp 2 1]
}
dampedTruss Newton
for {set step 1} {$step <= 200} {incr step} {
    analyze 1 $dt
    lappend newton [nodeDisp 2 1]
}
set static [expr {1.0 / $k}]
for {set step 1} {$step <= 200} {incr step} {
    set uP [expr {$u + $dt * $v + $dt * $dt / 4.0 * $acc}]
    set vP [expr {$v + $dt / 2.0 * $acc}]
    set acc1 [expr {(1.0 - $c * $vP - $k * $uP) / (1.0 + $c * $dt / 2.0 + $k * $dt * $dt / 4.0)}]
    set u [expr {$uP + $dt * $dt / 4.0 * $acc1}]
    set v [expr {$vP + $dt / 2.0 * $acc1}]
    set acc $acc1
    set i [expr {$step - 1}]
    checkNear "Linear at step $step" [lindex $linear $i] $u 1e-12
    checkNear "Newton at step $step" [lindex $newton $i] $u 1e-12
}
# Four periods in, the swing about F/k has shrunk from F/k (at the start)
# by the damping ratio's exp(-zeta omega t) = exp(-0.02 pi * 4 * ...).
set swing 0.0
foreach x [lrange $linear 150 end] {
    set swing [expr {max($swing, abs($x - $static))}]
}
if {$swing > 0.5 * $static} {
    error "the damped truss does not decay: swing $swing about $static"
}
