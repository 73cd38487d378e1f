#ifndef TARVELIN_YIELDSURFACE_YS_SECTION2D01_H
#define TARVELIN_YIELDSURFACE_YS_SECTION2D01_H

// The yield-surface section with constant elastic stiffness EA and EI.
// Non-positive E, A or I are warned about and taken as 1.0.

#include "yieldsurface/YieldSurfaceSection2d.h"

class YS_Section2D01 : public YieldSurfaceSection2d {
public:
    YS_Section2D01(int tag, double E, double A, double I, YieldSurface_BC *ys, bool useKr = true);

    void Print(MessageStream &s, int flag = 0) override;
    const Matrix &getInitialTangent() override;
    SectionForceDeformation *getCopy() override;
    void getSectionStiffness(Matrix &K) override;

private:
    double E, A, I;
};

#endif
