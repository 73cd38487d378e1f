#ifndef TARVELIN_MATERIAL_SECTION_REINFLAYER_H
#define TARVELIN_MATERIAL_SECTION_REINFLAYER_H

// A row of reinforcing bars of one material and one bar area; each bar
// becomes one fiber.

class MessageStream;
class ReinfBar;

class ReinfLayer {
public:
    ReinfLayer(int materialID, int numReinfBars, double reinfBarArea)
        : nReinfBars(numReinfBars), matID(materialID), barDiam(0.0), area(reinfBarArea) {}
    virtual ~ReinfLayer() = default;

    virtual void setNumReinfBars(int numReinfBars) { nReinfBars = numReinfBars; }
    virtual void setMaterialID(int materialID) { matID = materialID; }
    // Also sets the bar area to pi d^2 / 4.
    virtual void setReinfBarDiameter(double reinfBarDiameter);
    virtual void setReinfBarArea(double reinfBarArea) { area = reinfBarArea; }

    virtual int getNumReinfBars() const { return nReinfBars; }
    virtual int getMaterialID() const { return matID; }
    virtual double getReinfBarDiameter() const { return barDiam; }
    virtual double getReinfBarArea() const { return area; }

    virtual ReinfLayer *getCopy() const = 0;
    // A new array of getNumReinfBars() bars (delete[] by the caller), or null
    // when the layer yields no bar.
    virtual ReinfBar *getReinfBars() const = 0;
    virtual void Print(MessageStream &s, int flag = 0) const = 0;

protected:
    int nReinfBars;
    int matID;
    double barDiam;
    double area;
};

#endif
