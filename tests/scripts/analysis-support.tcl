# Helpers of the scripts that run analyses.

# A load-controlled static analysis with Newton iterations started from the
# initial tangent at each step.
proc staticAnalysis {dLambda} {
    system ProfileSPD
    numberer RCM
    constraints Plain
    integrator LoadControl $dLambda
    test NormUnbalance 1.0e-10 25
    algorithm Newton -initialThenCurrent
    analysis Static
}

# The lines of a text file.
proc fileLines {name} {
    set f [open $name]
    set lines [split [string trim [read $f] "\n"] "\n"]
    close $f
    return $lines
}
