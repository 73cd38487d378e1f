# Helpers of the scripts of ignored words: the spring that the model
# builder's and the shell's commands are given their words on, and its
# analysis.

source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# A spring of k = EA/L = 100 x 1 / 1 = 100 along x: node 1 free in x, node 2
# held. Each script adds the masses and the pattern it needs.
proc hundredSpring {} {
    wipe
    model basic -ndm 2 -ndf 2
    node 1 1 0
    node 2 0 0
    fix 1 0 1
    fix 2 1 1
    uniaxialMaterial Elastic 1 100.0
    element truss 1 2 1 1.0 1
}

# An analysis of the given type (Static or Transient) by Newton steps of the
# integrator whose words follow.
proc newtonAnalysis {type args} {
    system BandGeneral
    numberer Plain
    constraints Plain
    test NormDispIncr 1e-12 10
    algorithm Newton
    integrator {*}$args
    analysis $type
}
