#ifndef TARVELIN_MATERIAL_UNIAXIAL_MATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_MATERIAL_H

// Common base of every constitutive object: uniaxial, section and continuum
// models. Besides the tag and the persistence protocol it carries the way
// recorders, the reliability layer and the model-building commands reach any
// material: parameters by name, responses by word, and named state variables.

#include "core/TaggedObject.h"
#include "core/TransmittableObject.h"

class Information;
class ResponseHandle;

class Material : public TaggedObject, public TransmittableObject {
public:
    Material(int tag, int classTag);
    ~Material() override;

    // The number of a named state variable, -1 when the model has none by
    // that name; getVariableValue writes its value (-1 and untouched when
    // unknown).
    virtual int getVariableID(const char *variable);
    virtual int getVariableValue(int variableID, double &value);

    // A parameter is recognised by its name in argv[0]; on success the
    // Information is typed double and the parameter's positive ID returned.
    // updateParameter takes the new value from the Information's double.
    virtual int setParameter(const char **argv, int argc, Information &info);
    virtual int updateParameter(int parameterID, Information &info);

    // A handle for a response word (owned by the caller), or none.
    // getResponse refills the Information for the ID the handle was made with.
    virtual ResponseHandle *setResponse(const char **argv, int argc, Information &info);
    virtual int getResponse(int responseID, Information &info);

    // A hook no model overrides.
    virtual void update();
};

#endif
