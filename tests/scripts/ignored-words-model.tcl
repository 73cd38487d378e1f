# The model builder's own words (node, mass, the fixities and constraints,
# load, eleLoad, pattern and the series and integrator lists it reads,
# groundMotion, the block meshes) given words they do not read: each does
# what it always did and names the words in one warning, read back through
# logFile. Every complete form warns of nothing, and a few checks show that
# the values are those the command always gave.
source [file join $env(TARVELIN_TEST_DIR) ignored-words-support.tcl]

# ------------------------------------------------------------------ models

# The spring of ignored-words-support.tcl (k = 100), pattern 1 current and
# empty.
proc spring {} {
    hundredSpring
    pattern Plain 1 Linear {}
}

proc staticAnalysis {} {
    newtonAnalysis Static LoadControl 1.0
}

# A plane cantilever of length 10 along x (E 1000, A 10, I 100), fixed at
# node 1, pattern 1 current.
proc cantilever {} {
    wipe
    model basic -ndm 2 -ndf 3
    node 1 0 0
    node 2 10 0
    fix 1 1 1 1
    geomTransf Linear 1
    element elasticBeamColumn 1 1 2 10.0 1000.0 100.0 1
    pattern Plain 1 Linear {}
}

proc square {} {
    wipe
    model basic -ndm 2 -ndf 2
    nDMaterial ElasticIsotropic 1 1000.0 0.3
}

proc cube {} {
    wipe
    model basic -ndm 3 -ndf 3
    nDMaterial ElasticIsotropic 1 1000.0 0.3
}

set record [file join [pwd] ignored-words-[pid].record]
set f [open $record w]
puts $f "1.0 1.0 1.0 1.0"
close $f

set block2D {1 0 0 2 1 0 3 1 1 4 0 1}
set block3D {1 0 0 0 2 1 0 0 3 1 1 0 4 0 1 0 5 0 0 1 6 1 0 1 7 1 1 1 8 0 1 1}
set seriesForm "Series <-dt dt?> <-factor cFactor?> <-values {values}> <-time {times}> <-file file?> <-filePath file?> <-fileTime file?>"

# --------------------------------------------------- the forms, one by one

foreach {what setup script expected} [list \
    "node with a word after the coordinates" spring {node 4 1.0 0.0 extra} \
    "WARNING node 4: extra is ignored; only -mass and its ndf values follow the coordinates: node nodeTag? \[ndm coordinates?\] <-mass \[ndf values?\]>" \
    "node with a word after its masses" spring {node 5 1.0 0.0 -mass 1.0 1.0 2.0} \
    "WARNING node 5: 2.0 is ignored; the command reads no more words" \
    "mass beyond the model's dofs" spring {mass 1 1 1 7} \
    "WARNING mass 1: 7 is ignored; the command reads one mass per dof of the model: mass nodeTag? \[ndf values?\]" \
    "fix beyond the model's dofs" spring {fix 3 1 1 1} \
    "WARNING fix 3: 1 is ignored; the command reads one fixity per dof of the model: fix nodeTag? \[ndf fixities?\]" \
    "fixX with -tol last" spring {fixX 5.0 1 1 -tol} \
    "WARNING fixX: -tol is ignored; only -tol and its value follow the fixities: fixX xLoc? \[ndf fixities?\] <-tol tol?>" \
    "fixY with a word after the tolerance" spring {fixY 5.0 1 1 -tol 0.5 x} \
    "WARNING fixY: x is ignored; the command reads no more words" \
    "sp with a word that is no option" spring {sp 1 1 0.01 -constant} \
    "WARNING sp 1: -constant is ignored; the options are -const and -pattern with its tag: sp nodeTag? dof? value? <-const> <-pattern patternTag?>" \
    "load beyond the model's dofs" spring {load 1 1.0 0.0 5.0} \
    "WARNING load 1: 5.0 is ignored; the options are -const and -pattern with its tag: load nodeTag? \[ndf forces?\] <-const> <-pattern patternTag?>" \
    "load with a word among the options" spring {load 1 1.0 0.0 -const x -pattern 1} \
    "WARNING load 1: x is ignored" \
    "imposedMotion with a word that is not -other" spring \
    {pattern MultipleSupport 7 { groundMotion 1 Series -disp {Linear}; imposedMotion 1 1 1 -others }} \
    "WARNING imposedMotion 1: -others is ignored; only -other may follow the ground motion, as the last word" \
    "eleLoad beyond the uniform load's values" cantilever {eleLoad -ele 1 -type -beamUniform -1.0 0.0 5} \
    "WARNING eleLoad: 5 is ignored; the load type reads its values and no more words: eleLoad <-ele tags?> <-range first? last?> -type -beamUniform wt? <wa?>" \
    "eleLoad beyond the point load's values" cantilever {eleLoad -ele 1 -type -beamPoint 1.0 0.5 0.0 2.0} \
    "WARNING eleLoad: 2.0 is ignored; the load type reads its values" \
    "eleLoad BrickW with a value" cantilever {eleLoad -range 1 1 -type -BrickW 9.81} \
    "WARNING eleLoad: 9.81 is ignored" \
    "pattern Plain with a word before the body" spring {pattern Plain 2 Linear extra {}} \
    "WARNING pattern Plain 2: extra is ignored; the last word is the body, and nothing comes before it: pattern Plain tag? {series} {body}" \
    "pattern MultipleSupport with a word before the body" spring {pattern MultipleSupport 3 x {}} \
    "WARNING pattern MultipleSupport 3: x is ignored; the last word is the body" \
    "pattern UniformExcitation with an option it does not know" spring \
    {pattern UniformExcitation 4 1 -accel {Linear} -vel1 {Linear} {}} \
    "WARNING pattern UniformExcitation 4: -vel1 Linear are ignored; the options are -accel, -vel, -disp, -int and -vel0, each with its value, and the last word is the body" \
    "pattern Uniform with a word before the body" spring [list pattern Uniform 5 1 1.0 -accel $record 0.01 x {}] \
    "WARNING pattern Uniform 5: x is ignored; after the factor come -accel with its file and time step, and the body" \
    "a Linear series given a factor without -factor" spring {pattern Plain 6 {Linear 2.0} {}} \
    "WARNING Linear: 2.0 is ignored; the series reads only -factor and its value: Linear <-factor cFactor?>" \
    "a Constant series with a word after its factor" spring {pattern Plain 6 {Constant -factor 2.0 x} {}} \
    "WARNING Constant: x is ignored" \
    "a Trig series with an option it does not know" spring {pattern Plain 6 {Trig 0 10 1 -phase 0.5} {}} \
    "WARNING Trig: -phase 0.5 are ignored; the options are -shift and -factor, each with its value" \
    "a Rectangular series given a factor without -factor" spring {pattern Plain 6 {Rectangular 0 1 2.0} {}} \
    "WARNING Rectangular: 2.0 is ignored; only -factor and its value follow tStart and tFinish" \
    "a path of values and times given a dt" spring {pattern Plain 6 {Series -dt 0.1 -values {0 1} -time {0 1}} {}} \
    "WARNING Series: -dt 0.1 are ignored; a series of -values and -time reads those two and -factor; the options are -dt, -factor, -file, -filePath, -fileTime, -values and -time, each with its value: $seriesForm" \
    "a path with an option it does not know" spring {pattern Plain 6 {Series -dt 0.1 -values {0 1} -step 2} {}} \
    "WARNING Series: -step 2 are ignored; a series of -values and -dt reads those two and -factor" \
    "a path with an option last" spring {pattern Plain 6 {Series -dt 0.1 -values {0 1} -file} {}} \
    "WARNING Series: -file is ignored" \
    "a path from a file given a dt" spring [list pattern Plain 6 [list Path -dt 0.1 -file $record] {}] \
    "WARNING Path: -dt 0.1 are ignored; a series of -file takes its times and values from the file" \
    "an integrator with a word more" spring {pattern UniformExcitation 4 1 -accel {Linear} -int {Trapezoidal 2}} \
    "WARNING Trapezoidal: 2 is ignored; the integrator reads no more elements: Trapezoidal" \
    "groundMotion with an option last" spring \
    {pattern MultipleSupport 7 { groundMotion 1 Series -disp {Linear} -accel }} \
    "WARNING groundMotion 1: -accel is ignored; each option takes one value" \
    "groundMotion Interpolated with a factor more" spring \
    {pattern MultipleSupport 7 {
        groundMotion 1 Series -disp {Linear}
        groundMotion 2 Series -disp {Linear}
        groundMotion 3 Interpolated 1 2 -fact 0.5 0.5 0.7
    }} \
    "WARNING groundMotion 3: 0.7 is ignored; one factor is read for each ground motion" \
    "block2D with a word after the node block" square [list block2D 1 1 1 1 quad {1 PlaneStrain 1} $block2D extra] \
    "WARNING block2D: extra is ignored; the node block follows eleArgs, or -numEleNodes and its count in a command of ten words" \
    "block3D with a word after the node block" cube [list block3D 1 1 1 1 1 stdBrick {1} $block3D extra] \
    "WARNING block3D: extra is ignored; the command reads no more words" \
] {
    $setup
    checkIgnored $what $script $expected
}

# The forms that read every word they are given warn of nothing.
foreach {setup script} [list \
    spring {node 4 1.0 0.0 -mass 1.0 1.0} \
    spring {mass 1 1.0 1.0} \
    spring {fix 3 1 1} \
    spring {fixX 5.0 1 1 -tol 0.5} \
    spring {sp 1 1 0.01 -const -pattern 1} \
    spring {load 1 1.0 0.0 -const -pattern 1} \
    spring {equalDOF 1 2 1 2} \
    spring {pattern MultipleSupport 7 {
        groundMotion 1 Series -disp {Linear} -accel {Constant}
        groundMotion 2 Series -disp {Linear -factor 2}
        groundMotion 3 Interpolated 1 2 -fact 0.5 0.5
        imposedMotion 1 1 3 -other
    }} \
    cantilever {eleLoad -ele 1 -range 1 1 -type -beamUniform -1.0 0.5} \
    cantilever {eleLoad -ele 1 -type -beamPoint 1.0 0.5 0.2} \
    cantilever {eleLoad -ele 1 -type -beamTemp 1 2 3 4} \
    spring {pattern Plain 6 {Constant -factor 2.0} {}} \
    spring {pattern Plain 6 {Trig 0 10 1 -shift 0.5 -factor 2} {}} \
    spring {pattern Plain 6 {Rectangular 0 1 -factor 2} {}} \
    spring {pattern Plain 6 {Series -dt 0.1 -values {0 1} -factor 2} {}} \
    spring {pattern Plain 6 {Series -time {0 1} -values {0 1}} {}} \
    spring [list pattern Plain 6 [list Series -file $record -factor 2] {}] \
    spring {pattern UniformExcitation 4 1 -accel {Linear} -int {Trapezoidal} -vel0 0.1 {}} \
    spring [list pattern Uniform 5 1 1.0 -accel $record 0.01 {}] \
    square [list block2D 2 2 1 1 nineNodeQuad {1} -numEleNodes 9 \
        {1 0 0 2 2 0 3 2 2 4 0 2}] \
    cube [list block3D 1 1 1 1 1 stdBrick {1} $block3D] \
] {
    $setup
    checkNothingIgnored $script $script
}

# ------------------------------------- the values are what they always were

# mass 1 1 1 7 gives node 1 its mass of 1 and ignores the 7: the spring's
# eigenvalue is k/m = 100 / 1 = 100, its period 2 pi sqrt(m/k) = 0.2 pi.
spring
mass 1 1 1 7
set lambda [lindex [eigen 1] 0]
checkNear "eigenvalue after mass 1 1 1 7" $lambda 100.0 1e-8
checkNear "period after mass 1 1 1 7" [expr {2.0 * acos(-1.0) / sqrt($lambda)}] \
    [expr {2.0 * acos(-1.0) * sqrt(1.0 / 100.0)}] 1e-8

# A Linear series given 2.0 without -factor keeps the factor 1: a load of 1
# on the spring moves it 1 / 100, not 2 / 100. So does a load given a third
# force in a model of two dofs.
spring
pattern Plain 6 {Linear 2.0} { load 1 1.0 0.0 5.0 }
staticAnalysis
analyze 1
checkNear "spring under a Linear series of factor words ignored" [nodeDisp 1 1] 0.01 1e-12

# The uniform load given a word more loads the cantilever as without it:
# the tip moves w L^4 / (8 E I) = -1 x 10^4 / (8 x 1000 x 100) = -0.0125.
cantilever
eleLoad -ele 1 -type -beamUniform -1.0 0.0 5
staticAnalysis
analyze 1
checkNear "cantilever tip under a uniform load with a word more" [nodeDisp 2 2] -0.0125 1e-10

file delete $record
