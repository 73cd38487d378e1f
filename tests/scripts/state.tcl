# The commands that change the state of the model without running it, and
# the start-up words whose subsystems are not there yet.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# Time: setTime, getTime and loadConst -time set the current and committed time.
check "initial time" [getTime] "0.000000"
setTime 1.5
check "setTime" [getTime] "1.500000"
loadConst -time 0.25
check "loadConst -time" [getTime] "0.250000"
loadConst -time
check "loadConst -time without a value only freezes the loads" [getTime] "0.250000"
loadConst
check "loadConst alone" [getTime] "0.250000"
checkMessage "setTime without a time" {setTime} "WARNING illegal command - time pseudoTime? \n"
checkMessage "setTime with a word" {setTime abc} "WARNING reading time value - time pseudoTime? \n"
checkMessage "loadConst -time with a word" {loadConst -time x} \
    "WARNING readingvalue - loadConst -time value \n"
check "time kept after the refusals" [getTime] "0.250000"

# build needs a builder and builds once.
checkMessage "build without a builder" {build} "WARNING No ModelBuilder type has been specified \n"
model basic -ndm 2
check "first build" [catch {build}] 0
checkMessage "second build" {build} "WARNING Model has already been built - not built again \n"

# wipe removes the model, its time and every model-building word.
set words {node element uniaxialMaterial nDMaterial section yieldSurface_BC ysEvolutionModel
    plasticMaterial cyclicModel pattern load eleLoad mass fix fixX fixY fixZ sp imposedMotion
    imposedSupportMotion groundMotion equalDOF mp block2D block3D patch layer fiber geomTransf
    updateMaterialStage updateParameter}
check "31 model-building words" [llength $words] 31
foreach word $words {
    check "$word while a builder exists" [llength [info commands $word]] 1
}
node 1 0.0 0.0
setTime 3.0
wipe
check "time after wipe" [getTime] "0.000000"
foreach word $words {
    check "$word after wipe" [llength [info commands $word]] 0
}
check "node after wipe" [catch {node 1 0.0 0.0} message] 1
check "node after wipe is no command" [string match {invalid command name "node"} $message] 1
check "wipe twice" [catch {wipe; wipe}] 0
check "build after wipe" [catch {build}] 1
model basic -ndm 2
check "model after wipe brings the words back" [llength [info commands eleLoad]] 1
check "the model is empty after wipe" [string first "Node: 1" [printed]] -1
check "build again after wipe" [catch {build}] 0

# remove: refusals; removing what is not there fails too.
checkMessage "remove alone" {remove} "WARNING want - remove objectType?\n"
checkMessage "remove element without a tag" {remove element} "WARNING want - remove element eleTag?\n"
checkMessage "remove element x" {remove ele x} "WARNING remove element tag? failed to read tag: x\n"
checkMessage "remove SPconstraint x" {remove SPconstraint x} \
    "WARNING remove loadPattern tag? failed to read tag: x\n"
checkMessage "remove node x" {remove node x} "WARNING remove node tag? failed to read tag: x\n"
checkMessage "remove loadPattern without a tag" {remove loadPattern} \
    "WARNING want - remove loadPattern patternTag?\n"
foreach {type name} {element element ele element node node loadPattern loadPattern
                     sp SPconstraint SPconstraint SPconstraint} {
    checkMessage "remove a missing $type" [list remove $type 7] \
        "WARNING remove $name 7 - no such object in the model\n"
}
check "remove recorders" [messagesOf {remove recorders}] {0 {} {}}
reliability
foreach type {randomVariablePositioner performanceFunction} {
    checkMessage "remove a missing $type" [list remove $type 77] \
        "WARNING remove $type 77 - no such object in the model\n"
}
wipeReliability
checkMessage "remove an unknown type" {remove foo 1} \
    "WARNING remove element, loadPattern - only commands  available at the moment: \n"
checkMessage "remove randomVariablePositioner x" {remove randomVariablePositioner x} \
    "WARNING invalid input: rvPositionerTag \n"
check "remove sensitivityAlgorithm" [catch {remove sensitivityAlgorithm}] 0

# rayleigh, logFile, start and stop.
checkMessage "rayleigh with three factors" {rayleigh 0.1 0.2 0.3} \
    "WARNING rayleigh alphaM? betaK? betaK0? betaKc? - not enough arguments to command\n"
checkMessage "rayleigh with a word" {rayleigh 0.1 x 0.3 0.4} \
    "WARNING rayleigh alphaM? betaK? betaK0? betaKc? - could not read betaK? \n"
check "rayleigh" [catch {rayleigh 0.1 0.2 0.3 0.4}] 0
checkMessage "logFile without a name" {logFile} "WARNING logFile fileName? - no filename supplied\n"
lassign [messagesOf {start; stop}] code result text
check "start and stop say nothing" [list $code $text] {0 {}}

# logFile: -append keeps what the file held, any other third word truncates.
proc fileText {name} {
    set f [open $name]
    set text [read $f]
    close $f
    return $text
}
set log [file join [pwd] state-[pid].log]
set f [open $log w]
puts $f "old line"
close $f
logFile $log -append
catch {setTime}
check "log file appended" [fileText $log] "old line\nWARNING illegal command - time pseudoTime? \n"
logFile $log x
check "log file truncated" [fileText $log] ""
catch {setTime}
check "log file after truncation" [fileText $log] "WARNING illegal command - time pseudoTime? \n"
# A file that cannot be opened fails the command (its warning goes to
# standard error, as the echo is closed by then).
check "logFile in a missing folder" [catch {logFile [file join $log nowhere x.log]}] 1
file delete $log

# The analysis words are checked in analysis.tcl, the eigen analyses
# themselves in dynamics.tcl.
checkMessage "eigen alone" {eigen} "WARNING want - eigen <type> numModes?\n"
checkMessage "eigen -fast" {eigen -fast 2} "eigen - unknown option specified -fast\n"
checkMessage "eigen -5" {eigen -5} "WARNING eigen numModes?  - illegal numModes\n"
# A model without equations has no modes to give: the command fails.
checkMessage "eigen 2 of no model" {eigen -standard 2} \
    "WARNING eigen - the eigen analysis failed, returned: -1\n"
check "algorithmRecorder without an algorithm" [catch {algorithmRecorder Node}] 0
check "playbackAlgo" [catch {playbackAlgo 1}] 0
checkMessage "playback without a tag" {playback} "WARNING need to specify the commitTag \n"
check "playback" [catch {playback 2}] 0

# The database words: save and restore exist after the first database command.
check "no save before database" [llength [info commands save]] 0
checkMessage "database alone" {database} "valid types: File"
check "database registers save" [llength [info commands save]] 1
check "database registers restore" [llength [info commands restore]] 1
# Nothing saved or restored is no success.
checkMessage "save without a database" {save 3} "WARNING: save - no database has been constructed\n"
checkMessage "restore without a database" {restore 3} \
    "WARNING: restore - no database has been constructed\n"
checkMessage "database of another type" {database Memory x} "WARNING No database type exists "

# Recorders, the replay player, reliability and sensitivity.
checkMessage "recorder without a type" {recorder} "WARNING need to specify a Recorder type\n"
checkMessage "recorder of an unknown type" {recorder Foo -file x.out -node 1 -dof 1 disp} \
    "WARNING No recorder type exists for recorder of type:Foo"
checkMessage "video with too few words" {video -window w} \
    "WARNING want - video -window windowTitle? -file fileName?\n"
checkMessage "video with an unknown option" {video -window w -size 3} \
    "WARNING unknown -size want - video -window windowTitle? -file fileName?\n"
check "reliability" [catch {reliability}] 0
check "reliability twice" [catch {reliability}] 1
check "wipeReliability" [catch {wipeReliability}] 0
check "computeGradients" [catch {computeGradients}] 0
checkMessage "sensitivityAlgorithm without reliability" {sensitivityAlgorithm -computeAtEachStep} \
    "The command 'reliability' needs to be issued before \n the sensitivity algorithm can be created.\n"
checkMessage "sensitivityIntegrator -definedAbove" {sensitivityIntegrator -definedAbove} \
    "ERROR: No sensitivity integrator has been specified. \n"
checkMessage "sensitivityIntegrator x" {sensitivityIntegrator x} \
    "WARNING: Invalid type of sensitivity integrator.\n"
