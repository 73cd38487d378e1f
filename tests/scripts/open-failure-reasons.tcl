# A refusal that comes from a file that could not be opened names the
# system's reason: a missing folder, a path through a regular file (which
# no one, root included, can create a file under), and a process that has
# run out of file descriptors.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

set bar [barScript]

inScratchDirectory {
    eval $bar
    set f [open plain.txt w]
    close $f
    set missing " (No such file or directory)"
    set notFolder " (Not a directory)"
    foreach {what command message} [list \
        "node recorder in a missing folder" \
            {recorder Node -file nofolder/n.out -node 2 -dof 1 disp} \
            "could not open file nofolder/n.out$missing" \
        "element recorder under a regular file" \
            {recorder Element -file plain.txt/e.out -ele 1 force} \
            "could not open file plain.txt/e.out$notFolder" \
        "envelope recorder under a regular file" \
            {recorder EnvelopeNode -file plain.txt/v.out -node 2 -dof 1 disp} \
            "could not open file plain.txt/v.out$notFolder" \
        "pattern recorder in a missing folder" {recorder Pattern nofolder/p.out 1} \
            "could not open file nofolder/p.out$missing" \
        "print to a file under a regular file" {print plain.txt/model.txt} \
            "failed to open file: plain.txt/model.txt$notFolder" \
        "time series file in a missing folder" \
            {pattern Plain 2 "Series -filePath nofolder/values.txt -dt 0.1" {}} \
            "could not open file nofolder/values.txt$missing" \
    ] {
        checkMessage $what $command $message
    }
    # The messages of this script are caught through a log file of their
    # own: the log file's refusal is seen from a new program.
    lassign [runProgram {catch {logFile nofolder/log.txt}}] code out err
    check "log file in a missing folder" [expr {[string first \
        "WARNING logFile nofolder/log.txt failed to set the file$missing" $err] >= 0}] 1
    database File plain.txt/db
    checkMessage "save under a regular file" {save 1} \
        "FileDatastore::commitState() - could not open the lock file plain.txt/db.lock$notFolder"
    checkMessage "restore under a regular file" {restore 1} \
        "WARNING - database failed to restoreState"

    # Out of file descriptors: a program whose limit is low opens files
    # until none is left, then asks for a recorder, a save that needs a new
    # file, a printout and a log file.
    set child [file join [pwd] child.tcl]
    set f [open $child w]
    puts $f $bar
    puts $f {
        database File db
        analyze 1
        save 1
        set channels {}
        while {![catch {open /dev/null r} channel]} {
            lappend channels $channel
        }
        catch {recorder Node -file n.out -node 2 -dof 1 disp}
        catch {recorder EnvelopeElement -file e.out -ele 1 force}
        # Four nodes: the node list is an ID of 8, a file of a new size.
        node 3 2 0
        node 4 3 0
        if {![catch {save 2}]} { puts "saved without a file" }
        catch {print model.txt}
        catch {logFile log.txt}
        foreach channel $channels {
            close $channel
        }
        puts done
    }
    close $f
    set program [info nameofexecutable]
    # The sanitizers check some pointers through a pipe of their own, which
    # a process without descriptors cannot make: under them the program is
    # not run out of descriptors.
    if {![catch {exec ldd $program} libraries] && [string first libubsan $libraries] >= 0} {
        return
    }
    set out [exec sh -c "ulimit -n 40 && exec '$program' '$child'" 2> child.err]
    check "the program ran out of descriptors and went on" [lindex $out end] done
    check "the save that needed a new file failed" [string first "saved without" $out] -1
    set f [open child.err]
    set err [read $f]
    close $f
    set tooMany " (Too many open files)"
    foreach expected [list \
        "NodeRecorder::NodeRecorder() - could not open file n.out$tooMany" \
        "EnvelopeElementRecorder::EnvelopeElementRecorder() - could not open file e.out$tooMany" \
        "FileDatastore::openFile() - could not open file db.IDs.8$tooMany" \
        "failed to open file: model.txt$tooMany" \
        "WARNING logFile log.txt failed to set the file$tooMany" \
    ] {
        check "out of descriptors: \"$expected\" in the messages" \
            [expr {[string first $expected $err] >= 0}] 1
    }
}
