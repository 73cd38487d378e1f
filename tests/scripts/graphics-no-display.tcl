# Without a display and without off-screen rendering the window commands
# fail with their messages; the program and the model go on.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set script {
    model basic -ndm 2 -ndf 2
    node 1 0.0 0.0
    node 2 10.0 0.0
    fix 1 1 1
    fix 2 0 1
    uniaxialMaterial Elastic 1 1000.0
    element truss 1 1 2 1.0 1
    puts "display [catch {recorder display main 0 0 100 100}]"
    set f [open curve.out w]; puts $f "0 0\n1 1"; close $f
    puts "plot [catch {recorder plot curve.out Curve 0 0 100 100 -columns 1 2}]"
    puts "ys [catch {recorder YsVisual 1 ys 1.0 0 0 100 100}]"
    set f [open none.echo w]; puts $f "w\n0 0 10 10"; close $f
    puts "video [catch {video -window W -file none.echo}]"
    pattern Plain 1 Linear { load 2 100.0 0.0 }
    integrator LoadControl 1.0
    algorithm Linear
    analysis Static
    puts "analyze [analyze 1]"
    puts "disp [format %.6f [nodeDisp 2 1]]"
}
set env(DISPLAY) ""
set env(__EGL_VENDOR_LIBRARY_FILENAMES) [file join [pwd] no-such-vendor.json]
lassign [runProgram $script] code out err
check "exit code" $code 0
check "results" [string map {"\n" " "} [string trim $out]] \
    "display 1 plot 1 ys 1 video 1 analyze 0 disp 1.000000"
set noWindow "no display can be opened and no off-screen buffer is available for window"
foreach title {main Curve ys W} {
    check "message for $title" [string match "*$noWindow $title*" $err] 1
}
check "renderer warning" [string match "*YsVisual::createView - Renderer not available*" $err] 1
check "player warning" [string match "*could not create renderer*" $err] 1
