#ifndef TARVELIN_MATERIAL_SECTION_CELL_H
#define TARVELIN_MATERIAL_SECTION_CELL_H

// One cell of a patch: a small area of one material that becomes one fiber
// at its centroid.

class MessageStream;
class Vector;

class Cell {
public:
    virtual ~Cell() = default;
    virtual double getArea() const = 0;
    virtual const Vector &getCentroidPosition() = 0;
    virtual void Print(MessageStream &s, int flag = 0) const = 0;
};

#endif
