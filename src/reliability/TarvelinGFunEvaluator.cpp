/*
 * Runs the structural analysis behind a limit-state function through the Tcl interpreter and
 * publishes the responses the expression names as Tcl variables. The constructors issue the
 * recorders first, because recorded quantities are later read from the files those write. For each
 * point, runAnalysis must come before setResponseVariables, which reads node responses from the
 * domain and recorded ones from the last line of their file. One parser, readRecorderToken, serves
 * both issuing and reading, so the two agree on file name and column.
 */
#include "reliability/TarvelinGFunEvaluator.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/ReliabilityModel.h"

using namespace expressionTokens;

namespace {

const char *const who = "TarvelinGFunEvaluator::runAnalysis()";

// The words of a name split at "_".
std::vector<std::string> partsOf(const std::string &token) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // Empty words are kept: "a__b" gives "a", "" and "b", and a trailing underscore adds an empty
    // last word. The parser's word counts therefore notice stray underscores.
    while (true) {
        std::string::size_type end = token.find('_', start);
        // Without a further underscore the length is npos, which takes the rest of the token.
        parts.push_back(token.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

bool isCount(const std::string &word, int &value) {
    return readIndices(word, "", 1, &value);
}

} // namespace

TarvelinGFunEvaluator::TarvelinGFunEvaluator(Tcl_Interp *passedTclInterp,
                                             ReliabilityModel *passedReliabilityModel,
                                             Domain *passedDomain, const char *passedFileName)
    : GFunEvaluator(passedTclInterp, passedReliabilityModel), theDomain(passedDomain),
      fileName(passedFileName), fromFile(true) {
    // The recorders have to exist before the first analysis, or their files would have no line to
    // read after it.
    issueRecorders();
}

TarvelinGFunEvaluator::TarvelinGFunEvaluator(Tcl_Interp *passedTclInterp,
                                             ReliabilityModel *passedReliabilityModel,
                                             Domain *passedDomain, int passedNsteps,
                                             double passedDt)
    : GFunEvaluator(passedTclInterp, passedReliabilityModel), theDomain(passedDomain),
      fromFile(false), nsteps(passedNsteps), dt(passedDt) {
    issueRecorders();
}

// Takes effect at the next runAnalysis, and only when the evaluator was made with a step count;
// the file form does not read nsteps.
int TarvelinGFunEvaluator::set_nsteps(int passedNsteps) {
    nsteps = passedNsteps;
    return 0;
}

double TarvelinGFunEvaluator::getDt() {
    return dt;
}

// Returns 0 on success and a negative code on failure. The order matters: the model is reset, x
// goes to updatePositioners, and only then does the analysis run, so that it starts from the reset
// model with the new values.
int TarvelinGFunEvaluator::runAnalysis(const Vector &x) {
    if (!evalCommand("reset", who))
        return -1;
    if (updatePositioners(x) < 0)
        return -1;

    std::string command;
    if (fromFile) {
        // The file name "0" does not name a file here; it stands for the option in the message,
        // which is refused.
        if (fileName == "0") {
            *consoleStream << "TarvelinGFunEvaluator: The option -runToMaxTimeInGFun "
                           << "\n"
                           << " is not yet implemented."
                           << "\n";
            return -1;
        }
        // The command is built as two separate words rather than one string, so a file name with
        // spaces, brackets or dollar signs reaches source as it is, without Tcl splitting or
        // substituting it.
        Tcl_Obj *words[2] = {Tcl_NewStringObj("source", -1),
                             Tcl_NewStringObj(fileName.c_str(), static_cast<int>(fileName.size()))};
        // New Tcl objects start with a reference count of zero. Holding a reference keeps them
        // alive during the evaluation, and the matching decrement afterwards releases them on
        // success and failure alike.
        for (Tcl_Obj *word : words)
            Tcl_IncrRefCount(word);
        int code = Tcl_EvalObjv(theTclInterp, 2, words, 0);
        for (Tcl_Obj *word : words)
            Tcl_DecrRefCount(word);
        if (code != TCL_OK) {
            *consoleStream << who << " - sourcing " << fileName
                           << " failed: " << Tcl_GetStringResult(theTclInterp) << "\n";
            return -1;
        }
    } else {
        if (nsteps <= 0) {
            *consoleStream << who << " - no analysis steps to run (" << nsteps << ")."
                           << "\n";
            return -1;
        }
        // A dt of 0 means that no time step is given: nsteps = 10 then runs "analyze 10", while a
        // nonzero dt is appended as a second argument.
        command = "analyze " + std::to_string(nsteps);
        if (dt != 0.0)
            command += " " + fullPrecision(dt);
        if (!evalCommand(command, who))
            return -1;
    }
    // `analyze` answers its return code; a file may end with anything else,
    // which is no code.
    double code = 0.0;
    // Reads the result left by the command just run, so no other Tcl command may come in between.
    // A result of "-3" returns -3; "0", a positive number or plain text counts as success.
    if (readNumber(Tcl_GetStringResult(theTclInterp), code) && code < 0.0) {
        *consoleStream << who << " - the analysis failed (" << static_cast<int>(code) << ")."
                       << "\n";
        return static_cast<int>(code);
    }
    return 0;
}

// Sets one Tcl variable for each response named in braces and stops at the first failure, leaving
// those already set in place. Names that start with neither "u" nor "rec" are passed over without
// a message. "ud" has to be tested before "u", since a velocity name would otherwise be parsed as
// a displacement.
int TarvelinGFunEvaluator::setResponseVariables(const char *expression) {
    LimitStateFunction::splitAtBraces(expression, responsePieces);
    for (const std::string &token : responsePieces) {
        int result = 0;
        if (token.compare(0, 2, "ud") == 0)
            result = setNodeResponse(token, true);
        else if (token[0] == 'u')
            result = setNodeResponse(token, false);
        else if (token.compare(0, 3, "rec") == 0)
            result = setRecorderResponse(token);
        if (result < 0)
            return -1;
    }
    return 0;
}

// Copies one trial response of a node into a Tcl variable with the token's own name: u_5_2 takes
// the second displacement component of node 5, ud_5_2 the second velocity component.
int TarvelinGFunEvaluator::setNodeResponse(const std::string &token, bool velocity) {
    int indices[2] = {0, 0};
    if (!readIndices(token, velocity ? "ud_" : "u_", 2, indices)) {
        *consoleStream << "TarvelinGFunEvaluator::setResponseVariables() - the name {" << token
                       << "} is not " << (velocity ? "ud" : "u") << "_node_dof."
                       << "\n";
        return -1;
    }
    Node *node = theDomain != nullptr ? theDomain->getNode(indices[0]) : nullptr;
    if (node == nullptr) {
        *consoleStream << "TarvelinGFunEvaluator::setResponseVariables() - node " << indices[0]
                       << " of {" << token << "} is not in the model."
                       << "\n";
        return -1;
    }
    const Vector &response = velocity ? node->getTrialVel() : node->getTrialDisp();
    // Dofs count from 1 in names but from 0 in the vector, hence the range check here and the - 1
    // in the access below.
    if (indices[1] < 1 || indices[1] > response.Size()) {
        *consoleStream << "TarvelinGFunEvaluator::setResponseVariables() - node " << indices[0]
                       << " has no dof " << indices[1] << " (of {" << token << "})."
                       << "\n";
        return -1;
    }
    if (!setVariable(theTclInterp, token, response(indices[1] - 1))) {
        *consoleStream << "TarvelinGFunEvaluator::setResponseVariables() - could not set " << token
                       << ": " << Tcl_GetStringResult(theTclInterp) << "\n";
        return -1;
    }
    return 0;
}

// Turns a recorder name into the command that records it, the base name of its file and the
// column, counted from 1, that holds the value. quantity is written only after the whole name has
// been accepted, so a false return leaves it unchanged.
bool TarvelinGFunEvaluator::readRecorderToken(const std::string &token,
                                              RecorderQuantity &quantity) {
    std::vector<std::string> parts = partsOf(token);
    if (parts.size() < 2 || parts[0] != "rec")
        return false;
    if (parts[1] == "node") {
        int node = 0, dof = 0;
        if (parts.size() != 5 ||
            !(parts[2] == "disp" || parts[2] == "vel" || parts[2] == "accel") ||
            !isCount(parts[3], node) || !isCount(parts[4], dof))
            return false;
        quantity.fileBase = token;
        // The -time option puts the time in column 1, and with a single node and dof the value
        // follows in column 2.
        quantity.column = 2;
        quantity.command = "recorder Node " + token + ".out " + parts[2] + " -time -node " +
                           std::to_string(node) + " -dof " + std::to_string(dof);
        return true;
    }
    if (parts[1] != "element")
        return false;
    int ele = 0;
    if (parts.size() < 5 || !isCount(parts[2], ele))
        return false;
    const std::string eleText = std::to_string(ele);
    // The command records the whole force vector, so k only picks the column:
    // rec_element_5_localForce_2 reads column 3, after the time and the first component. A k of 0
    // is refused because it would select the time.
    if (parts[3] == "globalForce" || parts[3] == "localForce") {
        int k = 0;
        if (parts.size() != 5 || !isCount(parts[4], k) || k < 1)
            return false;
        quantity.fileBase = "rec_element_" + eleText + "_" + parts[3] + "_" + std::to_string(k);
        quantity.column = k + 1;
        quantity.command = "recorder Element " + eleText + " -file " + quantity.fileBase +
                           ".out -time " + parts[3];
        return true;
    }
    if (parts[3] != "section")
        return false;
    int s = 0;
    if (parts.size() < 7 || !isCount(parts[4], s))
        return false;
    const std::string sectionText = eleText + "_section_" + std::to_string(s);
    // Same column rule as for element forces: rec_element_5_section_1_force_2 has seven words and
    // reads column 3 of its file.
    if (parts[5] == "force" || parts[5] == "deformation" || parts[5] == "stiffness") {
        int k = 0;
        if (parts.size() != 7 || !isCount(parts[6], k) || k < 1)
            return false;
        quantity.fileBase = "rec_element_" + sectionText + "_" + parts[5] + "_" + std::to_string(k);
        quantity.column = k + 1;
        quantity.command = "recorder Element " + eleText + " -file " + quantity.fileBase +
                           ".out -time section " + std::to_string(s) + " " + parts[5];
        return true;
    }
    // A fiber is given by two decimal coordinates, each spread over two words because the
    // underscore stands in for the decimal point. rec_element_5_section_1_fiber_12_5_3_4_stress
    // has eleven words and asks for "fiber 12.5 3.4".
    if (parts[5] != "fiber" || parts.size() != 11)
        return false;
    int f[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; i++)
        if (!isCount(parts[6 + i], f[i]))
            return false;
    if (parts[10] != "stress" && parts[10] != "strain")
        return false;
    const std::string a = std::to_string(f[0]), b = std::to_string(f[1]);
    const std::string c = std::to_string(f[2]), d = std::to_string(f[3]);
    // Stress and strain of one fiber share a file and a command; only the column differs, 2 for
    // stress and 3 for strain. The ending is therefore the same for both.
    quantity.fileBase = "rec_element_" + sectionText + "_fiber_" + a + "_" + b + "_" + c + "_" + d +
                        "_stressStrain";
    quantity.column = parts[10] == "stress" ? 2 : 3;
    quantity.command = "recorder Element " + eleText + " -file " + quantity.fileBase +
                       ".out -time section " + std::to_string(s) + " fiber " + a + "." + b + " " +
                       c + "." + d + " stressStrain";
    return true;
}

int TarvelinGFunEvaluator::issueRecorder(const RecorderQuantity &quantity) {
    // The command text is the key, so a quantity used by several functions, or a fiber's stress
    // and strain together, gets one recorder. A repeat counts as success.
    if (!issuedRecorders.insert(quantity.command).second)
        return 0;
    return evalCommand(quantity.command, "TarvelinGFunEvaluator") ? 0 : -1;
}

void TarvelinGFunEvaluator::issueRecorders() {
    // Every limit-state function's recorders, so that none is missing when
    // an analysis walks the functions one by one.
    int count = theReliabilityModel->getNumberOfLimitStateFunctions();
    std::vector<std::string> pieces;
    for (int tag = 1; tag <= count; tag++) {
        LimitStateFunction *lsf = theReliabilityModel->getLimitStateFunction(tag);
        // A tag without a function is skipped, so gaps in the numbering do not stop the others.
        if (lsf == nullptr)
            continue;
        LimitStateFunction::splitAtBraces(lsf->getExpression(), pieces);
        for (const std::string &token : pieces) {
            // This test is narrower than the "rec" prefix in setResponseVariables: another name
            // starting with "rec" passes here in silence and is refused there. A malformed node or
            // element name only prints a message here, since a constructor has no code to return,
            // and fails when its value is asked for.
            if (token.compare(0, 8, "rec_node") != 0 && token.compare(0, 11, "rec_element") != 0)
                continue;
            RecorderQuantity quantity;
            if (readRecorderToken(token, quantity))
                issueRecorder(quantity);
            else
                *consoleStream << "ERROR in syntax of limit-state function with recorder."
                               << "\n";
        }
    }
}

// Reads the value a recorder wrote last and stores it in a Tcl variable named after the token. A
// missing file, an empty one, a short last line or a word that is no number each end in -1 with a
// message naming the token.
int TarvelinGFunEvaluator::setRecorderResponse(const std::string &token) {
    RecorderQuantity quantity;
    if (!readRecorderToken(token, quantity)) {
        *consoleStream << "ERROR in syntax of limit-state function with recorder."
                       << "\n"
                       << " {" << token << "}"
                       << "\n";
        return -1;
    }
    // A function added after the evaluator was made gets its recorder now;
    // its file has no line until the next analysis.
    issueRecorder(quantity);

    auto notFound = [&](const char *what) {
        *consoleStream << "ERROR: Could not find quantity in recorder file."
                       << "\n"
                       << " {" << token << "}: " << what << "\n";
        return -1;
    };
    const std::string name = quantity.fileBase + ".out";
    // Cleared first so that a failed open does not report a code left by an earlier call.
    errno = 0;
    std::ifstream file(name);
    if (!file.is_open()) {
        // Copied at once, because writing the message may itself change errno.
        const int error = errno;
        *consoleStream << "Could not open file with quantities for limit-state function."
                       << systemReason(error) << "\n";
        return notFound("the file cannot be opened");
    }
    std::string line, lastLine;
    bool anyLine = false;
    // Runs to the end of the file and keeps only the last line, the final recorded step. A blank
    // last line also counts and then fails for lack of columns.
    while (std::getline(file, line)) {
        lastLine = line;
        anyLine = true;
    }
    if (!anyLine)
        return notFound("the file is empty");
    std::istringstream words(lastLine);
    std::string word;
    // Steps through the words until the wanted one is in word: column 3 of "1.0 4.5 6.7" leaves
    // "6.7".
    for (int i = 1; i <= quantity.column; i++)
        if (!(words >> word))
            return notFound("the last line has too few columns");
    double value = 0.0;
    if (!readNumber(word, value))
        return notFound("the word is not a number");
    if (!setVariable(theTclInterp, token, value)) {
        *consoleStream << "TarvelinGFunEvaluator::setResponseVariables() - could not set " << token
                       << ": " << Tcl_GetStringResult(theTclInterp) << "\n";
        return -1;
    }
    return 0;
}
