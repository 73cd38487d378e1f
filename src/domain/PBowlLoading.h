#ifndef TARVELIN_DOMAIN_PBOWLLOADING_H
#define TARVELIN_DOMAIN_PBOWLLOADING_H

// Brings a free-field earthquake motion into a soil model through effective
// forces on a layer of elements, the plastic bowl, around the region of
// interest. The free-field displacement and acceleration histories of the
// nodes come from two text files, the bowl elements from a third; a box of
// six coordinates marks the bowl nodes that lie on its boundary.
//
// At the first application the pattern assembles, for every time step, the
// forces that the coupling terms of the bowl elements (mass times
// acceleration plus stiffness times displacement between boundary and
// inner nodes, with the element matrices of that moment) give at every bowl
// node; each application then interpolates them at the analysis time,
// scales them by the factor and adds them to the nodes' unbalanced loads,
// with the opposite sign at the boundary nodes. Before the first step of
// the files the forces grow from zero; after the last they vanish.
//
// Rows of the histories are ndof (n - 1) + k for dof k of node n: the model
// numbers its nodes from 1. Nodes, elements or rows the files and the model
// do not share contribute nothing. The pattern's series, its loads and its
// SPs play no part.

#include <memory>
#include <string>

#include "core/Vector.h"
#include "domain/LoadPattern.h"

class ID;
class Matrix;

class PBowlLoading : public LoadPattern {
public:
    // Reads the three files. A file that cannot be read, a displacement file
    // of zero steps or an element count that the file does not hold leave
    // the pattern incomplete after the message (isComplete() false).
    PBowlLoading(int tag, const char *PBEleFileName, const char *DispfName, const char *AccefName,
                 double theTimeIncr = 0.02, double theFactor = 1.0, double xplus = 0.0,
                 double xminus = 0.0, double yplus = 0.0, double yminus = 0.0, double zplus = 0.0,
                 double zminus = 0.0);
    // A blank pattern for the object broker, which a receive fills.
    PBowlLoading();
    ~PBowlLoading() override;

    bool isComplete() const { return complete; }
    // True (after the message) when two faces of the box coincide: then no
    // node can be told to lie on the boundary.
    bool boxIsDegenerate() const;

    void applyLoad(double time) override;
    void Print(MessageStream &s, int flag = 0) override;
    // The pattern cannot be copied: null after a message.
    LoadPattern *getCopy() override;
    // The pattern saves what it read from its files and, once it has
    // assembled them, the forces of every step (formed with the element
    // matrices of that moment), so a received pattern goes on with the same
    // loads without its files.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // Assembles the forces of every time step (the first application).
    void CompPBLoads();
    // The interpolated force at a node, scaled by the factor (a vector of
    // the node's dof count, valid until the next call); empty after a
    // message for a node the Domain does not have.
    const Vector &getNodalLoad(int nodeTag, double time);

    int getNumTimeSteps() const { return numTimeSteps; }
    const Matrix *getDispHistory() const { return dispHistory.get(); }
    const Matrix *getAccelHistory() const { return accelHistory.get(); }
    const ID *getBoundaryNodes() const { return boundaryNodes.get(); }
    const ID *getBowlNodes() const { return bowlNodes.get(); }

private:
    bool readHistory(const char *fileName, const char *which, int columns,
                     std::unique_ptr<Matrix> &history, int &numValues, int &declared);
    bool readElements(const char *fileName);
    bool onBoundary(double x, double y, double z) const;
    double loadAt(int row, double time) const;

    // The database tags of the six parts sent under tags of their own (the
    // two histories, the forces and the three lists), taken on first send.
    enum Part { dispPart, accelPart, loadsPart, elementsPart, nodesPart, boundaryPart, partCount };
    int partDbTags[partCount];

    std::unique_ptr<ID> bowlElements;
    std::unique_ptr<ID> bowlNodes;
    std::unique_ptr<ID> boundaryNodes;
    std::unique_ptr<Matrix> bowlLoads;
    std::unique_ptr<Matrix> dispHistory;
    int numDispValues;
    std::unique_ptr<Matrix> accelHistory;
    int numAccelValues;
    int numTimeSteps;
    double timeIncr;
    double cFactor;
    double xPlus, xMinus, yPlus, yMinus, zPlus, zMinus;
    bool loadsComputed;
    bool complete;
    int ndof;
    Vector nodalLoad;
    Vector noLoad;
};

#endif
