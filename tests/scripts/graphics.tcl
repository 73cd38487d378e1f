# The display and plot recorders, the view commands, the algorithm's
# increment recorder and the image replay, drawn off screen and checked
# through the pictures they save.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) graphics-support.tcl]

# A bar from (0, 0) to (10, 0) seen from above in a 200 x 200 window. The
# default view is centred on (5, 0) with the window [-6.25, 6.25] both ways
# (0.625 of the extent 10), 16 pixels a unit: the bar spans 160 pixels from
# column 20, on the window's middle edge, which lights row 100 from the top.
proc twoNodeBar {} {
    wipe
    model basic -ndm 2 -ndf 2
    node 1 0.0 0.0
    node 2 10.0 0.0
    fix 1 1 1
    fix 2 0 1
    uniaxialMaterial Elastic 1 1000.0
    element truss 1 1 2 1.0 1
}

twoNodeBar
# Wiped before every drawing: the commit below draws the stretched bar with
# the factor then in force, and the next drawing must not draw over it.
recorder display "two nodes" 0 0 200 200 -wipe
vpn 0 0 1
vup 0 1 0
prp 5 0 100
projection parallel
display 1 0 1.0
file delete bar.BMP
saveImage -file bar
set picture [readPicture bar.BMP]
check "file size" [file size bar.BMP] [expr {54 + 200 * 600}]
check "header size field" [dict get $picture size] 120054
check "pixel offset" [dict get $picture offset] 54
check "bar row" [inkSpan $picture 100] {20 179}
check "row above" [inkSpan $picture 99] {}
check "row below" [inkSpan $picture 101] {}
# An unloaded bar's force is 0: the colour map's middle entry, (0.5, 1,
# 0.5625) of full scale.
check "bar colour" [pixel $picture 100 100] {128 255 143}

# Loaded, the bar stretches: P L / EA = 100 x 10 / 1000 = 1 at node 2. The
# displacements scaled by 0.5 put its end at x = 10.5, 8 pixels further.
pattern Plain 1 Linear { load 2 100.0 0.0 }
system BandSPD
numberer Plain
constraints Plain
integrator LoadControl 1.0
algorithm Linear
analysis Static
check "analysis" [analyze 1] 0
checkNear "stretch" [nodeDisp 2 1] 1.0 1e-12
display 1 0 0.5
saveImage -file stretched
check "stretched bar" [inkSpan [readPicture stretched.BMP] 100] {20 187}

# With node tags drawn (node mode -1) there is ink above the bar's ends.
display 1 -1 1.0
saveImage -file tagged
set tagged [readPicture tagged.BMP]
check "tag of node 1" [expr {[inkSpan $tagged 95] ne {}}] 1

# A file name without -image saves the current window; a failed save fails
# the command; a bad word fails with its message.
check "save to a missing folder" [catch {saveImage -file no-such-folder/x}] 1
check "bad option" [catch {saveImage -bogus x}] 1
check "refused window is not an error" [catch {viewWindow 1 0 0 1}] 0

# A file plotter of a three-line file draws two segments. Columns 1 and 2
# hold (0, 0), (1, 1), (2, 0): the window [-0.25, 2.25] x [-0.125, 1.125]
# in 200 pixels puts (0.5, 0.5) at column 60 and (1, 0.5) at column 100,
# both on row 99 from the top; only the first lies on a segment.
writeText curve.out "0 0\n1 1\n2 0\n"
recorder plot curve.out "Curve" 0 0 200 200 -columns 1 2
# Plotted at the next commit.
check "analysis" [analyze 1] 0
saveImage -image Curve -file curve
set curve [readPicture curve.BMP]
set near60 0
set near100 0
for {set dx -1} {$dx <= 1} {incr dx} {
    for {set dy -1} {$dy <= 1} {incr dy} {
        if {[pixel $curve [expr {60 + $dx}] [expr {99 + $dy}]] ne {255 255 255}} { incr near60 }
        if {[pixel $curve [expr {100 + $dx}] [expr {99 + $dy}]] ne {255 255 255}} { incr near100 }
    }
}
check "segment through (0.5, 0.5)" [expr {$near60 > 0}] 1
check "no segment through (1, 0.5)" $near100 0
check "plot with a column 0" [catch {recorder plot curve.out "Bad" 0 0 50 50 -columns 0 1}] 1

# The increments of the Newton iterations of the last step: one record of
# the increment and the right-hand side (two numbers a dof of the model's
# one equation) per iteration.
wipeAnalysis
system BandGeneral
numberer Plain
constraints Plain
integrator LoadControl 0.5
test NormDispIncr 1e-12 10
algorithm Newton
analysis Static
check "increments without the algorithm's recorder" [catch {recorder increments w 0 0 20 20}] 1
algorithmRecorder increments "Increments" 0 0 100 100 -file increments.out
check "analysis" [analyze 2] 0
set f [open increments.out]
set records [split [string trim [read $f]] "\n"]
close $f
check "records" [expr {[llength $records] >= 1}] 1
foreach record $records {
    check "numbers in a record" [llength $record] 2
}

# Windows larger than the graphics device can draw into (some drivers make
# them and then draw nothing into them, or write past their own buffers),
# or of no pixels, are refused by every command that opens one, with the
# size and the limit that refuses it; the model and the recorders made
# before stay as they were.
set largest "is larger than an off-screen buffer can be: at most"
foreach {what command expected} {
    "display of 100000 x 100000" {recorder display big 0 0 100000 100000}
        "window big of 100000 x 100000 pixels is larger than an off-screen buffer can be: at most"
    "the limit named" {recorder display big 0 0 100000 100000} "pixels (the largest"
    "display too wide" {recorder display big 0 0 40000 100} largest
    "display too tall" {recorder display big 0 0 100 2000000000} largest
    "display of no width" {recorder display big 0 0 0 100} "invalid window size 0 x 100"
    "display of negative height" {recorder display big 0 0 100 -5} "invalid window size 100 x -5"
    "plot too large" {recorder plot curve.out Big 0 0 40000 40000 -columns 1 2} largest
    "increments too large" {algorithmRecorder increments Big 0 0 40000 40000 -display} largest
} {
    if {$expected eq "largest"} { set expected $largest }
    checkMessage $what $command $expected
    checkMessage "$what: command and words named" $command "no window of pixelsX x pixelsY"
}
check "analysis after refused windows" [analyze 1] 0

# The display recorder made first is still the one the view commands steer.
file delete still.BMP
saveImage -file still
check "first display still saved" [file size still.BMP] [expr {54 + 200 * 600}]

# An echo file made here: an 80 x 80 window showing [-4, 4] both ways, 10
# pixels a unit. Image 1 draws (0, 0)-(1, 0), image 2 (0, 0.5)-(1, 0.5);
# the offsets move them by 1 and 2 along x. The replayed window ends with
# image 2 alone, over columns 60 to 69 of row 35 (y = 0.5).
set view "StartImage\nVRP 0 0 0 \nVPN 0 0 1 \nVUV 0 1 0 \nCOP 0 0 10 \nPROJECTIONMODE 0\n"
append view "VPWINDOW -4 4 -4 4 \nPLANES 1 -1\nPORTWINDOW -1 1 -1 1 \n"
set echo "recorded\n0 0 80 80\n"
append echo $view "Line\n0 0 0 0 0 0 \n1 0 0 0 0 0 \nDoneImage\n"
append echo $view "Point\n-3 3 0 0 0 0 \nLine\n0 0.5 0 0 0 0 \n1 0.5 0 0 0 0 \nDoneImage\n"
writeText replay.echo $echo
writeText replay.offsets "1 0 0\n2 0 0\n"
video -window Replay -file replay.echo -offset replay.offsets
play
saveImage -image Replay -file replay
set replayed [readPicture replay.BMP]
check "replayed line" [inkSpan $replayed 35] {60 69}
check "only the last image" [inkCount $replayed] 10

check "video of a missing file" [catch {video -window W -file no-such.echo}] 1
check "video without a file" [catch {video -window W -image x}] 1
# The failed video left no player: play does nothing.
check "play without a player" [catch {play}] 0

# wipe closes the windows and deletes the player; the view commands then do
# nothing.
video -window Replay -file replay.echo
wipe
check "play after wipe" [catch {play}] 0
lassign [messagesOf {vrp x}] code result text
check "view command after wipe" $code 0
check "view command after wipe names its word" \
    [contains $text "WARNING vrp: x is ignored; there is no display recorder to steer"] 1
twoNodeBar
pattern Plain 1 Linear { load 2 100.0 0.0 }
integrator LoadControl 1.0
algorithm Linear
analysis Static
check "analysis after wipe" [analyze 1] 0
checkNear "stretch after wipe" [nodeDisp 2 1] 1.0 1e-12

# A picture larger than the 4096 x 4096 that EGL names as its largest
# buffer, but within what the GL draws: 5000 x 5000 pixels, 400 a unit, puts
# the bar from column 0.75 x 400 = 500 to 11.25 x 400 = 4500 (exclusive) on
# row 2500 from the top, and the file holds 54 + 5000 x 15000 bytes.
twoNodeBar
recorder display large 0 0 5000 5000 -wipe
vpn 0 0 1
vup 0 1 0
prp 5 0 100
projection parallel
display 1 0 1.0
file delete large.BMP
saveImage -image large -file large
check "large picture: file size" [file size large.BMP] [expr {54 + 5000 * 15000}]
set large [readPicture large.BMP]
check "large picture: width and height" \
    [list [dict get $large width] [dict get $large height]] {5000 5000}
check "large picture: bar row" [inkSpan $large 2500] {500 4499}
check "large picture: row above" [inkSpan $large 2498] {}
unset large
file delete large.BMP
