# The element, uniaxialMaterial and recorder commands: what they build, and
# that wrong words fail the command with their message and the echo of the
# command, leaving the model usable.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

model basic -ndm 2 -ndf 2
node 1 0 0
node 2 6 0
node 3 3 4
uniaxialMaterial Elastic 1 100

# Wrong type words.
checkMessage "unknown element type" {element beam 1 1 3 2 1} \
    "WARNING unknown element type: beamValid types: truss, elasticBeamColumn, nonlinearBeamColumn, \nbeamWithHinges, zeroLength, quad, brick, shellMITC4\nInput command: element beam 1 1 3 2 1 \n"
checkMessage "element names brick but does not know it" {element brick 1 1 2 3} \
    "Input command: element brick 1 1 2 3 \n"
checkMessage "unknown material type" {uniaxialMaterial elastic 2 100} \
    "WARNING could not create uniaxialMaterial elastic\nInput command: uniaxialMaterial elastic 2 100 \n"
checkMessage "unknown recorder type" {recorder Nodes -file x.out -node 1 -dof 1 disp} \
    "WARNING No recorder type exists for recorder of type:NodesWARNING could not add to domain - recorder Nodes\ncould not create recorder\nInput command: recorder Nodes -file x.out -node 1 -dof 1 disp \n"

# Wrong words within a type.
checkMessage "truss with a bad area" {element truss 1 1 3 two 1} \
    "WARNING invalid A\ntruss element: 1\n"
checkMessage "truss without its material" {element truss 1 1 3 2 9} \
    "WARNING material not found\nMaterial: 9\ntruss element: 1\n"
checkMessage "Elastic with too many words" {uniaxialMaterial Elastic 2 29000 0 7} \
    "WARNING invalid number of arguments\nInput command: uniaxialMaterial Elastic 2 29000 0 7 \nWant: uniaxialMaterial Elastic tag? E? <eta?>\n"
checkMessage "Steel01 with some hardening words" {uniaxialMaterial Steel01 2 60 29000 0.02 0.1} \
    "WARNING insufficient number of hardening parameters\nuniaxialMaterial Steel01: 2\n"

# A repeated material tag is refused and the first material stays: the
# truss made with it has the first modulus (k = E A / L = 100 * 2 / 5).
checkMessage "repeated material tag" {uniaxialMaterial Elastic 1 3000} \
    "WARNING could not add uniaxialMaterial to the domain\n"

# The model is still usable: the same tags now work.
element truss 1 1 3 2.0 1
element truss 2 2 3 2.0 1
uniaxialMaterial Steel01 2 60 29000 0.02
check "truss print" [contains [printed ele 1] "Area: 2 Mass/Length: 0"] 1
check "truss material" [contains [printed ele 1] "E: 100 eta: 0"] 1
checkMessage "repeated element tag" {element truss 1 1 2 2.0 1} \
    "WARNING could not add element to the domain\ntruss element: 1\n"

# A zero-length spring between two coincident nodes.
node 4 6 0
uniaxialMaterial Elastic 10 1000
uniaxialMaterial Elastic 11 2000
element zeroLength 3 2 4 -mat 10 11 -dir 1 2 -orient 1 1 0 -1 1 0
check "spring print" [contains [printed ele 3] "\tMaterial1d, tag: 11, dir: 1\n"] 1
checkMessage "spring with parallel orientation vectors" \
    {element zeroLength 4 2 4 -mat 10 -dir 1 -orient 1 0 0 2 0 0} \
    "WARNING invalid -orient vectors for ele 4"

# Recorders: a file is written at the command; a file that cannot be
# opened, and an envelope without a file, fail the command.
recorder Node -file model-commands-disp.out -time -node 3 -dof 1 2 disp
check "recorder file made" [file exists model-commands-disp.out] 1
file delete model-commands-disp.out
checkMessage "recorder into a missing folder" {recorder Node -file no/such/folder/x.out -node 3 -dof 1 disp} \
    "WARNING - NodeRecorder::NodeRecorder() - could not open file no/such/folder/x.out (No such file or directory)\nWARNING could not add to domain - recorder Node\ncould not create recorder\n"
checkMessage "envelope without a file" {recorder EnvelopeNode -node 3 -dof 1 -time disp} \
    "WARNING recorder EnvelopeNode - no file name given"
