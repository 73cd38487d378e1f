/*
 * Lists the vertex refs in iteration order and marks each vertex with its position. The result
 * belongs to the numberer and is reused while the vertex count stays the same, so the next call to
 * number() may overwrite or delete what an earlier reference names.
 */
#include "analysis/SimpleNumberer.h"

#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

SimpleNumberer::SimpleNumberer()
    : GraphNumberer(classTags::graphNumberer::SimpleNumberer), numVertex(-1),
      theRefResult(nullptr) {}

SimpleNumberer::~SimpleNumberer() {
    delete theRefResult;
}

const ID &SimpleNumberer::number(Graph &theGraph, int lastVertex) {
    int n = theGraph.getNumVertex();
    // numVertex starts at -1, so the first call allocates even for an empty graph.
    if (n != numVertex) {
        delete theRefResult;
        theRefResult = new (std::nothrow) ID(n);
        if (theRefResult == nullptr) {
            *consoleStream << "ERROR:  SimpleNumberer::number - Out of Memory\n";
            theRefResult = new ID(0);
            numVertex = 0;
            return *theRefResult;
        }
        numVertex = n;
    }
    if (n == 0)
        return *theRefResult;

    if (lastVertex != -1)
        *consoleStream << "WARNING:  SimpleNumberer::number -"
                       << " - does not deal with lastVertex";

    ID &result = *theRefResult;
    VertexIter &vertices = theGraph.getVertices();
    Vertex *vertex;
    int i = 0;
    // Refs 7 and 3 in that order give the result (7, 3) and colors 1 and 2. The test on i keeps
    // writes within the n entries.
    while ((vertex = vertices()) != nullptr && i < n) {
        result(i) = vertex->getRef();
        vertex->setColor(i + 1);
        i++;
    }
    return result;
}

// Passing -1 stands for no last vertex and avoids the warning.
const ID &SimpleNumberer::number(Graph &theGraph, const ID &) {
    return number(theGraph, -1);
}

int SimpleNumberer::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SimpleNumberer::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}
