# The element, envelope, pattern, drift and GSA recorders write the numbers
# that statics gives for bars, springs and a cantilever, in the layouts of
# their files; recorders that cannot work fail their command, and one whose
# element or node leaves the model marks the gap instead of reading it.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

proc readFile {name} {
    set f [open $name]
    set text [read $f]
    close $f
    return $text
}

proc writeText {name text} {
    set f [open $name w]
    puts -nonewline $f $text
    close $f
}

proc fileLines {name} {
    return [split [string trimright [readFile $name] "\n"] "\n"]
}

# Checks each number of a line of numbers against the expected list.
proc checkNumbers {what line expected {tol 1e-9}} {
    check "$what: count of values in \"$line\"" [llength $line] [llength $expected]
    foreach got $line want $expected {
        checkNear $what $got $want $tol
    }
}

set linearStatic {
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
}

inScratchDirectory {
    # Two bars of EA/L = 29000 * 10 / 100 = 2900 under 100 at their free ends,
    # loaded in ten steps of 0.1: at step k the axial force is 10 k and the
    # tip moves 100 / 2900 = 0.0344828 at full load. One is a truss, the other
    # an elastic beam-column, whose global end forces are -10 k and +10 k.
    model basic -ndm 2 -ndf 3
    node 1 0 0; node 2 100 0; node 3 0 10; node 4 100 10
    fix 1 1 1 1; fix 2 0 1 1; fix 3 1 1 1; fix 4 0 1 1
    uniaxialMaterial Elastic 1 29000
    element truss 1 1 2 10 1
    geomTransf Linear 1
    element elasticBeamColumn 2 3 4 10 29000 100 1
    pattern Plain 1 Linear { load 2 100 0 0; load 4 100 0 0 }
    recorder Element -file truss.out -time -ele 1 force
    recorder Element 2 -file beam.out globalForce
    recorder EnvelopeElement -file envelope.out -ele 2 globalForce
    recorder Element -file both.out -ele 1 2 -dT 0.45 force
    recorder Pattern pattern.out -time 1
    recorder Pattern factor.out 1
    eval $linearStatic
    integrator LoadControl 0.1
    analysis Static
    check "ten steps" [analyze 10] 0
    checkNear "truss tip at full load" [nodeDisp 2 1] 0.0344828 1e-5
    checkNear "beam tip at full load" [nodeDisp 4 1] 0.0344828 1e-5

    # A double response: the time, a blank, the value and its blank, two
    # blanks after the element, a blank and the line end.
    set lines [fileLines truss.out]
    check "truss records" [llength $lines] 10
    check "layout of a record" [lindex $lines 0] "0.1 10    "
    for {set k 1} {$k <= 10} {incr k} {
        checkNumbers "truss force at step $k" [lindex $lines [expr {$k - 1}]] \
            [list [expr {0.1 * $k}] [expr {10.0 * $k}]]
    }
    set lines [fileLines beam.out]
    check "beam records" [llength $lines] 10
    for {set k 1} {$k <= 10} {incr k} {
        set f [expr {10.0 * $k}]
        checkNumbers "beam globalForce at step $k" [lindex $lines [expr {$k - 1}]] \
            [list [expr {-$f}] 0 0 $f 0 0]
    }

    # Minimum, maximum and largest magnitude of each of the six values.
    set lines [fileLines envelope.out]
    check "envelope rows" [llength $lines] 3
    checkNumbers "envelope minima" [lindex $lines 0] {-100 0 0 10 0 0}
    checkNumbers "envelope maxima" [lindex $lines 1] {-10 0 0 100 0 0}
    checkNumbers "envelope largest magnitudes" [lindex $lines 2] {100 0 0 100 0 0}

    # With an interval of 0.45 the commits at 0.1, 0.6 and later 0.6 + 0.45
    # are recorded; both elements' forces follow each other on one line.
    set lines [fileLines both.out]
    check "records at the interval" [llength $lines] 2
    checkNumbers "both forces at 0.1" [lindex $lines 0] {10 -10 0 0 10 0 0}
    checkNumbers "both forces at 0.6" [lindex $lines 1] {60 -60 0 0 60 0 0}

    set lines [fileLines pattern.out]
    check "pattern records" [llength $lines] 10
    check "layout of a pattern record" [lindex $lines 2] "0.3 0.3 "
    check "pattern factor without time" [lindex [fileLines factor.out] 9] "1 "

    # The pattern removed, the factor is 0; the element removed, its record
    # is marked and the other recorders go on.
    remove loadPattern 1
    remove element 1
    fix 2 1 0 0
    lassign [messagesOf {analyze 1}] code result text
    check "analysis after the removals" $code 0
    check "removed element said" \
        [contains $text "element 1 is no longer in the Domain"] 1
    check "pattern gone" [lindex [fileLines pattern.out] end] "1.1 0 "
    set last [lindex [fileLines truss.out] end]
    check "removed element marked" [lindex $last 1] nan
    check "no values after the mark" [llength $last] 2
    wipe

    # The storey drift of two nodes 3 apart that move 0.01 and 0.04 sideways
    # (springs of 100 under 1 and 4) is 0.03 / 3 = 0.01. Nodes at one height
    # have no drift: refused rather than recorded as zeros, their file left
    # untouched; so are dofs and directions below 1, down to the smallest
    # integer.
    model basic -ndm 2 -ndf 2
    node 1 0 0; node 2 0 3; node 11 0 0; node 12 0 3; node 13 5 3
    fix 1 0 1; fix 2 0 1; fix 11 1 1; fix 12 1 1; fix 13 1 1
    uniaxialMaterial Elastic 1 100
    element zeroLength 1 11 1 -mat 1 -dir 1
    element zeroLength 2 12 2 -mat 1 -dir 1
    pattern Plain 1 Linear { load 1 1 0; load 2 4 0 }
    recorder Drift drift.out 1 2 1 2
    recorder Drift timed.out -time 1 2 1 2
    writeText level.out "from before\n"
    checkMessage "nodes at one height" {recorder Drift level.out 12 13 1 2} \
        "DriftRecorder::DriftRecorder-- Nodal projection has zero component along chosen direction"
    checkMessage "nodes at one place" {recorder Drift level.out 11 1 1 1} \
        "nodes 11 and 1 lie at the same place along direction 1: their drift is not defined"
    foreach {dof dirn bad} {0 2 "dof 0" -2147483648 2 "dof -2147483648"
                            1 -2147483648 "perpDirn -2147483648" 1 0 "perpDirn 0"} {
        checkMessage "drift $bad" [list recorder Drift level.out 1 2 $dof $dirn] \
            "WARNING recorder Drift - $bad is below 1"
    }
    checkMessage "drift dof beyond the nodes" {recorder Drift level.out 1 2 2147483647 2} \
        "dof 2147483647 is not a dof of the nodes"
    check "refused drift file untouched" [fileLines level.out] {{from before}}
    eval $linearStatic
    integrator LoadControl 1.0
    analysis Static
    check "one step" [analyze 1] 0
    checkNear "node 1" [nodeDisp 1 1] 0.01
    checkNear "node 2" [nodeDisp 2 1] 0.04
    checkNumbers "drift" [lindex [fileLines drift.out] 0] {0.01}
    checkNumbers "drift with time" [lindex [fileLines timed.out] 0] {1 0.01}

    # A node that leaves the model is written as nan, never read.
    remove loadPattern 1
    remove element 1
    remove sp 0
    remove node 1
    lassign [messagesOf {analyze 1}] code result text
    check "drift node removed" [lindex [fileLines drift.out] end] nan
    check "drift node removal said" [contains $text "node 1 is no longer in the Domain"] 1
    wipe

    # A cantilever column of length 3 (E 29000, I 50 about the bending axis)
    # with a beam on top, pushed by 1 at its top in three steps of 0.5: the
    # top moves P L^3 / 3 E I and turns P L^2 / 2 E I; the base moment is P L.
    model basic -ndm 3 -ndf 6
    node 1 0 0 0; node 2 0 0 3; node 3 4 0 3
    fix 1 1 0 1 0 0 0
    fix 3 0 1 0 0 0 0
    fix 1 0 1 0 1 1 1
    geomTransf Linear 1 0 1 0
    element elasticBeamColumn 1 1 2 10 29000 11000 100 100 50 1
    element elasticBeamColumn 2 2 3 10 29000 11000 100 100 50 1
    pattern Plain 1 Linear { load 2 1 0 0 0 0 0 }
    recorder GSA -file frame.gsa -title2 Portal -Length m
    recorder GSA -file spaced.gsa -dT 0.9
    eval $linearStatic
    integrator LoadControl 0.5
    analysis Static
    check "three steps" [analyze 3] 0
    # The destruction of the recorder ends the file.
    wipe
    set lines [fileLines frame.gsa]
    check "title record" [lindex $lines 0] "TITLE\tNo Title\tPortal\tBLANK\t0000\tANOTHER"
    check "length unit" [lindex $lines 1] "UNIT_DATA\tLENGTH\tm"
    check "first node" [lindex $lines 2] "NODE\t1\t0\t0\t0"
    # Two constraints on node 1 give one record of all six flags.
    check "constraints of node 1" [lindex $lines 5] "SPC\t1\t0\t1\t1\t1\t1\t1\t1"
    check "constraints of node 3" [lindex $lines 6] "SPC\t3\t0\t0\t1\t0\t0\t0\t0"
    check "element record" [lindex $lines 7] "EL_BEAM\t1\t0\t0\t1\t2\t0\t0.0000000"
    check "end" [lindex $lines end] END
    set case3 [lsearch -exact $lines \
        "ANAL_CASE\t3\tStep3\tL3\tGSS\tSTATIC\tPOST\t3\ttarvelin\t20030204165318\t0"]
    check "third case" [expr {$case3 > 0}] 1
    check "results heading" [lrange $lines [expr {$case3 + 1}] [expr {$case3 + 3}]] \
        [list ! "!RESULTS FOR ANALYSIS CASE\t3" !]
    set disp [split [lindex $lines [expr {$case3 + 6}]] "\t"]
    check "top node record" [lrange $disp 0 2] {DISP 2 3}
    checkNear "top moves P L^3 / 3 E I" [lindex $disp 3] \
        [expr {1.5 * 27.0 / (3 * 29000 * 50)}] 1e-5
    set rotn [split [lindex $lines [expr {$case3 + 7}]] "\t"]
    checkNear "top turns P L^2 / 2 E I" [lindex $rotn 4] [expr {1.5 * 9.0 / (2 * 29000 * 50)}] 1e-5
    set moment [split [lindex $lines [expr {$case3 + 12}]] "\t"]
    check "base moment record" [lrange $moment 0 3] {MOMENT 1 3 0}
    checkNear "base moment P L" [lindex $moment 5] -4.5 1e-5
    # Commits skipped by the interval take no case number.
    set cases [lsearch -all -inline -glob [fileLines spaced.gsa] ANAL_CASE*]
    check "cases at the interval" [llength $cases] 2
    check "second case numbered 2" [lindex [split [lindex $cases 1] "\t"] 1] 2

    # Wrong input fails the command with its message and creates nothing.
    model basic -ndm 2 -ndf 3
    node 1 0 0; node 2 1 0
    uniaxialMaterial Elastic 1 1
    element truss 1 1 2 1 1
    foreach {what command message} {
        "too few words" {recorder Element force}
        "WARNING recorder Element eleID1? eleID2? ...  <-time> <-file fileName?> parameters"
        "-ele last" {recorder Element -file a.out -ele}
        "WARNING recorder Element .. -ele tag1? .. - no ele tags specified"
        "short range" {recorder Element -file a.out -eleRange 1}
        "WARNING recorder Element .. -eleRange start? end?  .. - no ele tags specified"
        "bad range start" {recorder Element -file a.out -eleRange x 2 force}
        "WARNING recorder Element -eleRange start? end? - invalid start x"
        "missing region" {recorder Element -file a.out -region 7 force}
        "WARNING recorder Element -region 7 - region does not exist"
        "no response word" {recorder Element -file a.out -ele 1}
        "WARNING could not add to domain - recorder Element"
        "file that cannot be opened" {recorder Element -file no/such/dir/a.out -ele 1 force}
        "could not open file no/such/dir/a.out"
        "pattern without its tag" {recorder Pattern p.out -time}
        "WARNING recorder Pattern filename? <startFlag> patternTag?"
        "drift without its direction" {recorder Drift d.out 1 2 1}
        "WARNING recorder Drift filename? <startFlag> node1? node2? dof? perpDirn?"
        "drift of a missing node" {recorder Drift d.out 1 9 1 2}
        "WARNING could not add to domain - recorder Drift"
        "drift file that cannot be opened" {recorder Drift no/such/dir/d.out 1 2 1 1}
        "could not open file no/such/dir/d.out"
        "GSA alone" {recorder GSA}
        "2WARNING recorder GSA -file fileName? -dT deltaT? - not enough arguments"
        "GSA of a plane model" {recorder GSA -file plane.gsa}
        "node: 1 has invalid number of coordinates, expecting: 3 got: 2"
        "envelope without a file" {recorder EnvelopeElement -ele 1 force}
        "WARNING could not add to domain - recorder EnvelopeElement"
    } {
        checkMessage $what $command $message
    }
    check "nothing written for a refused GSA recorder" [file exists plane.gsa] 0
    # A missing element is reported; the recorder works for the others.
    checkMessage "missing element" {recorder Element -file some.out -ele 1 5 force} \
        "WARNING ElementRecorder::ElementRecorder() - no element with tag: 5 exists in Domain" 0
    # A recorder that could record nothing but the time is refused with the
    # cause, and its file is not touched: every element missing, a response
    # word or a section no element has, a model without elements yet.
    section Elastic 3 29000 10 100
    geomTransf Linear 1
    element nonlinearBeamColumn 3 1 2 3 3 1
    writeText kept.out "from before\n"
    foreach type {Element EnvelopeElement} {
        foreach {what command message} {
            "only missing elements" {-ele 5 6 force}
            "none of its elements is in the Domain: define the recorder after its elements"
            "a wide range of missing elements" {-eleRange 100 2000000 force}
            "none of its elements is in the Domain"
            "unknown response" {-ele 1 3 forse}
            "the response 'forse' is known to none of its elements"
            "missing section" {-ele 3 section 9 force}
            "the response 'section 9 force' is known to none of its elements"
            "section of an element without sections" {-ele 1 section 1 force}
            "the response 'section 1 force' is known to none of its elements"
        } {
            checkMessage "$type: $what" "recorder $type -file kept.out $command" \
                "WARNING recorder $type - $message"
        }
    }
    check "file of refused recorders untouched" [fileLines kept.out] {{from before}}
    # Some of the elements knowing the response is enough: the others are
    # skipped, as the elements that are missing.
    checkMessage "section of one element of two" \
        {recorder Element -file sections.out -ele 1 3 section 1 force} "" 0
    remove element 3
    # An envelope file left by an earlier run is emptied when the recorder
    # is made, so a run that fails before its first record leaves no old
    # values behind.
    writeText envelope.out "-1 -2\n3 4\n3 4\n"
    writeText node-envelope.out "-1\n1\n1\n"
    recorder EnvelopeElement -file envelope.out -ele 1 force
    recorder EnvelopeNode -file node-envelope.out -node 2 -dof 1 disp
    check "old element envelope gone" [file size envelope.out] 0
    check "old node envelope gone" [file size node-envelope.out] 0

    # Two recorders on one file would empty each other's lines.
    checkMessage "file of another recorder" {recorder Element -file some.out -ele 1 force} \
        "is written by another recorder"
    # The model stays usable after the refusals.
    fix 1 1 1 1; fix 2 0 1 1
    pattern Plain 1 Linear { load 2 1 0 0 }
    eval $linearStatic
    integrator LoadControl 1.0
    analysis Static
    check "analysis after refused recorders" [analyze 1] 0
    checkNumbers "the recorder that was made" [lindex [fileLines some.out] 0] {1}
    # The bar carries the whole load of 1 in its one step.
    checkNumbers "the envelope of the run" [join [fileLines envelope.out]] {1 1 1}
    wipe

    # Before any element exists there is nothing an element recorder could
    # ever record: the elements are looked up when it is made.
    model basic -ndm 2 -ndf 2
    node 1 0 0; node 2 1 0
    checkMessage "element recorder before the elements" \
        {recorder Element -file early.out force} \
        "WARNING recorder Element - the Domain has no elements to record: define the recorder"
    checkMessage "named element before it exists" {recorder Element -file early.out -ele 1 force} \
        "the Domain has no elements to record"
    check "nothing written for them" [file exists early.out] 0
    wipe
}
