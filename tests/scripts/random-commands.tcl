# Random command sequences, each a short script run by the program in its
# own process: whatever the words, the program must not crash, hang, end
# itself (an exit from inside a command) or make the sanitizers report.
# Every command is caught, so each script ends with status 0.
#
#   tarvelin random-commands.tcl ?count? ?seed?
#
# The test suite runs a few dozen; a longer run under the sanitizer build
# (build-debug/tarvelin) is the way to look for new faults. A script that
# fails is kept as random-commands-<seed>-<n>.tcl in the working folder.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set count [expr {$argc > 0 ? [lindex $argv 0] : 40}]
set seed [expr {$argc > 1 ? [lindex $argv 1] : 20261227}]
expr {srand($seed)}

proc pick {values} {
    return [lindex $values [expr {int(rand() * [llength $values])}]]
}
proc chance {p} {
    return [expr {rand() < $p}]
}
proc repeat {n script} {
    set words {}
    for {set i 0} {$i < $n} {incr i} {
        lappend words [uplevel 1 $script]
    }
    return $words
}

# Word pools: mostly sensible values, with the edges a hostile user tries.
proc tag {} {
    if {[chance 0.85]} { return [pick {1 2 3 4 5 6}] }
    return [pick {0 -1 99 2147483647 -2147483648 4294967295 99999999999999999999 x}]
}
proc real {} {
    if {[chance 0.8]} { return [pick {0.0 1.0 -1.0 0.5 2.0 10.0 100.0 0.01 -0.05 1000.0}] }
    return [pick {1e308 -1e308 Inf -Inf NaN 1e-320 1e-12 1e12 abc 0}]
}
proc positive {} {
    if {[chance 0.85]} { return [pick {1.0 0.5 2.0 10.0 100.0 0.01 1000.0}] }
    return [real]
}
proc dof {} {
    if {[chance 0.8]} { return [pick {1 2 3}] }
    return [pick {4 6 7 0 -1 2147483647 -2147483648}]
}
proc count {} {
    if {[chance 0.85]} { return [pick {1 2 3 5}] }
    return [pick {0 -1 -2147483648 2147483647 100000 x}]
}
proc steps {} {
    if {[chance 0.9]} { return [pick {1 2 3 5}] }
    return [pick {0 -1 -2147483648 x}]
}
proc dt {} {
    if {[chance 0.85]} { return [pick {0.01 0.02 0.1 0.005}] }
    return [pick {0.0 -0.01 1e-300 Inf NaN 1e300}]
}
proc iterations {} {
    if {[chance 0.9]} { return [pick {5 10 25}] }
    return [pick {0 1 -1 -2147483648}]
}

proc material {tag} {
    set m [pick {Elastic Elastic Elastic ElasticPP ElasticPPGap ENT Steel01 Concrete01
                 Hysteretic Hardening Viscous Parallel Series PathIndependent MinMax Fatigue
                 Cable BoucWen Pinching4 BarSlip Pinching PySimple1 TzSimple1 QzSimple1 Bogus}]
    switch $m {
        Elastic { return "uniaxialMaterial Elastic $tag [positive]" }
        ElasticPP { return "uniaxialMaterial ElasticPP $tag [positive] [real]" }
        ElasticPPGap { return "uniaxialMaterial ElasticPPGap $tag [real] [real] [real]" }
        ENT { return "uniaxialMaterial ENT $tag [real]" }
        Steel01 { return "uniaxialMaterial Steel01 $tag [positive] [positive] [real]" }
        Concrete01 { return "uniaxialMaterial Concrete01 $tag -[positive] -0.002 [real] [real]" }
        Hysteretic {
            return "uniaxialMaterial Hysteretic $tag [real] [real] [real] [real] [real] [real]\
                    [real] [real] 1 1 0 0"
        }
        Hardening { return "uniaxialMaterial Hardening $tag [positive] [real] [real] [real]" }
        Viscous { return "uniaxialMaterial Viscous $tag [real] [real]" }
        Parallel { return "uniaxialMaterial Parallel $tag [tag] [tag]" }
        Series { return "uniaxialMaterial Series $tag [tag] [tag]" }
        PathIndependent { return "uniaxialMaterial PathIndependent $tag [tag]" }
        MinMax { return "uniaxialMaterial MinMax $tag [tag] -min [real] -max [real]" }
        Fatigue { return "uniaxialMaterial Fatigue $tag [tag]" }
        Cable { return "uniaxialMaterial Cable $tag [real] [real] [real] [real]" }
        BoucWen {
            return "uniaxialMaterial BoucWen $tag [real] [positive] [real] [real] [real]\
                    [real] [real] [real] [real] [real] [real]"
        }
        Pinching4 {
            return "uniaxialMaterial Pinching4 $tag [join [repeat 16 {real}]]\
                    [join [repeat 22 {real}]] energy"
        }
        BarSlip {
            return "uniaxialMaterial BarSlip $tag [real] [real] [real] [real] [real] [real]\
                    [real] [count] [real] [real] [pick {strong weak x}] [pick {beamtop column y}]"
        }
        Pinching { return "uniaxialMaterial Pinching $tag [join [repeat 19 {real}]]" }
        PySimple1 { return "uniaxialMaterial PySimple1 $tag [count] [real] [real] [real]" }
        TzSimple1 { return "uniaxialMaterial TzSimple1 $tag [count] [real] [real]" }
        QzSimple1 { return "uniaxialMaterial QzSimple1 $tag [count] [real] [real]" }
        default { return "uniaxialMaterial $m $tag [real]" }
    }
}

# A small model that analyses: nodes along x, the first fixed, bars between
# them, masses and a load pattern.
proc baseModel {} {
    set ndm [pick {1 2 2 3}]
    set ndf [expr {$ndm == 1 ? 1 : ($ndm == 2 ? [pick {2 3}] : [pick {3 6}])}]
    set lines [list "model basic -ndm $ndm -ndf $ndf"]
    set n [pick {2 3 4}]
    for {set i 1} {$i <= $n} {incr i} {
        set crd [lrepeat $ndm 0.0]
        lset crd 0 [expr {double($i - 1)}]
        lappend lines "node $i $crd"
        lappend lines "mass $i [lrepeat $ndf 1.0]"
    }
    lappend lines "fix 1 [lrepeat $ndf 1]"
    if {$ndf > 1} {
        for {set i 2} {$i <= $n} {incr i} {
            lappend lines "fix $i 0 [lrepeat [expr {$ndf - 1}] 1]"
        }
    }
    lappend lines "uniaxialMaterial Elastic 1 100.0"
    # Plane and space frames with three and six dofs get beams now and then.
    set frame [expr {(($ndm == 2 && $ndf == 3) || ($ndm == 3 && $ndf == 6)) && [chance 0.5]}]
    if {$frame} {
        lappend lines [expr {$ndm == 2 ? "geomTransf [pick {Linear PDelta Corotational}] 1" :
                             "geomTransf [pick {Linear PDelta Corotational}] 1 0.0 0.0 1.0"}]
    }
    for {set i 2} {$i <= $n} {incr i} {
        if {$frame && $ndm == 2} {
            lappend lines "element elasticBeamColumn [expr {$i - 1}] [expr {$i - 1}] $i 1.0 100.0 1.0 1"
        } elseif {$frame} {
            lappend lines "element elasticBeamColumn [expr {$i - 1}] [expr {$i - 1}] $i 1.0 100.0 40.0 1.0 1.0 1.0 1"
        } else {
            lappend lines "element truss [expr {$i - 1}] [expr {$i - 1}] $i 1.0 1"
        }
    }
    lappend lines "pattern Plain 1 Linear {load $n [lrepeat $ndf 1.0]}"
    # Most scripts get an analysis that can run, so that the random words
    # reach the analysis road too.
    if {[chance 0.75]} {
        lappend lines "constraints [pick {Plain Plain Transformation {Penalty 1e12 1e12}}]"
        lappend lines "numberer [pick {Plain RCM}]"
        lappend lines "system [pick {ProfileSPD BandSPD BandGeneral FullGeneral UmfPack SparseSPD}]"
        lappend lines "test NormDispIncr 1e-10 10"
        lappend lines "algorithm [pick {Linear Newton ModifiedNewton}]"
        if {[chance 0.5]} {
            lappend lines "integrator LoadControl 0.1"
            lappend lines "analysis Static"
        } else {
            lappend lines "integrator [pick {{Newmark 0.5 0.25} {HHT 0.9} {WilsonTheta 1.4}}]"
            lappend lines "analysis [pick {Transient VariableTransient}]"
        }
    }
    return [list $ndm $ndf $lines]
}

proc randomCommand {ndm ndf folder} {
    set kind [pick {node mass fix equalDOF rigidLink rigidDiaphragm material material element
                    element pattern load sp constraints numberer system test algorithm
                    integrator integrator analysis analysis analyze analyze analyze eigen reset
                    wipeAnalysis wipe remove query query recorder print loadConst setTime
                    rayleigh region model logFile initialize uniform eleLoad multiple
                    sensitivity printFile removeChain geomTransf beam beam section section
                    sectionElement continuum continuum pathIntegrator algorithm2}]
    switch $kind {
        node {
            set words "node [tag] [join [repeat $ndm {real}]]"
            if {[chance 0.3]} { append words " -mass [join [repeat $ndf {real}]]" }
            return $words
        }
        mass { return "mass [tag] [join [repeat $ndf {real}]]" }
        fix { return "fix [tag] [join [repeat $ndf {pick {0 1}}]]" }
        equalDOF { return "equalDOF [tag] [tag] [join [repeat [pick {1 2 3}] {dof}]]" }
        rigidLink { return "rigidLink [pick {bar beam -bar rod}] [tag] [tag]" }
        rigidDiaphragm { return "rigidDiaphragm [dof] [tag] [tag] [tag]" }
        material { return [material [tag]] }
        element {
            if {[chance 0.6]} {
                set words "element truss [tag] [tag] [tag] [real] [tag]"
                if {[chance 0.3]} { append words " -rho [real]" }
                return $words
            }
            set words "element zeroLength [tag] [tag] [tag] -mat [tag] [tag] -dir [dof] [dof]"
            if {[chance 0.3]} { append words " -orient [join [repeat 6 {real}]]" }
            return $words
        }
        pattern {
            set series [pick {Linear Constant {Constant -factor 2.0} {Linear -factor Inf}
                              {Sine 0.0 1.0 0.5} {Rectangular 0.0 1.0} Bogus}]
            return "pattern Plain [tag] [list $series] {load [tag] [join [repeat $ndf {real}]]}"
        }
        uniform {
            return "pattern UniformExcitation [tag] [dof] -accel [pick {Linear Constant\
                    {Sine 0.0 1.0 0.5} Bogus}]"
        }
        load { return "load [tag] [join [repeat $ndf {real}]] -pattern [tag]" }
        sp { return "sp [tag] [dof] [real] -pattern [tag]" }
        constraints {
            return "constraints [pick {Plain Transformation Lagrange {Penalty 1e12 1e12}\
                    {Penalty Inf 0} {Lagrange 1.0 1.0} Bogus}]"
        }
        numberer { return "numberer [pick {Plain RCM Bogus}]" }
        system {
            return "system [pick {ProfileSPD BandSPD BandGeneral FullGeneral SparseGeneral\
                    UmfPack SparseSPD {SparseSPD 2} {SparseGeneral piv} Bogus}]"
        }
        test {
            return "test [pick {NormDispIncr NormUnbalance EnergyIncr RelativeNormDispIncr\
                    RelativeNormUnbalance RelativeEnergyIncr}] [real] [iterations]\
                    [pick {0 1 2 4 5}]"
        }
        algorithm {
            return "algorithm [pick {Linear Newton ModifiedNewton {PeriodicNewton 3} Bogus}]"
        }
        integrator {
            return "integrator [pick [list "LoadControl [real]"\
                    "LoadControl [real] [count] [real] [real]" "Newmark [real] [real]"\
                    "HHT [real]" "GeneralizedHHT [real] [real] [real]" "Newmark1 0.5 0.25"\
                    "HHT1 [real]" "WilsonTheta [real]" "Newmark 0.5 0.25 [real] [real] 0 0"]]"
        }
        analysis { return "analysis [pick {Static Transient VariableTransient Bogus}]" }
        analyze {
            switch [pick {1 2 3}] {
                1 { return "analyze [steps]" }
                2 { return "analyze [steps] [dt]" }
                3 {
                    # A span of 1e300 under a small dtMax runs as long as it asks.
                    set span [dt]
                    if {$span == 1e300} { set span 0.01 }
                    return "analyze [steps] $span [dt] [dt] [count]"
                }
            }
        }
        eigen {
            return "eigen [pick {{} standard symmSparseArpack genBandArpack symmBandLapack\
                    -fast}] [count]"
        }
        reset { return "reset" }
        wipeAnalysis { return "wipeAnalysis" }
        wipe { return "wipe" }
        remove {
            return "remove [pick {element node sp loadPattern recorders ele SPconstraint\
                    bogus}] [tag]"
        }
        query { return "[pick {nodeDisp nodeVel nodeEigen}] [tag] [dof]" }
        recorder {
            set file [file join $folder [pick {a.out b.out a.out}]]
            return "recorder [pick {Node EnvelopeNode Node}] -file $file [pick {-time {}}]\
                    -node [tag] [tag] -dof [dof] [pick {disp vel accel eigen1 eigen Disp}]"
        }
        print { return "print [pick {{} -node {-ele -flag 2} -integrator -algorithm}]" }
        loadConst { return "loadConst [pick {{} {-time 1.0} {-time Inf}}]" }
        setTime { return "setTime [real]" }
        rayleigh { return "rayleigh [real] [real] [real] [real]" }
        region { return "region [tag] -node [tag] [tag] -rayleigh [real] [real] [real] [real]" }
        model { return "model basic -ndm [pick {1 2 3 0 4 -1}] -ndf [count]" }
        logFile { return "logFile [file join $folder [pick {log.txt nowhere/log.txt}]]" }
        initialize { return "initialize" }
        eleLoad {
            return "eleLoad -ele [tag] -range [tag] [tag] -type [pick {-beamUniform -beamPoint\
                    -BrickW -beamTemp -bogus}] [real] [real]"
        }
        multiple {
            return "pattern MultipleSupport [tag] {groundMotion [tag] Series -disp\
                    [pick {Linear Constant {Sine 0.0 1.0 0.5}}]; imposedMotion [tag] [dof] [tag]}"
        }
        sensitivity { return "[pick {sensNodeDisp sensNodeVel}] [tag] [dof] [count]" }
        printFile {
            return "print [file join $folder print.txt] [pick {{} -node {-string x -ele}}]"
        }
        removeChain { return "remove element [tag]; remove node [tag]; remove sp [tag]" }
        section {
            switch [pick {Elastic Uniaxial Fiber Fiber Aggregator Bogus}] {
                Elastic { return "section Elastic [tag] [positive] [positive] [positive]" }
                Uniaxial { return "section Uniaxial [tag] [tag] [pick {P Mz My Vy T x}]" }
                Aggregator { return "section Aggregator [tag] [tag] P [tag] Mz -section [tag]" }
                Fiber {
                    return "section Fiber [tag] {patch rect [tag] [count] [count] [real] [real]\
                            [real] [real]; fiber [real] [real] [real] [tag]; layer straight\
                            [tag] [count] [real] [real] [real] [real] [real]}"
                }
                default { return "section Bogus [tag]" }
            }
        }
        sectionElement {
            if {[chance 0.5]} {
                return "element zeroLengthSection [tag] [tag] [tag] [tag]"
            }
            return "element [pick {truss corotTruss}] [tag] [tag] [tag] [tag]"
        }
        continuum {
            if {[chance 0.4]} {
                return "nDMaterial [pick {ElasticIsotropic J2Plasticity Bogus}] [tag] [positive]\
                        [real] [real] [real] [real] [real]"
            }
            return "element [pick {quad enhancedQuad bbarQuad nineNodeQuad stdBrick}] [tag]\
                    [join [repeat 4 {tag}]] [real] [pick {PlaneStrain PlaneStress bogus}] [tag]"
        }
        pathIntegrator {
            return "integrator [pick [list "DisplacementControl [tag] [dof] [real]"\
                    "ArcLength [real] [real]" "ArcLength1 [real] [real]"\
                    "MinUnbalDispNorm [real] [count] [real] [real] [pick {{} -det}]"\
                    "HSConstraint [real] [real] [real]"]]"
        }
        algorithm2 {
            return "algorithm [pick {KrylovNewton BFGS Broyden {NewtonLineSearch -type Bisection}\
                    {NewtonLineSearch -type Secant} {Broyden [count]}}]"
        }
        geomTransf {
            set kind [pick {Linear PDelta Corotational LinearWithPDelta Bogus}]
            set words "geomTransf $kind [tag]"
            if {$ndm == 3} { append words " [real] [real] [real]" }
            if {[chance 0.3]} { append words " -jntOffset [join [repeat [expr {2 * $ndm}] {real}]]" }
            return $words
        }
        beam {
            if {[chance 0.3]} {
                return "element [pick {forceBeamColumn dispBeamColumn nonlinearBeamColumn}]\
                        [tag] [tag] [tag] [count] [tag] [tag]"
            }
            if {$ndm == 3} {
                return "element elasticBeamColumn [tag] [tag] [tag] [positive] [positive]\
                        [positive] [positive] [positive] [positive] [tag]"
            }
            set words "element elasticBeamColumn [tag] [tag] [tag] [positive] [positive]\
                       [positive] [tag]"
            if {[chance 0.3]} { append words " -mass [real]" }
            return $words
        }
    }
}

set program [info nameofexecutable]
set folder [file join [pwd] random-commands-[pid]]
set failures {}
for {set n 1} {$n <= $count} {incr n} {
    file delete -force $folder
    file mkdir $folder
    lassign [baseModel] ndm ndf lines
    set script ""
    foreach line $lines {
        append script "catch {$line}\n"
    }
    set length [expr {8 + int(rand() * 20)}]
    for {set i 0} {$i < $length} {incr i} {
        append script "catch {[randomCommand $ndm $ndf $folder]}\n"
    }
    set file [file join $folder script.tcl]
    set f [open $file w]
    puts -nonewline $f $script
    close $f

    # Leaks at the end of the process are not faults; everything the
    # sanitizers say otherwise is.
    set env(ASAN_OPTIONS) "detect_leaks=0:exitcode=86"
    set env(UBSAN_OPTIONS) "halt_on_error=1:exitcode=87:print_stacktrace=1"
    set code 0
    set errText ""
    if {[catch {exec timeout 60 $program $file 2>@1} out opts]} {
        set details [dict get $opts -errorcode]
        set code [expr {[lindex $details 0] eq "CHILDSTATUS" ? [lindex $details 2] : -1}]
    }
    set reported [regexp {Sanitizer|runtime error} $out]
    if {$code != 0 || $reported} {
        set kept [file join [pwd] random-commands-$seed-$n.tcl]
        file copy -force $file $kept
        set what [expr {$code == 124 ? "a hang" : "status $code"}]
        lappend failures "$kept: $what[expr {$reported ? ", sanitizer report" : ""}]"
    }
}
file delete -force $folder

if {[llength $failures] > 0} {
    error "[llength $failures] of $count random scripts failed:\n[join $failures \n]"
}
puts "$count random scripts ran clean (seed $seed)"
