# The 3-D truss lattice of bench/LatticeBench.cpp as a whole run of the
# program: nodes on an N x N x N grid, each joined to its 26 neighbours
# (edges, face and body diagonals) by elastic bars of area 1 and modulus
# 1000, the face z = 0 fixed, every node of the face z = N-1 loaded by
# (1, 0.5, -0.25), solved in one linear static step. N = 11, 17, 25 and 33
# give 3,630, 13,872, 45,000 and 104,544 equations.
# Usage: tarvelin lattice.tcl <N> [numberer] [system words ...]
# (default: RCM and SparseSPD 2). Prints the corner node's displacement.
set n [lindex $argv 0]
set numbererWord [lindex $argv 1]
if {$numbererWord eq ""} {
    set numbererWord RCM
}
set systemWords [lrange $argv 2 end]
if {$systemWords eq ""} {
    set systemWords {SparseSPD 2}
}
model basic -ndm 3 -ndf 3
uniaxialMaterial Elastic 1 1000.0
# The model is built inside a procedure, whose variables Tcl keeps in
# compiled slots: at the top level every use of a variable is a lookup by
# name, which would cost more than the commands themselves.
proc buildLattice {n} {
    for {set k 0} {$k < $n} {incr k} {
        for {set j 0} {$j < $n} {incr j} {
            for {set i 0} {$i < $n} {incr i} {
                node [expr {1 + $i + $n * ($j + $n * $k)}] \
                    [expr {double($i)}] [expr {double($j)}] [expr {double($k)}]
            }
        }
    }
    # One of each pair of opposite directions, in the order of the benchmark.
    set directions {{1 0 0} {0 1 0} {0 0 1} {1 1 0} {1 -1 0} {1 0 1} {1 0 -1}
        {0 1 1} {0 1 -1} {1 1 1} {1 1 -1} {1 -1 1} {1 -1 -1}}
    set e 1
    for {set k 0} {$k < $n} {incr k} {
        for {set j 0} {$j < $n} {incr j} {
            for {set i 0} {$i < $n} {incr i} {
                set from [expr {1 + $i + $n * ($j + $n * $k)}]
                foreach d $directions {
                    lassign $d di dj dk
                    set a [expr {$i + $di}]
                    set b [expr {$j + $dj}]
                    set c [expr {$k + $dk}]
                    if {$a < 0 || $b < 0 || $c < 0 || $a >= $n || $b >= $n || $c >= $n} {
                        continue
                    }
                    element truss $e $from [expr {1 + $a + $n * ($b + $n * $c)}] 1.0 1
                    incr e
                }
            }
        }
    }
    for {set j 0} {$j < $n} {incr j} {
        for {set i 0} {$i < $n} {incr i} {
            fix [expr {1 + $i + $n * $j}] 1 1 1
        }
    }
    pattern Plain 1 Linear {
        for {set j 0} {$j < $n} {incr j} {
            for {set i 0} {$i < $n} {incr i} {
                load [expr {1 + $i + $n * ($j + $n * ($n - 1))}] 1.0 0.5 -0.25
            }
        }
    }
}
buildLattice $n
system {*}$systemWords
numberer $numbererWord
constraints Plain
algorithm Linear
integrator LoadControl 1.0
analysis Static
if {[analyze 1] != 0} {
    error "the step failed"
}
set corner [expr {$n * $n * $n}]
puts "corner: [nodeDisp $corner 1] [nodeDisp $corner 2] [nodeDisp $corner 3]"
