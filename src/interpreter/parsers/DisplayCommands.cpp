/*
 * Lets a Tcl script steer the current model display recorder: its view, clipping planes,
 * projection and fill, and the drawing, clearing and saving of the picture. Each command asks for
 * the recorder anew on every call and keeps no pointer to it. If there is none, the command
 * changes nothing and returns TCL_OK. Otherwise the words are counted, and numbers are all
 * converted before any of them reaches the recorder, so a bad word leaves the view as it was. The
 * commands exist in an interpreter only after registerDisplayCommands has run on it.
 */
#include "interpreter/parsers/DisplayCommands.h"

#include "core/MessageStream.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "output/graphics/ModelDisplayRecorder.h"

using parsers::isWord;

namespace {

// The view commands steer the display recorder made last; once it is gone
// (after wipe) they do nothing, and say so of any words they were given.
int withoutDisplay(int argc, const char **argv, const char *syntax) {
    // The first ignored word is 1, so everything after the command name is reported. There is no
    // tag to name, hence nullopt.
    warnIgnoredWords(argc, argv, std::nullopt, 1,
                     "there is no display recorder to steer; recorder display makes one", syntax,
                     CommandName::word);
    // TCL_OK lets a script that contains view commands run on when nothing is displayed.
    return TCL_OK;
}

// The words from argv[first] on as floats; false, with the message of the
// first word that does not convert, otherwise.
bool readFloats(Tcl_Interp *interp, const char **argv, int first, int count, float *values,
                const char *const *messages) {
    // The same i picks the word, the slot and the message, so values and messages must each have
    // at least count entries. On failure the slots before the bad word are already written, so
    // callers must drop the array.
    for (int i = 0; i < count; i++) {
        double value = 0.0;
        // Tcl_GetDouble also leaves its own error text in the interpreter; the message printed
        // here adds which word was wrong.
        if (Tcl_GetDouble(interp, argv[first + i], &value) != TCL_OK) {
            *consoleStream << messages[i];
            return false;
        }
        // The words are parsed in double precision and narrowed here because the recorder's
        // setters take floats.
        values[i] = static_cast<float>(value);
    }
    return true;
}

// vrp, vpn, vup and prp: three numbers for one renderer setting.
template <int (ModelDisplayRecorder::*set)(float, float, float)>
int threeValues(Tcl_Interp *interp, int argc, const char **argv, const char *usage,
                const char *const messages[3]) {
    // The recorder is looked up before the words are counted, so without one even a command with
    // too few words returns TCL_OK.
    ModelDisplayRecorder *recorder = ModelDisplayRecorder::current();
    if (recorder == nullptr)
        return withoutDisplay(argc, argv, "x? y? z?");
    // Four is the command name plus three numbers, which makes words 1 to 3 readable below.
    if (argc < 4) {
        *consoleStream << usage;
        return TCL_ERROR;
    }
    float v[3];
    if (!readFloats(interp, argv, 1, 3, v, messages))
        return TCL_ERROR;
    (recorder->*set)(v[0], v[1], v[2]);
    // Reached only once the setting has been made, so surplus words bring a warning but do not
    // undo it or fail the command.
    warnIgnoredWords(argc, argv, std::nullopt, 4, noMoreWords, "x? y? z?", CommandName::word);
    return TCL_OK;
}

int setVRP(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    static const char *const messages[] = {"WARNING invalid x_loc - vrp x_loc y_loc z_loc\n",
                                           "WARNING invalid y_loc - vrp x_loc y_loc z_loc\n",
                                           "WARNING invalid z_loc - vrp x_loc y_loc z_loc\n"};
    // The setter is a template argument, so each command is its own instantiation and differs from
    // its siblings only in the setter and the message texts.
    return threeValues<&ModelDisplayRecorder::setVRP>(
        interp, argc, argv, "WARNING args incorrect - vrp xloc yloc zloc \n", messages);
}

int setVPN(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    static const char *const messages[] = {"WARNING invalid x_dirn - vpn x_dirn y_dirn z_dirn\n",
                                           "WARNING invalid y_dirn - vpn x_dirn y_dirn z_dirn\n",
                                           "WARNING invalid z_dirn - vpn x_dirn y_dirn z_dirn\n"};
    return threeValues<&ModelDisplayRecorder::setVPN>(
        interp, argc, argv, "WARNING args incorrect - vpn xdirn ydirn zdirn \n", messages);
}

int setVUP(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    static const char *const messages[] = {"WARNING invalid x_dirn - vup x_dirn y_dirn z_dirn\n",
                                           "WARNING invalid y_dirn - vup x_dirn y_dirn z_dirn\n",
                                           "WARNING invalid z_dirn - vup x_dirn y_dirn z_dirn\n"};
    return threeValues<&ModelDisplayRecorder::setVUP>(
        interp, argc, argv, "WARNING args incorrect - vup xdirn ydirn zdirn \n", messages);
}

int setPRP(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    static const char *const messages[] = {"WARNING invalid x_loc - cop x_loc y_loc z_loc\n",
                                           "WARNING invalid y_loc - cop x_loc y_loc z_loc\n",
                                           "WARNING invalid z_loc - cop x_loc y_loc z_loc\n"};
    return threeValues<&ModelDisplayRecorder::setPRP>(
        interp, argc, argv, "WARNING args incorrect - cop xloc yloc zloc \n", messages);
}

// viewWindow and port share their words and their messages.
template <int (ModelDisplayRecorder::*set)(float, float, float, float)>
int fourValues(Tcl_Interp *interp, int argc, const char **argv) {
    static const char *const messages[] = {"WARNING invalid uMin - vup uMin uMax vMin vMax\n",
                                           "WARNING invalid uMax - vup uMin uMax vMin vMax\n",
                                           "WARNING invalid vMin - vup uMin uMax vMin vMax\n",
                                           "WARNING invalid vMin - vup uMin uMax vMin vMax\n"};
    // Follows the same steps as threeValues, with four numbers and with texts that are fixed here
    // instead of passed in.
    ModelDisplayRecorder *recorder = ModelDisplayRecorder::current();
    if (recorder == nullptr)
        return withoutDisplay(argc, argv, "uMin? uMax? vMin? vMax?");
    if (argc < 5) {
        *consoleStream << "WARNING args incorrect - prp uMin uMax vMin vMax \n";
        return TCL_ERROR;
    }
    // Filled in the order of the words, so v[0] and v[1] are uMin and uMax, v[2] and v[3] are vMin
    // and vMax.
    float v[4];
    if (!readFloats(interp, argv, 1, 4, v, messages))
        return TCL_ERROR;
    (recorder->*set)(v[0], v[1], v[2], v[3]);
    warnIgnoredWords(argc, argv, std::nullopt, 5, noMoreWords, "uMin? uMax? vMin? vMax?",
                     CommandName::word);
    return TCL_OK;
}

int setViewWindow(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return fourValues<&ModelDisplayRecorder::setViewWindow>(interp, argc, argv);
}

int setPortWindow(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return fourValues<&ModelDisplayRecorder::setPortWindow>(interp, argc, argv);
}

int setPlaneDist(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    static const char *const messages[] = {"WARNING invalid near - vup near far\n",
                                           "WARNING invalid far - vup near far\n"};
    ModelDisplayRecorder *recorder = ModelDisplayRecorder::current();
    if (recorder == nullptr)
        return withoutDisplay(argc, argv, "near? far?");
    if (argc < 3) {
        *consoleStream << "WARNING args incorrect - dist near far \n";
        return TCL_ERROR;
    }
    float v[2];
    if (!readFloats(interp, argv, 1, 2, v, messages))
        return TCL_ERROR;
    // The near distance comes first, then the far one. Their order is not compared here, so the
    // recorder gets them as typed.
    recorder->setClippingPlanes(v[0], v[1]);
    warnIgnoredWords(argc, argv, std::nullopt, 3, noMoreWords, "near? far?", CommandName::word);
    return TCL_OK;
}

int setProjectionMode(ClientData, Tcl_Interp *, int argc, const char **argv) {
    ModelDisplayRecorder *recorder = ModelDisplayRecorder::current();
    if (recorder == nullptr)
        return withoutDisplay(argc, argv, "mode?");
    if (argc < 2) {
        *consoleStream << "WARNING args incorrect - projection modeID \n";
        return TCL_ERROR;
    }
    // The mode goes on as text and is not checked here; the command returns TCL_OK whatever the
    // recorder makes of it.
    recorder->setProjectionMode(argv[1]);
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "mode?", CommandName::word);
    return TCL_OK;
}

int setFillMode(ClientData, Tcl_Interp *, int argc, const char **argv) {
    ModelDisplayRecorder *recorder = ModelDisplayRecorder::current();
    if (recorder == nullptr)
        return withoutDisplay(argc, argv, "mode?");
    if (argc < 2) {
        *consoleStream << "WARNING args incorrect - fill modeID \n";
        return TCL_ERROR;
    }
    // Handled like the projection mode: the word is passed on unread.
    recorder->setFillMode(argv[1]);
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "mode?", CommandName::word);
    return TCL_OK;
}

int displayModel(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    ModelDisplayRecorder *recorder = ModelDisplayRecorder::current();
    if (recorder == nullptr)
        return withoutDisplay(argc, argv, "eleMode? <nodeMode?> factor?");
    int eleMode = 0;
    // This value reaches the recorder when the node mode is left out. For example, display 1 5
    // gives an element mode of 1, a node mode of -1 and a factor of 5.
    int nodeMode = -1;
    double factor = 1.0;
    // The count alone decides what word 2 means: the factor in the form with three words, the node
    // mode in the form with four. Any other count is an error, so surplus words are refused here
    // and not merely warned about.
    if (argc == 3) {
        if (getIntWord(interp, argv[1], &eleMode) != TCL_OK) {
            *consoleStream << "WARNING invalid displayMode - display displayMode displayFact\n";
            return TCL_ERROR;
        }
        if (Tcl_GetDouble(interp, argv[2], &factor) != TCL_OK) {
            *consoleStream << "WARNING invalid displayFact - display displayMode displayFact\n";
            return TCL_ERROR;
        }
    } else if (argc == 4) {
        if (getIntWord(interp, argv[1], &eleMode) != TCL_OK) {
            *consoleStream << "WARNING invalid displayMode - display eleFlag nodeFlag "
                              "displayFact\n";
            return TCL_ERROR;
        }
        // The short circuit leaves the factor unread when the node mode is bad; both failures
        // share one message.
        if (getIntWord(interp, argv[2], &nodeMode) != TCL_OK ||
            Tcl_GetDouble(interp, argv[3], &factor) != TCL_OK) {
            *consoleStream << "WARNING invalid displayMode - display eleFlag nodeFlahg "
                              "displayFact\n";
            return TCL_ERROR;
        }
    } else {
        *consoleStream << "WARNING args incorrect - display eleMode <nodeMode> fact\n";
        return TCL_ERROR;
    }
    // Runs only after every word has converted, so a bad command draws nothing.
    recorder->displayModel(eleMode, nodeMode, static_cast<float>(factor));
    return TCL_OK;
}

int clearImage(ClientData, Tcl_Interp *, int argc, const char **argv) {
    // The warning comes before the recorder is looked up, so extra words are reported with or
    // without a display. That is why withoutDisplay is not needed here.
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    ModelDisplayRecorder *recorder = ModelDisplayRecorder::current();
    if (recorder != nullptr)
        recorder->clearImage();
    return TCL_OK;
}

int saveImage(ClientData, Tcl_Interp *, int argc, const char **argv) {
    ModelDisplayRecorder *recorder = ModelDisplayRecorder::current();
    if (recorder == nullptr)
        return withoutDisplay(argc, argv, "<-image imageName?> -file fileName?");
    const char *usage = " - saveImage -image imageName? -file fileName?\n";
    // One or two pairs of option and value plus the command name make 3 or 5, so no option can be
    // left without its value.
    if (argc != 3 && argc != 5) {
        *consoleStream << "WARNING args incorrect" << usage;
        return TCL_ERROR;
    }
    // Stays null unless -image is given, and that selects the save below. A named image goes to
    // the static saveImage, which does not use the recorder found above; otherwise that recorder
    // saves its own picture.
    const char *imageName = nullptr;
    const char *fileName = nullptr;
    // Steps over whole pairs: with five words i is 1 and then 3. The options may come in either
    // order, and if one is repeated the later value replaces the earlier.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (isWord(argv[i], "-image")) {
            imageName = argv[i + 1];
        } else if (isWord(argv[i], "-file")) {
            fileName = argv[i + 1];
        } else {
            *consoleStream << "WARNING invalid option: " << argv[i] << usage;
            return TCL_ERROR;
        }
    }
    // The count cannot catch this case: saveImage -image name has three words and passes the test
    // above, yet gives no file.
    if (fileName == nullptr) {
        *consoleStream << "WARNING saveImage - need a fileName\n";
        return TCL_ERROR;
    }
    // The save has said why it failed; the script must not take the
    // picture for written.
    int result = imageName != nullptr ? ModelDisplayRecorder::saveImage(imageName, fileName)
                                      : recorder->saveImage(fileName);
    // Both saves report failure by a negative number, which becomes a Tcl error that stops the
    // script unless it is caught.
    return result < 0 ? TCL_ERROR : TCL_OK;
}

} // namespace

// Scripts see only the names given here, which need not resemble the function names: plane runs
// setPlaneDist and port runs setPortWindow.
void registerDisplayCommands(Tcl_Interp *interp) {
    registerCommand<setVRP>(interp, "vrp");
    registerCommand<setVPN>(interp, "vpn");
    registerCommand<setVUP>(interp, "vup");
    registerCommand<setViewWindow>(interp, "viewWindow");
    registerCommand<setPlaneDist>(interp, "plane");
    registerCommand<setProjectionMode>(interp, "projection");
    registerCommand<setFillMode>(interp, "fill");
    registerCommand<setPRP>(interp, "prp");
    registerCommand<setPortWindow>(interp, "port");
    registerCommand<displayModel>(interp, "display");
    registerCommand<clearImage>(interp, "clearImage");
    registerCommand<saveImage>(interp, "saveImage");
}
