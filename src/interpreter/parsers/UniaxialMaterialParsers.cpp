// The further uniaxial parsers the uniaxialMaterial command hands an unknown
// type word to: the two routine families, the Pinching model and the soil
// springs. Each starts the same way (enough words, an integer tag) before it
// looks at the type word, and returns a new material or null.

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/UniaxialMaterialCommand.h"
#include "material/uniaxial/Pinching.h"
#include "material/uniaxial/PyLiq1.h"
#include "material/uniaxial/PySimple1.h"
#include "material/uniaxial/QzSimple1.h"
#include "material/uniaxial/TzLiq1.h"
#include "material/uniaxial/TzSimple1.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// The common start: at least three words and an integer tag, else a warning
// with the echo of the command.
bool commonStart(int argc, const char **argv, int &tag) {
    // The words are the command name, the material type word and the tag, so argv[1] and argv[2]
    // exist once this test has passed. The test must come before the tag is read.
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of arguments\n";
        printInputCommand(argc, argv);
        return false;
    }
    // The tag is read here so that a bad one is refused before any parse function runs. The parse
    // functions have no tag parameter, so each reads argv[2] again for itself.
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid uniaxialMaterial tag\n";
        printInputCommand(argc, argv);
        return false;
    }
    return true;
}

// Always returns TCL_ERROR, so a parse function can report a short command and leave in a single
// return statement. The usage text goes on its own line after the echoed command.
int insufficient(int argc, const char **argv, const char *usage) {
    *consoleStream << "WARNING insufficient arguments\n";
    printInputCommand(argc, argv);
    *consoleStream << usage << "\n";
    return TCL_ERROR;
}

// A soil spring's words: a bad one writes its name, the prefix and the tag.
struct SoilWords {
    // A parse function fills this with its arguments, a tag of 0 and its own message prefix, then
    // reads argv[2] into the tag. That has to happen before the first value is read, because fail
    // prints the tag.
    int argc;
    const char **argv;
    int tag;
    const char *prefix;

    // Always returns false, so that real and integer can use it as the right side of their || and
    // hand the failure straight on.
    bool fail(const char *name) const {
        *consoleStream << "WARNING invalid " << name << "\n" << prefix << tag << "\n";
        return false;
    }
    // True when the word was read. The || calls fail only after readDouble has refused the word,
    // so a good value writes nothing. The index is not compared with argc here: the caller must
    // have checked that the word exists.
    bool real(int index, const char *name, double &value) const {
        return readDouble(argv[index], value) || fail(name);
    }
    // Works as real does, for whole numbers, and has the same precondition on the index.
    bool integer(int index, const char *name, int &value) const {
        return readInt(argv[index], value) || fail(name);
    }
};

// The springs' constructors end the program on soil constants they cannot
// use; the command refuses them first, with the springs' own messages.
// Type 0 of the p-y and t-z springs is an inert spring whatever the values.
bool pySpringUsable(int soilType, double pult, double y50) {
    // This test has to stay first. A soilType of 0 with pult 0 and y50 0 is accepted here, while
    // the tests below would refuse it.
    if (soilType == 0)
        return true;
    // Written as the negation of "both are positive", so a NaN, which compares false with
    // everything, is refused along with zero and negative values.
    if (!(pult > 0.0 && y50 > 0.0)) {
        *consoleStream << "WARNING -- only accepts positive nonzero pult and y50"
                       << "\n"
                       << "PyLiq1: "
                       << "\n"
                       << "pult: " << pult << "   y50: " << y50 << "\n";
        return false;
    }
    // Reached only with positive constants. A soilType of 3 with pult 10 and y50 0.01 passes the
    // test above and is refused here.
    if (soilType != 1 && soilType != 2) {
        *consoleStream << "WARNING -- only accepts soilType of 1 or 2"
                       << "\n"
                       << "PyLiq1: "
                       << "\n"
                       << "soilType: " << soilType << "\n";
        return false;
    }
    return true;
}

// The counterpart of pySpringUsable for TzSimple1 and TzLiq1, with the same order of tests: type 0
// is accepted at once, then the constants must be positive, then the type must be 1 or 2.
bool tzSpringUsable(int tzType, double tult, double z50) {
    if (tzType == 0)
        return true;
    if (!(tult > 0.0 && z50 > 0.0)) {
        *consoleStream << "WARNING -- only accepts positive nonzero tult and z50"
                       << "\n"
                       << "TzLiq1: "
                       << "\n"
                       << "tzType: " << tzType << "\n";
        return false;
    }
    if (tzType != 1 && tzType != 2) {
        *consoleStream << "WARNING -- only accepts tzType of 1 or 2"
                       << "\n"
                       << "TzLiq1: "
                       << "\n"
                       << "tzType: " << tzType << "\n";
        return false;
    }
    return true;
}

// Unlike the p-y and t-z checks this one has no early exit for type 0: a qzType of 0 is refused by
// the second test even when qult and z50 are positive.
bool qzSpringUsable(int qzType, double qult, double z50) {
    if (qult <= 0.0 || z50 <= 0.0) {
        *consoleStream << "QzSimple1::QzSimple1 -- only accepts positive nonzero Qult and z50\n";
        return false;
    }
    if (qzType != 1 && qzType != 2) {
        *consoleStream << "QzSimple1::QzSimple1 -- only accepts QzType of 1 or 2\n";
        return false;
    }
    return true;
}

int parsePinching(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                  Domain *, UniaxialMaterial *&theMaterial) {
    // At least the 19 values the model reads: it is never built from fewer.
    const int numData = 19;
    // Three leading words and 19 values make 22, so argv[3] to argv[21] may be read below without
    // further checks.
    if (argc < 3 + numData)
        return insufficient(argc, argv, "Want: uniaxialMaterial Pinching tag? ...");
    int tag = 0;
    // The result can be ignored because commonStart has already read this same word successfully
    // before offerToFurtherParser calls a parse function.
    readInt(argv[2], tag);
    Vector data(numData);
    for (int i = 0; i < numData; i++) {
        // The position counts from the command name, and the warning reports it in that form: a
        // bad first value is named as data 3, a bad last one as data 21.
        int position = 3 + i;
        if (!readDouble(argv[position], data(i))) {
            *consoleStream << "WARNING invalid input, data " << position << "\n";
            printInputCommand(argc, argv);
            return TCL_ERROR;
        }
    }
    // The model only warns of values it cannot use; the command refuses
    // them, after the model's own messages.
    if (!Pinching::checkInput(data)) {
        *consoleStream << "WARNING invalid input, values the Pinching model rejects\n";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    theMaterial = new Pinching(tag, data);
    // The index passed, 3 + 19 = 22, is that of the first word this parser has not read. The
    // material is already built at this point and the result stays TCL_OK, so surplus words do not
    // refuse the command.
    warnIgnoredWords(argc, argv, tag, 3 + numData, noMoreWords, "tag? and 19 numbers");
    return TCL_OK;
}

int parsePySimple1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                   Domain *, UniaxialMaterial *&theMaterial) {
    // Seven words are the three leading ones plus soilType, pult, y50 and drag. The dashpot word
    // is optional and therefore not counted.
    if (argc < 7)
        return insufficient(
            argc, argv,
            "Want: uniaxialMaterial PySimple1 tag? soilType? pult? y50? drag? dashpot? ");
    SoilWords w{argc, argv, 0, "uniaxialMaterial PySimple1: "};
    readInt(argv[2], w.tag);
    int soilType = 0;
    double pult = 0.0;
    double y50 = 0.0;
    double drag = 0.0;
    double dashpot = 0.0;
    // The || chain stops at the first word that cannot be read, so one bad command gives one
    // warning about a value, naming the leftmost bad word.
    if (!w.integer(3, "soilType", soilType) || !w.real(4, "pult", pult) || !w.real(5, "y50", y50) ||
        !w.real(6, "drag", drag))
        return TCL_ERROR;
    // Index 7 is a word of the command only when argc is at least 8. With seven words dashpot
    // keeps its initial 0.0.
    if (argc >= 8 && !w.real(7, "dashpot", dashpot))
        return TCL_ERROR;
    // Must come before the constructor call, which would end the program on constants it cannot
    // use.
    if (!pySpringUsable(soilType, pult, y50))
        return TCL_ERROR;
    theMaterial = new PySimple1(w.tag, 205, soilType, pult, y50, drag, dashpot);
    warnIgnoredWords(argc, argv, w.tag, 8, noMoreWords,
                     "tag? soilType? pult? y50? drag? <dashpot?>");
    return TCL_OK;
}

int parsePyLiq1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                Domain *theDomain, UniaxialMaterial *&theMaterial) {
    // Here dashpot is required, unlike in PySimple1, because pRes and the two element numbers
    // follow it by position. Three leading words and eight values make 11.
    if (argc < 11)
        return insufficient(argc, argv,
                            "Want: uniaxialMaterial PyLiq1 tag? soilType? pult? y50? drag? "
                            "dashpot? pRes? solidElem1? solidElem2?");
    SoilWords w{argc, argv, 0, "uniaxialMaterial PyLiq1: "};
    readInt(argv[2], w.tag);
    int soilType = 0, solidElem1 = 0, solidElem2 = 0;
    double pult = 0.0, y50 = 0.0, drag = 0.0, dashpot = 0.0, pRes = 0.0;
    if (!w.integer(3, "soilType", soilType) || !w.real(4, "pult", pult) || !w.real(5, "y50", y50) ||
        !w.real(6, "drag", drag) || !w.real(7, "dashpot", dashpot) || !w.real(8, "pRes", pRes) ||
        !w.integer(9, "solidElem", solidElem1) || !w.integer(10, "solidElem", solidElem2))
        return TCL_ERROR;
    if (!pySpringUsable(soilType, pult, y50))
        return TCL_ERROR;
    theMaterial = new PyLiq1(w.tag, 208, soilType, pult, y50, drag, dashpot, pRes, solidElem1,
                             solidElem2, theDomain);
    warnIgnoredWords(argc, argv, w.tag, 11, noMoreWords,
                     "tag? soilType? pult? y50? drag? dashpot? pRes? solidElem1? "
                     "solidElem2?");
    return TCL_OK;
}

int parseQzSimple1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                   Domain *, UniaxialMaterial *&theMaterial) {
    // The required words end with z50 at index 5. Suction and dashpot may both be left out.
    if (argc < 6)
        return insufficient(
            argc, argv,
            "Want: uniaxialMaterial QzSimple1 tag? QzType? Qult? z50? suction? dashpot? ");
    SoilWords w{argc, argv, 0, "uniaxialMaterial QzSimple1: "};
    readInt(argv[2], w.tag);
    int qzType = 0;
    double qult = 0.0;
    double z50 = 0.0;
    double suction = 0.0;
    double dashpot = 0.0;
    if (!w.integer(3, "QzType", qzType) || !w.real(4, "Qult", qult) || !w.real(5, "z50", z50))
        return TCL_ERROR;
    // The optional words are known by position only: a seventh word is always suction, so giving a
    // dashpot means giving suction too. Whichever is left out stays 0.0.
    if (argc >= 7 && !w.real(6, "suction", suction))
        return TCL_ERROR;
    if (argc >= 8 && !w.real(7, "dashpot", dashpot))
        return TCL_ERROR;
    if (!qzSpringUsable(qzType, qult, z50))
        return TCL_ERROR;
    theMaterial = new QzSimple1(w.tag, qzType, qult, z50, suction, dashpot);
    warnIgnoredWords(argc, argv, w.tag, 8, noMoreWords,
                     "tag? QzType? Qult? z50? <suction? <dashpot?>>");
    return TCL_OK;
}

int parseTzSimple1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                   Domain *, UniaxialMaterial *&theMaterial) {
    if (argc < 6)
        return insufficient(argc, argv,
                            "Want: uniaxialMaterial TzSimple1 tag? tzType? tult? z50? "
                            "dashpot? ");
    SoilWords w{argc, argv, 0, "uniaxialMaterial TzSimple1: "};
    readInt(argv[2], w.tag);
    int tzType = 0;
    double tult = 0.0;
    double z50 = 0.0;
    double dashpot = 0.0;
    if (!w.integer(3, "tzType", tzType) || !w.real(4, "tult", tult) || !w.real(5, "z50", z50))
        return TCL_ERROR;
    // There is no drag or suction word here, so the optional dashpot sits at index 6 and needs
    // only seven words.
    if (argc >= 7 && !w.real(6, "dashpot", dashpot))
        return TCL_ERROR;
    if (!tzSpringUsable(tzType, tult, z50))
        return TCL_ERROR;
    theMaterial = new TzSimple1(w.tag, 206, tzType, tult, z50, dashpot);
    warnIgnoredWords(argc, argv, w.tag, 7, noMoreWords, "tag? tzType? tult? z50? <dashpot?>");
    return TCL_OK;
}

int parseTzLiq1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                Domain *theDomain, UniaxialMaterial *&theMaterial) {
    // All six values after the tag are required, since the two element numbers come after dashpot:
    // 3 + 6 = 9 words, the last at index 8.
    if (argc < 9)
        return insufficient(argc, argv,
                            "Want: uniaxialMaterial TzLiq1 tag? tzType? tult? z50? dashpot? "
                            "solidElem1? solidElem2?");
    SoilWords w{argc, argv, 0, "uniaxialMaterial TzLiq1: "};
    readInt(argv[2], w.tag);
    int tzType = 0, solidElem1 = 0, solidElem2 = 0;
    double tult = 0.0, z50 = 0.0, dashpot = 0.0;
    if (!w.integer(3, "tzType", tzType) || !w.real(4, "tult", tult) || !w.real(5, "z50", z50) ||
        !w.real(6, "dashpot", dashpot) || !w.integer(7, "solidElem", solidElem1) ||
        !w.integer(8, "solidElem", solidElem2))
        return TCL_ERROR;
    if (!tzSpringUsable(tzType, tult, z50))
        return TCL_ERROR;
    theMaterial =
        new TzLiq1(w.tag, 209, tzType, tult, z50, dashpot, solidElem1, solidElem2, theDomain);
    warnIgnoredWords(argc, argv, w.tag, 9, noMoreWords,
                     "tag? tzType? tult? z50? dashpot? solidElem1? solidElem2?");
    return TCL_OK;
}

const UniaxialMaterialParserRow pinchingRows[] = {
    {"Pinching", parsePinching},
};

// Each name is what the user types as the second word of the command. The parse functions rely on
// commonStart having run, so they are meant to be reached through offerToFurtherParser.
const UniaxialMaterialParserRow soilSpringRows[] = {
    {"PySimple1", parsePySimple1}, {"PyLiq1", parsePyLiq1}, {"QzSimple1", parseQzSimple1},
    {"TzSimple1", parseTzSimple1}, {"TzLiq1", parseTzLiq1},
};

} // namespace

// A const object at namespace scope is normally private to its source file. The extern
// declarations in the included header give these two tables external linkage, so that include is
// needed for other files to reach them.
const UniaxialMaterialTable pinchingMaterialParsers = pinchingRows;
const UniaxialMaterialTable soilSpringMaterialParsers = soilSpringRows;

UniaxialMaterial *offerToFurtherParser(const UniaxialMaterialTable &table, ClientData clientData,
                                       Tcl_Interp *interp, int argc, const char **argv,
                                       TclModelBuilder &theBuilder, Domain *theDomain) {
    int tag = 0;
    // Done before the table is searched, so a missing or bad tag is reported even when the type
    // word does not belong to this table.
    if (!commonStart(argc, argv, tag))
        return nullptr;
    // A word without a handler in this table gives null with no warning, so the caller can offer
    // the word elsewhere.
    UniaxialMaterialParser parser = handlerOf(findWord(table, argv[1]));
    if (parser == nullptr)
        return nullptr;
    // Starts as null because a parse function sets it only on success, and the cleanup below
    // relies on that.
    UniaxialMaterial *theMaterial = nullptr;
    if (parser(clientData, interp, argc, argv, theBuilder, theDomain, theMaterial) != TCL_OK) {
        // The parse functions in this file fail before they build anything, so this deletes null,
        // which does nothing. It also covers a parse function that returns an error after having
        // set the pointer.
        delete theMaterial;
        return nullptr;
    }
    return theMaterial;
}

namespace {

// The named further parsers for callers outside the command; without a
// builder there is nothing to build into.
UniaxialMaterial *offer(const UniaxialMaterialTable &table, ClientData clientData,
                        Tcl_Interp *interp, int argc, const char **argv,
                        TclModelBuilder *theBuilder, Domain *theDomain) {
    // The check has to come before the call below, which dereferences the pointer to pass a
    // reference. It returns null without writing a warning.
    if (theBuilder == nullptr)
        return nullptr;
    return offerToFurtherParser(table, clientData, interp, argc, argv, *theBuilder, theDomain);
}

} // namespace

UniaxialMaterial *TclModelBuilder_addTorvaneMaterial(ClientData clientData, Tcl_Interp *interp,
                                                     int argc, const char **argv,
                                                     TclModelBuilder *theBuilder) {
    // This signature has no Domain to pass on, so the parse functions of this table receive a null
    // one.
    return offer(torvaneMaterialParsers, clientData, interp, argc, argv, theBuilder, nullptr);
}

UniaxialMaterial *TclModelBuilder_addBreloMaterial(ClientData clientData, Tcl_Interp *interp,
                                                   int argc, const char **argv,
                                                   TclModelBuilder *theBuilder) {
    return offer(breloMaterialParsers, clientData, interp, argc, argv, theBuilder, nullptr);
}

UniaxialMaterial *TclModelBuilder_addPinchingMaterial(ClientData clientData, Tcl_Interp *interp,
                                                      int argc, const char **argv,
                                                      TclModelBuilder *theBuilder) {
    return offer(pinchingMaterialParsers, clientData, interp, argc, argv, theBuilder, nullptr);
}

UniaxialMaterial *TclModelBuilder_addSoilSpringMaterial(ClientData clientData, Tcl_Interp *interp,
                                                        int argc, const char **argv,
                                                        TclModelBuilder *theBuilder,
                                                        Domain *theDomain) {
    // The one wrapper that forwards a Domain: parsePyLiq1 and parseTzLiq1 hand it to the
    // constructors of their springs, while the other three spring parsers ignore it.
    return offer(soilSpringMaterialParsers, clientData, interp, argc, argv, theBuilder, theDomain);
}
