# database File, save and restore: the files and their records, saving over
# a commit tag and under a new one, restoring an earlier state, into a wiped
# model and into one rebuilt by the same commands, a large model, and the
# failures, which leave the model as it was.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

proc fileSizes {base} {
    set sizes {}
    foreach f [lsort [glob -nocomplain $base.IDs.* $base.Vects.* $base.Mats.*]] {
        lappend sizes [file tail $f] [file size $f]
    }
    return $sizes
}

# The little-endian 32-bit integers of a file.
proc fileInts {name} {
    set f [open $name rb]
    set data [read $f]
    close $f
    binary scan $data i* ints
    return $ints
}

# The bar of persistence-support.tcl, in load steps of 0.5: the end moves
# 0.005 per step.
set bar [barModel]
# wipe takes the analysis with the model; a restore brings back the model.
set barAnalysis [staticHalfSteps]

inScratchDirectory {
    # Before a database exists the two commands warn and fail.
    checkMessage "database alone" {database} "WARNING"
    checkMessage "unknown database type" {database Sql x} \
        "WARNING No database type exists for database of type:Sql"
    checkMessage "no file name" {database File} "WARNING database File fileName? "
    checkMessage "save without a database" {save 1} \
        "WARNING: save - no database has been constructed"
    checkMessage "restore without a database" {restore 1} \
        "WARNING: restore - no database has been constructed"

    eval $bar
    eval $barAnalysis
    database File bar
    checkMessage "save without a tag" {save} \
        "WARNING save no commit tag - want save commitTag?"
    checkMessage "restore with a bad tag" {restore x} \
        "WARNING - restore could not read commitTag x"

    check "first step" [analyze 1] 0
    save 1
    # The Domain's first message is an ID of 11 integers under its database
    # tag and the commit tag: the change stamp, then the counts of nodes,
    # elements, single-point and multi-point constraints and patterns; its
    # time is a Vector of one value.
    set ints [fileInts bar.IDs.11]
    check "domain record: commit tag" [lindex $ints 1] 1
    check "domain record: counts" [lrange $ints 3 7] {2 1 3 0 1}
    set f [open bar.Vects.1 rb]
    binary scan [read $f 16] iiq tag commit time
    close $f
    check "time record: commit tag" $commit 1
    set f [open bar.Vects.1 rb]
    binary scan [read $f 16] x8d time
    close $f
    checkNear "time record: the time" $time 0.5
    # Every file is a sequence of records of 8 + 4 n or 8 + 8 n bytes.
    foreach {name size} [fileSizes bar] {
        regexp {\.(IDs|Vects|Mats)\.(\d+)$} $name -> kind n
        set record [expr {$kind eq "IDs" ? 8 + 4 * $n : 8 + 8 * $n}]
        check "$name holds whole records" [expr {$size % $record}] 0
    }

    # The same commit tag again rewrites the records in place; a new one
    # appends a record per message and does not resend the lists of an
    # unchanged model.
    set once [fileSizes bar]
    save 1
    check "save 1 twice" [fileSizes bar] $once
    check "second step" [analyze 1] 0
    save 2
    set twice [fileSizes bar]
    check "the ID files of 11 take the records of the new commit" \
        [dict get $twice bar.IDs.11] [expr {2 * [dict get $once bar.IDs.11]}]
    check "the node list (an ID of 4) is not sent again" \
        [dict get $twice bar.IDs.4] [dict get $once bar.IDs.4]
    checkNear "state of commit 2" [nodeDisp 2 1] 0.01

    restore 1
    checkNear "restored commit 1" [nodeDisp 2 1] 0.005
    checkNear "restored time" [getTime] 0.5
    # The analysis goes on from the restored state.
    check "step after the restore" [analyze 1] 0
    checkNear "continued from commit 1" [nodeDisp 2 1] 0.01

    # A commit tag never saved fails and leaves the model as it was.
    checkMessage "restore of a tag never saved" {restore 9} \
        "WARNING - database failed to restoreState"
    checkNear "model kept after the failed restore" [nodeDisp 2 1] 0.01
    checkNear "time kept after the failed restore" [getTime] 1.0
    # A commit tag below 0 cannot be saved: the save fails before writing
    # anything, and no later restore of it succeeds.
    set before [fileSizes bar]
    checkMessage "save of a negative tag" {save -1} \
        "FileDatastore::commitState() - commit tag -1 cannot be saved"
    check "the refused save wrote nothing" [fileSizes bar] $before
    checkMessage "restore of the refused tag" {restore -1} \
        "WARNING - database failed to restoreState"
    checkNear "model kept after the refused restore" [nodeDisp 2 1] 0.01
    check "the model still analyses" [analyze 1] 0
    checkNear "one more step" [nodeDisp 2 1] 0.015

    # After wipe the broker makes every object again.
    wipe
    restore 2
    checkNear "rebuilt from commit 2" [nodeDisp 2 1] 0.01
    check "rebuilt nodes: no third node" [catch {nodeDisp 3 1}] 1
    eval $barAnalysis
    check "rebuilt model analyses" [analyze 1] 0
    checkNear "rebuilt model continues" [nodeDisp 2 1] 0.015
    # A model rebuilt by the same commands may carry the saved change stamp,
    # but its objects never had the saved database tags.
    # A recorder of the rebuilt model goes on with the restored element of
    # its tag: the bar's force is 100 times its end's displacement.
    wipe
    eval $bar
    eval $barAnalysis
    recorder Element -file force.out -ele 1 force
    restore 1
    checkNear "rebuilt by commands, then restored" [nodeDisp 2 1] 0.005
    check "rebuilt by commands, step" [analyze 2] 0
    checkNear "rebuilt by commands, continued" [nodeDisp 2 1] 0.015
    set f [open force.out]
    set forces [split [string trim [read $f]] "\n"]
    close $f
    check "records after the restore" [llength $forces] 2
    checkNear "force of the restored bar" [lindex $forces 0 0] 1.0
    checkNear "force of the restored bar, next step" [lindex $forces 1 0] 1.5
    wipe

    # A database whose files cannot be written fails the save.
    eval $bar
    eval $barAnalysis
    database File no/such/dir/bar
    checkMessage "save into a missing directory" {save 1} \
        "WARNING - database failed to commitState"
    check "analysis after a failed save" [analyze 1] 0
    wipe

    # A model of 10^4 nodes and elements: a chain of bars of EA/L = 100
    # under 1 at its end, whose end moves 10^4 / 100.
    set n 10000
    model basic -ndm 2 -ndf 2
    for {set i 0} {$i <= $n} {incr i} {
        node [expr {$i + 1}] $i 0
        fix [expr {$i + 1}] [expr {$i == 0}] 1
    }
    uniaxialMaterial Elastic 1 100
    for {set i 1} {$i <= $n} {incr i} {
        element truss $i $i [expr {$i + 1}] 1 1
    }
    pattern Plain 1 Linear [list load [expr {$n + 1}] 1 0]
    system ProfileSPD
    numberer RCM
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
    integrator LoadControl 1.0
    analysis Static
    check "large model analyses" [analyze 1] 0
    database File large
    save 1
    wipe
    restore 1
    check "large model's last element" [contains [printed ele $n] "Element: $n"] 1
    checkNear "large model's end" [nodeDisp [expr {$n + 1}] 1] [expr {$n / 100.0}] 1e-9
    checkNear "large model's middle" [nodeDisp [expr {$n / 2 + 1}] 1] [expr {$n / 200.0}] 1e-9
    wipe
}
