# The moment-curvature example against a section analysis by hand: the
# stress-strain laws of the concrete and the steel integrated in closed form
# over the rectangle (strain linear in depth), with the axial force balanced
# by bisection. Three points are compared: cracking (the tension face
# decompresses), first yield of the tension bars, and the peak moment.

source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) .. .. examples rc-moment-curvature.tcl]

# ---- the laws, as polynomial pieces {lo hi c0 c1 c2}: sigma = c0 + c1 e + c2 e^2

# Concrete01 loaded monotonically in compression, and the fibers that unload
# from the strain eP of the axial load: on the line of slope Ei = 2 fpc/epsc0
# from (eP, sP) down to zero stress at eEnd (the unloading rule of the model
# for strains as small as eP), nothing in tension.
proc concretePieces {law eP} {
    lassign $law fpc e0 fpcu ecu
    set Ei [expr {2.0 * $fpc / $e0}]
    set hP [expr {$eP / $e0}]
    set sP [expr {$fpc * (2 * $hP - $hP * $hP)}]
    set eEnd [expr {$eP - $sP / $Ei}]
    set slope [expr {($fpc - $fpcu) / ($e0 - $ecu)}]
    return [list \
        [list -1.0 $ecu $fpcu 0.0 0.0] \
        [list $ecu $e0 [expr {$fpc - $slope * $e0}] $slope 0.0] \
        [list $e0 $eP 0.0 [expr {2.0 * $fpc / $e0}] [expr {-$fpc / ($e0 * $e0)}]] \
        [list $eP $eEnd [expr {$sP - $Ei * $eP}] $Ei 0.0] \
        [list $eEnd 1.0 0.0 0.0 0.0]]
}

proc concreteEnd {law eP} {
    lassign [lindex [concretePieces $law $eP] 3] lo hi
    return $hi
}

# The integrals of sigma and of sigma * e over [a, b].
proc integrals {pieces a b} {
    set g0 0.0
    set g1 0.0
    foreach piece $pieces {
        lassign $piece lo hi c0 c1 c2
        set x0 [expr {max($a, $lo)}]
        set x1 [expr {min($b, $hi)}]
        if {$x1 <= $x0} continue
        set g0 [expr {$g0 + $c0 * ($x1 - $x0) + $c1 * ($x1**2 - $x0**2) / 2 \
                          + $c2 * ($x1**3 - $x0**3) / 3}]
        set g1 [expr {$g1 + $c0 * ($x1**2 - $x0**2) / 2 + $c1 * ($x1**3 - $x0**3) / 3 \
                          + $c2 * ($x1**4 - $x0**4) / 4}]
    }
    return [list $g0 $g1]
}

proc steelStress {e} {
    lassign $::steel fy Es
    return [expr {max(-$fy, min($fy, $Es * $e))}]
}

proc concreteUniform {law e} {
    lassign $law fpc e0
    set h [expr {$e / $e0}]
    return [expr {$fpc * (2 * $h - $h * $h)}]
}

# ---- the section: strips {y1 y2 width law}; strain e(y) = ea - phi y

set regions [list \
    [list -$yc $yc [expr {2 * $zc}] core] \
    [list $yc $y0 $b cover] \
    [list -$y0 -$yc $b cover] \
    [list -$yc $yc [expr {2 * ($z0 - $zc)}] cover]]
set bars [list [list $barY [expr {3 * $barArea}]] [list -$barY [expr {3 * $barArea}]]]

# The uniform strain of the axial load alone.
proc axialUnderLoad {e} {
    global yc zc y0 z0 b barArea
    set Acore [expr {4 * $yc * $zc}]
    set Acover [expr {4 * $y0 * $z0 - $Acore}]
    return [expr {[concreteUniform $::coreConcrete $e] * $Acore \
                  + [concreteUniform $::coverConcrete $e] * $Acover \
                  + [steelStress $e] * 6 * $barArea}]
}
# The root of f(x) = target in [lo, hi], to the last bits of a double.
proc bisect {f target lo hi} {
    set fLo [expr {[{*}$f $lo] - $target}]
    for {set i 0} {$i < 64} {incr i} {
        set mid [expr {($lo + $hi) / 2}]
        set fMid [expr {[{*}$f $mid] - $target}]
        if {$fMid * $fLo <= 0} {
            set hi $mid
        } else {
            set lo $mid
            set fLo $fMid
        }
    }
    return [expr {($lo + $hi) / 2}]
}
set eP [bisect axialUnderLoad $P -0.002 0.0]
set pieces(core) [concretePieces $coreConcrete $eP]
set pieces(cover) [concretePieces $coverConcrete $eP]

# {N M} for the axis strain ea and the curvature phi (> 0: the top, y > 0,
# in compression); M = -integral of sigma y dA, as the fiber section takes it.
proc resultants {ea phi} {
    global regions bars pieces
    set N 0.0
    set M 0.0
    foreach region $regions {
        lassign $region y1 y2 width law
        lassign [integrals $pieces($law) [expr {$ea - $phi * $y2}] [expr {$ea - $phi * $y1}]] g0 g1
        set N [expr {$N + $width * $g0 / $phi}]
        set M [expr {$M - $width * ($ea * $g0 - $g1) / ($phi * $phi)}]
    }
    foreach bar $bars {
        lassign $bar y area
        set s [steelStress [expr {$ea - $phi * $y}]]
        set N [expr {$N + $area * $s}]
        set M [expr {$M - $area * $s * $y}]
    }
    return [list $N $M]
}
proc axialForce {phi ea} { return [lindex [resultants $ea $phi] 0] }
proc balancedAxis {phi} { return [bisect [list axialForce $phi] $::P -0.1 0.1] }
proc handMoment {phi} {
    global handMoments
    if {![info exists handMoments($phi)]} {
        set handMoments($phi) [lindex [resultants [balancedAxis $phi] $phi] 1]
    }
    return $handMoments($phi)
}

# The analysis moments of the steps just before and just after a curvature.
proc bracketOf {phi} {
    set previous {0.0 0.0}
    foreach point $::mcCurve {
        if {[lindex $point 0] >= $phi} {
            return [list [lindex $previous 1] [lindex $point 1]]
        }
        set previous $point
    }
    error "curvature $phi is beyond the analysis"
}

# Cracking: the bottom face reaches the end of the unloading line of the
# cover, where its stress becomes zero.
set eEndCover [concreteEnd $coverConcrete $eP]
proc bottomFace {phi} { return [expr {[balancedAxis $phi] + $::y0 * $phi}] }
set phiCrack [bisect bottomFace $eEndCover 1.0e-8 1.0e-3]
set Mcrack [handMoment $phiCrack]

# First yield: the bottom bars reach fy / Es.
lassign $steel fy Es
proc bottomBars {phi} { return [expr {[balancedAxis $phi] + $::barY * $phi}] }
set phiYield [bisect bottomBars [expr {$fy / $Es}] 1.0e-8 1.0e-2]
set Myield [handMoment $phiYield]

# Peak: the largest moment by hand over the curvatures of the analysis.
set Mpeak 0.0
foreach point $mcCurve {
    set m [handMoment [lindex $point 0]]
    if {$m > $Mpeak} { set Mpeak $m; set phiPeak [lindex $point 0] }
}
set MpeakAnalysis 0.0
foreach point $mcCurve {
    if {[lindex $point 1] > $MpeakAnalysis} { set MpeakAnalysis [lindex $point 1] }
}

puts [format "cracking: phi %.4g, M %.1f" $phiCrack $Mcrack]
puts [format "yield:    phi %.4g, M %.1f" $phiYield $Myield]
puts [format "peak:     phi %.4g, M %.1f (analysis %.1f)" $phiPeak $Mpeak $MpeakAnalysis]

# Every step of the analysis lies on the curve by hand: the fibers integrate
# the laws to within the midpoint error of their strips.
foreach point $mcCurve {
    lassign $point phi M
    checkNear "moment at curvature $phi" $M [handMoment $phi] 0.005
}
checkNear "peak moment" $MpeakAnalysis $Mpeak 0.005

# The cracking and yield points lie between the steps around them: the kinks
# of the curve are where the hand analysis puts them.
foreach {what phi M} [list cracking $phiCrack $Mcrack yield $phiYield $Myield] {
    lassign [bracketOf $phi] before after
    if {!($before < $M && $M < $after)} {
        error "$what moment $M is not between the steps around it ($before, $after)"
    }
}
