/*
 * Samples a list of ground motions at one time and hands the accelerations, one entry per motion,
 * to every node and element of the domain as inertia load. addMotion keeps the two sample vectors
 * as long as the motion list, because the load methods index them by motion. Both load methods
 * overwrite the same vectors. Parameter calls reach the first motion only, and the identifier kept
 * by activateParameter selects what the sensitivity path samples.
 */
#include "domain/EarthquakePattern.h"

#include <new>
#include <string>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/GroundMotion.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"

EarthquakePattern::EarthquakePattern(int tag, int classTag)
    : LoadPattern(tag, classTag), uDotG(nullptr), uDotDotG(nullptr), currentTime(0.0),
      parameterID(0) {}

EarthquakePattern::~EarthquakePattern() {
    delete uDotG;
    delete uDotDotG;
}

// The new shared_ptr will delete the object behind the reference, so the motion must come from new
// and have no other owner.
int EarthquakePattern::addMotion(GroundMotion &theMotion) {
    return addMotion(std::shared_ptr<GroundMotion>(&theMotion));
}

int EarthquakePattern::addMotion(std::shared_ptr<GroundMotion> theMotion) {
    try {
        motions.push_back(std::move(theMotion));
    } catch (const std::bad_alloc &) {
        *consoleStream << "EarthquakePattern::addMotion - could not add new, out of mem\n";
        return -1;
    }
    // Both vectors are rebuilt at the new length: a third motion replaces vectors of 2 entries by
    // vectors of 3. The old samples can go, since the load methods refill every entry before use.
    delete uDotG;
    delete uDotDotG;
    int numMotions = getNumMotions();
    uDotG = new (std::nothrow) Vector(numMotions);
    uDotDotG = new (std::nothrow) Vector(numMotions);
    if (uDotG == nullptr || uDotDotG == nullptr || uDotG->Size() != numMotions ||
        uDotDotG->Size() != numMotions) {
        *consoleStream << "EarthquakePattern::addMotion - ran out of memory creating vectors\n";
        delete uDotG;
        delete uDotDotG;
        uDotG = nullptr;
        uDotDotG = nullptr;
        // Motions added earlier are dropped too, so the list never outgrows the vectors; the load
        // methods then return at their empty test.
        motions.clear();
        return -2;
    }
    return 0;
}

// Drops only this pattern's share of the old motion, which lives on while another pattern refers
// to it, and takes ownership of the new one. The count stays the same, so the vectors still fit.
void EarthquakePattern::replaceMotion(int i, GroundMotion *theMotion) {
    motions[i].reset(theMotion);
}

void EarthquakePattern::applyLoad(double time) {
    if (motions.empty() || uDotDotG == nullptr)
        return;
    // After setLoadConstant the motions stay read at the frozen time.
    if (seriesActive == 1)
        currentTime = time;
    Domain *theDomain = getDomain();
    if (theDomain == nullptr)
        return;

    for (int i = 0; i < getNumMotions(); i++) {
        (*uDotG)(i) = motions[i]->getVel(currentTime);
        (*uDotDotG)(i) = motions[i]->getAccel(currentTime);
    }

    Node *node;
    NodeIter &theNodes = theDomain->getNodes();
    while ((node = theNodes()) != nullptr)
        node->addInertiaLoadToUnbalance(*uDotDotG, 1.0);

    Element *element;
    ElementIter &theElements = theDomain->getElements();
    while ((element = theElements()) != nullptr)
        element->addInertiaLoadToUnbalance(*uDotDotG);
}

void EarthquakePattern::applyLoadSensitivity(double time) {
    Domain *theDomain = getDomain();
    if (motions.empty() || uDotDotG == nullptr || theDomain == nullptr)
        return;

    for (int i = 0; i < getNumMotions(); i++) {
        (*uDotG)(i) = motions[i]->getVel(time);
        (*uDotDotG)(i) =
            parameterID != 0 ? motions[i]->getAccelSensitivity(time) : motions[i]->getAccel(time);
    }
    // Tells nodes and elements what the vector holds: derivatives of the accelerations when a
    // parameter is active, the plain accelerations when parameterID is 0.
    bool somethingRandom = parameterID != 0;

    Node *node;
    NodeIter &theNodes = theDomain->getNodes();
    while ((node = theNodes()) != nullptr)
        node->addInertiaLoadSensitivityToUnbalance(*uDotDotG, 1.0, somethingRandom);

    Element *element;
    ElementIter &theElements = theDomain->getElements();
    while ((element = theElements()) != nullptr)
        element->addInertiaLoadSensitivityToUnbalance(*uDotDotG, somethingRandom);
}

bool EarthquakePattern::addSP_Constraint(SP_Constraint *) {
    *consoleStream << "EarthquakePattern::addSP_Constraint() - cannot add SP_Constraint to EQ "
                      "pattern\n";
    return false;
}

bool EarthquakePattern::addNodalLoad(NodalLoad *) {
    *consoleStream << "EarthquakePattern::addNodalLoad() - cannot add NodalLoad to EQ pattern\n";
    return false;
}

bool EarthquakePattern::addElementalLoad(ElementalLoad *) {
    *consoleStream << "EarthquakePattern::addElementalLoad() - cannot add ElementalLoad to EQ "
                      "pattern\n";
    return false;
}

void EarthquakePattern::Print(MessageStream &, int) {
    *consoleStream << "EarthquakePattern::Print() - not yet implemented\n";
}

int EarthquakePattern::setParameter(const char **argv, int argc, Information &info) {
    if (motions.empty())
        return -1;
    // The leading word is stripped before forwarding: of 3 words, the motion sees the last 2.
    if (argc >= 1 && std::string(argv[0]) == "-randomProcessDiscretizer")
        return motions[0]->setParameter(argv + 1, argc - 1, info);
    *consoleStream << "Unknown parameter in EarthquakePattern. "
                   << "\n";
    return -1;
}

int EarthquakePattern::updateParameter(int id, Information &info) {
    if (motions.empty())
        return -1;
    return motions[0]->updateParameter(id, info);
}

// The identifier is kept here as well as passed on, because applyLoadSensitivity reads it; without
// motions nothing is stored.
int EarthquakePattern::activateParameter(int id) {
    if (motions.empty())
        return 0;
    parameterID = id;
    return motions[0]->activateParameter(id);
}
