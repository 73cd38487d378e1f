#ifndef TARVELIN_DOMAIN_SOILSTRESSSOURCE_H
#define TARVELIN_DOMAIN_SOILSTRESSSOURCE_H

// What an element of soil tells the pile springs beside it: the trial
// stress of each of its integration points and, where the point's material
// carries one, its excess pore pressure. The liquefiable springs find the
// element in the Domain and ask it through this interface, so that they
// need not know the element or material classes.

class Vector;

class SoilStressSource {
public:
    virtual ~SoilStressSource() = default;

    virtual int getNumSoilPoints() = 0;
    // The trial stress (xx, yy, xy for a plane element) of point i.
    virtual const Vector &getSoilPointStress(int i) = 0;
    // True, with the trial excess pore pressure (negative in compression),
    // when the material of point i carries one.
    virtual bool getSoilPointExcessPressure(int i, double &pressure) = 0;
};

#endif
