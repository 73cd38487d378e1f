/*
 * Provides the shared control and history areas and the element routines that work with them. A
 * caller runs fillcommon, then a routine with a request code, then fetchcommon to take back the
 * history and the positions the routine left. The truss routine handles its two descriptive
 * requests first and computes geometry, strain and axial force for the remaining ones. State stays
 * in the areas between calls, so each element has to be filled in before its own request.
 */
#include "material/routines/SkelmElementRoutines.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/MessageStream.h"

namespace {

skelm::ElementControl control;
double history[skelm::historyAreaSize];
MessageStream *channelStream = nullptr;

// One formatted line, sized to what it holds.
template <class... Args> std::string format(const char *pattern, Args... args) {
    // The first pass only measures and the second writes. The text is one character longer than
    // the line because snprintf also writes a terminator, which the last resize cuts off.
    int length = std::snprintf(nullptr, 0, pattern, args...);
    if (length < 0)
        return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), pattern, args...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void writeTo(int channel, const std::string &line) {
    // Channel 0 matches neither branch, which is how output is switched off.
    if (channel < 0)
        std::printf("%s\n", line.c_str());
    else if (channel > 0)
        *(channelStream != nullptr ? channelStream : consoleStream) << line.c_str() << "\n";
}

void dummy(const char *name, int request) {
    // Request 0 passes without the warning.
    if (request > 0)
        std::printf("WARNING: %s()-dummy subroutine, no %s() linked\n", name, name);
}

} // namespace

skelm::ElementControl &skelm::elementControl() {
    return control;
}

double *skelm::historyArea() {
    return history;
}

MessageStream *skelm::setChannelStream(MessageStream *stream) {
    MessageStream *before = channelStream;
    // Only the pointer is kept, so the stream must outlive its use here. The returned pointer lets
    // a caller restore the earlier one.
    channelStream = stream;
    return before;
}

bool fillcommon(int numNodes, int tag, int inputChannel, int outputChannel, int position1,
                int position2, int position3, int historyLength, const double *h,
                const double *factors, int updateCount) {
    if (historyLength > skelm::historyAreaSize) {
        std::printf("fillCommon - allocated common block of %d needs to be of size: %d\n",
                    skelm::historyAreaSize, historyLength);
        return false;
    }
    control.numNodes = numNodes;
    control.tag = tag;
    control.inputChannel = inputChannel;
    control.outputChannel = outputChannel;
    control.historyPositions[0] = position1;
    control.historyPositions[1] = position2;
    control.historyPositions[2] = position3;
    control.updateCount = static_cast<double>(updateCount);
    for (int i = 0; i < 3; i++)
        control.factors[i] = factors[i];
    // Entries past historyLength keep what an earlier element left there.
    for (int i = 0; i < historyLength; i++)
        history[i] = h[i];
    return true;
}

void fetchcommon(int &position1, int &position3, double *h, int historyLength) {
    position1 = control.historyPositions[0];
    position3 = control.historyPositions[2];
    // The second bound keeps the copy inside the area when the caller's length is larger; the rest
    // of h is then left as it was.
    for (int i = 0; i < historyLength && i < skelm::historyAreaSize; i++)
        h[i] = history[i];
}

void elmt01(double *, double *, double *, int *, double *, double *, double *, const int &,
            const int &, int &, const int &request) {
    dummy("elmt01", request);
}

void elmt03(double *, double *, double *, int *, double *, double *, double *, const int &,
            const int &, int &, const int &request) {
    dummy("elmt03", request);
}

void elmt05(double *, double *, double *, int *, double *, double *, double *, const int &,
            const int &, int &, const int &request) {
    dummy("elmt05", request);
}

void elmt02(double *elementData, double *nodalValues, double *coords, int *nodeTags, double *,
            double *matrix, double *vector, const int &ndf, const int &ndm, int &nst,
            const int &request) {
    // The data are read before the request is looked at, so three entries must be present even for
    // request 0.
    const double A = elementData[0];
    const double E = elementData[1];
    const double rho = elementData[2];
    const int out = control.outputChannel;
    const int in = control.inputChannel;

    if (request == 0) {
        writeTo(out < 0 ? -1 : out, "   Elmt02: 2d Truss Element.");
        return;
    }
    if (request == 1) {
        std::string echo = format("  Element type: elmt02 Area: %8.3e Youngs Modulus: %8.3e "
                                  "Rho: %8.3e",
                                  A, E, rho);
        writeTo(out, echo);
        // A negative input channel asks for a copy on standard output. The test on out avoids a
        // second print, since a negative output channel has already written there.
        if (in < 0 && out >= 0)
            writeTo(-1, echo);
        // The truss keeps no history.
        control.historyPositions[0] = 0;
        // The first and third positions are the two that fetchcommon hands back.
        control.historyPositions[2] = 0;
        return;
    }

    // The bar's geometry: the first two coordinates of each node.
    double dx = coords[ndm] - coords[0];
    // The second node's coordinates start at ndm. The nodes must differ in the first two
    // coordinates, because L divides below.
    double dy = coords[ndm + 1] - coords[1];
    double L = std::sqrt(dx * dx + dy * dy);
    double c1 = dx / L;
    double c2 = dy / L;
    // From (0, 0) to (3, 4) L is 5 and T is 0.6, 0.8, -0.6, -0.8. T points from the first node to
    // the second, so the elongation is minus T times the displacements.
    const double T[4] = {c1, c2, -c1, -c2};

    const double *U = nodalValues;
    // The fifth block of nst values holds the accelerations.
    const double *a = nodalValues + 4 * nst;
    double eps = (c1 * (U[ndf] - U[0]) + c2 * (U[ndf + 1] - U[1])) / L;
    double N = E * A * eps;
    // Half of the bar's mass goes to each node, which makes the mass matrix diagonal.
    double m = 0.5 * rho * A * L;
    const double f1 = control.factors[0];
    const double f3 = control.factors[2];
    // Positions of the two translations of each node: with ndf = 3 they are 0, 1, 3, 4, and the
    // third dof of a node is skipped.
    const int diagonal[4] = {0, 1, ndf, ndf + 1};

    switch (request) {
    case 3:
        if (f1 != 0.0) {
            double k = f1 * E * A / L;
            // These terms are added to what the matrix holds, so the caller must clear it first.
            // Request 5 assigns its entries instead.
            for (int i = 0; i < 4; i++)
                for (int j = 0; j < 4; j++)
                    matrix[diagonal[i] + nst * diagonal[j]] += k * T[i] * T[j];
        }
        if (f3 != 0.0)
            for (int i = 0; i < 4; i++)
                matrix[diagonal[i] + nst * diagonal[i]] += f3 * m;
        break;
    case 4:
    case 6:
        // The vector is the residual, minus the internal and inertia forces. A bar along x with N
        // = 10 at rest gives 10, 0, -10, 0: tension pulls the nodes towards each other. Request 4
        // fills it the same way as 6 and then prints.
        for (int i = 0; i < 4; i++)
            vector[diagonal[i]] = N * T[i] - m * a[diagonal[i]];
        if (request == 4) {
            std::string lines[3] = {
                format("  Element:%5d type: elmt02   iNode: %5d jNode: %5d", control.tag,
                       nodeTags[0], nodeTags[1]),
                format("                Area: %8.3e Youngs Modulus: %8.3e Rho: %8.3e", A, E, rho),
                format("                strain: %12.5e     axial force: %12.5e", eps, N)};
            for (const std::string &line : lines) {
                writeTo(out, line);
                if (in < 0 && out >= 0)
                    writeTo(-1, line);
            }
        }
        break;
    case 5:
        for (int i = 0; i < 4; i++) {
            // The lumped mass goes out twice, as matrix diagonal and as vector, both scaled by the
            // mass factor.
            matrix[diagonal[i] + nst * diagonal[i]] = f3 * m;
            vector[diagonal[i]] = f3 * m;
        }
        break;
    default:
        break;
    }
}
