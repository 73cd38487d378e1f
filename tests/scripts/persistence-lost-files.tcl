# Files of a database removed, emptied or overwritten between two saves (by
# the script, by hand or by another program): what the first save wrote
# only once, the lists of the model's objects, is written again by the
# second, so that the second save restores, in the same program and in a
# new one, as the state it saved.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

# A frame with a yielding brace: two elastic columns and a beam, a Steel01
# truss between the foot of one column and the top of the other, masses at
# the top and a lateral load that yields the brace, so that the state
# saved holds a material's history as well as the displacements.
set frame {
    model basic -ndm 2 -ndf 3
    node 1 0 0; node 2 4 0; node 3 0 3; node 4 4 3
    fix 1 1 1 1; fix 2 1 1 1
    mass 3 2 2 0; mass 4 2 2 0
    geomTransf Linear 1
    element elasticBeamColumn 1 1 3 0.01 2e8 1e-4 1
    element elasticBeamColumn 2 2 4 0.01 2e8 1e-4 1
    element elasticBeamColumn 3 3 4 0.01 2e8 1e-4 1
    uniaxialMaterial Steel01 1 250e3 2e8 0.01
    element truss 4 1 4 0.001 1
    pattern Plain 1 Linear { load 3 100 0 0; load 4 100 0 0 }
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-10 20
    algorithm Newton
    integrator LoadControl 1
    analysis Static
}
set query {list [getTime] [nodeDisp 3 1] [nodeDisp 4 1] [nodeDisp 4 2] [nodeDisp 4 3]}

proc checkState {what got expected} {
    check "$what: count of results" [llength $got] [llength $expected]
    foreach g $got e $expected {
        checkNear $what $g $e 1e-9
    }
}

# The uninterrupted run: the state after the second and the third step.
inScratchDirectory {
    eval $frame
    analyze 1
    set first [eval $query]
    analyze 1
    set second [eval $query]
    analyze 1
    set third [eval $query]
    wipe
}
# The brace, from (0, 0) to (4, 3), stretches by 0.8 ux + 0.6 uy of node 4;
# it yields beyond 250e3 / 2e8 of its length 5.
proc braceStretch {state} {
    return [expr {0.8 * [lindex $state 2] + 0.6 * [lindex $state 3]}]
}
check "the brace is elastic after the first step" [expr {[braceStretch $first] < 250e3 / 2e8 * 5}] 1
check "the brace yields in the second step" [expr {[braceStretch $second] > 250e3 / 2e8 * 5}] 1

inScratchDirectory {
    # Every file a save writes.
    eval $frame
    database File db
    analyze 1
    save 1
    set names [lsort [lmap f [glob db.*] {file tail $f}]]
    wipe
    foreach kind {IDs Vects Mats lock gate} {
        check "a save writes a file of kind $kind" \
            [expr {[lsearch -glob $names db.$kind*] >= 0}] 1
    }

    foreach name $names {
        foreach how {removed emptied zeroed} {
            set what "$name $how between the saves"
            file delete {*}[glob -nocomplain db.*]
            eval $frame
            database File db
            analyze 1
            save 1
            switch $how {
                removed { file delete $name }
                emptied { close [open $name w] }
                zeroed {
                    # The same file, as long as before, its records gone.
                    set size [file size $name]
                    set f [open $name r+]
                    fconfigure $f -translation binary
                    puts -nonewline $f [string repeat \0 $size]
                    close $f
                }
            }
            analyze 1
            checkState "$what: the model goes on" [eval $query] $second
            check "$what: the second save" [catch {save 2}] 0
            analyze 1
            checkState "$what: the model goes on after the save" [eval $query] $third

            # The same program, the model rebuilt by its commands.
            wipe
            eval $frame
            check "$what: restore 2 in the same program" [catch {restore 2}] 0
            checkState "$what: the state restored" [eval $query] $second
            analyze 1
            checkState "$what: the analysis goes on from it" [eval $query] $third
            wipe

            # A new program.
            set restored [runInNewProcess "$what: restore 2 in a new program" "
$frame
database File db
if {\[catch {restore 2}\]} { exit 3 }
puts \[$query\]
analyze 1
puts \[$query\]
"]
            set lines [split [string trim $restored] \n]
            checkState "$what: the state restored in a new program" [lindex $lines 0] $second
            checkState "$what: the analysis goes on in the new program" [lindex $lines 1] $third
        }
    }
}
