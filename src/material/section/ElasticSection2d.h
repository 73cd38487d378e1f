#ifndef TARVELIN_MATERIAL_SECTION_ELASTICSECTION2D_H
#define TARVELIN_MATERIAL_SECTION_ELASTICSECTION2D_H

// The elastic section of plane frames: P = EA * eps and Mz = EI * kappa.
// Non-positive properties are warned about and taken as 1.0. What it shares
// with the spatial elastic section is in ElasticSectionBase.
//
// The resultant and one matrix for tangent, initial tangent and both
// flexibilities are shared by the whole class: asking for the flexibility
// overwrites a tangent obtained before, and the reverse.

#include "material/section/ElasticSectionBase.h"

struct ElasticSection2dTraits {
    static constexpr const char *name = "ElasticSection2d";
    static constexpr int order = 2;
    static constexpr int codes[2] = {2, 1}; // P, Mz
    // E, A, I; the rigidities EA and EI.
    static constexpr int numProperties = 3;
    static constexpr int rigidity[2][2] = {{0, 1}, {0, 2}};
};

extern template class ElasticSectionBase<ElasticSection2dTraits>;

class ElasticSection2d final : public ElasticSectionBase<ElasticSection2dTraits> {
public:
    ElasticSection2d(int tag, double E, double A, double I);
    ElasticSection2d(); // a blank section for the object broker
    ~ElasticSection2d() override;

    void Print(MessageStream &s, int flag = 0) override;

    SectionForceDeformation *getCopy() override;

    double getE() const { return property[0]; }
    double getA() const { return property[1]; }
    double getI() const { return property[2]; }
};

#endif
