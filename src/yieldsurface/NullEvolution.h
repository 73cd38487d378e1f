#ifndef TARVELIN_YIELDSURFACE_NULLEVOLUTION_H
#define TARVELIN_YIELDSURFACE_NULLEVOLUTION_H

// The rule that never changes its surface: it may scale it by fixed
// factors, one per axis (1, 2 or 3 axes), but neither moves nor hardens it.

#include "yieldsurface/YS_Evolution.h"

class NullEvolution : public YS_Evolution {
public:
    NullEvolution(int tag, double isox);
    NullEvolution(int tag, double isox, double isoy);
    NullEvolution(int tag, double isox, double isoy, double isoz);

    int revertToLastCommit() override;
    YS_Evolution *getCopy() override;
    int displaySelf(Renderer &theViewer, int displayMode, float factor) override;
    int evolveSurface(YieldSurface_BC *theYS, double magPlasticDefo, Vector &G, Vector &F_Surface,
                      int flag) override;
    const Vector &getEquiPlasticStiffness() override;
    double getTrialPlasticStrains(int dof) override;
    double getCommitPlasticStrains(int dof) override;

private:
    void setFactors(const double *factors);
};

#endif
