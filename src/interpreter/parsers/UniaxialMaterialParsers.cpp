// The further uniaxial parsers the uniaxialMaterial command hands an unknown
// type word to: the two routine families, the Pinching model and the soil
// springs. Each starts the same way (enough words, an integer tag) before it
// looks at the type word, and returns a new material or null.

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "interpreter/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/UniaxialMaterialCommand.h"
#include "material/uniaxial/Pinching.h"
#include "material/uniaxial/PySimple1.h"
#include "material/uniaxial/QzSimple1.h"
#include "material/uniaxial/TzSimple1.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// The common start: at least three words and an integer tag, else a warning
// with the echo of the command.
bool commonStart(int argc, const char **argv, int &tag) {
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of arguments\n";
        printInputCommand(argc, argv);
        return false;
    }
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid uniaxialMaterial tag\n";
        printInputCommand(argc, argv);
        return false;
    }
    return true;
}

UniaxialMaterial *insufficient(int argc, const char **argv, const char *usage) {
    *consoleStream << "WARNING insufficient arguments\n";
    printInputCommand(argc, argv);
    *consoleStream << usage << "\n";
    return nullptr;
}

// A soil spring's words: a bad one writes its name, the prefix and the tag.
struct SoilWords {
    int argc;
    const char **argv;
    int tag;
    const char *prefix;

    bool fail(const char *name) const {
        *consoleStream << "WARNING invalid " << name << "\n" << prefix << tag << "\n";
        return false;
    }
    bool real(int index, const char *name, double &value) const {
        return readDouble(argv[index], value) || fail(name);
    }
    bool integer(int index, const char *name, int &value) const {
        return readInt(argv[index], value) || fail(name);
    }
};

// The springs' constructors end the program on soil constants they cannot
// use; the command refuses them first, with the springs' own messages.
// Type 0 of the p-y and t-z springs is an inert spring whatever the values.
bool pySpringUsable(int soilType, double pult, double y50) {
    if (soilType == 0)
        return true;
    if (!(pult > 0.0 && y50 > 0.0)) {
        *consoleStream << "WARNING -- only accepts positive nonzero pult and y50"
                       << "\n"
                       << "PyLiq1: "
                       << "\n"
                       << "pult: " << pult << "   y50: " << y50 << "\n";
        return false;
    }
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

} // namespace

// The routine family behind these type words is not part of the system yet,
// so no word is owned here; only the common start is made.
UniaxialMaterial *TclModelBuilder_addTorvaneMaterial(ClientData, Tcl_Interp *, int argc,
                                                     const char **argv, TclModelBuilder *) {
    int tag = 0;
    commonStart(argc, argv, tag);
    return nullptr;
}

// The same for the second routine family.
UniaxialMaterial *TclModelBuilder_addBreloMaterial(ClientData, Tcl_Interp *, int argc,
                                                   const char **argv, TclModelBuilder *) {
    int tag = 0;
    commonStart(argc, argv, tag);
    return nullptr;
}

UniaxialMaterial *TclModelBuilder_addPinchingMaterial(ClientData, Tcl_Interp *, int argc,
                                                      const char **argv, TclModelBuilder *) {
    int tag = 0;
    if (!commonStart(argc, argv, tag))
        return nullptr;
    if (!isWord(argv[1], "Pinching"))
        return nullptr;

    // At least the 19 values the model reads: it is never built from fewer.
    const int numData = 19;
    if (argc < 3 + numData)
        return insufficient(argc, argv, "Want: uniaxialMaterial Pinching tag? ...");
    Vector data(numData);
    for (int i = 0; i < numData; i++) {
        int position = 3 + i;
        if (!readDouble(argv[position], data(i))) {
            *consoleStream << "WARNING invalid input, data " << position << "\n";
            printInputCommand(argc, argv);
            return nullptr;
        }
    }
    return new Pinching(tag, data);
}

UniaxialMaterial *TclModelBuilder_addSoilSpringMaterial(ClientData, Tcl_Interp *, int argc,
                                                        const char **argv, TclModelBuilder *,
                                                        Domain *) {
    int tag = 0;
    if (!commonStart(argc, argv, tag))
        return nullptr;
    const char *type = argv[1];

    if (isWord(type, "PySimple1")) {
        if (argc < 7)
            return insufficient(
                argc, argv,
                "Want: uniaxialMaterial PySimple1 tag? soilType? pult? y50? drag? dashpot? ");
        SoilWords w{argc, argv, tag, "uniaxialMaterial PySimple1: "};
        int soilType = 0;
        double pult = 0.0;
        double y50 = 0.0;
        double drag = 0.0;
        double dashpot = 0.0;
        if (!w.integer(3, "soilType", soilType) || !w.real(4, "pult", pult) ||
            !w.real(5, "y50", y50) || !w.real(6, "drag", drag))
            return nullptr;
        if (argc >= 8 && !w.real(7, "dashpot", dashpot))
            return nullptr;
        if (!pySpringUsable(soilType, pult, y50))
            return nullptr;
        return new PySimple1(tag, 205, soilType, pult, y50, drag, dashpot);
    }

    if (isWord(type, "QzSimple1")) {
        if (argc < 6)
            return insufficient(
                argc, argv,
                "Want: uniaxialMaterial QzSimple1 tag? QzType? Qult? z50? suction? dashpot? ");
        SoilWords w{argc, argv, tag, "uniaxialMaterial QzSimple1: "};
        int qzType = 0;
        double qult = 0.0;
        double z50 = 0.0;
        double suction = 0.0;
        double dashpot = 0.0;
        if (!w.integer(3, "QzType", qzType) || !w.real(4, "Qult", qult) || !w.real(5, "z50", z50))
            return nullptr;
        if (argc >= 7 && !w.real(6, "suction", suction))
            return nullptr;
        if (argc >= 8 && !w.real(7, "dashpot", dashpot))
            return nullptr;
        if (!qzSpringUsable(qzType, qult, z50))
            return nullptr;
        return new QzSimple1(tag, qzType, qult, z50, suction, dashpot);
    }

    if (isWord(type, "TzSimple1")) {
        if (argc < 6)
            return insufficient(argc, argv,
                                "Want: uniaxialMaterial TzSimple1 tag? tzType? tult? z50? "
                                "dashpot? ");
        SoilWords w{argc, argv, tag, "uniaxialMaterial TzSimple1: "};
        int tzType = 0;
        double tult = 0.0;
        double z50 = 0.0;
        double dashpot = 0.0;
        if (!w.integer(3, "tzType", tzType) || !w.real(4, "tult", tult) || !w.real(5, "z50", z50))
            return nullptr;
        if (argc >= 7 && !w.real(6, "dashpot", dashpot))
            return nullptr;
        if (!tzSpringUsable(tzType, tult, z50))
            return nullptr;
        return new TzSimple1(tag, 206, tzType, tult, z50, dashpot);
    }

    // The liquefiable springs (PyLiq1, TzLiq1) are not part of the system yet.
    return nullptr;
}
