// The yield-surface sections, the last resort of the section command.

#include <new>

#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/YieldSurfaceCommands.h"
#include "yieldsurface/YS_Section2D01.h"
#include "yieldsurface/YS_Section2D02.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// Prints the message with the section tag and answers null, so that a word that does not read is
// refused in one return statement. It is of use only once the tag itself has been read.
SectionForceDeformation *failed(const char *message, int tag) {
    *consoleStream << message << "\n"
                   << " section: " << tag << "\n";
    return nullptr;
}

} // namespace

// Null has several meanings here: a type word that is not one of this function's own, which passes
// silently, a command refused after a message, or an allocation that failed.
SectionForceDeformation *TclModelBuilder_addYieldSurfaceSection(ClientData, Tcl_Interp *, int argc,
                                                                const char **argv,
                                                                TclModelBuilder *theBuilder) {
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of arguments\n";
        printInputCommand(argc, argv);
        return nullptr;
    }
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid section tag\n";
        printInputCommand(argc, argv);
        return nullptr;
    }

    bool first = isWord(argv[1], "YS_Section2D01") || isWord(argv[1], "YS_Section2d01");
    bool second = isWord(argv[1], "YS_Section2D02") || isWord(argv[1], "YS_Section2d02");
    if (!first && !second)
        return nullptr;

    // The counts include the command word, the type and the tag. YS_Section2D01 with E, A, Iz and
    // ysTag makes 7 words, and maxPlastRot makes it 8 for YS_Section2D02.
    int needed = first ? 7 : 8;
    if (argc < needed) {
        *consoleStream << "WARNING invalid number of arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << (first ? "Want: section YS_Section2D01 tag? E? A? Iz? ysTag? <algo?>"
                                 : "Want: section YS_Section2D02 tag? E? A? Iz? maxPlastRot? "
                                   "ysTag? <algo?>")
                       << "\n";
        return nullptr;
    }

    double E = 0.0, A = 0.0, I = 0.0, maxPlastRot = 0.0;
    if (!readDouble(argv[3], E))
        return failed("WARNING invalid E", tag);
    if (!readDouble(argv[4], A))
        return failed("WARNING invalid A", tag);
    if (!readDouble(argv[5], I))
        return failed("WARNING invalid Iz", tag);
    // From here the two layouts differ, so a running position replaces fixed ones. The first type
    // has ysTag at word 6 and algo at 7; the second has maxPlastRot at 6, ysTag at 7 and algo at
    // 8.
    int next = 6;
    // The test of second must come first: it keeps next from moving on when the type has no
    // maxPlastRot.
    if (second && !readDouble(argv[next++], maxPlastRot))
        return failed("WARNING maxPlstkRot ", tag);
    int ysTag = 0;
    if (!readInt(argv[next++], ysTag))
        return failed("WARNING invalid ysTag", tag);

    // A null builder is answered like a tag that names no surface.
    YieldSurface_BC *ys = theBuilder != nullptr ? theBuilder->getYieldSurfaceBC(ysTag) : nullptr;
    if (ys == nullptr) {
        *consoleStream << "WARNING yield surface does not exist\n"
                       << "yieldSurface: " << ysTag << "\nsection YieldSurface: " << tag << "\n";
        return nullptr;
    }

    // Without the algo word the flag stays true; 0 turns it off and any other integer leaves it
    // on.
    bool useKr = true;
    if (argc > next) {
        int algo = 0;
        if (!readInt(argv[next], algo))
            return failed("WARNING invalid algo", tag);
        useKr = algo != 0;
    }

    // next still stands at the place of algo, given or not, so the words to warn about begin one
    // further on.
    warnIgnoredWords(argc, argv, tag, next + 1, noMoreWords,
                     first ? "tag? E? A? Iz? ysTag? <algo?>"
                           : "tag? E? A? Iz? maxPlastRot? ysTag? <algo?>");
    if (first)
        return new (std::nothrow) YS_Section2D01(tag, E, A, I, ys, useKr);
    return new (std::nothrow) YS_Section2D02(tag, E, A, I, maxPlastRot, ys, useKr);
}
