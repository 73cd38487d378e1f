/*
 * Common ground for materials built from other materials, which it owns through raw pointers and
 * deletes with itself. It routes response requests to the combination or to one component, and
 * supplies the tags and the replacement of components that sending and receiving a combination
 * need.
 */
#include "material/uniaxial/CombinationMaterial.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/ID.h"
#include "material/uniaxial/MaterialResponseHandle.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The whole word must be an integer.
bool parseInt(const char *word, int &value) {
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number. The test below also refuses words such as "2x", and value is left untouched on
    // failure.
    errno = 0;
    char *end = nullptr;
    long v = std::strtol(word, &end, 10);
    if (end == word || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

CombinationMaterial::CombinationMaterial(int tag, int classTag, const char *componentsWord)
    : UniaxialMaterial(tag, classTag), componentsWord(componentsWord) {}

CombinationMaterial::~CombinationMaterial() {
    deleteComponents();
}

void CombinationMaterial::deleteComponents() {
    for (UniaxialMaterial *m : components)
        delete m;
    components.clear();
}

ResponseHandle *CombinationMaterial::setResponse(const char **argv, int argc, Information &info) {
    ResponseHandle *handle = UniaxialMaterial::setResponse(argv, argc, info);
    // The base class answers first; the check on argc protects the reads of argv[0] below.
    if (handle != nullptr || argc == 0)
        return handle;

    int n = numComponents();
    if (std::strcmp(argv[0], componentsWord) == 0)
        return new MaterialResponseHandle(this, componentsResponseID, Vector(n > 0 ? n : 1));

    if (std::strcmp(argv[0], "material") == 0 || std::strcmp(argv[0], "component") == 0) {
        int k = 0;
        if (argc < 2 || !parseInt(argv[1], k) || k < 1 || k > n)
            return nullptr;
        // Components are numbered from 1 in requests: "material 2 stress" passes "stress" to
        // components[1].
        return components[k - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

Vector &CombinationMaterial::componentValues() {
    int n = numComponents();
    if (values.Size() != n && n > 0)
        values.resize(n);
    return values;
}

ID CombinationMaterial::componentTags(ObjectChannel &channel) {
    int n = numComponents();
    ID classTags(2 * n);
    for (int i = 0; i < n; i++) {
        classTags(i) = components[i]->getClassTag();
        int componentDbTag = components[i]->getDbTag();
        // Zero means no database tag yet. A new one is stored in the component, so later sends
        // reuse it.
        if (componentDbTag == 0) {
            componentDbTag = channel.newDbTag();
            components[i]->setDbTag(componentDbTag);
        }
        // Class tags fill the first half and database tags the second; with two components,
        // entries 0 and 2 describe the first.
        classTags(i + n) = componentDbTag;
    }
    return classTags;
}

bool CombinationMaterial::makeComponentOfClass(int i, int classTag, FEM_ObjectBroker &broker) {
    if (components[i] != nullptr && components[i]->getClassTag() == classTag)
        return true;
    // When the broker has no such class the entry stays null, which a later delete accepts.
    delete components[i];
    components[i] = broker.getNewUniaxialMaterial(classTag);
    return components[i] != nullptr;
}
