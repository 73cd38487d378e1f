#include "interpreter/parsers/DisplayRecorderParsers.h"

#include <vector>

#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "interpreter/parsers/DisplayCommands.h"
#include "interpreter/parsers/ParserSupport.h"
#include "output/graphics/AlgorithmIncrements.h"
#include "output/graphics/FilePlotter.h"
#include "output/graphics/ModelDisplayRecorder.h"
#include "output/graphics/YsVisual.h"

namespace parsers {

namespace {

// argv[first] to argv[first + 3]: a window's x and y location, width and
// height. A word that is not an integer leaves Tcl's message.
bool readWindow(Tcl_Interp *interp, const char **argv, int first, int window[4]) {
    for (int i = 0; i < 4; i++)
        if (getIntWord(interp, argv[first + i], &window[i]) != TCL_OK)
            return false;
    return true;
}

// After the device's own report (which tells why): which command and which
// of its words the window came from.
void reportNoWindow(const char **argv, const char *title, const int window[4]) {
    *consoleStream << "WARNING " << argv[0] << " " << argv[1] << " " << title
                   << " - no window of pixelsX x pixelsY " << window[2] << " x " << window[3]
                   << " could be opened\n";
}

} // namespace

// recorder display title xLoc yLoc pixelsX pixelsY <-wipe | -file fileName>
int displayRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                    EquiSolnAlgo *, Recorder *&theRecorder) {
    if (argc < 7) {
        *consoleStream << "WARNING recorder display title xLoc yLoc pixelsX pixelsY <-file "
                          "fileName?>";
        return TCL_ERROR;
    }
    int window[4];
    if (!readWindow(interp, argv, 3, window))
        return TCL_ERROR;
    ModelDisplayRecorder *recorder = nullptr;
    if (argc == 7 || argc == 8) {
        int wipeFlag = argc == 8 && isWord(argv[7], "-wipe") ? 1 : 0;
        recorder = new ModelDisplayRecorder(argv[2], window[0], window[1], window[2], window[3],
                                            theDomain, wipeFlag);
    } else if (argc == 9) {
        recorder = new ModelDisplayRecorder(argv[2], window[0], window[1], window[2], window[3],
                                            argv[8], theDomain);
    } else {
        // Any other count fits no form: nothing is made.
        return TCL_OK;
    }
    if (!recorder->hasWindow()) {
        reportNoWindow(argv, argv[2], window);
        delete recorder;
        return TCL_ERROR;
    }
    registerDisplayCommands(interp);
    theRecorder = recorder;
    return TCL_OK;
}

// recorder plot fileName windowTitle xLoc yLoc pixelsX pixelsY -columns colX colY ... <-dT dT>
int filePlotter(Tcl_Interp *interp, int argc, const char **argv, Domain &, EquiSolnAlgo *,
                Recorder *&theRecorder) {
    if (argc < 9) {
        *consoleStream << "WARNING recorder display fileName? windowTitle? xLoc yLoc pixelsX "
                          "pixelsY -columns colX1 colY1 -columns colX2 ...";
        return TCL_ERROR;
    }
    int window[4];
    if (!readWindow(interp, argv, 4, window))
        return TCL_ERROR;

    // The options follow the fixed words, so that a file name or a title
    // is never taken for one.
    std::vector<int> columns;
    double dT = 0.0;
    for (int i = 8; i < argc; i++) {
        if (isWord(argv[i], "-columns") || isWord(argv[i], "-cols") || isWord(argv[i], "-col")) {
            if (i + 2 >= argc) {
                *consoleStream << "WARNING recorder plot ... " << argv[i]
                               << " colX colY - two column numbers wanted\n";
                return TCL_ERROR;
            }
            int x = 0, y = 0;
            if (getIntWord(interp, argv[i + 1], &x) != TCL_OK ||
                getIntWord(interp, argv[i + 2], &y) != TCL_OK)
                return TCL_ERROR;
            columns.push_back(x);
            columns.push_back(y);
            i += 2;
        } else if (isWord(argv[i], "-dT") && i + 1 < argc) {
            if (Tcl_GetDouble(interp, argv[i + 1], &dT) != TCL_OK)
                return TCL_ERROR;
            i++;
        }
    }
    // Without a pair of columns the plotter would never draw.
    if (columns.empty()) {
        *consoleStream << "WARNING recorder plot " << argv[2]
                       << " - no columns given: -columns colX colY\n";
        return TCL_ERROR;
    }

    auto *plotter =
        new FilePlotter(argv[2], argv[3], window[0], window[1], window[2], window[3], dT);
    ID cols(static_cast<int>(columns.size()));
    for (size_t i = 0; i < columns.size(); i++)
        cols(static_cast<int>(i)) = columns[i];
    // A refused column list (a column below 1) is reported by the plotter;
    // a plotter left without columns must not be kept.
    if (!plotter->hasWindow()) {
        reportNoWindow(argv, argv[3], window);
        delete plotter;
        return TCL_ERROR;
    }
    if (plotter->setCol(cols) != 0) {
        delete plotter;
        return TCL_ERROR;
    }
    theRecorder = plotter;
    return TCL_OK;
}

// algorithmRecorder increments windowTitle xLoc yLoc pixelsX pixelsY <-file fileName> <-display>
int algorithmIncrements(Tcl_Interp *interp, int argc, const char **argv, Domain &,
                        EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder) {
    if (theAlgorithm == nullptr) {
        *consoleStream << "WARNING recorder increments - only allowed as algorithmRecorder";
        return TCL_ERROR;
    }
    if (argc < 7) {
        *consoleStream << "WARNING recorder display windowTitle? xLoc yLoc pixelsX pixelsY ";
        return TCL_ERROR;
    }
    int window[4];
    if (!readWindow(interp, argv, 3, window))
        return TCL_ERROR;
    const char *fileName = nullptr;
    bool displayOn = false;
    for (int i = 7; i < argc; i++) {
        if (isWord(argv[i], "-file") && i + 1 < argc) {
            fileName = argv[i + 1];
            i++;
        } else if (isWord(argv[i], "-display")) {
            displayOn = true;
        }
    }
    auto *recorder = new AlgorithmIncrements(*theAlgorithm, argv[2], window[0], window[1],
                                             window[2], window[3], displayOn, fileName);
    if (!recorder->mayWriteFile()) {
        delete recorder;
        return TCL_ERROR;
    }
    // Without a window the increments can still go to their file.
    if (displayOn && !recorder->hasWindow()) {
        reportNoWindow(argv, argv[2], window);
        delete recorder;
        return TCL_ERROR;
    }
    theRecorder = recorder;
    return TCL_OK;
}

// recorder YsVisual eleTag title scale xLoc yLoc pixelsX pixelsY
int ysVisualRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                     EquiSolnAlgo *, Recorder *&theRecorder) {
    if (argc < 9) {
        *consoleStream << "WARNING recorder YsVisual eleTag title scale, xLoc yLoc pixelsX "
                          "pixelsY \n";
        return TCL_ERROR;
    }
    int eleTag = 0;
    double scale = 0.0;
    int window[4];
    if (getIntWord(interp, argv[2], &eleTag) != TCL_OK ||
        Tcl_GetDouble(interp, argv[4], &scale) != TCL_OK || !readWindow(interp, argv, 5, window))
        return TCL_ERROR;
    Element *theElement = theDomain.getElement(eleTag);
    if (theElement == nullptr) {
        *consoleStream << "WARNING no element of tag " << eleTag << "\n";
        return TCL_ERROR;
    }
    auto *recorder =
        new YsVisual(*theElement, argv[3], scale, window[0], window[1], window[2], window[3]);
    if (!recorder->hasRenderer()) {
        reportNoWindow(argv, argv[3], window);
        delete recorder;
        return TCL_ERROR;
    }
    theRecorder = recorder;
    return TCL_OK;
}

} // namespace parsers
