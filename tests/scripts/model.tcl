# The model command: the basic builder, its dimensions and dof counts.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

checkMessage "model alone" {model} "WARNING need to specify a model type, valid types:\n\tBasicBuilder\n"

# The dof count follows from ndm unless given; the fix usage names it.
foreach {ndm ndf} {1 1 2 3 3 6} {
    model basic -ndm $ndm
    checkMessage "default ndf for ndm $ndm" {fix 1} \
        "WARNING bad command - want: fix nodeId $ndf \[0,1\] conditions"
}
model BasicBuilder -NDM 2 -NDF 2
checkMessage "ndf given" {fix 1} "WARNING bad command - want: fix nodeId 2 \[0,1\] conditions"

set usage "model modelBuilderType -ndm ndm? <-ndf ndf?> \n"
checkMessage "model basic with too few words" {model basic -ndm} \
    "WARNING incorrect number of command arguments\n$usage"
checkMessage "model basic without ndm" {model basic -ndf 3} "WARNING need to specify ndm\n$usage"
checkMessage "ndm option as the last word" {model basic -ndf 3 -ndm} "WARNING need to specify ndm\n"
checkMessage "ndm 4 without ndf" {model basic -ndm 4} \
    "WARNING specified ndm, 4, will not work\nwith any elements in BasicBuilder\n"
checkMessage "ndm not a number" {model basic -ndm x} \
    "WARNING error reading ndm: x\nmodel modelBuilderType -ndm ndm? <-ndf ndf?>\n"
checkMessage "ndf not a number" {model basic -ndm 2 -ndf y} "WARNING error reading ndf: y\n"
checkMessage "negative ndf" {model basic -ndm 2 -ndf -3} "WARNING error reading ndf: -3\n"
check "no builder after a refused model" [llength [info commands node]] 0

# An unknown type: the previous builder is already gone.
model basic -ndm 2
lassign [messagesOf {model foo}] code result text
check "unknown type fails" $code 1
check "unknown type result" $result "WARNING unknown model builder type"
check "unknown type message" $text "WARNING model builder type foo not supported\n"
check "previous builder gone" [llength [info commands node]] 0

# Two builders in a row: the words stay, and the second builder's ndf holds.
model basic -ndm 2
model basic -ndm 3
check "words after a second model" [llength [info commands node]] 1
checkMessage "second builder's ndf" {fix 1} "want: fix nodeId 6 "

# A builder with a dimension no element works in still refuses nodes cleanly.
model basic -ndm 5 -ndf 2
checkMessage "node in 5 dimensions" {node 1 0 0 0 0 0} "WARNING invalid ndm\nnode: 1\n"
model basic -ndm -1 -ndf 2
checkMessage "node in -1 dimensions" {node 1} "WARNING invalid ndm\nnode: 1\n"
