# Every section and material a frame, a shell or a continuum element can
# hold survives a save and a restore: each small model of the table is saved
# past yield, restored after `wipe` and in a new process that built nothing,
# and both continue to the numbers of the run that was never interrupted.
source [file join $env(TARVELIN_TEST_DIR) persistence-sweep-support.tcl]

inScratchDirectory {
    writeOstraFibers ostra.fibers
    foreach {what models} [list \
        "uniaxial materials in fibers" [uniaxialSweepModels] \
        sections [sectionSweepModels] \
        "continuum materials, plates and shells" [continuumSweepModels] \
        "soils in bricks and a t-z spring beside sand" [soilSweepModels] \
    ] {
        set faults [sweepFaults $models]
        if {$faults ne ""} {
            error "$what: restored runs that do not continue as the straight run:\n$faults"
        }
    }

    # Files saved before the layered shell sections saved their thickness
    # hold the sections' records without it: such a shell would come back
    # with no thickness, and the restore refuses it, naming the section,
    # rather than succeed and leave every later analysis to fail.
    model basic -ndm 3 -ndf 6
    node 1 0 0 0; node 2 1 0 0; node 3 1 1 0; node 4 0 1 0
    fix 1 1 1 1 1 1 1; fix 2 1 1 1 1 1 1; fix 4 1 1 1 1 1 1
    nDMaterial J2Plasticity 1 1000 500 2 3 10 0.5
    section PlateFiber 7 1 0.1234567
    element ShellMITC4 1 1 2 3 4 7
    pattern Plain 1 Linear { load 3 0 0 1 0 0 0 }
    eval $sweepStatic
    integrator DisplacementControl 3 3 0.01
    analysis Static
    check "shell loaded" [analyze 2] 0
    database File older
    save 1
    wipe
    # The one-value records of that thickness are the sections' own; the
    # rest of the file stays as it was.
    set f [open older.Vects.1 rb]
    set records [read $f]
    close $f
    set kept ""
    for {set at 0} {$at < [string length $records]} {incr at 16} {
        binary scan [string range $records $at [expr {$at + 15}]] iid dbTag commitTag value
        if {$value != 0.1234567} {
            append kept [string range $records $at [expr {$at + 15}]]
        }
    }
    check "the four sections' thicknesses were saved" \
        [expr {[string length $records] - [string length $kept]}] [expr {4 * 16}]
    set f [open older.Vects.1 wb]
    puts -nonewline $f $kept
    close $f
    database File older
    checkMessage "a shell saved without its thickness" {restore 1} \
        "section 7 was saved without its thickness"
}
