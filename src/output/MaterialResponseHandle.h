#ifndef TARVELIN_OUTPUT_MATERIALRESPONSEHANDLE_H
#define TARVELIN_OUTPUT_MATERIALRESPONSEHANDLE_H

// The response handle of a material (uniaxial, section or continuum). The
// material's class is only named here: a file that makes a handle knows
// Material already.

#include "output/ResponseHandle.h"

class Material;

typedef ObjectResponseHandle<Material> MaterialResponseHandle;

#endif
