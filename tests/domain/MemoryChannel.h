/*
 * Lets tests run an object's sendSelf and recvSelf with no database behind them: sendObj and
 * recvObj pass the channel to the object, which calls back into the methods for matrices, vectors
 * and integer arrays. The sends flatten their data into a list of doubles and end in store; the
 * receives look the list up through fetch and copy it out. A receiver must have its final size
 * before the call, because that size is part of the key, so a wrong size is reported as a missing
 * message. Sending again under one key replaces the message but still adds to the count.
 */
#ifndef TARVELIN_TESTS_DOMAIN_MEMORYCHANNEL_H
#define TARVELIN_TESTS_DOMAIN_MEMORYCHANNEL_H

// An object channel that keeps its messages in memory, one per kind, size
// and (database tag, commit tag) key, as the file database does; it can fail
// on request and counts what it is sent.

#include <map>
#include <tuple>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/TransmittableObject.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

class MemoryChannel : public ObjectChannel {
public:
    explicit MemoryChannel(bool datastore = true) : datastore(datastore) {}

    int isDatastore() override { return datastore ? 1 : 0; }
    // Tags start at 1 and rise by one for each request, unless a test changes lastDbTag.
    int newDbTag() override { return ++lastDbTag; }

    int sendObj(int commitTag, TransmittableObject &object) override {
        return object.sendSelf(commitTag, *this);
    }
    int recvObj(int commitTag, TransmittableObject &object, FEM_ObjectBroker &broker) override {
        return object.recvSelf(commitTag, *this, broker);
    }

    int sendMatrix(int dbTag, int commitTag, const Matrix &m) override {
        std::vector<double> values;
        // Columns are walked in the outer loop, the order recvMatrix reads back. The key holds
        // only rows times columns, so a 2 x 3 and a 3 x 2 matrix under the same tags share one
        // entry.
        for (int j = 0; j < m.noCols(); j++)
            for (int i = 0; i < m.noRows(); i++)
                values.push_back(m(i, j));
        return store('M', dbTag, commitTag, values);
    }
    int recvMatrix(int dbTag, int commitTag, Matrix &m) override {
        const std::vector<double> *values = fetch('M', m.noRows() * m.noCols(), dbTag, commitTag);
        if (values == nullptr)
            return -1;
        std::size_t k = 0;
        for (int j = 0; j < m.noCols(); j++)
            for (int i = 0; i < m.noRows(); i++)
                m(i, j) = (*values)[k++];
        return 0;
    }
    int sendVector(int dbTag, int commitTag, const Vector &v) override {
        std::vector<double> values;
        for (int i = 0; i < v.Size(); i++)
            values.push_back(v(i));
        return store('V', dbTag, commitTag, values);
    }
    int recvVector(int dbTag, int commitTag, Vector &v) override {
        const std::vector<double> *values = fetch('V', v.Size(), dbTag, commitTag);
        if (values == nullptr)
            return -1;
        for (int i = 0; i < v.Size(); i++)
            v(i) = (*values)[static_cast<std::size_t>(i)];
        return 0;
    }
    int sendID(int dbTag, int commitTag, const ID &id) override {
        std::vector<double> values;
        for (int i = 0; i < id.Size(); i++)
            values.push_back(id(i));
        return store('I', dbTag, commitTag, values);
    }
    int recvID(int dbTag, int commitTag, ID &id) override {
        const std::vector<double> *values = fetch('I', id.Size(), dbTag, commitTag);
        if (values == nullptr)
            return -1;
        // Integers travel as doubles, which hold each 32-bit value exactly, so the cast loses
        // nothing.
        for (int i = 0; i < id.Size(); i++)
            id(i) = static_cast<int>((*values)[static_cast<std::size_t>(i)]);
        return 0;
    }

    // The number of messages sent of a kind ('I', 'V' or 'M') and size.
    int sends(char kind, int size) const {
        auto found = sendCounts.find({kind, size});
        return found == sendCounts.end() ? 0 : found->second;
    }
    int totalSends() const {
        int total = 0;
        for (const auto &entry : sendCounts)
            total += entry.second;
        return total;
    }

    // The message stored under a key, or null.
    const std::vector<double> *message(char kind, int size, int dbTag, int commitTag) const {
        return fetch(kind, size, dbTag, commitTag);
    }

    bool failSends = false;
    int lastDbTag = 0;

private:
    using Key = std::tuple<char, int, int, int>; // kind, size, dbTag, commitTag

    int store(char kind, int dbTag, int commitTag, const std::vector<double> &values) {
        // A refused send returns before anything is stored or counted, so earlier messages and
        // counts stay as they were.
        if (failSends)
            return -1;
        int size = static_cast<int>(values.size());
        messages[Key(kind, size, dbTag, commitTag)] = values;
        sendCounts[{kind, size}]++;
        return 0;
    }
    // The pointer leads into the map. It survives the adding of other keys, but a later send under
    // the same key changes the values it shows.
    const std::vector<double> *fetch(char kind, int size, int dbTag, int commitTag) const {
        auto found = messages.find(Key(kind, size, dbTag, commitTag));
        return found == messages.end() ? nullptr : &found->second;
    }

    bool datastore;
    std::map<Key, std::vector<double>> messages;
    std::map<std::pair<char, int>, int> sendCounts;
};

#endif
