#ifndef TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_INELASTICYS2DGNL_H
#define TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_INELASTICYS2DGNL_H

// The base of the plane beam-columns with plasticity lumped at their ends:
// each end owns a copy of a force-space yield surface in the plane of its
// axial force and moment (x = moment, y = axial force with compression
// positive). Inside both surfaces the member is elastic; a trial force that
// leaves a surface is returned to it, the surface evolves, the stiffness
// becomes elasto-plastic, and the end axial forces are balanced by the
// force-balance algorithm given at construction (1 average, 2 smaller,
// 3 larger; any other value averages). The state is determined in update,
// from the committed state; the geometry moves only at commits.
//
// A state determination that a surface could not complete (an
// interpolation that did not converge), or whose end axial forces cannot be
// balanced, answers -1; so does a commit with a force outside a surface.
// Warnings that would repeat at every iteration come once per step.

#include "element/updatedlagrangian/UpdatedLagrangianBeam2D.h"

class YieldSurface_BC;

class InelasticYS2DGNL : public UpdatedLagrangianBeam2D {
public:
    InelasticYS2DGNL(int tag, int nodeI, int nodeJ, YieldSurface_BC *ys1, YieldSurface_BC *ys2,
                     int rfalgo, bool linear, double rho);
    ~InelasticYS2DGNL() override;

    void Print(MessageStream &s, int flag = 0) override;
    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    const Vector &getResistingForce() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    void formLocalMass(Matrix &M) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The display mode of the "ysVisual" response: the two end surfaces.
    static const int ysVisualMode = 2745;

    bool isEnd1Plastic() const { return end1Plastic; }
    bool isEnd2Plastic() const { return end2Plastic; }
    YieldSurface_BC *getSurface(int end) { return end == 1 ? ys1 : ys2; }

    // The end axial forces made equal in size, each keeping its sign (1
    // average, 2 the smaller, 3 the larger), the plastic ends returned to
    // their surfaces, and the shears from moment equilibrium.
    void forceBalance(Vector &force, int algo);

protected:
    int predictor(Vector &trial);
    void checkEndStatus(bool &end1Drifts, bool &end2Drifts, Vector &force);
    void plastifyOneEnd(int end, YieldSurface_BC *ys, Vector &trial, Matrix &K, Vector &result);
    void plastifyBothEnds(Vector &trial, Matrix &K, Vector &result);
    void splitIncrement(int eShoot, YieldSurface_BC *ysShoot, YieldSurface_BC *ysDrift,
                        Vector &trial, Matrix &K, Vector &result);
    void splitFirstPart(YieldSurface_BC *ys, const Vector &Ft, const Vector &Fs, Matrix &K);
    void splitSecondPart(const Vector &Ft, const Vector &Fs, Matrix &K);
    void checkAxialBalance();
    // The algorithm the user chose, or averaging.
    int balanceAlgorithm() const;
    // The local stiffness of the yield-surface beams from an axial stiffness
    // ka and a bending stiffness [k11 k12; k12 k22] in the end rotations.
    void fillLocalStiffness(Matrix &K, double ka, double k11, double k12, double k22) const;

    YieldSurface_BC *ys1;
    YieldSurface_BC *ys2;
    bool end1Plastic, end2Plastic;
    bool end1Yielded, end2Yielded;
    bool splitDone;
    Matrix currentStiffness;
    int rfalgo;
    bool initialised;

private:
    // Where a step's plastic flow starts on a surface whose committed force
    // is inside it, or (reported) outside it: the trial force brought back
    // radially.
    void startFromTrial(YieldSurface_BC *ys, const Vector &trial, Vector &start, Matrix &G);
    void addStiffnessReduction(Matrix &K, const Matrix &G, double denominator);
    void rearmMessages();

    // The work of one state determination.
    Vector elasticTrial;
    Vector deformation;
    Vector startForce;
    Vector increment;
    Vector splitForce;
    Vector secondForce;
    Vector plasticForce;
    Matrix plasticStiffness;
    Matrix gradient1;
    Matrix gradient2;
    Matrix KG;
    bool balanceFailed;

    OncePerStep statusMessage;
    OncePerStep driftMessage;
    OncePerStep splitMessage;
    OncePerStep balanceMessage;
    OncePerStep algorithmMessage;
};

#endif
