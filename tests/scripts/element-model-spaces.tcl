# Every element word tried in every usual model space: an element is built
# only in the spaces it has a formulation for, and anywhere else the
# command fails with a message before the analysis meets it. Then elements
# offered nodes of another dimension than the builder's (nodes made under an
# earlier builder), which only the nodes can tell.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# Node coordinates; a model keeps the first ndm of each.
set coordinates {
    211 {0 0 0} 212 {2 0 0}
    201 {0 0 0} 202 {0 0 0}
    401 {0 0 0} 402 {1 0 0} 403 {1 1 0} 404 {0 1 0}
    101 {0 0 0} 102 {1 0 0} 103 {1 1 0} 104 {0 1 0}
    105 {0.5 0 0} 106 {1 0.5 0} 107 {0.5 1 0} 108 {0 0.5 0} 109 {0.5 0.5 0}
    301 {-1 0 0} 302 {0 -1 0} 303 {1 0 0} 304 {0 1 0}
}
# The unit cube in the bricks' order: 1 to 4 round the top face, 5 to 8
# below them, then the mid-edge nodes of the 20-node brick.
set natural {{1 1 1} {-1 1 1} {-1 -1 1} {1 -1 1} {1 1 -1} {-1 1 -1} {-1 -1 -1} {1 -1 -1}
    {0 1 1} {-1 0 1} {0 -1 1} {1 0 1} {0 1 -1} {-1 0 -1} {0 -1 -1} {1 0 -1}
    {1 1 0} {-1 1 0} {-1 -1 0} {1 -1 0}}
set tag 0
foreach rst $natural {
    incr tag
    lappend coordinates $tag [lmap r $rst {expr {(1 + $r) / 2.0}}]
}

# Nodes of the given dimension and dofs, and every component the words
# below name (those the model space cannot hold are skipped).
proc buildModel {ndm ndf} {
    wipe
    model basic -ndm $ndm -ndf $ndf
    foreach {t c} $::coordinates {
        node $t {*}[lrange $c 0 [expr {$ndm - 1}]]
    }
    components $ndm
}

proc components {ndm} {
    uniaxialMaterial Elastic 1 100.0
    nDMaterial ElasticIsotropic 1 1000.0 0.25
    nDMaterial ElasticIsotropic3D 3 1000.0 0.25
    # A transformation exists only in a frame model's space.
    if {$ndm == 3} {
        section Elastic 1 100 10 5 5 40 5
        catch {geomTransf Linear 1 0 0 1}
    } else {
        section Elastic 1 100 10 5
        catch {geomTransf Linear 1}
    }
    section ElasticMembranePlateSection 2 100 0.25 0.1
    ysEvolutionModel null 1 1.0 1.0
    yieldSurface_BC Orbison2D 1 100 100 1
    cyclicModel linear 1
}

set n8 {1 2 3 4 5 6 7 8}
set n20 {}
for {set i 1} {$i <= 20} {incr i} { lappend n20 $i }
set upU {3 0 0 0 0.4 1 2.7 1 1e-3 1e-3 1e-3 1e7 2.2e6}

# Each row: the command, then the model spaces ("ndm ndf") that build it.
set rows [list \
    {element truss 1 211 212 1.0 1} {{1 1} {2 2} {2 3} {3 3} {3 6}} \
    {element truss 1 211 212 1} {{1 1} {2 2} {2 3} {3 3} {3 6}} \
    {element corotTruss 1 211 212 1.0 1} {{1 1} {2 2} {2 3} {3 3} {3 6}} \
    {element corotTruss 1 211 212 1} {{1 1} {2 2} {2 3} {3 3} {3 6}} \
    {element fTruss 1 211 212 1.0 200} {{2 2}} \
    {element zeroLength 1 201 202 -mat 1 -dir 1} {{1 1} {2 2} {2 3} {3 3} {3 6}} \
    {element zeroLengthSection 1 201 202 1} {{2 3} {3 6}} \
    {element Joint2D 1 301 302 303 304 305 1 1 1 1 1 0} {{2 3}} \
    {element elasticBeamColumn 1 211 212 10 100 5 1} {{2 3}} \
    {element elasticBeamColumn 1 211 212 10 100 40 5 5 5 1} {{3 6}} \
    {element nonlinearBeamColumn 1 211 212 3 1 1} {{2 3} {3 6}} \
    {element dispBeamColumn 1 211 212 3 1 1} {{2 3} {3 6}} \
    {element forceBeamColumn 1 211 212 1 Lobatto 1 3} {{2 3} {3 6}} \
    {element beamWithHinges 1 211 212 1 0.1 1 0.1 100 10 5 1} {{2 3}} \
    {element beamWithHinges 1 211 212 1 0.1 1 0.1 100 10 5 5 40 5 1} {{3 6}} \
    {element quad 1 401 402 403 404 1.0 PlaneStrain 1} {{2 2}} \
    {element enhancedQuad 1 401 402 403 404 PlaneStrain 1} {{2 2}} \
    {element bbarQuad 1 401 402 403 404 1} {{2 2}} \
    {element nineNodeQuad 1 101 102 103 104 105 106 107 108 109 1} {{2 2}} \
    {element quadUP 1 401 402 403 404 1.0 PlaneStrain 1 2.2e6 1.0 1e-4 1e-4} {{2 3}} \
    {element shell 1 401 402 403 404 2} {{3 6}} \
    [concat element stdBrick 1 $n8 3] {{3 3}} \
    [concat element bbarBrick 1 $n8 3] {{3 3}} \
    [concat element Brick8N 1 $n8 3 0 0 0 1.8] {{3 3}} \
    [concat element Brick20N 1 $n20 3 0 0 0 1.8] {{3 3}} \
    [concat element Brick8N_u_p_U 1 $n8 $upU] {{3 7}} \
    [concat element Brick20N_u_p_U 1 $n20 $upU] {{3 7}} \
    {element inelastic2dYS01 1 211 212 100.0 1.0e3 1.0 1 1 1} {{2 3}} \
    {element inelastic2dYS02 1 211 212 100.0 1.0e3 1.0 1 1 1 0.5 2 1} {{2 3}} \
    {element inelastic2dYS03 1 211 212 100.0 100 1.0e3 1.0 1 1 1 1} {{2 3}} \
    {element elastic2dGNL 1 211 212 10 100 5} {{2 3}} \
]

set spaces {{1 1} {1 2} {1 3} {2 1} {2 2} {2 3} {2 6} {3 1} {3 2} {3 3} {3 6} {3 7}}
foreach {command accepting} $rows {
    foreach space $spaces {
        lassign $space ndm ndf
        buildModel $ndm $ndf
        set built [expr {$space in $accepting}]
        set what "[lrange $command 0 1] in ndm $ndm ndf $ndf"
        if {$built} {
            check $what [catch $command message] 0
            # What was built answers a step (a singular one: nothing is fixed).
            pattern Plain 1 Linear {}
            integrator LoadControl 1
            algorithm Linear
            analysis Static
            catch {analyze 1}
        } else {
            lassign [messagesOf $command] code result text
            check "$what is refused" $code 1
            check "$what says why" [expr {[string length [string trim $text]] > 0}] 1
        }
    }
}

# The refusals that name the model space, and those that name the nodes.
foreach {ndm ndf command expected} [list \
    2 3 [concat element stdBrick 1 $n8 3] \
        "WARNING element stdBrick: the model has ndm 2 and ndf 3, the element needs ndm 3" \
    2 3 [concat element Brick8N 1 $n8 3 0 0 0 1.8] \
        "WARNING element Brick8N: the model has ndm 2 and ndf 3, the element needs ndm 3" \
    2 6 {element shell 1 401 402 403 404 2} \
        "WARNING element shell: the model has ndm 2 and ndf 6, the element needs ndm 3" \
    3 6 {element Joint2D 1 301 302 303 304 305 1 0} \
        "WARNING element Joint2D: the model has ndm 3 and ndf 6, the element needs ndm 2 and ndf 3" \
    1 3 {element elastic2dGNL 1 211 212 10 100 5} \
        "WARNING element elastic2dGNL: the model has ndm 1 and ndf 3, the element needs ndm 2 and ndf 3" \
    2 2 {element zeroLengthSection 1 201 202 1} \
        "element only works for 3 (2d) or 6 (3d) dof per node; element 1 has nodes of 2 dofs in a model of ndm 2" \
    1 2 {element truss 1 211 212 1.0 1} "Domain::addElement - element 1 cannot be built on its nodes" \
] {
    buildModel $ndm $ndf
    checkMessage "[lrange $command 0 1] in ndm $ndm ndf $ndf" $command $expected
}

# Nodes made under one builder, the element under another of the element's
# dimension: the nodes have too few coordinates (or too many), and the
# element refuses them instead of reading a coordinate they lack.
proc nodesUnder {ndm ndf builderNdm builderNdf} {
    wipe
    model basic -ndm $ndm -ndf $ndf
    foreach {t c} $::coordinates {
        node $t {*}[lrange $c 0 [expr {$ndm - 1}]]
    }
    model basic -ndm $builderNdm -ndf $builderNdf
    components $builderNdm
}
foreach {nodeSpace builder command expected} [list \
    {2 3} {3 3} [concat element stdBrick 1 $n8 3] "node 1 has 2 coordinates, the element needs 3" \
    {2 3} {3 3} [concat element bbarBrick 1 $n8 3] "node 1 has 2 coordinates, the element needs 3" \
    {2 3} {3 3} [concat element Brick8N 1 $n8 3 0 0 0 1.8] \
        "node 1 has 2 coordinates, the element needs 3" \
    {2 3} {3 3} [concat element Brick20N 1 $n20 3 0 0 0 1.8] \
        "node 1 has 2 coordinates, the element needs 3" \
    {2 7} {3 7} [concat element Brick8N_u_p_U 1 $n8 $upU] \
        "node 1 has 2 coordinates, the element needs 3" \
    {2 6} {3 6} {element shell 1 401 402 403 404 2} \
        "node 401 has 2 coordinates, the element needs 3" \
    {3 2} {2 2} {element quad 1 401 402 403 404 1.0 PlaneStrain 1} \
        "node 401 has 3 coordinates, the element needs 2" \
    {1 3} {2 3} {element elastic2dGNL 1 211 212 10 100 5} "nodes 211 and 212 must have 2 coordinates" \
    {1 3} {2 3} {element inelastic2dYS01 1 211 212 100.0 1.0e3 1.0 1 1 1} \
        "nodes 211 and 212 must have 2 coordinates" \
] {
    nodesUnder {*}$nodeSpace {*}$builder
    checkMessage "[lrange $command 0 1] on nodes of ndm [lindex $nodeSpace 0]" $command $expected
}
