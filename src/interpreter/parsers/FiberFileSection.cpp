// `section OstraFiber tag fileName`: a fiber section read from a text file of
// fiber records written by a section-drawing tool. Tokens before "#FIBERS"
// are skipped; after it every fiber is six tokens: y (used in 3-D), y in 2-D
// or z in 3-D, area, a number and a word that are not used, and the
// material tag. Records may run over line breaks, and a whole list may sit
// on one line; the line numbers only serve the messages.
//
// The list ends at the end of the file or at the first token that does not
// read as its field (a closing word such as END): the fibers read before it
// make the section, and a note names where the list ended.

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>
#include <system_error>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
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

// Far longer than any number, word or heading of a fiber file; a longer
// run of characters without a blank is no fiber file (a device of zeros,
// a binary file), and reading it whole would never end.
const int longestToken = 4096;

// The whitespace-separated tokens of a file with the line each is on, read
// a character at a time: a line is never held whole, so a file without
// line ends costs no more than its tokens.
class TokenReader {
public:
    enum Outcome { token, fileEnd, tooLong };

    explicit TokenReader(std::ifstream &in) : buffer(*in.rdbuf()) {}

    Outcome next(std::string &text) {
        text.clear();
        int c = buffer.sbumpc();
        for (; c != EOF && std::isspace(c); c = buffer.sbumpc())
            if (c == '\n')
                lineNumber++;
        if (c == EOF)
            return fileEnd;
        tokenLine = lineNumber;
        for (; c != EOF && !std::isspace(c); c = buffer.sbumpc()) {
            if (text.size() == static_cast<std::size_t>(longestToken))
                return tooLong;
            text.push_back(static_cast<char>(c));
        }
        if (c == '\n')
            lineNumber++;
        return token;
    }
    // The line of the last token read.
    long currentLine() const { return tokenLine; }

private:
    std::streambuf &buffer;
    long lineNumber = 1;
    long tokenLine = 1;
};

// A directory or a device (whose reading may never end) is no file of
// fiber records; a pipe is, and ends when its writer does.
bool isReadableKind(const char *fileName) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(fileName, error);
    if (error)
        return true; // opening it says what is wrong
    return !std::filesystem::is_directory(status) && !std::filesystem::is_character_file(status) &&
           !std::filesystem::is_block_file(status);
}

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
    if (!isReadableKind(fileName)) {
        *consoleStream << "section OstraFiber " << secTag << " - " << fileName
                       << " is a directory or a device, not a file of fiber records\n";
        return TCL_ERROR;
    }
    errno = 0;
    std::ifstream in(fileName);
    if (!in) {
        const int error = errno;
        *consoleStream << "section OstraFiber - could not open file named " << fileName
                       << systemReason(error);
        return TCL_ERROR;
    }
    TokenReader tokens(in);
    std::string token;
    auto tooLong = [&]() {
        *consoleStream << "section OstraFiber " << secTag << " - line " << tokens.currentLine()
                       << " of " << fileName << " holds a token longer than " << longestToken
                       << " characters: not a file of fiber records\n";
        return TCL_ERROR;
    };
    TokenReader::Outcome read = TokenReader::fileEnd;
    while ((read = tokens.next(token)) == TokenReader::token && token != "#FIBERS") {
    }
    if (read == TokenReader::tooLong)
        return tooLong();
    if (read == TokenReader::fileEnd)
        return TCL_ERROR;

    // A coordinate or an area that is not a finite number (nan, inf, or a
    // number beyond the doubles) reads as a number but would be stored and
    // poison every sum over the section: it is refused with its line.
    const bool used[4] = {ndm == 3, true, true, false};
    Vector position(2);
    int number = 0;
    auto fibersRead = [&]() {
        return std::to_string(number) + (number == 1 ? " fiber" : " fibers");
    };
    bool listEnded = false;
    while ((read = tokens.next(token)) == TokenReader::token) {
        long recordLine = tokens.currentLine();
        double values[4] = {0.0, 0.0, 0.0, 0.0};
        int matTag = 0;
        for (int field = 0; field < 6 && !listEnded; field++) {
            if (field > 0 && (read = tokens.next(token)) != TokenReader::token) {
                if (read == TokenReader::tooLong)
                    return tooLong();
                *consoleStream << "section OstraFiber " << secTag << " - the fiber record "
                               << "starting at line " << recordLine << " of " << fileName
                               << " is cut short by the end of the file; the section has "
                               << fibersRead() << "\n";
                listEnded = true;
                break;
            }
            bool reads = true;
            if (field < 4)
                reads = toDouble(token, values[field]);
            else if (field == 5)
                reads = toInt(token, matTag);
            if (!reads) {
                *consoleStream << "section OstraFiber " << secTag << " - the fiber list of "
                               << fileName << " ends at line " << tokens.currentLine() << ", at '"
                               << token << "'; the section has " << fibersRead() << "\n";
                listEnded = true;
            } else if (field < 4 && used[field] && !std::isfinite(values[field])) {
                *consoleStream << "section OstraFiber - malformed fiber record at line "
                               << tokens.currentLine() << " of " << fileName << ": '" << token
                               << "'\n";
                return TCL_ERROR;
            }
        }
        if (listEnded)
            break;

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
    if (read == TokenReader::tooLong)
        return tooLong();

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
