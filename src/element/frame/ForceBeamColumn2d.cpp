#include "element/frame/ForceBeamColumn2d.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/geometry/BeamIntegration.h"
#include "element/geometry/CBDIinfluenceMatrix.h"
#include "element/geometry/CrdTransf2d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int NB = 3; // basic forces
const int maxSections = ForceBeamColumn2d::maxSections;
const int maxOrder = ForceBeamColumn2d::maxSectionOrder;

// The storage every element of the class shares, so that a state
// determination allocates nothing: the trial section state of the element
// being determined (views laid over fixed arrays, re-pointed to each
// section's order), the per-section work vectors and the basic-system
// intermediates.
struct Work {
    double vsData[maxSections * maxOrder];
    double SsrData[maxSections * maxOrder];
    double fsData[maxSections * maxOrder * maxOrder];
    Vector vsTrial[maxSections];
    Vector SsrTrial[maxSections];
    Matrix fsTrial[maxSections];

    double sectionData[6 * maxOrder];
    Vector s, ds, dvs, sum;
    Matrix fb;

    Matrix f{NB, NB}, identity{NB, NB}, kTrial{NB, NB}, fInverse{NB, NB};
    Vector v{NB}, dv{NB}, vStart{NB}, dvToDo{NB}, dvStep{NB}, qTrial{NB}, vr{NB}, residual{NB},
        dq{NB}, p0{NB};

    Matrix mass{6, 6};
    Vector force{6};
    Vector local{6};
    Vector basic{NB};
    Vector drift{2};

    Work() {
        for (int i = 0; i < NB; i++)
            identity(i, i) = 1.0;
    }

    // Points the trial views of section i, and the section work vectors, at
    // storage of the section's order.
    void shape(int i, int order) {
        vsTrial[i].setData(vsData + i * maxOrder, order);
        SsrTrial[i].setData(SsrData + i * maxOrder, order);
        fsTrial[i].setData(fsData + i * maxOrder * maxOrder, order, order);
    }
    void shapeSectionWork(int order) {
        s.setData(sectionData, order);
        ds.setData(sectionData + order, order);
        dvs.setData(sectionData + 2 * order, order);
        sum.setData(sectionData + 3 * order, order);
        fb.setData(sectionData + 4 * order, order, NB);
    }
};

Work &work() {
    static Work theWork;
    return theWork;
}

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// A flexibility with a zero (or undefined) diagonal entry belongs to no
// section: it is what the inversion of a singular tangent leaves behind. A
// negative entry is a softening section's, and stays.
bool flexible(const Matrix &f) {
    for (int k = 0; k < f.noRows(); k++)
        if (f(k, k) == 0.0 || f(k, k) != f(k, k))
            return false;
    return true;
}

// b^T d added to the basic vector with a factor: d is a section vector.
void addBTranspose(const ID &code, double x, double L, const Vector &d, double factor,
                   Vector &into) {
    for (int k = 0; k < code.Size(); k++) {
        double value = d(k) * factor;
        switch (code(k)) {
        case SECTION_RESPONSE_P:
            into(0) += value;
            break;
        case SECTION_RESPONSE_MZ:
            into(1) += (x - 1.0) * value;
            into(2) += x * value;
            break;
        case SECTION_RESPONSE_VY:
            into(1) += value / L;
            into(2) += value / L;
            break;
        default:
            break;
        }
    }
}

// The row of b for a section component: the basic forces' factors.
void bRow(int code, double x, double L, double row[NB]) {
    row[0] = row[1] = row[2] = 0.0;
    switch (code) {
    case SECTION_RESPONSE_P:
        row[0] = 1.0;
        break;
    case SECTION_RESPONSE_MZ:
        row[1] = x - 1.0;
        row[2] = x;
        break;
    case SECTION_RESPONSE_VY:
        row[1] = row[2] = 1.0 / L;
        break;
    default:
        break;
    }
}

// f += wL b^T F b, through fb = F b wL.
void addFlexibility(const ID &code, double x, double L, double wL, const Matrix &F, Matrix &fb,
                    Matrix &f) {
    int order = code.Size();
    fb.Zero();
    double row[NB];
    for (int l = 0; l < order; l++) {
        bRow(code(l), x, L, row);
        for (int k = 0; k < order; k++) {
            double Fkl = F(k, l) * wL;
            for (int j = 0; j < NB; j++)
                fb(k, j) += Fkl * row[j];
        }
    }
    for (int k = 0; k < order; k++) {
        bRow(code(k), x, L, row);
        for (int a = 0; a < NB; a++)
            if (row[a] != 0.0)
                for (int j = 0; j < NB; j++)
                    f(a, j) += row[a] * fb(k, j);
    }
}

} // namespace

ForceBeamColumn2d::ForceBeamColumn2d(int tag, int nodeI, int nodeJ, int numSec,
                                     SectionForceDeformation **secs, BeamIntegration &integration,
                                     CrdTransf2d &transf, double massDensity, int iterations,
                                     double tolerance)
    : Element(tag, classTags::element::ForceBeamColumn2d), nodeTags(2), nodes{nullptr, nullptr},
      beamIntegr(nullptr), numSections(0), transformation(nullptr), rho(massDensity),
      maxIters(iterations), tol(tolerance), stateFlag(0), basicStiffness(NB, NB), basicForce(NB),
      committedBasicStiffness(NB, NB), committedBasicForce(NB),
      sectionLoadForces(nullptr), basicReaction{0.0, 0.0, 0.0}, loadDeformation{0.0, 0.0, 0.0},
      inertiaLoad(6), initialStiffness(nullptr), built(false), connected(false) {
    nodeTags(0) = nodeI;
    nodeTags(1) = nodeJ;
    work();
    beamIntegr = integration.getCopy();
    if (beamIntegr == nullptr) {
        *consoleStream << "Error: ForceBeamColumn2d::ForceBeamColumn2d: could not create copy of "
                          "beam integration object\n";
        return;
    }
    transformation = transf.getCopy();
    if (transformation == nullptr) {
        *consoleStream << "Error: ForceBeamColumn2d::ForceBeamColumn2d: could not create copy of "
                          "coordinate transformation object\n";
        return;
    }
    if (!setSectionPointers(numSec, secs))
        return;
    // An iteration limit below 1 would never converge nor fail a sub-step;
    // one above maxIterations, or a tolerance no increment can fall below,
    // would keep a failing step iterating for hours.
    if (maxIters < 1) {
        *consoleStream << "Error: ForceBeamColumn2d::ForceBeamColumn2d -- iteration limit "
                       << maxIters << " must be at least 1\n";
        return;
    }
    if (maxIters > maxIterations) {
        *consoleStream << "Error: ForceBeamColumn2d::ForceBeamColumn2d -- iteration limit "
                       << maxIters << " must be at most " << maxIterations << "\n";
        return;
    }
    if (!(tol > 0.0) || !std::isfinite(tol)) {
        *consoleStream << "Error: ForceBeamColumn2d::ForceBeamColumn2d -- tolerance " << tol
                       << " must be a positive number\n";
        return;
    }
    built = true;
}

ForceBeamColumn2d::ForceBeamColumn2d()
    : Element(0, classTags::element::ForceBeamColumn2d), nodeTags(2), nodes{nullptr, nullptr},
      beamIntegr(nullptr), numSections(0), transformation(nullptr), rho(0.0), maxIters(0), tol(0.0),
      stateFlag(0), basicStiffness(NB, NB), basicForce(NB), committedBasicStiffness(NB, NB),
      committedBasicForce(NB),
      sectionLoadForces(nullptr), basicReaction{0.0, 0.0, 0.0}, loadDeformation{0.0, 0.0, 0.0},
      inertiaLoad(6), initialStiffness(nullptr), built(false), connected(false) {
    work();
}

ForceBeamColumn2d::~ForceBeamColumn2d() {
    deleteSections();
    delete transformation;
    delete beamIntegr;
    delete sectionLoadForces;
    delete initialStiffness;
}

void ForceBeamColumn2d::deleteSections() {
    for (SectionForceDeformation *section : sections)
        delete section;
    sections.clear();
    numSections = 0;
}

bool ForceBeamColumn2d::setSectionPointers(int numSec, SectionForceDeformation **secs) {
    if (numSec > maxSections) {
        *consoleStream << "Error: ForceBeamColumn2d::setSectionPointers -- max number of sections "
                          "exceeded\n";
        return false;
    }
    if (numSec < 0 || (numSec > 0 && secs == nullptr)) {
        *consoleStream << "Error: ForceBeamColumn2d::setSectionPointers -- invalid section "
                          "pointer\n";
        return false;
    }
    for (int i = 0; i < numSec; i++) {
        if (secs[i] == nullptr) {
            *consoleStream << "Error: ForceBeamColumn2d::setSectionPointers -- null section "
                              "pointer "
                           << i << "\n";
            return false;
        }
        SectionForceDeformation *copy = secs[i]->getCopy();
        if (copy == nullptr) {
            *consoleStream << "Error: ForceBeamColumn2d::setSectionPointers -- could not create "
                              "copy of section "
                           << i << "\n";
            return false;
        }
        sections.push_back(copy);
        numSections = static_cast<int>(sections.size());
        if (copy->getOrder() > maxOrder || copy->getOrder() < 1) {
            *consoleStream << "Error: ForceBeamColumn2d::setSectionPointers -- section " << i
                           << " has order " << copy->getOrder() << ", outside 1 to " << maxOrder
                           << "\n";
            return false;
        }
    }
    fs.assign(numSections, Matrix());
    vs.assign(numSections, Vector());
    Ssr.assign(numSections, Vector());
    vscommit.assign(numSections, Vector());
    return true;
}

void ForceBeamColumn2d::sizeSectionState() {
    for (int i = 0; i < numSections; i++) {
        int order = sections[i]->getOrder();
        fs[i] = Matrix(order, order);
        vs[i] = Vector(order);
        Ssr[i] = Vector(order);
        vscommit[i] = Vector(order);
    }
}

void ForceBeamColumn2d::setDomain(Domain *theDomain) {
    connected = false;
    nodes[0] = nodes[1] = nullptr;
    if (theDomain == nullptr) {
        *consoleStream << "ForceBeamColumn2d::setDomain:  theDomain = 0 \n";
        DomainItem::setDomain(nullptr);
        return;
    }
    if (!built)
        return; // the constructor has said why
    Node *nodeI = theDomain->getNode(nodeTags(0));
    Node *nodeJ = theDomain->getNode(nodeTags(1));
    if (nodeI == nullptr) {
        *consoleStream << "ForceBeamColumn2d::setDomain: Nd1: " << nodeTags(0)
                       << "does not exist in model\n";
        return;
    }
    if (nodeJ == nullptr) {
        *consoleStream << "ForceBeamColumn2d::setDomain: Nd2: " << nodeTags(1)
                       << "does not exist in model\n";
        return;
    }
    // Nodes of another dof count leave the element outside the Domain,
    // which refuses it.
    if (nodeI->getNumDOF() != 3 || nodeJ->getNumDOF() != 3) {
        *consoleStream << "ForceBeamColumn2d::setDomain(): Nd2 or Nd1 incorrect dof \n";
        return;
    }
    DomainItem::setDomain(theDomain);
    if (transformation->initialize(nodeI, nodeJ) != 0) {
        *consoleStream << "ForceBeamColumn2d::setDomain(): Error initializing coordinate "
                          "transformation\n";
        return;
    }
    if (transformation->getInitialLength() == 0.0) {
        *consoleStream << "ForceBeamColumn2d::setDomain(): Zero element length:" << getTag()
                       << "\n";
        return;
    }
    // Hinges that are negative or together longer than the member would
    // give the elastic interior a negative length, and a tip that moves
    // against its load: the element stays outside the Domain, which refuses
    // it.
    double L = transformation->getInitialLength(), lpI = 0.0, lpJ = 0.0;
    if (!beamIntegr->hingesFit(L, lpI, lpJ)) {
        *consoleStream << "ForceBeamColumn2d::setDomain(): element " << getTag()
                       << " has hinge lengths " << lpI << " and " << lpJ
                       << "; each must be at least 0 and both together at most its length " << L
                       << "\n";
        DomainItem::setDomain(nullptr);
        return;
    }
    nodes[0] = nodeI;
    nodes[1] = nodeJ;
    if (stateFlag == 0)
        sizeSectionState();
    connected = true;
}

int ForceBeamColumn2d::getNumNodes() const {
    return 2;
}

const ID &ForceBeamColumn2d::getNodeTags() const {
    return nodeTags;
}

Node **ForceBeamColumn2d::getNodePtrs() {
    return nodes;
}

int ForceBeamColumn2d::getNumDOF() const {
    return 6;
}

int ForceBeamColumn2d::commitState() {
    if (Element::commitState() != 0)
        *consoleStream << "ForceBeamColumn2d::commitState () - failed in base class";
    if (!connected)
        return 0;
    for (int i = 0; i < numSections; i++) {
        vscommit[i] = vs[i];
        int result = sections[i]->commitState();
        if (result != 0)
            return result;
    }
    int result = transformation->commitState();
    if (result != 0)
        return result;
    committedBasicStiffness = basicStiffness;
    committedBasicForce = basicForce;
    return 0;
}

int ForceBeamColumn2d::revertToLastCommit() {
    if (!connected)
        return 0;
    for (int i = 0; i < numSections; i++) {
        SectionForceDeformation *section = sections[i];
        vs[i] = vscommit[i];
        int result = section->revertToLastCommit();
        section->setTrialSectionDeformation(vs[i]);
        Ssr[i] = section->getStressResultant();
        fs[i] = section->getSectionFlexibility();
        if (result != 0)
            return result;
    }
    int result = transformation->revertToLastCommit();
    if (result != 0)
        return result;
    basicForce = committedBasicForce;
    basicStiffness = committedBasicStiffness;
    stateFlag = 0;
    return 0;
}

int ForceBeamColumn2d::revertToStart() {
    if (!connected)
        return 0;
    for (int i = 0; i < numSections; i++) {
        fs[i].Zero();
        vs[i].Zero();
        Ssr[i].Zero();
        int result = sections[i]->revertToStart();
        if (result != 0)
            return result;
    }
    int result = transformation->revertToStart();
    if (result != 0)
        return result;
    committedBasicForce.Zero();
    committedBasicStiffness.Zero();
    basicForce.Zero();
    basicStiffness.Zero();
    stateFlag = 0;
    return 0;
}

void ForceBeamColumn2d::sectionForces(int i, double x, double L, const Vector &q, Vector &s) {
    const ID &code = sections[i]->getType();
    for (int k = 0; k < code.Size(); k++) {
        double value = 0.0;
        int loadRow = -1;
        switch (code(k)) {
        case SECTION_RESPONSE_MZ:
            value = (x - 1.0) * q(1) + x * q(2);
            loadRow = 1;
            break;
        case SECTION_RESPONSE_P:
            value = q(0);
            loadRow = 0;
            break;
        case SECTION_RESPONSE_VY:
            value = (q(1) + q(2)) / L;
            loadRow = 2;
            break;
        default:
            break;
        }
        if (sectionLoadForces != nullptr && loadRow >= 0)
            value += (*sectionLoadForces)(loadRow, i);
        s(k) = value;
    }
}

int ForceBeamColumn2d::update() {
    if (!connected) {
        *consoleStream << "ForceBeamColumn2d::update() - element " << getTag()
                       << " is not set up on its nodes and transformation\n";
        return -1;
    }
    if (stateFlag == 2 && revertToLastCommit() != 0) {
        // Iterating from a state the sections could not return to would
        // give forces that belong to no committed state.
        *consoleStream << "ForceBeamColumn2d::update() - element " << getTag()
                       << " could not return to its committed state\n";
        return -1;
    }
    Work &w = work();
    transformation->update();
    w.v = transformation->getBasicTrialDisp();
    w.dv = transformation->getBasicIncrDeltaDisp();

    if (stateFlag != 0 && w.dv.Norm() <= DBL_EPSILON && sectionLoadForces == nullptr)
        return 0;

    double L = transformation->getInitialLength();
    double xi[maxSections], wt[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    beamIntegr->getSectionWeights(numSections, L, wt);
    for (int i = 0; i < numSections; i++)
        w.shape(i, sections[i]->getOrder());

    w.vStart = w.v;
    w.vStart -= w.dv;
    w.dvToDo = w.dv;
    w.dvStep = w.dvToDo;
    int numSubdivide = 1;
    bool converged = false;
    const int subdivisionLimit = 10;
    double dW = 0.0;

    while (numSubdivide <= subdivisionLimit && !converged) {
        bool stepDone = false;
        for (int j = 0; j < 3 && !stepDone; j++) {
            w.qTrial = basicForce;
            w.kTrial = basicStiffness;
            for (int i = 0; i < numSections; i++) {
                w.vsTrial[i] = vs[i];
                w.fsTrial[i] = fs[i];
                w.SsrTrial[i] = Ssr[i];
            }
            w.dq.addMatrixVector(0.0, w.kTrial, w.dvStep, 1.0);
            w.qTrial += w.dq;

            int numIters = j == 1 ? 10 * maxIters : maxIters;
            for (int l = 0; l < numIters; l++) {
                w.f.Zero();
                w.vr.Zero();
                if (beamIntegr->addElasticFlexibility(L, w.f) < 0) {
                    w.vr(0) += w.f(0, 0) * w.qTrial(0);
                    w.vr(1) += w.f(1, 1) * w.qTrial(1) + w.f(1, 2) * w.qTrial(2);
                    w.vr(2) += w.f(2, 1) * w.qTrial(1) + w.f(2, 2) * w.qTrial(2);
                }
                for (int k = 0; k < NB; k++)
                    w.vr(k) += loadDeformation[k];

                for (int i = 0; i < numSections; i++) {
                    SectionForceDeformation *section = sections[i];
                    const ID &code = section->getType();
                    w.shapeSectionWork(code.Size());
                    double x = xi[i];
                    double wL = wt[i] * L;

                    sectionForces(i, x, L, w.qTrial, w.s);
                    w.ds = w.s;
                    w.ds -= w.SsrTrial[i];
                    bool initial = j == 1 || (j == 2 && l == 0);
                    if (initial)
                        w.dvs.addMatrixVector(0.0, section->getInitialFlexibility(), w.ds, 1.0);
                    else
                        w.dvs.addMatrixVector(0.0, w.fsTrial[i], w.ds, 1.0);
                    if (stateFlag != 0)
                        w.vsTrial[i] += w.dvs;

                    section->setTrialSectionDeformation(w.vsTrial[i]);
                    w.SsrTrial[i] = section->getStressResultant();
                    w.fsTrial[i] = section->getSectionFlexibility();
                    // A section whose tangent is singular (every fiber of
                    // an elastic-perfectly-plastic section yielded) has no
                    // flexibility to offer, and the zero one its inversion
                    // leaves would read as rigid: its initial flexibility
                    // stands in. The iteration still ends only on
                    // compatible deformations and the sections' own forces.
                    if (!flexible(w.fsTrial[i]))
                        w.fsTrial[i] = section->getInitialFlexibility();

                    w.ds = w.s;
                    w.ds -= w.SsrTrial[i];
                    w.dvs.addMatrixVector(0.0, w.fsTrial[i], w.ds, 1.0);

                    addFlexibility(code, x, L, wL, w.fsTrial[i], w.fb, w.f);
                    w.sum = w.vsTrial[i];
                    w.sum += w.dvs;
                    addBTranspose(code, x, L, w.sum, wL, w.vr);
                }

                // A singular flexibility leaves no stiffness to iterate with:
                // this strategy has failed, and the next one (or a smaller
                // step) takes over rather than going on with what the solve
                // left.
                if (w.f.Solve(w.identity, w.kTrial) != 0) {
                    *consoleStream << "ForceBeamColumn2d::update() -- could not invert "
                                      "flexibility\n";
                    if (j == 2) {
                        w.dvStep /= 10.0;
                        numSubdivide++;
                    }
                    break;
                }

                w.residual = w.vStart;
                w.residual += w.dvStep;
                w.residual -= w.vr;
                w.dq.addMatrixVector(0.0, w.kTrial, w.residual, 1.0);
                dW = w.residual ^ w.dq;
                w.qTrial += w.dq;

                if (std::fabs(dW) < tol) {
                    w.dvToDo -= w.dvStep;
                    w.vStart += w.dvStep;
                    if (w.dvToDo.Norm() > DBL_EPSILON) {
                        w.dvStep = w.dvToDo;
                        numSubdivide = 1;
                    } else {
                        converged = true;
                    }
                    basicStiffness = w.kTrial;
                    basicForce = w.qTrial;
                    for (int i = 0; i < numSections; i++) {
                        vs[i] = w.vsTrial[i];
                        fs[i] = w.fsTrial[i];
                        Ssr[i] = w.SsrTrial[i];
                    }
                    stepDone = true;
                    break;
                }
                if (l == numIters - 1 && j == 2) {
                    w.dvStep /= 10.0;
                    numSubdivide++;
                }
            }
        }
    }

    if (!converged) {
        *consoleStream << "WARNING - ForceBeamColumn2d::update - failed to get compatible "
                       << "element forces & deformations for element: " << getTag() << "(dW: << "
                       << dW << ")\n";
        return -1;
    }
    stateFlag = 1;
    return 0;
}

int ForceBeamColumn2d::getInitialBasicFlexibility(Matrix &fe) {
    fe.Zero();
    if (transformation == nullptr)
        return -1;
    double L = transformation->getInitialLength();
    beamIntegr->addElasticFlexibility(L, fe);
    double xi[maxSections], wt[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    beamIntegr->getSectionWeights(numSections, L, wt);
    Work &w = work();
    for (int i = 0; i < numSections; i++) {
        const ID &code = sections[i]->getType();
        w.shapeSectionWork(code.Size());
        addFlexibility(code, xi[i], L, wt[i] * L, sections[i]->getInitialFlexibility(), w.fb, fe);
    }
    return 0;
}

const Matrix &ForceBeamColumn2d::getTangentStiff() {
    Work &w = work();
    if (!connected) {
        w.mass.Zero();
        return w.mass;
    }
    transformation->update();
    return transformation->getGlobalStiffMatrix(basicStiffness, basicForce);
}

const Matrix &ForceBeamColumn2d::getInitialStiff() {
    if (initialStiffness != nullptr)
        return *initialStiffness;
    Work &w = work();
    if (!connected) {
        w.mass.Zero();
        return w.mass;
    }
    getInitialBasicFlexibility(w.f);
    if (w.f.Solve(w.identity, w.fInverse) != 0)
        *consoleStream << "ForceBeamColumn2d::getInitialStiff() -- could not invert the initial "
                          "flexibility of element "
                       << getTag() << "\n";
    initialStiffness = new Matrix(transformation->getInitialGlobalStiffMatrix(w.fInverse));
    return *initialStiffness;
}

const Matrix &ForceBeamColumn2d::getMass() {
    Matrix &M = work().mass;
    M.Zero();
    if (connected && rho != 0.0) {
        double m = 0.5 * rho * transformation->getInitialLength();
        M(0, 0) = M(1, 1) = M(3, 3) = M(4, 4) = m;
    }
    return M;
}

void ForceBeamColumn2d::zeroLoad() {
    if (sectionLoadForces != nullptr)
        sectionLoadForces->Zero();
    for (int i = 0; i < NB; i++)
        basicReaction[i] = loadDeformation[i] = 0.0;
    inertiaLoad.Zero();
}

int ForceBeamColumn2d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (!connected)
        return -1;
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    if (sectionLoadForces == nullptr)
        sectionLoadForces = new Matrix(NB, numSections);
    Matrix &sp = *sectionLoadForces;
    double L = transformation->getInitialLength();
    double xi[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    beamIntegr->addElasticDeformations(theLoad, loadFactor, L, loadDeformation);

    if (type == classTags::elementalLoad::Beam2dUniformLoad) {
        double wt = data(0) * loadFactor;
        double wa = data(1) * loadFactor;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L;
            sp(0, i) += wa * (L - x);
            sp(1, i) += 0.5 * wt * x * (x - L);
            sp(2, i) += wt * (x - 0.5 * L);
        }
        basicReaction[0] -= wa * L;
        basicReaction[1] -= 0.5 * wt * L;
        basicReaction[2] -= 0.5 * wt * L;
        return 0;
    }
    if (type == classTags::elementalLoad::Beam2dPointLoad) {
        double P = data(0) * loadFactor;
        double N = data(1) * loadFactor;
        double aOverL = data(2);
        double a = aOverL * L;
        double V1 = P * (1.0 - aOverL);
        double V2 = P * aOverL;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L;
            if (x <= a) {
                sp(0, i) += N;
                sp(1, i) -= V1 * x;
                sp(2, i) -= V1;
            } else {
                sp(1, i) -= V2 * (L - x);
                sp(2, i) += V2;
            }
        }
        basicReaction[0] -= N;
        basicReaction[1] -= V1;
        basicReaction[2] -= V2;
        return 0;
    }
    *consoleStream << "ForceBeamColumn2d::addLoad -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}

int ForceBeamColumn2d::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &RI = nodes[0]->getRV(accel);
    const Vector &RJ = nodes[1]->getRV(accel);
    if (RI.Size() != 3 || RJ.Size() != 3) {
        *consoleStream << "ForceBeamColumn2d::addInertiaLoadToUnbalance matrix and vector sizes "
                          "are incompatable\n";
        return -1;
    }
    double m = 0.5 * rho * transformation->getInitialLength();
    inertiaLoad(0) -= m * RI(0);
    inertiaLoad(1) -= m * RI(1);
    inertiaLoad(3) -= m * RJ(0);
    inertiaLoad(4) -= m * RJ(1);
    return 0;
}

const Vector &ForceBeamColumn2d::getResistingForce() {
    Work &w = work();
    if (!connected) {
        w.force.Zero();
        return w.force;
    }
    transformation->update();
    for (int i = 0; i < NB; i++)
        w.p0(i) = basicReaction[i];
    w.force = transformation->getGlobalResistingForce(basicForce, w.p0);
    w.force -= inertiaLoad;
    return w.force;
}

const Vector &ForceBeamColumn2d::getResistingForceIncInertia() {
    Vector &P = work().force;
    getResistingForce();
    if (!connected)
        return P;
    if (rho != 0.0) {
        const Vector &aI = nodes[0]->getTrialAccel();
        const Vector &aJ = nodes[1]->getTrialAccel();
        double m = 0.5 * rho * transformation->getInitialLength();
        P(0) += m * aI(0);
        P(1) += m * aI(1);
        P(3) += m * aJ(0);
        P(4) += m * aJ(1);
        if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
    } else if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0) {
        P += getRayleighDampingForces();
    }
    return P;
}

void ForceBeamColumn2d::localForces(Vector &pl) const {
    double L = transformation != nullptr && connected ? transformation->getInitialLength() : 0.0;
    double V = L != 0.0 ? (basicForce(1) + basicForce(2)) / L : 0.0;
    pl(0) = basicReaction[0] - basicForce(0);
    pl(1) = V + basicReaction[1];
    pl(2) = basicForce(1);
    pl(3) = basicForce(0);
    pl(4) = basicReaction[2] - V;
    pl(5) = basicForce(2);
}

ResponseHandle *ForceBeamColumn2d::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    Work &w = work();
    if (is(word, "force") || is(word, "forces") || is(word, "globalForce") ||
        is(word, "globalForces"))
        return new ElementResponseHandle(this, 1, w.force);
    if (is(word, "localForce") || is(word, "localForces"))
        return new ElementResponseHandle(this, 2, w.local);
    if (is(word, "chordRotation") || is(word, "chordDeformation") || is(word, "basicDeformation"))
        return new ElementResponseHandle(this, 3, w.basic);
    if (is(word, "plasticRotation") || is(word, "plasticDeformation"))
        return new ElementResponseHandle(this, 4, w.basic);
    if (is(word, "inflectionPoint"))
        return new ElementResponseHandle(this, 5, 0.0);
    if (is(word, "tangentDrift"))
        return new ElementResponseHandle(this, 6, w.drift);
    if (is(word, "section")) {
        if (argc < 3)
            return nullptr;
        int n = std::atoi(argv[1]);
        if (n < 1 || n > numSections)
            return nullptr;
        return sections[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

int ForceBeamColumn2d::getResponse(int responseID, Information &info) {
    Work &w = work();
    double L = connected ? transformation->getInitialLength() : 0.0;
    double q1 = basicForce(1), q2 = basicForce(2);
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        localForces(w.local);
        return info.setVector(w.local);
    case 3:
        if (!connected)
            return -1;
        return info.setVector(transformation->getBasicTrialDisp());
    case 4: {
        if (!connected)
            return -1;
        // The basic deformations less their elastic part under q.
        Matrix &fi = w.fInverse;
        getInitialBasicFlexibility(fi);
        w.basic = transformation->getBasicTrialDisp();
        w.basic.addMatrixVector(1.0, fi, basicForce, -1.0);
        return info.setVector(w.basic);
    }
    case 5: {
        double LI = std::fabs(q1 + q2) > DBL_EPSILON ? L * q1 / (q1 + q2) : 0.0;
        return info.setDouble(LI);
    }
    case 6: {
        if (!connected)
            return -1;
        double LI = std::fabs(q1 + q2) > DBL_EPSILON ? L * q1 / (q1 + q2) : 0.0;
        double xi[maxSections], wt[maxSections];
        beamIntegr->getSectionLocations(numSections, L, xi);
        beamIntegr->getSectionWeights(numSections, L, wt);
        auto curvature = [&](int i) {
            const ID &code = sections[i]->getType();
            double kappa = 0.0;
            for (int k = 0; k < code.Size(); k++)
                if (code(k) == SECTION_RESPONSE_MZ)
                    kappa += vs[i](k);
            return kappa;
        };
        double dI = 0.0;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L;
            if (x > LI)
                continue;
            dI += curvature(i) * wt[i] * L * (x - LI);
        }
        dI += beamIntegr->getTangentDriftI(L, LI, q1, q2, false);
        double dJ = 0.0;
        for (int i = numSections - 1; i >= 0; i--) {
            double x = xi[i] * L;
            if (x < LI)
                continue;
            dJ += curvature(i) * wt[i] * L * (x - LI);
        }
        dJ += beamIntegr->getTangentDriftJ(L, LI, q1, q2, false);
        w.drift(0) = dI;
        w.drift(1) = dJ;
        return info.setVector(w.drift);
    }
    default:
        return -1;
    }
}

int ForceBeamColumn2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (is(argv[0], "rho")) {
        info.kind = Information::DoubleKind;
        return 1;
    }
    if (is(argv[0], "section")) {
        if (argc < 5) {
            *consoleStream << "For now: cannot handle parameters of the section itself.\n";
            return -1;
        }
        int sectionTag = std::atoi(argv[1]);
        int result = -1;
        for (SectionForceDeformation *section : sections)
            if (section->getTag() == sectionTag)
                result = section->setParameter(argv + 2, argc - 2, info);
        if (result >= 0)
            return result;
        *consoleStream << "ForceBeamColumn2d::setParameter() - could not set parameter. \n";
        return -1;
    }
    return -1;
}

int ForceBeamColumn2d::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1) {
        rho = info.doubleValue;
        return 0;
    }
    if (parameterID < 1) {
        *consoleStream << "ForceBeamColumn2d::updateParameter() - could not update parameter. \n";
        return -1;
    }
    int sectionTag = parameterID / 100000;
    int result = -1;
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            result = section->updateParameter(parameterID, info);
    if (result >= 0)
        return result;
    *consoleStream << "ForceBeamColumn2d::updateParameter() - could not update parameter. \n";
    return result;
}

void ForceBeamColumn2d::compSectionDispls(std::vector<Vector> &coords,
                                          std::vector<Vector> &displs) {
    const Vector &v = transformation->getBasicTrialDisp();
    double v0 = v(0);
    double L = transformation->getInitialLength();
    double xi[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    Matrix ls(numSections, numSections);
    getCBDIinfluenceMatrix(numSections, xi, L, ls);
    Vector kappa(numSections);
    for (int i = 0; i < numSections; i++) {
        const ID &code = sections[i]->getType();
        int k = 0;
        while (k < code.Size() && code(k) != SECTION_RESPONSE_MZ)
            k++;
        // Printing cannot fail: a section without bending is drawn straight.
        if (k == code.Size())
            *consoleStream << "FATAL NLBeamColumn2d::compSectionDispls - section does not "
                              "provide Mz response\n";
        else
            kappa(i) = sections[i]->getSectionDeformation()(k);
    }
    Vector deflection(numSections);
    deflection.addMatrixVector(0.0, ls, kappa, 1.0);
    Vector local(2), basic(2);
    for (int i = 0; i < numSections; i++) {
        local(0) = xi[i] * L;
        local(1) = 0.0;
        coords[i] = transformation->getPointGlobalCoordFromLocal(local);
        basic(0) = xi[i] * v0;
        basic(1) = deflection(i);
        displs[i] = transformation->getPointGlobalDisplFromBasic(xi[i], basic);
    }
}

void ForceBeamColumn2d::Print(MessageStream &s, int flag) {
    double P = committedBasicForce(0), M1 = committedBasicForce(1), M2 = committedBasicForce(2);
    double L = connected ? transformation->getInitialLength() : 0.0;
    double V = L != 0.0 ? (M1 + M2) / L : 0.0;
    if (flag == 2) {
        s << "#ForceBeamColumn2D\n";
        if (!connected)
            return;
        for (Node *node : nodes) {
            const Vector &crd = node->getCoords();
            const Vector &disp = node->getDisp();
            s << "#NODE " << crd(0) << " " << crd(1) << " " << disp(0) << " " << disp(1) << " "
              << disp(2) << "\n";
        }
        s << "#END_FORCES " << basicReaction[0] - P << " " << V + basicReaction[1] << " " << M1
          << "\n";
        s << "#END_FORCES " << P << " " << basicReaction[2] - V << " " << M2 << "\n";
        Matrix fi(NB, NB);
        getInitialBasicFlexibility(fi);
        Vector vp(transformation->getBasicTrialDisp());
        vp.addMatrixVector(1.0, fi, basicForce, -1.0);
        s << "#PLASTIC_HINGE_ROTATION " << vp(1) << " " << vp(2) << " " << 0.1 * L << " " << 0.1 * L
          << "\n";
        std::vector<Vector> coords(numSections, Vector(2)), displs(numSections, Vector(2));
        compSectionDispls(coords, displs);
        for (int i = 0; i < numSections; i++) {
            s << "#SECTION " << coords[i](0) << " " << coords[i](1) << " " << displs[i](0) << " "
              << displs[i](1) << "\n";
            sections[i]->Print(s, 2);
        }
        return;
    }
    s << "\nElement: " << getTag() << " Type: ForceBeamColumn2d "
      << "\tConnected Nodes: " << nodeTags(0) << " " << nodeTags(1) << " \n"
      << "\tNumber of Sections: " << numSections << "\tMass density: " << rho << "\n";
    if (beamIntegr != nullptr)
        beamIntegr->Print(s, flag);
    s << "\tEnd 1 Forces (P V M): " << basicReaction[0] - P << " " << V + basicReaction[1] << " "
      << M1 << "\n";
    s << "\tEnd 2 Forces (P V M): " << P << " " << basicReaction[2] - V << " " << M2 << "\n";
    if (flag == 1)
        for (int i = 0; i < numSections; i++) {
            s << "\numSections " << i << " :";
            sections[i]->Print(s, 0);
        }
}

int ForceBeamColumn2d::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    Vector v1(3), v2(3);
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    for (int i = 0; i < 2; i++) {
        v1(i) = crdI(i) + dispI(i) * fact;
        v2(i) = crdJ(i) + dispJ(i) * fact;
    }
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

int ForceBeamColumn2d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (transformation == nullptr || beamIntegr == nullptr)
        return -1;
    ID idData(11);
    idData(0) = getTag();
    idData(1) = nodeTags(0);
    idData(2) = nodeTags(1);
    idData(3) = numSections;
    idData(4) = maxIters;
    idData(5) = stateFlag;
    idData(6) = transformation->getClassTag();
    if (transformation->getDbTag() == 0) {
        int dbTag = channel.newDbTag();
        if (dbTag != 0)
            transformation->setDbTag(dbTag);
    }
    idData(7) = transformation->getDbTag();
    idData(8) = beamIntegr->getClassTag();
    if (beamIntegr->getDbTag() == 0) {
        int dbTag = channel.newDbTag();
        if (dbTag != 0)
            beamIntegr->setDbTag(dbTag);
    }
    idData(9) = beamIntegr->getDbTag();
    if (channel.sendID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "ForceBeamColumn2d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "ForceBeamColumn2d::sendSelf() - failed to send crdTrans\n";
        return -1;
    }
    if (beamIntegr->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "ForceBeamColumn2d::sendSelf() - failed to send beamIntegr\n";
        return -1;
    }
    ID sectionData(2 * numSections);
    int orders = 0;
    for (int i = 0; i < numSections; i++) {
        SectionForceDeformation *section = sections[i];
        sectionData(2 * i) = section->getClassTag();
        if (section->getDbTag() == 0) {
            int dbTag = channel.newDbTag();
            if (dbTag != 0)
                section->setDbTag(dbTag);
        }
        sectionData(2 * i + 1) = section->getDbTag();
        orders += section->getOrder();
    }
    if (channel.sendID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << "ForceBeamColumn2d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    for (int i = 0; i < numSections; i++)
        if (sections[i]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "ForceBeamColumn2d::sendSelf() - section " << i
                           << "failed to send itself\n";
            return -1;
        }
    Vector data(14 + orders);
    data(0) = rho;
    data(1) = tol;
    int loc = 2;
    for (int i = 0; i < NB; i++)
        data(loc++) = committedBasicForce(i);
    for (int i = 0; i < NB; i++)
        for (int j = 0; j < NB; j++)
            data(loc++) = committedBasicStiffness(i, j);
    for (int i = 0; i < numSections; i++)
        for (int k = 0; k < vscommit[i].Size(); k++)
            data(loc++) = vscommit[i](k);
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "ForceBeamColumn2d::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

int ForceBeamColumn2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID idData(11);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "ForceBeamColumn2d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    setTag(idData(0));
    nodeTags(0) = idData(1);
    nodeTags(1) = idData(2);
    maxIters = idData(4);
    stateFlag = idData(5);

    int transfClass = idData(6);
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = broker.getCrdTransf2d(transfClass);
        if (transformation == nullptr) {
            // A failed restore, not a reason to end the session.
            *consoleStream << "ForceBeamColumn2d::recvSelf() - failed to obtain a CrdTrans "
                              "object with classTag"
                           << transfClass << "\n";
            return -1;
        }
    }
    transformation->setDbTag(idData(7));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "ForceBeamColumn2d::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }
    int integrClass = idData(8);
    if (beamIntegr == nullptr || beamIntegr->getClassTag() != integrClass) {
        delete beamIntegr;
        beamIntegr = broker.getBeamIntegration(integrClass);
        if (beamIntegr == nullptr) {
            *consoleStream << "ForceBeamColumn2d::recvSelf() - failed to obtain the beam "
                              "integration object with classTag"
                           << integrClass << "\n";
            return -1;
        }
    }
    beamIntegr->setDbTag(idData(9));
    if (beamIntegr->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "ForceBeamColumn2d::sendSelf() - failed to recv beam integration\n";
        return -3;
    }

    int count = idData(3);
    if (count < 0 || count > maxSections) {
        *consoleStream << "ForceBeamColumn2d::recvSelf() - out of memory creating sections "
                          "array of size"
                       << count << "\n";
        return -1;
    }
    ID sectionData(2 * count);
    if (count > 0 && channel.recvID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << "ForceBeamColumn2d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    if (count != numSections) {
        deleteSections();
        for (int i = 0; i < count; i++) {
            SectionForceDeformation *section = broker.getNewSection(sectionData(2 * i));
            if (section == nullptr) {
                *consoleStream << "ForceBeamColumn2d::recvSelf() - "
                               << "Broker could not create Section of class type "
                               << sectionData(2 * i) << "\n";
                return -1;
            }
            sections.push_back(section);
            numSections = static_cast<int>(sections.size());
        }
        fs.assign(numSections, Matrix());
        vs.assign(numSections, Vector());
        Ssr.assign(numSections, Vector());
        vscommit.assign(numSections, Vector());
    } else {
        for (int i = 0; i < count; i++)
            if (sections[i]->getClassTag() != sectionData(2 * i)) {
                SectionForceDeformation *section = broker.getNewSection(sectionData(2 * i));
                if (section == nullptr) {
                    *consoleStream << "ForceBeamColumn2d::recvSelf() - Broker could not create "
                                      "Section of class type"
                                   << sectionData(2 * i) << "\n";
                    return -1;
                }
                delete sections[i];
                sections[i] = section;
            }
    }
    for (int i = 0; i < numSections; i++) {
        sections[i]->setDbTag(sectionData(2 * i + 1));
        if (sections[i]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "ForceBeamColumn2d::recvSelf() - section " << i
                           << "failed to recv itself\n";
            return -1;
        }
    }
    sizeSectionState();

    int orders = 0;
    for (int i = 0; i < numSections; i++)
        orders += sections[i]->getOrder();
    Vector data(14 + orders);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "ForceBeamColumn2d::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    rho = data(0);
    tol = data(1);
    int loc = 2;
    for (int i = 0; i < NB; i++)
        committedBasicForce(i) = data(loc++);
    for (int i = 0; i < NB; i++)
        for (int j = 0; j < NB; j++)
            committedBasicStiffness(i, j) = data(loc++);
    basicStiffness = committedBasicStiffness;
    basicForce = committedBasicForce;
    for (int i = 0; i < numSections; i++) {
        vscommit[i] = Vector(sections[i]->getOrder());
        for (int k = 0; k < vscommit[i].Size(); k++)
            vscommit[i](k) = data(loc++);
    }
    built = maxIters >= 1;
    stateFlag = 2;
    return 0;
}
