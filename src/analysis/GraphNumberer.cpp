/*
 * Passes the class tag to TransmittableObject; the numbering is left to subclasses.
 */
#include "analysis/GraphNumberer.h"

GraphNumberer::GraphNumberer(int classTag) : TransmittableObject(classTag) {}

GraphNumberer::~GraphNumberer() = default;
