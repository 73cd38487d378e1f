/*
 * Solves a chain of uniaxial materials for the one stress at which their strains add up to a given
 * strain. A trial predicts the chain stress from the tangent of the trial before, moves the
 * component strains by their stress gap times flexibility, and corrects the stress by the strain
 * still missing. The arrays strain, stress and flex hold the last evaluation of each component and
 * must keep the length of components. Trials build on the previous trial, not on the last commit,
 * so their sequence matters. Saving sends settings and components; restoring rebuilds the chain's
 * own values from the components.
 */
#include "material/uniaxial/SeriesMaterial.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The reciprocal, bounded to +-1e12 near zero; turns a tangent into a
// flexibility and a flexibility sum back into a tangent.
double boundedReciprocal(double t) {
    // The two cases meet at the limit, since 1 / 1e-12 is 1e12. A tangent of 0.0 counts as
    // positive and gives 1e12, while -1e-13 gives -1e12.
    if (std::fabs(t) > 1.0e-12)
        return 1.0 / t;
    return (t < 0.0) ? -1.0e12 : 1.0e12;
}

} // namespace

// The chain keeps what getCopy returns, not the caller's pointers. Each of the numMaterials
// pointers must be non-null; a count of zero or less gives an empty chain, and a copy that cannot
// be had ends the program.
SeriesMaterial::SeriesMaterial(int tag, int numMaterials, UniaxialMaterial **materials, int maxIter,
                               double tol)
    : CombinationMaterial(tag, classTags::uniaxial::SeriesMaterial, "strains"), Tstrain(0.0),
      Cstrain(0.0), Tstress(0.0), Cstress(0.0), Ttangent(0.0), Ctangent(0.0),
      maxIterations(maxIter), tolerance(tol), initialFlag(false) {
    int n = numMaterials > 0 ? numMaterials : 0;
    components.reserve(n);
    for (int i = 0; i < n; i++) {
        UniaxialMaterial *copy = materials[i]->getCopy();
        if (copy == nullptr) {
            *consoleStream << "SeriesMaterial::SeriesMaterial -- failed to get copy of material: "
                           << i << "\n";
            std::exit(-1);
        }
        components.push_back(copy);
    }
    stress.assign(n, 0.0);
    flex.assign(n, 0.0);
    strain.assign(n, 0.0);
}

SeriesMaterial::SeriesMaterial()
    : CombinationMaterial(0, classTags::uniaxial::SeriesMaterial, "strains"), Tstrain(0.0),
      Cstrain(0.0), Tstress(0.0), Cstress(0.0), Ttangent(0.0), Ctangent(0.0), maxIterations(1),
      tolerance(1.0e-10), initialFlag(false) {}

SeriesMaterial::~SeriesMaterial() = default;

// The strain rate is ignored. Take elastic components with tangents 100 and 300 in a new chain and
// a strain of 0.04. The first trial finds flexibilities 0.01 and 0.00333, a tangent of 75 and a
// correction of 3, so the stress is 3 while both component strains are still 0. A second trial at
// 0.04 moves them to 0.03 and 0.01, where both carry 3 and nothing is left to correct.
int SeriesMaterial::setTrialStrain(double newStrain, double) {
    double dv = newStrain - Tstrain;
    Tstrain = newStrain;
    double dS = Ttangent * dv;
    Tstress += dS;

    int n = numComponents();
    int iteration = 0;
    // One pass is made even if maxIterations is 0. Passes end early once missing strain times
    // missing stress falls below the tolerance.
    do {
        double F = 0.0;
        double e = 0.0;
        for (int j = 0; j < n; j++) {
            // The correction needs stress and flex from an earlier evaluation. While the flag is
            // false the components are evaluated where they stand, which fills both arrays.
            if (initialFlag)
                strain[j] += (Tstress - stress[j]) * flex[j];
            UniaxialMaterial *m = components[j];
            m->setTrialStrain(strain[j], 0.0);
            stress[j] = m->getStress();
            flex[j] = boundedReciprocal(m->getTangent());
            F += flex[j];
            // Adds the strain this component would reach if it took the full chain stress on its
            // present tangent, so e is the chain strain that belongs to Tstress.
            e += (Tstress - stress[j]) * flex[j] + strain[j];
        }
        Ttangent = boundedReciprocal(F);
        dv = Tstrain - e;
        dS = dv * Ttangent;
        iteration++;
    } while (std::fabs(dS * dv) >= tolerance && iteration < maxIterations);

    // Tstress is held during the passes and takes only the last correction, so it can run ahead of
    // the component stresses until the next trial moves them.
    Tstress += dS;
    initialFlag = true;
    return 0;
}

// Combines the components pairwise: 100 and 300 give 30000 / 400 = 75. An empty chain has no
// stiffness.
double SeriesMaterial::getInitialTangent() {
    int n = numComponents();
    if (n == 0)
        return 0.0;
    double k = components[0]->getInitialTangent();
    for (int i = 1; i < n; i++) {
        double ki = components[i]->getInitialTangent();
        // Keeps the division defined when both stiffnesses are zero or cancel each other.
        if (ki + k == 0.0)
            return 0.0;
        k = ki * k / (ki + k);
    }
    return k;
}

int SeriesMaterial::commitState() {
    Cstrain = Tstrain;
    Cstress = Tstress;
    Ctangent = Ttangent;
    // The component codes are summed, so the result is 0 when each of them returns 0.
    int result = 0;
    for (UniaxialMaterial *m : components)
        result += m->commitState();
    return result;
}

int SeriesMaterial::revertToLastCommit() {
    Tstrain = Cstrain;
    Tstress = Cstress;
    Ttangent = Ctangent;
    int result = 0;
    for (UniaxialMaterial *m : components)
        result += m->revertToLastCommit();
    // The work arrays have no committed copies, so they are read back from the components, which
    // must have been reverted before.
    int n = numComponents();
    for (int i = 0; i < n; i++) {
        strain[i] = components[i]->getStrain();
        stress[i] = components[i]->getStress();
        flex[i] = boundedReciprocal(components[i]->getTangent());
    }
    // Makes the next trial evaluate the components at these strains before it moves them.
    initialFlag = false;
    return result;
}

int SeriesMaterial::revertToStart() {
    Cstrain = 0.0;
    Cstress = 0.0;
    Ctangent = 0.0;
    int result = 0;
    for (UniaxialMaterial *m : components)
        result += m->revertToStart();
    std::fill(strain.begin(), strain.end(), 0.0);
    std::fill(stress.begin(), stress.end(), 0.0);
    std::fill(flex.begin(), flex.end(), 0.0);
    return result;
}

UniaxialMaterial *SeriesMaterial::getCopy() {
    int n = numComponents();
    SeriesMaterial *copy =
        new SeriesMaterial(getTag(), n, components.data(), maxIterations, tolerance);
    copy->Cstrain = Cstrain;
    copy->Cstress = Cstress;
    copy->Ctangent = Ctangent;
    copy->initialFlag = initialFlag;
    copy->strain = strain;
    copy->stress = stress;
    copy->flex = flex;
    return copy;
}

int SeriesMaterial::getResponse(int responseID, Information &info) {
    if (responseID != componentsResponseID)
        return UniaxialMaterial::getResponse(responseID, info);
    Vector &strains = componentValues();
    for (int i = 0; i < numComponents(); i++)
        strains(i) = strain[i];
    return info.setVector(strains);
}

// Writes in the order recvSelf reads: settings, tag list, then each component. The count goes
// ahead because the receiver sizes the list by it. An empty chain ends after the settings on both
// sides.
int SeriesMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    int n = numComponents();
    int dbTag = getDbTag();

    Vector data(5);
    data(0) = getTag();
    data(1) = n;
    data(2) = initialFlag ? 1.0 : 0.0;
    data(3) = maxIterations;
    data(4) = tolerance;
    int res = channel.sendVector(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "SeriesMaterial::sendSelf -- failed to send data Vector\n";
        return res;
    }
    if (n == 0)
        return 0;

    res = channel.sendID(dbTag, commitTag, componentTags(channel));
    if (res < 0) {
        *consoleStream << "SeriesMaterial::sendSelf -- failed to send classTags ID\n";
        return res;
    }

    for (int i = 0; i < n; i++) {
        res = components[i]->sendSelf(commitTag, channel);
        if (res < 0) {
            *consoleStream << "SeriesMaterial::sendSelf -- failed to send UniaxialMaterial: " << i
                           << "\n";
            return res;
        }
    }
    return 0;
}

// Resizes the component array and the three work arrays to n, zero-filled;
// false (after the message) when they cannot be had.
bool SeriesMaterial::resizeComponents(int n) {
    deleteComponents();
    stress.clear();
    flex.clear();
    strain.clear();
    // The tag list has two entries per component, so 2 * n must fit in an int.
    if (n < 0 || n > INT_MAX / 2) {
        *consoleStream << "SeriesMaterial::recvSelf -- failed to allocate UniaxialMaterial array\n";
        return false;
    }
    try {
        // A null entry marks a component not yet created; discardIncompleteComponents looks for
        // these.
        components.assign(n, nullptr);
    } catch (const std::bad_alloc &) {
        *consoleStream << "SeriesMaterial::recvSelf -- failed to allocate UniaxialMaterial array\n";
        return false;
    }
    // From here on a failure also empties the arrays filled before it, so that their lengths still
    // agree.
    try {
        strain.assign(n, 0.0);
    } catch (const std::bad_alloc &) {
        *consoleStream << "SeriesMaterial::recvSelf -- failed to allocate strain array\n";
        components.clear();
        return false;
    }
    try {
        stress.assign(n, 0.0);
    } catch (const std::bad_alloc &) {
        *consoleStream << "SeriesMaterial::recvSelf -- failed to allocate stress array\n";
        components.clear();
        strain.clear();
        return false;
    }
    try {
        flex.assign(n, 0.0);
    } catch (const std::bad_alloc &) {
        *consoleStream << "SeriesMaterial::recvSelf -- failed to allocate flex array\n";
        components.clear();
        strain.clear();
        stress.clear();
        return false;
    }
    return true;
}

int SeriesMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dbTag = getDbTag();

    Vector data(5);
    int res = channel.recvVector(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "SeriesMaterial::recvSelf -- failed to receive data Vector\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    int n = intFromReceived(data(1));
    initialFlag = data(2) == 1.0;
    maxIterations = intFromReceived(data(3));
    tolerance = data(4);

    // A damaged count finds no list of its size.
    if (n < 0 || (n > 0 && !channel.holdsID(dbTag, commitTag, 2LL * n))) {
        *consoleStream << "SeriesMaterial::recvSelf -- the saved count of components " << data(1)
                       << " is damaged\n";
        return -1;
    }
    if (n != numComponents() && !resizeComponents(n))
        return -1;
    if (n == 0)
        return 0;

    // Class tags fill the first n entries and database tags the next n: with n = 2, entries 0 and
    // 2 belong to the first component.
    ID classTags(2 * n);
    res = channel.recvID(dbTag, commitTag, classTags);
    if (res < 0) {
        *consoleStream << "SeriesMaterial::recvSelf -- failed to receive classTags ID\n";
        discardIncompleteComponents();
        return res;
    }

    for (int i = 0; i < n; i++) {
        if (!makeComponentOfClass(i, classTags(i), broker)) {
            *consoleStream << "SeriesMaterial::recvSelf -- failed to get a newUniaxialMaterial\n";
            discardIncompleteComponents();
            return -1;
        }
        // The tag has to be set before recvSelf, since a material such as Steel01 asks the channel
        // for its data under it.
        components[i]->setDbTag(classTags(i + n));
        res = components[i]->recvSelf(commitTag, channel, broker);
        if (res < 0) {
            *consoleStream << "SeriesMaterial::recvSelf -- failed to receive UniaxialMaterial: "
                           << i << "\n";
            discardIncompleteComponents();
            return res;
        }
    }
    // The series' own committed values are not stored; its components,
    // received at their committed state, give them again (the stress as
    // the one all components carry), so that a return to the last commit
    // starts on the committed tangent and stress rather than on none.
    double strainSum = 0.0;
    double flexSum = 0.0;
    for (int i = 0; i < n; i++) {
        strain[i] = components[i]->getStrain();
        stress[i] = components[i]->getStress();
        flex[i] = boundedReciprocal(components[i]->getTangent());
        strainSum += strain[i];
        flexSum += flex[i];
    }
    Cstrain = Tstrain = strainSum;
    // An empty chain has returned earlier, so stress[0] exists.
    Cstress = Tstress = stress[0];
    Ctangent = Ttangent = boundedReciprocal(flexSum);
    return 0;
}

// After a failed restore a material with missing components is emptied, so
// that it stays safe to use and to delete.
void SeriesMaterial::discardIncompleteComponents() {
    // A full array stays as it is, for instance when the last component was created but could not
    // be received.
    if (std::find(components.begin(), components.end(), nullptr) == components.end())
        return;
    deleteComponents();
    stress.clear();
    flex.clear();
    strain.clear();
}

void SeriesMaterial::Print(MessageStream &s, int) {
    s << "\nSeriesMaterial, tag: " << getTag() << "\n";
    s << "\tUniaxial Componenets"
      << "\n";
    for (UniaxialMaterial *m : components)
        s << "\t\tUniaxial Material, tag: " << m->getTag() << "\n";
}
