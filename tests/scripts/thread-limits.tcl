# The program's threads: TARVELIN_THREADS bounds the BLAS library's pool,
# and under an address-space limit (ulimit -v) the program ends - with its
# results, or with a failed command that says it ran out of memory - and
# never waits for memory for ever.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set dir [pwd]
set program [info nameofexecutable]

# Whether the program runs under the address sanitizer, which reserves more
# address space than any of the limits below.
proc isSanitizerBuild {} {
    return [expr {![catch {exec ldd [info nameofexecutable]} out] &&
                  [string match *libasan* $out]}]
}

# A plate of n x n four-node quads, fixed along one edge: two load steps,
# then its three lowest modes. Arguments: n, then the system's words.
set quadModel [file join $dir quad-plate.tcl]
set f [open $quadModel w]
puts $f {
model basic -ndm 2 -ndf 2
nDMaterial ElasticIsotropic 1 30000.0 0.2
set n [lindex $argv 0]
for {set j 0} {$j <= $n} {incr j} {
    for {set i 0} {$i <= $n} {incr i} {
        node [expr {$j * ($n + 1) + $i + 1}] [expr {double($i)}] [expr {double($j)}]
        mass [expr {$j * ($n + 1) + $i + 1}] 1.0 1.0
    }
}
set e 1
for {set j 0} {$j < $n} {incr j} {
    for {set i 0} {$i < $n} {incr i} {
        set a [expr {$j * ($n + 1) + $i + 1}]
        element quad $e $a [expr {$a + 1}] [expr {$a + $n + 2}] [expr {$a + $n + 1}] 1.0 PlaneStrain 1
        incr e
    }
}
for {set i 1} {$i <= $n + 1} {incr i} {
    fix $i 1 1
}
pattern Plain 1 Linear {
    load [expr {($n + 1) * ($n + 1)}] 1.0 0.0
}
system {*}[lrange $argv 1 end]
numberer RCM
constraints Plain
test NormDispIncr 1e-8 10
algorithm Newton
integrator LoadControl 0.5
analysis Static
puts "analyze [analyze 2]"
puts "eigen [eigen 3]"
}
close $f

# Runs the program on a script under a limit of kilobytes of address space,
# ended after a minute whatever happens; returns {exitCode stdout stderr}.
proc runLimited {kilobytes script args} {
    set command "ulimit -v $kilobytes; exec \"$::program\" \"$script\" $args"
    set errFile [file join [pwd] limited-[pid].err]
    set code 0
    if {[catch {exec timeout 60 sh -c $command 2> $errFile} out opts]} {
        set details [dict get $opts -errorcode]
        set code [expr {[lindex $details 0] eq "CHILDSTATUS" ? [lindex $details 2] : -1}]
        regsub {\n?child process exited abnormally$} $out {} out
    }
    set f [open $errFile]
    set err [read $f]
    close $f
    file delete $errFile
    return [list $code $out $err]
}

# The model's lines of output, without what a system writes of itself.
proc results {out} {
    return [join [lsearch -all -inline -regexp [split $out \n] {^(analyze|eigen) }] \n]
}

# The cores this process may run on, as the program counts them: its
# affinity mask (Cpus_allowed_list, such as "0-7,12,14-15"). Not `nproc`,
# which reports OMP_NUM_THREADS when that is set.
proc coresOfThisProcess {} {
    set f [open /proc/self/status]
    regexp -line {^Cpus_allowed_list:\s*(\S+)} [read $f] -> list
    close $f
    set cores 0
    foreach range [split $list ,] {
        lassign [split $range -] first last
        if {$last eq ""} {
            set last $first
        }
        incr cores [expr {$last - $first + 1}]
    }
    return $cores
}
set cores [coresOfThisProcess]
check "the cores of the affinity mask" [expr {$cores >= 1}] 1

# Every run below starts from the program's defaults, whatever the shell
# that runs the test has set.
set threadVariables {TARVELIN_THREADS OPENBLAS_NUM_THREADS OMP_NUM_THREADS GOTO_NUM_THREADS
    OPENBLAS_THREAD_TIMEOUT}
foreach name $threadVariables {
    unset -nocomplain env($name)
}

# Runs the program on a script with the thread variables given (the others
# unset) and returns {exitCode stdout stderr}.
proc runWith {settings args} {
    array set ::env $settings
    set result [runProgram {*}$args ""]
    foreach name [dict keys $settings] {
        unset ::env($name)
    }
    return $result
}

# The number of threads the program runs, as the kernel counts them; and
# OPENBLAS_NUM_THREADS and OPENBLAS_THREAD_TIMEOUT as its script sees them.
set threadsScript [file join $dir threads.tcl]
set f [open $threadsScript w]
puts $f {
set f [open /proc/self/status]
regexp {Threads:\s+(\d+)} [read $f] -> threads
close $f
set seen {}
foreach name {OPENBLAS_NUM_THREADS OPENBLAS_THREAD_TIMEOUT} {
    lappend seen [expr {[info exists env($name)] ? $env($name) : "-"}]
}
puts "$threads $seen"
}
close $f

# TARVELIN_THREADS bounds the library's pool from its start, and without
# it the pool is the few threads the program ever gives a call (4, or the
# cores when there are fewer); the environment the script sees (and the
# programs it starts) is the user's own.
set few [expr {min(4, $cores)}]
foreach {settings expected} [list \
    {} [list $few - -] \
    {TARVELIN_THREADS 1} {1 - -} \
    {TARVELIN_THREADS 2} [list [expr {min(2, $cores)}] - -] \
    {TARVELIN_THREADS 2 OPENBLAS_NUM_THREADS 5} [list [expr {min(2, $cores)}] 5 -] \
    {TARVELIN_THREADS 3 OMP_NUM_THREADS 9} [list [expr {min(3, $cores)}] - -] \
    {TARVELIN_THREADS 1 OPENBLAS_THREAD_TIMEOUT 20} {1 - 20} \
    {OPENBLAS_NUM_THREADS 1} {1 1 -} \
    {OPENBLAS_NUM_THREADS {}} [list $few {} -] \
] {
    lassign [runWith $settings $threadsScript] code out err
    check "threads with $settings" [list $code $out] [list 0 $expected]
}
lassign [runWith {TARVELIN_THREADS many OPENBLAS_NUM_THREADS 1} $threadsScript] code out err
check "TARVELIN_THREADS many: ignored" [list $code $out] {0 {1 1 -}}
check "TARVELIN_THREADS many: the warning" \
    [string match "*WARNING TARVELIN_THREADS must be a positive integer - ignored*" $err] 1

# A count asked of the BLAS beyond the cores: the library's pool, and the
# threads of each call, stay within the cores (threads that wait for a core
# while the others spin make a dense solve take seconds), and the solve is
# right. A chain of n bars in series, EA/L = 1 each, fixed at one end and
# pulled by 1 at the other: the tip moves n. The full system's LU of
# 2/3 n^3 = 8e7 flops is a large call.
set denseScript [file join $dir dense.tcl]
set f [open $denseScript w]
puts $f {
model basic -ndm 1 -ndf 1
set n 500
for {set i 1} {$i <= $n + 1} {incr i} {
    node $i [expr {double($i)}]
}
fix 1 1
uniaxialMaterial Elastic 1 1.0
for {set i 1} {$i <= $n} {incr i} {
    element truss $i $i [expr {$i + 1}] 1.0 1
}
pattern Plain 1 Linear {
    load [expr {$n + 1}] 1.0
}
system FullGeneral
numberer Plain
constraints Plain
test NormDispIncr 1e-10 5
algorithm Linear
integrator LoadControl 1.0
analysis Static
set result [analyze 1]
set tip [nodeDisp [expr {$n + 1}] 1]
set f [open /proc/self/status]
regexp {Threads:\s+(\d+)} [read $f] -> threads
close $f
puts "$result $tip $threads"
}
close $f
set many [expr {4 * $cores}]
foreach settings [list {} "OPENBLAS_NUM_THREADS $many" "OMP_NUM_THREADS $many" \
                      "TARVELIN_THREADS $many OPENBLAS_NUM_THREADS $many"] {
    lassign [runWith $settings $denseScript] code out err
    lassign $out result tip threads
    check "dense solve with {$settings}: ended" [list $code $result] {0 0}
    checkNear "dense solve with {$settings}: the tip" $tip 500.0 1e-9
    check "dense solve with {$settings}: $threads threads within the $cores cores" \
        [expr {$threads <= $cores}] 1
}

# The environment the script sees, and the programs it starts, is the one
# the program was given, for each variable the thread bounds read: set,
# set and empty, or unset.
set environmentScript [file join $dir environment.tcl]
set f [open $environmentScript w]
puts $f {
set started {}
foreach entry [split [exec env -0] \0] {
    if {[regexp {^([^=]+)=(.*)$} $entry -> name value]} {
        dict set started $name $value
    }
}
puts [list [dict create {*}[array get env]] $started]
}
close $f
# The entries in which two environments (dictionaries) differ.
proc differences {seen given} {
    set found {}
    foreach name [lsort -unique [concat [dict keys $seen] [dict keys $given]]] {
        set a [expr {[dict exists $seen $name] ? [list [dict get $seen $name]] : "unset"}]
        set b [expr {[dict exists $given $name] ? [list [dict get $given $name]] : "unset"}]
        if {$a ne $b} {
            lappend found "$name: $a, given $b"
        }
    }
    return $found
}
foreach name $threadVariables {
    foreach state {unset {} 2} {
        set settings [expr {$state eq "unset" ? {} : [list $name $state]}]
        set what [expr {$state eq "unset" ? "$name unset" : "$name=\"$state\""}]
        set given [dict create {*}[array get env] {*}$settings]
        lassign [runWith $settings $environmentScript] code out err
        lassign $out seen started
        check "$what: ended" $code 0
        check "$what: the script's own" [differences $seen $given] {}
        check "$what: a program the script starts" [differences $started $given] {}
    }
}

if {[isSanitizerBuild]} {
    puts "thread-limits: the address-space limits are not tried under the sanitizer"
    return
}

# The reference: the same model without a limit.
# The 441-node plate of the report of hangs.
lassign [runProgram $quadModel 20 BandGeneral ""] code reference err
check "quad model without a limit" $code 0
check "quad model: its results" [regexp {^analyze 0\neigen \S+ +\S+ +\S+ *$} $reference] 1

# Limits of batch systems: the library's pool is sized to fit, and the
# results are those of the run without a limit.
foreach kilobytes {4000000 2000000 1000000 500000 250000} {
    foreach systemWords {BandGeneral {SparseSPD 2}} {
        lassign [runLimited $kilobytes $quadModel 20 {*}$systemWords] code out err
        check "ulimit -v $kilobytes, $systemWords" [list $code [results $out]] [list 0 $reference]
    }
}

# Below the room the library's work buffer takes: the program says so and
# fails at once.
lassign [runLimited 150000 $quadModel 20 BandGeneral] code out err
check "ulimit -v 150000" [list $code $out] {1 {}}
check "ulimit -v 150000: the message" [string match "*ran out of memory*" $err] 1

# A system that does not fit (a plate of 60 x 60: 7,320 equations, whose
# full matrix takes 7320^2 x 8 bytes = 429 MB): the step fails with the
# system's out-of-memory message, and the eigenvalues that follow are the
# model's all the same.
lassign [runProgram $quadModel 60 BandGeneral ""] code reference err
check "60 x 60 plate without a limit" $code 0
lassign [runLimited 300000 $quadModel 60 FullGeneral] code out err
check "FullGeneral under ulimit -v 300000: ended" $code 0
check "FullGeneral under ulimit -v 300000: the failed step" \
    [string match "analyze -1\neigen *" $out] 1
check "FullGeneral under ulimit -v 300000: the message" [string match "*ran out of memory*" $err] 1
check "FullGeneral under ulimit -v 300000: the modes" \
    [lindex [split $out \n] 1] [lindex [split $reference \n] 1]

# The sparse LU's factors of the 120 x 120 plate (29,040 equations) do not
# fit in 300 MB either: the library stops short of them, and the step fails
# with the out-of-memory message rather than the library's code alone.
# (What the script does after it depends on what else still fits.)
lassign [runLimited 300000 $quadModel 120 SparseGeneral] code out err
check "SparseGeneral under ulimit -v 300000: the message" \
    [string match "*SuperLU::solve() - ran out of memory for the factors of 29040 equations*" $err] 1
