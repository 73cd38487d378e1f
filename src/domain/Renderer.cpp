#include "domain/Renderer.h"

#include <string>
#include <vector>

#include "core/MessageStream.h"

namespace {

// Every live renderer under its title, so that an image can be saved by the
// title of its window. A freed slot (null renderer) is reused by the next
// renderer; the table never shrinks.
struct RegistrySlot {
    Renderer *renderer = nullptr;
    std::string title;
};

// Never destroyed: renderers owned by objects of static lifetime (the
// global Domain's recorders) unregister while the program ends.
std::vector<RegistrySlot> &registry() {
    static auto *slots = new std::vector<RegistrySlot>;
    return *slots;
}

} // namespace

Renderer::Renderer(const char *title, ColourMap &theMap) : theMap(theMap) {
    std::vector<RegistrySlot> &slots = registry();
    const char *name = title != nullptr ? title : "";
    for (RegistrySlot &slot : slots)
        if (slot.renderer == nullptr) {
            slot.renderer = this;
            slot.title = name;
            return;
        }
    slots.push_back({this, name});
}

void Renderer::unregister(Renderer &renderer) {
    for (RegistrySlot &slot : registry())
        if (slot.renderer == &renderer) {
            slot.renderer = nullptr;
            slot.title.clear();
        }
}

int Renderer::noImageWriter() {
    *consoleStream << "Renderer::saveImage - no default implementation provided\n";
    return -1;
}

int Renderer::saveImage(const char *rendererTitle, const char *fileName) {
    const char *wanted = rendererTitle != nullptr ? rendererTitle : "";
    for (RegistrySlot &slot : registry())
        if (slot.renderer != nullptr && slot.title == wanted)
            return slot.renderer->saveImage(fileName);
    *consoleStream << "Renderer::saveImage - no renderer with title: " << wanted << " found\n";
    return -1;
}
