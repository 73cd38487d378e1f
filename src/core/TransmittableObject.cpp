/*
 * Takes the class tag at construction; only the database tag has a setter.
 */
#include "core/TransmittableObject.h"

TransmittableObject::TransmittableObject(int classTag) : classTag(classTag), dbTag(0) {}

TransmittableObject::~TransmittableObject() = default;
