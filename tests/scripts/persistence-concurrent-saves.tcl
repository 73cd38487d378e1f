# Several programs saving to one database at the same moment: each save
# holds the database alone, so every save that returned 0 restores as
# exactly the state it saved, and a commit tag saved by several programs
# restores as one of their states whole, never as a mix of them.
source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

# The chain of bars of persistence-support.tcl; program k takes one step of
# load factor k/10, so its end moves n k / 1000 and node i + 1 moves
# i k / 1000. Long enough that a save takes a while and the saves overlap.
set n 3000
set chain [barChain $n]
set query "list \[getTime\] \[nodeDisp 2 1\] \[nodeDisp [expr {$n / 2 + 1}] 1\] \[nodeDisp [expr {$n + 1}] 1\]"

# The state program k saves: its time and three displacements, by hand.
proc expectedState {k} {
    global n
    set f [expr {$k / 10.0}]
    return [list $f [expr {$f / 100.0}] [expr {$n / 2 * $f / 100.0}] [expr {$n * $f / 100.0}]]
}

proc sameState {got expected} {
    if {[llength $got] != [llength $expected]} {
        return 0
    }
    foreach g $got e $expected {
        if {abs($g - $e) > 1e-9 * (1.0 + abs($e))} {
            return 0
        }
    }
    return 1
}

# Starts the savers 1 .. count; saver k saves under the tag [tagOf k]. All
# wait for the file "go" once their analysis is done, so that they save at
# the same moment. Returns each saver's state and whether its save
# returned 0.
proc runSavers {count tagOf} {
    global chain query
    file delete -force go
    set chans {}
    for {set k 1} {$k <= $count} {incr k} {
        lappend chans [startNewProcess saver$k "
fconfigure stdout -buffering line
$chain
integrator LoadControl [expr {$k / 10.0}]
analysis Static
database File db
analyze 1
puts ready
while {!\[file exists go\]} { after 2 }
if {\[catch {save [apply $tagOf $k]}\]} { puts failed } else { puts saved }
puts \"state \[$query\]\"
"]
    }
    foreach chan $chans {
        gets $chan line
        if {$line ne "ready"} {
            error "a saver did not start: $line"
        }
    }
    close [open go w]
    set results {}
    foreach chan $chans {
        set saved 0
        set state {}
        while {[gets $chan line] >= 0} {
            switch -- [lindex $line 0] {
                saved { set saved 1 }
                state { set state [lrange $line 1 end] }
            }
        }
        close $chan
        lappend results [list $saved $state]
    }
    return $results
}

proc restoreInNewProcess {tag} {
    global chain query
    return [string trim [runInNewProcess "restore $tag" "
$chain
integrator LoadControl 0.1
analysis Static
database File db
if {\[catch {restore $tag}\]} { puts refused; exit 0 }
puts \[$query\]
"]]
}

inScratchDirectory {
    set savers 4
    foreach trial {1 2 3} {
        # Each saver its own tag: every save returns 0 and restores as
        # exactly its own state.
        file delete {*}[glob -nocomplain db.*]
        set results [runSavers $savers {k {return $k}}]
        for {set k 1} {$k <= $savers} {incr k} {
            lassign [lindex $results [expr {$k - 1}]] saved state
            check "trial $trial, saver $k of its own tag: the save returned 0" $saved 1
            check "trial $trial, saver $k: the state it saved" [sameState $state [expectedState $k]] 1
            set restored [restoreInNewProcess $k]
            check "trial $trial, tag $k restores as saver $k's state ($restored)" \
                [sameState $restored [expectedState $k]] 1
        }

        # All savers one tag: the tag restores as the state of one of the
        # saves that returned 0.
        file delete {*}[glob -nocomplain db.*]
        set results [runSavers $savers {k {return 1}}]
        set candidates {}
        for {set k 1} {$k <= $savers} {incr k} {
            lassign [lindex $results [expr {$k - 1}]] saved
            if {$saved} {
                lappend candidates [expectedState $k]
            }
        }
        check "trial $trial, one tag: some save returned 0" [expr {[llength $candidates] > 0}] 1
        set restored [restoreInNewProcess 1]
        set whole 0
        foreach candidate $candidates {
            if {[sameState $restored $candidate]} {
                set whole 1
            }
        }
        check "trial $trial, one tag restores as one save's state whole ($restored)" $whole 1
    }
}
