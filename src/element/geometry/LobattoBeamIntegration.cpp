/*
 * Fills a beam's section positions and weights from the Gauss-Lobatto tables, with no state of its
 * own.
 */
#include "element/geometry/LobattoBeamIntegration.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "element/geometry/GaussLobattoQuadRule1d01.h"

namespace {

// A null table gives n zeros, so the output array is always written in full; into must have room
// for n values.
void copyOrZero(const double *table, int n, double *into) {
    for (int i = 0; i < n; i++)
        into[i] = table != nullptr ? table[i] : 0.0;
}

} // namespace

LobattoBeamIntegration::LobattoBeamIntegration()
    : BeamIntegration(classTags::beamIntegration::LobattoBeamIntegration) {}

LobattoBeamIntegration::~LobattoBeamIntegration() = default;

// The member length is ignored: table positions are passed on unscaled.
void LobattoBeamIntegration::getSectionLocations(int numSections, double, double *xi) {
    copyOrZero(GaussLobattoQuadRule1d01::tablePoints(numSections), numSections, xi);
}

void LobattoBeamIntegration::getSectionWeights(int numSections, double, double *wt) {
    copyOrZero(GaussLobattoQuadRule1d01::tableWeights(numSections), numSections, wt);
}

BeamIntegration *LobattoBeamIntegration::getCopy() {
    return new LobattoBeamIntegration();
}

// With no data to transfer, sending and receiving succeed without touching the channel.
int LobattoBeamIntegration::sendSelf(int, ObjectChannel &) {
    return 0;
}

int LobattoBeamIntegration::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

void LobattoBeamIntegration::Print(MessageStream &s, int) {
    s << "Lobatto\n";
}
