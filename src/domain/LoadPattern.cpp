/*
 * Holds nodal loads, elemental loads and single-point constraints, and applies them together under
 * one factor taken from a time series. applyLoad refreshes loadFactor while the series is active
 * and passes it to the contents; setLoadConstant freezes it. Additions and removals go through
 * takeIn and handBack, which raise geoTag, the stamp of the contents. sendSelf uses that stamp to
 * send the lists of contents only when they changed, and recvSelf uses it to choose between
 * refreshing the objects it holds and rebuilding them. Parameter calls are routed to the series or
 * to nodal loads.
 */
#include "domain/LoadPattern.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/ArrayOfTaggedObjects.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/DomainSP_Iter.h"
#include "domain/ElementalLoad.h"
#include "domain/ElementalLoadIter.h"
#include "domain/NodalLoad.h"
#include "domain/NodalLoadIter.h"
#include "domain/SP_Constraint.h"
#include "domain/TimeSeries.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

LoadPattern::LoadPattern() : LoadPattern(0, classTags::pattern::LoadPattern) {}

LoadPattern::LoadPattern(int tag) : LoadPattern(tag, classTags::pattern::LoadPattern) {}

// The other two constructors end up here. lastSentGeoTag starts at -1 while geoTag starts at 0, so
// the first send includes the lists even for a pattern that was never changed. Database tags of 0
// mean that none has been assigned yet.
LoadPattern::LoadPattern(int tag, int classTag)
    : DomainItem(tag, classTag), seriesActive(1), loadFactor(0.0), geoTag(0), lastSentGeoTag(-1),
      lastSentChannel(0), dbSPs(0), dbNodalLoads(0), dbElementalLoads(0), nodalLoads(nullptr),
      elementalLoads(nullptr), spConstraints(nullptr), nodalIter(nullptr), elementalIter(nullptr),
      spIter(nullptr), sensitivityPairs(nullptr), randomProcessParameter(false) {
    makeContainers();
}

// Each iterator is tied to one container for life, so the containers are emptied in place and
// never replaced.
void LoadPattern::makeContainers() {
    nodalLoads = new ArrayOfTaggedObjects(32);
    elementalLoads = new ArrayOfTaggedObjects(32);
    spConstraints = new ArrayOfTaggedObjects(32);
    nodalIter = new NodalLoadIter(nodalLoads);
    elementalIter = new ElementalLoadIter(elementalLoads);
    spIter = new DomainSP_Iter(spConstraints);
}

LoadPattern::~LoadPattern() {
    // The loads and SPs themselves are deleted only by clearAll.
    delete nodalIter;
    delete elementalIter;
    delete spIter;
    delete nodalLoads;
    delete elementalLoads;
    delete spConstraints;
    delete sensitivityPairs;
}

TimeSeries *LoadPattern::getTimeSeries() const {
    return series.get();
}

// Passes the domain to what is held now; objects added later get it from takeIn. A null domain
// detaches the contents in the same way.
void LoadPattern::setDomain(Domain *theDomain) {
    if (nodalLoads != nullptr) {
        NodalLoad *nodalLoad;
        NodalLoadIter &theNodalLoads = getNodalLoads();
        while ((nodalLoad = theNodalLoads()) != nullptr)
            nodalLoad->setDomain(theDomain);

        ElementalLoad *elementalLoad;
        ElementalLoadIter &theElementalLoads = getElementalLoads();
        while ((elementalLoad = theElementalLoads()) != nullptr)
            elementalLoad->setDomain(theDomain);

        SP_Constraint *sp;
        SP_ConstraintIter &theSPs = getSPs();
        while ((sp = theSPs()) != nullptr)
            sp->setDomain(theDomain);
    }
    DomainItem::setDomain(theDomain);
}

// The pattern takes ownership of the raw pointer. The same pointer must not be given to a second
// pattern, since each would delete it; getCopy shares the series properly. The earlier series is
// freed once no copy of the pattern uses it.
void LoadPattern::setTimeSeries(TimeSeries *theSeries) {
    series = std::shared_ptr<TimeSeries>(theSeries);
}

// Loads and SPs join and leave the pattern alike: an object taken in gets the
// pattern's domain and tag, one handed back loses the domain, and either
// changes the contents.
template <typename T>
bool LoadPattern::takeIn(TaggedObjectStorage *container, T *object, const char *refusal) {
    // A refused object is left untouched and still belongs to the caller, and geoTag does not
    // move. receiveList relies on this when it deletes an object that could not be filed.
    if (!container->addComponent(object)) {
        *consoleStream << refusal;
        return false;
    }
    // A pattern that is not yet in a domain leaves the object's domain alone; setDomain supplies
    // it later.
    if (getDomain() != nullptr)
        object->setDomain(getDomain());
    object->setLoadPatternTag(getTag());
    geoTag++;
    return true;
}

template <typename T> T *LoadPattern::handBack(TaggedObjectStorage *container, int tag) {
    TaggedObject *obj = container->removeComponent(tag);
    if (obj == nullptr)
        return nullptr;
    // The cast holds because each container is filled only through the add method for its own
    // type. The caller now owns the object, as clearAll can no longer reach it.
    T *result = static_cast<T *>(obj);
    result->setDomain(nullptr);
    geoTag++;
    return result;
}

bool LoadPattern::addNodalLoad(NodalLoad *load) {
    return takeIn(nodalLoads, load,
                  "WARNING: LoadPattern::addNodalLoad() - load could not be added\n");
}

bool LoadPattern::addElementalLoad(ElementalLoad *load) {
    return takeIn(elementalLoads, load,
                  "WARNING: LoadPattern::addElementalLoad() - load could not be added\n");
}

bool LoadPattern::addSP_Constraint(SP_Constraint *theSp) {
    return takeIn(spConstraints, theSp,
                  "WARNING: LoadPattern::addSP_Constraint() - load could not be added\n");
}

// There is one iterator per kind of content, and asking for it rewinds it. A loop over the nodal
// loads must therefore not call anything that starts another such loop, lastNodalLoadOn for
// example, or it loses its place. The same goes for elemental loads and constraints.
NodalLoadIter &LoadPattern::getNodalLoads() {
    nodalIter->reset();
    return *nodalIter;
}

ElementalLoadIter &LoadPattern::getElementalLoads() {
    elementalIter->reset();
    return *elementalIter;
}

SP_ConstraintIter &LoadPattern::getSPs() {
    spIter->reset();
    return *spIter;
}

// Deletes the objects as well as emptying the containers, so pointers to them held elsewhere
// become invalid. The stamp rises by one however many objects there were.
void LoadPattern::clearAll() {
    elementalLoads->clearAll(true);
    nodalLoads->clearAll(true);
    spConstraints->clearAll(true);
    geoTag++;
}

NodalLoad *LoadPattern::removeNodalLoad(int tag) {
    return handBack<NodalLoad>(nodalLoads, tag);
}

ElementalLoad *LoadPattern::removeElementalLoad(int tag) {
    return handBack<ElementalLoad>(elementalLoads, tag);
}

SP_Constraint *LoadPattern::removeSP_Constraint(int tag) {
    return handBack<SP_Constraint>(spConstraints, tag);
}

void LoadPattern::applyLoad(double pseudoTime) {
    // When the pattern is constant or has no series, the stored factor is used again. In a new
    // pattern without a series that is 0.0.
    if (series != nullptr && seriesActive == 1)
        loadFactor = series->getFactor(pseudoTime);

    NodalLoad *nodalLoad;
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr)
        nodalLoad->applyLoad(loadFactor);

    ElementalLoad *elementalLoad;
    ElementalLoadIter &theElementalLoads = getElementalLoads();
    while ((elementalLoad = theElementalLoads()) != nullptr)
        elementalLoad->applyLoad(loadFactor);

    // The constraints receive the load factor, not pseudoTime, as the argument of applyConstraint.
    SP_Constraint *sp;
    SP_ConstraintIter &theSPs = getSPs();
    while ((sp = theSPs()) != nullptr)
        sp->applyConstraint(loadFactor);
}

// The factor stays at the value of the last applyLoad; before any application that is 0.0. The
// flag is sent with the pattern, so a restored one stays constant.
void LoadPattern::setLoadConstant() {
    seriesActive = 0;
}

double LoadPattern::getLoadFactor() {
    return series != nullptr ? loadFactor : 0.0;
}

// The copy has the same tag, factor and active flag and shares the series, so a change made to the
// series through one shows in the other. Loads, constraints and the domain are not copied, and the
// result belongs to the caller.
LoadPattern *LoadPattern::getCopy() {
    LoadPattern *theCopy = new LoadPattern(getTag());
    theCopy->loadFactor = loadFactor;
    theCopy->seriesActive = seriesActive;
    theCopy->series = series;
    return theCopy;
}

// The pattern's own factor stays as the last application left it: the
// sensitivity of a load is the load's derivative times that factor, plus the
// load times the factor's derivative when the series itself depends on the
// parameter. Overwriting the factor here would leave a constant pattern
// frozen at a derivative.
void LoadPattern::applyLoadSensitivity(double pseudoTime) {
    // A frozen factor no longer depends on any parameter, so its derivative stays 0.0 and only the
    // derivative of the load itself can contribute.
    double factorSensitivity = 0.0;
    if (series != nullptr && seriesActive == 1)
        factorSensitivity = series->getFactorSensitivity(pseudoTime);
    double factor = getLoadFactor();

    NodalLoad *nodalLoad;
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr)
        nodalLoad->applyLoadSensitivity(factor, factorSensitivity);
}

// Builds a flat list of node tag and value pairs for the nodal loads whose first sensitivity entry
// is not zero. Entries of 1 at node 4 and 2 at node 7 give 4, 1, 7, 2. The Vector belongs to the
// pattern and is deleted by the next call, so references to it must not be kept.
const Vector &LoadPattern::getNodalLoadSensitivity(int gradNumber) {
    delete sensitivityPairs;
    // This one-entry Vector is what the caller gets when no load contributes. Real results have an
    // even size, so a size of 1 means an empty list.
    sensitivityPairs = new Vector(1);

    int numPairs = 0;
    NodalLoad *nodalLoad;
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr) {
        double value = nodalLoad->getLoadSensitivity(gradNumber)(0);
        if (value == 0.0)
            continue;
        // The list grows by one pair at a time. numPairs, not the old size, says how much to copy,
        // because the first Vector has one entry and no pair.
        Vector *grown = new Vector(2 * (numPairs + 1));
        for (int i = 0; i < 2 * numPairs; i++)
            (*grown)(i) = (*sensitivityPairs)(i);
        (*grown)(2 * numPairs) = nodalLoad->getNodeTag();
        (*grown)(2 * numPairs + 1) = static_cast<int>(value);
        delete sensitivityPairs;
        sensitivityPairs = grown;
        numPairs++;
    }
    return *sensitivityPairs;
}

// -------------------------------------------------------------- parameters

NodalLoad *LoadPattern::lastNodalLoadOn(int nodeTag) {
    // The search runs to the end, so when several loads act on the node the last in container
    // order is returned.
    NodalLoad *found = nullptr;
    NodalLoad *nodalLoad;
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr)
        if (nodalLoad->getNodeTag() == nodeTag)
            found = nodalLoad;
    return found;
}

// The parameters of a pattern belong to its series or its nodal loads; the
// three operations say so when there is no series, and go on.
void LoadPattern::warnIfNoSeries() const {
    if (series == nullptr)
        *consoleStream << "set/update/activate parameter is illegaly called in LoadPattern "
                       << "\n";
}

// Turns a textual request into a number for updateParameter and activateParameter. The flag
// randomProcessParameter remembers which kind was asked for last and sends those later calls to
// the series or to the nodal loads; it applies to the whole pattern, not to one parameter.
int LoadPattern::setParameter(const char **argv, int argc, Information &info) {
    warnIfNoSeries();
    if (argc < 1)
        return -1;

    if (std::strcmp(argv[0], "-loadAtNode") == 0) {
        randomProcessParameter = false;
        // The node tag must be there before it is read.
        if (argc < 2)
            return -1;
        int nodeTag = std::atoi(argv[1]);
        NodalLoad *theLoad = lastNodalLoadOn(nodeTag);
        if (theLoad == nullptr)
            return -1;
        // The keyword and the node tag are consumed here, and the load sees only the remaining
        // words.
        int result = theLoad->setParameter(argv + 2, argc - 2, info);
        // The parameter number holds the load's own number and the node tag;
        // one beyond the int range names no parameter.
        long long number = 1000LL * result + nodeTag;
        // If the load answers 2 for node 15, the result is 2015. A load answer of zero or less is
        // turned into -1.
        return result > 0 && number > 0 && number <= INT_MAX ? static_cast<int>(number) : -1;
    }
    if (std::strcmp(argv[0], "-randomProcessDiscretizer") == 0) {
        randomProcessParameter = true;
        if (series == nullptr)
            return -1;
        // The series' own number is returned without a node tag mixed in, so updateParameter
        // passes it back unchanged.
        return series->setParameter(argv + 1, argc - 1, info);
    }
    return -1;
}

int LoadPattern::updateParameter(int parameterID, Information &info) {
    warnIfNoSeries();
    if (randomProcessParameter) {
        if (series == nullptr)
            return -1;
        return series->updateParameter(parameterID, info);
    }
    // Undoes the numbering of setParameter: 2015 gives component 2 and node 15. Only 1001 to 3999
    // is accepted, without the round thousands, which leaves components 1 to 3 and node tags 1 to
    // 999.
    int component = parameterID / 1000;
    int nodeTag = parameterID - 1000 * component;
    if (parameterID <= 1000 || parameterID >= 4000 || nodeTag == 0)
        return -1;
    NodalLoad *theLoad = lastNodalLoadOn(nodeTag);
    if (theLoad == nullptr)
        return -1;
    return theLoad->updateParameter(component, info);
}

// Selects the parameter for the sensitivity calls. Unlike updateParameter, which changes only the
// last load on a node, this reaches all nodal loads on it.
int LoadPattern::activateParameter(int parameterID) {
    warnIfNoSeries();
    if (randomProcessParameter) {
        if (series == nullptr)
            return -1;
        return series->activateParameter(parameterID);
    }

    NodalLoad *nodalLoad;
    // Zero means no active parameter and is passed to all nodal loads, whatever node they act on.
    if (parameterID == 0) {
        NodalLoadIter &theNodalLoads = getNodalLoads();
        while ((nodalLoad = theNodalLoads()) != nullptr)
            nodalLoad->activateParameter(0);
        return 0;
    }
    int component = parameterID / 1000;
    int nodeTag = parameterID - 1000 * component;
    // A number outside the accepted range is reported on the console and activates nothing, but
    // the call still returns 0.
    if (parameterID <= 1000 || parameterID >= 4000 || nodeTag == 0) {
        *consoleStream << "LoadPattern::gradient() -- error in identifier. "
                       << "\n";
        return 0;
    }
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr)
        if (nodalLoad->getNodeTag() == nodeTag)
            nodalLoad->activateParameter(component);
    return 0;
}

// ---------------------------------------------------------------- printing

void LoadPattern::Print(MessageStream &s, int flag) {
    s << "Load Pattern: " << getTag() << "\n";
    if (series != nullptr)
        series->Print(s, flag);
    s << "  Nodal Loads: \n";
    nodalLoads->Print(s, flag);
    s << "\n  Elemental Loads: \n";
    elementalLoads->Print(s, flag);
    s << "\n  Single Point Constraints: \n";
    spConstraints->Print(s, flag);
}

// ------------------------------------------------------------- persistence

namespace {

// Sends the (class tag, database tag) pairs of a container, in container
// order, under (listDbTag, geoTag); an object without a database tag takes
// one from the channel first. An empty container sends nothing. False when
// the channel fails.
template <typename Iter>
bool sendPairList(Iter &iter, int count, int listDbTag, int geoTag, ObjectChannel &channel) {
    if (count <= 0)
        return true;
    // The ID is sized from count before the walk begins, so count must be the number of objects
    // the iterator will give.
    ID pairs(2 * count);
    int i = 0;
    while (auto *obj = iter()) {
        int dbTag = obj->getDbTag();
        if (dbTag == 0) {
            dbTag = channel.newDbTag();
            // The new tag is stored on the object, not only in the list, because the object sends
            // itself later under its own database tag. If the channel answers 0, the object is
            // left untagged.
            if (dbTag != 0)
                obj->setDbTag(dbTag);
        }
        pairs(i) = obj->getClassTag();
        pairs(i + 1) = dbTag;
        i += 2;
    }
    // The stamp of the contents takes the place of the commit tag here. One stored list can
    // therefore serve many commits until the contents change.
    return channel.sendID(listDbTag, geoTag, pairs) >= 0;
}

// Sends, or receives, every object of a container in container order; the
// first that fails writes `before`, its tag and `after`, and gives `code`.
template <typename Iter>
int sendEach(Iter &iter, int commitTag, ObjectChannel &channel, const char *before,
             const char *after, int code) {
    while (auto *obj = iter()) {
        // The walk stops at the first failure, so the objects after it are not sent.
        if (obj->sendSelf(commitTag, channel) < 0) {
            *consoleStream << before << obj->getTag() << after;
            return code;
        }
    }
    return 0;
}

template <typename Iter>
int recvEach(Iter &iter, int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker,
             const char *before, const char *after, int code) {
    // Refreshes objects that already exist and creates none, so the container must hold the same
    // objects in the same order as the sender's.
    while (auto *obj = iter()) {
        if (obj->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << before << obj->getTag() << after;
            return code;
        }
    }
    return 0;
}

// What a rebuild says when one of its pair lists fails.
struct ListFailures {
    const char *listNotReceived; // the whole line
    const char *cannotCreate;    // then the class tag and "\n"
    const char *notReceived;     // then the database tag and " failed in recvSelf\n"
    const char *notAdded;        // then the object's tag and " into LP!\n"
};

// Rebuilds the objects of one pair list received under (listDbTag, geoTag):
// each is made by `make` from its class tag, given its database tag,
// received, and filed by `file` (false when the pattern refuses it). An
// object that fails is deleted.
template <typename Make, typename File>
int receiveList(int count, int listDbTag, int geoTag, int commitTag, ObjectChannel &channel,
                FEM_ObjectBroker &broker, Make make, File file, const ListFailures &failures) {
    if (count <= 0)
        return 0;
    // A damaged count finds no list of its size.
    if (!channel.holdsID(listDbTag, geoTag, 2LL * count)) {
        *consoleStream << failures.listNotReceived;
        return -2;
    }
    // Reached only after the channel confirmed a list of this length, so a damaged count does not
    // lead to a huge allocation.
    ID pairs(2 * count);
    if (channel.recvID(listDbTag, geoTag, pairs) < 0) {
        *consoleStream << failures.listNotReceived;
        return -2;
    }
    // Entries are read two at a time, class tag then database tag. Objects filed before a failure
    // stay in the pattern; only the one that failed is deleted.
    for (int i = 0; i < 2 * count; i += 2) {
        auto *object = make(pairs(i));
        if (object == nullptr) {
            *consoleStream << failures.cannotCreate << pairs(i) << "\n";
            return -2;
        }
        // The database tag must be in place before recvSelf, since an object reads its messages
        // under that tag.
        object->setDbTag(pairs(i + 1));
        if (object->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << failures.notReceived << pairs(i + 1) << " failed in recvSelf\n";
            delete object;
            return -2;
        }
        // Filing passes ownership to the pattern. After a refusal the object is still owned here
        // and has to be deleted.
        if (!file(object, pairs(i + 1))) {
            *consoleStream << failures.notAdded << object->getTag() << " into LP!\n";
            delete object;
            return -3;
        }
    }
    return 0;
}

} // namespace

// Writes the header ID, the factor if the pattern is constant, the series, the lists if needed and
// finally the objects. recvSelf reads in the same order, so a change to one must be matched in the
// other. The negative codes -1 to -9 tell which step failed.
int LoadPattern::sendSelf(int commitTag, ObjectChannel &channel) {
    int myDbTag = getDbTag();
    // The three list tags are drawn together, so testing the first is enough. They are then kept,
    // and later versions of a list differ only in their stamp.
    if (dbNodalLoads == 0) {
        dbNodalLoads = channel.newDbTag();
        dbElementalLoads = channel.newDbTag();
        dbSPs = channel.newDbTag();
    }
    // The series is tagged before the header is filled, because data(9) tells the receiver which
    // tag to read it under.
    if (series != nullptr && series->getDbTag() == 0)
        series->setDbTag(channel.newDbTag());

    ID data(11);
    data(0) = geoTag;
    data(1) = nodalLoads->getNumComponents();
    data(2) = elementalLoads->getNumComponents();
    data(3) = spConstraints->getNumComponents();
    data(4) = dbNodalLoads;
    data(5) = dbElementalLoads;
    data(6) = dbSPs;
    data(7) = seriesActive;
    // A class tag of -1 marks a pattern without a series, and the receiver then skips that step.
    data(8) = series != nullptr ? series->getClassTag() : -1;
    data(9) = series != nullptr ? series->getDbTag() : 0;
    data(10) = getTag();
    if (channel.sendID(myDbTag, commitTag, data) < 0) {
        *consoleStream << "LoadPattern::sendSelf - channel failed to send the initial ID\n";
        return -1;
    }

    // An active pattern gets its factor from the series at the next applyLoad. A constant one
    // can't recompute it, so the number itself must be saved.
    if (seriesActive == 0) {
        Vector factor(1);
        factor(0) = loadFactor;
        if (channel.sendVector(myDbTag, commitTag, factor) < 0) {
            *consoleStream << "LoadPattern::sendSelf - channel failed to send the Vector\n";
            return -2;
        }
    }

    if (series != nullptr && series->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "LoadPattern::sendSelf - the TimeSeries failed to send\n";
        return -3;
    }

    // A channel other than the last one has no lists yet.
    if (lastSentGeoTag != geoTag || lastSentChannel != channel.getSerial()) {
        // With geoTag 3 already sent on this channel, another commit skips the lists; adding one
        // load raises the stamp to 4 and they are written again under 4.
        if (!sendPairList(getNodalLoads(), nodalLoads->getNumComponents(), dbNodalLoads, geoTag,
                          channel)) {
            *consoleStream << "LoadPattern::sendSelf - channel failed to send the "
                              "NodalLoads ID\n";
            return -4;
        }
        if (!sendPairList(getElementalLoads(), elementalLoads->getNumComponents(), dbElementalLoads,
                          geoTag, channel)) {
            *consoleStream << "Domain::send - channel failed to send the element ID\n";
            return -5;
        }
        if (!sendPairList(getSPs(), spConstraints->getNumComponents(), dbSPs, geoTag, channel)) {
            *consoleStream << "LoadPAttern::sendSelf - channel failed sending "
                              "SP_Constraint ID\n";
            return -6;
        }
        // Recorded only after the three lists went through, so a failure in one of them makes the
        // next send write them again.
        lastSentGeoTag = geoTag;
        lastSentChannel = channel.getSerial();
    }

    // The state of the objects goes out at each commit, even when the lists were skipped. Asking
    // for the iterators again rewinds them after sendPairList has run them to the end.
    int res = sendEach(getNodalLoads(), commitTag, channel,
                       "LoadPattern::sendSelf - node with tag ", " failed in sendSelf\n", -7);
    if (res == 0)
        res = sendEach(getElementalLoads(), commitTag, channel,
                       "LoadPattern::sendSelf - element with tag ", " failed in sendSelf\n", -8);
    if (res == 0)
        res = sendEach(getSPs(), commitTag, channel,
                       "LoadPattern::sendSelf - SP_Constraint tagged ", " failed sendSelf\n", -9);
    return res;
}

// Restores the pattern from what sendSelf wrote. If the stored stamp equals geoTag, the objects
// held are refreshed in place; otherwise they are deleted and rebuilt, so pointers to the old
// loads and constraints do not survive.
int LoadPattern::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int myDbTag = getDbTag();
    ID data(11);
    if (channel.recvID(myDbTag, commitTag, data) < 0) {
        *consoleStream << "LoadPattern::recvSelf - channel failed to recv the initial ID\n";
        return -1;
    }
    // The pattern's stamp counts its changes and goes on counting after a
    // restore; one near the end of the int range is damage.
    if (data(0) < 0 || data(0) > std::numeric_limits<int>::max() / 2) {
        *consoleStream << "LoadPattern::recvSelf - the saved pattern " << data(10)
                       << " is damaged\n";
        return -1;
    }
    seriesActive = data(7);
    // The tag must be set before any object is added, because takeIn copies the pattern's tag into
    // each one.
    setTag(data(10));

    // The flag received just above decides whether a factor message exists; sendSelf writes one
    // only for a constant pattern.
    if (seriesActive == 0) {
        Vector factor(1);
        if (channel.recvVector(myDbTag, commitTag, factor) < 0) {
            *consoleStream << "LoadPattern::recvSelf - channel failed to recv the Vector\n";
            return -2;
        }
        loadFactor = factor(0);
    }

    if (data(8) != -1) {
        // A series of the right class is kept and received into, which also changes it for any
        // copy of the pattern that shares it. Otherwise a new one is made, and this pattern lets
        // go of the old.
        if (series == nullptr || series->getClassTag() != data(8)) {
            series.reset(broker.getPtrTimeSeries(data(8)));
            if (series == nullptr) {
                *consoleStream << "LoadPattern::recvSelf - failed to create TimeSeries\n";
                return -3;
            }
        }
        series->setDbTag(data(9));
        if (series->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "LoadPattern::recvSelf - the TimeSeries failed to recv\n";
            return -3;
        }
    }

    if (geoTag == data(0)) {
        // Same contents as the sender: refresh what is held.
        int res = recvEach(getNodalLoads(), commitTag, channel, broker,
                           "LoadPattern::recvSelf - node with tag ", " failed in recvSelf\n", -7);
        if (res == 0)
            res =
                recvEach(getElementalLoads(), commitTag, channel, broker,
                         "LoadPattern::recvSelf - element with tag ", " failed in recvSelf\n", -8);
        if (res == 0)
            res = recvEach(getSPs(), commitTag, channel, broker,
                           "LoadPattern::recvSelf - SP_Constraint tagged ", "  failed recvSelf\n",
                           -9);
        // The stamps already agree and no object was added or removed, so geoTag and the list tags
        // stay as they are.
        return res;
    }

    // Different contents: rebuild them from the pair lists. The lists are
    // keyed by the sender's geoTag; every addition below raises our own.
    clearAll();
    const int sentGeoTag = data(0);
    geoTag = sentGeoTag;
    int numNodalLoads = data(1);
    int numElementalLoads = data(2);
    int numSPs = data(3);
    // The sender's list tags are adopted, so a later send from this pattern uses the same keys and
    // draws no new ones.
    dbNodalLoads = data(4);
    dbElementalLoads = data(5);
    dbSPs = data(6);

    int res = receiveList(
        numNodalLoads, dbNodalLoads, sentGeoTag, commitTag, channel, broker,
        [&](int classTag) { return broker.getNewNodalLoad(classTag); },
        [&](NodalLoad *load, int) { return addNodalLoad(load); },
        {"LoadPAttern::recvSelf - channel failed to recv the NodalLoad ID\n",
         "LoadPattern::recv - cannot create NodalLoad with classTag ",
         "LoadPattern::recvSelf - NodalLoad with dbTag ",
         "LoadPattern::recvSelf - failed adding NodalLoad tagged "});
    // A failure ends the restore with the contents only partly rebuilt; what was filed so far
    // stays in the pattern.
    if (res < 0)
        return res;

    res = receiveList(
        numElementalLoads, dbElementalLoads, sentGeoTag, commitTag, channel, broker,
        [&](int classTag) { return broker.getNewElementalLoad(classTag); },
        [&](ElementalLoad *load, int dbTag) {
            // An elemental load's messages carry no tag of its own, so every
            // received one would come back as tag 0 and only the first could
            // be filed. The database tag is unique on the channel; it stands
            // in as the tag.
            if (load->getTag() == 0)
                load->setTag(dbTag);
            // takeIn raises geoTag for each object filed, which is why the lists are looked up
            // with sentGeoTag.
            return addElementalLoad(load);
        },
        {"LoadPattern::recvSelf - channel failed to recv the EleLoad ID\n",
         "LoadPattern::recv - cannot create ElementalLoad with classTag ",
         "LoadPattern::recvSelf - Ele with dbTag ",
         "LoadPattern::recvSelf - could not add Ele with tag "});
    if (res < 0)
        return res;

    // Constraints come last, as in sendSelf. They are filed under their own tags, so two with the
    // same tag can't both be accepted if the container refuses duplicates.
    res = receiveList(
        numSPs, dbSPs, sentGeoTag, commitTag, channel, broker,
        [&](int classTag) { return broker.getNewSP(classTag); },
        [&](SP_Constraint *sp, int) { return addSP_Constraint(sp); },
        {"LoadPattern::recvSelf - channel failed to recv the SP_Constraints ID\n",
         "LoadPattern::recv - cannot create SP_Constraint with classTag ",
         "LoadPattern::recvSelf - SP_Constraint with dbTag ",
         "LoadPattern::recvSelf - could not add SP_Constraint with tag "});
    if (res < 0)
        return res;

    // Undoes the increases made by the additions: a stamp of 5 with three loads filed stands at 8
    // here and returns to 5. The next receive of unchanged contents then matches and takes the
    // refresh path.
    geoTag = sentGeoTag;
    // The channel just read from already holds these lists under this stamp, so marking them as
    // sent lets sendSelf skip them until something changes or another channel is used.
    lastSentGeoTag = sentGeoTag;
    lastSentChannel = channel.getSerial();
    return 0;
}
