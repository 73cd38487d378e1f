#ifndef TARVELIN_MATERIAL_SECTION_SECTIONREPRES_H
#define TARVELIN_MATERIAL_SECTION_SECTIONREPRES_H

// What the model builder collects for a section before the section itself
// exists, registered under the section's tag. The fiber representation is
// the one kind there is.

#include "core/TaggedObject.h"

class SectionRepres : public TaggedObject {
public:
    explicit SectionRepres(int tag) : TaggedObject(tag) {}
    ~SectionRepres() override = default;

    // 1 for a fiber section representation.
    virtual int getType() = 0;
};

#endif
