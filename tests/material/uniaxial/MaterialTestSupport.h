#ifndef TARVELIN_TESTS_MATERIAL_UNIAXIAL_MATERIALTESTSUPPORT_H
#define TARVELIN_TESTS_MATERIAL_UNIAXIAL_MATERIALTESTSUPPORT_H

// Helpers of the uniaxial material tests: an in-memory channel that keeps
// messages by (kind, size, database tag, commit tag) like a datastore, a
// broker for the classes of this folder, and a few drivers.

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "core/ID.h"
#include "core/Vector.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

class UniaxialMaterial;

class MemoryChannel : public ObjectChannel {
public:
    int isDatastore() override { return 1; }
    int newDbTag() override { return ++lastDbTag; }

    int sendObj(int commitTag, TransmittableObject &object) override;
    int recvObj(int commitTag, TransmittableObject &object, FEM_ObjectBroker &broker) override;

    int sendMatrix(int dbTag, int commitTag, const Matrix &m) override;
    int recvMatrix(int dbTag, int commitTag, Matrix &m) override;
    int sendVector(int dbTag, int commitTag, const Vector &v) override;
    int recvVector(int dbTag, int commitTag, Vector &v) override;
    int sendID(int dbTag, int commitTag, const ID &id) override;
    int recvID(int dbTag, int commitTag, ID &id) override;

    // Make the n-th following send (1 = the next one) fail; 0 never.
    int failSendAfter = 0;
    int numMessages() const { return static_cast<int>(store.size()); }

private:
    bool failNow();
    using Key = std::tuple<int, int, int, int>; // kind, size, dbTag, commitTag
    std::map<Key, std::vector<double>> store;
    int lastDbTag = 0;
};

// Makes blank objects of the uniaxial classes of this folder by class tag.
class MaterialBroker : public FEM_ObjectBroker {
public:
    UniaxialMaterial *getNewUniaxialMaterial(int classTag) override;
};

// Sends the material under commit tag 1 and receives it into a blank object
// made by the broker from its class tag.
std::unique_ptr<UniaxialMaterial> roundTrip(UniaxialMaterial &material);

// Sets the trial strain and commits.
void strainAndCommit(UniaxialMaterial &material, double strain);

#endif
