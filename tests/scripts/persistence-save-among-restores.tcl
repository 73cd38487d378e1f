# A save among programs that restore from the same database without a
# pause: restores share the database, and without order they would keep it
# shared between them for ever, so that the save waited its 60 seconds and
# failed. A save that waits goes before the restores that come after it.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

# A chain of bars of EA/L = 100, fixed at node 1, under a unit load at its
# end: long enough that each restore takes a while and the restores of the
# readers overlap.
set n 3000
set chain "
    model basic -ndm 2 -ndf 2
    for {set i 0} {\$i <= $n} {incr i} {
        node \[expr {\$i + 1}\] \$i 0
        fix \[expr {\$i + 1}\] \[expr {\$i == 0}\] 1
    }
    uniaxialMaterial Elastic 1 100
    for {set i 1} {\$i <= $n} {incr i} {
        element truss \$i \$i \[expr {\$i + 1}\] 1 1
    }
    pattern Plain 1 Linear {load [expr {$n + 1}] 1 0}
    system ProfileSPD
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
    integrator LoadControl 0.1
    analysis Static
"

proc writeScript {name text} {
    set f [open $name w]
    puts $f $text
    close $f
    return [file join [pwd] $name]
}

inScratchDirectory {
    # Commit 1: one step, the end at n / 1000.
    set out [runInNewProcess "the first save" "
$chain
database File db
analyze 1
save 1
"]

    # Readers restore commit 1 until the file "stop" appears, each saying
    # when it has restored once, and at the end how often it did.
    set readers 4
    set chans {}
    for {set k 1} {$k <= $readers} {incr k} {
        set file [writeScript reader$k.tcl "
fconfigure stdout -buffering line
$chain
database File db
set count 0
set deadline \[expr {\[clock seconds\] + 120}\]
while {!\[file exists stop\] && \[clock seconds\] < \$deadline} {
    if {\[catch {restore 1}\]} { puts failed; exit 1 }
    if {\[incr count\] == 1} { puts ready }
}
puts \"restored \$count\"
"]
        lappend chans [open |[list [info nameofexecutable] $file 2> reader$k.err] r]
    }
    foreach chan $chans {
        gets $chan line
        check "a reader restores" $line ready
    }

    # The saver takes a second step and saves it while the readers go on.
    set saved [runInNewProcess "the save among the restores" "
$chain
database File db
analyze 2
set started \[clock milliseconds\]
set code \[catch {save 2}\]
puts \"\$code \[expr {\[clock milliseconds\] - \$started}\]\"
"]
    close [open stop w]
    foreach chan $chans {
        set last ""
        while {[gets $chan line] >= 0} {
            set last $line
        }
        close $chan
        check "a reader restored all along" [lindex $last 0] restored
    }
    lassign $saved code took
    check "the save among the restores returned 0" $code 0
    # Each restore ahead of it takes well under a second.
    check "the save waited ${took} ms, well inside its 60 s" [expr {$took < 20000}] 1

    set restored [runInNewProcess "restore of the save" "
$chain
database File db
restore 2
puts \[nodeDisp [expr {$n + 1}] 1\]
"]
    # Two steps of 0.1: the end moves n * 0.2 / 100.
    checkNear "the save restores as its state" [string trim $restored] [expr {$n * 0.2 / 100}]
}
