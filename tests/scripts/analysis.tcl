# The commands that choose the pieces of a static analysis, `analyze`, and
# the state commands that delete the analysis. The numbers of analyses with
# elements are checked in truss-analysis.tcl.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# Exactly what the script wrote on the message stream, with its return code.
proc messages {script} {
    lassign [uplevel 1 [list messagesOf $script]] code result text
    return [list $code $text]
}

set noAnalysis "WARNING No Analysis type has been specified \n"
checkMessage "analyze before any analysis" {analyze 1} $noAnalysis

# Each command needs a type word.
foreach {command usage} {
    analysis "WARNING need to specify an analysis type (Static, Transient)\n"
    system "WARNING need to specify a model type \n"
    numberer "WARNING need to specify a Nemberer type \n"
    constraints "WARNING need to specify a Nemberer type \n"
    algorithm "WARNING need to specify an Algorithm type \n"
    test "WARNING need to specify a ConvergenceTest Type type \n"
    integrator "WARNING need to specify an Integrator type \n"
} {
    check "$command alone" [messages $command] [list 1 $usage]
}

# Words that name no type (the transient and transformation words are
# tested with the dynamics script).
set noSystem "WARNING No SystemOfEqn type exists) \n"
set noNumberer "WARNING No Numberer type exists (Plain, RCM only) \n"
set noHandler "WARNING No ConstraintHandler type exists (Plain, Penalty,\n Lagrange, Transformation) only\n"
set noAlgorithm "WARNING No EquiSolnAlgo type exists (Linear, Newton only) \n"
set noTest "WARNING No ConvergenceTest type (NormUnbalance, NormDispIncr, EnergyIncr, \nRelativeNormUnbalance, RelativeNormDispIncr, RelativeEnergyIncr, )\n"
set noIntegrator "WARNING No Integrator type exists \n"
test NormUnbalance 1e-8
foreach {command message} [list \
    {system profileSPD} $noSystem \
    {system sparseGeneral} $noSystem \
    {system Umfpack} $noSystem \
    {numberer MyRCM} $noNumberer \
    {numberer rcm} $noNumberer \
    {algorithm newton} $noAlgorithm \
    {algorithm bfgs} $noAlgorithm \
    {test NormForce 1e-6} $noTest \
    {integrator loadControl 0.1} $noIntegrator \
    {integrator arcLength 1.0 0.1} $noIntegrator \
] {
    check $command [messages $command] [list 1 $message]
}

# Words that fail to convert: the command fails without a message of its own.
foreach command {
    {integrator LoadControl x}
    {integrator LoadControl 0.1 x 0.1 0.1}
    {test NormUnbalance x}
    {test NormUnbalance 1e-6 many}
    {test EnergyIncr 1e-6 10 loud}
} {
    check $command [messages $command] {1 {}}
}
checkMessage "integrator LoadControl without dlam" {integrator LoadControl} \
    "WARNING incorrect # args - integrator LoadControl dlam <Jd dlamMin dlamMax>\n"

# Every type that exists builds quietly.
wipeAnalysis
foreach word {Newton ModifiedNewton PeriodicNewton} {
    checkMessage "algorithm $word without a test" [list algorithm $word] \
        "ERROR: No ConvergenceTest yet specified\n"
}
check "algorithm Linear needs no test" [messages {algorithm Linear}] {0 {}}
wipeAnalysis
foreach command {
    {test NormUnbalance}
    {test NormDispIncr 1e-8}
    {test EnergyIncr 1e-8 10}
    {test RelativeNormUnbalance 1e-8 10 0}
    {test RelativeEnergyIncr 1e-4}
    {algorithm Newton}
    {algorithm Newton -secant}
    {algorithm Newton -initial}
    {algorithm Newton -initialThenCurrent}
    {algorithm Newton -initialCurrent}
    {algorithm ModifiedNewton -initial}
    {algorithm PeriodicNewton -maxCount 5}
    {system BandGeneral}
    {system BandGEN}
    {system BandSPD}
    {system FullGeneral}
    {system ProfileSPD}
    {system SparseGeneral}
    {system SparseGEN piv}
    {system SparseGeneral -piv}
    {system SparseSPD}
    {system SparseSPD 2}
    {system UmfPack}
    {numberer Plain}
    {numberer RCM}
    {constraints Plain}
    {integrator LoadControl 0.1}
    {integrator LoadControl 0.1 4 0.01 0.5}
} {
    check $command [messages $command] {0 {}}
}
# Words the command does not read: it builds what it always built, with the
# one warning naming them.
foreach {command warning} {
    {test RelativeNormDispIncr 1e-8 10 5 x}
    "WARNING test RelativeNormDispIncr: 1e-8 10 5 x are ignored; tol, maxIter and printFlag are read only from a command of at most five words, and the defaults are taken: test RelativeNormDispIncr <tol? <maxIter? <printFlag?>>>\n"
    {algorithm PeriodicNewton -maxCount}
    "WARNING algorithm PeriodicNewton: -maxCount is ignored; the options are -secant, -initial and -maxCount with its count; another word passes over the next: algorithm PeriodicNewton <-secant|-initial> <-maxCount count?>\n"
} {
    check $command [messages $command] [list 0 $warning]
}
checkMessage "PeriodicNewton -maxCount without a count" {print algorithm} \
    "PeriodicNewton\nMax count: 3\n" 0
foreach {options count} {{-maxCount 5} 5 {-secant -maxCount 7} 7 {-foo -maxCount 7} 3
    {-maxCount 4x} 4 {-maxCount x} 0} {
    algorithm PeriodicNewton {*}$options
    checkMessage "PeriodicNewton $options" {print algorithm} "Max count: $count\n" 0
}
algorithm Newton
checkMessage "print algorithm" {print algorithm} "NewtonRaphson\n" 0
checkMessage "print -algorithm with a flag" {print -algorithm 0} "NewtonRaphson\n" 0
checkMessage "print algorithm with a word" {print algorithm x} \
    "WARNING print algorithm failed to get integer flag: \nx\n"
checkMessage "print integrator" {print integrator} \
    "\t LoadControl - no associated AnalysisModel\n" 0
wipeAnalysis
check "print -integrator without one" [messages {print -integrator}] {0 {}}
check "print -algorithm without one" [messages {print -algorithm}] {0 {}}

# `analysis Static` with nothing chosen: five two-part warnings, in order.
set defaults [join {
    "WARNING analysis Static - no Algorithm yet specified, \n"
    " NewtonRaphson default will be used\n"
    "WARNING analysis Static - no ConstraintHandler yet specified, \n"
    " PlainHandler default will be used\n"
    "WARNING analysis Static - no Numberer specified, \n"
    " RCM default will be used\n"
    "WARNING analysis Static - no Integrator specified, \n"
    " StaticIntegrator default will be used\n"
    "WARNING analysis Static - no LinearSOE specified, \n"
    " ProfileSPDLinSOE default will be used\n"
} ""]
set defaults [subst -nocommands -novariables $defaults]
check "analysis Static with nothing chosen" [messages {analysis Static}] [list 0 $defaults]
checkMessage "the default algorithm" {print algorithm} "NewtonRaphson\n" 0
checkMessage "the default integrator" {print integrator} \
    "\t LoadControl - currentLambda: 0  deltaLambda: 1\n" 0
check "a second analysis Static reuses the pieces" [messages {analysis Static}] {0 {}}

# Only the missing pieces get defaults, each with its warning.
wipeAnalysis
numberer Plain
system BandGeneral
test NormDispIncr 1e-8
set expected [subst -nocommands -novariables [join {
    "WARNING analysis Static - no Algorithm yet specified, \n"
    " NewtonRaphson default will be used\n"
    "WARNING analysis Static - no ConstraintHandler yet specified, \n"
    " PlainHandler default will be used\n"
    "WARNING analysis Static - no Integrator specified, \n"
    " StaticIntegrator default will be used\n"
} ""]]
check "partial defaults" [messages {analysis Static}] [list 0 $expected]
wipeAnalysis
algorithm Linear
constraints Plain
integrator LoadControl 0.25
set expected [subst -nocommands -novariables [join {
    "WARNING analysis Static - no Numberer specified, \n"
    " RCM default will be used\n"
    "WARNING analysis Static - no LinearSOE specified, \n"
    " ProfileSPDLinSOE default will be used\n"
} ""]]
check "the other defaults" [messages {analysis Static}] [list 0 $expected]
checkMessage "the chosen algorithm is kept" {print algorithm} "\t Linear algorithm" 0
checkMessage "the chosen integrator is kept" {print integrator} "deltaLambda: 0.25\n" 0

# A running analysis takes a new algorithm and integrator at once.
test NormUnbalance 1e-10
algorithm Newton
checkMessage "new algorithm" {print algorithm} "NewtonRaphson\n" 0
integrator LoadControl 0.5
checkMessage "new integrator, linked to the analysis" {print integrator} \
    "\t LoadControl - currentLambda: 0  deltaLambda: 0.5\n" 0
system FullGeneral
algorithm Linear
checkMessage "a test for the linear algorithm" {test NormUnbalance 1e-6} \
    " WARNINGLinear::setTest() - linear algorithm does not use a ConvergenceTest\n" 0

# analyze: its words, and a failure that is a result, not an error.
checkMessage "analyze without numIncr" {analyze} "WARNING static analysis: analysis numIncr?\n"
check "analyze x" [messages {analyze x}] {1 {}}
checkMessage "analyze 0" {analyze 0} \
    "WARNING analyze numIncr? - the number of steps must be positive, not 0\n"
checkMessage "analyze -5" {analyze -5} \
    "WARNING analyze numIncr? - the number of steps must be positive, not -5\n"
model basic -ndm 1 -ndf 1
node 1 0.0
node 2 1.0
fix 1 1
pattern Plain 1 Linear {load 2 1.0}
lassign [messagesOf {analyze 1}] code result text
check "analyze of a model without elements: command" $code 0
check "analyze of a model without elements: result" $result -1
check "analyze failure message" \
    [contains $text "Tarvelin > analyze failed, returned: -1 error flag\n"] 1
check "the handler's reason comes first" \
    [string first "WARNING PlainHandler::handle() - the model has no elements: there is nothing to analyse" $text] 0
check "the model is still there" [getTime] "0.000000"
# The failed rebuild is tried again at the next step; it never runs on a
# half-made view of the model and reports success.
lassign [messagesOf {analyze 1}] code result text
check "a second analyze of the model without elements" $result -1
check "the time did not move" [getTime] "0.000000"

# A refused analysis type leaves no analysis behind.
analysis Static
checkMessage "analysis with an unknown type" {analysis Dynamic} \
    "WARNING No Analysis type exists (Static Transient only) \n"
checkMessage "analyze after the refused type" {analyze 1} $noAnalysis
check "a new analysis from the kept pieces" [messages {analysis Static}] {0 {}}

# wipeAnalysis and wipe delete the analysis and its pieces; the model stays
# after wipeAnalysis and goes with wipe.
wipeAnalysis
checkMessage "analyze after wipeAnalysis" {analyze 1} $noAnalysis
check "the node stays after wipeAnalysis" [nodeDisp 2 1] [format %35.20f 0.0]
check "analysis Static after wipeAnalysis" [messages {analysis Static}] [list 0 $defaults]
check "initialize" [catch {initialize}] 0
check "reset" [catch {reset}] 0
wipe
checkMessage "analyze after wipe" {analyze 1} $noAnalysis
check "wipe twice" [catch {wipe; wipe}] 0
check "wipeAnalysis without an analysis" [messages {wipeAnalysis}] {0 {}}
check "remove sensitivityAlgorithm" [catch {remove sensitivityAlgorithm}] 0
