#ifndef TARVELIN_ELEMENT_GEOMETRY_USERHINGEPOINTS_H
#define TARVELIN_ELEMENT_GEOMETRY_USERHINGEPOINTS_H

// The hinge points of the user-defined hinge rules: copying them with their
// range checks, laying them out for the element, and printing them.

class MessageStream;
class Vector;

namespace userHinge {

// Copies the first n points and weights into pt and wt (sized to n),
// reporting each value outside [0, 1] under className.
void copyPoints(const char *className, int n, const Vector &ptIn, const Vector &wtIn, Vector &pt,
                Vector &wt);

// The first numSections of: the left values, the right values, then fill.
void layOut(const Vector &left, const Vector &right, int numSections, double fill, double *out);

double sum(const Vector &values);

void printVector(MessageStream &s, const char *label, const Vector &values);

} // namespace userHinge

#endif
