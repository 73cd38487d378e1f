#ifndef TARVELIN_TESTS_MATERIAL_UNIAXIAL_MEMORYCHANNEL_H
#define TARVELIN_TESTS_MATERIAL_UNIAXIAL_MEMORYCHANNEL_H

// A channel that keeps Vector messages in memory, keyed by database tag and
// commit tag, so that a test can send an object and receive it into a blank
// one. It can be told to fail every operation.

#include <map>
#include <utility>
#include <vector>

#include "core/Vector.h"
#include "output/ObjectChannel.h"

class MemoryChannel : public ObjectChannel {
public:
    int isDatastore() override { return 1; }
    int newDbTag() override { return ++lastDbTag; }

    int sendObj(int, TransmittableObject &) override { return -1; }
    int recvObj(int, TransmittableObject &, FEM_ObjectBroker &) override { return -1; }

    int sendMatrix(int, int, const Matrix &) override { return -1; }
    int recvMatrix(int, int, Matrix &) override { return -1; }
    int sendID(int, int, const ID &) override { return -1; }
    int recvID(int, int, ID &) override { return -1; }

    int sendVector(int dbTag, int commitTag, const Vector &v) override {
        if (failing)
            return -3;
        std::vector<double> values(v.Size());
        for (int i = 0; i < v.Size(); i++)
            values[i] = v(i);
        vectors[{dbTag, commitTag}] = values;
        return 0;
    }

    int recvVector(int dbTag, int commitTag, Vector &v) override {
        if (failing)
            return -3;
        auto found = vectors.find({dbTag, commitTag});
        if (found == vectors.end() || static_cast<int>(found->second.size()) != v.Size())
            return -2;
        for (int i = 0; i < v.Size(); i++)
            v(i) = found->second[i];
        return 0;
    }

    // The message stored under the key, empty when there is none.
    std::vector<double> message(int dbTag, int commitTag) const {
        auto found = vectors.find({dbTag, commitTag});
        return found == vectors.end() ? std::vector<double>() : found->second;
    }

    bool failing = false;

private:
    int lastDbTag = 0;
    std::map<std::pair<int, int>, std::vector<double>> vectors;
};

#endif
