/*
 * Runs a script-driven strain test on one uniaxial material. uniaxialTest looks a material up by
 * tag and keeps a copy, strainUniaxialTest strains that copy and commits it at a set interval, and
 * the two remaining words return its stress and tangent. The handlers are free functions, so the
 * tester, the copy and the step counter are file-level variables shared between them. A material
 * must be selected before stress or tangent can be read.
 */
#include "interpreter/TclUniaxialMAterialTester.h"

#include "interpreter/builder/TclCommand.h"
#include "material/uniaxial/UniaxialMaterial.h"

namespace {

// The tester's process-wide state: there is at most one tester, and the
// material under test is its own copy.
TclUniaxialMAterialTester *theTclUniaxialMaterialTester = nullptr;
UniaxialMaterial *materialUnderTest = nullptr;
int commitInterval = 1;
// Position of the next strain step within the commit interval, counted from 1.
int testStepCount = 1;

// The destructor unregisters from this list, so it must match the words the constructor registers.
const char *const testerWords[] = {"uniaxialTest", "strainUniaxialTest", "stressUniaxialTest",
                                   "tangUniaxialTest"};

int refuse(Tcl_Interp *interp, const char *message) {
    setResult(interp, message);
    return TCL_ERROR;
}

int setUniaxialMaterialUnderTest(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    // Reset before any check, so even a failing uniaxialTest restarts the commit cycle.
    testStepCount = 1;
    if (theTclUniaxialMaterialTester == nullptr)
        return refuse(interp, "WARNING builder has been destroyed");
    if (argc < 2)
        return refuse(interp, "WARNING bad command - want: uniaxialTest matID?");
    int tag = 0;
    if (getIntWord(interp, argv[1], &tag) != TCL_OK)
        return refuse(interp, "WARNING could not read matID: uniaxialTest matID?");

    // The previous material goes even when the new tag names none.
    delete materialUnderTest;
    // The lookup below may return early, and the other handlers test this pointer; left unreset,
    // it would refer to a deleted object.
    materialUnderTest = nullptr;

    UniaxialMaterial *material = theTclUniaxialMaterialTester->getUniaxialMaterial(tag);
    if (material == nullptr)
        return refuse(interp, "WARNING no material found with matID");
    materialUnderTest = material->getCopy();
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "matID?", CommandName::word);
    return TCL_OK;
}

int setStrainUniaxialMaterial(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (theTclUniaxialMaterialTester == nullptr)
        return refuse(interp, "WARNING builder has been destroyed");
    if (argc < 2)
        return refuse(interp, "WARNING bad command - want: strainUniaxialTest strain?");
    double strain = 0.0;
    if (Tcl_GetDouble(interp, argv[1], &strain) != TCL_OK)
        return refuse(interp, "WARNING could not read strain: strainUniaxialTest strain?");
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "strain?", CommandName::word);

    // Without a material the step succeeds but is not counted.
    if (materialUnderTest == nullptr)
        return TCL_OK;
    materialUnderTest->setTrialStrain(strain, 0.0);
    // With an interval of 3, the first two steps raise the counter to 2 and 3, and the third
    // commits and returns it to 1. An interval of 1 commits on every step.
    if (testStepCount == commitInterval) {
        materialUnderTest->commitState();
        testStepCount = 1;
    } else {
        testStepCount++;
    }
    return TCL_OK;
}

int getStressUniaxialMaterial(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    if (materialUnderTest == nullptr)
        return refuse(interp, "WARNING no active UniaxialMaterial - use uniaxialTest command");
    // Ten decimals in exponent form: 2.5 becomes 2.5000000000e+00.
    setResult(interp, formatNumber("%.10e", materialUnderTest->getStress()));
    return TCL_OK;
}

int getTangUniaxialMaterial(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    if (materialUnderTest == nullptr)
        return refuse(interp, "WARNING no active UniaxialMaterial - use uniaxialTest command");
    setResult(interp, formatNumber("%.10e", materialUnderTest->getTangent()));
    return TCL_OK;
}

} // namespace

// The base constructor runs first with ndm and ndf of 1 and registers the ordinary words.
TclUniaxialMAterialTester::TclUniaxialMAterialTester(Domain &theDomain, Tcl_Interp *interp,
                                                     int count)
    : TclModelBuilder(theDomain, interp, 1, 1), theInterp(interp) {
    commitInterval = count;
    registerCommand<setUniaxialMaterialUnderTest>(interp, "uniaxialTest");
    registerCommand<setStrainUniaxialMaterial>(interp, "strainUniaxialTest");
    registerCommand<getStressUniaxialMaterial>(interp, "stressUniaxialTest");
    registerCommand<getTangUniaxialMaterial>(interp, "tangUniaxialTest");
    theTclUniaxialMaterialTester = this;
}

// Runs before the base destructor, so the test words and the copy go before the registries do.
TclUniaxialMAterialTester::~TclUniaxialMAterialTester() {
    theTclUniaxialMaterialTester = nullptr;
    for (const char *word : testerWords)
        Tcl_DeleteCommand(theInterp, word);
    delete materialUnderTest;
    materialUnderTest = nullptr;
}

int TclUniaxialMAterialTester::build() {
    return 0;
}
