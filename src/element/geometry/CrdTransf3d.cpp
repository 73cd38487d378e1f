/*
 * Passes the tag and class tag of space transformations to the common base.
 */
#include "element/geometry/CrdTransf3d.h"

CrdTransf3d::CrdTransf3d(int tag, int classTag) : CrdTransf(tag, classTag) {}

CrdTransf3d::~CrdTransf3d() = default;
