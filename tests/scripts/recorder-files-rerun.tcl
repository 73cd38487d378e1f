# A script run again over the files of its last run makes its recorders,
# and opens its database beside them, in about the time a first run takes:
# a file that exists is compared with the claimed files and the database's
# files by its identity only when it has other names (hard links). Looked
# at every claimed file for each recorder, and at every entry of the
# folder for each claimed file when the database opened, 3000 recorders
# took some thirty times as long the second time, and the database seconds
# to open: the time grew with the square of the recorders.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

set count 3000

proc makeRecorders {count} {
    model basic -ndm 1 -ndf 1
    for {set i 1} {$i <= $count} {incr i} { node $i 0.0 }
    set start [clock microseconds]
    for {set i 1} {$i <= $count} {incr i} {
        recorder Node -file r$i.out -node $i -dof 1 disp
    }
    return [expr {[clock microseconds] - $start}]
}

inScratchDirectory {
    # The first run makes the files; the second finds them there.
    set first [makeRecorders $count]
    wipe
    set again [makeRecorders $count]
    set start [clock microseconds]
    database File db
    set opening [expr {[clock microseconds] - $start}]

    # Ratios of one run to another, with a quarter of a second of room for
    # a machine that is busy in between.
    set room 250000
    if {$again > 4 * $first + $room} {
        error "recorders on the files of a last run took $again us, a first run $first us"
    }
    if {$opening > $first + $room} {
        error "the database beside $count recorders took $opening us to open,\
            the recorders themselves $first us"
    }

    # The guard still holds: a second recorder on a file, and a database
    # whose files a recorder writes, are refused.
    if {![catch {recorder Node -file ./r1.out -node 1 -dof 1 disp}]} {
        error "a second recorder on r1.out was accepted"
    }
    file link -hard other.IDs.2 r2.out
    if {![catch {database File other}]} {
        error "a database whose file a recorder writes under another name was accepted"
    }
}
puts "recorder-files-rerun passed"
