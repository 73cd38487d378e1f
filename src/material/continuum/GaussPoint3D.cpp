/*
 * Ties the position and weights of one integration point to its own material copy. Each material
 * call is forwarded to that copy after a null check, so a point without a material can be queried
 * like the others, though state changes on it report failure.
 */
#include "material/continuum/GaussPoint3D.h"

#include <cstdio>

#include "core/MessageStream.h"
#include "material/continuum/NDMaterial.h"

// The given material stays with the caller; the point works on a duplicate, so its history is
// separate from that of other points.
GaussPoint3D::GaussPoint3D(short r, short s, short t, double rCoord, double sCoord, double tCoord,
                           double rWeight, double sWeight, double tWeight, NDMaterial *mat)
    : rIndex(r), sIndex(s), tIndex(t), rCoord(rCoord), sCoord(sCoord), tCoord(tCoord),
      rWeight(rWeight), sWeight(sWeight), tWeight(tWeight),
      material(mat != nullptr ? mat->getCopy() : nullptr) {}

GaussPoint3D::~GaussPoint3D() {
    delete material;
}

const char *GaussPoint3D::getMaterialType() const {
    return material != nullptr ? material->getType() : "";
}

int GaussPoint3D::getMaterialTag() const {
    return material != nullptr ? material->getTag() : 0;
}

stresstensor GaussPoint3D::getStressTensor() const {
    return material != nullptr ? material->getStressTensor() : stresstensor(0.0);
}

straintensor GaussPoint3D::getStrainTensor() const {
    return material != nullptr ? material->getStrainTensor() : straintensor();
}

straintensor GaussPoint3D::getPlasticStrainTensor() const {
    return material != nullptr ? material->getPlasticStrainTensor() : straintensor();
}

double GaussPoint3D::getPsi() const {
    return material != nullptr ? material->getPsi() : 0.0;
}

// Without a material there is no state to commit and the result is -1, as with both reverts below,
// so a caller summing these codes sees a failure.
int GaussPoint3D::commitState() {
    return material != nullptr ? material->commitState() : -1;
}

int GaussPoint3D::revertToLastCommit() {
    return material != nullptr ? material->revertToLastCommit() : -1;
}

int GaussPoint3D::revertToStart() {
    return material != nullptr ? material->revertToStart() : -1;
}

void GaussPoint3D::report(const char *msg) const {
    if (msg != nullptr)
        *consoleStream << msg;
    std::printf("\n\t---Gauss point #r %d #s %d  #t %d \n", rIndex, sIndex, tIndex);
    std::printf("\tr->%.8e   s->%.8e   t->%.8e  \n", rCoord, sCoord, tCoord);
    std::printf("\tr_weight->%.8e   s_weight->%.8e   t_weight->%.8e  \n", rWeight, sWeight,
                tWeight);
    // The lines above sit in the buffer of standard output; flushing writes them out before the
    // material prints through the other stream.
    std::fflush(stdout);
    if (material != nullptr)
        material->Print(*consoleStream, 0);
    else
        *consoleStream << "Empty Material Model\n";
}
