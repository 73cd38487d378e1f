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
    ] {
        set faults [sweepFaults $models]
        if {$faults ne ""} {
            error "$what: restored runs that do not continue as the straight run:\n$faults"
        }
    }
}
