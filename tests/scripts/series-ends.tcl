# Series and records read at their ends by times that reach them by adding
# steps. Such a time carries the steps' round-off (three steps of 0.1 end at
# 0.30000000000000004, eight at 0.7999999999999999): at the end of a series,
# or at the start of a window, it must read the value there, and a full
# step beyond the end must read nothing.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

proc writeFile {name text} {
    set path [file join [pwd] $name]
    set f [open $path w]
    puts $f $text
    close $f
    return $path
}

proc staticSteps {h} {
    system BandGeneral
    numberer Plain
    constraints Plain
    algorithm Linear
    integrator LoadControl $h
    analysis Static
}

# ---------------------------------------------------- every series kind
# A spring of unit stiffness under a unit load: its displacement is the
# load factor, the series at the pseudo-time of LoadControl, a sum of steps.
#
# Rows: the step h, the step j that starts each window and the step k that
# ends it, at the times s = j h and e = k h as written. After j steps the
# time falls short of s; after k steps it passes e (where the last column
# says so; steps of 0.3 reach their ends from below).
set rows {
    {0.1 8 14 1}
    {0.2 8 14 1}
    {0.3 3 10 0}
    {0.7 3 8 1}
}
set pi [expr {acos(-1.0)}]
foreach row $rows {
    lassign $row h j k passes
    set s [format %.12g [expr {$j * $h}]]
    set e [format %.12g [expr {$k * $h}]]
    set ramp {}
    for {set i 0} {$i <= $k} {incr i} {
        lappend ramp $i
    }
    set values [writeFile values.txt "2 3"]
    set times [writeFile times.txt "$s $e"]
    set pairs [writeFile pairs.txt "$s 2\n$e 3"]
    set rampFile [writeFile ramp.txt $ramp]
    # kind, its series, and the factor it gives at time t inside its window
    # (which for the -dt forms starts at 0).
    set kinds [list \
        Rectangular "Rectangular $s $e -factor 2" {2.0} \
        Trig "Trig $s $e [expr {$e - $s}] -shift [expr {$pi / 2}] -factor 2" \
            {2.0 * cos(2 * $pi * ($t - $s) / ($e - $s))} \
        "-time -values" "Series -time {$s $e} -values {2 3}" {2.0 + ($t - $s) / ($e - $s)} \
        "-fileTime -filePath" "Series -fileTime $times -filePath $values" \
            {2.0 + ($t - $s) / ($e - $s)} \
        "-file" "Series -file $pairs" {2.0 + ($t - $s) / ($e - $s)} \
        "-dt -values" "Series -dt $h -values {$ramp}" {$t / $h} \
        "-dt -filePath" "Series -dt $h -filePath $rampFile" {$t / $h}]
    foreach {kind series inside} $kinds {
        set what "$kind, steps of $h"
        set first [expr {[string first "-dt" $kind] == 0 ? 0 : $j}]
        wipe
        model basic -ndm 1 -ndf 1
        node 1 0.0
        node 2 1.0
        fix 1 1
        uniaxialMaterial Elastic 1 1.0
        element truss 1 1 2 1.0 1
        pattern Plain 1 $series { load 2 1.0 }
        staticSteps $h
        # The pseudo-time as LoadControl forms it, a step added at a time
        # (getTime shows six decimals only).
        set t 0.0
        for {set i 1} {$i <= $k + 1} {incr i} {
            if {[analyze 1] != 0} { error "$what: step $i failed" }
            set t [expr {$t + $h}]
            if {$i == $j && $first > 0 && !($t < $s)} {
                error "$what: the time $t of step $i should fall short of $s"
            }
            if {$i == $k && $passes && !($t > $e)} {
                error "$what: the time $t of step $i should pass $e"
            }
            set expected [expr {$i >= $first && $i <= $k ? [expr $inside] : 0.0}]
            checkNear "$what: step $i at t = $t" [nodeDisp 2 1] $expected 1e-9
        }
    }
}

# The time of the issue: three steps of 0.1 on a series of times {0 0.3}.
wipe
model basic -ndm 1 -ndf 1
node 1 0.0
node 2 1.0
fix 1 1
uniaxialMaterial Elastic 1 1.0
element truss 1 1 2 1.0 1
pattern Plain 1 "Series -time {0 0.3} -values {0 1}" { load 2 1.0 }
staticSteps 0.1
analyze 3
check "three steps of 0.1" [expr {0.1 + 0.1 + 0.1 > 0.3}] 1
checkNear "the series' last value" [nodeDisp 2 1] 1.0 1e-12
analyze 1
checkNear "a step beyond" [nodeDisp 2 1] 0.0 1e-15

# ------------------------------------------- a record that ends at its peak
# Ground accelerations 0, 0, 0, 1 at steps of 0.1 under a unit mass on a
# spring of k = 100, average-acceleration Newmark at dt = 0.1 from rest.
# Nothing moves in the first two steps; the third ends at the last sample,
# where the inertia load -m a_g = -1 on the effective stiffness
# k + 4m/dt^2 = 500 gives u3 = -1/500. The fourth, a full step beyond the
# record, has no load: with v3 = 2 u3/dt and a3 = 4 u3/dt^2,
# u4 = m (4 u3/dt^2 + 4 v3/dt + a3) / 500 = 1600 u3 / 500.
set u3 [expr {-1.0 / 500}]
set u4 [expr {1600 * $u3 / 500}]
set record [writeFile record.txt "0.0 0.0\n0.0 1.0"]
set recordTimes [writeFile record-times.txt "0 0.1 0.2 0.3"]
set recordPairs [writeFile record-pairs.txt "0 0 0.1 0 0.2 0 0.3 1"]
foreach {what pattern} [list \
    "pattern Uniform" "pattern Uniform 1 1 1.0 -accel $record 0.1 {}" \
    "-dt -values" {pattern UniformExcitation 1 1 -accel {Series -dt 0.1 -values {0 0 0 1}}} \
    "-dt -filePath" "pattern UniformExcitation 1 1 -accel {Series -dt 0.1 -filePath $record}" \
    "-time -values" \
        {pattern UniformExcitation 1 1 -accel {Series -time {0 0.1 0.2 0.3} -values {0 0 0 1}}} \
    "-fileTime -filePath" \
        "pattern UniformExcitation 1 1 -accel {Series -fileTime $recordTimes -filePath $record}" \
    "-file" "pattern UniformExcitation 1 1 -accel {Series -file $recordPairs}"] {
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0 -mass 1.0
    fix 1 1
    uniaxialMaterial Elastic 1 100.0
    element truss 1 1 2 1.0 1
    eval $pattern
    system BandGeneral
    numberer Plain
    constraints Plain
    algorithm Linear
    integrator Newmark 0.5 0.25
    analysis Transient
    analyze 2 0.1
    checkNear "$what: at rest before the peak" [nodeDisp 2 1] 0.0 1e-15
    analyze 1 0.1
    checkNear "$what: the last sample's inertia load" [nodeDisp 2 1] $u3 1e-12
    analyze 1 0.1
    checkNear "$what: nothing a step beyond the record" [nodeDisp 2 1] $u4 1e-12
}

# ------------------------------------------------- multiple-support motions
# A support imposed a displacement history that ends at its peak, reached
# by three steps of 0.1; and one whose displacement is integrated from a
# velocity of 1 over [0, 0.58] at the ground motion's step of 0.01, reached
# by two steps of 0.29. The integral keeps its last sample although 0.58 /
# 0.01 divides to just below 58; it starts at half a step of the first
# value, so at the samples 0, 0.01, ..., 0.58 it is 0.005 + t, 0.585 at the
# end.
foreach {what motion dt steps atEnd} {
    "a displacement history" {-disp {Series -time {0 0.1 0.2 0.3} -values {0 0 0 1}}}
        0.1 3 1.0
    "an integrated velocity" {-vel {Series -time {0 0.58} -values {1 1}} -int Trapezoidal}
        0.29 2 0.585
} {
    wipe
    model basic -ndm 1 -ndf 1
    node 1 0.0
    node 2 1.0 -mass 1.0
    uniaxialMaterial Elastic 1 100.0
    element truss 1 1 2 1.0 1
    pattern MultipleSupport 1 "
        groundMotion 1 Series $motion
        imposedMotion 1 1 1
    "
    system BandGeneral
    numberer Plain
    constraints Transformation
    algorithm Linear
    integrator Newmark 0.5 0.25
    analysis Transient
    analyze $steps $dt
    checkNear "$what: the support at the end" [nodeDisp 1 1] $atEnd 1e-12
    analyze 1 $dt
    checkNear "$what: the support a step beyond" [nodeDisp 1 1] 0.0 1e-15
}
file delete values.txt times.txt pairs.txt ramp.txt record.txt record-times.txt record-pairs.txt
