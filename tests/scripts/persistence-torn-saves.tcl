# A save is whole or refused: a program stopped in the middle of saving a
# commit tag that already holds a save leaves a mix of new and old records,
# which a later restore must refuse rather than read as a model; and a save
# whose writes do not reach the disk fails instead of reporting success.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

# The chain of bars of persistence-support.tcl, loaded in steps of 0.5:
# large enough that a save takes a while.
set n 20000
set chain [barChain $n 0.5]
set query "list \[getTime\] \[nodeDisp 2 1\] \[nodeDisp [expr {$n / 2}] 1\] \[nodeDisp [expr {$n + 1}] 1\]"

# The saving program: saves the chain after one step under tag 1, prints
# that state, takes a second step, prints it and says that it saves it
# over the first, then saves it and says so.
set saver "
fconfigure stdout -buffering line
$chain
database File db
analyze 1
save 1
puts \"first \[$query\]\"
analyze 1
puts \"second \[$query\]\"
puts saving
save 1
puts saved
"

# Runs the saver and stops it `delay` ms after it starts its second save
# (never, for a negative delay). Returns the two states it printed and the
# milliseconds it spent on the second save when it was not stopped.
proc runSaver {script delay} {
    set chan [startNewProcess saver $script]
    set states {}
    set took -1
    while {[gets $chan line] >= 0} {
        switch -- [lindex $line 0] {
            first - second { lappend states [lrange $line 1 end] }
            saving {
                set started [clock milliseconds]
                if {$delay >= 0} {
                    after $delay
                    exec kill -KILL {*}[pid $chan]
                    break
                }
            }
            saved { set took [expr {[clock milliseconds] - $started}] }
        }
    }
    catch {close $chan}
    return [list $states $took]
}

inScratchDirectory {
    # An uninterrupted run: both saves whole, the second over the first.
    lassign [runSaver $saver -1] states took
    check "the saver printed both states" [llength $states] 2
    check "the second save finished" [expr {$took >= 0}] 1
    set restored [runInNewProcess "restore after a whole save" "
$chain
database File db
restore 1
puts \[$query\]
"]
    check "a whole second save restores as its state" $restored [lindex $states 1]

    # The saver stopped at points through its second save. Whatever
    # reached the files, the restore gives one of the two saved states or
    # refuses the commit; it never mixes them.
    foreach fraction {0.1 0.3 0.5 0.7 0.9} {
        file delete {*}[glob -nocomplain db.*]
        set delay [expr {int($fraction * $took)}]
        lassign [runSaver $saver $delay] states
        set result [runInNewProcess "restore after the saver was stopped" "
$chain
database File db
if {\[catch {restore 1}\]} { puts refused; exit 0 }
puts \[$query\]
"]
        set result [string trim $result]
        if {$result eq "refused"} {
            continue
        }
        check "stopped $delay ms into the second save: a saved state, not a mix" \
            [expr {$result in $states}] 1
    }

    # A save whose files are on a full device: every file the save writes
    # in turn goes to /dev/full, and each time the save fails and the
    # commit does not restore.
    if {[file exists /dev/full]} {
        file mkdir plain
        # The bar of persistence-support.tcl: a step moves its end 0.005.
        eval [barScript]
        check "the bar analyses" [analyze 1] 0
        database File plain/db
        save 1
        # The gate is only locked, never written.
        set names [lsort [lmap f [glob plain/db.*] {
            if {[file tail $f] eq "db.gate"} continue
            file tail $f
        }]]
        check "a save writes several files" [expr {[llength $names] > 3}] 1
        foreach name $names {
            file delete -force full
            file mkdir full
            file link -symbolic full/$name /dev/full
            # The database is closed by the next one; the sync of a file
            # on a device fails too, and only the write's reason, the
            # first, is said.
            lassign [messagesOf {
                database File full/db
                set saved [catch {save 1}]
                set restored [catch {restore 1}]
                database File elsewhere/db
            }] code result text
            check "save with $name on a full device fails" $saved 1
            check "restore of the save that failed on $name fails" $restored 1
            check "$name: the failed save said ($text)" [contains $text \
                "WARNING - database failed to commitState"] 1
            check "$name: the write's reason ($text)" [contains $text \
                "full/$name (No space left on device)"] 1
            check "$name: no later reason ($text)" [contains $text "(Invalid argument)"] 0
            checkNear "the model kept after the failed restore" [nodeDisp 2 1] 0.005
        }
        wipe
    }
}
