/*
 * Lets material tests send an object through memory and read it back into a second one. Sent data
 * are kept as doubles in one store, under a key of kind, element count, database tag and commit
 * tag, and a receive finds them only if all four agree. roundTrip joins the pieces: the material
 * writes itself into the channel, the broker makes a blank for its class tag, and the blank reads
 * the entries back.
 */
#include "material/uniaxial/MaterialTestSupport.h"

#include "core/Matrix.h"
#include "core/TransmittableObject.h"
#include "material/uniaxial/CableMaterial.h"
#include "material/uniaxial/Concrete01.h"
#include "material/uniaxial/ENTMaterial.h"
#include "material/uniaxial/EPPGapMaterial.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/ElasticPPMaterial.h"
#include "material/uniaxial/HardeningMaterial.h"
#include "material/uniaxial/HystereticMaterial.h"
#include "material/uniaxial/MinMaxMaterial.h"
#include "material/uniaxial/ParallelMaterial.h"
#include "material/uniaxial/PathIndependentMaterial.h"
#include "material/uniaxial/SeriesMaterial.h"
#include "material/uniaxial/Steel01.h"
#include "material/uniaxial/TorvaneMaterial.h"
#include "material/uniaxial/ViscousMaterial.h"

bool MemoryChannel::failNow() {
    // A countdown to a single failed send: with failSendAfter at 2 the first send passes and the
    // second fails. The counter then rests at 0, which switches failures off, so later sends
    // succeed again.
    if (failSendAfter <= 0)
        return false;
    return --failSendAfter == 0;
}

int MemoryChannel::sendObj(int commitTag, TransmittableObject &object) {
    return object.sendSelf(commitTag, *this);
}

int MemoryChannel::recvObj(int commitTag, TransmittableObject &object, FEM_ObjectBroker &broker) {
    return object.recvSelf(commitTag, *this, broker);
}

int MemoryChannel::sendMatrix(int dbTag, int commitTag, const Matrix &m) {
    if (failNow())
        return -1;
    int n = m.noRows() * m.noCols();
    std::vector<double> values;
    // Column by column, the order recvMatrix reads in. The key holds only the product n, so the
    // receiving matrix must already have the sender's shape.
    for (int j = 0; j < m.noCols(); j++)
        for (int i = 0; i < m.noRows(); i++)
            values.push_back(m(i, j));
    store[Key(2, n, dbTag, commitTag)] = values;
    return 0;
}

int MemoryChannel::recvMatrix(int dbTag, int commitTag, Matrix &m) {
    int n = m.noRows() * m.noCols();
    auto found = store.find(Key(2, n, dbTag, commitTag));
    if (found == store.end())
        return -1;
    int k = 0;
    for (int j = 0; j < m.noCols(); j++)
        for (int i = 0; i < m.noRows(); i++)
            m(i, j) = found->second[k++];
    return 0;
}

int MemoryChannel::sendVector(int dbTag, int commitTag, const Vector &v) {
    if (failNow())
        return -1;
    std::vector<double> values;
    for (int i = 0; i < v.Size(); i++)
        values.push_back(v(i));
    store[Key(1, v.Size(), dbTag, commitTag)] = values;
    return 0;
}

int MemoryChannel::recvVector(int dbTag, int commitTag, Vector &v) {
    // The receiver's own size is part of the key, so a vector of another length gets -1 and stays
    // untouched.
    auto found = store.find(Key(1, v.Size(), dbTag, commitTag));
    if (found == store.end())
        return -1;
    for (int i = 0; i < v.Size(); i++)
        v(i) = found->second[i];
    return 0;
}

int MemoryChannel::sendID(int dbTag, int commitTag, const ID &id) {
    if (failNow())
        return -1;
    std::vector<double> values;
    for (int i = 0; i < id.Size(); i++)
        values.push_back(id(i));
    // Kind 0 keeps these integers apart from a vector of equal length under the same tags, which
    // has kind 1.
    store[Key(0, id.Size(), dbTag, commitTag)] = values;
    return 0;
}

int MemoryChannel::recvID(int dbTag, int commitTag, ID &id) {
    auto found = store.find(Key(0, id.Size(), dbTag, commitTag));
    if (found == store.end())
        return -1;
    for (int i = 0; i < id.Size(); i++)
        id(i) = static_cast<int>(found->second[i]);
    return 0;
}

UniaxialMaterial *MaterialBroker::getNewUniaxialMaterial(int classTag) {
    switch (classTag) {
    case 1:
        return new ElasticMaterial();
    case 2:
        return new ElasticPPMaterial();
    case 3:
        return new ParallelMaterial();
    case 4:
        return new Concrete01();
    case 5:
        return new Steel01();
    case 6:
        return new HardeningMaterial();
    case 7:
        return new HystereticMaterial();
    case 8:
        return new EPPGapMaterial();
    case 9:
        return new ViscousMaterial();
    case 11:
        return new PathIndependentMaterial();
    case 12:
        return new SeriesMaterial();
    case 13:
        return new CableMaterial();
    case 14:
        return new ENTMaterial();
    case 16:
        return new MinMaxMaterial();
    default:
        // Tags without a case end up here, 10 and 15 included; roundTrip checks the result for
        // null.
        return TorvaneMaterial::newBlank(classTag);
    }
}

std::unique_ptr<UniaxialMaterial> roundTrip(UniaxialMaterial &material) {
    MemoryChannel channel;
    MaterialBroker broker;
    // The tag is part of the key, so it must be set before sending; a new one stays on the
    // material afterwards.
    if (material.getDbTag() == 0)
        material.setDbTag(channel.newDbTag());
    if (material.sendSelf(1, channel) < 0)
        return nullptr;
    std::unique_ptr<UniaxialMaterial> blank(broker.getNewUniaxialMaterial(material.getClassTag()));
    if (!blank)
        return nullptr;
    // Entries are looked up by tag, so the blank takes the sender's before receiving.
    blank->setDbTag(material.getDbTag());
    if (blank->recvSelf(1, channel, broker) < 0)
        return nullptr;
    return blank;
}

void strainAndCommit(UniaxialMaterial &material, double strain) {
    // The commit turns this trial into history, so the next call starts from this strain.
    material.setTrialStrain(strain, 0.0);
    material.commitState();
}
