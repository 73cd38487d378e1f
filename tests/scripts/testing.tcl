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
            # exec adds its own line on a non-zero status.
            regsub {\n?child process exited abnormally$} $out {} out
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

# Evaluates the script in the caller's scope and returns {code result
# messages}: messages is what the program wrote on its message stream
# meanwhile, caught through the stream's log file.
proc messagesOf {script} {
    set file [file join [pwd] messages-[pid].log]
    logFile $file
    set code [catch {uplevel 1 $script} result]
    set f [open $file]
    set text [read $f]
    close $f
    return [list $code $result $text]
}

# Checks that the script fails (or succeeds, with wantCode 0) and that its
# messages contain the expected text.
proc checkMessage {what script expected {wantCode 1}} {
    lassign [uplevel 1 [list messagesOf $script]] code result text
    if {$code != $wantCode} {
        error "$what: return code $code, expected $wantCode (result \"$result\", messages \"$text\")"
    }
    if {$expected ne "" && [string first $expected $text] < 0} {
        error "$what: messages \"$text\" do not contain \"$expected\""
    }
}

# What `print <file> args...` writes, as text.
proc printed {args} {
    set file [file join [pwd] printed-[pid].txt]
    file delete $file
    print $file {*}$args
    set f [open $file]
    set text [read $f]
    close $f
    file delete $file
    return $text
}

# 1 when the text contains the part, else 0.
proc contains {text part} {
    return [expr {[string first $part $text] >= 0}]
}

# The lines of the messages that name words a command was given and did not
# read.
proc ignoredLines {text} {
    return [regexp -all -inline -line {^WARNING .* ignored; .*$} $text]
}

# The script succeeds and its messages hold exactly one warning of ignored
# words, which begins with `expected`.
proc checkIgnored {what script expected} {
    lassign [uplevel 1 [list messagesOf $script]] code result text
    if {$code != 0} {
        error "$what: failed with \"$result\", messages \"$text\""
    }
    set lines [ignoredLines $text]
    if {[llength $lines] != 1} {
        error "$what: [llength $lines] warnings of ignored words in \"$text\""
    }
    if {[string first $expected [lindex $lines 0]] != 0} {
        error "$what: warning \"[lindex $lines 0]\", expected it to begin with \"$expected\""
    }
}

# The script succeeds and warns of no ignored word.
proc checkNothingIgnored {what script} {
    lassign [uplevel 1 [list messagesOf $script]] code result text
    if {$code != 0} {
        error "$what: failed with \"$result\", messages \"$text\""
    }
    if {[llength [ignoredLines $text]] != 0} {
        error "$what: warns of ignored words: \"$text\""
    }
}
