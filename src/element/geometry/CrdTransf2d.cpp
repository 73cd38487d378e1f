/*
 * Passes the tag and class tag of plane transformations to the common base.
 */
#include "element/geometry/CrdTransf2d.h"

CrdTransf2d::CrdTransf2d(int tag, int classTag) : CrdTransf(tag, classTag) {}

CrdTransf2d::~CrdTransf2d() = default;
