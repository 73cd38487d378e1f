/*
 * Keeps the link to the owning domain, null until setDomain is called, and supplies fallback
 * hooks: display and activation answer 0, setting or updating a parameter answers -1.
 */
#include "domain/DomainItem.h"

DomainItem::DomainItem(int tag, int classTag)
    : TaggedObject(tag), TransmittableObject(classTag), theDomain(nullptr) {}

DomainItem::~DomainItem() = default;

void DomainItem::setDomain(Domain *model) {
    theDomain = model;
}

Domain *DomainItem::getDomain() const {
    return theDomain;
}

int DomainItem::displaySelf(Renderer &, int, float) {
    return 0;
}

int DomainItem::setParameter(const char **, int, Information &) {
    return -1;
}

int DomainItem::updateParameter(int, Information &) {
    return -1;
}

int DomainItem::activateParameter(int) {
    return 0;
}
