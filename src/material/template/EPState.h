#ifndef TARVELIN_MATERIAL_TEMPLATE_EPSTATE_H
#define TARVELIN_MATERIAL_TEMPLATE_EPSTATE_H

// The elastic-plastic state of a template material: elastic constants, the
// stress, the strain with its elastic and plastic parts and their last
// increments, the elastic-plastic tangent, up to four scalar and four
// tensorial hardening variables, and the void-ratio data of the
// critical-state soils. Everything that evolves is held three times, as
// the current, the committed and the initial state, each one record that is
// assigned whole, so that a revert or a reset brings back every part of it
// (the strain parts and the void ratio included).
//
// Tensors are shared records (see nDarray): a getter hands out a tensor
// that shares the member's values, so writing into it through entry()
// changes the state; the setters replace the member.
//
// Hardening variables are numbered from 1. An index out of range writes the
// state's range message, reads 0 or a zero tensor, writes nothing and marks
// the state (hadRangeError), so that the material fails its step instead of
// ending the program.

#include "tensor/VKtensor.h"
#include "tensor/straintensor.h"
#include "tensor/stresstensor.h"

class MessageStream;
class Vector;

class EPState {
public:
    // The most hardening variables of each kind a state holds.
    static constexpr int maxVariables = 4;

    // A blank state (zero constants and no variables), for a material that
    // is about to receive its state from a channel.
    EPState();

    // Every field from its argument; the strain parts of the committed state
    // are the current ones, and those of the initial state are zero.
    EPState(double Eo, double E_Young, double nu_Poisson, double rho, const stresstensor &stress,
            const straintensor &strain, const straintensor &ElasticStrain,
            const straintensor &PlasticStrain, const straintensor &dElasticStrain,
            const straintensor &dPlasticStrain, int NScalarVar, const double *ScalarVar,
            int NTensorVar, const stresstensor *TensorVar, const VKtensor &Eep,
            const stresstensor &Stress_commit, const straintensor &Strain_commit,
            const double *ScalarVar_commit, const stresstensor *TensorVar_commit,
            const VKtensor &Eep_commit, const stresstensor &Stress_init,
            const straintensor &Strain_init, const double *ScalarVar_init,
            const stresstensor *TensorVar_init, const VKtensor &Eep_init, bool Converged,
            int Elasticflag, double E_v, double nu_hv, double G_hv, double eo, double ec,
            double Lambda, double po, double e, double psi, double a);

    // The state a script describes: current, committed and initial copies of
    // the stress, the strains and the variables; e = eo and psi = e - ec.
    EPState(double Eo, double E_Young, double nu_Poisson, double rho, const stresstensor &stress,
            const straintensor &strain, const straintensor &ElasticStrain,
            const straintensor &PlasticStrain, int NScalarVar, const double *ScalarVar,
            int NTensorVar, const stresstensor *TensorVar, int Elasticflag, double E_v,
            double nu_hv, double G_hv, double eo, double ec, double Lambda, double po, double a);

    // Every field (tensors shared), except the iterative stress, which
    // starts at zero.
    EPState(const EPState &other);
    EPState &operator=(const EPState &other);
    ~EPState();

    // A new copy owned by the caller.
    EPState *getCopy() const;

    double getEo() const { return Eo; }
    double getE_Young() const { return E_Young; }
    double getnu_Poisson() const { return nu_Poisson; }
    double getrho() const { return rho; }
    void setEo(double value) { Eo = value; }
    void setE_Young(double value) { E_Young = value; }

    double getE_v() const { return E_v; }
    double getnu_hv() const { return nu_hv; }
    double getG_hv() const { return G_hv; }
    void setE_v(double value) { E_v = value; }
    void setnu_hv(double value) { nu_hv = value; }
    void setG_hv(double value) { G_hv = value; }

    double geteo() const { return eo; }
    double getec() const { return ec; }
    double getLambda() const { return Lambda; }
    double getpo() const { return po; }
    double gete() const { return current.e; }
    double getpsi() const { return current.psi; }
    double geta() const { return a; }
    void seteo(double value) { eo = value; }
    void setec(double value) { ec = value; }
    void setLambda(double value) { Lambda = value; }
    void setpo(double value) { po = value; }
    void sete(double value) { current.e = value; }
    void setpsi(double value) { current.psi = value; }
    void seta(double value) { a = value; }

    int getElasticflag() const { return Elasticflag; }
    bool getConverged() const { return current.Converged; }
    void setElasticflag(int value) { Elasticflag = value; }
    void setConverged(bool value) { current.Converged = value; }

    stresstensor getStress() const { return current.Stress; }
    straintensor getStrain() const { return current.Strain; }
    void setStress(const stresstensor &value);
    void setStrain(const straintensor &value);
    stresstensor getIterativeStress() const { return IterativeStress; }

    straintensor getElasticStrain() const { return current.ElasticStrain; }
    straintensor getPlasticStrain() const { return current.PlasticStrain; }
    straintensor getdElasticStrain() const { return current.dElasticStrain; }
    straintensor getdPlasticStrain() const { return current.dPlasticStrain; }
    void setElasticStrain(const straintensor &value);
    void setPlasticStrain(const straintensor &value);
    void setdElasticStrain(const straintensor &value);
    void setdPlasticStrain(const straintensor &value);

    VKtensor getEep() const { return current.Eep; }
    // The current tangent itself, which the material hands to its element
    // by reference.
    const VKtensor &currentEep() const { return current.Eep; }
    VKtensor getEep_commit() const { return committed.Eep; }
    VKtensor getEep_init() const { return initial.Eep; }
    void setEep(const VKtensor &value);
    // The material gives a state that was never committed its elastic
    // tangent as committed and initial tangent, so that a revert before the
    // first commit leaves a usable tangent.
    void setEep_commit(const VKtensor &value);
    void setEep_init(const VKtensor &value);

    stresstensor getStress_commit() const { return committed.Stress; }
    straintensor getStrain_commit() const { return committed.Strain; }
    stresstensor getStress_init() const { return initial.Stress; }
    straintensor getStrain_init() const { return initial.Strain; }
    void setStress_commit(const stresstensor &value);
    void setStrain_commit(const straintensor &value);

    int getNScalarVar() const { return NScalarVar; }
    int getNTensorVar() const { return NTensorVar; }
    // Counts outside 0 to 4 are brought into it, with a message.
    void setNScalarVar(int count);
    void setNTensorVar(int count);

    double getScalarVar(int which) const;
    double getScalarVar_commit(int which) const;
    double getScalarVar_init(int which) const;
    const double *getScalarVar() const { return current.ScalarVar; }
    const double *getScalarVar_commit() const { return committed.ScalarVar; }
    const double *getScalarVar_init() const { return initial.ScalarVar; }
    void setScalarVar(int which, double value);
    void setScalarVar_commit(int which, double value);
    void setScalarVar_init(int which, double value);

    stresstensor getTensorVar(int which) const;
    stresstensor getTensorVar_commit(int which) const;
    stresstensor getTensorVar_init(int which) const;
    const stresstensor *getTensorVar() const { return current.TensorVar; }
    const stresstensor *getTensorVar_commit() const { return committed.TensorVar; }
    const stresstensor *getTensorVar_init() const { return initial.TensorVar; }
    void setTensorVar(int which, const stresstensor &value);
    void setTensorVar_commit(int which, const stresstensor &value);
    void setTensorVar_init(int which, const stresstensor &value);
    void setTensorVar(const stresstensor *values);

    // Each returns 0. revertToStart brings back the whole initial state;
    // setInit does so and also zeroes the strain parts of every copy and
    // clears the converged flag.
    int commitState();
    int revertToLastCommit();
    int revertToStart();
    void setInit();

    void print() const;

    // True once a hardening variable out of range was asked for; the
    // material reads and clears it around each step.
    bool hadRangeError() const { return rangeError; }
    void clearRangeError() { rangeError = false; }

    // The committed and initial states with the constants, as one vector of
    // packedSize() numbers; unpack() makes the committed state current.
    static int packedSize();
    void pack(Vector &data) const;
    void unpack(const Vector &data);

private:
    // What evolves with the analysis; assigned whole between the copies.
    struct Values {
        Values();
        stresstensor Stress;
        straintensor Strain;
        straintensor ElasticStrain;
        straintensor PlasticStrain;
        straintensor dElasticStrain;
        straintensor dPlasticStrain;
        VKtensor Eep;
        double ScalarVar[maxVariables];
        stresstensor TensorVar[maxVariables];
        double e;
        double psi;
        bool Converged;
    };

    bool inScalarRange(int which, const char *message) const;
    bool inTensorRange(int which, const char *message) const;
    void setCounts(int scalars, int tensors);

    double Eo = 0.0;
    double E_Young = 0.0;
    double nu_Poisson = 0.0;
    double rho = 0.0;
    int NScalarVar = 0;
    int NTensorVar = 0;
    int Elasticflag = 1;
    double E_v = 0.0;
    double nu_hv = 0.0;
    double G_hv = 0.0;
    double eo = 0.0;
    double ec = 0.0;
    double Lambda = 0.0;
    double po = 0.0;
    double a = 0.0;

    stresstensor IterativeStress;
    Values current;
    Values committed;
    Values initial;
    mutable bool rangeError = false;
};

MessageStream &operator<<(MessageStream &s, const EPState &state);

#endif
