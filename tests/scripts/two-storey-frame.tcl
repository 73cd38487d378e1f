# The two-storey frame example checked by hand. With floors that hold the
# joints from turning, the frame is a shear building: each storey's two
# fixed-fixed columns give k = 2 x 12 EI / h^3 (EI of the ten fibers, b h^3
# / 12 (1 - 1/100)), and the floors' masses m give the periods of
# omega^2 = (k/m)(3 -+ sqrt 5)/2. The floors are not infinitely stiff, so
# the periods are held to 1 %. Then the energy balance: without damping,
# under a record scaled to stay elastic, the kinetic and strain energy of
# the free vibration that follows the record stays what the record left,
# as the average-acceleration rule conserves it exactly for a linear frame.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) .. .. examples two-storey-frame.tcl]

set I [expr {$side ** 4 / 12.0 * (1 - 1.0 / 100)}]
set k [expr {2 * 12 * $E * $I / $h ** 3}]
set m [expr {2 * $floorMass}]
set pi [expr {acos(-1.0)}]
set T1 [expr {2 * $pi / sqrt($k / $m * (3 - sqrt(5.0)) / 2)}]
set T2 [expr {2 * $pi / sqrt($k / $m * (3 + sqrt(5.0)) / 2)}]
lassign $periods got1 got2
foreach {name got expected} [list first $got1 $T1 second $got2 $T2] {
    if {abs($got - $expected) > 0.01 * $expected} {
        error "$name period: $got, by hand $expected"
    }
}

# The example's own run went past yield: the columns yield at their end
# moments My = fy b h^2 / 6, a storey shear of 4 My / h.
set My [expr {$fy * $side ** 3 / 6.0}]
set yieldDrift [expr {4 * $My / $h / $k}]
if {$maxDrift1 <= $yieldDrift} { error "the example stayed elastic: $maxDrift1 <= $yieldDrift" }

# Elastic and undamped: a tenth of the record, then 3 s of free vibration.
buildFrame
pattern Uniform 1 1 [expr {0.1 * $g}] -accel $recordFile $dt {}
system BandGeneral
numberer RCM
constraints Plain
test NormDispIncr 1.0e-12 20
algorithm Newton
integrator Newmark 0.5 0.25
analysis Transient
proc energy {} {
    global k m
    set u1 [nodeDisp 3 1]
    set u2 [nodeDisp 5 1]
    set v1 [nodeVel 3 1]
    set v2 [nodeVel 5 1]
    return [expr {0.5 * $m * ($v1 ** 2 + $v2 ** 2) + 0.5 * $k * ($u1 ** 2 + ($u2 - $u1) ** 2)}]
}
if {[analyze 600 $dt] != 0} { error "the elastic run failed" }
set left [energy]
if {$left <= 0.0} { error "the record left no energy" }
set peak 0.0
for {set step 0} {$step < 300} {incr step} {
    if {[analyze 1 $dt] != 0} { error "the free vibration failed" }
    set peak [expr {max($peak, abs([nodeDisp 3 1]))}]
    set now [energy]
    if {abs($now - $left) > 0.02 * $left} {
        error "energy at [expr {6.0 + ($step + 1) * $dt}] s: $now, the record left $left"
    }
}
if {$peak >= $yieldDrift} { error "the elastic run yielded: $peak" }
