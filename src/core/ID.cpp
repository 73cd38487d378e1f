#include "core/ID.h"

#include <cstdlib>
#include <new>

#include "core/MessageStream.h"

namespace {

// Zero-filled int storage; null when it cannot be had (negative counts
// included, which operator new[] would otherwise throw on).
int *newZeroedInts(int n) {
    if (n < 0)
        return nullptr;
    return new (std::nothrow) int[n]();
}

// Where operator[] points when an ID cannot grow: the write goes nowhere and
// the ID stays as it was.
int spareEntry = 0;

} // namespace

ID::ID() : size(0), data(nullptr), arraySize(0), notOwned(0) {}

ID::ID(int theSize) : size(theSize), data(nullptr), arraySize(theSize), notOwned(0) {
    if (theSize != 0) {
        data = newZeroedInts(theSize);
        if (data == nullptr) {
            *consoleStream << "ID::ID(int): ran out of memory with size " << theSize << "\n";
            exit(-1);
        }
    }
}

ID::ID(int theSize, int theArraySize)
    : size(theSize), data(nullptr), arraySize(theArraySize), notOwned(0) {
    // An owned array never holds fewer entries than are in use.
    if (arraySize < size)
        arraySize = size;
    if (arraySize != 0 || size < 0) {
        data = size < 0 ? nullptr : newZeroedInts(arraySize);
        if (data == nullptr) {
            *consoleStream << "ID::ID(int, int): ran out of memory with arraySize: " << theArraySize
                           << "\n";
            exit(-1);
        }
    }
}

ID::ID(int *theData, int theSize) : size(theSize), data(theData), arraySize(theSize), notOwned(1) {
    if (theData == nullptr) {
        // No array given: an empty ID with room for theSize entries.
        size = 0;
        notOwned = 0;
        if (theSize != 0) {
            data = newZeroedInts(theSize);
            if (data == nullptr) {
                *consoleStream << "ID::ID(int, int): ran out of memory with arraySize " << theSize
                               << "\n";
                exit(-1);
            }
        }
    }
}

ID::ID(const ID &other) : size(other.size), data(nullptr), arraySize(other.arraySize), notOwned(0) {
    if (arraySize != 0) {
        data = newZeroedInts(arraySize);
        if (data == nullptr) {
            *consoleStream << "ID::ID(ID): ran out of memory with arraySize " << arraySize << "\n";
            exit(-1);
        }
        for (int i = 0; i < size; i++)
            data[i] = other.data[i];
    }
}

ID::~ID() {
    if (data != nullptr && notOwned == 0)
        delete[] data;
}

int ID::setData(int *newData, int newSize) {
    if (data != nullptr && notOwned == 0)
        delete[] data;
    size = newSize;
    arraySize = newSize;
    data = newData;
    notOwned = 1;
    if (newSize <= 0) {
        *consoleStream << "ID::ID(int *, size) - size " << newSize << " specified <= 0\n";
        size = 0;
        arraySize = 0;
    }
    return 0;
}

int ID::getLocation(int value) const {
    for (int i = 0; i < size; i++)
        if (data[i] == value)
            return i;
    return -1;
}

int &ID::operator[](int index) {
    if (index < size) {
        if (index < 0) {
            // Nothing sensible lives before the first entry; keep the ID intact.
            *consoleStream << "ID::[]): negative index " << index << "\n";
            return spareEntry;
        }
        return data[index];
    }

    if (index < arraySize) {
        // The entries up to and including index become 0 so that a read of a
        // new entry gives 0 whether or not the array had to grow.
        for (int i = size; i <= index; i++)
            data[i] = 0;
        size = index + 1;
        return data[index];
    }

    long long doubled = 2LL * arraySize;
    int newArraySize = doubled > index + 1 && doubled <= 0x7fffffff ? int(doubled) : index + 1;
    int *newData = newZeroedInts(newArraySize);
    if (newData == nullptr) {
        *consoleStream << "ID::[]): ran out of memory with arraySize " << arraySize << "\n";
        return spareEntry;
    }
    for (int i = 0; i < size; i++)
        newData[i] = data[i];
    if (data != nullptr && notOwned == 0)
        delete[] data;
    data = newData;
    notOwned = 0;
    size = index + 1;
    arraySize = newArraySize;
    return data[index];
}

ID &ID::operator=(const ID &other) {
    if (this == &other)
        return *this;

    if (size != other.size && other.size > arraySize) {
        arraySize = other.size;
        if (data != nullptr && notOwned == 0)
            delete[] data;
        notOwned = 0;
        data = newZeroedInts(arraySize);
        if (data == nullptr) {
            *consoleStream << "WARNING ID::=(ID) - ran out of memory "
                           << "for new array of size" << arraySize << "\n";
            size = 0;
            arraySize = 0;
            return *this;
        }
    }

    size = other.size;
    for (int i = 0; i < size; i++)
        data[i] = other.data[i];
    return *this;
}

MessageStream &operator<<(MessageStream &s, const ID &id) {
    for (int i = 0; i < id.size; i++)
        s << id.data[i] << " ";
    return s << "\n";
}
