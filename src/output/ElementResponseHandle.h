#ifndef TARVELIN_OUTPUT_ELEMENTRESPONSEHANDLE_H
#define TARVELIN_OUTPUT_ELEMENTRESPONSEHANDLE_H

// The response handle an element's setResponse returns: it remembers the
// element and the element's own response identifier, and at each request asks
// the element to refill the record. It does not own the element.

#include "domain/Element.h"
#include "output/ResponseHandle.h"

class ElementResponseHandle : public ResponseHandle {
public:
    ElementResponseHandle(Element *ele, int id) : theElement(ele), responseID(id) {}
    ElementResponseHandle(Element *ele, int id, double value)
        : ResponseHandle(value), theElement(ele), responseID(id) {}
    ElementResponseHandle(Element *ele, int id, const Vector &value)
        : ResponseHandle(value), theElement(ele), responseID(id) {}
    ElementResponseHandle(Element *ele, int id, const Matrix &value)
        : ResponseHandle(value), theElement(ele), responseID(id) {}
    ~ElementResponseHandle() override = default;

    int getResponse() override { return theElement->getResponse(responseID, info); }

private:
    Element *theElement;
    int responseID;
};

#endif
