# Stored files are input: a saved model with one damaged word is refused
# with a message, whether the restore refreshes the model in place or
# rebuilds it, and the model stays as it was and goes on analysing. Each
# case below once ended the program, overran an array or was accepted and
# ended the next analysis.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

# A spring and a fiber section between two nodes, a beam to a third one
# that a constraint ties to the second, and a load on it.
set model {
    model basic -ndm 2 -ndf 3
    node 1 0 0; node 2 0 0; node 3 1 0
    fix 1 1 1 1; fix 3 0 1 1
    uniaxialMaterial Steel01 1 60 29000 0.02
    section Fiber 1 { patch rect 1 2 2 -1 -1 1 1 }
    element zeroLength 1 1 2 -mat 1 -dir 1
    element zeroLengthSection 2 1 2 1
    geomTransf Linear 1
    element elasticBeamColumn 3 2 3 10 29000 100 1
    equalDOF 2 3 1
    pattern Plain 1 Linear { load 3 1 0 0 }
}
set analysis {
    system BandGeneral
    numberer Plain
    constraints Transformation
    test NormDispIncr 1e-10 20
    algorithm Newton
    integrator LoadControl 1
    analysis Static
}

# The records of the ID file of n integers: {offset dbTag payload} each.
proc idRecords {n} {
    set f [open db.IDs.$n rb]
    set data [read $f]
    close $f
    set length [expr {8 + 4 * $n}]
    set records {}
    for {set at 0} {$at + $length <= [string length $data]} {incr at $length} {
        binary scan [string range $data $at [expr {$at + $length - 1}]] iii${n} dbTag commit payload
        lappend records [list $at $dbTag $payload]
    }
    return $records
}

# Sets integer `index` of the first record of db.IDs.n for which `match`
# (an expression of dbTag and payload) holds.
proc damage {n match index value} {
    foreach record [idRecords $n] {
        lassign $record at dbTag payload
        if {[expr $match]} {
            set f [open db.IDs.$n r+b]
            seek $f [expr {$at + 8 + 4 * $index}]
            puts -nonewline $f [binary format i $value]
            close $f
            return
        }
    }
    error "no record of db.IDs.$n matches $match"
}

proc putBack {} {
    foreach file [glob pristine/db.*] {
        file copy -force $file .
    }
}

proc state {} {
    return [list [nodeDisp 2 1] [nodeDisp 3 1] [getTime]]
}

# what, the ID file, the record, the integer and its damaged value, and the
# message the restore must give.
set cases {
    {"a node's dof count" 14 {[lindex $payload 0] == 2} 1 2147483647
        "Node::recvSelf() - the saved node 2 is damaged"}
    {"the model's element count" 11 {$dbTag == 0} 2 2147483647
        "Domain::recv - the saved model is damaged: it counts 2147483647"}
    {"a spring's direction" 3 {[lindex $payload 1] == 5} 2 -1
        "ZeroLength::recvSelf -- the saved direction -1 is damaged"}
    {"a spring's dimension" 7 {[lindex $payload 0] == 1} 1 0
        "Domain::addElement - element 1 cannot be built on its nodes"}
    {"a section's fiber count" 3 {[lindex $payload 1] == 4} 1 2147483647
        "FiberSection2d::recvSelf - failed to recv material data"}
    {"a constrained dof" 1 {[lindex $payload 0] == 0} 0 7
        "MP_Constraint with tag 0 does not fit the dofs of nodes 3 and 2"}
    {"a pattern's change stamp" 11 {$dbTag != 0} 0 2147483647
        "LoadPattern::recvSelf - the saved pattern 1 is damaged"}
    {"the model's change stamp" 11 {$dbTag == 0} 0 -2147483648
        "Domain::recv - the saved model is damaged: its change stamp is -2147483648"}
}

inScratchDirectory {
    eval $model
    eval $analysis
    check "the model analyses" [analyze 2] 0
    database File db
    save 1
    file mkdir pristine
    foreach file [glob db.*] {
        file copy $file pristine
    }

    foreach case $cases {
        lassign $case what n match index value expected
        # The model in memory is the one saved: the restore refreshes it in
        # place.
        putBack
        damage $n $match $index $value
        database File db
        set before [state]
        checkMessage "$what, in place" {restore 1} $expected
        check "$what, in place: the model as it was" [state] $before
        check "$what, in place: the model analyses" [analyze 1] 0

        # A model built again by the same commands never had the saved
        # database tags: the restore rebuilds the model.
        wipe
        eval $model
        eval $analysis
        check "$what, rebuilt: a new model analyses" [analyze 1] 0
        database File db
        set before [state]
        checkMessage "$what, rebuilt" {restore 1} $expected
        check "$what, rebuilt: the model as it was" [state] $before
        check "$what, rebuilt: the model analyses" [analyze 1] 0

        # The undamaged files give back the saved model for the next case.
        wipe
        putBack
        database File db
        restore 1
        eval $analysis
    }
    wipe
}
