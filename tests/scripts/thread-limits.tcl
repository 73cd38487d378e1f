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

# The number of threads the program runs, as the kernel counts them, with
# the given environment; and OPENBLAS_NUM_THREADS and OPENBLAS_THREAD_TIMEOUT
# as its script sees them.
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
proc threadsWith {settings} {
    set saved [array get ::env]
    foreach name {TARVELIN_THREADS OPENBLAS_NUM_THREADS OMP_NUM_THREADS OPENBLAS_THREAD_TIMEOUT} {
        unset -nocomplain ::env($name)
    }
    array set ::env $settings
    set result [runProgram $::threadsScript ""]
    foreach name {TARVELIN_THREADS OPENBLAS_NUM_THREADS OMP_NUM_THREADS OPENBLAS_THREAD_TIMEOUT} {
        unset -nocomplain ::env($name)
    }
    array set ::env $saved
    return $result
}

# TARVELIN_THREADS bounds the library's pool from its start, and without
# it the pool is the few threads the program ever gives a call (4, or the
# cores when there are fewer); the environment the script sees (and the
# programs it starts) is the user's own.
set cores [exec nproc]
set few [expr {min(4, $cores)}]
foreach {settings expected} [list \
    {} [list $few - -] \
    {TARVELIN_THREADS 1} {1 - -} \
    {TARVELIN_THREADS 2} {2 - -} \
    {TARVELIN_THREADS 2 OPENBLAS_NUM_THREADS 5} {2 5 -} \
    {TARVELIN_THREADS 3 OMP_NUM_THREADS 9} {3 - -} \
    {TARVELIN_THREADS 1 OPENBLAS_THREAD_TIMEOUT 20} {1 - 20} \
    {OPENBLAS_NUM_THREADS 1} {1 1 -} \
] {
    lassign [threadsWith $settings] code out err
    check "threads with $settings" [list $code $out] [list 0 $expected]
}
lassign [threadsWith {TARVELIN_THREADS many OPENBLAS_NUM_THREADS 1}] code out err
check "TARVELIN_THREADS many: ignored" [list $code $out] {0 {1 1 -}}
check "TARVELIN_THREADS many: the warning" \
    [string match "*WARNING TARVELIN_THREADS must be a positive integer - ignored*" $err] 1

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
