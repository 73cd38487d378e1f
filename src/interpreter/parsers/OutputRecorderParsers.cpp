/*
 * Turns the words of a recorder command into a recorder object for element responses, element
 * envelopes, load patterns, drifts or GSA output. Each parser walks argv from left to right,
 * builds the recorder, then asks it whether it is usable. A recorder that fails is deleted and the
 * result is TCL_ERROR; theRecorder is assigned only on success, and from then on the caller holds
 * the object. The element parser also looks up tags in the Domain while parsing, so the elements
 * and regions it names must be there before the command runs.
 */
#include "interpreter/parsers/OutputRecorderParsers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/MeshRegion.h"
#include "interpreter/parsers/ParserSupport.h"
#include "output/DriftRecorder.h"
#include "output/ElementRecorder.h"
#include "output/EnvelopeElementRecorder.h"
#include "output/GSA_Recorder.h"
#include "output/PatternRecorder.h"

namespace parsers {

namespace {

using Tags = std::vector<int>;

// Tags are added behind those already in the list, in the order the iterator yields them. Nothing
// is cleared or checked for duplicates, so "1 2 all" lists elements 1 and 2 twice.
void appendAllElements(Domain &theDomain, Tags &tags) {
    ElementIter &elements = theDomain.getElements();
    for (Element *element = elements(); element != nullptr; element = elements())
        tags.push_back(element->getTag());
}

// Every tag from first to last; a range wider than the model takes only the
// elements that exist, so that a range of two billion costs no more than the
// model's size.
void appendElementRange(Domain &theDomain, int first, int last, Tags &tags) {
    // Computed in long long because the width of an int range may not fit an int: -2147483648 to
    // 2147483647 is 4294967296 tags wide. The caller must pass first <= last, since a reversed
    // pair would give a width below 1 and add nothing.
    long long width = static_cast<long long>(last) - first + 1;
    // The floor of 1024 lets short ranges take the direct path even in a tiny model. With 10
    // elements, 1 to 1000 has width 1000 and all 1000 tags are added, whether or not such elements
    // exist; 1 to 5000 goes to the scan below instead.
    long long limit = std::max(1024, theDomain.getNumElements());
    if (width <= limit) {
        // The counter is wider than int so that the loop can end when last is the largest int; an
        // int counter would overflow on its final increment.
        for (long long tag = first; tag <= last; tag++)
            tags.push_back(static_cast<int>(tag));
        return;
    }
    // Gathered apart from tags so that the sort touches only this range and leaves the tags given
    // earlier in the order of the command.
    Tags inRange;
    ElementIter &elements = theDomain.getElements();
    for (Element *element = elements(); element != nullptr; element = elements())
        if (element->getTag() >= first && element->getTag() <= last)
            inRange.push_back(element->getTag());
    // The iterator promises no order here, so sorting gives the same ascending order as the direct
    // path.
    std::sort(inRange.begin(), inRange.end());
    tags.insert(tags.end(), inRange.begin(), inRange.end());
}

// Keeps order and duplicates; an empty list becomes an ID of size 0.
ID toID(const Tags &tags) {
    ID id(static_cast<int>(tags.size()));
    for (size_t i = 0; i < tags.size(); i++)
        id(static_cast<int>(i)) = tags[i];
    return id;
}

// The response words as the command gave them, for a message.
std::string wordsOf(const char **words, int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += (i > 0 ? " " : "") + std::string(words[i]);
    return text;
}

// A recorder none of whose elements exists, or none of whose elements knows
// the response (a word no element reads, a section or fiber it does not
// have), would write records of nothing but the time: refused, with the
// cause. The elements are looked up when the recorder is made, so one made
// before its elements can never record them.
bool recordsSomething(const ElementResponses &responses, Domain &theDomain, const char *type,
                      const char **words, int count) {
    // One element that answers is enough; tags without an element or without the response do not
    // refuse the recorder as long as another one records.
    if (responses.anyResponse())
        return true;
    // The causes are tested from the widest to the narrowest. In an empty Domain the second test
    // would hold as well, so this one has to come first to name the real cause.
    if (theDomain.getNumElements() == 0)
        *consoleStream << "WARNING recorder " << type
                       << " - the Domain has no elements to record: define the recorder after "
                          "its elements\n";
    else if (responses.size() == 0 || !responses.anyElement())
        *consoleStream << "WARNING recorder " << type
                       << " - none of its elements is in the Domain: define the recorder after "
                          "its elements\n";
    else
        *consoleStream << "WARNING recorder " << type << " - the response '"
                       << wordsOf(words, count)
                       << "' is known to none of its elements (a response, section or fiber "
                          "they do not have)\n";
    return false;
}

// Sets flag to 1 for -time and 2 for -load, and leaves it alone for any other word. Callers
// therefore start it at 0, which then means that no time word was given.
bool isTimeWord(const char *word, int &flag) {
    if (isWord(word, "-time")) {
        flag = 1;
        return true;
    }
    if (isWord(word, "-load")) {
        flag = 2;
        return true;
    }
    return false;
}

} // namespace

// Serves "Element" and, for any other type word, the envelope recorder. Tags come first, then
// options in any order, and the first word that is neither starts the response. In "recorder
// Element 1 2 -time -file out force" the tags are 1 and 2, the options end at index 7, and "force"
// is the single response word.
int elementRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                    EquiSolnAlgo *, Recorder *&theRecorder) {
    if (argc < 4) {
        *consoleStream << "WARNING recorder Element eleID1? eleID2? ...  <-time> "
                       << "<-file fileName?> parameters";
        return TCL_ERROR;
    }

    Tags elements;
    // Remembers that a range was asked for even if it matched no element. Without it, an empty
    // result would look like no selection at all and the recorder would take the whole model.
    bool rangeGiven = false;
    int pos = 2;
    // The old form: element tags straight after the type word.
    int tag = 0;
    while (pos < argc && readInt(argv[pos], tag)) {
        elements.push_back(tag);
        pos++;
    }
    if (pos < argc && isWord(argv[pos], "all")) {
        appendAllElements(theDomain, elements);
        pos++;
    }

    bool echoTime = false;
    double dT = 0.0;
    const char *fileName = nullptr;
    int flag = 0;
    // Each branch moves pos past the words it used, or the loop would not end. Element selections
    // add up over repeated options, while a repeated -file or -dT replaces the earlier value.
    while (pos < argc) {
        const char *option = argv[pos];
        if (isWord(option, "-ele") || isWord(option, "-eles") || isWord(option, "-element")) {
            if (pos + 1 >= argc) {
                *consoleStream << "WARNING recorder Element .. -ele tag1? .. - no ele tags "
                                  "specified\n";
                return TCL_ERROR;
            }
            pos++;
            while (pos < argc && readInt(argv[pos], tag)) {
                elements.push_back(tag);
                pos++;
            }
            if (pos < argc && isWord(argv[pos], "all")) {
                appendAllElements(theDomain, elements);
                pos++;
            }
        } else if (isWord(option, "-eleRange")) {
            if (pos + 2 >= argc) {
                *consoleStream << "WARNING recorder Element .. -eleRange start? end?  .. - no ele "
                                  "tags specified\n";
                return TCL_ERROR;
            }
            int start = 0;
            int end = 0;
            if (Tcl_GetInt(interp, argv[pos + 1], &start) != TCL_OK) {
                *consoleStream << "WARNING recorder Element -eleRange start? end? - invalid start "
                               << argv[pos + 1] << "\n";
                return TCL_ERROR;
            }
            if (Tcl_GetInt(interp, argv[pos + 2], &end) != TCL_OK) {
                *consoleStream << "WARNING recorder Element -eleRange start? end? - invalid end "
                               << argv[pos + 2] << "\n";
                return TCL_ERROR;
            }
            rangeGiven = true;
            // The ends may come in either order: "-eleRange 10 1" selects the same as "-eleRange 1
            // 10", and appendElementRange gets the ordered pair it needs.
            appendElementRange(theDomain, std::min(start, end), std::max(start, end), elements);
            pos += 3;
        } else if (isWord(option, "-region")) {
            if (pos + 1 >= argc) {
                *consoleStream << "WARNING recorder Element .. -region tag?  .. - no region "
                                  "specified\n";
                return TCL_ERROR;
            }
            int regionTag = 0;
            if (Tcl_GetInt(interp, argv[pos + 1], &regionTag) != TCL_OK) {
                *consoleStream << "WARNING recorder Element -region tag? - invalid tag "
                               << argv[pos + 1] << "\n";
                return TCL_ERROR;
            }
            MeshRegion *region = theDomain.getRegion(regionTag);
            if (region == nullptr) {
                *consoleStream << "WARNING recorder Element -region " << regionTag
                               << " - region does not exist"
                               << "\n";
                return TCL_ERROR;
            }
            // The tags are copied out of the region now, and the recorder is given only the tags,
            // not the region, so elements added to the region later are not picked up.
            const ID *regionElements = region->getElements();
            if (regionElements != nullptr)
                for (int i = 0; i < regionElements->Size(); i++)
                    elements.push_back((*regionElements)(i));
            pos += 2;
        } else if (isTimeWord(option, flag)) {
            // Both time words have the same effect here; the value left in flag matters only to
            // the pattern and drift parsers.
            echoTime = true;
            pos++;
        } else if (isWord(option, "-dT") && pos + 1 < argc) {
            // No console message is needed on failure, as Tcl_GetDouble leaves its own error text
            // in the interpreter.
            if (Tcl_GetDouble(interp, argv[pos + 1], &dT) != TCL_OK)
                return TCL_ERROR;
            pos += 2;
        } else if (isWord(option, "-file") && pos + 1 < argc) {
            fileName = argv[pos + 1];
            pos += 2;
        } else {
            // Everything from this word on belongs to the response, so options must stand before
            // it: in "force -time" the second word is handed over as a response word, not read as
            // an option.
            break;
        }
    }

    // Without a response word the elements would be asked for nothing.
    if (pos >= argc) {
        *consoleStream << "WARNING recorder " << argv[1]
                       << " - no response given (force, localForce, section ...)\n";
        return TCL_ERROR;
    }
    // No selection means every element now in the Domain.
    if (elements.empty() && !rangeGiven)
        appendAllElements(theDomain, elements);

    ID theElements = toID(elements);
    // Points into argv rather than at a copy, so the words live only as long as the command's
    // arguments.
    const char **responseWords = argv + pos;
    const int numWords = argc - pos;
    if (isWord(argv[1], "Element")) {
        // The recorder has to exist before it can be judged, because the element responses are
        // found while it is built. fileName may still be null here, which the envelope branch
        // below does not allow.
        auto *recorder = new ElementRecorder(theElements, theDomain, responseWords, numWords,
                                             echoTime, dT, fileName);
        if (!recordsSomething(recorder->elementResponses(), theDomain, argv[1], responseWords,
                              numWords) ||
            !recorder->canWriteFile()) {
            delete recorder;
            return TCL_ERROR;
        }
        theRecorder = recorder;
        return TCL_OK;
    }
    if (fileName == nullptr) {
        *consoleStream << "WARNING recorder " << argv[1] << " - no file name given (-file "
                       << "fileName?)\n";
        return TCL_ERROR;
    }
    // This constructor takes no echoTime, so the time words make a difference only to the Element
    // branch above.
    auto *recorder =
        new EnvelopeElementRecorder(theElements, theDomain, responseWords, numWords, dT, fileName);
    if (!recordsSomething(recorder->elementResponses(), theDomain, argv[1], responseWords,
                          numWords) ||
        !recorder->canWriteFile()) {
        delete recorder;
        return TCL_ERROR;
    }
    theRecorder = recorder;
    return TCL_OK;
}

// The file name is argv[2], followed by an optional time word and the pattern tag, which shifts by
// one place when the time word is present.
int patternRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                    EquiSolnAlgo *, Recorder *&theRecorder) {
    const char *usage = "WARNING recorder Pattern filename? <startFlag> patternTag?";
    if (argc < 4) {
        *consoleStream << usage;
        return TCL_ERROR;
    }
    int flag = 0;
    int pos = isTimeWord(argv[3], flag) ? 4 : 3;
    // Four words pass the first check, but if the fourth is -time or -load, pos is 4 and no word
    // is left for the tag.
    if (pos >= argc) {
        *consoleStream << usage;
        return TCL_ERROR;
    }
    int patternTag = 0;
    if (Tcl_GetInt(interp, argv[pos], &patternTag) != TCL_OK)
        return TCL_ERROR;
    auto *recorder = new PatternRecorder(patternTag, theDomain, argv[2], 0.0, flag);
    if (!recorder->canWriteFile()) {
        delete recorder;
        return TCL_ERROR;
    }
    theRecorder = recorder;
    // Runs after theRecorder is set: surplus words bring a warning but do not cost the user the
    // recorder. The word after the tag, pos + 1, is the first one not used.
    warnIgnoredWords(argc, argv, std::nullopt, pos + 1, noMoreWords,
                     "fileName? <-time | -load> patternTag?");
    return TCL_OK;
}

int driftRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                  EquiSolnAlgo *, Recorder *&theRecorder) {
    if (argc < 7) {
        *consoleStream << "WARNING recorder Drift filename? <startFlag> "
                       << "node1? node2? dof? perpDirn?";
        return TCL_ERROR;
    }
    int flag = 0;
    int pos = isTimeWord(argv[3], flag) ? 4 : 3;
    // pos + 3 is the index of the last of the four numbers. Seven words are enough without a time
    // word (3 + 3 = 6), but with one pos is 4 and an eighth is needed.
    if (pos + 3 >= argc) {
        *consoleStream << "WARNING recorder Drift filename? <startFlag> "
                       << "node1? node2? dof? perpDirn?";
        return TCL_ERROR;
    }
    // Filled in command order: node1, node2, dof, perpDirn.
    int values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; i++)
        if (Tcl_GetInt(interp, argv[pos + i], &values[i]) != TCL_OK)
            return TCL_ERROR;
    // Both count from 1; the recorder counts from 0.
    if (values[2] < 1 || values[3] < 1) {
        *consoleStream << "WARNING recorder Drift - " << (values[2] < 1 ? "dof " : "perpDirn ")
                       << (values[2] < 1 ? values[2] : values[3])
                       << " is below 1: dofs and directions count from 1\n";
        return TCL_ERROR;
    }
    // With dof 1 and perpDirn 2 on the command line the recorder receives 0 and 1. An upper limit
    // is not tested here, only that both are at least 1.
    auto *recorder = new DriftRecorder(values[0], values[1], values[2] - 1, values[3] - 1,
                                       theDomain, argv[2], flag);
    if (!recorder->isValid()) {
        delete recorder;
        return TCL_ERROR;
    }
    theRecorder = recorder;
    warnIgnoredWords(argc, argv, std::nullopt, pos + 4, noMoreWords,
                     "fileName? <-time | -load> node1? node2? dof? perpDirn?");
    return TCL_OK;
}

// Reads pairs of option and value in any order through a table, and leaves it to the recorder's
// isValid to decide whether what was given suffices.
int gsaRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain, EquiSolnAlgo *,
                Recorder *&theRecorder) {
    if (argc < 3) {
        *consoleStream << argc;
        *consoleStream << "WARNING recorder GSA -file fileName? -dT deltaT? - not enough "
                          "arguments\n";
        return TCL_ERROR;
    }
    const char *fileName = nullptr;
    const char *title1 = nullptr;
    const char *title2 = nullptr;
    const char *title3 = nullptr;
    const char *jobNo = nullptr;
    const char *initials = nullptr;
    const char *spec = nullptr;
    const char *currency = nullptr;
    const char *length = nullptr;
    const char *force = nullptr;
    const char *temp = nullptr;
    double dT = 0.0;
    // Ties two accepted spellings to the local variable that receives the value, so the loop can
    // store through the pointer without a branch for each option.
    struct Option {
        const char *word;
        const char *alias;
        const char **value;
    };
    // A new text option needs a local, a row here, a place in the constructor call and a mention
    // in the warning text at the end. -file has one spelling, so its row repeats it.
    const Option options[] = {
        {"-file", "-file", &fileName},    {"-title1", "-Title1e", &title1},
        {"-title2", "-Title2e", &title2}, {"-title3", "-Title3e", &title3},
        {"-jobno", "-JobNo", &jobNo},     {"-initials", "-Initials", &initials},
        {"-spec", "-Spec", &spec},        {"-currency", "-Currency", &currency},
        {"-length", "-Length", &length},  {"-force", "-Force", &force},
        {"-temp", "-Temp", &temp},
    };
    // Words that are no option (or an option without its value) are passed
    // over, and named once the recorder stands.
    std::vector<int> ignored;
    for (int pos = 2; pos < argc;) {
        const char *word = argv[pos];
        bool taken = false;
        for (const Option &option : options)
            if ((isWord(word, option.word) || isWord(word, option.alias)) && pos + 1 < argc) {
                *option.value = argv[pos + 1];
                taken = true;
            }
        // Kept out of the table because its value is a number that must be converted and can fail,
        // while the table stores plain text pointers.
        if (!taken && isWord(word, "-dT") && pos + 1 < argc) {
            if (Tcl_GetDouble(interp, argv[pos + 1], &dT) != TCL_OK)
                return TCL_ERROR;
            taken = true;
        }
        if (!taken)
            ignored.push_back(pos);
        // A taken option uses up its value too, so a value is not itself read as an option. An
        // unknown word moves on by one: for "-foo 3" both positions end up in ignored.
        pos += taken ? 2 : 1;
    }
    // Options that were not given arrive as null pointers, and dT as 0.0.
    auto *recorder = new GSA_Recorder(theDomain, fileName, title1, title2, title3, jobNo, initials,
                                      spec, currency, length, force, temp, dT);
    if (!recorder->isValid()) {
        delete recorder;
        return TCL_ERROR;
    }
    theRecorder = recorder;
    warnIgnoredWords(argv, std::nullopt, ignored,
                     "each option takes one value: -file, -title1, -title2, -title3, -jobno, "
                     "-initials, -spec, -currency, -length, -force, -temp, -dT",
                     "-file fileName? <-dT deltaT?> <-title1 text?> ...");
    return TCL_OK;
}

} // namespace parsers
