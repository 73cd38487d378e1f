#include "domain/LoadPattern.h"

#include <cstdlib>
#include <cstring>

#include "core/ArrayOfTaggedObjects.h"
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
#include "output/FEM_ObjectBroker.h"
#include "output/ObjectChannel.h"

LoadPattern::LoadPattern() : LoadPattern(0, 1) {}

LoadPattern::LoadPattern(int tag) : LoadPattern(tag, 1) {}

LoadPattern::LoadPattern(int tag, int classTag)
    : DomainItem(tag, classTag), seriesActive(1), loadFactor(0.0), geoTag(0), lastSentGeoTag(-1),
      dbSPs(0), dbNodalLoads(0), dbElementalLoads(0), nodalLoads(nullptr), elementalLoads(nullptr),
      spConstraints(nullptr), nodalIter(nullptr), elementalIter(nullptr), spIter(nullptr),
      sensitivityPairs(nullptr), randomProcessParameter(false) {
    makeContainers();
}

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

void LoadPattern::setTimeSeries(TimeSeries *theSeries) {
    series = std::shared_ptr<TimeSeries>(theSeries);
}

bool LoadPattern::addNodalLoad(NodalLoad *load) {
    if (!nodalLoads->addComponent(load)) {
        *consoleStream << "WARNING: LoadPattern::addNodalLoad() - load could not be added\n";
        return false;
    }
    if (getDomain() != nullptr)
        load->setDomain(getDomain());
    load->setLoadPatternTag(getTag());
    geoTag++;
    return true;
}

bool LoadPattern::addElementalLoad(ElementalLoad *load) {
    if (!elementalLoads->addComponent(load)) {
        *consoleStream << "WARNING: LoadPattern::addElementalLoad() - load could not be added\n";
        return false;
    }
    if (getDomain() != nullptr)
        load->setDomain(getDomain());
    load->setLoadPatternTag(getTag());
    geoTag++;
    return true;
}

bool LoadPattern::addSP_Constraint(SP_Constraint *theSp) {
    if (!spConstraints->addComponent(theSp)) {
        *consoleStream << "WARNING: LoadPattern::addSP_Constraint() - load could not be added\n";
        return false;
    }
    if (getDomain() != nullptr)
        theSp->setDomain(getDomain());
    theSp->setLoadPatternTag(getTag());
    geoTag++;
    return true;
}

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

void LoadPattern::clearAll() {
    elementalLoads->clearAll(true);
    nodalLoads->clearAll(true);
    spConstraints->clearAll(true);
    geoTag++;
}

NodalLoad *LoadPattern::removeNodalLoad(int tag) {
    TaggedObject *obj = nodalLoads->removeComponent(tag);
    if (obj == nullptr)
        return nullptr;
    NodalLoad *result = static_cast<NodalLoad *>(obj);
    result->setDomain(nullptr);
    geoTag++;
    return result;
}

ElementalLoad *LoadPattern::removeElementalLoad(int tag) {
    TaggedObject *obj = elementalLoads->removeComponent(tag);
    if (obj == nullptr)
        return nullptr;
    ElementalLoad *result = static_cast<ElementalLoad *>(obj);
    result->setDomain(nullptr);
    geoTag++;
    return result;
}

SP_Constraint *LoadPattern::removeSP_Constraint(int tag) {
    TaggedObject *obj = spConstraints->removeComponent(tag);
    if (obj == nullptr)
        return nullptr;
    SP_Constraint *result = static_cast<SP_Constraint *>(obj);
    result->setDomain(nullptr);
    geoTag++;
    return result;
}

void LoadPattern::applyLoad(double pseudoTime) {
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

    SP_Constraint *sp;
    SP_ConstraintIter &theSPs = getSPs();
    while ((sp = theSPs()) != nullptr)
        sp->applyConstraint(loadFactor);
}

void LoadPattern::setLoadConstant() {
    seriesActive = 0;
}

double LoadPattern::getLoadFactor() {
    return series != nullptr ? loadFactor : 0.0;
}

LoadPattern *LoadPattern::getCopy() {
    LoadPattern *theCopy = new LoadPattern(getTag());
    theCopy->loadFactor = loadFactor;
    theCopy->seriesActive = seriesActive;
    theCopy->series = series;
    return theCopy;
}

void LoadPattern::applyLoadSensitivity(double pseudoTime) {
    if (series != nullptr && seriesActive == 1)
        loadFactor = series->getFactorSensitivity(pseudoTime);

    NodalLoad *nodalLoad;
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr)
        nodalLoad->applyLoad(loadFactor);
}

const Vector &LoadPattern::getNodalLoadSensitivity(int gradNumber) {
    delete sensitivityPairs;
    sensitivityPairs = new Vector(1);

    int numPairs = 0;
    NodalLoad *nodalLoad;
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr) {
        double value = nodalLoad->getLoadSensitivity(gradNumber)(0);
        if (value == 0.0)
            continue;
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
    NodalLoad *found = nullptr;
    NodalLoad *nodalLoad;
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr)
        if (nodalLoad->getNodeTag() == nodeTag)
            found = nodalLoad;
    return found;
}

int LoadPattern::setParameter(const char **argv, int argc, Information &info) {
    if (series == nullptr)
        *consoleStream << "set/update/activate parameter is illegaly called in LoadPattern "
                       << "\n";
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
        int result = theLoad->setParameter(argv + 2, argc - 2, info);
        return result > 0 ? 1000 * result + nodeTag : -1;
    }
    if (std::strcmp(argv[0], "-randomProcessDiscretizer") == 0) {
        randomProcessParameter = true;
        if (series == nullptr)
            return -1;
        return series->setParameter(argv + 1, argc - 1, info);
    }
    return -1;
}

int LoadPattern::updateParameter(int parameterID, Information &info) {
    if (series == nullptr)
        *consoleStream << "set/update/activate parameter is illegaly called in LoadPattern "
                       << "\n";
    if (randomProcessParameter) {
        if (series == nullptr)
            return -1;
        return series->updateParameter(parameterID, info);
    }
    int component = parameterID / 1000;
    int nodeTag = parameterID - 1000 * component;
    if (parameterID <= 1000 || parameterID >= 4000 || nodeTag == 0)
        return -1;
    NodalLoad *theLoad = lastNodalLoadOn(nodeTag);
    if (theLoad == nullptr)
        return -1;
    return theLoad->updateParameter(component, info);
}

int LoadPattern::activateParameter(int parameterID) {
    if (series == nullptr)
        *consoleStream << "set/update/activate parameter is illegaly called in LoadPattern "
                       << "\n";
    if (randomProcessParameter) {
        if (series == nullptr)
            return -1;
        return series->activateParameter(parameterID);
    }

    NodalLoad *nodalLoad;
    if (parameterID == 0) {
        NodalLoadIter &theNodalLoads = getNodalLoads();
        while ((nodalLoad = theNodalLoads()) != nullptr)
            nodalLoad->activateParameter(0);
        return 0;
    }
    int component = parameterID / 1000;
    int nodeTag = parameterID - 1000 * component;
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

// The (class tag, database tag) pairs of a container, in container order; an
// object without a database tag takes one from the channel first.
template <typename Iter> ID pairList(Iter &iter, int count, ObjectChannel &channel) {
    ID pairs(2 * count);
    int i = 0;
    while (auto *obj = iter()) {
        int dbTag = obj->getDbTag();
        if (dbTag == 0) {
            dbTag = channel.newDbTag();
            if (dbTag != 0)
                obj->setDbTag(dbTag);
        }
        pairs(i) = obj->getClassTag();
        pairs(i + 1) = dbTag;
        i += 2;
    }
    return pairs;
}

} // namespace

int LoadPattern::sendSelf(int commitTag, ObjectChannel &channel) {
    int myDbTag = getDbTag();
    if (dbNodalLoads == 0) {
        dbNodalLoads = channel.newDbTag();
        dbElementalLoads = channel.newDbTag();
        dbSPs = channel.newDbTag();
    }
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
    data(8) = series != nullptr ? series->getClassTag() : -1;
    data(9) = series != nullptr ? series->getDbTag() : 0;
    data(10) = getTag();
    if (channel.sendID(myDbTag, commitTag, data) < 0) {
        *consoleStream << "LoadPattern::sendSelf - channel failed to send the initial ID\n";
        return -1;
    }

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

    if (lastSentGeoTag != geoTag) {
        int numNodalLoads = nodalLoads->getNumComponents();
        if (numNodalLoads > 0) {
            ID pairs = pairList(getNodalLoads(), numNodalLoads, channel);
            if (channel.sendID(dbNodalLoads, geoTag, pairs) < 0) {
                *consoleStream << "LoadPattern::sendSelf - channel failed to send the "
                                  "NodalLoads ID\n";
                return -4;
            }
        }
        int numElementalLoads = elementalLoads->getNumComponents();
        if (numElementalLoads > 0) {
            ID pairs = pairList(getElementalLoads(), numElementalLoads, channel);
            if (channel.sendID(dbElementalLoads, geoTag, pairs) < 0) {
                *consoleStream << "Domain::send - channel failed to send the element ID\n";
                return -5;
            }
        }
        int numSPs = spConstraints->getNumComponents();
        if (numSPs > 0) {
            ID pairs = pairList(getSPs(), numSPs, channel);
            if (channel.sendID(dbSPs, geoTag, pairs) < 0) {
                *consoleStream << "LoadPAttern::sendSelf - channel failed sending "
                                  "SP_Constraint ID\n";
                return -6;
            }
        }
        lastSentGeoTag = geoTag;
    }

    NodalLoad *nodalLoad;
    NodalLoadIter &theNodalLoads = getNodalLoads();
    while ((nodalLoad = theNodalLoads()) != nullptr) {
        if (nodalLoad->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "LoadPattern::sendSelf - node with tag " << nodalLoad->getTag()
                           << " failed in sendSelf\n";
            return -7;
        }
    }
    ElementalLoad *elementalLoad;
    ElementalLoadIter &theElementalLoads = getElementalLoads();
    while ((elementalLoad = theElementalLoads()) != nullptr) {
        if (elementalLoad->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "LoadPattern::sendSelf - element with tag " << elementalLoad->getTag()
                           << " failed in sendSelf\n";
            return -8;
        }
    }
    SP_Constraint *sp;
    SP_ConstraintIter &theSPs = getSPs();
    while ((sp = theSPs()) != nullptr) {
        if (sp->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "LoadPattern::sendSelf - SP_Constraint tagged " << sp->getTag()
                           << " failed sendSelf\n";
            return -9;
        }
    }
    return 0;
}

int LoadPattern::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int myDbTag = getDbTag();
    ID data(11);
    if (channel.recvID(myDbTag, commitTag, data) < 0) {
        *consoleStream << "LoadPattern::recvSelf - channel failed to recv the initial ID\n";
        return -1;
    }
    seriesActive = data(7);
    setTag(data(10));

    if (seriesActive == 0) {
        Vector factor(1);
        if (channel.recvVector(myDbTag, commitTag, factor) < 0) {
            *consoleStream << "LoadPattern::recvSelf - channel failed to recv the Vector\n";
            return -2;
        }
        loadFactor = factor(0);
    }

    if (data(8) != -1) {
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
        NodalLoad *nodalLoad;
        NodalLoadIter &theNodalLoads = getNodalLoads();
        while ((nodalLoad = theNodalLoads()) != nullptr) {
            if (nodalLoad->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "LoadPattern::recvSelf - node with tag " << nodalLoad->getTag()
                               << " failed in recvSelf\n";
                return -7;
            }
        }
        ElementalLoad *elementalLoad;
        ElementalLoadIter &theElementalLoads = getElementalLoads();
        while ((elementalLoad = theElementalLoads()) != nullptr) {
            if (elementalLoad->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "LoadPattern::recvSelf - element with tag "
                               << elementalLoad->getTag() << " failed in recvSelf\n";
                return -8;
            }
        }
        SP_Constraint *sp;
        SP_ConstraintIter &theSPs = getSPs();
        while ((sp = theSPs()) != nullptr) {
            if (sp->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "LoadPattern::recvSelf - SP_Constraint tagged " << sp->getTag()
                               << "  failed recvSelf\n";
                return -9;
            }
        }
        return 0;
    }

    // Different contents: rebuild them from the pair lists. The lists are
    // keyed by the sender's geoTag; every addition below raises our own.
    clearAll();
    const int sentGeoTag = data(0);
    geoTag = sentGeoTag;
    int numNodalLoads = data(1);
    int numElementalLoads = data(2);
    int numSPs = data(3);
    dbNodalLoads = data(4);
    dbElementalLoads = data(5);
    dbSPs = data(6);

    if (numNodalLoads > 0) {
        ID pairs(2 * numNodalLoads);
        if (channel.recvID(dbNodalLoads, sentGeoTag, pairs) < 0) {
            *consoleStream << "LoadPAttern::recvSelf - channel failed to recv the NodalLoad ID\n";
            return -2;
        }
        for (int i = 0; i < 2 * numNodalLoads; i += 2) {
            NodalLoad *theLoad = broker.getNewNodalLoad(pairs(i));
            if (theLoad == nullptr) {
                *consoleStream << "LoadPattern::recv - cannot create NodalLoad with classTag "
                               << pairs(i) << "\n";
                return -2;
            }
            theLoad->setDbTag(pairs(i + 1));
            if (theLoad->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "LoadPattern::recvSelf - NodalLoad with dbTag " << pairs(i + 1)
                               << " failed in recvSelf\n";
                delete theLoad;
                return -2;
            }
            if (!addNodalLoad(theLoad)) {
                *consoleStream << "LoadPattern::recvSelf - failed adding NodalLoad tagged "
                               << theLoad->getTag() << " into LP!\n";
                delete theLoad;
                return -3;
            }
        }
    }

    if (numElementalLoads > 0) {
        ID pairs(2 * numElementalLoads);
        if (channel.recvID(dbElementalLoads, sentGeoTag, pairs) < 0) {
            *consoleStream << "LoadPattern::recvSelf - channel failed to recv the EleLoad ID\n";
            return -2;
        }
        for (int i = 0; i < 2 * numElementalLoads; i += 2) {
            ElementalLoad *theLoad = broker.getNewElementalLoad(pairs(i));
            if (theLoad == nullptr) {
                *consoleStream << "LoadPattern::recv - cannot create ElementalLoad with classTag "
                               << pairs(i) << "\n";
                return -2;
            }
            theLoad->setDbTag(pairs(i + 1));
            if (theLoad->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "LoadPattern::recvSelf - Ele with dbTag " << pairs(i + 1)
                               << " failed in recvSelf\n";
                delete theLoad;
                return -2;
            }
            // An elemental load's messages carry no tag of its own, so every
            // received one would come back as tag 0 and only the first could
            // be filed. The database tag is unique on the channel; it stands
            // in as the tag.
            if (theLoad->getTag() == 0)
                theLoad->setTag(pairs(i + 1));
            if (!addElementalLoad(theLoad)) {
                *consoleStream << "LoadPattern::recvSelf - could not add Ele with tag "
                               << theLoad->getTag() << " into LP!\n";
                delete theLoad;
                return -3;
            }
        }
    }

    if (numSPs > 0) {
        ID pairs(2 * numSPs);
        if (channel.recvID(dbSPs, sentGeoTag, pairs) < 0) {
            *consoleStream << "LoadPattern::recvSelf - channel failed to recv the SP_Constraints "
                              "ID\n";
            return -2;
        }
        for (int i = 0; i < 2 * numSPs; i += 2) {
            SP_Constraint *theSP = broker.getNewSP(pairs(i));
            if (theSP == nullptr) {
                *consoleStream << "LoadPattern::recv - cannot create SP_Constraint with classTag "
                               << pairs(i) << "\n";
                return -2;
            }
            theSP->setDbTag(pairs(i + 1));
            if (theSP->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "LoadPattern::recvSelf - SP_Constraint with dbTag "
                               << pairs(i + 1) << " failed in recvSelf\n";
                delete theSP;
                return -2;
            }
            if (!addSP_Constraint(theSP)) {
                *consoleStream << "LoadPattern::recvSelf - could not add SP_Constraint with tag "
                               << theSP->getTag() << " into LP!\n";
                delete theSP;
                return -3;
            }
        }
    }

    geoTag = sentGeoTag;
    lastSentGeoTag = sentGeoTag;
    return 0;
}
