# The commands of the yield-surface models and their beams and sections:
# what each form builds, and the warning and failed command of wrong input,
# after which the model goes on.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

wipe
model basic -ndm 2 -ndf 3
node 1 0 0
node 2 100 0

# ---- plasticMaterial
checkMessage "unknown plastic material" { plasticMaterial quadrReducing 1 } \
    "Unknown PlasticMaterial: \nValid types: null, multiLinearKp, quadrReducing, exponReducing \n"
checkMessage "one point" { plasticMaterial multiLinearKp 1 0 10 } \
    "Minimum of 2 points are required"
checkMessage "a bad stiffness" { plasticMaterial multiLinearKp 1 0 0.01 10 x } \
    "WARNING invalid input, data x\nMultilinearUniaxial material: 1\n"
checkMessage "exponential, too short" { plasticMaterial exponReducing 3 100 } \
    "TclExponReducingCommand - argc != 5 \n"
checkMessage "exponential, bad alpha" { plasticMaterial exponReducing 3 100 fast } \
    "WARNING invalid double PlaticHardening exponReducing"
plasticMaterial null 1
plasticMaterial multiLinearKp 2 0 0.01 0.02 10 5 0
plasticMaterial exponReducing 3 100 50 0.3
checkMessage "a repeated tag" { plasticMaterial null 1 } \
    "WARNING could not add uniaxialMaterial to the domain\n"

# ---- ysEvolutionModel
checkMessage "unknown rule" { ysEvolutionModel kinematic 1 0.1 1 1 0 } \
    "Unkown YS_Evolution type: kinematic\n"
checkMessage "a missing material" { ysEvolutionModel kinematic2D01 1 0.1 2 9 0.0 } \
    "WARNING: TclModelYS_EvolutionCommand - no PlasticHardeningMaterial with id = 9 exists\n"
checkMessage "a bad material word" { ysEvolutionModel isotropic2D01 1 0.1 two 2 } \
    "Invalid plastic material tag"
checkMessage "too few words fail quietly" { ysEvolutionModel isotropic2D01 1 0.1 2 } ""
checkMessage "a null rule needs a factor" { ysEvolutionModel null 1 } ""
checkMessage "a null rule's factor scales" { ysEvolutionModel null 1 0.0 } \
    "isotropic factor must be positive"
ysEvolutionModel null 1 1.0 1.0
checkMessage "dir beyond 1" { ysEvolutionModel kinematic2D01 2 0.1 2 2 1.5 } \
    "WARNING: PlasticHardening2D() - Dir should be between -1 and +1\nSet to 0 \n" 0
ysEvolutionModel isotropic2D01 3 0.1 2 2
ysEvolutionModel peakOriented2D01 4 0.1 2 2
ysEvolutionModel combinedIsoKin2D01 5 0.5 0.5 0.5 0.5 0.1 2 2 3 3 1 0.0
checkMessage "a repeated rule" { ysEvolutionModel null 1 1.0 } \
    "WARNING could not add hardening model to the domain\n"

# ---- yieldSurface_BC
checkMessage "too short" { yieldSurface_BC null } \
    "WARNING insufficient number of uniaxial material arguments\nWant: yieldSurfaceBC type? tag?"
checkMessage "unknown surface" { yieldSurface_BC Orbison 2 100 500 1 } \
    "Warning - unknown yield surface type \nInput command: yieldSurface_BC Orbison 2 100 500 1 \n"
checkMessage "null of three dimensions" { yieldSurface_BC null 1 3 } \
    "incorrect dimension for null ys\n"
yieldSurface_BC null 1 2
checkMessage "no such rule" { yieldSurface_BC Orbison2D 2 100.0 500.0 7 } \
    "WARNING yieldSurfaceBC Orbison2D no ys_model exixts with tag: 7\n"
checkMessage "a cap of zero" { yieldSurface_BC Orbison2D 2 0.0 500.0 1 } \
    "WARNING invalid xCap\nyieldSurfaceBC Orbison2D tag: 2\n"
yieldSurface_BC Orbison2D 2 100.0 500.0 1
checkMessage "Attalla with too many words" {
    yieldSurface_BC Attalla2D 3 100 500 1 0.2 0.5 -1.4 -1.6 2.2 2.1 0 0 0
} "Want: yieldSurfaceBC Attalla2D tag? xCap? yCap?"
checkMessage "Attalla with part of its coefficients" {
    yieldSurface_BC Attalla2D 3 100 500 1 0.2 0.5
} "WARNING invalid number of arguments\n"
yieldSurface_BC Attalla2D 3 100 500 1
yieldSurface_BC Attalla2D 4 100 500 1 0.2 0.5 -1.4 -1.6 2.2 2.1
checkMessage "Hajjar reads its rule first" { yieldSurface_BC Hajjar2D 5 8 0.5 0.5 0.02 30 350 } \
    "no ys_model exixts with tag: 8"
checkMessage "a tube without a wall" { yieldSurface_BC Hajjar2D 5 1 0.5 0.5 0.0 30 350 } \
    "WARNING invalid t \nyieldSurfaceBC Hajjar2D  tag: 5\n"
checkMessage "the tube's coefficients" { yieldSurface_BC Hajjar2D 5 1 0.5 0.5 0.02 30 350 } \
    " capX = " 0
yieldSurface_BC ElTawil2D 6 100 300 1000 -400 1
checkMessage "balance load above the squash load" { yieldSurface_BC ElTawil2D 7 100 300 200 -400 1 } \
    "WARNING invalid xPos\n"
yieldSurface_BC ElTawil2DUnSym 7 100 300 -80 200 1000 -400 1
# A null rule of a single factor has one axis: no plane surface takes it.
ysEvolutionModel null 9 1.0
foreach {type words} {
    Orbison2D {100.0 500.0 9}
    ElTawil2D {100 300 1000 -400 9}
    ElTawil2DUnSym {100 300 -80 200 1000 -400 9}
    Attalla2D {100 500 9}
    Hajjar2D {9 0.5 0.5 0.02 30 350}
} {
    checkMessage "$type with a rule of one axis" { yieldSurface_BC $type 8 {*}$words } \
        "WARNING yieldSurfaceBC $type the ys_model with tag: 9 has 1 dimension, a plane surface needs 2\n"
}
checkMessage "a repeated surface" { yieldSurface_BC null 1 2 } \
    "WARNING could not add YieldSurfaceBC to the domain\n"

# ---- cyclicModel
cyclicModel linear 1
checkMessage "a repeated cyclic model" { cyclicModel linear 1 } \
    "WARNING TclElmtBuilder - could not add cycModel to domain 1\n"
checkMessage "a bad weight" { cyclicModel bilinear 2 abc } "WARNING invalid arg\[3\]\n"
checkMessage "an unknown cyclic word fails quietly" { cyclicModel Linear 1 } ""
cyclicModel bilinear 2 0.5
cyclicModel quadratic 3 0.5 0.3

# ---- sections
checkMessage "a two-word section" { section Foo } \
    "WARNING insufficient number of arguments\nInput command: section Foo \nWARNING could not create section Foo"
checkMessage "a bad section tag" { section Foo x } "WARNING invalid section tag\n"
checkMessage "a missing surface" { section YS_Section2D01 1 29000 10 100 9 } \
    "WARNING yield surface does not exist\nyieldSurface: 9\nsection YieldSurface: 1\n"
checkMessage "too short for the degrading section" { section YS_Section2D02 1 29000 10 100 2 } \
    "Want: section YS_Section2D02 tag? E? A? Iz? maxPlastRot? ysTag? <algo?>"
checkMessage "a bad rotation limit" { section YS_Section2D02 1 29000 10 100 x 2 } \
    "WARNING maxPlstkRot \n section: 1\n"
checkMessage "a bad algorithm word" { section YS_Section2d01 1 29000 10 100 2 elastic } \
    "WARNING invalid algo\n section: 1\n"
section YS_Section2D01 1 29000 10 100 2
section YS_Section2d01 2 29000 10 100 2 0
section YS_Section2D02 3 29000 10 100 0.05 2

# ---- the beams
checkMessage "a missing end surface" { element inelastic2dYS01 1 1 2 10.0 29000 100 2 9 0 } \
    "WARNING element2dYS: 1\n no yield surface exists with tag: 9\n"
checkMessage "the unequal-section beam, too short" {
    element inelastic2dYS03 1 1 2 10 8 29000 100 80 2 2
} "WARNING insufficient arguments\nelement element2dYS03 tag?"
checkMessage "a bad weight of the degrading beam" {
    element inelastic2dYS02 1 1 2 10 29000 100 2 2 1 x 2 1
} "WARNING invalid power\nelement2dYS: 1\n"
checkMessage "a bad minimum factor of the degrading beam" {
    element inelastic2dYS02 1 1 2 10 29000 100 2 2 1 1 2 x
} "WARNING invalid rfalgo\nelement2dYS: 1\n"
checkMessage "a missing cyclic model" {
    element inelastic2dYS02 1 1 2 10 29000 100 2 2 9 1 2 1
} "no cyclic model exists with tag: 9"
checkMessage "a reserved word" { element inelastic2dYS04 1 } ""
lassign [messagesOf { element inelastic2dYS04 1 }] code result text
check "the reserved word says nothing" $text ""
# After all this the element tag is still free.
element inelastic2dYS01 1 1 2 10.0 29000 100 2 2 0
checkMessage "the degrading beam" { element inelastic2dYS02 2 1 2 10 29000 100 2 2 1 1 2 1 } \
    "Inelastic2DYS02 created\nInelastic2DYS02 adding to domain\nInelastic2DYS02 #2 added to domain - returning\n" 0
element inelastic2dYS03 3 1 2 10 8 29000 100 80 2 2 1
checkMessage "an elastic beam of the first order" { element elastic2dGNL 4 1 2 10 29000 100 1 } \
    " TclModelBuilder_addElastic2dGNL \n\tElement tag = 4\n 9 arguments - 1\n\tElement created\n\tElement number 4 added to domain - returning\n" 0
check "first order" [contains [printed ele 4] "(1st-Order):"] 1
# The flag is read whenever it is given, whatever follows it.
element elastic2dGNL 7 1 2 10 29000 100 1 extra
check "first order with a word after the flag" [contains [printed ele 7] "(1st-Order):"] 1
element element2dGNL 5 1 2 10 29000 100
check "second order by default" [contains [printed ele 5] "(2nd-Order):"] 1
checkMessage "a repeated element" { element elastic2dGNL 5 1 2 10 29000 100 } \
    "WARNING TclElmtBuilder - addElastic2dGNL - could not add element to domain 5\n"
node 3 100 0
checkMessage "coincident nodes" { element elastic2dGNL 6 2 3 10 29000 100 } \
    "zero length"
element elastic2dGNL 6 1 3 10 29000 100
