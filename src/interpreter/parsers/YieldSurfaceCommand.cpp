// `yieldSurface_BC type tag ...`: the two-dimensional yield surfaces.

#include <cstring>
#include <new>

#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/builder/WordTable.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/YieldSurfaceCommands.h"
#include "yieldsurface/Attalla2D.h"
#include "yieldsurface/ElTawil2D.h"
#include "yieldsurface/ElTawil2DUnSym.h"
#include "yieldsurface/Hajjar2D.h"
#include "yieldsurface/NullYS2D.h"
#include "yieldsurface/Orbison2D.h"
#include "yieldsurface/YS_Evolution.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// Turns the words of one command into a two-dimensional yield surface and registers it in the
// model builder. The type word picks a row of the forms table, which fixes the words required and
// the wording of messages. The dispatcher checks the count and reads the tag first, because
// makeSurface reads its words by fixed index and puts the tag in its messages. makeSurface checks
// the values, looks up an evolution model for the types that take one, and returns a new surface
// or null. The dispatcher owns that surface until the builder accepts it.
struct Form {
    const char *word;
    int words;            // the words of the form in all
    const char *tagLabel; // in "WARNING invalid yieldSurfaceBC <label> tag"
    const char *usage;
};

// The counts include the command word and the type word, so the last index a form needs is its
// count less one: Orbison2D has 6 words and its model tag is argv[5]. Attalla2D has its count
// tested apart by the dispatcher. A new row also needs its own branch in makeSurface, where a word
// that matches no branch is built as a Hajjar2D.
const Form forms[] = {
    {"null", 4, "null", "Want: yieldSurfaceBC null tag? dimensions?"},
    {"Orbison2D", 6, "Orbison2D", "Want: yieldSurfaceBC Orbison2D tag? xCap? yCap? ys_model_tag?"},
    {"ElTawil2D", 8, "ElTawil2D", "Want: yieldSurfaceBC ElTawil2D tag? xCap? yCap? ys_model_tag?"},
    {"ElTawil2DUnSym", 10, "ElTawil2DUnSym",
     "Want: yieldSurfaceBC ElTawil2DUnSym tag? xPosBal? yPosBal? xNegBal? yPos? yNeg? "
     "ys_model_tag?"},
    {"Attalla2D", 6, "Attalla2D",
     "Want: yieldSurfaceBC Attalla2D tag? xCap? yCap? matXTag? maxYTag? isoRatio? <..>"},
    {"Hajjar2D", 9, "Hajjar2D ", "Want: yieldSurfaceBC Hajjar2D tag? ysModelTag? D? b? t? fc? fy?"},
};

// Reads the real word i or says what failed, with the form's trailer.
bool readReal(const char **argv, int i, double &value, const char *message, const Form &form,
              int tag) {
    // The bool result lets calls be chained with ||, so the first bad word stops the reading and
    // gives the one message.
    if (readDouble(argv[i], value))
        return true;
    *consoleStream << message << "yieldSurfaceBC " << form.tagLabel << " tag: " << tag << "\n";
    return false;
}

// A value that reads but makes no surface is refused with the same words.
YieldSurface_BC *refuse(const char *message, const Form &form, int tag) {
    *consoleStream << message << "yieldSurfaceBC " << form.tagLabel << " tag: " << tag << "\n";
    return nullptr;
}

// The evolution model of word i, or null after the message.
YS_Evolution *evolutionModel(const char **argv, int i, const Form &form,
                             TclModelBuilder *theBuilder) {
    int modelTag = 0;
    if (!readInt(argv[i], modelTag)) {
        const char *label = isWord(form.word, "Attalla2D") ? "modelID" : "matID1";
        *consoleStream << "WARNING invalid yieldSurfaceBC " << form.tagLabel << " " << label
                       << "\n";
        return nullptr;
    }
    YS_Evolution *model = theBuilder->getYS_EvolutionModel(modelTag);
    if (model == nullptr) {
        // "exixts": kept as the command has always spelt it.
        *consoleStream << "WARNING yieldSurfaceBC " << form.word
                       << " no ys_model exixts with tag: " << modelTag << "\n";
        return nullptr;
    }
    // Every surface here has two axes and reads the rule's factors and
    // translations along both: a rule of one axis (a null rule given a
    // single factor) would be read past its end.
    if (model->getDimension() < 2) {
        *consoleStream << "WARNING yieldSurfaceBC " << form.word
                       << " the ys_model with tag: " << modelTag << " has " << model->getDimension()
                       << " dimension, a plane surface needs 2\n";
        return nullptr;
    }
    return model;
}

// Returns a new surface that the caller must register or delete, or null. Bad input prints its
// message here; a failed allocation gives null with no message, because of std::nothrow. argv is
// not bounds checked: the caller must have matched argc against the form.
YieldSurface_BC *makeSurface(const Form &form, int argc, const char **argv, int tag,
                             TclModelBuilder *theBuilder) {
    const char *type = form.word;
    if (isWord(type, "null")) {
        int dimensions = 0;
        if (!readInt(argv[3], dimensions)) {
            *consoleStream << "WARNING invalid yieldSurfaceBC null dimensions"
                           << "\n";
            return nullptr;
        }
        // The word is read just to be checked: NullYS2D gets the tag alone, so 1 or 3 is refused
        // rather than dropped.
        if (dimensions != 2) {
            *consoleStream << "incorrect dimension for null ys\n";
            return nullptr;
        }
        return new (std::nothrow) NullYS2D(tag);
    }

    if (isWord(type, "Orbison2D")) {
        double xCap = 0.0, yCap = 0.0;
        if (!readReal(argv, 3, xCap, "WARNING invalid xCap\n", form, tag) ||
            !readReal(argv, 4, yCap, "WARNING invalid yCap\n", form, tag))
            return nullptr;
        // Written as a negated comparison so that a NaN fails too: NaN > 0.0 is false, while a
        // test for xCap <= 0.0 would let it through.
        if (!(xCap > 0.0))
            return refuse("WARNING invalid xCap\n", form, tag);
        if (!(yCap > 0.0))
            return refuse("WARNING invalid yCap\n", form, tag);
        YS_Evolution *model = evolutionModel(argv, 5, form, theBuilder);
        if (model == nullptr)
            return nullptr;
        return new (std::nothrow) Orbison2D(tag, xCap, yCap, *model);
    }

    if (isWord(type, "ElTawil2D")) {
        double xBal = 0.0, yBal = 0.0, yPos = 0.0, yNeg = 0.0;
        if (!readReal(argv, 3, xBal, "WARNING invalid xBal\n", form, tag) ||
            !readReal(argv, 4, yBal, "WARNING invalid yBal\n", form, tag) ||
            !readReal(argv, 5, yPos, "WARNING invalid xPos\n", form, tag) ||
            !readReal(argv, 6, yNeg, "WARNING invalid yNeg\n", form, tag))
            return nullptr;
        // The curve needs its balance point between the two capacities.
        if (!(xBal > 0.0))
            return refuse("WARNING invalid xBal\n", form, tag);
        // With yBal -200, yPos 1000 and yNeg -3000 this test and the next both pass; with yBal
        // 1200 this one fails, as 1000 > 1200 is false. yBal may have either sign, and yNeg need
        // only lie below it.
        if (!(yPos > 0.0 && yPos > yBal))
            return refuse("WARNING invalid xPos\n", form, tag);
        if (!(yNeg < yBal))
            return refuse("WARNING invalid yNeg\n", form, tag);
        YS_Evolution *model = evolutionModel(argv, 7, form, theBuilder);
        if (model == nullptr)
            return nullptr;
        // The last two numbers are fixed here; the command has no words for them.
        return new (std::nothrow) ElTawil2D(tag, xBal, yBal, yPos, yNeg, *model, 1.6, 1.9);
    }

    if (isWord(type, "ElTawil2DUnSym")) {
        double xPosBal = 0.0, yPosBal = 0.0, xNegBal = 0.0, yNegBal = 0.0, yPos = 0.0, yNeg = 0.0;
        if (!readReal(argv, 3, xPosBal, "WARNING invalid xPosBal\n", form, tag) ||
            !readReal(argv, 4, yPosBal, "WARNING invalid yPosBal\n", form, tag) ||
            !readReal(argv, 5, xNegBal, "WARNING invalid xNegBal\n", form, tag) ||
            !readReal(argv, 6, yNegBal, "WARNING invalid yNegBal\n", form, tag) ||
            !readReal(argv, 7, yPos, "WARNING invalid xPos\n", form, tag) ||
            !readReal(argv, 8, yNeg, "WARNING invalid yNeg\n", form, tag))
            return nullptr;
        // Each branch needs its balance point between the two capacities,
        // the negative one on the negative moment side.
        if (!(xPosBal > 0.0))
            return refuse("WARNING invalid xPosBal\n", form, tag);
        if (!(xNegBal < 0.0))
            return refuse("WARNING invalid xNegBal\n", form, tag);
        // One yPos serves both branches, so it must clear the higher balance point: with yPosBal
        // -100 and yNegBal 50, a yPos of 40 is refused because 40 > 50 is false.
        if (!(yPos > 0.0 && yPos > yPosBal && yPos > yNegBal))
            return refuse("WARNING invalid xPos\n", form, tag);
        if (!(yNeg < yPosBal && yNeg < yNegBal))
            return refuse("WARNING invalid yNeg\n", form, tag);
        YS_Evolution *model = evolutionModel(argv, 9, form, theBuilder);
        if (model == nullptr)
            return nullptr;
        return new (std::nothrow) ElTawil2DUnSym(tag, xPosBal, yPosBal, xNegBal, yNegBal, yPos,
                                                 yNeg, *model, 1.6, 1.9, 1.6, 1.9);
    }

    if (isWord(type, "Attalla2D")) {
        double xCap = 0.0, yCap = 0.0;
        if (!readReal(argv, 3, xCap, "WARNING invalid xCap\n", form, tag) ||
            !readReal(argv, 4, yCap, "WARNING invalid yCap\n", form, tag))
            return nullptr;
        if (!(xCap > 0.0))
            return refuse("WARNING invalid xCap\n", form, tag);
        if (!(yCap > 0.0))
            return refuse("WARNING invalid yCap\n", form, tag);
        YS_Evolution *model = evolutionModel(argv, 5, form, theBuilder);
        if (model == nullptr)
            return nullptr;
        double a[6] = {0.19, 0.54, -1.4, -1.64, 2.21, 2.1};
        if (argc > 6) {
            for (int k = 0; k < 6; k++) {
                // k = 0 reads argv[6] and k = 5 reads argv[11]. The dispatcher lets Attalla2D
                // through with 6 words or with 12 to 14, so these indices exist whenever argc > 6.
                // With 6 words the defaults above stand.
                if (!readDouble(argv[6 + k], a[k])) {
                    *consoleStream << "WARNING invalid parameter " << k + 1 << "\n"
                                   << "yieldSurfaceBC " << form.tagLabel << " tag: " << tag << "\n";
                    return nullptr;
                }
            }
        }
        return new (std::nothrow)
            Attalla2D(tag, xCap, yCap, *model, a[0], a[1], a[2], a[3], a[4], a[5]);
    }

    // Hajjar2D: the model tag comes right after the tag.
    YS_Evolution *model = evolutionModel(argv, 3, form, theBuilder);
    // Here the model is resolved before the numbers, so an unknown model is reported ahead of a
    // bad dimension.
    if (model == nullptr)
        return nullptr;
    double D = 0.0, b = 0.0, t = 0.0, fc = 0.0, fy = 0.0;
    if (!readReal(argv, 4, D, "WARNING invalid D \n", form, tag) ||
        !readReal(argv, 5, b, "WARNING invalid b \n", form, tag) ||
        !readReal(argv, 6, t, "WARNING invalid t \n", form, tag) ||
        !readReal(argv, 7, fc, "WARNING invalid fc \n", form, tag) ||
        !readReal(argv, 8, fy, "WARNING invalid fy \n", form, tag))
        return nullptr;
    // A tube has a wall, concrete inside it and two positive strengths.
    if (!(t > 0.0))
        return refuse("WARNING invalid t \n", form, tag);
    // The wall is checked first because this bound leans on it: with t > 0 it also makes D
    // positive, whereas a t of -1 would let D = 0 pass. For t = 0.5 a D of 1.0 is refused and 12
    // passes.
    if (!(D > 2.0 * t))
        return refuse("WARNING invalid D \n", form, tag);
    if (!(b > 2.0 * t))
        return refuse("WARNING invalid b \n", form, tag);
    if (!(fc > 0.0))
        return refuse("WARNING invalid fc \n", form, tag);
    if (!(fy > 0.0))
        return refuse("WARNING invalid fy \n", form, tag);
    return new (std::nothrow) Hajjar2D(tag, *model, D, b, t, fc, fy);
}

} // namespace

WordList yieldSurfaceTypeWords() {
    // Taken from the table that the dispatcher searches, so the listed words and the accepted
    // words stay the same.
    return wordsOf(forms);
}

int TclModelBuilder_dispatchYieldSurfaceBC(ClientData, Tcl_Interp *, int argc, const char **argv,
                                           TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    // Guards the reads of argv[1] and argv[2] below; the count for the chosen form can be tested
    // only once the type word is known.
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of uniaxial material arguments\n"
                       << "Want: yieldSurfaceBC type? tag? <specific material args>"
                       << "\n";
        return TCL_ERROR;
    }

    const Form *form = findWord(forms, argv[1]);
    if (form == nullptr) {
        *consoleStream << "Warning - unknown yield surface type \n";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }

    // Attalla2D takes its six coefficients as a whole set or not at all.
    bool attalla = isWord(form->word, "Attalla2D");
    // Attalla2D has 6 words without coefficients and 6 + 6 = 12 with them, so 7 to 11 is a partial
    // set and refused; 13 and 14 pass with surplus words, 15 does not. The other forms have a
    // minimum and no maximum.
    bool wrongCount = attalla ? !(argc == 6 || (argc >= 12 && argc <= 14)) : argc < form->words;
    if (wrongCount) {
        *consoleStream << "WARNING invalid number of arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << form->usage << "\n";
        return TCL_ERROR;
    }

    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid yieldSurfaceBC " << form->tagLabel << " tag"
                       << "\n";
        return TCL_ERROR;
    }

    YieldSurface_BC *surface = makeSurface(*form, argc, argv, tag, theBuilder);
    if (surface == nullptr)
        return TCL_ERROR;
    // A negative result means the builder has not taken the surface, so it is still owned here: it
    // is printed for the user and then deleted. After success it must not be deleted here.
    if (theBuilder->addYieldSurfaceBC(*surface) < 0) {
        *consoleStream << "WARNING could not add YieldSurfaceBC to the domain\n";
        surface->Print(*consoleStream);
        *consoleStream << "\n";
        delete surface;
        return TCL_ERROR;
    }
    // Each form reads its words in all; Attalla2D with its coefficients
    // reads twelve.
    if (attalla)
        warnIgnoredWords(argc, argv, tag, argc == 6 ? 6 : 12, noMoreWords,
                         "tag? xCap? yCap? ys_model_tag? <a1? a2? a3? a4? a5? a6?>");
    else
        warnIgnoredWords(argc, argv, tag, form->words, noMoreWords,
                         std::strstr(form->usage, "tag?"));
    // Surplus words are no failure, as the surface is already registered: Orbison2D with 7 words
    // still ends here. The strstr call above cuts the usage text down to the part from "tag?" on,
    // which each row contains.
    return TCL_OK;
}
