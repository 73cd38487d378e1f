// The database commands and the words that hand over to other subsystems:
// recorders and replay, the reliability layer. Where the subsystem does not
// exist yet the word checks its words and then says that the subsystem is
// not available. The sensitivity words have their own file.

#include <cstring>
#include <new>
#include <string>

#include "analysis/EquiSolnAlgo.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/commands.h"
#include "interpreter/parsers/RecorderCommand.h"
#include "interpreter/reliability/TclReliabilityBuilder.h"
#include "output/FileDatastore.h"
#include "output/RecorderFiles.h"
#include "output/graphics/TclVideoPlayer.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

// save and restore share their checks. Each check that stops the command
// fails it, as does a failing database operation: a model that was not
// saved (or restored) must not read as if it were.
int databaseOperation(Tcl_Interp *interp, int argc, const char **argv, const char *name,
                      bool saving) {
    if (theCommandLayer.database == nullptr) {
        *consoleStream << "WARNING: " << name << " - no database has been constructed\n";
        return TCL_ERROR;
    }
    if (argc < 2) {
        *consoleStream << "WARNING " << name << " no commit tag - want " << name << " commitTag?";
        return TCL_ERROR;
    }
    int commitTag = 0;
    if (getIntWord(interp, argv[1], &commitTag) != TCL_OK) {
        *consoleStream << "WARNING - " << name << " could not read commitTag " << argv[1] << "\n";
        return TCL_ERROR;
    }
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "commitTag?", CommandName::word);
    FileDatastore &database = *theCommandLayer.database;
    if (saving) {
        if (database.commitState(commitTag) < 0) {
            *consoleStream << "WARNING - database failed to commitState \n";
            return TCL_ERROR;
        }
    } else if (database.restoreState(commitTag) < 0) {
        *consoleStream << "WARNING - database failed to restoreState \n";
        return TCL_ERROR;
    }
    return TCL_OK;
}

bool readCommitTag(Tcl_Interp *interp, int argc, const char **argv, int &commitTag) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify the commitTag \n";
        return false;
    }
    if (getIntWord(interp, argv[1], &commitTag) != TCL_OK)
        return false;
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "commitTag?", CommandName::word);
    return true;
}

} // namespace

int addRecorder(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv) {
    return TclRecorderCommand(clientData, interp, argc, argv, theDomain);
}

int addAlgoRecorder(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv) {
    // Without a solution algorithm there is nothing to record: the command
    // does nothing, and says so.
    if (theCommandLayer.algorithm == nullptr) {
        warnIgnoredWords(argc, argv, std::nullopt, 1,
                         "there is no solution algorithm to record yet; give algorithm first",
                         "type? ...", CommandName::word);
        return TCL_OK;
    }
    return TclAlgorithmRecorderCommand(clientData, interp, argc, argv, theDomain,
                                       theCommandLayer.algorithm);
}

namespace {
// One kind of database so far: the files of FileDatastore.
enum class DatabaseKind { Files };
const WordRow<DatabaseKind> databaseTypes[] = {{"File", DatabaseKind::Files}};
} // namespace

WordList databaseTypeWords() {
    return wordsOf(databaseTypes);
}

int addDatabase(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (!theCommandLayer.databaseCommandsRegistered) {
        registerCommand<saveModel>(interp, "save");
        registerCommand<restoreModel>(interp, "restore");
        theCommandLayer.databaseCommandsRegistered = true;
    }
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a database type, valid types: File\n";
        return TCL_ERROR;
    }
    if (findWord(databaseTypes, argv[1]) == nullptr) {
        *consoleStream << "WARNING No database type exists "
                       << "for database of type:" << argv[1] << "\nvalid database types: File\n";
        return TCL_ERROR;
    }
    if (argc < 3) {
        *consoleStream << "WARNING database File fileName? ";
        return TCL_ERROR;
    }
    // A recorder writing one of the database's files would overwrite its
    // records; the database open before stays.
    const std::string recorderFile = RecorderFiles::recorderFileOf(argv[2]);
    if (!recorderFile.empty()) {
        *consoleStream << "WARNING database File " << argv[2] << " - file " << recorderFile
                       << " is written by a recorder\n";
        return TCL_ERROR;
    }
    delete theCommandLayer.database;
    theCommandLayer.database = new (std::nothrow) FileDatastore(argv[2], theDomain, theBroker);
    if (theCommandLayer.database == nullptr) {
        *consoleStream << "WARNING ran out of memory - database " << argv[1] << "\n";
        return TCL_ERROR;
    }
    warnIgnoredWords(argc, argv, std::nullopt, 3, noMoreWords, "fileName?");
    return TCL_OK;
}

int saveModel(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return databaseOperation(interp, argc, argv, "save", true);
}

int restoreModel(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return databaseOperation(interp, argc, argv, "restore", false);
}

int playbackRecorders(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    int commitTag = 0;
    if (!readCommitTag(interp, argc, argv, commitTag))
        return TCL_ERROR;
    theDomain.playback(commitTag);
    return TCL_OK;
}

int playbackAlgorithmRecorders(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    int commitTag = 0;
    if (!readCommitTag(interp, argc, argv, commitTag))
        return TCL_ERROR;
    // Without a solution algorithm there is nothing to replay.
    if (theCommandLayer.algorithm != nullptr)
        theCommandLayer.algorithm->playback(commitTag);
    return TCL_OK;
}

int videoPlayer(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    const char *usage = " want - video -window windowTitle? -file fileName?\n";
    if (argc < 5) {
        *consoleStream << "WARNING want - video -window windowTitle? -file fileName?\n";
        return TCL_ERROR;
    }
    const char *title = nullptr;
    const char *fileName = nullptr;
    const char *imageName = nullptr;
    const char *offsetFile = nullptr;
    for (int i = 1; i < argc; i += 2) {
        const char *option = argv[i];
        if (isWord(option, "-window") && i + 1 < argc) {
            title = argv[i + 1];
        } else if (isWord(option, "-file") && i + 1 < argc) {
            fileName = argv[i + 1];
        } else if (isWord(option, "-image") && i + 1 < argc) {
            imageName = argv[i + 1];
        } else if (isWord(option, "-offset") && i + 1 < argc) {
            offsetFile = argv[i + 1];
        } else {
            *consoleStream << "WARNING unknown " << option << usage;
            return TCL_ERROR;
        }
    }
    if (title == nullptr || fileName == nullptr)
        return TCL_ERROR;

    delete theCommandLayer.videoPlayer;
    theCommandLayer.videoPlayer = nullptr;
    auto *player = new TclVideoPlayer(title, fileName, imageName, offsetFile, 1.0);
    // A record file that cannot be read or a window that cannot be opened
    // has been reported: no player is kept.
    if (!player->isReady()) {
        delete player;
        return TCL_ERROR;
    }
    theCommandLayer.videoPlayer = player;
    registerCommand<playVideo>(interp, "play");
    return TCL_OK;
}

int playVideo(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    if (theCommandLayer.videoPlayer == nullptr)
        return TCL_OK;
    // The player has said which file it could not open.
    return theCommandLayer.videoPlayer->play() < 0 ? TCL_ERROR : TCL_OK;
}

int wipeReliability(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    // A limit-state expression may issue it while an analysis evaluates
    // that expression, which would free the analysis under itself.
    if (theCommandLayer.reliabilityBuilder != nullptr &&
        theCommandLayer.reliabilityBuilder->isAnalysisRunning()) {
        *consoleStream
            << "ERROR: wipeReliability cannot be used while a reliability analysis is running.\n";
        return TCL_ERROR;
    }
    // The sensitivity algorithm works on the reliability model, which goes
    // with the builder.
    if (theCommandLayer.reliabilityBuilder != nullptr)
        dropSensitivityAlgorithm();
    delete theCommandLayer.reliabilityBuilder;
    theCommandLayer.reliabilityBuilder = nullptr;
    return TCL_OK;
}

int reliability(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    // A second builder would register the commands over the first one's.
    if (theCommandLayer.reliabilityBuilder != nullptr)
        return TCL_ERROR;
    theCommandLayer.reliabilityBuilder =
        new TclReliabilityBuilder(theDomain, interp, &theCommandLayer.sensitivityAlgorithm);
    return TCL_OK;
}
