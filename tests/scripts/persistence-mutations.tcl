# Saved models with single words changed: a sample of the words of each
# model's files, each set to 0, -1, -2^31 and 2^31 - 1, restored in place and
# into an empty model and analysed a step when accepted. No restore may end
# the program, hang or draw a sanitizer report. The whole sweep over every
# word is persistence-mutation-sweep.tcl, run by hand.
source [file join $env(TARVELIN_TEST_DIR) persistence-mutation-support.tcl]

inScratchDirectory {
    foreach model [mutationModels] {
        set name [dict get $model name]
        file mkdir $name
        saveMutationModel [file join [pwd] $name] $model
        # Every 61st word: a spread over headers, counts, tags and values.
        set mutations [mutationsOf [databaseWords $name] 61]
        set results [runMutations [file join [pwd] $name] $model $mutations]
        set faults [dict get $results faults]
        if {[llength $faults] > 0} {
            error "$name: [llength $faults] damaged words were not handled:\n[describeFaults $faults]"
        }
        check "$name: every restore ran" [dict get $results restores] [expr {2 * [llength $mutations]}]
        check "$name: some damaged files are refused" [expr {[dict get $results refused] > 0}] 1
    }
}
