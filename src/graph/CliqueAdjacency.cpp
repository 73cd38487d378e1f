#include "graph/CliqueAdjacency.h"

void CliqueAdjacency::addClique(const int *first, int size) {
    members.insert(members.end(), first, first + size);
    cliqueStart.push_back(members.size());
}

void CliqueAdjacency::build(int numVertex,
                            const std::function<bool(int, const int *, int)> &vertex) {
    const int numCliques = static_cast<int>(cliqueStart.size()) - 1;
    // The cliques of each vertex in clique order, each once, with the
    // vertex's place in it; -1 for a vertex that is more than one member of
    // the clique (tied dofs), whose pairs are then walked as addEdge walks
    // them.
    struct Incidence {
        int clique;
        int place;
    };
    std::vector<std::size_t> start(static_cast<std::size_t>(numVertex) + 1, 0);
    std::vector<int> last(numVertex, -1);
    long long selfPairs = 0; // pairs of a clique whose two members are one vertex
    for (int c = 0; c < numCliques; c++) {
        bool repeats = false;
        for (std::size_t k = cliqueStart[c]; k < cliqueStart[c + 1]; k++) {
            int v = members[k];
            if (v < 0)
                continue;
            if (last[v] == c) {
                repeats = true;
                continue;
            }
            last[v] = c;
            start[v + 1]++;
        }
        if (repeats)
            for (std::size_t j = cliqueStart[c]; j < cliqueStart[c + 1]; j++)
                for (std::size_t k = j + 1; k < cliqueStart[c + 1]; k++)
                    if (members[j] >= 0 && members[j] == members[k])
                        selfPairs++;
    }
    for (int v = 0; v < numVertex; v++)
        start[v + 1] += start[v];
    std::vector<Incidence> incidence(start[numVertex]);
    {
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        last.assign(numVertex, -1);
        for (int c = 0; c < numCliques; c++)
            for (std::size_t k = cliqueStart[c]; k < cliqueStart[c + 1]; k++) {
                int v = members[k];
                if (v < 0)
                    continue;
                if (last[v] == c) {
                    incidence[fill[v] - 1].place = -1;
                    continue;
                }
                last[v] = c;
                incidence[fill[v]++] = {c, static_cast<int>(k - cliqueStart[c])};
            }
    }
    std::vector<int>().swap(last);

    // mark[u] == v: u is in v's list already (or is v).
    std::vector<int> mark(numVertex, -1);
    std::vector<int> list;
    long long entries = 0;
    for (int v = 0; v < numVertex; v++) {
        list.clear();
        mark[v] = v;
        auto join = [&](int u) {
            if (u >= 0 && mark[u] != v) {
                mark[u] = v;
                list.push_back(u);
            }
        };
        for (std::size_t e = start[v]; e < start[v + 1]; e++) {
            const int *m = members.data() + cliqueStart[incidence[e].clique];
            const int size = static_cast<int>(cliqueStart[incidence[e].clique + 1] -
                                              cliqueStart[incidence[e].clique]);
            const int place = incidence[e].place;
            if (place >= 0) {
                // Joined to the members before it, then to those after it,
                // in both kinds of pairs.
                for (int q = 0; q < size; q++)
                    if (q != place)
                        join(m[q]);
                continue;
            }
            // addEdge (a, b) puts b in a's list, then a in b's.
            auto pair = [&](int a, int b) {
                if (a < 0 || b < 0)
                    return;
                if (a == v)
                    join(b);
                if (b == v)
                    join(a);
            };
            for (int p = 0; p < size; p++)
                for (int q = pairs == Pairs::Unordered ? p + 1 : 0; q < size; q++)
                    if (q != p)
                        pair(m[p], m[q]);
        }
        entries += static_cast<long long>(list.size());
        if (!vertex(v, list.data(), static_cast<int>(list.size())))
            break;
    }
    edges = entries / 2 + (pairs == Pairs::Ordered ? 2 * selfPairs : selfPairs);
}
