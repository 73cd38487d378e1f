#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICCROSSANISOTROPIC_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICCROSSANISOTROPIC_H

// Transversely isotropic linear elastic material: the 1-2 plane is the plane
// of isotropy, direction 3 the axis. Defined by the horizontal and vertical
// moduli, the two Poisson's ratios and the shear modulus in vertical planes.
// Like the isotropic 3-D form it serves Vector and tensor elements with
// separate states; it has only its own three-dimensional form, so
// getCopy("ThreeDimensional") gives nothing.

#include "core/Vector.h"
#include "material/continuum/NDMaterial.h"

class ElasticCrossAnisotropic : public NDMaterial {
public:
    ElasticCrossAnisotropic(int tag, double Eh, double Ev, double nuhv, double nuhh, double Ghv,
                            double rho);
    ElasticCrossAnisotropic(); // blank, for the object broker
    ~ElasticCrossAnisotropic() override;

    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    // Increments count from the committed strain.
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    int setTrialStrain(const VKtensor &strain) override;
    int setTrialStrain(const VKtensor &strain, const VKtensor &rate) override;
    int setTrialStrainIncr(const VKtensor &increment) override;
    int setTrialStrainIncr(const VKtensor &increment, const VKtensor &rate) override;

    // Shared by every object of the class, valid until the next such call.
    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;
    const Vector &getStress() override;
    const Vector &getStrain() override;

    const VKtensor &getTangentTensor() override;
    stresstensor getStressTensor() override;
    straintensor getStrainTensor() override;
    straintensor getPlasticStrainTensor() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    NDMaterial *getCopy(const char *type) override;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    void Print(MessageStream &s, int flag = 0) override;
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    // The 6 x 6 elastic matrix of this object's constants, in the shared
    // scratch matrix.
    Matrix &elasticMatrix();

    Vector epsilon;
    Vector Cepsilon;
    stresstensor Stress;
    VKtensor Dt;
    straintensor Strain;
    double Eh, Ev, nuhv, nuhh, Ghv, rho;
};

#endif
