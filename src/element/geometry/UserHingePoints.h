#ifndef TARVELIN_ELEMENT_GEOMETRY_USERHINGEPOINTS_H
#define TARVELIN_ELEMENT_GEOMETRY_USERHINGEPOINTS_H

// The hinge points of the user-defined hinge rules: copying them with their
// range checks, laying them out for the element, and printing them.

class MessageStream;
class ObjectChannel;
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

// The persistent form of a user-defined rule: an ID of the sizes of its
// point lists, then one Vector of the lists (points and weights of each, in
// turn) and the constants. Both 0, or -1 after a message naming className;
// a receive resizes the lists to the sizes stored.
int sendRule(const char *className, int dbTag, int commitTag, ObjectChannel &channel,
             Vector *const *lists, int numLists, double *const *constants, int numConstants);
int recvRule(const char *className, int dbTag, int commitTag, ObjectChannel &channel,
             Vector *const *lists, int numLists, double *const *constants, int numConstants);

} // namespace userHinge

#endif
