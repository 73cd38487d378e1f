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

# A bar of EA/L = 100 along x, pinned at node 1, node 2 held in y, under a
# load of 1 along x at node 2 in pattern 1: the model's text.
proc barModel {} {
    return {
    model basic -ndm 2 -ndf 2
    node 1 0 0; node 2 1 0
    fix 1 1 1; fix 2 0 1
    uniaxialMaterial Elastic 1 100
    element truss 1 1 2 1 1
    pattern Plain 1 Linear { load 2 1 0 }
}
}

# A linear static analysis in load steps of 0.5: its text.
proc staticHalfSteps {} {
    return {
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
    integrator LoadControl 0.5
    analysis Static
}
}

# The bar and its analysis: each step moves the end 1 x 0.5 / 100 = 0.005.
proc barScript {} {
    return "[barModel][staticHalfSteps]"
}

# The bytes of a file.
proc bytesOf {name} {
    set f [open $name rb]
    set data [read $f]
    close $f
    return $data
}

# A chain of n bars of EA/L = 100 along x, from node 1, which is pinned, to
# node n + 1, every node held in y, under a unit load along x at node n + 1:
# at load factor f node i + 1 moves i f / 100. The text of the model and of
# its linear static analysis; with a step, load control by it and the
# analysis follow, else the caller gives its own integrator.
proc barChain {n {step {}}} {
    set chain "
    model basic -ndm 2 -ndf 2
    for {set i 0} {\$i <= $n} {incr i} {
        node \[expr {\$i + 1}\] \$i 0
        fix \[expr {\$i + 1}\] \[expr {\$i == 0}\] 1
    }
    uniaxialMaterial Elastic 1 100
    for {set i 1} {\$i <= $n} {incr i} {
        element truss \$i \$i \[expr {\$i + 1}\] 1 1
    }
    pattern Plain 1 Linear {load [expr {$n + 1}] 1 0}
    system ProfileSPD
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Linear
"
    if {$step ne ""} {
        append chain "    integrator LoadControl $step\n    analysis Static\n"
    }
    return $chain
}

# Writes the script into name.tcl in the current directory and starts a new
# program on it, its messages going to name.err; returns the channel that
# reads what the program prints.
proc startNewProcess {name script} {
    set file [file join [pwd] $name.tcl]
    set f [open $file w]
    puts $f $script
    close $f
    return [open |[list [info nameofexecutable] $file 2> [file join [pwd] $name.err]] r]
}
