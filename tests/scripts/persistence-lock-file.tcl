# The lock file keeps the largest database tag that the database's programs
# handed out. One whose value cannot be right (the largest int, which
# leaves no tag to hand out, a negative one, or bytes that are no tag) is
# not taken: new tags follow the largest tag of the records, the program
# says so once, and the lock file is written again.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

# The bar of persistence-support.tcl, in load steps of 0.5: the end moves
# 0.005 per step.
set bar [barScript]

# The largest database tag of the records of every file of the database:
# an ID file of n integers has records of 8 + 4 n bytes, the others of
# 8 + 8 n, each beginning with its database tag.
proc largestRecordTag {base} {
    set largest 0
    foreach name [glob $base.IDs.* $base.Vects.* $base.Mats.*] {
        regexp {\.(IDs|Vects|Mats)\.(\d+)$} $name -> kind n
        set length [expr {8 + ($kind eq "IDs" ? 4 : 8) * $n}]
        set data [bytesOf $name]
        for {set at 0} {$at + $length <= [string length $data]} {incr at $length} {
            binary scan $data @${at}i tag
            set largest [expr {max($largest, $tag)}]
        }
    }
    return $largest
}

proc count {text part} {
    return [regexp -all -- [string map {. \\.} $part] $text]
}

inScratchDirectory {
    foreach {what bytes} [list \
        "the largest int" [binary format i 2147483647] \
        "the largest int with its check" [binary format ii 2147483647 -2147483648] \
        "a negative tag" [binary format i -5] \
        "a tag whose check is wrong" [binary format ii 3 3] \
        "text" "not a tag\n" \
        "three bytes" "abc"] {
        file delete {*}[glob -nocomplain db.*]
        # Commit 1 by a first program, then the lock file damaged.
        runInNewProcess "$what: the first save" "$bar\ndatabase File db\nanalyze 1\nsave 1\n"
        set f [open db.lock wb]
        puts -nonewline $f $bytes
        close $f

        # A new program draws the tags of its model afresh.
        lassign [runProgram "
$bar
database File db
analyze 2
if {\[catch {save 2}\]} { puts refused }
"] code out err
        check "$what: the second save" [list $code [string trim $out]] {0 {}}
        check "$what: said once ($err)" \
            [count $err "which cannot be the largest database tag of db"] 1
        check "$what: no tag went short" [count $err "no database tag is left"] 0

        binary scan [bytesOf db.lock] ii tag check
        check "$what: the lock file holds a tag and its check" \
            [list [file size db.lock] $check] [list 8 [expr {~$tag}]]
        check "$what: the tag follows the records'" [expr {$tag >= [largestRecordTag db]}] 1
        check "$what: a tag far from the end of the range" [expr {$tag < 1000}] 1

        set restored [runInNewProcess "$what: restores" "
$bar
database File db
restore 2
puts \[nodeDisp 2 1\]
restore 1
puts \[nodeDisp 2 1\]
"]
        lassign $restored second first
        checkNear "$what: commit 2 restores" $second 0.01
        checkNear "$what: commit 1 restores" $first 0.005

        # Once written again the mark is taken without a word.
        lassign [runProgram "
$bar
database File db
analyze 3
save 3
"] code out err
        check "$what: a third save" $code 0
        check "$what: nothing said of the lock file" \
            [count $err "which cannot be the largest database tag"] 0
    }
}
