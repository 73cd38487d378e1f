#ifndef TARVELIN_MATERIAL_ROUTINES_SKELMELEMENTROUTINES_H
#define TARVELIN_MATERIAL_ROUTINES_SKELMELEMENTROUTINES_H

// The element routines of the Skelm library and the shared areas they read
// besides their arguments: the element-control area and the history area,
// filled by fillcommon before a call and read back by fetchcommon after it.
// One call is in progress at a time (one thread).
//
// Every routine takes the element data, the nodal values (six blocks of nst
// entries: trial displacements, increments since the commit, increments
// since the last call, velocities, accelerations, committed velocities),
// the coordinates, the node tags, an extra nodal array, the matrix (nst x
// nst, column by column) and vector it fills, the dofs per node, the space
// dimension, nst (which a routine may change) and the request code.
//
// Output channels: a negative channel is standard output, 0 writes
// nothing, a positive one the channel stream (the console stream unless a
// caller set another).

class MessageStream;

namespace skelm {

// The sizes of the shared areas the routines work in. A caller never hands
// a routine more than these hold.
constexpr int maxElementDofs = 64;
constexpr int maxCoordinates = 65;
constexpr int historyAreaSize = 10000;

struct ElementControl {
    int numNodes = 0;
    int tag = 0;
    int inputChannel = 0;
    int outputChannel = 0;
    int historyPositions[3] = {1, 1, 1}; // counted from 1
    double updateCount = 0.0;
    double factors[3] = {0.0, 0.0, 0.0}; // stiffness, damping, mass
};

ElementControl &elementControl();
double *historyArea();

// Where the positive output channels write; null for the console stream.
// Returns the stream set before.
MessageStream *setChannelStream(MessageStream *stream);

typedef void (*ElementRoutine)(double *elementData, double *nodalValues, double *coords,
                               int *nodeTags, double *nodalExtra, double *matrix, double *vector,
                               const int &ndf, const int &ndm, int &nst, const int &request);

} // namespace skelm

// Copies the element's control values and its history into the shared
// areas. A history longer than the history area is refused (false, with
// the area's message) and nothing is copied.
bool fillcommon(int numNodes, int tag, int inputChannel, int outputChannel, int position1,
                int position2, int position3, int historyLength, const double *history,
                const double *factors, int updateCount);
// The first and third history positions the routine left, and the history
// area copied back into history.
void fetchcommon(int &position1, int &position3, double *history, int historyLength);

// Routines 1, 3 and 5 are not part of the library: they say so and change
// nothing.
void elmt01(double *elementData, double *nodalValues, double *coords, int *nodeTags,
            double *nodalExtra, double *matrix, double *vector, const int &ndf, const int &ndm,
            int &nst, const int &request);
// The plane two-node truss (data A, E, rho).
void elmt02(double *elementData, double *nodalValues, double *coords, int *nodeTags,
            double *nodalExtra, double *matrix, double *vector, const int &ndf, const int &ndm,
            int &nst, const int &request);
void elmt03(double *elementData, double *nodalValues, double *coords, int *nodeTags,
            double *nodalExtra, double *matrix, double *vector, const int &ndf, const int &ndm,
            int &nst, const int &request);
void elmt05(double *elementData, double *nodalValues, double *coords, int *nodeTags,
            double *nodalExtra, double *matrix, double *vector, const int &ndf, const int &ndm,
            int &nst, const int &request);

#endif
