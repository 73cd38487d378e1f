# The yield-surface display recorder on a yield-surface beam: at each
# commit it draws both end surfaces with their committed forces, off
# screen, in a 200 x 200 window whose view spans -2 to 2 (50 pixels a unit
# of the non-dimensional forces).
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) graphics-support.tcl]

wipe
model basic -ndm 2 -ndf 3
node 1 0 0
node 2 100 0
node 3 100 0
fix 1 1 1 1
fix 3 1 0 1
ysEvolutionModel null 1 1.0 1.0
yieldSurface_BC Orbison2D 1 1000 10000 1
uniaxialMaterial Elastic 1 1.0e8
element inelastic2dYS01 1 1 2 100.0 1.0e12 1.0 1 1 1
element zeroLength 2 2 3 -mat 1 -dir 2
# The model display only makes saveImage available.
recorder display model 0 0 50 50
vpn 0 0 1
vup 0 1 0
prp 50 0 100
recorder YsVisual 1 surfaces 2.0 0 0 200 200

# Pushed past the collapse of the base (yield at 3.3e-6 of the tip).
pattern Plain 1 Linear { sp 3 2 1.4e-5 }
system BandGeneral
numberer Plain
constraints Penalty 1.0e14 1.0e14
test NormDispIncr 1.0e-10 100
algorithm Newton
integrator LoadControl [expr {1.0 / 28}]
analysis Static
check "push" [analyze 28] 0

file delete surfaces.BMP
saveImage -image surfaces -file surfaces
set picture [readPicture surfaces.BMP]

# The Orbison curve at y = 0.8 is at x = +-0.30095: columns 100 -+ 15.
set x [expr {sqrt((1 - 1.15 * 0.64 + 0.15 * 0.64**3) / (1 + 3.67 * 0.64))}]
lassign [inkSpan $picture 60] first last
if {abs($first - (100 - 50 * $x)) > 1.5 || abs($last - (100 + 50 * $x)) > 1.5} {
    error "the curve at y = 0.8 spans $first to $last"
}
# The committed force of the yielded end sits on the curve at x = +-1
# (columns 50 and 150) as a red cross.
set red 0
for {set row 94} {$row <= 106} {incr row} {
    foreach column {50 149 150} {
        if {[pixel $picture $column $row] eq {255 0 0}} { incr red }
    }
}
if {$red == 0} { error "no committed force drawn at the yielded end" }
file delete surfaces.BMP

# Once the element has left the model the recorder stops drawing it and
# says so, instead of reaching the freed element.
remove element 1
fix 2 1 1 1
lassign [messagesOf {analyze 1}] code result text
check "analysis after the element is removed" $code 0
check "removed element said" [contains $text "element 1 is no longer in the Domain"] 1
