#ifndef TARVELIN_YIELDSURFACE_YS_SECTION2D02_H
#define TARVELIN_YIELDSURFACE_YS_SECTION2D02_H

// The yield-surface section whose bending stiffness degrades with the
// largest plastic rotation reached: EI times 1 - peak / maxPlstkRot, never
// below 0.02 of it. A non-positive maxPlstkRot means no degradation.

#include "yieldsurface/YieldSurfaceSection2d.h"

class YS_Section2D02 : public YieldSurfaceSection2d {
public:
    YS_Section2D02(int tag, double E, double A, double I, double maxPlstkRot, YieldSurface_BC *ys,
                   bool useKr = true);

    void Print(MessageStream &s, int flag = 0) override;
    const Matrix &getInitialTangent() override;
    SectionForceDeformation *getCopy() override;
    void getSectionStiffness(Matrix &K) override;
    int commitState() override;
    int revertToStart() override;

    double getDegradationFactor() const { return degradationFactor; }

private:
    double E, A, I;
    double maxPlstkRot;
    double peakPlasticRotation;
    double degradationFactor;
};

#endif
