#ifndef TARVELIN_MATERIAL_SECTION_PATCH_H
#define TARVELIN_MATERIAL_SECTION_PATCH_H

// An area of one material in a fiber section, subdivided into cells that
// each become one fiber.

class Cell;
class MessageStream;

class Patch {
public:
    virtual ~Patch() = default;

    virtual void setMaterialID(int materialID) = 0;
    virtual int getMaterialID() const = 0;
    virtual int getNumCells() const = 0;
    // A new array of getNumCells() new cells, which the caller deletes (each
    // cell, then the array); null for an empty subdivision.
    virtual Cell **getCells() const = 0;
    virtual Patch *getCopy() const = 0;
    virtual void Print(MessageStream &s, int flag = 0) const = 0;
};

#endif
