# A command given words it does not read (part of an optional group that is
# read whole or not at all, an option it does not know, a flag that does
# not convert, words beyond its longest form) builds what it always built
# and says so in one warning: the words ignored and the form that reads
# them. Each form below gives that warning once, read back through
# logFile, and a form that reads every word gives none; a few checks show
# that the values are those the command always gave.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# ------------------------------------------------------------------ models

proc planeSquare {ndf} {
    wipe
    model basic -ndm 2 -ndf $ndf
    node 1 0 0
    node 2 1 0
    node 3 1 1
    node 4 0 1
    nDMaterial ElasticIsotropic 1 1000.0 0.3
}

proc nineNodes {} {
    planeSquare 2
    node 5 0.5 0
    node 6 1 0.5
    node 7 0.5 1
    node 8 0 0.5
    node 9 0.5 0.5
}

proc cube {} {
    wipe
    model basic -ndm 3 -ndf 3
    set n 1
    foreach z {0 1} {
        foreach {x y} {0 0 1 0 1 1 0 1} {
            node $n $x $y $z
            incr n
        }
    }
    nDMaterial ElasticIsotropic 1 1000.0 0.3
}

proc plate {} {
    wipe
    model basic -ndm 3 -ndf 6
    node 1 0 0 0
    node 2 1 0 0
    node 3 1 1 0
    node 4 0 1 0
    section ElasticMembranePlateSection 1 1000.0 0.3 0.1
}

# A plane frame: a cantilever of length 10 along y, fixed at node 1.
proc planeFrame {} {
    wipe
    model basic -ndm 2 -ndf 3
    node 1 0 0
    node 2 0 10
    fix 1 1 1 1
    geomTransf Linear 1
    section Elastic 1 1000.0 10.0 100.0
    uniaxialMaterial Elastic 1 1000.0
}

proc planeSprings {} {
    wipe
    model basic -ndm 2 -ndf 2
    node 1 0 0
    node 2 0 0
    node 3 1 0
    uniaxialMaterial Elastic 1 1000.0
    section Uniaxial 5 1 P
}

# Two coincident nodes of a plane frame, for a section spring.
proc frameSpring {} {
    planeFrame
    node 3 0 0
}

proc panel {} {
    wipe
    model basic -ndm 2 -ndf 3
    node 1 -1 0
    node 2 0 -1
    node 3 1 0
    node 4 0 1
    uniaxialMaterial Elastic 10 1000.0
    uniaxialMaterial Elastic 20 1000.0
}

proc tester {} {
    wipe
    model TestUniaxial
}

# --------------------------------------------------- the forms, one by one

set quadForm "element quad eleTag? iNode? jNode? kNode? lNode? thk? type? matTag? <pressure? rho? b1? b2?>"
foreach {what setup script expected} [list \
    "quad with two of its four optional values" planeSquare2 \
        {element quad 1 1 2 3 4 1.0 PlaneStrain 1 0.0 1.8} \
        "WARNING element quad 1: 0.0 1.8 are ignored; pressure, rho, b1 and b2 are read all four or none: $quadForm" \
    "quad with three of them" planeSquare2 \
        {element quad 1 1 2 3 4 1.0 PlaneStrain 1 0.0 1.8 0.0} \
        "WARNING element quad 1: 0.0 1.8 0.0 are ignored; pressure, rho, b1 and b2" \
    "stdQuad beyond its four values" planeSquare2 \
        {element stdQuad 1 1 2 3 4 1.0 PlaneStrain 1 0.0 1.8 0.0 -9.81 7} \
        "WARNING element stdQuad 1: 7 is ignored; the command reads no more words: element stdQuad" \
    "enhancedQuad given a thickness" planeSquare2 \
        {element enhancedQuad 1 1 2 3 4 PlaneStrain 1 1.0} \
        "WARNING element enhancedQuad 1: 1.0 is ignored; the command reads no more words: element enhancedQuad eleTag? iNode? jNode? kNode? lNode? type? matTag?" \
    "bbarQuad given a thickness and a type" planeSquare2 \
        {element bbarQuad 1 1 2 3 4 1 1.0 PlaneStrain} \
        "WARNING element bbarQuad 1: 1.0 PlaneStrain are ignored; the command reads no more words" \
    "nineNodeQuad with a word more" nineNodes \
        {element nineNodeQuad 1 1 2 3 4 5 6 7 8 9 1 1.0} \
        "WARNING element nineNodeQuad 1: 1.0 is ignored" \
    "quadUP given dM and dK" planeSquare3 \
        {element quadUP 1 1 2 3 4 1.0 PlaneStrain 1 2.2e6 1.0 1e-4 1e-4 0.0 -9.81 0.0 0.1 0.2} \
        "WARNING element quadUP 1: 0.1 0.2 are ignored; the command reads no more words" \
    "stdBrick beyond its body forces" cube \
        {element stdBrick 1 1 2 3 4 5 6 7 8 1 0.0 0.0 -9.81 1.8} \
        "WARNING element stdBrick 1: 1.8 is ignored" \
    "shell with a thickness" plate \
        {element shell 1 1 2 3 4 1 0.1} \
        "WARNING element shell 1: 0.1 is ignored" \
    "truss section form with a word more" planeSprings \
        {element truss 1 1 3 5 1 2} \
        "WARNING element truss 1: 1 2 are ignored; other than the two words A and matTag after the nodes make the section form" \
    "zeroLength with a misspelt -orient" planeSprings \
        {element zeroLength 1 1 2 -mat 1 -dir 1 -orientation 1 0 0 0 1 0} \
        "WARNING element zeroLength 1: -orientation 1 0 0 0 1 0 are ignored; only -orient and its six values follow the directions" \
    "zeroLengthSection with a misspelt -orient" frameSpring \
        {element zeroLengthSection 1 1 3 1 -orientation 1 0 0 0 1 0} \
        "WARNING element zeroLengthSection 1: -orientation 1 0 0 0 1 0 are ignored" \
    "Joint2D with a real large-displacement flag" panel \
        {element Joint2D 1 1 2 3 4 5 10 10 10 10 20 1.0} \
        "WARNING element Joint2D 1: 1.0 is ignored; LrgDsp is an integer, and is taken as 0" \
    "elasticBeamColumn with alpha and no d" planeFrame \
        {element elasticBeamColumn 1 1 2 10.0 1000.0 100.0 1 0.01} \
        "WARNING element elasticBeamColumn 1: 0.01 is ignored; the words after I are transTag alone, or alpha d transTag" \
    "dispBeamColumn with an option it does not know" planeFrame \
        {element dispBeamColumn 1 1 2 3 1 1 -iter 3 -mass 2.0} \
        "WARNING element dispBeamColumn 1: -iter 3 are ignored; -mass massDens? is the only option after transfTag" \
    "forceBeamColumn older form with -mass" planeFrame \
        {element forceBeamColumn 1 1 2 5 1 1 -mass 2.0} \
        "WARNING element forceBeamColumn 1: -mass 2.0 are ignored; -iter numIter? tol? is the only option after transfTag" \
    "forceBeamColumn HingeRadau given Iy G J in a plane" planeFrame \
        {element forceBeamColumn 1 1 2 1 HingeRadau 1 1.0 1 1.0 1000.0 10.0 100.0 50.0 400.0 80.0} \
        "WARNING element forceBeamColumn 1: 50.0 400.0 80.0 are ignored; the command reads no more words" \
    "beamWithHinges with the words it passes over" planeFrame \
        {element beamWithHinges 1 1 2 1 1.0 1 1.0 1000.0 10.0 100.0 1 -useFour -shear 0.5 -iter 20} \
        "WARNING element beamWithHinges 1: -useFour -shear 0.5 -iter 20 are ignored; the options are -mass massDens?, -iter maxIters? tolerance? and, for beamWithHinges3, -useFour; -shear shearLength? is read and changes nothing" \
    "elastic2dGNL with a word after the flag" planeFrame \
        {element elastic2dGNL 1 1 2 10.0 1000.0 100.0 1 0} \
        "WARNING element elastic2dGNL 1: 0 is ignored" \
    "ElasticPP with eyn and no ez" tester \
        {uniaxialMaterial ElasticPP 1 29000 0.002 -0.001} \
        "WARNING uniaxialMaterial ElasticPP 1: -0.001 is ignored; eyn and ez are read both or neither: uniaxialMaterial ElasticPP tag? E? epsy? <eyn? ez?>" \
    "ElasticPPGap with a word that is not damage" tester \
        {uniaxialMaterial ElasticPPGap 1 29000 60 0.01 damaged} \
        "WARNING uniaxialMaterial ElasticPPGap 1: damaged is ignored; only the word damage may follow gap" \
    "MinMax with an option it does not know" tester \
        {uniaxialMaterial Elastic 1 100.0; uniaxialMaterial MinMax 2 1 -maximum 0.05 -min -0.01} \
        "WARNING uniaxialMaterial MinMax 2: -maximum 0.05 are ignored; the options are -min and -max, each with a value" \
    "Concrete01 with a word more" tester \
        {uniaxialMaterial Concrete01 1 -5.0 -0.002 -1.0 -0.006 0.1} \
        "WARNING uniaxialMaterial Concrete01 1: 0.1 is ignored; the command reads no more words" \
    "Steel1 with two of the four hardening values" tester \
        {uniaxialMaterial Steel1 1 60 29000 0.01 0 1} \
        "WARNING uniaxialMaterial Steel1 1: 0 1 are ignored; a1, a2, a3 and a4 are read all four or none" \
    "Steel2 with one of R0 cR1 cR2" tester \
        {uniaxialMaterial Steel2 1 60 29000 0.01 18} \
        "WARNING uniaxialMaterial Steel2 1: 18 is ignored; R0, cR1 and cR2 are read all three or none" \
    "PySimple1 with a word more" tester \
        {uniaxialMaterial PySimple1 1 1 100 0.05 0.5 0.0 9} \
        "WARNING uniaxialMaterial PySimple1 1: 9 is ignored" \
    "ElasticIsotropic with a word more" planeSquare2 \
        {nDMaterial ElasticIsotropic 2 1000.0 0.3 1.8 5} \
        "WARNING nDMaterial ElasticIsotropic 2: 5 is ignored; the command reads no more words: nDMaterial ElasticIsotropic tag? E? v? <rho?>" \
    "FluidSolidPorous with a word after atm" planeSquare2 \
        {nDMaterial PressureIndependMultiYield 3 2 1.8 1e4 5e4 10.0 0.1
         nDMaterial FluidSolidPorous 2 2 3 2.2e6 101.0 1} \
        "WARNING nDMaterial FluidSolidPorous 2: 101.0 1 are ignored; atm is read only as the one word after combinedBulkModul" \
    "section Elastic with Iy and no G J" planeFrame \
        {section Elastic 2 1000.0 10.0 100.0 50.0} \
        "WARNING section Elastic 2: 50.0 is ignored; Iy, G and J are read all three or none" \
    "section Uniaxial with a word more" planeFrame \
        {section Uniaxial 2 1 P Mz} \
        "WARNING section Uniaxial 2: Mz is ignored" \
    "a circular layer with one angle" planeFrame \
        {section Fiber 2 { layer circ 1 8 0.5 0.0 0.0 5.0 90.0 }} \
        "WARNING layer circ: 90.0 is ignored; startAng and endAng are read both or neither" \
    "a rectangular patch with a word more" planeFrame \
        {section Fiber 2 { patch rect 1 4 4 -1 -1 1 1 7 }} \
        "WARNING patch rect: 7 is ignored" \
    "recorder Node with words after the response" planeFrame \
        {recorder Node -file disp.out -node 2 disp -dof 1} \
        "WARNING recorder Node: -dof 1 are ignored; the options come before the response word, which ends the command" \
    "recorder EnvelopeNode with a time column" planeFrame \
        {recorder EnvelopeNode -file env.out -time -node 2 -dof 1 disp} \
        "WARNING recorder EnvelopeNode: -time is ignored; the options come before the response word, which ends the command; an envelope keeps no time column" \
    "recorder Drift with a word more" planeFrame \
        {recorder Drift drift.out 1 2 1 2 3} \
        "WARNING recorder Drift: 3 is ignored" \
    "ysEvolutionModel null beyond three factors" planeFrame \
        {ysEvolutionModel null 1 1.0 1.0 1.0 2.0} \
        "WARNING ysEvolutionModel null 1: 2.0 is ignored" \
    "plasticMaterial exponReducing beyond resFact" planeFrame \
        {plasticMaterial exponReducing 1 100.0 5.0 0.1 0.2} \
        "WARNING plasticMaterial exponReducing 1: 0.2 is ignored" \
    "plasticMaterial multiLinearKp with an odd count" planeFrame \
        {plasticMaterial multiLinearKp 1 0.0 0.1 100.0 10.0 5.0} \
        "WARNING plasticMaterial multiLinearKp 1: 5.0 is ignored; the words after the tag are n deformations and n stiffnesses" \
    "cyclicModel linear with a weight" planeFrame \
        {cyclicModel linear 1 1.0} \
        "WARNING cyclicModel linear 1: 1.0 is ignored" \
    "a fiber with a word more" planeFrame \
        {section Fiber 2 { fiber 0.0 0.0 1.0 1 0.5 }} \
        "WARNING fiber: 0.5 is ignored; the command reads no more words: fiber yLoc? zLoc? area? matTag?" \
    "updateMaterialStage with a word more" planeSquare2 \
        {nDMaterial PressureIndependMultiYield 3 2 1.8 1e4 5e4 10.0 0.1
         updateMaterialStage -material 3 -stage 1 x} \
        "WARNING updateMaterialStage 3: x is ignored; the command reads no more words: updateMaterialStage -material matTag? -stage value?" \
    "updateParameter with a word more" planeSquare2 \
        {nDMaterial PressureIndependMultiYield 3 2 1.8 1e4 5e4 10.0 0.1
         updateParameter -material 3 -refG 2e4 x} \
        "WARNING updateParameter 3: x is ignored" \
] {
    switch $setup {
        planeSquare2 { planeSquare 2 }
        planeSquare3 { planeSquare 3 }
        default { $setup }
    }
    checkIgnored $what $script $expected
}

# The forms that read every word they are given warn of nothing.
foreach {setup script} {
    planeSquare2 {element quad 1 1 2 3 4 1.0 PlaneStrain 1}
    planeSquare2 {element quad 1 1 2 3 4 1.0 PlaneStrain 1 0.0 1.8 0.0 -9.81}
    planeFrame {element elasticBeamColumn 1 1 2 10.0 1000.0 100.0 1}
    planeFrame {element elasticBeamColumn 1 1 2 10.0 1000.0 100.0 0.01 0.5 1}
    planeFrame {element dispBeamColumn 1 1 2 3 1 1 -mass 2.0}
    planeFrame {element beamWithHinges3 1 1 2 1 1.0 1 1.0 1000.0 10.0 100.0 1 -useFour -iter 20 1e-10}
    planeSprings {element zeroLength 1 1 2 -mat 1 -dir 1 -orient 1 0 0 0 1 0}
    tester {uniaxialMaterial ElasticPP 1 29000 0.002 -0.001 0.0}
    tester {uniaxialMaterial ElasticPPGap 1 29000 60 0.01 damage}
    planeFrame {recorder Node -file disp.out -time -node 2 -dof 1 2 disp}
    planeFrame {section Fiber 2 { fiber 0.0 0.0 1.0 1 }}
    planeSquare2 {nDMaterial PressureIndependMultiYield 3 2 1.8 1e4 5e4 10.0 0.1
        updateMaterialStage -material 3 -stage 1}
} {
    switch $setup {
        planeSquare2 { planeSquare 2 }
        default { $setup }
    }
    checkNothingIgnored $script $script
}

# ------------------------------------- the values are what they always were

# The quad's values: a part of the group leaves all four at 0.0; the whole
# group sets them.
planeSquare 2
element quad 1 1 2 3 4 1.0 PlaneStrain 1 0.0 1.8
set text [printed -ele 1]
foreach line {"mass density:  0" "surface pressure:  0" "body forces:  0 0"} {
    if {[string first $line $text] < 0} {
        error "quad with two optional values: no \"$line\" in \"$text\""
    }
}
planeSquare 2
element quad 1 1 2 3 4 1.0 PlaneStrain 1 0.0 1.8 0.0 -9.81
set text [printed -ele 1]
foreach line {"mass density:  1.8" "body forces:  0 -9.81"} {
    if {[string first $line $text] < 0} {
        error "quad with its four optional values: no \"$line\" in \"$text\""
    }
}

# ElasticPP 29000, epsy 0.002 with a lone sixth word -0.001: symmetric, so
# it is elastic to -0.002 (at -0.0015: -29000 x 0.0015 = -43.5) and yields
# at -29000 x 0.002 = -58 in compression; with eyn -0.001 it would have
# yielded at -29.
tester
uniaxialMaterial ElasticPP 1 29000 0.002 -0.001
uniaxialTest 1
strainUniaxialTest -0.0015
checkNear "ElasticPP with a lone eyn, elastic at -0.0015" [stressUniaxialTest] -43.5
strainUniaxialTest -0.003
checkNear "ElasticPP with a lone eyn, yielded at -0.003" [stressUniaxialTest] -58.0

# The elastic cantilever given alpha without d takes the word after I as its
# transformation, as it always did: a tip load P = 1 across it moves the tip
# P L^3 / (3 E I) = 1000 / (3 x 1000 x 100) = 1/300.
planeFrame
element elasticBeamColumn 1 1 2 10.0 1000.0 100.0 1 0.01
pattern Plain 1 Linear { load 2 1.0 0.0 0.0 }
system BandGeneral
numberer Plain
constraints Plain
algorithm Linear
integrator LoadControl 1.0
analysis Static
analyze 1
checkNear "cantilever tip with alpha alone" [nodeDisp 2 1] [expr {1.0 / 300.0}] 1e-12
