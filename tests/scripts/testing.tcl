# Small helpers shared by the script tests: each failed check raises an error,
# so the script (and the test) fails.

proc check {what got expected} {
    if {$got ne $expected} {
        error "$what: got \"$got\", expected \"$expected\""
    }
}

proc checkNear {what got expected {tol 1e-10}} {
    if {![string is double -strict $got]} {
        error "$what: got \"$got\", not a number"
    }
    set scale [expr {max(1.0, abs($expected))}]
    if {abs($got - $expected) > $tol * $scale} {
        error "$what: got $got, expected $expected (tolerance $tol)"
    }
}

# Runs the program on a script text given on standard input and returns
# {exitCode stdout stderr}.
proc runProgram {args} {
    set input [lindex $args end]
    set words [lrange $args 0 end-1]
    set errFile [file join [pwd] run-[pid]-[clock clicks].err]
    set code 0
    if {[catch {exec [info nameofexecutable] {*}$words << $input 2> $errFile} out opts]} {
        set details [dict get $opts -errorcode]
        if {[lindex $details 0] eq "CHILDSTATUS"} {
            set code [lindex $details 2]
        } else {
            set code -1
        }
    }
    set f [open $errFile]
    set err [read $f]
    close $f
    file delete $errFile
    return [list $code $out $err]
}
