#ifndef TARVELIN_MATERIAL_SECTION_REINFBAR_H
#define TARVELIN_MATERIAL_SECTION_REINFBAR_H

// One reinforcing bar of a layer: where it lies and how much area it has.
// Layers fill only the area and the position.

#include "core/Vector.h"

class MessageStream;

class ReinfBar {
public:
    ReinfBar() : matID(0), diameter(0.0), area(0.0), position(2) {}
    virtual ~ReinfBar() = default;

    void setMaterialID(int materialID) { matID = materialID; }
    void setDiameter(double d) { diameter = d; }
    void setArea(double a) { area = a; }
    void setPosition(const Vector &p) { position = p; }

    int getMaterialID() const { return matID; }
    double getDiameter() const { return diameter; }
    double getArea() const { return area; }
    const Vector &getPosition() const { return position; }

    virtual void Print(MessageStream &s, int flag = 0) const;

private:
    int matID;
    double diameter;
    double area;
    Vector position;
};

#endif
