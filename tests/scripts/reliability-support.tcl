# Helpers of the reliability scripts. The reliability commands write their
# results and log files to the current directory, so each script runs in a
# fresh temporary directory of its own.

source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# Evaluates the script at the global level in a new directory under the
# system's temporary directory, then removes the directory, whether the
# script failed or not; a failure goes on to fail the test.
proc inScratchDirectory {script} {
    set base /tmp
    if {[info exists ::env(TMPDIR)] && [file isdirectory $::env(TMPDIR)]} {
        set base $::env(TMPDIR)
    }
    set dir [file join $base tarvelin-reliability-[pid]-[clock clicks]]
    file mkdir $dir
    set here [pwd]
    cd $dir
    set code [catch {uplevel #0 $script} result options]
    cd $here
    file delete -force $dir
    return -options $options $result
}

# The line of a results file that begins with the label.
proc resultLine {file label} {
    foreach line [fileLines $file] {
        if {[string first $label $line] == 0} {
            return $line
        }
    }
    error "$file has no line \"$label\""
}

# The value of a labelled line of a results file.
proc resultValue {file label} {
    return [lindex [string range [resultLine $file $label] [string length $label] end] 0]
}

# The lines of a text file.
proc fileLines {name} {
    set f [open $name]
    set lines [split [string trimright [read $f] "\n"] "\n"]
    close $f
    return $lines
}

# The values of every line of a results file that begins with the label.
proc resultValues {file label} {
    set values {}
    foreach line [fileLines $file] {
        if {[string first $label $line] == 0} {
            lappend values [lindex [string range $line [string length $label] end] 0]
        }
    }
    return $values
}

proc writeFile {name text} {
    set f [open $name w]
    puts -nonewline $f $text
    close $f
}

# The reliability layer with R ~ N(10, 1), S ~ N(5, 1), g = R - S and the
# tools of a design-point search by HLRF steps of full length.
proc resistanceAndLoad {{rho 0.0}} {
    wipeReliability
    reliability
    randomVariable 1 normal 10.0 1.0
    randomVariable 2 normal 5.0 1.0
    if {$rho != 0.0} {
        correlate 1 2 $rho
    }
    performanceFunction 1 "{x_1} - {x_2}"
    designPointSearch 1e-6
}

# The tools of a design-point search of the variables and functions defined:
# HLRF steps of full length from the origin, to the tolerance given.
proc designPointSearch {tol} {
    gFunEvaluator Basic
    gradGEvaluator FiniteDifference
    probabilityTransformation Nataf
    reliabilityConvergenceCheck Standard -e1 $tol -e2 $tol -print 0
    searchDirection iHLRF
    stepSizeRule Fixed
    startPoint Origin
    findDesignPoint StepSearch
}
