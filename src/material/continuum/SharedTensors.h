#ifndef TARVELIN_MATERIAL_CONTINUUM_SHAREDTENSORS_H
#define TARVELIN_MATERIAL_CONTINUUM_SHAREDTENSORS_H

// The tensors the elastic continuum materials hold that depend on nothing
// but their constants, shared between objects. Every point of every brick
// holds a copy of its material, and building the same elastic tangent
// through the tensor algebra for each of them, and keeping each, cost more
// than the rest of the model.
//
// A shared tensor is a tensor-library copy: it points to one record that
// the library counts. That is safe because the materials never write into
// a record in place; new constants (a restore, a new pressure) assign a new
// tensor, which leaves every other sharer as it was. One thread only.

#include <cstring>

#include "tensor/VKtensor.h"
#include "tensor/straintensor.h"
#include "tensor/stresstensor.h"

namespace shared_tensors {

// The last few tensors built from N constants by one build function, by
// the bits of the constants: the same constants give a tensor sharing the
// record built the first time; others build a new one, which takes the
// place of the oldest.
template <int N> class ConstantTensors {
public:
    template <class Build> VKtensor get(const double (&constants)[N], Build build) {
        for (Slot &slot : slots)
            if (slot.used && std::memcmp(slot.key, constants, sizeof(slot.key)) == 0)
                return slot.tensor;
        Slot &slot = slots[next];
        next = (next + 1) % numSlots;
        slot.tensor = build();
        std::memcpy(slot.key, constants, sizeof(slot.key));
        slot.used = true;
        return slot.tensor;
    }

private:
    static constexpr int numSlots = 8;
    struct Slot {
        double key[N] = {};
        VKtensor tensor{0, 0.0};
        bool used = false;
    };
    Slot slots[numSlots];
    int next = 0;
};

// Zero 3 x 3 tensors to start a strain or a stress from.
inline const straintensor &zeroStrain() {
    static const straintensor zero;
    return zero;
}

inline const stresstensor &zeroStress() {
    static const stresstensor zero(0.0);
    return zero;
}

} // namespace shared_tensors

#endif
