/*
 * Turns a Domain into a tab-separated text file: the constructor writes the model, record()
 * appends one numbered analysis case at a time, and the destructor writes the closing line. The
 * constructor first checks the nodes, then claims the file name, then opens the file, and sets
 * valid only when all three have succeeded. record() and the destructor's closing step depend on
 * that flag, so a recorder that failed to start stays silent. Nodes are written here, while
 * elements write their own records through Print(), told by a negative flag what is wanted. Write
 * failures are looked for after each flush, through fileWhole().
 */
#include "output/GSA_Recorder.h"

#include <cerrno>
#include <map>
#include <vector>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"
#include "output/RecorderFiles.h"

GSA_Recorder::GSA_Recorder(Domain &domain, const char *fileName, const char *title1,
                           const char *title2, const char *title3, const char *jobNo,
                           const char *initials, const char *spec, const char *currency,
                           const char *length, const char *force, const char *temp, double dT)
    : theDomain(domain), ndm(3), ndf(6), counter(0), deltaT(dT), nextTimeStampToRecord(0.0),
      valid(false), writeFailureSaid(false) {
    // Checked before the file is touched: an unfit model leaves no file.
    if (!checkModel())
        return;
    // A refused claim returns with claimedFile still empty, so the destructor does not release a
    // claim that belongs to another holder.
    if (fileName != nullptr && !RecorderFiles::claim(fileName)) {
        *consoleStream << "WARNING - GSA_Recorder::GSA_Recorder() - file " << fileName
                       << " is written by " << RecorderFiles::holderOf(fileName) << "\n";
        return;
    }
    // Noted before the open is tried, so the destructor gives the claim back even when the open
    // fails.
    if (fileName != nullptr)
        claimedFile = fileName;
    // Cleared so that the reason reported below comes from this open and not from an earlier call.
    errno = 0;
    if (fileName == nullptr || theFile.setFile(fileName, 0) != 0) {
        const int error = errno;
        *consoleStream << "WARNING - GSA_Recorder::GSA_Recorder()"
                       << " - could not open file " << (fileName != nullptr ? fileName : "")
                       << systemReason(error) << "\n";
        return;
    }
    valid = true;

    theFile << "TITLE\t" << (title1 != nullptr ? title1 : "No Title") << "\t"
            << (title2 != nullptr ? title2 : "BLANK") << "\t"
            << (title3 != nullptr ? title3 : "BLANK") << "\t" << (jobNo != nullptr ? jobNo : "0000")
            << "\t";
    if (initials != nullptr)
        theFile << initials << "\n";
    else
        theFile << "ANOTHER\n";
    if (spec != nullptr)
        theFile << "SPEC\t" << spec << "\n";
    if (currency != nullptr)
        theFile << "CURRENCY\t" << currency << "\n";
    if (length != nullptr)
        theFile << "UNIT_DATA\tLENGTH\t" << length << "\n";
    if (force != nullptr)
        theFile << "UNIT_DATA\tFORCE\t" << force << "\n";
    if (temp != nullptr)
        theFile << "UNIT_DATA\tTEMP\t" << temp << "\n";

    Node *node;
    // checkModel() has already found three coordinates on every node, so crd(i) stays in range for
    // i below ndm.
    NodeIter &nodes = theDomain.getNodes();
    while ((node = nodes()) != nullptr) {
        theFile << "NODE\t" << node->getTag();
        const Vector &crd = node->getCoords();
        for (int i = 0; i < ndm; i++)
            theFile << "\t" << crd(i);
        theFile << "\n";
    }

    // One record per constrained node, in the order the nodes first appear
    // among the Domain's own constraints.
    std::vector<int> order;
    // The map gathers the flags of a node whose constraints may lie far apart in the iteration; it
    // sorts by tag, which is why the order of first appearance is kept separately.
    std::map<int, std::vector<int>> fixity;
    SP_Constraint *sp;
    SP_ConstraintIter &sps = theDomain.getSPs();
    while ((sp = sps()) != nullptr) {
        const int tag = sp->getNodeTag();
        auto found = fixity.find(tag);
        if (found == fixity.end()) {
            order.push_back(tag);
            found = fixity.emplace(tag, std::vector<int>(6, 0)).first;
        }
        const int dof = sp->getDOF_Number();
        // Constraints on dofs 0 and 2 of node 7 give the flags 1 0 1 0 0 0, written as SPC 7 0 1 0
        // 1 0 0 0 with the fixed 0 after the tag. A dof outside 0 to 5 sets no flag, but its node
        // still gets a record.
        if (dof >= 0 && dof < 6)
            found->second[static_cast<std::size_t>(dof)] = 1;
    }
    for (int tag : order) {
        theFile << "SPC\t" << tag << "\t0";
        for (int flag : fixity[tag])
            theFile << "\t" << flag;
        theFile << "\n";
    }

    Element *element;
    ElementIter &elements = theDomain.getElements();
    // The flag -1 stands for the model itself; record() starts at -2, so the two uses never meet.
    while ((element = elements()) != nullptr)
        element->Print(theFile, -1);
    theFile.flush();
    fileWhole("GSA_Recorder");
}

GSA_Recorder::~GSA_Recorder() {
    if (!claimedFile.empty())
        RecorderFiles::release(claimedFile);
    if (!valid)
        return;
    theFile << "END\n";
    theFile.close();
}

// Stops at the first node that does not fit and names it. It runs before the file is claimed, and
// a model without nodes passes.
bool GSA_Recorder::checkModel() {
    Node *node;
    NodeIter &nodes = theDomain.getNodes();
    while ((node = nodes()) != nullptr) {
        const int numCrd = node->getCoords().Size();
        if (numCrd != ndm) {
            *consoleStream << "WARNING - GSA_Recorder::GSA_Recorder() - node: " << node->getTag()
                           << " has invalid number of coordinates, expecting: " << ndm
                           << " got: " << numCrd << "\n";
            return false;
        }
        const int numDOF = node->getTrialDisp().Size();
        if (numDOF != ndf) {
            *consoleStream << "WARNING - GSA_Recorder::GSA_Recorder() - node: " << node->getTag()
                           << " has invalid number of dof, expecting: " << ndf << " got: " << numDOF
                           << "\n";
            return false;
        }
    }
    return true;
}

// With deltaT 0.5 and commits at 0.0, 0.3, 0.6 and 1.0, the first and third are written: the next
// due time is counted from the commit last written, so 0.6 moves it to 1.1. A skipped commit
// returns 0 and does not advance counter, so case numbers have no gaps. With deltaT 0 no commit is
// skipped.
int GSA_Recorder::record(int, double timeStamp) {
    if (!valid)
        return 0;
    if (deltaT != 0.0 && timeStamp < nextTimeStampToRecord)
        return 0;
    nextTimeStampToRecord = timeStamp + deltaT;

    const int n = ++counter;
    theFile << "ANAL_CASE\t" << n << "\tStep" << n << "\tL" << n << "\tGSS\tSTATIC\tPOST\t" << n
            << "\ttarvelin\t"
            << "20030204165318\t0"
            << "\n";
    theFile << "!\n!RESULTS FOR ANALYSIS CASE\t" << n << "\n!\n";

    Node *node;
    NodeIter &nodes = theDomain.getNodes();
    while ((node = nodes()) != nullptr) {
        // A node added since construction may have fewer dofs: it is left
        // out rather than read beyond its end.
        const Vector &u = node->getTrialDisp();
        if (u.Size() != ndf)
            continue;
        theFile << "DISP\t" << node->getTag() << "\t" << n;
        for (int i = 0; i < 3; i++)
            theFile << "\t" << u(i);
        theFile << "\n";
        theFile << "ROTN\t" << node->getTag() << "\t" << n;
        for (int i = 3; i < 6; i++)
            theFile << "\t" << u(i);
        theFile << "\n";
    }
    Element *element;
    ElementIter &elements = theDomain.getElements();
    // Case n is passed as -(n + 1): -2 for the first case, -3 for the second.
    while ((element = elements()) != nullptr)
        element->Print(theFile, -(n + 1));
    theFile.flush();
    return fileWhole("record") ? 0 : -1;
}

bool GSA_Recorder::fileWhole(const char *operation) {
    if (theFile.failure() == 0)
        return true;
    // writeFailureSaid is not set back, so the message comes once in the recorder's life, while
    // record() goes on returning -1 for as long as the stream reports a failure.
    if (!writeFailureSaid)
        *consoleStream << "WARNING - GSA_Recorder::" << operation << "() - could not write file "
                       << claimedFile << systemReason(theFile.failure())
                       << "; the file is incomplete from here on\n";
    writeFailureSaid = true;
    return false;
}

int GSA_Recorder::playback(int) {
    return 0;
}

// Leaves the file, counter and the next due time as they are, so later cases continue the
// numbering.
int GSA_Recorder::restart() {
    return 0;
}
