#ifndef TARVELIN_OUTPUT_MATERIALRESPONSEHANDLE_H
#define TARVELIN_OUTPUT_MATERIALRESPONSEHANDLE_H

// The response handle of a material (uniaxial, section or continuum): each
// query asks the material to refill the record for the response ID it chose
// in setResponse. The handle does not own the material.

#include "material/uniaxial/Material.h"
#include "output/ResponseHandle.h"

class MaterialResponseHandle : public ResponseHandle {
public:
    MaterialResponseHandle(Material *material, int responseID, double value)
        : ResponseHandle(value), theMaterial(material), responseID(responseID) {}
    MaterialResponseHandle(Material *material, int responseID, const Vector &value)
        : ResponseHandle(value), theMaterial(material), responseID(responseID) {}
    MaterialResponseHandle(Material *material, int responseID, const Matrix &value)
        : ResponseHandle(value), theMaterial(material), responseID(responseID) {}

    int getResponse() override { return theMaterial->getResponse(responseID, info); }

private:
    Material *theMaterial;
    int responseID;
};

#endif
