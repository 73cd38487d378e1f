#ifndef TARVELIN_TESTS_ELEMENT_TRUSS_TRUSSTESTSUPPORT_H
#define TARVELIN_TESTS_ELEMENT_TRUSS_TRUSSTESTSUPPORT_H

// Helpers of the truss tests: a model that deletes what it holds, nodes
// added to it and moved, a renderer that remembers the lines it is asked to
// draw, a uniaxial material that logs what its owner asks of it, and a
// broker for the materials the tests send.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "output/RendererStub.h"
#include "persistence/FEM_ObjectBroker.h"

// The domain's destructor leaves its nodes and elements to clearAll.
struct Model : Domain {
    ~Model() override { clearAll(); }
};

inline Node *addNode(Domain &domain, int tag, int ndof, double x) {
    Node *node = new Node(tag, ndof, x);
    EXPECT_TRUE(domain.addNode(node));
    return node;
}
inline Node *addNode(Domain &domain, int tag, int ndof, double x, double y) {
    Node *node = new Node(tag, ndof, x, y);
    EXPECT_TRUE(domain.addNode(node));
    return node;
}
inline Node *addNode(Domain &domain, int tag, int ndof, double x, double y, double z) {
    Node *node = new Node(tag, ndof, x, y, z);
    EXPECT_TRUE(domain.addNode(node));
    return node;
}

inline void setDisp(Node &node, std::initializer_list<double> values) {
    Vector u(node.getNumDOF());
    int i = 0;
    for (double v : values)
        u(i++) = v;
    node.setTrialDisp(u);
}

struct DrawnLine {
    Vector end1, end2;
    float value1, value2;
    int width, style;
};

class LineRenderer : public RendererStub {
public:
    using RendererStub::drawLine;
    int drawLine(const Vector &end1, const Vector &end2, float value1, float value2, int width,
                 int style) override {
        lines.push_back({end1, end2, value1, value2, width, style});
        return 3;
    }
    std::vector<DrawnLine> lines;
};

// What the owner of a LoggingMaterial (or of any of its copies) asked.
struct MaterialLog {
    int setParameterCalls = 0;
    int lastParameterArgc = -1;
    std::vector<int> activated;
    std::vector<double> strainGradients; // of commitSensitivity
};

// Elastic with modulus E; every copy writes to the same log.
class LoggingMaterial : public UniaxialMaterial {
public:
    LoggingMaterial(int tag, double E, std::shared_ptr<MaterialLog> log)
        : UniaxialMaterial(tag, 9999), E(E), log(std::move(log)) {}

    int setTrialStrain(double strain, double = 0.0) override {
        trial = strain;
        return 0;
    }
    double getStrain() override { return trial; }
    double getStress() override { return E * trial; }
    double getTangent() override { return E; }
    double getInitialTangent() override { return E; }
    int commitState() override { return 0; }
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }
    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override { return new LoggingMaterial(getTag(), E, log); }
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }
    void Print(MessageStream &, int = 0) override {}

    int setParameter(const char **, int argc, Information &) override {
        log->setParameterCalls++;
        log->lastParameterArgc = argc;
        return 7;
    }
    int activateParameter(int id) override {
        log->activated.push_back(id);
        return 0;
    }
    int commitSensitivity(double strainGradient, int, int) override {
        log->strainGradients.push_back(strainGradient);
        return 0;
    }

private:
    double E;
    double trial = 0.0;
    std::shared_ptr<MaterialLog> log;
};

// A material whose copy fails, for the fatal construction path.
class UncopyableMaterial : public LoggingMaterial {
public:
    UncopyableMaterial() : LoggingMaterial(42, 1.0, std::make_shared<MaterialLog>()) {}
    UniaxialMaterial *getCopy() override { return nullptr; }
};

// Blank Elastic (1) and Steel01 (5) materials.
class TrussBroker : public FEM_ObjectBroker {
public:
    UniaxialMaterial *getNewUniaxialMaterial(int classTag) override;
};

#endif
