# pattern Plain with the time-series forms, the current pattern, and the
# element loads that go into it.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

model basic -ndm 2 -ndf 3
for {set i 1} {$i <= 8} {incr i} {
    node $i [expr {double($i)}] 0.0
}

# Each pattern loads its own node with a unit force along x; reset applies
# the loads at time 0, so the node's unbalance is the series' factor at 0.
proc unbalanceX {node} {
    regexp {unbalanced Load: (\S+) } [printed -node $node] -> value
    return $value
}
set values [file join [pwd] patterns-[pid].values]
set f [open $values w]
puts $f "2.5 3.5\n4.5"
close $f

pattern Plain 1 {Constant -factor 2.0} {load 1 1.0 0.0 0.0}
pattern Plain 2 {Rectangular 0.0 1.0 -factor 3.0} {load 2 1.0 0.0 0.0}
# sin(2 pi (0 - 0)/4 + pi/2) = 1, times the factor 2.
pattern Plain 3 {Trig 0.0 10.0 4.0 -shift 1.5707963267948966 -factor 2.0} {load 3 1.0 0.0 0.0}
pattern Plain 4 {Series -time {0.0 1.0} -values {5.0 7.0}} {load 4 1.0 0.0 0.0}
pattern Plain 5 {Series -dt 0.1 -values {-3.0 4.0} -factor 2.0} {load 5 1.0 0.0 0.0}
pattern Plain 6 [list Series -dt 0.5 -filePath $values] {load 6 1.0 0.0 0.0}
pattern Plain 7 {Linear -factor 4.0} {load 7 1.0 0.0 0.0}
pattern Plain 8 {Sine 0.0 10.0 2.0} {load 8 1.0 0.0 0.0}
reset
foreach {node factor} {1 2.0 2 3.0 3 2.0 4 5.0 5 -6.0 6 2.5 7 0.0 8 0.0} {
    checkNear "series of pattern $node at time 0" [unbalanceX $node] $factor 1e-12
}
file delete $values

set text [printed]
check "a Constant series" [contains $text "Constant Series: factor: 2\n"] 1
check "a Linear series" [contains $text "Linear Series: constant factor: 4\n"] 1
check "a Trig series" [contains $text "Trig Series\n\tFactor: 2\n"] 1
check "a Path time series" [contains $text "Path Time Series: constant factor: 1"] 1

# The current pattern stays current after its body, until the next pattern.
load 8 0.0 1.0 0.0
check "load after the body" [regexp -all {Nodal Load: 8 } [printed]] 2

# Refusals of pattern.
set usage "WARNING invalid command - want: pattern type  <type args> {list of load and sp constraints commands}\n"
checkMessage "pattern with too few words" {pattern Plain 9} $usage
checkMessage "pattern with a bad tag" {pattern Plain x Linear {}} \
    "WARNING invalid patternID: pattern type x<type args>\n"
checkMessage "a pattern tag in use" {pattern Plain 1 Linear {}} \
    "WARNING could not add load pattern to the domain Load Pattern: 1\n"
checkMessage "the current pattern after a refused pattern" {load 1 0.0 0.0 1.0} "" 0
set text [printed]
check "it is still pattern 8" \
    [contains [string range $text [string first "Load Pattern: 8\n" $text] end] "Nodal Load: 1 "] 1
# The earthquake patterns are tested with the dynamics script.
foreach type {Earthquake} {
    checkMessage "pattern $type" [list pattern $type 20 1 -accel Linear {}] \
        "WARNING unknown pattern type $type - want: pattern patternType 20 \t valid types: Plain, UniformExcitation, MultiSupportExciatation \n"
}

# A four-word pattern evaluates its series word as the body.
checkMessage "pattern Plain 10 Linear" {pattern Plain 10 Linear} \
    "WARNING - error reading load pattern information in { } "
check "the pattern is kept" [contains [printed] "Load Pattern: 10\n"] 1
checkMessage "a failing body" {pattern Plain 11 Linear {load 99 1 2 3}} \
    "WARNING - error reading load pattern information in { } "
check "a failing body keeps the pattern" [contains [printed] "Load Pattern: 11\n"] 1

# Series refusals: the pattern is not added.
foreach {series expected} {
    {Series -values {0 1 2}} "WARNING choice of options for Path Series invalid - valid options for  Path are\n"
    {Trig 0 10} "WARNING not enough TimeSeries args -  Trig tStart tFinish period <-shift shift> <-factor cFactor>\n"
    {Trig 0 10 x} "WARNING invalid period x -  Trig tStart"
    {Trig 0 10 2 -factor} "WARNING invalid cFactor  - Trig  tStart tFinish period -factor cFactor\n"
    {Trig 0 10 2 -shift y} "WARNING invalid phase shift y -  Trig tStart tFinish period -shift shift\n"
    {Rectangular 0 x} "WARNING invalid tFinish x -  Rectangular tStart tFinish <-factor fcator>\n"
    {Rectangular 0} "WARNING not enogh args -  Rectangular tStart tFinish <-factor cFactor>\n"
    {Rectangular 0 1 -factor z} "WARNING invalid cFactor z -  Rectangular tStart tFinish -factor cFactor\n"
    {Constant -factor} "WARNING invalid cFactor  -  Constant -factor cFactor\n"
    {Linear -factor q} "WARNING invalid cFactor q -  Linear  -factor cFactor\n"
    {Foo 1} "WARNING unknown Series type Foo -  valid types: Linear, Rectangular, Path, Constant, Trig, Sine\n"
    {Series -dt} "WARNING not enough args -  Series -dt timeIncr -values {list of points }\n"
    {Series -values {1 2} -dt} "WARNING invalid dt  -  Series -dt dt ... \n"
    {Series -dt 0.1 -values {1 x}} "WARNING problem reading path data value x -  Series -values {path} ... \n"
    {Series -dt 0.1 -values "1 \{"} "WARNING problem splitting path list 1 \{ -  Series -values {path} ... \n"
    {Series -time {0 y} -values {1 2}} "WARNING problem reading time path value y -  Series -values {path} ... \n"
    {Series -dt 0.1 -factor w -values {1 2}} "WARNING invalid cFactor w -  Series -factor ... \n"
    "Series \{" "WARNING could not split series list Series \{\n"
    {DiscretizedRandomProcess 0 1 2 3} "reliability"
    {DiscretizedRandomProcess 0 1 x 3} "WARNING invalid input: random process max stdv time \n"
    {DiscretizedRandomProcess 0 1 2 q} "WARNING invalid modulating function tag. \n"
    {SimulatedRandomProcess 1 0.0 10} "WARNING: A random number generator must be instantiated before SimulatedRandomProcess.\n"
    {SimulatedRandomProcess x 0.0 10} "WARNING invalid input to SimulatedRandomProcess: spectrumTag\n"
} {
    checkMessage "series $series" [list pattern Plain 30 $series {}] $expected
    checkMessage "series $series refuses the pattern" [list pattern Plain 30 $series {}] \
        "WARNING - problem creating TimeSeries for LoadPattern 30\n"
    check "no pattern 30 after $series" [contains [printed] "Load Pattern: 30\n"] 0
}

# A zero period becomes pi, with the series' own message.
checkMessage "Trig with period 0" {pattern Plain 12 {Trig 0 10 0} {}} \
    "TrigSeries::TrigSeries -- input period is zero, setting period to PI\n" 0
# A path that cannot be read gives the series' own warning and refuses the
# pattern: a series of zeros would load nothing without a failed command.
foreach {series expected} {
    {Series -dt 0.1 -file no-such-file.txt} "could not open file no-such-file.txt"
    {Series -dt 0.1 -filePath no-such-file.txt} "could not open file no-such-file.txt"
    {Series -time {0 1 2} -values {0 1}} "are not of the same size"
} {
    checkMessage "unreadable $series" [list pattern Plain 13 $series {}] $expected
    checkMessage "unreadable $series refuses the pattern" [list pattern Plain 13 $series {}] \
        "WARNING - problem creating TimeSeries for LoadPattern 13\n"
    check "no pattern 13 after $series" [contains [printed] "Load Pattern: 13\n"] 0
}
# The file form of pairs ignores -dt.
set pairs [file join [pwd] pairs-[pid].txt]
set f [open $pairs w]
puts $f "0.0 0.0\n1.0 2.0"
close $f
checkMessage "Series -file" [list pattern Plain 13 [list Series -dt 0.1 -file $pairs] {}] "" 0
check "Series -file builds a path time series" \
    [contains [printed] "Load Pattern: 13\nPath Time Series: constant factor: 1"] 1
file delete $pairs

# A value file cut short by an item that is not a number (nan, inf, a word)
# keeps the values before it, and every form that reads one says where it
# stopped: -filePath, -fileTime, -file, the record of pattern Uniform and a
# ground motion's series.
proc writeFile {name text} {
    set f [open $name w]
    puts -nonewline $f $text
    close $f
}
set cut [file join [pwd] cut-[pid].txt]
set times [file join [pwd] cut-times-[pid].txt]
writeFile $cut "0.5 1.5\n2.5 nan 3.5\n"
writeFile $times "0.0 1.0 2.0\n"
set where "file $cut, line 2: item 4, \"nan\", is not a number; the 3 values before it are kept"
set tag 20
foreach {reader series} [list \
    PathSeries::PathSeries() [list Series -dt 1.0 -filePath $cut] \
    PathTimeSeries::PathTimeSeries() [list Series -filePath $cut -fileTime $times] \
    PathTimeSeries::PathTimeSeries() [list Series -file $cut] \
] {
    checkMessage "$series" [list pattern Plain $tag $series {}] "WARNING $reader - $where" 0
    incr tag
}
# The kept values are used: at time 0 the -filePath series gives its first
# value, 0.5 (the Sine series of pattern 8 on the same node gives 0).
pattern Plain 30 [list Series -dt 1.0 -filePath $cut] {load 8 1.0 0.0 0.0}
reset
checkNear "the cut -filePath series at time 0" [unbalanceX 8] 0.5 1e-12
remove loadPattern 30
checkMessage "Series -fileTime with a cut time file" \
    [list pattern Plain 31 [list Series -filePath $times -fileTime $cut] {}] \
    "WARNING PathTimeSeries::PathTimeSeries() - $where" 0
checkMessage "pattern Uniform with a cut record" \
    [list pattern Uniform 32 1 1.0 -accel $cut 0.01 {}] "WARNING PathSeries::PathSeries() - $where" 0
checkMessage "pattern UniformExcitation with a cut record" \
    [list pattern UniformExcitation 33 1 -accel [list Series -dt 0.01 -filePath $cut]] \
    "WARNING PathSeries::PathSeries() - $where" 0
checkMessage "groundMotion with a cut record" \
    [list pattern MultipleSupport 34 [list groundMotion 1 Series -accel [list Series -dt 0.01 -filePath $cut]]] \
    "WARNING PathSeries::PathSeries() - $where" 0
file delete $cut $times
# An option without its value at the end of the list.
checkMessage "Series -dt without a value" {pattern Plain 16 {Series -values {0 1} -dt} {}} \
    "WARNING invalid dt  -  Series -dt dt ... \n"

# A removed pattern is no longer current; a body may remove its own pattern
# or wipe the model without harm.
pattern Plain 14 Linear {}
remove loadPattern 14
checkMessage "load after the current pattern was removed" {load 1 1 2 3} \
    "WARNING no current load pattern - load 1 3 forces\n"
checkMessage "eleLoad after the current pattern was removed" {eleLoad -ele 1 -type -BrickW} \
    "no current load pattern"
checkMessage "a body that removes its pattern" {pattern Plain 15 Linear {
    load 1 1.0 0.0 0.0
    remove loadPattern 15
    load 2 1.0 0.0 0.0
}} "WARNING no current load pattern - load 2 3 forces\n"
check "pattern 15 is gone" [contains [printed] "Load Pattern: 15\n"] 0
check "a body that wipes the model" [catch {pattern Plain 16 Linear {wipe}}] 0
check "no builder after that" [llength [info commands load]] 0

# eleLoad: element lists, the load types and their refusals. Elements that
# do not exist are warned about when the load joins its pattern.
model basic -ndm 2
pattern Plain 1 Linear {
    eleLoad -ele 1 2 3 -range 10 12 -type -beamUniform -1.0
    eleLoad -range 5 3 -type -BrickW
    eleLoad -ele 4 -type -beamPoint 10.0 0.25 -2.0
    eleLoad -ele 4 -type -beamTemp 20.0 5.0
}
set text [printed]
check "a uniform load on six elements" [contains $text \
    "Beam2dUniformLoad - Reference load\n  Transverse: -1\n  Axial:      0\n  Elements acted on: 1 2 3 10 11 12 \n"] 1
check "a self weight on no element" [contains $text "BrickSelfWeight...  elements acted on: \n"] 1
check "a point load" [contains $text \
    "Beam2dPointLoad - reference load : (10, -2) acting at : 0.25 relative to length\n"] 1
check "a temperature load" [contains $text \
    "Beam2dTempLoad - reference load : 20 change in temp at top of node 1 : 5 change in temp at bottom of node 1\n20 change in temp at top of node 2 : 5 change in temp at bottom of node 2\n"] 1
foreach {words expected} {
    {-ele 1 -type -beamPoint 10.0 1.5} "WARNING eleLoad - invalid xDivL of 1.5 for -beamPoint (valid range \[0.0, 1.0\]\n"
    {-ele 1 -type -beamPoint 10.0 x} "WARNING eleLoad - invalid xDivL x for -beamPoint\n"
    {-ele 1 -type -beamTemp 1 2 3} "WARNING eleLoad -beamTempLoad invalid number of temperature aguments,/n looking for 0, 1, 2 or 4 arguments.\n"
    {-ele 1 -type -beamUniform} "WARNING eleLoad - invalid wt  for -beamUniform \n"
    {-ele 1 -type -beamUniform 1.0 q} "WARNING eleLoad - invalid wa q for -beamUniform \n"
    {-ele 1 -type -foo} "WARNING eleLoad - out of memory creating load of type -foo"
    {-ele 1 -beamUniform 1.0} "WARNING eleLoad - expecting -type option but got -beamUniform\n"
    {-ele 1} "WARNING eleLoad - expecting -type option but got \n"
    {-range 1 x -type -BrickW} "WARNING eleLoad -range invalid eleEnd x\n"
    {-range y 2 -type -BrickW} "WARNING eleLoad -range invalid eleStart y\n"
} {
    checkMessage "eleLoad $words" "eleLoad $words" $expected
}
# A range wider than the model holds only the elements that exist, quickly.
set start [clock milliseconds]
check "a very wide range" [catch {eleLoad -range 1 2000000000 -type -BrickW}] 0
check "it took no time" [expr {[clock milliseconds] - $start < 2000}] 1

model basic -ndm 3
pattern Plain 2 Linear {
    eleLoad -ele 7 -type -beamUniform 1.0 2.0
    eleLoad -ele 7 -type -beamPoint 1.0 2.0 0.5 3.0
}
set text [printed]
check "a 3-D uniform load" [contains $text \
    "Beam3dUniformLoad - Reference load\n  Transverse (y): 1\n  Transverse (z): 2\n  Axial (x):      0\n"] 1
check "a 3-D point load" [contains $text \
    "Beam3dPointLoad - Reference load\n  Transverse (y): 1\n  Transverse (z): 2\n  Axial (x):      3\n"] 1
checkMessage "beamTemp in 3-D" {eleLoad -ele 7 -type -beamTemp} \
    "WARNING eleLoad -beamTempLoad type currently only valid only for ndm=2\n"
model basic -ndm 1
pattern Plain 3 Linear {}
checkMessage "beamUniform in 1-D" {eleLoad -ele 7 -type -beamUniform 1.0} \
    "WARNING eleLoad -beamUniform currently only valid only for ndm=2 or 3\n"

# The model-building words work the same inside a pattern body, refusals
# included: a refusal ends the body and fails the pattern command.
wipe
model basic -ndm 2
pattern Plain 40 {Constant -factor 3.0} {
    node 1 0.0 0.0
    node 2 2.0 0.0 -mass 1.0 1.0 1.0
    mass 1 4.0 4.0 0.0
    fix 1 1 1 1
    equalDOF 1 2 2
    load 2 1.0 2.0 0.0
}
reset
set text [printed]
check "node in a body" [contains $text "NODE DATA: NumNodes: 2\n"] 1
check "fix in a body" [contains $text "SP_Constraints: numConstraints: 3\n"] 1
check "equalDOF in a body" [contains $text "MP_Constraints: numConstraints: 1\n"] 1
check "load in a body, factor 3" [contains [printed -node 2] "\t unbalanced Load: 3 6 0 \n"] 1
checkMessage "a refusal in a body" {pattern Plain 41 Linear {
    node 3 0.0 1.0
    mass 3 1.0
    node 4 0.0 2.0
}} "WARNING bad command - want: mass nodeId 3 mass values\n"
check "the words before the refusal took effect" [contains [printed -node 3] "Node: 3"] 1
check "the words after it did not" [contains [printed -node 4] "Node: 4"] 0
checkMessage "a bad equalDOF in a body" {pattern Plain 42 Linear {equalDOF 1 x 1}} \
    "WARNING invalid CnodeID: x equalDOF RnodeID? CnodeID? DOF1? DOF2? ..."
checkMessage "a bad fix in a body" {pattern Plain 43 Linear {fix 1 1}} \
    "WARNING - error reading load pattern information in { } "
