/*
 * Keeps the tag and routes operator<< to the virtual Print, so the derived class decides the text.
 */
#include "core/TaggedObject.h"

#include "core/MessageStream.h"

TaggedObject::TaggedObject(int tag) : tag(tag) {}

TaggedObject::~TaggedObject() = default;

MessageStream &operator<<(MessageStream &s, TaggedObject &object) {
    object.Print(s, 0);
    return s;
}
