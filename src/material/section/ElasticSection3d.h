#ifndef TARVELIN_MATERIAL_SECTION_ELASTICSECTION3D_H
#define TARVELIN_MATERIAL_SECTION_ELASTICSECTION3D_H

// The elastic section of spatial frames: (P, Mz, My, T) = (EA eps,
// EIz kappaZ, EIy kappaY, GJ twist). Non-positive properties are warned about
// and taken as 1.0.
//
// The resultant and one matrix for tangent, initial tangent and both
// flexibilities are shared by the whole class.

#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"

class ElasticSection3d : public SectionForceDeformation {
public:
    ElasticSection3d(int tag, double E, double A, double Iz, double Iy, double G, double J);
    ElasticSection3d(); // a blank section for the object broker
    ~ElasticSection3d() override;

    void Print(MessageStream &s, int flag = 0) override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override;
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;
    const Matrix &getSectionFlexibility() override;
    const Matrix &getInitialFlexibility() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    SectionForceDeformation *getCopy() override;
    const ID &getType() override;
    int getOrder() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getE() const { return E; }
    double getA() const { return A; }
    double getIz() const { return Iz; }
    double getIy() const { return Iy; }
    double getG() const { return G; }
    double getJ() const { return J; }

private:
    double E, A, Iz, Iy, G, J;
    Vector e;
    Vector eCommit;
};

#endif
