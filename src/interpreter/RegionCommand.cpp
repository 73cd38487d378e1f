// The `region` command: a named set of elements or nodes in the Domain,
// optionally with Rayleigh damping factors of its own.

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/MeshRegion.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/commands.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

// A range never allocates for tags the model lacks beyond a small
// allowance: the region keeps only members the Domain has, in list order,
// so a wide range is narrowed to the members that exist, in tag order.
const long long rangeAllowance = 1024;

// Takes one of two paths to the same kind of result, tags in ascending order added to the end of
// the list. With 200 elements in the Domain, 1 to 1000 is written out tag by tag, present or not,
// while 1 to 5000 exceeds the allowance of 1024 and is answered by scanning the elements. Tags
// already in the list are not checked for duplicates.
void appendRange(int first, int last, bool elements, std::vector<int> &tags) {
    // Widened before subtracting, because the span of two ints can exceed an int: INT_MIN to
    // INT_MAX is 4294967296 tags. The count is only right for first <= last, which the caller
    // ensures.
    long long width = static_cast<long long>(last) - first + 1;
    int numMembers = elements ? theDomain.getNumElements() : theDomain.getNumNodes();
    if (width <= std::max<long long>(rangeAllowance, numMembers)) {
        // The counter is wider than int so that the loop can step past last when last is INT_MAX;
        // an int would overflow there and never end the loop.
        for (long long tag = first; tag <= last; tag++)
            tags.push_back(static_cast<int>(tag));
        return;
    }
    std::vector<int> existing;
    if (elements) {
        ElementIter &iter = theDomain.getElements();
        Element *element;
        while ((element = iter()) != nullptr)
            if (element->getTag() >= first && element->getTag() <= last)
                existing.push_back(element->getTag());
    } else {
        NodeIter &iter = theDomain.getNodes();
        Node *node;
        while ((node = iter()) != nullptr)
            if (node->getTag() >= first && node->getTag() <= last)
                existing.push_back(node->getTag());
    }
    // Only the tags found by this range are sorted, so those from earlier options keep their place
    // in the list.
    std::sort(existing.begin(), existing.end());
    tags.insert(tags.end(), existing.begin(), existing.end());
}

// An empty list gives an ID of size zero, as when a wide range matches no member.
ID toID(const std::vector<int> &tags) {
    ID id(static_cast<int>(tags.size()));
    for (size_t i = 0; i < tags.size(); i++)
        id(static_cast<int>(i)) = tags[i];
    return id;
}

} // namespace

// Reads every option before it makes the region, so a malformed option returns an error with the
// Domain untouched. Repeated element or node options add to the same lists, while a repeated
// -rayleigh overwrites the earlier factors.
int addRegion(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING region tag? - no tag specified\n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (getIntWord(interp, argv[1], &tag) != TCL_OK) {
        *consoleStream << "WARNING region tag? .. - invalid tag " << argv[1] << "\n";
        return TCL_ERROR;
    }

    std::vector<int> elementTags, nodeTags;
    bool haveElements = false, haveNodes = false;
    double factors[4] = {0.0, 0.0, 0.0, 0.0};
    // Positions in argv, not the words themselves, gathered during parsing and reported once the
    // region is in place.
    std::vector<int> ignored;

    int i = 2;
    while (i < argc) {
        const char *option = argv[i];
        bool isEle = isWord(option, "-ele");
        bool isEleRange = isWord(option, "-eleRange");
        if (isEle || isWord(option, "-node")) {
            // Asks only that some word follows, not that it is a tag: in "-ele -node 7" the
            // element list stays empty but still counts as given.
            if (i + 1 >= argc) {
                *consoleStream << (isEle ? "WARNING region tag? .. -ele tag1? .. - no ele tags "
                                           "specified\n"
                                         : "WARNING region tag? .. -node tag1? .. - no node tags "
                                           "specified\n");
                return TCL_ERROR;
            }
            std::vector<int> &tags = isEle ? elementTags : nodeTags;
            (isEle ? haveElements : haveNodes) = true;
            i++;
            int value = 0;
            // A word that is not an integer is the normal end of the list here, not an error, so
            // no interpreter is passed for the read. In "region 1 -ele 3 4 -node 7" the loop takes
            // 3 and 4 and leaves i at 5, on -node.
            while (i < argc && getIntWord(nullptr, argv[i], &value) == TCL_OK) {
                tags.push_back(value);
                i++;
            }
            // The word that ended the tags is the next option, unless it is
            // the last word of the command.
            if (i == argc - 1)
                ignored.push_back(i++);
        } else if (isEleRange || isWord(option, "-nodeRange")) {
            if (i + 2 >= argc) {
                *consoleStream << (isEleRange
                                       ? "WARNING region tag? .. -eleRange start? end?  .. - "
                                         "no ele tags specified\n"
                                       : "WARNING region tag? .. -nodeRange start? end?  .. - "
                                         "no node tags specified\n");
                return TCL_ERROR;
            }
            const char *rangeName = isEleRange ? "-eleRange" : "-nodeRange";
            int first = 0, last = 0;
            if (getIntWord(interp, argv[i + 1], &first) != TCL_OK) {
                *consoleStream << "WARNING region tag? " << rangeName
                               << " start? end? - invalid start " << argv[i + 1] << "\n";
                return TCL_ERROR;
            }
            if (getIntWord(interp, argv[i + 2], &last) != TCL_OK) {
                *consoleStream << "WARNING region tag? " << rangeName
                               << " start? end? - invalid end " << argv[i + 2] << "\n";
                return TCL_ERROR;
            }
            // The ends may come in either order: 9 5 is read as 5 to 9.
            if (last < first)
                std::swap(first, last);
            appendRange(first, last, isEleRange, isEleRange ? elementTags : nodeTags);
            (isEleRange ? haveElements : haveNodes) = true;
            i += 3;
        } else if (isWord(option, "-rayleigh")) {
            if (i + 4 >= argc) {
                *consoleStream << "WARNING region tag? .. -rayleigh aM? bK? bK0?  .. - not enough "
                                  "factors\n";
                return TCL_ERROR;
            }
            static const char *const names[] = {"aM", "bK", "bK0", "bKc"};
            for (int k = 0; k < 4; k++) {
                if (Tcl_GetDouble(interp, argv[i + 1 + k], &factors[k]) != TCL_OK) {
                    *consoleStream << "WARNING region tag? .. -rayleigh aM bK bK0 - invalid "
                                   << names[k] << " " << argv[i + 1 + k] << "\n";
                    return TCL_ERROR;
                }
            }
            i += 5;
        } else {
            // Skips a single word, so the values after a misspelled option are each tried as
            // options and end up in this list too.
            ignored.push_back(i++);
        }
    }

    // The command owns the region until the Domain accepts it, so a refusal deletes it here; after
    // that it is only used through the pointer.
    MeshRegion *region = new MeshRegion(tag);
    if (theDomain.addRegion(*region) < 0) {
        *consoleStream << "WARNING could not add to domain - region " << tag << "\n";
        delete region;
        return TCL_ERROR;
    }
    // The flags decide, not the list sizes, and elements win: "-ele 1 -node 7" sets element 1 and
    // drops node 7 with a warning.
    if (haveElements) {
        region->setElements(toID(elementTags));
        if (haveNodes)
            *consoleStream << "WARNING region - both elements & nodes set, ONLY set using "
                              "elements\n";
    } else if (haveNodes) {
        region->setNodes(toID(nodeTags));
    }
    // Four zero factors are treated like a missing -rayleigh; one nonzero factor is enough to pass
    // on all four.
    if (factors[0] != 0.0 || factors[1] != 0.0 || factors[2] != 0.0 || factors[3] != 0.0)
        region->setRayleighDampingFactors(factors[0], factors[1], factors[2], factors[3]);
    warnIgnoredWords(argv, tag, ignored,
                     "the options are -ele and -node with their tags, -eleRange and -nodeRange "
                     "with two tags and -rayleigh with four factors",
                     "tag? <-ele tags?> <-eleRange first? last?> <-node tags?> "
                     "<-nodeRange first? last?> <-rayleigh aM? bK? bK0? bKc?>",
                     CommandName::word);
    return TCL_OK;
}
