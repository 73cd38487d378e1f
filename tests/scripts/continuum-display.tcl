# A strip of two plane-stress quads drawn off screen by the display
# recorder, filled and coloured by the stress, before and after it is
# pulled; checked through the pictures it saves.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) graphics-support.tcl]

# The strip [0, 10] x [-1, 1] seen from above in a 200 x 200 window: the
# default view is centred on (5, 0) with the window [-6.25, 6.25] both ways,
# 16 pixels a unit, so x lies on column 20 + 16 x and the middle line y = 0
# on row 100 from the top.
wipe
model basic -ndm 2 -ndf 2
nDMaterial ElasticIsotropic 1 1000.0 0.3
node 1 0.0 -1.0
node 2 5.0 -1.0
node 3 10.0 -1.0
node 4 0.0 1.0
node 5 5.0 1.0
node 6 10.0 1.0
element quad 1 1 2 5 4 1.0 PlaneStress 1
element quad 2 2 3 6 5 1.0 PlaneStress 1
fix 1 1 1
fix 4 1 0

recorder display "strip" 0 0 200 200 -wipe
vpn 0 0 1
vup 0 1 0
prp 5 0 100
projection parallel
fill fill

# Both ends of a span within a pixel of where they belong (the rasterizer
# may take or leave an edge pixel of a filled polygon).
proc checkSpan {what span first last} {
    check "$what: ink" [llength $span] 2
    check "$what: left end" [expr {abs([lindex $span 0] - $first) <= 1}] 1
    check "$what: right end" [expr {abs([lindex $span 1] - $last) <= 1}] 1
}

# Unstressed, every corner value is 0: the colour map's middle entry,
# (0.5, 1, 0.5625) of full scale, fills the strip.
check "display before loading" [catch {display 1 0 1.0}] 0
saveImage -file strip
set picture [readPicture strip.BMP]
checkSpan "strip" [inkSpan $picture 100] 20 180
check "strip filled" [pixel $picture 60 100] {128 255 143}
check "strip filled above the middle" [pixel $picture 140 90] {128 255 143}
check "nothing above the strip" [inkSpan $picture 80] {}
check "nothing below the strip" [inkSpan $picture 120] {}

# An end traction 1 (nodal loads 1 at the far corners) is a uniform stress
# sxx = 1 that the quads reproduce exactly: u = 1e-3 x, so the far end moves
# 0.01; drawn 100 times larger it reaches x = 11, column 196.
pattern Plain 1 Linear {
    load 3 1.0 0.0
    load 6 1.0 0.0
}
system BandGeneral
numberer Plain
constraints Plain
integrator LoadControl 1.0
algorithm Linear
analysis Static
check "analysis" [analyze 1] 0
checkNear "far end" [nodeDisp 3 1] 0.01 1e-12
checkNear "far top corner" [nodeDisp 6 1] 0.01 1e-12
checkNear "contraction" [nodeDisp 6 2] -6e-4 1e-12
check "display after loading" [catch {display 1 0 100.0}] 0
saveImage -file pulled
set pulled [readPicture pulled.BMP]
checkSpan "pulled strip" [inkSpan $pulled 100] 20 196
# In wire mode only the outlines are drawn: the middle of an element stays
# white while its edges are drawn.
fill wire
check "display in wire mode" [catch {display 1 0 100.0}] 0
saveImage -file wire
set wire [readPicture wire.BMP]
check "wire interior" [pixel $wire 60 100] {255 255 255}
checkSpan "wire middle line" [inkSpan $wire 100] 20 196

# Coloured by the stress: a strip bent by a couple at its far end (x forces
# -1 and +1 at the bottom and top corners) is pulled along its top and
# pushed along its bottom, so sxx is positive at the upper points and
# negative at the lower ones. The colour map scales each image by the
# values of the one before, so the second drawing shows them: red above
# the middle line, blue below it.
wipe
model basic -ndm 2 -ndf 2
nDMaterial ElasticIsotropic 1 1000.0 0.3
node 1 0.0 -1.0
node 2 5.0 -1.0
node 3 10.0 -1.0
node 4 0.0 1.0
node 5 5.0 1.0
node 6 10.0 1.0
element quad 1 1 2 5 4 1.0 PlaneStress 1
element quad 2 2 3 6 5 1.0 PlaneStress 1
fix 1 1 1
fix 4 1 0
pattern Plain 1 Linear {
    load 3 -1.0 0.0
    load 6 1.0 0.0
}
system BandGeneral
numberer Plain
constraints Plain
integrator LoadControl 1.0
algorithm Linear
analysis Static
check "bending analysis" [analyze 1] 0
recorder display "bent" 0 0 200 200 -wipe
vpn 0 0 1
vup 0 1 0
prp 5 0 100
projection parallel
fill fill
display 1 0 1.0
display 1 0 1.0
saveImage -file bent
set bent [readPicture bent.BMP]
lassign [pixel $bent 60 88] red green blue
check "pulled fibres red" [expr {$red > $blue}] 1
lassign [pixel $bent 60 112] red green blue
check "pushed fibres blue" [expr {$blue > $red}] 1
