# One-dimensional consolidation of a column of u-p quads under a load
# applied at once, drained at the top only: the average degree of
# consolidation follows Terzaghi's series, U = 0.5041 at Tv = 0.2 and
# U = 0.7640 at Tv = 0.5. The pore pressure of a u-p node is the velocity
# of its third dof.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set H 1.0
set width 0.1
set numElements 20
set E 1.0e4
set k 1.0e-4
set Kf 2.2e6
set q 10.0
# With no lateral strain and Poisson's ratio 0 the constrained modulus is E.
set M $E
# The fluid's compressibility 1 / Kf beside the skeleton's 1 / M.
set cv [expr {$k / (1.0 / $M + 1.0 / $Kf)}]
set s0 [expr {$q * $H / ($M + $Kf)}]
set sEnd [expr {$q * $H / $M}]

wipe
model basic -ndm 2 -ndf 3
nDMaterial ElasticIsotropic 1 $E 0.0 0.0
set dy [expr {$H / $numElements}]
for {set j 0} {$j <= $numElements} {incr j} {
    node [expr {2 * $j + 1}] 0.0 [expr {$j * $dy}]
    node [expr {2 * $j + 2}] $width [expr {$j * $dy}]
    # One-dimensional: no lateral displacement anywhere.
    fix [expr {2 * $j + 1}] 1 0 0
    fix [expr {2 * $j + 2}] 1 0 0
}
# The base is fixed and impermeable; the top drains.
fix 1 0 1 0
fix 2 0 1 0
set top1 [expr {2 * $numElements + 1}]
set top2 [expr {2 * $numElements + 2}]
fix $top1 0 0 1
fix $top2 0 0 1
for {set j 0} {$j < $numElements} {incr j} {
    set a [expr {2 * $j + 1}]
    element quadUP [expr {$j + 1}] $a [expr {$a + 1}] [expr {$a + 3}] [expr {$a + 2}] \
        1.0 PlaneStrain 1 $Kf 1.0 $k $k
}
pattern Plain 1 Constant {
    load $top1 0.0 [expr {-0.5 * $q * $width}] 0.0
    load $top2 0.0 [expr {-0.5 * $q * $width}] 0.0
}
constraints Plain
numberer RCM
system BandGeneral
test NormDispIncr 1e-12 10
algorithm Newton
integrator Newmark 0.6 0.3025
analysis Transient

proc degree {} {
    global top1 s0 sEnd
    set s [expr {-[nodeDisp $top1 2]}]
    return [expr {($s - $s0) / ($sEnd - $s0)}]
}

set steps 200
set dt [expr {0.2 * $H * $H / $cv / $steps}]
check "analyze to Tv 0.2" [analyze $steps $dt] 0
set U02 [degree]
checkNear "U at Tv = 0.2" $U02 0.5041 0.005
# Half way up the column the pore pressure is still positive (compression)
# and below the undrained value q Kf / (M + Kf).
set middle [expr {$numElements + 1}]
set p [nodeVel $middle 3]
if {!($p > 0.0 && $p < $q * $Kf / ($M + $Kf))} {
    error "pore pressure at mid-height: $p"
}
check "analyze to Tv 0.5" [analyze [expr {3 * $steps / 2}] $dt] 0
checkNear "U at Tv = 0.5" [degree] 0.7640 0.005
# The drained top carries no pore pressure.
checkNear "pore pressure at the top" [nodeVel $top1 3] 0.0 1e-12
puts "consolidation: U(0.2) = [format %.4f $U02], U(0.5) = [format %.4f [degree]]"
