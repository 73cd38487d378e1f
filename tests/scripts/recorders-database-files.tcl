# A recorder never writes a file of the open database: its records, the
# files of sizes it has yet to write and its lock file are refused to every
# recorder that writes a file, however the name is spelled; and a database
# is refused while a recorder writes one of its files. The saved commit
# stays restorable.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

proc databaseBytes {base} {
    set all {}
    foreach f [lsort [glob $base.*]] {
        lappend all [file tail $f] [bytesOf $f]
    }
    return $all
}

# The bar of persistence-support.tcl, in load steps of 0.5: the end moves
# 0.005 per step.
set bar [barScript]

inScratchDirectory {
    eval $bar
    file mkdir sub
    database File db
    check "first step" [analyze 1] 0
    save 1
    file link -symbolic link.out db.IDs.2
    file link -hard hard.out db.IDs.2
    file link -hard sub/hard.lock db.lock
    set saved [databaseBytes db]

    # Every recorder that writes a file, each on a file of the database
    # under another spelling: records already there, a size not written
    # yet, the lock file, a path through a folder and a link.
    foreach {what command} {
        "node recorder on an ID file" {recorder Node -file db.IDs.2 -node 2 -dof 1 disp}
        "envelope node recorder on a size not yet written" \
            {recorder EnvelopeNode -file db.Mats.4 -node 2 -dof 1 disp}
        "element recorder through ./" {recorder Element -file ./db.Vects.1 -ele 1 force}
        "envelope element recorder through a folder" \
            {recorder EnvelopeElement -file sub/../db.IDs.11 -ele 1 force}
        "pattern recorder on the lock file" {recorder Pattern db.lock 1}
        "drift recorder by the full path" "recorder Drift [file join [pwd] db.Vects.2] 1 2 1 1"
        "node recorder on a link to a record file" {recorder Node -file link.out -node 2 -dof 1 disp}
        "node recorder on a hard link to a record file" \
            {recorder Node -file hard.out -node 2 -dof 1 disp}
        "element recorder on a hard link to the lock file" \
            {recorder Element -file sub/hard.lock -ele 1 force}
        "envelope node recorder on the gate" {recorder EnvelopeNode -file db.gate -node 2 -dof 1 disp}
        "increments on an ID file" {algorithmRecorder increments inc 0 0 100 100 -file db.IDs.4}
    } {
        checkMessage $what $command "is written by the database db"
    }
    check "no refused recorder touched the database" [databaseBytes db] $saved
    # The hard links are the database's files: their bytes are its bytes.
    check "the hard link untouched" [bytesOf hard.out] [bytesOf db.IDs.2]

    # Names beside the database's that it never writes are anyone's.
    foreach name {db.IDs.x db.IDs.02 db.IDs dbx.IDs.2 db.lock2 db.gate2} {
        recorder Node -file $name -node 2 -dof 1 disp
    }
    # A recorder's file under another name is the recorder's.
    file link -hard dbx.twin dbx.IDs.2
    checkMessage "a second recorder on a hard link to a recorder's file" \
        {recorder Node -file dbx.twin -node 2 -dof 1 disp} "is written by another recorder"

    check "second step" [analyze 1] 0
    # One record of one value: 26 characters, a blank and the line end.
    check "the recorders wrote beside the database" [file size dbx.IDs.2] 28
    save 2
    restore 1
    checkNear "commit 1 restores" [nodeDisp 2 1] 0.005
    restore 2
    checkNear "commit 2 restores" [nodeDisp 2 1] 0.01

    # A database whose files a recorder writes is refused; the database
    # open before stays.
    recorder Node -file other.IDs.2 -node 2 -dof 1 disp
    checkMessage "database on a recorder's file" {database File other} \
        "WARNING database File other - file [file join [pwd] other.IDs.2] is written by a recorder"
    check "no file of the refused database" [glob -nocomplain other.*] other.IDs.2
    # ... and so is one whose file a recorder writes under another name.
    recorder Node -file twin.out -node 2 -dof 1 disp
    file link -hard third.Vects.1 twin.out
    checkMessage "database on a hard link to a recorder's file" {database File third} \
        "WARNING database File third - file [file join [pwd] twin.out] is written by a recorder"
    save 3
    restore 3
    checkNear "the earlier database still saves and restores" [nodeDisp 2 1] 0.01
    # Once the recorders are gone the database is taken.
    remove recorders
    database File other
    save 1
    check "the database once refused saves" [file exists other.lock] 1
}
