# Words no model can use are refused by their command, with a message,
# before anything is built from them.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# ------------------------------------------------------------ dof lists
wipe
model basic -ndm 2 -ndf 2
node 1 0.0 0.0
node 2 1.0 0.0
checkMessage "equalDOF naming a dof twice" {equalDOF 1 2 1 1} \
    "WARNING dofID named twice: 1 equalDOF RnodeID? CnodeID? DOF1? DOF2? ..."
checkMessage "equalDOF naming more dofs than the nodes have" \
    [concat equalDOF 1 2 [lrepeat 5000 1]] \
    "WARNING equalDOF - 5000 dofs named, the nodes have 2"
check "nothing was added" [contains [printed] "MP_Constraints: numConstraints: 0"] 1
check "equalDOF of both dofs" [catch {equalDOF 1 2 2 1}] 0

# ---------------------------------------------------- sizes and integers
checkMessage "a node count of dofs no element has" {model basic -ndm 2 -ndf 2000000000} \
    "WARNING error reading ndf: 2000000000"
wipe
model basic -ndm 1 -ndf 1
# 4294967295 would wrap to -1, 4294967297 to 1.
checkMessage "a tag beyond the int range" {node 4294967297 0.0} "WARNING invalid nodeTag"
check "no node 1 made by it" [catch {nodeDisp 1 1}] 1
node 1 0.0
node 2 1.0
fix 1 1
uniaxialMaterial Elastic 1 100.0
element truss 1 1 2 1.0 1
pattern Plain 1 Linear {load 2 1.0}
# A limit near 2^31 bounds the iterations; it is no size to allocate.
test NormDispIncr 1e-12 2147483647
algorithm Newton
integrator LoadControl 0.5
analysis Static
check "an analysis under a huge iteration limit" [analyze 2] 0
checkNear "its displacement" [nodeDisp 2 1] 0.01 1e-12

# -------------------------------------------------------- load control
# Only a value beyond every number is refused, but for the bounds of the
# adapted increment: a lower one of -inf and an upper one of inf are no
# bounds. A zero increment, crossed bounds and a negative Jd each have a
# meaning (truss-analysis.tcl). An infinite bound on the wrong side, an
# infinite step or Jd, and a value that is not a number bound nothing.
foreach words {
    {LoadControl Inf}
    {LoadControl 0.1 1 Inf 0.1}
    {LoadControl 0.1 1 0.01 -Inf}
    {LoadControl -Inf 1 -Inf Inf}
    {MinUnbalDispNorm 0.1 1 Inf Inf}
    {DisplacementControl 2 1 0.1 1 -Inf -Inf}
    {DisplacementControl 2 1 Inf 1 -Inf Inf}
} {
    checkMessage "integrator $words" [concat integrator $words] "needs finite values"
}
foreach words {
    {LoadControl 0.1 1 NaN 0.1} {DisplacementControl 2 1 0.1 1 -Inf NaN}
    {MinUnbalDispNorm NaN 1 -Inf Inf}
} {
    check "integrator $words" [catch [concat integrator $words]] 1
}
foreach words {
    {LoadControl 0.0}
    {LoadControl 0.1 1 0.5 0.05}
    {LoadControl 0.1 -2 0.01 0.1}
    {LoadControl 0.1 2 -Inf Inf} {LoadControl 0.1 2 0.01 Inf} {LoadControl 0.1 2 -inf 1.0}
    {DisplacementControl 2 1 0.1 2 -Inf Inf} {DisplacementControl 2 1 0.1 2 1e-6 inf}
    {MinUnbalDispNorm 0.1 2 -Inf Inf} {MinUnbalDispNorm 0.1 2 -Inf Inf -det}
} {
    checkMessage "integrator $words" [concat integrator $words] "" 0
}

# --------------------------------------------- integrator parameters
# An infinite parameter that is no bound is refused by every integrator
# word, static and transient, in every form; the integrator in use stays.
foreach words {
    {ArcLength Inf 1.0} {ArcLength 0.1 -Inf}
    {ArcLength1 Inf 1.0} {ArcLength1 0.1 Inf}
    {HSConstraint Inf} {HSConstraint 0.1 Inf} {HSConstraint 0.1 1.0 1.0 -Inf}
    {MinUnbalDispNorm Inf} {MinUnbalDispNorm 0.1 1 0.01 -Inf} {MinUnbalDispNorm -Inf 1 -Inf 0.1 -det}
    {MinUnbalDispNorm 0.1 Inf -Inf Inf}
    {DisplacementControl 2 1 Inf} {DisplacementControl 2 1 0.1 1 Inf 1.0}
    {DisplacementControl 2 Inf 0.1}
    {Newmark 0.5 inf} {Newmark inf 0.25} {Newmark 0.5 0.25 0.0 Inf 0.0 0.0}
    {Newmark 0.5 0.25 0.0 0.0 0.0 -Inf}
    {HHT Inf} {HHT 0.9 Inf 0.0 0.0 0.0}
    {GeneralizedHHT 0.9 Inf 0.6} {GeneralizedHHT 0.9 0.3 0.6 0.0 0.0 Inf 0.0}
    {Newmark1 0.5 Inf} {Newmark1 0.5 0.25 Inf 0.0 0.0 0.0}
    {HHT1 Inf} {HHT1 0.9 0.0 0.0 0.0 Inf}
    {WilsonTheta Inf} {WilsonTheta 1.4 0.0 Inf 0.0 0.0}
    {NewmarkWithSensitivity 0.5 Inf} {NewmarkWithSensitivity 0.5 0.25 -assemble Inf}
    {NewmarkWithSensitivity 0.5 0.25 Inf 0.0 0.0 0.0}
} {
    checkMessage "integrator $words" [concat integrator $words] \
        "WARNING integrator [lindex $words 0] - needs finite values, got "
}
# The oscillator k = 1, m = 1 from rest under the ramp load F = t: the exact
# displacement is t - sin t, 1 - sin 1 = 0.15853 at t = 1, and Newmark's
# average acceleration with dt 0.1 comes within 1e-3 of it. The infinite
# beta of the refused command would have dropped the mass and given the
# static F / k = 1.
wipe
model basic -ndm 1 -ndf 1
node 1 0.0
node 2 1.0
fix 1 1
mass 2 1.0
uniaxialMaterial Elastic 1 1.0
element truss 1 1 2 1.0 1
pattern Plain 1 Linear {load 2 1.0}
constraints Plain; numberer RCM; system FullGeneral; test NormDispIncr 1e-12 10
algorithm Linear
integrator Newmark 0.5 0.25
analysis Transient
checkMessage "integrator Newmark 0.5 inf with an analysis" {integrator Newmark 0.5 inf} \
    "needs finite values"
check "the analysis keeps its integrator" [analyze 10 0.1] 0
checkNear "its displacement" [nodeDisp 2 1] [expr {1.0 - sin(1.0)}] 1e-3

# ------------------------------------------------------ ground motion
wipe
model basic -ndm 2 -ndf 2
node 1 0.0 0.0
# A direction the nodes lack is named with the model's dofs; a word that
# is no direction keeps the old refusal.
foreach {dir expected} {
    3 "WARNING direction 3 for excitation is beyond the model's 2 dofs\nUniformExcitation 1 dir factor\n"
    Z "WARNING direction Z for excitation is beyond the model's 2 dofs\n"
    7 "WARNING direction 7 for excitation is beyond the model's 2 dofs\n"
    0 "WARNING direction 0 for excitation is not a dof: the model's 2 dofs count from 1\n"
    -1 "WARNING direction -1 for excitation is not a dof: the model's 2 dofs count from 1\n"
    q "WARNING cannot read direction for excitation \nUniformExcitation 1 dir factor\n"
    one "WARNING cannot read direction for excitation \n"
} {
    checkMessage "an excitation in direction $dir" [list pattern UniformExcitation 1 $dir -accel Linear] \
        $expected
}
set record [file join [pwd] bad-input-[pid].record]
set f [open $record w]
puts $f "0.0 1.0"
close $f
checkMessage "a record in a dof the nodes lack" [list pattern Uniform 1 3 1.0 -accel $record 0.01 {}] \
    "WARNING direction 3 for excitation is beyond the model's 2 dofs\n"
file delete $record
check "an excitation in the second dof" [catch {pattern UniformExcitation 2 2 -accel Linear}] 0

# ------------------------------------------------------------ elements
node 2 0.0 0.0
uniaxialMaterial Elastic 1 100.0
foreach dir {0 7 -1} {
    checkMessage "zeroLength -dir $dir" [list element zeroLength 1 1 2 -mat 1 -dir $dir] \
        "WARNING invalid directiion $dir"
}
check "zeroLength -dir 2" [catch {element zeroLength 1 1 2 -mat 1 -dir 2}] 0

# ----------------------------------------------------------- materials
# Two-point Hysteretic backbones whose infinite end would meet its midpoint.
foreach backbone {{10 0.001 12 Inf -10 -0.001 -12 -0.01}
                  {10 0.001 12 0.01 -10 -0.001 -12 -Inf}} {
    checkMessage "Hysteretic $backbone" [concat uniaxialMaterial Hysteretic 2 $backbone 1 1 0 0] \
        "input backbone is not unique (one-to-one)"
}
# A Pinching model whose cap slope is positive and whose gammas are negative.
set values {1000 10 -10 0.05 0.2 0.1 0.02 -0.02 0.5 0.5 0.5 -1 0.5 0.5 0.5 0.5 0.5 0.5 0.5}
lassign [messagesOf [concat uniaxialMaterial Pinching 3 $values]] code result text
check "a Pinching model it rejects" $code 1
check "its own messages" [list [contains $text "All gamma values must be >= 0"] \
                              [contains $text "CapSlope must be < 0"]] {1 1}
check "none was made" [catch {uniaxialMaterial Elastic 3 1.0}] 0
# A Bouc-Wen iteration that could never meet its tolerance, or that would
# never take a step and leave the stress of the strain before.
foreach {limits message} {
    {-1e-8 20} "WARNING uniaxialMaterial BoucWen 4: tolerance -1e-08 must be a positive number"
    {0 20} "WARNING uniaxialMaterial BoucWen 4: tolerance 0 must be a positive number"
    {1e-8 0} "WARNING uniaxialMaterial BoucWen 4: maxNumIter 0 must be at least 1"
} {
    checkMessage "BoucWen iteration $limits" \
        [concat uniaxialMaterial BoucWen 4 0 10 1 0.5 0.5 1 0 0 0 $limits] $message
}
# Any larger limit is the user's: the iteration still ends as soon as a
# step falls below the tolerance.
check "a Bouc-Wen iteration of many steps" \
    [catch {uniaxialMaterial BoucWen 4 0 10 1 0.5 0.5 1 0 0 0 1e-8 2147483647}] 0

# ------------------------------------------------- elastic constants
# An isotropic Poisson's ratio lies above -1 (below, the shear modulus
# E / 2 (1 + nu) is negative) and below 0.5 where a bulk modulus
# E / 3 (1 - 2 nu) is carried (3-D, the template state, the routine-backed
# material), at most 0.5 where only E / (1 - nu^2) and the shear modulus are
# (the plate sections; the ElasticIsotropic prototype, whose forms with a
# bulk modulus refuse 0.5 when an element asks for them); a modulus is
# positive. Next to each bound, the model takes the value.
wipe
model basic -ndm 3 -ndf 6
set tag 10
foreach {command message} {
    {nDMaterial ElasticIsotropic %t 1000 0.6} "ElasticIsotropic %t: v 0.6 must lie above -1 and at most 0.5"
    {nDMaterial ElasticIsotropic %t 1000 -1} "ElasticIsotropic %t: v -1 must lie above -1 and at most 0.5"
    {nDMaterial ElasticIsotropic3D %t 1000 0.5} "ElasticIsotropic3D %t: v 0.5 must lie between -1 and 0.5"
    {nDMaterial ElasticIsotropic %t 0 0.3} "ElasticIsotropic %t: E 0 must be a positive number"
    {nDMaterial ElasticIsotropic %t Inf 0.3} "ElasticIsotropic %t: E inf must be a positive number"
    {nDMaterial ElasticIsotropic3D %t 1000 0.7} "ElasticIsotropic3D %t: v 0.7 must lie between"
    {nDMaterial ElasticIsotropic3D %t -1000 0.3} "ElasticIsotropic3D %t: E -1000 must be a positive"
    {nDMaterial PressureDependentElastic3D %t 1000 0.5 0} "PressureDependentElastic3D %t: v 0.5 must"
    {nDMaterial ElasticSkelm %t 1000 -1.5} "ElasticSkelm %t: nu -1.5 must lie between"
    {nDMaterial ElasticSkelm %t 1000 0.5} "ElasticSkelm %t: nu 0.5 must lie between -1 and 0.5"
    {section ElasticPlateSection %t 1000 0.6 0.1} "ElasticPlateSection %t: nu 0.6 must lie above -1 and at most 0.5"
    {section ElasticMembranePlateSection %t 1000 -1 0.1} "ElasticMembranePlateSection %t: nu -1 must lie above"
    {section ElasticMembranePlateSection %t 0 0.3 0.1} "ElasticMembranePlateSection %t: E 0 must be"
    {nDMaterial ElasticCrossAnisotropic %t 1 1 0.5 0.5 1} "nuhv 0.5 with nuhh 0.5 and Eh / Ev 1 gives no stiffness"
    {nDMaterial ElasticCrossAnisotropic %t 1 1 0.2 1.0 1} "nuhh 1 must lie between -1 and 1"
    {nDMaterial ElasticCrossAnisotropic %t 1 1 0.2 0.2 0} "Ghv 0 must be a positive number"
    {nDMaterial Template3Dep %t -YS {-DP} -PS {-DP 0.1} -EPS {2000 1800 0.5 1.8 -e 0.7}}
        "nDMaterial Templated3Dep -EPS - nu 0.5 must lie between -1 and 0.5"
    {nDMaterial Template3Dep %t -YS {-DP} -PS {-DP 0.1} -EPS {0 1800 0.3 1.8 -e 0.7}}
        "nDMaterial Templated3Dep -EPS - Eod 0 must be a positive number"
} {
    incr tag
    checkMessage [string map [list %t $tag] $command] [string map [list %t $tag] $command] \
        [string map [list %t $tag] $message]
}
# None of the refused tags was taken; values just inside the bounds are.
# The cross-anisotropic material reduces to the isotropic bound when Eh =
# Ev and nuhv = nuhh (2 nu^2 < 1 - nu, nu < 0.5); with a stiffer vertical
# direction, nuhv 0.6 gives 2 (0.36) (1 / 10) = 0.072 < 1 - 0.2, a
# stiffness.
foreach command {
    {nDMaterial ElasticIsotropic 11 1000 0.5}
    {nDMaterial ElasticIsotropic 12 1000 -0.9999}
    {nDMaterial ElasticIsotropic3D 15 1000 0.49}
    {section ElasticPlateSection 19 1000 0.5 0.1}
    {section ElasticMembranePlateSection 20 1000 0.5 0.1}
    {nDMaterial ElasticCrossAnisotropic 21 1 1 0.49 0.49 1}
    {nDMaterial ElasticCrossAnisotropic 22 1 10 0.6 0.2 1}
    {nDMaterial Template3Dep 24 -YS {-DP} -PS {-DP 0.1} -EPS {2000 1800 0.3 1.8 -e 0.7}}
} {
    check $command [catch $command] 0
}

# ------------------------------------------------------------ fibers
# Subdivision and bar counts are sizes: a product near 2^31 would overflow
# and ask for more cells than memory holds.
wipe
model basic -ndm 2 -ndf 3
uniaxialMaterial Elastic 1 100.0
set sectionTag 0
foreach {block message} {
    {patch rect 1 2 2147483647 -1.0 -1.0 1.0 1.0} "patch - 2 x 2147483647 subdivisions"
    {patch quad 1 0 4 -1 -1 1 -1 1 1 -1 1} "patch - 0 x 4 subdivisions"
    {patch circ 1 100000 100000 0.0 0.0 0.5 1.0 0.0 360.0} "patch circ - 100000 x 100000"
    {layer straight 1 -2147483648 0.1 0.0 -1.0 0.0 1.0} "layer - -2147483648 x 1"
} {
    incr sectionTag
    checkMessage "section Fiber {$block}" [list section Fiber $sectionTag $block] $message
}
check "a fiber section of sensible counts" \
    [catch {section Fiber 99 {patch rect 1 4 2 -1.0 -1.0 1.0 1.0}}] 0

# ------------------------------------------------- integrator dof words
checkMessage "DisplacementControl at dof INT_MIN" \
    {integrator DisplacementControl 1 -2147483648 0.1} \
    "WARNING integrator DisplacementControl node dof dU - invalid dof -2147483648"
