// `section OstraFiber tag fileName`: a fiber section read from a text file of
// fiber records written by a section-drawing tool. Tokens before "#FIBERS"
// are skipped; after it every fiber is six tokens: y (used in 3-D), y in 2-D
// or z in 3-D, area, a number and a word that are not used, and the
// material tag. Records may run over line breaks; the line numbers only
// serve the messages.

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/SectionCommand.h"
#include "material/section/FiberSection2d.h"
#include "material/section/FiberSection3d.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/uniaxial/UniaxialMaterial.h"

namespace {

// The whitespace-separated tokens of a file with the line each is on.
class TokenReader {
public:
    explicit TokenReader(std::ifstream &in) : in(in) {}

    // The next token, false at the end of the file.
    bool next(std::string &token) {
        while (!(line >> token)) {
            std::string text;
            if (!std::getline(in, text))
                return false;
            lineNumber++;
            line.clear();
            line.str(text);
        }
        return true;
    }
    int currentLine() const { return lineNumber; }

private:
    std::ifstream &in;
    std::istringstream line;
    int lineNumber = 0;
};

bool toDouble(const std::string &token, double &value) {
    const char *text = token.c_str();
    char *end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

bool toInt(const std::string &token, int &value) {
    const char *text = token.c_str();
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

int TclModelBuilder_addOstraFiberSection(ClientData, Tcl_Interp *, int argc, const char **argv,
                                         TclModelBuilder *theBuilder) {
    if (argc < 4 || theBuilder == nullptr)
        return TCL_ERROR;
    int secTag = 0;
    if (!parsers::readInt(argv[2], secTag)) {
        *consoleStream << "could not read section tag\n";
        return TCL_ERROR;
    }

    int ndm = theBuilder->getNDM();
    std::unique_ptr<FiberSection2d> plane;
    std::unique_ptr<FiberSection3d> spatial;
    if (ndm == 2)
        plane.reset(new FiberSection2d(secTag, 0, nullptr));
    else if (ndm == 3)
        spatial.reset(new FiberSection3d(secTag, 0, nullptr));
    else
        return TCL_ERROR;

    const char *fileName = argv[3];
    std::ifstream in(fileName);
    if (!in) {
        *consoleStream << "section OstraFiber - could not open file named " << fileName;
        return TCL_ERROR;
    }
    TokenReader tokens(in);
    std::string token;
    bool found = false;
    while (tokens.next(token)) {
        if (token == "#FIBERS") {
            found = true;
            break;
        }
    }
    if (!found)
        return TCL_ERROR;

    // A record that is cut short or holds a token of the wrong form is
    // refused with its line, so that no fiber of the file is silently lost.
    Vector position(2);
    int number = 0;
    while (tokens.next(token)) {
        int recordLine = tokens.currentLine();
        double values[4] = {0.0, 0.0, 0.0, 0.0};
        int matTag = 0;
        for (int field = 0; field < 6; field++) {
            if (field > 0 && !tokens.next(token)) {
                *consoleStream << "section OstraFiber - fiber record " << number
                               << " starting at line " << recordLine << " of " << fileName
                               << " is incomplete\n";
                return TCL_ERROR;
            }
            bool ok = true;
            if (field < 4)
                ok = toDouble(token, values[field]);
            else if (field == 5)
                ok = toInt(token, matTag);
            if (!ok) {
                *consoleStream << "section OstraFiber - malformed fiber record at line "
                               << tokens.currentLine() << " of " << fileName << ": '" << token
                               << "'\n";
                return TCL_ERROR;
            }
        }

        UniaxialMaterial *material = theBuilder->getUniaxialMaterial(matTag);
        if (material == nullptr) {
            *consoleStream << "section OstraFiber - no material exists with tag << " << matTag
                           << "\n";
            return TCL_ERROR;
        }
        int added = 0;
        if (plane) {
            UniaxialFiber2d fiber(number, *material, values[2], values[1]);
            added = plane->addFiber(fiber);
        } else {
            position(0) = values[0];
            position(1) = values[1];
            UniaxialFiber3d fiber(number, *material, values[2], position);
            added = spatial->addFiber(fiber);
        }
        // The section said why; a section short of a fiber is not stored.
        if (added != 0)
            return TCL_ERROR;
        number++;
    }

    SectionForceDeformation *section =
        plane ? static_cast<SectionForceDeformation *>(plane.get()) : spatial.get();
    if (theBuilder->addSection(*section) < 0) {
        *consoleStream << "WARNING - cannot add section\n";
        return TCL_ERROR;
    }
    plane.release();
    spatial.release();
    return TCL_OK;
}
