/*
 * Sums the response of several uniaxial materials driven by one strain. setTrialStrain stores
 * strain and rate here and hands them to the components, which keep their own state; stress and
 * tangents are summed afresh at each call, so no stored total can go stale. Saving writes a header
 * with the count, then a list of component tags, then the components in order, and recvSelf must
 * read in that same order. During a restore the list may hold null slots, which
 * dropMissingComponents removes when the restore fails.
 */
#include "material/uniaxial/ParallelMaterial.h"

#include <algorithm>
#include <climits>
#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

ParallelMaterial::ParallelMaterial(int tag, int numMaterials, UniaxialMaterial **materials)
    : CombinationMaterial(tag, classTags::uniaxial::ParallelMaterial, "stresses"), trialStrain(0.0),
      trialStrainRate(0.0) {
    // A negative count would turn into a huge unsigned size in reserve, so it is taken as zero.
    components.reserve(numMaterials > 0 ? numMaterials : 0);
    for (int i = 0; i < numMaterials; i++)
        components.push_back(materials[i]->getCopy());
}

ParallelMaterial::ParallelMaterial()
    : CombinationMaterial(0, classTags::uniaxial::ParallelMaterial, "stresses"), trialStrain(0.0),
      trialStrainRate(0.0) {}

ParallelMaterial::~ParallelMaterial() = default;

int ParallelMaterial::setTrialStrain(double strain, double strainRate) {
    trialStrain = strain;
    trialStrainRate = strainRate;
    for (UniaxialMaterial *m : components)
        m->setTrialStrain(strain, strainRate);
    return 0;
}

double ParallelMaterial::getStress() {
    double stress = 0.0;
    for (UniaxialMaterial *m : components)
        stress += m->getStress();
    return stress;
}

double ParallelMaterial::getTangent() {
    double tangent = 0.0;
    for (UniaxialMaterial *m : components)
        tangent += m->getTangent();
    return tangent;
}

double ParallelMaterial::getInitialTangent() {
    double tangent = 0.0;
    for (UniaxialMaterial *m : components)
        tangent += m->getInitialTangent();
    return tangent;
}

double ParallelMaterial::getDampingTangent() {
    double tangent = 0.0;
    for (UniaxialMaterial *m : components)
        tangent += m->getDampingTangent();
    return tangent;
}

int ParallelMaterial::commitState() {
    int result = 0;
    for (UniaxialMaterial *m : components) {
        if (m->commitState() != 0) {
            *consoleStream << "WARNING ParallelMaterial::commitState() "
                           << "MaterialModel failed to commitState():";
            m->Print(*consoleStream, 0);
            result = -1;
        }
    }
    return result;
}

int ParallelMaterial::revertToLastCommit() {
    int result = 0;
    for (UniaxialMaterial *m : components) {
        if (m->revertToLastCommit() != 0) {
            *consoleStream << "WARNING ParallelMaterial::revertToLastCommit() "
                           << "MaterialModel failed to revertToLastCommit():";
            m->Print(*consoleStream, 0);
            result = -1;
        }
    }
    return result;
}

int ParallelMaterial::revertToStart() {
    // The stored strain and rate are reset here as well, because getStrain and getTrialStrainRate
    // answer from them and not from the components.
    trialStrain = 0.0;
    trialStrainRate = 0.0;
    int result = 0;
    for (UniaxialMaterial *m : components) {
        if (m->revertToStart() != 0) {
            *consoleStream << "WARNING ParallelMaterial::revertToStart() "
                           << "MaterialModel failed to revertToStart():";
            m->Print(*consoleStream, 0);
            result = -1;
        }
    }
    return result;
}

UniaxialMaterial *ParallelMaterial::getCopy() {
    int n = numComponents();
    // The constructor calls getCopy on each entry, so the new list holds the copies and not these
    // pointers.
    ParallelMaterial *copy = new ParallelMaterial(getTag(), n, components.data());
    // The constructor starts strain and rate at 0, so the current values are carried over
    // separately.
    copy->trialStrain = trialStrain;
    copy->trialStrainRate = trialStrainRate;
    return copy;
}

int ParallelMaterial::getResponse(int responseID, Information &info) {
    if (responseID != componentsResponseID)
        return UniaxialMaterial::getResponse(responseID, info);
    Vector &stresses = componentValues();
    for (int i = 0; i < numComponents(); i++)
        stresses(i) = components[i]->getStress();
    return info.setVector(stresses);
}

int ParallelMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    int n = numComponents();
    int dbTag = getDbTag();

    ID data(3);
    data(0) = getTag();
    data(1) = n;
    data(2) = 0;
    int res = channel.sendID(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "ParallelMaterial::sendSelf() - failed to send data\n";
        return res;
    }
    // An empty material has no second record; recvSelf stops at the same point.
    if (n == 0)
        return 0;

    // This list holds the class tags first, then the database tags. recvSelf needs the class tags
    // to build the objects before it can fill them.
    res = channel.sendID(dbTag, commitTag, componentTags(channel));
    if (res < 0) {
        *consoleStream << "ParallelMaterial::sendSelf() - failed to send data\n";
        return res;
    }

    // A component that cannot save itself makes the whole save fail rather
    // than leave a hole in the database.
    for (UniaxialMaterial *m : components) {
        res = m->sendSelf(commitTag, channel);
        if (res < 0)
            return res;
    }
    return 0;
}

int ParallelMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dbTag = getDbTag();

    ID data(3);
    int res = channel.recvID(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "ParallelMaterial::recvSelf() - failed to send data\n";
        return res;
    }
    setTag(data(0));
    int n = data(1);
    // A damaged count finds no list of its size.
    if (n < 0 || (n > 0 && !channel.holdsID(dbTag, commitTag, 2LL * n))) {
        *consoleStream << "ParallelMaterial::recvSelf() - the saved count of components " << n
                       << " is damaged\n";
        return -2;
    }

    // When the count matches, the present components stay in their slots and makeComponentOfClass
    // deals with each; otherwise they are deleted and replaced by n null slots to be filled below.
    if (n != numComponents()) {
        deleteComponents();
        // For a 32-bit int, INT_MAX / 2 is 1073741823; twice that, 2147483646, still fits the size
        // of the tag list below.
        bool allocated = n >= 0 && n <= INT_MAX / 2;
        if (allocated) {
            try {
                components.assign(n, nullptr);
            } catch (const std::bad_alloc &) {
                allocated = false;
            }
        }
        if (!allocated) {
            *consoleStream << "FATAL ParallelMaterial::recvSelf() - ran out of memory"
                           << " for array of size: " << n << "\n";
            return -2;
        }
    }
    if (n == 0)
        return 0;

    // For n = 3, entries 0 to 2 are class tags and entries 3 to 5 the matching database tags, so
    // component 1 uses entries 1 and 4.
    ID classTags(2 * n);
    res = channel.recvID(dbTag, commitTag, classTags);
    if (res < 0) {
        *consoleStream << "ParallelMaterial::recvSelf() - failed to send data\n";
        // Slots not yet filled are null here, and the loops in the other methods call through
        // every pointer.
        dropMissingComponents();
        return res;
    }

    for (int i = 0; i < n; i++) {
        if (!makeComponentOfClass(i, classTags(i), broker)) {
            // A restore that cannot rebuild a component fails; it does not
            // end the program.
            *consoleStream << "FATAL ParallelMaterial::recvSelf() "
                           << " could not get a UniaxialMaterial \n";
            dropMissingComponents();
            return -1;
        }
        // Set before recvSelf, so that the component can look for its own record under this tag.
        components[i]->setDbTag(classTags(i + n));
        res = components[i]->recvSelf(commitTag, channel, broker);
        if (res < 0) {
            dropMissingComponents();
            return res;
        }
    }
    return 0;
}

// After a failed restore the material keeps only the components it has, so
// that it stays safe to use and to delete.
void ParallelMaterial::dropMissingComponents() {
    // remove shifts the remaining pointers forward in their order and erase cuts off the tail: A,
    // null, B becomes A, B.
    components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
}

void ParallelMaterial::Print(MessageStream &s, int flag) {
    s << "Parallel tag: " << getTag() << "\n";
    for (UniaxialMaterial *m : components) {
        s << " ";
        m->Print(s, flag);
    }
}
