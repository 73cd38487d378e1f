#ifndef TARVELIN_MATERIAL_UNIAXIAL_COMBINATIONMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_COMBINATIONMATERIAL_H

// Base of the materials that combine owned copies of other uniaxial materials
// (in parallel or in series). It keeps the components, answers the recorder
// words that reach them, and carries their class and database tags through a
// save; how the components combine, and how a save or restore that fails is
// reported, are the combination's own.

#include <vector>

#include "core/Vector.h"
#include "material/uniaxial/UniaxialMaterial.h"

class CombinationMaterial : public UniaxialMaterial {
public:
    ~CombinationMaterial() override;

    // The components are owned: copies are made with getCopy, never by the
    // compiler (which would delete the components twice).
    CombinationMaterial(const CombinationMaterial &) = delete;
    CombinationMaterial &operator=(const CombinationMaterial &) = delete;

    // Besides the uniaxial words: the combination's word for the Vector of
    // one value per component, and "material k" / "component k" followed by
    // a word of component k (from 1).
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;

protected:
    // componentsWord names the Vector of one value per component.
    CombinationMaterial(int tag, int classTag, const char *componentsWord);

    // The response ID of that Vector; 1 to 4 are those of every uniaxial
    // material.
    static const int componentsResponseID = 5;

    int numComponents() const { return static_cast<int>(components.size()); }
    void deleteComponents();

    // The response work area, sized to the components when there are any.
    Vector &componentValues();

    // The class tags of the components, then their database tags; a
    // component without a database tag takes a new one from the channel
    // first.
    ID componentTags(ObjectChannel &channel);

    // Makes component i a blank of the class when it is missing or of
    // another class, the old one deleted; false when the broker makes none
    // (the entry is then null).
    bool makeComponentOfClass(int i, int classTag, FEM_ObjectBroker &broker);

    std::vector<UniaxialMaterial *> components; // owned

private:
    const char *componentsWord;
    Vector values;
};

#endif
