/*
 * Keeps one entry per requested element tag, with the element's response handle and the number of
 * values it gives. The constructor asks each element once; afterwards handle() compares the
 * Domain's present element with the remembered one and, on a mismatch, drops the old handle and
 * tries reacquire(). Entries own their handles, and their value counts stay fixed after
 * construction, so callers can lay out columns by them.
 */
#include "output/ElementResponses.h"

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ResponseHandle.h"

namespace {

// A null vector, matrix or ID counts as no values; a 3 by 2 matrix counts as 6.
int valuesOf(Information &info) {
    switch (info.kind) {
    case Information::DoubleKind:
    case Information::IntKind:
        return 1;
    case Information::VectorKind:
        return info.vectorValue != nullptr ? info.vectorValue->Size() : 0;
    case Information::MatrixKind:
        return info.matrixValue != nullptr ? info.matrixValue->noRows() * info.matrixValue->noCols()
                                           : 0;
    case Information::IdKind:
        return info.idValue != nullptr ? info.idValue->Size() : 0;
    default:
        return 0;
    }
}

} // namespace

ElementResponses::ElementResponses(const ID &eleTags, Domain &domain, const char **argv, int argc,
                                   const char *who)
    : theDomain(domain) {
    for (int i = 0; i < argc; i++)
        words.emplace_back(argv[i] != nullptr ? argv[i] : "");
    // The pointers are taken only once words is complete: growing that vector moves its strings,
    // which could leave earlier c_str() pointers dangling.
    for (const std::string &word : words)
        wordPointers.push_back(word.c_str());
    // A missing element keeps its entry, with a null handle, so index i still matches eleTags(i).
    entries.resize(static_cast<std::size_t>(eleTags.Size()));
    for (int i = 0; i < eleTags.Size(); i++) {
        Entry &entry = entries[static_cast<std::size_t>(i)];
        entry.tag = eleTags(i);
        Element *element = theDomain.getElement(entry.tag);
        if (element == nullptr) {
            *consoleStream << who << " no element with tag: " << entry.tag << " exists in Domain\n";
            continue;
        }
        Information eleInfo(1.0);
        entry.element = element;
        entry.identity = element->getIdentity();
        entry.handle = element->setResponse(argv, argc, eleInfo);
        if (entry.handle != nullptr)
            entry.values = valuesOf(entry.handle->getInformation());
    }
}

bool ElementResponses::anyElement() const {
    for (const Entry &entry : entries)
        if (entry.element != nullptr)
            return true;
    return false;
}

bool ElementResponses::anyResponse() const {
    for (const Entry &entry : entries)
        if (entry.handle != nullptr)
            return true;
    return false;
}

ElementResponses::~ElementResponses() {
    for (Entry &entry : entries)
        delete entry.handle;
}

bool ElementResponses::reacquire(Entry &entry, Element &element) {
    Information eleInfo(1.0);
    ResponseHandle *fresh =
        element.setResponse(wordPointers.data(), static_cast<int>(wordPointers.size()), eleInfo);
    // A different number of values would not fit the columns laid out at construction, so such a
    // handle is refused.
    if (fresh == nullptr || valuesOf(fresh->getInformation()) != entry.values) {
        delete fresh;
        return false;
    }
    entry.element = &element;
    entry.identity = element.getIdentity();
    entry.handle = fresh;
    return true;
}

ResponseHandle *ElementResponses::handle(int i, const char *recorder, double time) {
    Entry &entry = entries[static_cast<std::size_t>(i)];
    if (entry.handle == nullptr)
        return nullptr;
    Element *now = theDomain.getElement(entry.tag);
    // The identity is compared too, since a new element may sit at the address of a deleted one. A
    // null now never reaches getIdentity(), because an entry with a handle has a non-null element.
    if (now == entry.element && now->getIdentity() == entry.identity)
        return entry.handle;
    // The old handle may refer into the element that went: it is dropped
    // without being read.
    delete entry.handle;
    // Nulled before reacquire(), so that a failure leaves no dangling pointer for the destructor,
    // and later calls return at the top without repeating the warning.
    entry.handle = nullptr;
    if (now != nullptr && reacquire(entry, *now))
        return entry.handle;
    *consoleStream << "WARNING " << recorder << "::record() - element " << entry.tag
                   << " is no longer in the Domain; its response is not recorded from time " << time
                   << "\n";
    entry.lost = true;
    return nullptr;
}
