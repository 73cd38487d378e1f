# The shell's own commands (state, analysis pieces, analyze and the
# queries, model, database, region, the uniaxial tester) given words they do
# not read: each does what it always did and names the words in one warning,
# read back through logFile. Every complete form warns of nothing, and a few
# checks show that the values are those the command always gave.
source [file join $env(TARVELIN_TEST_DIR) ignored-words-support.tcl]

# ------------------------------------------------------------------ models

# The spring of ignored-words-support.tcl (k = 100), node 1 with a mass of
# 1; a load of 1 on node 1 in pattern 1.
proc spring {} {
    hundredSpring
    mass 1 1.0 1.0
    pattern Plain 1 Linear { load 1 1.0 0.0 }
}

proc staticSpring {} {
    spring
    newtonAnalysis Static LoadControl 0.1
}

proc transientSpring {} {
    spring
    newtonAnalysis Transient Newmark 0.5 0.25
}

proc tester {} {
    wipe
    model TestUniaxial
    uniaxialMaterial Elastic 1 200.0
    uniaxialTest 1
}

proc none {} {
    wipe
    wipeAnalysis
}

proc sensitivity {} {
    staticSpring
    wipeReliability
    reliability
    sensitivityIntegrator -static
}

# --------------------------------------------------- the forms, one by one

foreach {what setup script expected} {
    "wipe with a word" spring {wipe all}
    "WARNING wipe: all is ignored; the command reads no words: wipe"
    "wipeAnalysis with a word" staticSpring {wipeAnalysis now}
    "WARNING wipeAnalysis: now is ignored; the command reads no words"
    "reset with a word" staticSpring {reset 1}
    "WARNING reset: 1 is ignored; the command reads no words"
    "initialize with a word" staticSpring {initialize x}
    "WARNING initialize: x is ignored"
    "getTime with a word" spring {getTime 1}
    "WARNING getTime: 1 is ignored"
    "build with a word" spring {build x}
    "WARNING build: x is ignored"
    "start and stop with words" none {start 1}
    "WARNING start: 1 is ignored"
    "stop with words" none {stop a b}
    "WARNING stop: a b are ignored; the command reads no words: stop"
    "loadConst with -time alone" spring {loadConst -time}
    "WARNING loadConst: -time is ignored; the time is read only from the two words -time and its value: loadConst <-time time?>"
    "loadConst with a word after the time" spring {loadConst -time 0.5 x}
    "WARNING loadConst: -time 0.5 x are ignored; the time is read only"
    "loadConst with a word that is no option" spring {loadConst now}
    "WARNING loadConst: now is ignored"
    "setTime with a word more" spring {setTime 0.5 1}
    "WARNING setTime: 1 is ignored; the command reads no more words: setTime pseudoTime?"
    "rigidLink with a word more" spring {rigidLink -bar 2 1 3}
    "WARNING rigidLink -bar: 3 is ignored; the command reads no more words: rigidLink -bar rNode? cNode?"
    "remove element with a word more" spring {remove element 1 2}
    "WARNING remove element: 2 is ignored; the command reads no more words: remove element eleTag?"
    "remove loadPattern with a word more" spring {remove loadPattern 1 x}
    "WARNING remove loadPattern: x is ignored"
    "remove sp with a word more" spring {remove sp 0 x}
    "WARNING remove sp: x is ignored; the command reads no more words: remove sp spTag?"
    "remove recorders with a word" spring {remove recorders all}
    "WARNING remove recorders: all is ignored; the command reads no more words: remove recorders"
    "rayleigh with a fifth factor" spring {rayleigh 0.1 0.0 0.0 0.0 0.5}
    "WARNING rayleigh: 0.5 is ignored; the command reads no more words: rayleigh alphaM? betaK? betaK0? betaKc?"
    "logFile with a word that is not -append" none {logFile other.log x}
    "WARNING logFile: x is ignored; only -append may follow the file name, which is otherwise written afresh: logFile fileName? <-append>"
    "logFile with a word after -append" none {logFile other.log -append x}
    "WARNING logFile: x is ignored"
    "a static analyze given a time step" staticSpring {analyze 1 0.5}
    "WARNING analyze: 0.5 is ignored; a static analysis reads only the number of steps: analyze numIncr?"
    "a transient analyze with dtMin alone" transientSpring {analyze 1 0.01 0.001}
    "WARNING analyze: 0.001 is ignored; dtMin, dtMax and Jd are read only as the last three of six words: analyze numIncr? dt? <dtMin? dtMax? Jd?>"
    "a transient analyze beyond the variable-step form" transientSpring {analyze 1 0.01 0.001 0.02 1 x}
    "WARNING analyze: 0.001 0.02 1 x are ignored; dtMin, dtMax and Jd"
    "nodeDisp with a word more" spring {nodeDisp 1 1 2}
    "WARNING nodeDisp: 2 is ignored; the command reads no more words: nodeDisp nodeTag? dof?"
    "nodeVel with a word more" spring {nodeVel 1 1 x}
    "WARNING nodeVel: x is ignored"
    "nodeEigen with a word more" spring {nodeEigen 1 1 x}
    "WARNING nodeEigen: x is ignored"
    "print integrator with a word after the flag" staticSpring {print -integrator 0 1}
    "WARNING print: 1 is ignored; the integrator and the algorithm are printed with one flag"
    "print to a file with an option it does not know" spring {print printed.txt -nodes 1}
    "WARNING print: -nodes 1 are ignored; after the file name and its text come -node, -ele, -integrator or -algorithm"
    "eigen standard with an ARPACK word" spring {eigen -standard -symmSparseArpack 1}
    "WARNING eigen: -symmSparseArpack is ignored; the standard problem is solved by the symmetric band LAPACK solver alone"
    "analysis with a word more" spring {analysis Static x}
    "WARNING analysis Static: x is ignored; the command reads no more words: analysis Static"
    "system with a word more" spring {system BandGeneral 3}
    "WARNING system BandGeneral: 3 is ignored; the command reads no more words: system BandGeneral"
    "system SparseGeneral with a word that is no option" spring {system SparseGeneral pivot}
    "WARNING system SparseGeneral: pivot is ignored; the only option is -piv (or p, piv): system SparseGeneral <-piv>"
    "system SparseSPD with a word after the ordering" spring {system SparseSPD 2 x}
    "WARNING system SparseSPD: 2 x are ignored; the ordering is read only when it is the one word after the type"
    "numberer with a word more" spring {numberer RCM x}
    "WARNING numberer RCM: x is ignored"
    "constraints Plain with a word more" spring {constraints Plain 1.0}
    "WARNING constraints Plain: 1.0 is ignored"
    "constraints Penalty with a word more" spring {constraints Penalty 1e8 1e8 1e8}
    "WARNING constraints Penalty: 1e8 is ignored; the command reads no more words: constraints Penalty alphaSP? alphaMP?"
    "constraints Lagrange with one factor" spring {constraints Lagrange 2.0}
    "WARNING constraints Lagrange: 2.0 is ignored; alphaSP and alphaMP are read both or neither"
    "constraints Transformation with a word more" spring {constraints Transformation x}
    "WARNING constraints Transformation: x is ignored"
    "algorithm Linear with a word" spring {algorithm Linear -initial}
    "WARNING algorithm Linear: -initial is ignored"
    "algorithm Newton with a word that is no tangent" staticSpring {algorithm Newton -tol 1e-6}
    "WARNING algorithm Newton: -tol 1e-6 are ignored; only the one word after the type chooses the tangent"
    "algorithm Newton with a word after the tangent" staticSpring {algorithm Newton -initial -secant}
    "WARNING algorithm Newton: -secant is ignored"
    "algorithm ModifiedNewton with a word after the tangent" staticSpring {algorithm ModifiedNewton -initial x}
    "WARNING algorithm ModifiedNewton: x is ignored"
    "algorithm BFGS with the Krylov option" staticSpring {algorithm BFGS -maxDim 3 -count 4}
    "WARNING algorithm BFGS: -maxDim 3 are ignored; the options are -secant, -initial and -count with its count; another word passes over the next"
    "algorithm NewtonLineSearch with a keyword last" staticSpring {algorithm NewtonLineSearch -tol}
    "WARNING algorithm NewtonLineSearch: -tol is ignored"
    "test beyond its three values" staticSpring {test NormDispIncr 1e-8 10 0 x}
    "WARNING test NormDispIncr: 1e-8 10 0 x are ignored; tol, maxIter and printFlag are read only from a command of at most five words, and the defaults are taken"
    "integrator LoadControl with Jd alone" staticSpring {integrator LoadControl 0.1 2}
    "WARNING integrator LoadControl: 2 is ignored; Jd, dlamMin and dlamMax are read all three or none: integrator LoadControl dlam? <Jd? dlamMin? dlamMax?>"
    "integrator LoadControl with a word more" staticSpring {integrator LoadControl 0.1 1 0.1 0.1 x}
    "WARNING integrator LoadControl: x is ignored; the command reads no more words"
    "integrator MinUnbalDispNorm with a word that is no sign option" staticSpring {integrator MinUnbalDispNorm 0.1 -sign}
    "WARNING integrator MinUnbalDispNorm: -sign is ignored; only -det or -determinant may follow the values, as the last word"
    "integrator MinUnbalDispNorm with Jd alone" staticSpring {integrator MinUnbalDispNorm 0.1 2 0.01}
    "WARNING integrator MinUnbalDispNorm: 2 0.01 are ignored; Jd, minLambda1j and maxLambda1j are read all three or none"
    "integrator DisplacementControl with Jd alone" staticSpring {integrator DisplacementControl 1 1 0.01 2}
    "WARNING integrator DisplacementControl: 2 is ignored; Jd, minIncrement and maxIncrement are read all three or none"
    "model basic with a word more" none {model basic -ndm 2 -ndf 2 extra}
    "WARNING model basic: extra is ignored; the options are -ndm and -ndf, each with its value: model basic -ndm ndm? <-ndf ndf?>"
    "model basic with an option it does not know" none {model basic -ndm 2 -x 3}
    "WARNING model basic: -x 3 are ignored"
    "model basic with -ndf last" none {model basic -ndm 2 -ndf}
    "WARNING model basic: -ndf is ignored"
    "model test with a word after the interval" none {model test 3 x}
    "WARNING model test: 3 x are ignored; the commit interval is read only when it is the one word after the type"
    "database with a word more" spring {database File saved x}
    "WARNING database File: x is ignored; the command reads no more words: database File fileName?"
    "playback with a word more" spring {playback 1 x}
    "WARNING playback: x is ignored; the command reads no more words: playback commitTag?"
    "playbackAlgo with a word more" staticSpring {playbackAlgo 1 x}
    "WARNING playbackAlgo: x is ignored"
    "algorithmRecorder before any algorithm" none {algorithmRecorder plot plot.out Plot 0 0 100 100 -columns 1 2}
    "WARNING algorithmRecorder: plot plot.out Plot 0 0 100 100 -columns 1 2 are ignored; there is no solution algorithm to record yet"
    "region with a word after the tags" spring {region 3 -ele 1 2 x}
    "WARNING region 3: x is ignored; the options are -ele and -node with their tags, -eleRange and -nodeRange with two tags and -rayleigh with four factors"
    "region with a word that is no option" spring {region 4 -ele 1 x -node 1}
    "WARNING region 4: x is ignored"
    "uniaxialTest with a word more" tester {uniaxialTest 1 x}
    "WARNING uniaxialTest: x is ignored; the command reads no more words: uniaxialTest matID?"
    "strainUniaxialTest with a word more" tester {strainUniaxialTest 0.01 x}
    "WARNING strainUniaxialTest: x is ignored"
    "stressUniaxialTest with a word" tester {stressUniaxialTest x}
    "WARNING stressUniaxialTest: x is ignored; the command reads no words"
    "tangUniaxialTest with a word" tester {tangUniaxialTest x}
    "WARNING tangUniaxialTest: x is ignored"
    "reliability with a word" none {wipeReliability; reliability now}
    "WARNING reliability: now is ignored; the command reads no words"
    "wipeReliability with a word" none {wipeReliability now}
    "WARNING wipeReliability: now is ignored"
    "sensitivityIntegrator with a word more" sensitivity {sensitivityIntegrator -static x}
    "WARNING sensitivityIntegrator -static: x is ignored"
    "sensitivityAlgorithm with a word after the kind" sensitivity {sensitivityAlgorithm -computeByCommand -parameters x}
    "WARNING sensitivityAlgorithm -computeByCommand: -parameters x are ignored; the kind is read only when it is the one word after the type"
    "computeGradients with a word" sensitivity {computeGradients all}
    "WARNING computeGradients: all is ignored"
} {
    $setup
    checkIgnored $what $script $expected
}

# The forms that read every word they are given warn of nothing.
foreach {setup script} {
    none {model basic -ndm 2 -ndf 2}
    none {model basic -NDM 3}
    none {model test 3}
    spring {loadConst}
    spring {loadConst -time 0.5}
    spring {setTime 0.5}
    spring {rigidLink -bar 2 1}
    spring {remove element 1}
    spring {remove sp 0}
    spring {remove recorders}
    spring {rayleigh 0.1 0.0 0.0 0.0}
    spring {region 3 -ele 1 -eleRange 1 1 -node 1 2 -nodeRange 1 2 -rayleigh 0.1 0 0 0}
    none {logFile other.log -append}
    staticSpring {analyze 1}
    transientSpring {analyze 1 0.01}
    spring {nodeDisp 1 1}
    staticSpring {print -integrator 0}
    spring {print printed.txt -string "a title" -node -flag 1 1 2}
    spring {eigen -standard -symmBandLapack 1}
    spring {eigen -generalized -symmSparseArpack 1}
    spring {system SparseGeneral -piv}
    spring {system SparseSPD 2}
    spring {system UmfPack}
    spring {constraints Penalty 1e8 1e8}
    spring {constraints Lagrange 1.0 1.0}
    staticSpring {algorithm Newton -initialThenCurrent}
    staticSpring {algorithm KrylovNewton -secant -maxDim 4}
    staticSpring {algorithm NewtonLineSearch -tol 0.5 -type Bisection -maxIter 5}
    staticSpring {test NormDispIncr 1e-8 10 0}
    staticSpring {integrator LoadControl 0.1 1 0.1 0.1}
    staticSpring {integrator MinUnbalDispNorm 0.1 2 0.01 0.5 -det}
    staticSpring {integrator DisplacementControl 1 1 0.01 1 0.01 0.01}
    transientSpring {integrator HHT 0.9}
    spring {database File saved; save 1; restore 1}
    tester {strainUniaxialTest 0.01; stressUniaxialTest}
    sensitivity {sensitivityAlgorithm -computeByCommand -parameters; computeGradients}
} {
    $setup
    checkNothingIgnored $script $script
}
wipeReliability

# ------------------------------------- the values are what they always were

# A static analysis steps by its integrator's 0.1 whatever time step the
# words give: after one step the time is 0.1.
staticSpring
analyze 1 0.5
checkNear "static analyze given a time step" [getTime] 0.1 1e-12

# A transient step is dt = 0.01; the lone dtMin changes nothing.
transientSpring
analyze 1 0.01 0.001
checkNear "transient analyze with dtMin alone" [getTime] 0.01 1e-12

# loadConst -time with a word more freezes the loads and leaves the time.
staticSpring
analyze 2
loadConst -time 0.5 x
checkNear "loadConst with a word after the time" [getTime] 0.2 1e-12

# The standard problem of the spring: lambda = k/m = 100 / 1 = 100, a
# period of 2 pi / sqrt(100) = 0.628..., with the ARPACK word or without.
spring
set lambda [lindex [eigen -standard -symmSparseArpack 1] 0]
checkNear "eigenvalue of the spring" $lambda 100.0 1e-8
checkNear "period of the spring" [expr {2.0 * acos(-1.0) / sqrt($lambda)}] \
    [expr {2.0 * acos(-1.0) / 10.0}] 1e-8

# model basic with an option it does not know takes ndf 3 for ndm 2: fix
# then reads three fixities and warns of none.
wipe
model basic -ndm 2 -x 3
node 1 0 0
checkNothingIgnored "three fixities after model basic -ndm 2 -x 3" {fix 1 1 1 1}
