# A large system of equations timed as a whole run of the program (see
# bench/thread-choice.sh): a grid of elastic elements fixed along one side
# and loaded at the far corner, solved in one linear static step.
#   quad <n>:  a plate of n x n plane-strain quads; n = 149: 45,000 dofs.
#   shell <n>: a plate of n x n MITC4 shells; n = 131: 104,544 dofs.
#   brick <n>: a block of n x n x (n - 1) bricks fixed at its base; n = 24:
#              25 x 25 x 24 nodes, 45,000 dofs; n = 32: 104,544 dofs.
# (dofs before the fixed ones are taken out.)
# Usage: tarvelin static-grid.tcl <quad|shell|brick> <n> [system words ...]
# (default system: SparseSPD 2).
set kind [lindex $argv 0]
set n [lindex $argv 1]
set systemWords [lrange $argv 2 end]
if {$systemWords eq ""} {
    set systemWords {SparseSPD 2}
}
set layers [expr {$kind eq "brick" ? $n - 1 : 0}]
switch -- $kind {
    quad {
        model basic -ndm 2 -ndf 2
        nDMaterial ElasticIsotropic 1 30000.0 0.2
    }
    shell {
        model basic -ndm 3 -ndf 6
        section ElasticMembranePlateSection 1 30000.0 0.2 0.2
    }
    brick {
        model basic -ndm 3 -ndf 3
        nDMaterial ElasticIsotropic 1 30000.0 0.2
    }
    default {
        error "kind: quad, shell or brick"
    }
}
set perLayer [expr {($n + 1) * ($n + 1)}]
proc nodeTag {i j k} {
    global n perLayer
    return [expr {$k * $perLayer + $j * ($n + 1) + $i + 1}]
}
for {set k 0} {$k <= $layers} {incr k} {
    for {set j 0} {$j <= $n} {incr j} {
        for {set i 0} {$i <= $n} {incr i} {
            if {$kind eq "quad"} {
                node [nodeTag $i $j $k] [expr {double($i)}] [expr {double($j)}]
            } else {
                node [nodeTag $i $j $k] [expr {double($i)}] [expr {double($j)}] [expr {double($k)}]
            }
        }
    }
}
set e 1
for {set j 0} {$j < $n} {incr j} {
    for {set i 0} {$i < $n} {incr i} {
        if {$kind eq "brick"} {
            for {set k 0} {$k < $layers} {incr k} {
                set below [list [nodeTag $i $j $k] [nodeTag [expr {$i + 1}] $j $k] \
                               [nodeTag [expr {$i + 1}] [expr {$j + 1}] $k] \
                               [nodeTag $i [expr {$j + 1}] $k]]
                set above {}
                foreach a $below {
                    lappend above [expr {$a + $perLayer}]
                }
                element stdBrick $e {*}$below {*}$above 1
                incr e
            }
            continue
        }
        set corners [list [nodeTag $i $j 0] [nodeTag [expr {$i + 1}] $j 0] \
                         [nodeTag [expr {$i + 1}] [expr {$j + 1}] 0] [nodeTag $i [expr {$j + 1}] 0]]
        if {$kind eq "quad"} {
            element quad $e {*}$corners 1.0 PlaneStrain 1
        } else {
            element ShellMITC4 $e {*}$corners 1
        }
        incr e
    }
}
# Fixed: the edge y = 0 of a plate, the base of a block.
if {$kind eq "brick"} {
    for {set j 0} {$j <= $n} {incr j} {
        for {set i 0} {$i <= $n} {incr i} {
            fix [nodeTag $i $j 0] 1 1 1
        }
    }
} else {
    for {set i 0} {$i <= $n} {incr i} {
        if {$kind eq "quad"} {
            fix [nodeTag $i 0 0] 1 1
        } else {
            fix [nodeTag $i 0 0] 1 1 1 1 1 1
        }
    }
}
set last [nodeTag $n $n $layers]
pattern Plain 1 Linear {
    switch -- $kind {
        quad {load $last 0.0 1.0}
        shell {load $last 0.0 0.0 1.0 0.0 0.0 0.0}
        brick {load $last 1.0 0.0 0.0}
    }
}
system {*}$systemWords
numberer Plain
constraints Plain
algorithm Linear
integrator LoadControl 1.0
analysis Static
if {[analyze 1] != 0} {
    error "the step failed"
}
set dof [dict get {quad 2 shell 3 brick 1} $kind]
puts "corner: [nodeDisp $last $dof]"
