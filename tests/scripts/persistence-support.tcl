# Helpers of the save and restore scripts: a model is analysed, saved part of
# the way, and then both continued in the same process and restored in a new
# process and continued there; the two must end at the same numbers.

source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# Evaluates the script in a new directory under the system's temporary
# directory, then removes the directory whether the script failed or not.
proc inScratchDirectory {script} {
    set base /tmp
    if {[info exists ::env(TMPDIR)] && [file isdirectory $::env(TMPDIR)]} {
        set base $::env(TMPDIR)
    }
    set dir [file join $base tarvelin-persistence-[pid]-[clock clicks]]
    file mkdir $dir
    set here [pwd]
    cd $dir
    set code [catch {uplevel 1 $script} result options]
    cd $here
    file delete -force $dir
    return -options $options $result
}

# Runs a script in a new program and returns what it printed; a script that
# fails fails the check, with the program's messages.
proc runInNewProcess {what script} {
    lassign [runProgram $script] code out err
    if {$code != 0} {
        error "$what: the program ended with $code:\n$err"
    }
    return $out
}

# The model text is run twice in new processes: once straight through
# (steps1, save, steps2) and once rebuilt, restored and continued for
# steps2. query is a script whose result, a list of numbers, is printed at
# the end of both.
proc checkContinuation {what model steps1 steps2 query} {
    set straight [runInNewProcess "$what, straight through" "
$model
database File saved
$steps1
if {\[catch {save 7}\]} { exit 2 }
$steps2
puts \[$query\]
"]
    set restored [runInNewProcess "$what, restored" "
$model
database File saved
if {\[catch {restore 7}\]} { exit 3 }
$steps2
puts \[$query\]
"]
    # Iterations that start from values read back rather than carried along
    # may differ in the last bits; a state that was not saved differs far
    # more than this.
    check "$what: count of results" [llength $restored] [llength $straight]
    foreach got $restored expected $straight {
        checkNear "$what: continued after a restore in a new process" $got $expected 1e-9
    }
    return $straight
}
