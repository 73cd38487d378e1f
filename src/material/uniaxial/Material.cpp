/*
 * Default answers for a material that offers no named variables, parameters or responses: lookups
 * and updates return -1, setResponse returns null, and the value and Information arguments stay
 * untouched.
 */
#include "material/uniaxial/Material.h"

Material::Material(int tag, int classTag) : TaggedObject(tag), TransmittableObject(classTag) {}

Material::~Material() = default;

int Material::getVariableID(const char *) {
    return -1;
}

int Material::getVariableValue(int, double &) {
    return -1;
}

int Material::setParameter(const char **, int, Information &) {
    return -1;
}

int Material::updateParameter(int, Information &) {
    return -1;
}

ResponseHandle *Material::setResponse(const char **, int, Information &) {
    return nullptr;
}

int Material::getResponse(int, Information &) {
    return -1;
}

void Material::update() {}
