#ifndef TARVELIN_MATERIAL_UNIAXIAL_MATERIALRESPONSEHANDLE_H
#define TARVELIN_MATERIAL_UNIAXIAL_MATERIALRESPONSEHANDLE_H

// The response handle of a material (uniaxial, section or continuum). The
// material's class is only named here: a file that makes a handle knows
// Material already.

#include "domain/ResponseHandle.h"

class Material;

typedef ObjectResponseHandle<Material> MaterialResponseHandle;

#endif
