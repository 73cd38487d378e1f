/*
 * Carries section parameters from a member to the sections it holds, and answers whether the
 * member's tangent can stay constant. Setting finds the sections by a tag among the words,
 * updating by the tag folded into the identifier; both visit every section, since several may
 * share one tag.
 */
#include "element/frame/FrameSupport.h"

#include <cstdlib>

#include "core/MessageStream.h"
#include "material/section/SectionForceDeformation.h"

namespace frame {

int setSectionParameter(const char *name, const char **argv, int argc, Information &info,
                        const std::vector<SectionForceDeformation *> &sections) {
    if (argc < 5) {
        *consoleStream << "For now: cannot handle parameters of the section itself.\n";
        return -1;
    }
    int sectionTag = std::atoi(argv[1]);
    int result = -1;
    // The last section with the tag decides the answer; -1 remains when none matches.
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            result = section->setParameter(argv + 2, argc - 2, info);
    if (result >= 0)
        return result;
    *consoleStream << name << "::setParameter() - could not set parameter. \n";
    return -1;
}

int updateSectionParameter(const char *name, int parameterID, Information &info,
                           const std::vector<SectionForceDeformation *> &sections) {
    if (parameterID < 1) {
        *consoleStream << name << "::updateParameter() - could not update parameter. \n";
        return -1;
    }
    // Integer division recovers the tag: 300002 gives 3. The section still receives the whole
    // identifier.
    int sectionTag = parameterID / 100000;
    int result = -1;
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            result = section->updateParameter(parameterID, info);
    if (result >= 0)
        return result;
    *consoleStream << name << "::updateParameter() - could not update parameter. \n";
    return result;
}

bool constantTangent(bool transformationConstant,
                     const std::vector<SectionForceDeformation *> &sections) {
    if (!transformationConstant)
        return false;
    // An empty list passes, while a null section counts as not constant.
    for (const SectionForceDeformation *section : sections)
        if (section == nullptr || !section->hasConstantTangent())
            return false;
    return true;
}

} // namespace frame
