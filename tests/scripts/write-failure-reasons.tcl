# A file that stops taking what is written into it (its device is full)
# fails what writes it with the system's reason of the write that failed:
# every recorder, a printout and the log file, each on /dev/full.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

if {![file exists /dev/full]} {
    return
}

# The bar of persistence-support.tcl, in load steps of 0.5.
set bar [barScript]
# The GSA file serves space models of six dofs a node.
set frame {
    model basic -ndm 3 -ndf 6
    node 1 0 0 0; node 2 0 0 3
    fix 1 1 1 1 1 1 1
    geomTransf Linear 1 1 0 0
    element elasticBeamColumn 1 1 2 0.01 2e8 8e7 1e-4 1e-4 2e-4 1
    pattern Plain 1 Linear { load 2 1 0 0 0 0 0 }
}
append frame [staticHalfSteps]
set full "/dev/full (No space left on device)"

inScratchDirectory {
    foreach {model command who} {
        bar {recorder Node -file /dev/full -node 2 -dof 1 disp} NodeRecorder
        bar {recorder EnvelopeNode -file /dev/full -node 2 -dof 1 disp} EnvelopeNodeRecorder
        bar {recorder Element -file /dev/full -ele 1 force} ElementRecorder
        bar {recorder EnvelopeElement -file /dev/full -ele 1 force} EnvelopeElementRecorder
        bar {} DriftRecorder
        bar {recorder Pattern /dev/full 1} PatternRecorder
        frame {recorder GSA -file /dev/full} GSA_Recorder
    } {
        eval [set $model]
        # Nodes 1 and 2 lie at the same place along y: the drift is taken
        # between node 2 and a fixed node above it.
        if {$who eq "DriftRecorder"} {
            node 3 1 1
            fix 3 1 1
            set command {recorder Drift /dev/full 2 3 1 2}
        }
        # The GSA file fails on its header, which the recorder writes
        # at once; the others on their first record.
        lassign [messagesOf {
            eval $command
            analyze 1
        }] code result text
        check "$who on a full device: the analysis goes on" $code 0
        check "$who on a full device says why ($text)" \
            [regexp "WARNING - ${who}::\\w+\\(\\) - could not write file /dev/full \\(No space left on device\\)" $text] 1
        wipe
    }

    eval $bar
    analyze 1
    checkMessage "print on a full device" {print /dev/full} \
        "print <filename> .. - could not write file: $full"
    checkMessage "print of a node on a full device" {print /dev/full -node 2} \
        "print <filename> .. - could not write file: $full"
    set printed [file join [pwd] printed.txt]
    checkMessage "print to a file that takes it" [list print $printed -node 2] "" 0
    check "the file printed" [expr {[file size $printed] > 0}] 1
    wipe

    # The messages of this script are caught through a log file of their
    # own: the log file on a full device is seen from a new program, once,
    # and between two messages.
    lassign [runProgram {
        logFile /dev/full
        catch {database}
        catch {database}
    }] code out err
    set said "WARNING - StandardStream - could not write the log file $full"
    check "log file on a full device ($err)" [regexp -all -- [string map {( \\( ) \\)} $said] $err] 1
    check "said after the message it lost" \
        [string first "valid types: File\n$said" $err] [string first "valid types: File\n" $err]
}
