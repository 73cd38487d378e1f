# Helpers of the material-tester scripts (model TestUniaxial): strain paths,
# driving the material under test along them, and writing the loop.

# The strains from `from` (excluded) to `to` (included) in steps of about
# `step`, landing exactly on `to`.
proc steps {from to step} {
    set count [expr {max(1, int(round(abs($to - $from) / $step)))}]
    set strains {}
    for {set i 1} {$i <= $count} {incr i} {
        lappend strains [expr {$i == $count ? $to : $from + ($to - $from) * $i / double($count)}]
    }
    return $strains
}

# A path through the given corner strains, starting at 0.
proc path {step args} {
    set strains {}
    set from 0.0
    foreach corner $args {
        lappend strains {*}[steps $from $corner $step]
        set from $corner
    }
    return $strains
}

# Drives the material under test through the strains (one commit per step
# with the default commit interval); returns {strain stress tangent}
# triples.
proc drive {strains} {
    set points {}
    foreach strain $strains {
        strainUniaxialTest $strain
        lappend points [list $strain [stressUniaxialTest] [tangUniaxialTest]]
    }
    return $points
}

# Writes the loop as "strain stress" lines, so it can be plotted.
proc writeLoop {file points} {
    set f [open $file w]
    foreach point $points {
        puts $f "[lindex $point 0] [lindex $point 1]"
    }
    close $f
}

# The stress and tangent after one step to the strain.
proc stressAt {strain} {
    strainUniaxialTest $strain
    return [stressUniaxialTest]
}
proc tangentAt {strain} {
    strainUniaxialTest $strain
    return [tangUniaxialTest]
}

# {stress tangent} of the first driven point whose strain is exactly the
# given one (a corner of the path); an error when the path has none.
proc at {points strain} {
    foreach point $points {
        if {[lindex $point 0] == $strain} {
            return [lrange $point 1 2]
        }
    }
    error "no point at strain $strain"
}
