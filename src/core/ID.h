#ifndef TARVELIN_CORE_ID_H
#define TARVELIN_CORE_ID_H

// A growable array of int: equation numbers, node and dof lists, connectivity.
// It owns its storage or views an array that belongs to somebody else; writing
// through operator[] past the end grows an owned copy, entries in between 0.

class MessageStream;

class ID {
public:
    ID();
    explicit ID(int size);
    ID(int size, int arraySize);
    ID(int *data, int size);
    ID(const ID &other);
    ~ID();

    // Becomes a view over data; owned storage is released first.
    int setData(int *data, int size);

    int Size() const { return size; }
    int Capacity() const { return arraySize; }

    // Index of the first entry equal to value, -1 when there is none.
    int getLocation(int value) const;

    // Unchecked access: the caller keeps 0 <= index < Size().
    int &operator()(int index) { return data[index]; }
    int operator()(int index) const { return data[index]; }

    // Access that grows the array when index is at or past the end.
    int &operator[](int index);

    ID &operator=(const ID &other);

    friend MessageStream &operator<<(MessageStream &s, const ID &id);

private:
    int size;
    int *data;
    int arraySize;
    int notOwned;
};

MessageStream &operator<<(MessageStream &s, const ID &id);

#endif
