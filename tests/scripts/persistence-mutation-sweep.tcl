# The whole sweep of damaged saves: every 32-bit word of each model's saved
# files set in turn to 0, -1, -2^31 and 2^31 - 1, each restored in place and
# into an empty model and analysed a step when accepted. Run by hand on the
# sanitizer build (it takes minutes):
#     TARVELIN_TEST_DIR=tests/scripts build-debug/tarvelin \
#         tests/scripts/persistence-mutation-sweep.tcl [model ...]
# It prints the restores run, refused and accepted and every fault (an end
# of the program, a hang or a sanitizer report), and fails when there is one.
source [file join $env(TARVELIN_TEST_DIR) persistence-mutation-support.tcl]

set totals [dict create restores 0 refused 0 accepted 0 faults 0]
set allFaults ""
inScratchDirectory {
    foreach model [mutationModels] {
        set name [dict get $model name]
        if {[llength $argv] > 0 && $name ni $argv} {
            continue
        }
        file mkdir $name
        saveMutationModel [file join [pwd] $name] $model
        set words [databaseWords $name]
        set mutations [mutationsOf $words]
        set started [clock milliseconds]
        set results [runMutations [file join [pwd] $name] $model $mutations 120]
        set faults [dict get $results faults]
        puts [format "%-10s %6d words %7d restores %7d refused %7d accepted %3d faults %8.1f s" \
            $name [llength $words] [dict get $results restores] [dict get $results refused] \
            [dict get $results accepted] [llength $faults] \
            [expr {([clock milliseconds] - $started) / 1000.0}]]
        foreach key {restores refused accepted} {
            dict incr totals $key [dict get $results $key]
        }
        dict incr totals faults [llength $faults]
        append allFaults [describeFaults $faults]
    }
}
puts [format "%-10s %6s       %7d restores %7d refused %7d accepted %3d faults" total "" \
    [dict get $totals restores] [dict get $totals refused] [dict get $totals accepted] \
    [dict get $totals faults]]
if {$allFaults ne ""} {
    puts $allFaults
    exit 1
}
