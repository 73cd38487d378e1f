# The uniaxial material tester: model TestUniaxial and its four words.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# A command's result, failing the test when the command does not fail.
proc failure {script} {
    if {![catch {uplevel 1 $script} result]} {
        error "\"$script\" did not fail"
    }
    return $result
}

model TestUniaxial
foreach word {uniaxialTest strainUniaxialTest stressUniaxialTest tangUniaxialTest
              uniaxialMaterial element node} {
    check "$word exists" [llength [info commands $word]] 1
}

# Before any uniaxialTest a strain step does nothing; there is nothing to ask.
check "strain without a material" [catch {strainUniaxialTest 0.01}] 0
check "stress without a material" [failure {stressUniaxialTest}] \
    "WARNING no active UniaxialMaterial - use uniaxialTest command"
check "tangent without a material" [failure {tangUniaxialTest}] \
    "WARNING no active UniaxialMaterial - use uniaxialTest command"

# Results are written with ten digits after the point.
uniaxialMaterial Elastic 1 200.0
uniaxialTest 1
strainUniaxialTest 0.01
check "elastic stress" [stressUniaxialTest] 2.0000000000e+00
check "elastic tangent" [tangUniaxialTest] 2.0000000000e+02

# Wrong words give their results.
check "uniaxialTest alone" [failure {uniaxialTest}] "WARNING bad command - want: uniaxialTest matID?"
check "uniaxialTest x" [failure {uniaxialTest x}] "WARNING could not read matID: uniaxialTest matID?"
check "strainUniaxialTest alone" [failure {strainUniaxialTest}] \
    "WARNING bad command - want: strainUniaxialTest strain?"
check "strainUniaxialTest y" [failure {strainUniaxialTest y}] \
    "WARNING could not read strain: strainUniaxialTest strain?"
check "still under test" [stressUniaxialTest] 2.0000000000e+00

# A tag without a material leaves no material under test.
check "uniaxialTest 9" [failure {uniaxialTest 9}] "WARNING no material found with matID"
check "nothing under test" [catch {stressUniaxialTest}] 1

# Every step commits by default: the plastic strain of the first step stays.
# ElasticPP, E 100, yield strain 0.01: 0.02 reaches the yield stress 1; at
# 0.005 it unloads elastically from plastic strain 0.01 to 100 (0.005 -
# 0.01) = -0.5.
uniaxialMaterial ElasticPP 2 100 0.01
uniaxialTest 2
strainUniaxialTest 0.02
checkNear "yielded" [stressUniaxialTest] 1.0
strainUniaxialTest 0.005
checkNear "unloaded from the plastic strain" [stressUniaxialTest] -0.5

# With a commit interval of 3 the third step after uniaxialTest commits: the
# first two are trials from the virgin state.
model TestUniaxial 3
check "a new tester starts empty" [catch {uniaxialTest 2}] 1
uniaxialMaterial ElasticPP 2 100 0.01
uniaxialTest 2
strainUniaxialTest 0.02
checkNear "first trial" [stressUniaxialTest] 1.0
strainUniaxialTest 0.005
checkNear "second trial, from the virgin state" [stressUniaxialTest] 0.5
strainUniaxialTest 0.02
strainUniaxialTest 0.005
checkNear "after the commit of the third step" [stressUniaxialTest] -0.5
# uniaxialTest restarts the count.
uniaxialTest 2
strainUniaxialTest 0.0
checkNear "a fresh copy of the prototype" [stressUniaxialTest] 0.0

# model test is the same builder; a non-integer interval fails the command.
model test
check "model test words" [llength [info commands uniaxialTest]] 1
check "bad interval" [catch {model test x}] 1

# wipe removes the tester and its words.
model TestUniaxial
uniaxialMaterial Elastic 1 5
uniaxialTest 1
wipe
check "tester words gone" [llength [info commands uniaxialTest]] 0
check "builder words gone" [llength [info commands uniaxialMaterial]] 0
