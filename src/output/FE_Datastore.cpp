/*
 * Moves model state through an object channel by letting each object send or receive itself, with
 * the Domain as the starting point in commitState() and restoreState(). Results of these calls go
 * back to the caller unchanged, and a negative one from the Domain is also reported on the
 * console.
 */
#include "output/FE_Datastore.h"

#include "core/MessageStream.h"
#include "core/TransmittableObject.h"
#include "domain/Domain.h"

// Only the addresses are kept and nothing is deleted here, so the Domain and the broker must
// outlive the datastore.
FE_Datastore::FE_Datastore(Domain &domain, FEM_ObjectBroker &broker)
    : theDomain(&domain), theBroker(&broker) {}

FE_Datastore::~FE_Datastore() = default;

int FE_Datastore::isDatastore() {
    return 1;
}

int FE_Datastore::sendObj(int commitTag, TransmittableObject &object) {
    return object.sendSelf(commitTag, *this);
}

int FE_Datastore::recvObj(int commitTag, TransmittableObject &object, FEM_ObjectBroker &broker) {
    return object.recvSelf(commitTag, *this, broker);
}

int FE_Datastore::commitState(int commitTag) {
    if (theDomain == nullptr)
        return 0;
    int result = theDomain->sendSelf(commitTag, *this);
    if (result < 0)
        *consoleStream << "FE_Datastore::commitState - domain failed to sendSelf\n";
    return result;
}

int FE_Datastore::restoreState(int commitTag) {
    if (theDomain == nullptr)
        return 0;
    // The broker goes along so that the receiving side can make blank objects from class tags
    // before filling them.
    int result = theDomain->recvSelf(commitTag, *this, *theBroker);
    if (result < 0)
        *consoleStream << "FE_Datastore::restoreState - domain failed to recvSelf\n";
    return result;
}

int FE_Datastore::createTable(const char *, int, char *[]) {
    *consoleStream << "FE_Datastore::createTable - not yet implemented\n";
    return -1;
}

int FE_Datastore::insertData(const char *, char *[], int, const Vector &) {
    *consoleStream << "FE_Datastore::insertData - not yet implemented\n";
    return -1;
}

int FE_Datastore::getData(const char *, char *[], int, Vector &) {
    *consoleStream << "FE_Datastore::getData - not yet implemented\n";
    return -1;
}

FEM_ObjectBroker &FE_Datastore::getObjectBroker() {
    return *theBroker;
}
