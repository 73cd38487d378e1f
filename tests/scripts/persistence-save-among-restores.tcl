# A save among programs that restore from the same database without a
# pause: restores share the database, and without order they would keep it
# shared between them for ever, so that the save waited its 60 seconds and
# failed. A save that waits goes before the restores that come after it.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

# The chain of bars of persistence-support.tcl, in load steps of 0.1: long
# enough that each restore takes a while and the restores of the readers
# overlap.
set n 3000
set chain [barChain $n 0.1]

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
        lappend chans [startNewProcess reader$k "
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
