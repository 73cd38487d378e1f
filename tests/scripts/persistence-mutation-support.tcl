# Saved databases with one 32-bit word changed: a small model is analysed and
# saved, then every chosen word of its files is set in turn to each of a few
# values, and the model is restored both over itself (the refresh in place)
# and into an empty model (the rebuild), and analysed one step when the
# restore succeeds. A restore may refuse the damaged files or accept them;
# it must neither end the program, nor hang, nor draw a sanitizer report.
#
# The restores run in worker programs, a batch of changed words each, so
# that a fault ends one worker and names its word; the driver starts the
# next worker after it.

source [file join $env(TARVELIN_TEST_DIR) persistence-support.tcl]

# A damaged size must never reach the machine's memory: a program may have
# 2 GB (runMutationWorker), and the sanitizer reports any single request
# beyond that. What a refused restore fails to free is reported when the
# program ends (after a wipe, so that the model's own objects are freed).
# The linear algebra library waits for memory it cannot have, and reserves
# a buffer for each of its threads: one thread fits the limit.
set env(ASAN_OPTIONS) [join {detect_leaks=1 allocator_may_return_null=0
    max_allocation_size_mb=2048 hard_rss_limit_mb=3072 halt_on_error=1} :]
set env(UBSAN_OPTIONS) halt_on_error=1:print_stacktrace=1
set env(OPENBLAS_NUM_THREADS) 1

# The values each chosen word takes: 0, -1, -2^31 and 2^31 - 1.
set mutationValues {0 -1 -2147483648 2147483647}

# The model the worker runs: the commands that build and load it, the
# analysis it goes on with after a restore, the arguments of the analyze
# before the save, and those of the one step after a restore.
proc mutationModel {name build analysis steps {step 1}} {
    return [dict create name $name build $build analysis $analysis steps $steps step $step]
}

# Builds, analyses and saves the model under commit tag 1 in the directory.
proc saveMutationModel {dir model} {
    set script "
[dict get $model build]
[dict get $model analysis]
if {\[analyze [dict get $model steps]\]} { exit 4 }
database File [file join $dir db]
if {\[catch {save 1}\]} { exit 2 }
wipe
"
    runInNewProcess "[dict get $model name]: the save" $script
}

# {file offset} of every 32-bit word of the database files, in name order.
proc databaseWords {dir} {
    set words {}
    foreach file [lsort [glob -directory $dir db.*]] {
        set size [file size $file]
        for {set offset 0} {$offset + 4 <= $size} {incr offset 4} {
            lappend words [list [file tail $file] $offset]
        }
    }
    return $words
}

# The worker's script: restores the unchanged files once, then for each
# mutation changes the word, restores in place and after wipe, and puts
# the word back. Each mutation is announced before it starts and reported
# when done, so that the driver knows which one a fault belongs to.
proc mutationWorkerScript {dir model mutations} {
    set db [file join $dir db]
    return [string map [list @DB@ [list $db] @DIR@ [list $dir] @STEP@ [dict get $model step] \
        @ANALYSIS@ [list [dict get $model analysis]] @MUTATIONS@ [list $mutations]] {
fconfigure stdout -buffering line
set dir @DIR@
set db @DB@
set analysis @ANALYSIS@
proc wordAt {file offset} {
    set f [open $file rb]
    seek $f $offset
    binary scan [read $f 4] i value
    close $f
    return $value
}
proc setWord {file offset value} {
    set f [open $file r+b]
    seek $f $offset
    puts -nonewline $f [binary format i $value]
    close $f
}
proc restoreClean {} {
    global db analysis
    wipe
    database File $db
    if {[catch {restore 1}]} { return 0 }
    eval $analysis
    return 1
}
if {![restoreClean]} { puts "UNSAVED"; exit 0 }
foreach mutation @MUTATIONS@ {
    lassign $mutation index name offset value
    set file [file join $dir $name]
    puts "START $index"
    set old [wordAt $file $offset]
    setWord $file $offset $value
    database File $db
    set inPlace [catch {restore 1}]
    if {!$inPlace} { catch {analyze @STEP@} }
    wipe
    database File $db
    set rebuilt [catch {restore 1}]
    if {!$rebuilt} {
        eval $analysis
        catch {analyze @STEP@}
    }
    setWord $file $offset $old
    if {![restoreClean]} { puts "TAINTED $index"; exit 0 }
    puts "DONE $index $inPlace $rebuilt"
}
wipe
puts "FINISHED"
}]
}

# Whether the program runs under the address sanitizer, which reserves more
# address space than any limit a worker could be given.
proc isSanitizerBuild {} {
    if {![info exists ::sanitizerBuild]} {
        set ::sanitizerBuild [expr {![catch {exec ldd [info nameofexecutable]} out] &&
                                    [string match *libasan* $out]}]
    }
    return $::sanitizerBuild
}

# Runs one worker over the mutations, each given at most timeout seconds;
# returns {lines ending code messages}: the worker's lines, how it ended
# (finished, ended or hung), its exit code and what it wrote on its error
# stream.
proc runMutationWorker {dir model mutations timeout} {
    set script [file join $dir worker.tcl]
    set f [open $script w]
    puts $f [mutationWorkerScript $dir $model $mutations]
    close $f
    set errFile [file join $dir worker.err]
    set limit [expr {[isSanitizerBuild] ? "" : "ulimit -v 2097152; "}]
    set command [list sh -c "${limit}exec \"\$0\" \"\$1\"" [info nameofexecutable] $script]
    set chan [open |[concat $command [list 2> $errFile]] r]
    fconfigure $chan -blocking 0 -buffering line
    set lines {}
    set ending ended
    while {1} {
        set ::mutationWorkerEvent ""
        set timer [after [expr {int($timeout * 1000)}] {set ::mutationWorkerEvent timeout}]
        fileevent $chan readable {set ::mutationWorkerEvent readable}
        vwait ::mutationWorkerEvent
        after cancel $timer
        if {$::mutationWorkerEvent eq "timeout"} {
            set ending hung
            exec kill -KILL {*}[pid $chan]
            break
        }
        while {[gets $chan line] >= 0} {
            lappend lines $line
        }
        if {[eof $chan]} {
            break
        }
    }
    fileevent $chan readable {}
    fconfigure $chan -blocking 1
    set code 0
    if {[catch {close $chan} message options]} {
        set details [dict get $options -errorcode]
        switch -- [lindex $details 0] {
            CHILDSTATUS { set code [lindex $details 2] }
            CHILDKILLED { set code "signal [lindex $details 2]" }
            default { set code -1 }
        }
    }
    if {$ending eq "ended" && [lindex $lines end] eq "FINISHED"} {
        set ending finished
    }
    set f [open $errFile]
    set messages [read $f]
    close $f
    file delete $errFile $script
    return [list $lines $ending $code $messages]
}

# The lines of a sanitizer report in a worker's messages, or "" when there
# is none.
proc sanitizerReport {messages} {
    set lines [split $messages "\n"]
    set first [lsearch -regexp $lines {ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:}]
    if {$first < 0} {
        return ""
    }
    set report [lrange $lines $first [expr {$first + 12}]]
    set summary [lsearch -inline -regexp $lines {^SUMMARY:}]
    if {$summary ne "" && [lsearch -exact $report $summary] < 0} {
        lappend report $summary
    }
    return [join $report "\n"]
}

# Runs every mutation ({index file offset value}) through workers and
# returns a dict: restores (run), refused, accepted, and faults, a list of
# {mutation what report}. A worker that cannot restore the unchanged files
# stops the run with an error.
proc runMutations {dir model mutations {timeout 60}} {
    set results [dict create restores 0 refused 0 accepted 0 faults {}]
    set byIndex [dict create]
    foreach m $mutations {
        dict set byIndex [lindex $m 0] $m
    }
    set remaining $mutations
    set work [file join $dir work]
    while {[llength $remaining] > 0} {
        # A worker that ended in the middle of a mutation left its word
        # changed: each starts on a fresh copy of the saved files.
        file delete -force $work
        file mkdir $work
        foreach file [glob -directory $dir db.*] {
            file copy $file $work
        }
        lassign [runMutationWorker $work $model $remaining $timeout] lines ending code messages
        if {[lsearch -exact $lines UNSAVED] >= 0} {
            error "[dict get $model name]: the unchanged database does not restore:\n$messages"
        }
        set current ""
        set done 0
        foreach line $lines {
            switch -- [lindex $line 0] {
                START {
                    set current [lindex $line 1]
                }
                DONE {
                    lassign $line - index inPlace rebuilt
                    dict incr results restores 2
                    dict incr results refused [expr {$inPlace + $rebuilt}]
                    dict incr results accepted [expr {2 - $inPlace - $rebuilt}]
                    set current ""
                    incr done
                }
                TAINTED {
                    dict lappend results faults [list [dict get $byIndex $current] \
                        "the unchanged files no longer restore after it" ""]
                    set current ""
                    incr done
                }
            }
        }
        set report [sanitizerReport $messages]
        if {$ending ne "finished" || $code ne "0" || $report ne ""} {
            if {$current ne ""} {
                set what [expr {$ending eq "hung" ? "hung" : "the worker ended ($code)"}]
                dict lappend results faults [list [dict get $byIndex $current] $what $report]
                incr done
            } else {
                # A report that no mutation was running for (a leak found
                # at the worker's end) belongs to the whole batch.
                dict lappend results faults [list [lindex $remaining 0] \
                    "after the batch up to [lindex $remaining [expr {$done - 1}] 0]: ($code)" \
                    $report]
            }
        }
        if {$done == 0} {
            error "[dict get $model name]: a worker ended before its first word ($code):\n$messages"
        }
        set remaining [lrange $remaining $done end]
    }
    file delete -force $work
    return $results
}

# The mutations of every step-th word (from the first), each with every
# value: {index file offset value}.
proc mutationsOf {words {step 1}} {
    set mutations {}
    set index 0
    for {set i 0} {$i < [llength $words]} {incr i $step} {
        lassign [lindex $words $i] name offset
        foreach value $::mutationValues {
            lappend mutations [list $index $name $offset $value]
            incr index
        }
    }
    return $mutations
}

# A line for each fault: the word, its new value and what happened.
proc describeFaults {faults} {
    set text ""
    foreach fault $faults {
        lassign $fault mutation what report
        lassign $mutation index name offset value
        append text "$name word [expr {$offset / 4}] set to $value: $what\n"
        if {$report ne ""} {
            append text "$report\n"
        }
    }
    return $text
}

# Small models that between them save most kinds of object: nodes with
# masses, bars, springs of many materials and a fiber section past yield,
# frames of each formulation and transformation in the plane and in space,
# quads and bricks, constraints of both kinds, nodal and member loads, and
# patterns with their series, ground motions among them.
proc mutationModels {} {
    set static {
        system BandGeneral
        numberer Plain
        constraints Transformation
        test NormDispIncr 1e-8 20
        algorithm Newton
    }
    set models {}
    lappend models [mutationModel bars "
        model basic -ndm 2 -ndf 2
        node 1 0 0; node 2 3 0; node 3 3 4; node 4 0 4 -mass 1 1; node 5 3 0
        fix 1 1 1; fix 3 1 1; fix 5 1 1
        equalDOF 2 4 2
        uniaxialMaterial Steel01 1 250 200000 0.02
        uniaxialMaterial Concrete01 2 -30 -0.002 -20 -0.006
        uniaxialMaterial Hysteretic 3 100 0.001 120 0.01 -100 -0.001 -120 -0.01 0.8 0.2 0.01 0.01
        uniaxialMaterial Elastic 4 1000
        uniaxialMaterial Series 5 1 4
        element truss 1 1 2 10 1
        element corotTruss 2 2 3 10 1
        element truss 3 4 2 100 2
        element zeroLength 4 5 2 -mat 3 5 -dir 1 2
        element truss 5 1 4 1 4
        pattern Plain 1 Linear { load 2 1000 -500; load 4 10 0 }
    " "$static
        integrator LoadControl 0.1
        analysis Static
    " 3]
    lappend models [mutationModel frames "
        model basic -ndm 2 -ndf 3
        node 1 0 0; node 2 0 3 -mass 1 1 0; node 3 4 3; node 4 4 0; node 5 8 3; node 6 8 0
        fix 1 1 1 1; fix 4 1 1 1; fix 6 1 1 0
        uniaxialMaterial Steel01 1 60 29000 0.01
        uniaxialMaterial Concrete01 2 -4 -0.002 -1 -0.006
        section Fiber 1 {
            patch rect 2 4 1 -6 -6 6 6
            layer straight 1 2 1.0 5 5 5 -5
            layer straight 1 2 1.0 -5 5 -5 -5
        }
        section Elastic 2 29000 10 100
        geomTransf Linear 1
        geomTransf PDelta 2
        geomTransf Corotational 3
        element nonlinearBeamColumn 1 1 2 3 1 2
        element elasticBeamColumn 2 2 3 10 29000 100 1
        element dispBeamColumn 3 4 3 3 1 1
        element elasticBeamColumn 4 3 5 10 29000 100 3
        element beamWithHinges 5 6 5 2 0.1 2 0.1 29000 10 100 1
        rigidLink beam 2 3
        pattern Plain 1 {Path -dt 1 -values {0 1 2 3 4}} {
            load 2 0.5 -1 0
            eleLoad -ele 2 4 -type -beamUniform -0.01
            eleLoad -ele 2 -type -beamPoint -0.1 0.5
        }
    " "$static
        integrator LoadControl 1
        analysis Static
    " 2]
    lappend models [mutationModel continuum "
        model basic -ndm 2 -ndf 2
        node 1 0 0; node 2 1 0; node 3 1 1; node 4 0 1; node 5 2 0; node 6 2 1
        fix 1 1 1; fix 4 1 0; fix 5 0 1
        nDMaterial ElasticIsotropic 1 1000 0.25
        nDMaterial J2Plasticity 2 1000 500 2 3 10 0.5
        element quad 1 1 2 3 4 1 PlaneStrain 1
        element quad 2 2 5 6 3 1 PlaneStrain 2
        pattern Plain 1 Linear { load 6 5 -2; load 3 1 0 }
        pattern Plain 2 Constant { sp 5 1 0.001 }
    " "$static
        integrator LoadControl 0.5
        analysis Static
    " 2]
    lappend models [mutationModel shaken "
        model basic -ndm 2 -ndf 3
        node 1 0 0; node 2 0 3 -mass 2 2 0; node 3 4 3 -mass 2 2 0; node 4 4 0
        fix 1 1 1 1; fix 4 1 1 1
        geomTransf Linear 1
        element elasticBeamColumn 1 1 2 10 1000 100 1
        element elasticBeamColumn 2 2 3 10 1000 100 1
        element elasticBeamColumn 3 4 3 10 1000 100 1
        uniaxialMaterial Steel01 1 5 1000 0.05
        element truss 4 1 3 1 1
        rayleigh 0.05 0 0.001 0
        pattern UniformExcitation 1 1 -accel {Path -dt 0.01 -values {0 0.1 0.3 0.2 -0.1 -0.3 0 0.2}}
        pattern Plain 2 {Trig 0 1 0.5} { load 2 0 -1 0 }
    " "
        system BandGeneral
        numberer Plain
        constraints Plain
        test NormDispIncr 1e-8 20
        algorithm Newton
        integrator Newmark 0.5 0.25
        analysis Transient
    " "4 0.01" "1 0.01"]
    lappend models [mutationModel springs "
        model basic -ndm 2 -ndf 3
        node 1 0 0; node 2 0 0 -mass 1 1 1; node 3 0 0; node 4 0 0
        fix 1 1 1 1; fix 3 1 1 1
        uniaxialMaterial Steel01 1 60 29000 0.02
        uniaxialMaterial Elastic 2 1000
        uniaxialMaterial Parallel 3 1 2
        uniaxialMaterial MinMax 4 1 -max 0.05
        uniaxialMaterial Fatigue 5 1
        uniaxialMaterial BoucWen 6 0.1 10 1 0.5 0.5 1 0.1 0.1 0.1 1e-8 30
        uniaxialMaterial Pinching 7 1000 10 -10 0.05 0.2 -0.1 0.05 -0.05 0.3 0.3 0.4 20 20 20 20 1 1 1 1
        uniaxialMaterial ElasticPPGap 8 1000 10 0.001
        uniaxialMaterial Hardening 9 1000 10 5 100 0.5
        uniaxialMaterial Pinching4 10 100 0.001 125 0.003 140 0.006 50 0.01 -100 -0.001 -125 -0.003 -140 -0.006 -50 -0.01 0.25 0.25 0.0 0.25 0.25 0.0 0.1 0.1 0.1 0.1 0.5 0.1 0.1 0.1 0.1 0.5 0.1 0.1 0.1 0.1 0.5 10
        uniaxialMaterial PathIndependent 11 1
        uniaxialMaterial Viscous 12 2 0.5
        section Aggregator 1 1 P 2 Vy 6 Mz
        element zeroLength 1 1 2 -mat 3 4 5 -dir 1 2 6
        element zeroLength 2 1 2 -mat 7 9 11 -dir 1 2 6
        element zeroLengthSection 3 3 4 1
        element zeroLength 4 2 4 -mat 10 8 12 -dir 1 2 6
        pattern Plain 1 Linear { load 2 5 2 0.5; load 4 2 1 0.2 }
    " "$static
        integrator LoadControl 0.1
        analysis Static
    " 3]
    lappend models [mutationModel space "
        model basic -ndm 3 -ndf 6
        node 1 0 0 0; node 2 0 0 3 -mass 1 1 1 0 0 0; node 3 4 0 3; node 4 4 0 0; node 5 8 0 3; node 6 8 0 0
        fix 1 1 1 1 1 1 1; fix 4 1 1 1 1 1 1; fix 6 1 1 1 1 1 1
        section Elastic 1 29000 10 100 80 11000 150
        geomTransf Linear 1 1 0 0
        geomTransf Corotational 2 0 0 1
        geomTransf PDelta 3 1 0 0
        element forceBeamColumn 1 1 2 1 UserDefined 2 1 1 0.2 0.8 0.5 0.5
        element elasticBeamColumn 2 2 3 10 29000 11000 150 100 80 2
        element dispBeamColumn 3 4 3 3 1 3
        element nonlinearBeamColumn 4 3 5 3 1 2
        element elasticBeamColumn 5 6 5 10 29000 11000 150 100 80 1
        pattern Plain 1 Linear {
            load 2 1 0.5 -1 0 0 0.1
            eleLoad -ele 2 4 -type -beamUniform -0.01 0.002
            eleLoad -ele 5 -type -beamPoint 0.1 0.05 0.5
        }
        pattern MultipleSupport 2 {
            groundMotion 1 Series -disp {Path -dt 0.1 -values {0 0.001 0.002 0.003 0.004}}
            imposedMotion 6 2 1
        }
    " "$static
        integrator LoadControl 0.1
        analysis Static
    " 3]
    lappend models [mutationModel solids "
        model basic -ndm 3 -ndf 3
        node 1 0 0 0; node 2 1 0 0; node 3 1 1 0; node 4 0 1 0
        node 5 0 0 1; node 6 1 0 1; node 7 1 1 1; node 8 0 1 1
        node 9 2 0 0; node 10 2 1 0; node 11 2 0 1; node 12 2 1 1
        fix 1 1 1 1; fix 4 1 1 1; fix 5 1 1 1; fix 8 1 1 1
        nDMaterial ElasticIsotropic3D 1 1000 0.25
        nDMaterial J2Plasticity 2 1000 500 2 3 10 0.5
        element stdBrick 1 1 2 3 4 5 6 7 8 1
        element bbarBrick 2 2 9 10 3 6 11 12 7 2
        pattern Plain 1 Linear { load 11 1 0 -2; load 12 1 0 -2; load 7 0 1 0 }
    " "$static
        integrator LoadControl 0.1
        analysis Static
    " 3]
    lappend models [mutationModel joints "
        model basic -ndm 2 -ndf 3
        node 1 -1 0; node 2 0 -1; node 3 1 0; node 4 0 1
        node 11 3 -1; node 12 4 0; node 13 3 1; node 14 2 0
        uniaxialMaterial Steel01 10 5 1000 0.05
        uniaxialMaterial Steel01 20 8 4000 0.02
        uniaxialMaterial Elastic 30 1000
        element Joint2D 1 1 2 3 4 5 10 10 10 10 20 0
        element beamColumnJoint 2 11 12 13 14 30 30 30 30 30 30 30 30 30 30 30 30 10
        fix 5 1 1 1
        fix 11 1 1 1
        pattern Plain 1 Linear { load 1 0 0 1; load 13 0.2 0 0 }
    " "
        system FullGeneral
        numberer Plain
        constraints Transformation
        test NormDispIncr 1e-10 50
        algorithm Newton
        integrator LoadControl 0.5
        analysis Static
    " 3]
    lappend models [mutationModel soil "
        model basic -ndm 2 -ndf 2
        nDMaterial PressureIndependMultiYield 1 2 0.0 1.0e4 3.0e4 20.0 0.1 0.0 100.0 0.0 10
        uniaxialMaterial Elastic 2 1.0
        uniaxialMaterial Steel2 3 60 30000 0.02
        uniaxialMaterial Hardening02 4 200 2 10 5
        node 1 0 0; node 2 1 0; node 3 1 1; node 4 0 1; node 5 1 1; node 6 2 0; node 7 2 0
        fix 1 1 1; fix 2 1 1; fix 3 0 1; fix 4 0 1; fix 5 1 1; fix 6 1 1; fix 7 0 1
        equalDOF 3 4 1
        element quad 1 1 2 3 4 1.0 PlaneStrain 1
        element zeroLength 2 5 3 -mat 2 -dir 1
        element zeroLength 3 6 7 -mat 3 4 -dir 1 2
        pattern Plain 1 Linear { load 3 5.0 0.0; load 4 5.0 0.0; load 7 1.0 0.0 }
        updateMaterialStage -material 1 -stage 1
    " "
        constraints Transformation
        numberer RCM
        system BandGeneral
        test NormDispIncr 1e-10 50
        algorithm Newton
        integrator LoadControl 0.02
        analysis Static
    " 5]
    return $models
}
