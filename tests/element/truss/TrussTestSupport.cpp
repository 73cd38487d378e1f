/*
 * Turns class tag 1 or 5 into a new blank material and answers other tags with null.
 */
#include "TrussTestSupport.h"

#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

UniaxialMaterial *TrussBroker::getNewUniaxialMaterial(int classTag) {
    switch (classTag) {
    case 1:
        return new ElasticMaterial();
    case 5:
        return new Steel01();
    default:
        return nullptr;
    }
}
