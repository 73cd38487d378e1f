# The uniaxial materials made by the uniaxialMaterial command, driven through
# the tester and checked against numbers worked by hand.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]
source [file join $env(TARVELIN_TEST_DIR) tester-support.tcl]

model TestUniaxial

# Steel01, fy 60, E 30000, b 0.02: yield strain 0.002, hardening slope
# b E = 600, bounds 600 strain +- 58.8. To 0.003: 600 * 0.003 + 58.8 = 60.6;
# to -0.003: the lower bound, -60.6; back to 0 elastically: -60.6 + 90 = 29.4.
uniaxialMaterial Steel01 1 60 30000 0.02
uniaxialTest 1
checkNear "Steel01 at 0.003" [stressAt 0.003] 60.6
checkNear "Steel01 at -0.003" [stressAt -0.003] -60.6
checkNear "Steel01 back at 0" [stressAt 0.0] 29.4
checkNear "Steel01 elastic again" [tangUniaxialTest] 30000.0

# Hardening, E 1000, sigmaY 10, H_kin 100, one step to 0.02: the elastic
# predictor 20 exceeds sigmaY by 10; the return takes 10 / (E + H) = 1/110
# of plastic strain: 20 - 1000 / 110 = 10.909..., tangent E H / (E + H).
uniaxialMaterial Hardening 2 1000 10 0 100
uniaxialTest 2
checkNear "Hardening at 0.02" [stressAt 0.02] [expr {20.0 - 1000.0 / 110.0}]
checkNear "Hardening tangent" [tangUniaxialTest] [expr {1000.0 * 100.0 / 1100.0}]

# Elastic 100 and 300 in series: 1 / (1/100 + 1/300) = 75, 0.75 at 0.01; in
# parallel 400 and 4.0. The components stay as they were.
uniaxialMaterial Elastic 3 100
uniaxialMaterial Elastic 4 300
uniaxialMaterial Series 5 3 4
uniaxialMaterial Parallel 6 3 4
uniaxialTest 5
checkNear "Series stress" [stressAt 0.01] 0.75
checkNear "Series tangent" [tangUniaxialTest] 75.0
uniaxialTest 6
checkNear "Parallel stress" [stressAt 0.01] 4.0
checkNear "Parallel tangent" [tangUniaxialTest] 400.0
uniaxialTest 3
checkNear "component untouched" [stressAt 0.01] 1.0

# MinMax at +-0.01 around Elastic 100: 0.5 at 0.005; beyond the limit the
# material has failed, and once that is committed it stays failed.
uniaxialMaterial MinMax 7 3 -min -0.01 -max 0.01
uniaxialTest 7
checkNear "MinMax inside" [stressAt 0.005] 0.5
checkNear "MinMax beyond" [stressAt 0.02] 0.0
checkNear "MinMax failed for good" [stressAt 0.005] 0.0

# Cable, prestress 10, E 1000, no weight (no sag): 10 + 1000 * 0.01 = 20.
uniaxialMaterial Cable 8 10 1000 0 1
uniaxialTest 8
checkNear "Cable at 0.01" [stressAt 0.01] 20.0 1e-7

# PySimple1, soil type 1 (clay), pult 10, y50 0.01, drag 0.3. Its initial
# tangent is the series of the far field pult / (0.35^2 y50 8) = 1020.408...,
# the near field 100 (0.5 pult) / y50 = 50000 and the gap, closure
# 1.8 pult (y50/50) 2 (y50/50 + y50/100)^-2 = 80000 beside drag
# 0.3 pult / (0.5 y50) = 600: 1 / (1/80600 + 1/1020.408 + 1/50000).
uniaxialMaterial PySimple1 9 1 10 0.01 0.3
uniaxialTest 9
set kFar [expr {10.0 / (0.35 * 0.35 * 0.01 * 8.0)}]
checkNear "PySimple1 initial tangent" [tangUniaxialTest] \
    [expr {1.0 / (1.0 / 80600.0 + 1.0 / $kFar + 1.0 / 50000.0)}] 1e-9
checkNear "PySimple1 by the number" [tangUniaxialTest] 987.745 1e-6

# TzSimple1, type 1 (clay), tult 10, z50 0.1: near field 1.5 tult / (0.5 z50)
# = 300 in series with the far field 0.70791 tult / z50.
uniaxialMaterial TzSimple1 10 1 10 0.1
uniaxialTest 10
checkNear "TzSimple1 initial tangent" [tangUniaxialTest] \
    [expr {1.0 / (1.0 / 300.0 + 1.0 / (0.70791 * 100.0))}] 1e-9

# QzSimple1, type 1 (clay), Qult 10, z50 0.2, no suction: closure
# 100 Qult / z50 = 5000, far field 0.525 Qult / z50, near field
# 1e4 Qult / z50.
uniaxialMaterial QzSimple1 11 1 10 0.2
uniaxialTest 11
checkNear "QzSimple1 initial tangent" [tangUniaxialTest] \
    [expr {1.0 / (1.0 / 5000.0 + 1.0 / 26.25 + 1.0 / 5.0e5)}] 1e-8

# Concrete01 reaches fpc at epsc0; initial tangent 2 fpc / epsc0.
uniaxialMaterial Concrete01 12 5 0.002 1 0.006
uniaxialTest 12
checkNear "Concrete01 initial tangent" [tangUniaxialTest] 5000.0
checkNear "Concrete01 at epsc0" [stressAt -0.002] -5.0
checkNear "Concrete01 in tension" [stressAt 0.001] 0.0

# Pinching4 with a symmetric backbone: 125 at 0.003 on the way up.
uniaxialMaterial Pinching4 13 100 0.001 125 0.003 140 0.006 50 0.01 0.2 0.25 0.0 \
    0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10
uniaxialTest 13
drive [path 5e-4 0.003]
checkNear "Pinching4 at 0.003" [stressUniaxialTest] 125.0

# Elastic-perfectly-plastic with a gap: E 1000, fy 10, gap 0.01. Nothing
# inside the gap, E beyond it, fy from gap + fy / E = 0.02 on.
uniaxialMaterial ElasticPPGap 14 1000 10 0.01
uniaxialTest 14
checkNear "gap closed" [stressAt 0.005] 0.0
checkNear "gap taken up" [stressAt 0.015] 5.0
checkNear "gap yielded" [stressAt 0.03] 10.0

# No tension: E in compression, nothing in tension.
uniaxialMaterial ENT 15 50
uniaxialTest 15
checkNear "ENT compression" [stressAt -0.02] -1.0
checkNear "ENT tension" [stressAt 0.02] 0.0

# A path-independent steel forgets its history: the same stress for the
# same strain, whatever came before.
uniaxialMaterial PathIndependent 16 1
uniaxialTest 16
checkNear "path independent at 0.003" [stressAt 0.003] 60.6
checkNear "path independent back at 0" [stressAt 0.0] 0.0

# A viscous damper under the tester sees no strain rate.
uniaxialMaterial Viscous 17 5 1
uniaxialTest 17
checkNear "viscous without a rate" [stressAt 0.01] 0.0

# Bouc-Wen's initial tangent is ko (alpha + (1 - alpha) Ao).
uniaxialMaterial BoucWen 18 0.25 10 1 0.5 0.5 2 0 0 0
uniaxialTest 18
checkNear "BoucWen initial tangent" [tangUniaxialTest] [expr {10.0 * (0.25 + 0.75 * 2.0)}]

# With alpha 0, n 1, gamma = beta = 0.5, Ao 1 and no degradation one step
# from rest to 0.5 solves z - (1 - z) 0.5 = 0: z = 1/3, stress ko z = 10/3.
# An iteration limit of any size ends as soon as Newton has converged.
foreach limit {20 2147483647} {
    uniaxialMaterial BoucWen [expr {100 + [string length $limit]}] 0 10 1 0.5 0.5 1 0 0 0 1e-12 $limit
    uniaxialTest [expr {100 + [string length $limit]}]
    checkNear "BoucWen one step, limit $limit" [stressAt 0.5] [expr {10.0 / 3.0}] 1e-10
}

# The wrappers made from a tag leave the wrapped prototype alone.
uniaxialMaterial Fatigue 19 3
uniaxialTest 19
checkNear "Fatigue passes the stress on" [stressAt 0.0001] 0.01
