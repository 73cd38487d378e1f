#ifndef TARVELIN_OUTPUT_ELEMENTRESPONSES_H
#define TARVELIN_OUTPUT_ELEMENTRESPONSES_H

// What the two element recorders share: one response handle per element of
// their list, asked for with the response words at construction, and the
// check that an element is still the one the handle was made for. An element
// removed from the Domain (or replaced by another under its tag) loses its
// handle at once, before anything could read it: the handle may refer into
// the element's own parts, which went with it. An element replaced by
// another of the same tag (a restore rebuilds the model) is asked again for
// the same response, so the recorder goes on with the element that now
// carries the tag.

#include <string>
#include <vector>

class Domain;
class Element;
class ID;
class ResponseHandle;

class ElementResponses {
public:
    // who starts the missing-element message ("WARNING ElementRecorder::
    // ElementRecorder() -").
    ElementResponses(const ID &eleTags, Domain &theDomain, const char **argv, int argc,
                     const char *who);
    ~ElementResponses();

    ElementResponses(const ElementResponses &) = delete;
    ElementResponses &operator=(const ElementResponses &) = delete;

    int size() const { return static_cast<int>(entries.size()); }
    // The handle of entry i, or null: missing element, unknown response, or
    // an element that has left the Domain (said once, naming recorder).
    // Not for an inner loop: a replaced element is asked anew here.
    ResponseHandle *handle(int i, const char *recorder, double time);
    // The number of values entry i gave at construction (0 without a handle).
    int valueCount(int i) const { return entries[static_cast<std::size_t>(i)].values; }
    // Whether entry i had a handle that its element's leaving took away.
    bool lost(int i) const { return entries[static_cast<std::size_t>(i)].lost; }
    // Whether any element of the list was in the Domain at construction, and
    // whether any of them knew the response: without one the recorder would
    // write records of nothing.
    bool anyElement() const;
    bool anyResponse() const;

private:
    struct Entry {
        int tag = 0;
        Element *element = nullptr;
        long long identity = 0;
        ResponseHandle *handle = nullptr;
        int values = 0;
        bool lost = false;
    };
    // Asks the element for entry's response; false (entry lost) when it has
    // none of the size the recorder was built for.
    bool reacquire(Entry &entry, Element &element);

    Domain &theDomain;
    std::vector<Entry> entries;
    // The response words, kept for a replaced element.
    std::vector<std::string> words;
    std::vector<const char *> wordPointers;
};

#endif
