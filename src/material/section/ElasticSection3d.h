#ifndef TARVELIN_MATERIAL_SECTION_ELASTICSECTION3D_H
#define TARVELIN_MATERIAL_SECTION_ELASTICSECTION3D_H

// The elastic section of spatial frames: (P, Mz, My, T) = (EA eps,
// EIz kappaZ, EIy kappaY, GJ twist). Non-positive properties are warned about
// and taken as 1.0. What it shares with the plane elastic section is in
// ElasticSectionBase.
//
// The resultant and one matrix for tangent, initial tangent and both
// flexibilities are shared by the whole class.

#include "material/section/ElasticSectionBase.h"

struct ElasticSection3dTraits {
    static constexpr const char *name = "ElasticSection3d";
    static constexpr int order = 4;
    static constexpr int codes[4] = {2, 1, 4, 6}; // P, Mz, My, T
    // E, A, Iz, Iy, G, J; the rigidities EA, EIz, EIy and GJ.
    static constexpr int numProperties = 6;
    static constexpr int rigidity[4][2] = {{0, 1}, {0, 2}, {0, 3}, {4, 5}};
};

extern template class ElasticSectionBase<ElasticSection3dTraits>;

class ElasticSection3d final : public ElasticSectionBase<ElasticSection3dTraits> {
public:
    ElasticSection3d(int tag, double E, double A, double Iz, double Iy, double G, double J);
    ElasticSection3d(); // a blank section for the object broker
    ~ElasticSection3d() override;

    void Print(MessageStream &s, int flag = 0) override;

    SectionForceDeformation *getCopy() override;

    double getE() const { return property[0]; }
    double getA() const { return property[1]; }
    double getIz() const { return property[2]; }
    double getIy() const { return property[3]; }
    double getG() const { return property[4]; }
    double getJ() const { return property[5]; }
};

#endif
