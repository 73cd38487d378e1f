#include "equations/SymSparseOrderings.h"

#include <algorithm>
#include <new>
#include <vector>

#include <amd.h>
#include <metis.h>

#include "core/MessageStream.h"

namespace {

// The minimum degree ordering keeps a quotient graph: equations not yet
// eliminated (variables) and eliminated ones (elements). A variable's list,
// kept in place in its own stretch of the adjacency copy, names the
// variables and elements it touches; an element's list, kept in a pool, names
// the variables on its boundary. Eliminating a variable turns it into an
// element that absorbs the elements it touched, so the graph never grows
// beyond the original adjacency plus the live element lists.
class MinimumDegree {
public:
    MinimumDegree(int n, const int *xadj, const int *adjncy, int delta, int maxint)
        : n(n), delta(delta), maxint(maxint), xadj(xadj), adj(adjncy, adjncy + xadj[n]), length(n),
          head(n + 2 + std::max(delta, 0), -1), next(n, -1), prev(n, -1), listDegree(n, 0),
          state(n, InList), qsize(n, 1), marker(n, 0), number(n, -1), mergedInto(n, -1),
          elementStart(n, 0), elementLength(n, 0), elementAlive(n, 0) {
        reach.reserve(n);
        absorbed.reserve(n);
        q2.reserve(n);
        qx.reserve(n);
        newElements.reserve(n);
        pool.reserve(static_cast<std::size_t>(xadj[n]) + n);
        for (int v = 0; v < n; v++) {
            length[v] = xadj[v + 1] - xadj[v];
            insertInList(v, length[v]);
        }
    }

    void order(int *perm, int *inv) {
        int num = 0;

        // Isolated equations first, in list order.
        for (int v = head[0]; v >= 0;) {
            int following = next[v];
            marker[v] = maxint;
            state[v] = Eliminated;
            number[v] = num++;
            v = following;
        }
        head[0] = -1;

        tag = 1;
        int mdeg = 1;
        bool finished = num >= n;
        while (!finished) {
            while (mdeg < int(head.size()) && head[mdeg] < 0)
                mdeg++;
            if (mdeg >= int(head.size()))
                break; // nothing left in the degree lists
            int limit = mdeg + delta;
            newElements.clear();

            // Multiple elimination: equations of small degree whose
            // neighbourhoods this pass has not touched.
            int mdnode = head[mdeg];
            while (true) {
                removeFromList(mdnode);
                state[mdnode] = Eliminated;
                number[mdnode] = num;
                if (num + qsize[mdnode] >= n) {
                    finished = true; // its supernode holds every remaining equation
                    break;
                }
                tag++;
                if (tag >= maxint)
                    resetMarkers();
                eliminate(mdnode);
                num += qsize[mdnode];
                newElements.push_back(mdnode);
                if (delta < 0)
                    break;
                while (mdeg < int(head.size()) && head[mdeg] < 0 && mdeg <= limit)
                    mdeg++;
                if (mdeg > limit || mdeg >= int(head.size()))
                    break;
                mdnode = head[mdeg];
            }
            if (finished || num >= n)
                break;
            updateDegrees(mdeg);
        }

        finalNumbering(num, perm, inv);
    }

private:
    enum State { InList, Update, Outmatched, Eliminated, Merged };

    void insertInList(int v, int degree) {
        int first = head[degree];
        next[v] = first;
        prev[v] = -1;
        if (first >= 0)
            prev[first] = v;
        head[degree] = v;
        listDegree[v] = degree;
        state[v] = InList;
    }

    void removeFromList(int v) {
        if (prev[v] >= 0)
            next[prev[v]] = next[v];
        else
            head[listDegree[v]] = next[v];
        if (next[v] >= 0)
            prev[next[v]] = prev[v];
        next[v] = prev[v] = -1;
    }

    void resetMarkers() {
        tag = 1;
        for (int i = 0; i < n; i++)
            if (marker[i] < maxint)
                marker[i] = 0;
    }

    // Eliminates mdnode: its boundary (the variables it reaches directly or
    // through the elements it touches) becomes a new element that replaces
    // those elements.
    void eliminate(int mdnode) {
        marker[mdnode] = tag;
        reach.clear();
        absorbed.clear();
        for (int p = xadj[mdnode], end = xadj[mdnode] + length[mdnode]; p < end; p++) {
            int neighbour = adj[p];
            if (marker[neighbour] >= tag)
                continue;
            marker[neighbour] = tag;
            if (state[neighbour] == Eliminated)
                absorbed.push_back(neighbour);
            else
                reach.push_back(neighbour);
        }
        for (int element : absorbed) {
            const int *list = pool.data() + elementStart[element];
            for (int k = 0; k < elementLength[element]; k++) {
                int node = list[k];
                if (marker[node] >= tag || state[node] == Eliminated)
                    continue;
                marker[node] = tag;
                reach.push_back(node);
            }
            elementAlive[element] = 0;
        }
        storeElement(mdnode);

        for (int rnode : reach) {
            if (state[rnode] == InList)
                removeFromList(rnode);
            // Drop what the new element now stands for: the other boundary
            // variables, the absorbed elements and mdnode itself.
            int start = xadj[rnode];
            int kept = 0;
            for (int p = start, end = start + length[rnode]; p < end; p++) {
                int neighbour = adj[p];
                if (marker[neighbour] < tag)
                    adj[start + kept++] = neighbour;
            }
            if (kept == 0) {
                // Nothing outside the new element: rnode is indistinguishable
                // from mdnode and joins its supernode.
                qsize[mdnode] += qsize[rnode];
                qsize[rnode] = 0;
                marker[rnode] = maxint;
                state[rnode] = Merged;
                mergedInto[rnode] = mdnode;
                length[rnode] = 0;
                continue;
            }
            // rnode lost at least one entry (mdnode or an absorbed element),
            // so the new element fits in its stretch. Only an adjacency that
            // is not symmetric could break that; the stretch is then kept
            // within its bounds at the cost of one neighbour.
            if (kept == xadj[rnode + 1] - xadj[rnode])
                kept--;
            adj[start + kept] = mdnode;
            length[rnode] = kept + 1;
            state[rnode] = Update;
        }
    }

    // Appends reach as the boundary of element e, compacting the pool first
    // when it is full of absorbed lists.
    void storeElement(int e) {
        if (pool.size() + reach.size() > pool.capacity()) {
            std::size_t write = 0;
            std::size_t liveElements = 0;
            for (int element : elementOrder) {
                if (!elementAlive[element])
                    continue;
                int start = elementStart[element];
                elementStart[element] = int(write);
                for (int k = 0; k < elementLength[element]; k++)
                    pool[write++] = pool[start + k];
                elementOrder[liveElements++] = element;
            }
            pool.resize(write);
            elementOrder.resize(liveElements);
            // Grow when the live lists fill half the pool, so that the
            // compactions cost a constant per stored entry.
            if (pool.size() + reach.size() > pool.capacity() / 2)
                pool.reserve(2 * pool.capacity() + reach.size());
        }
        elementStart[e] = int(pool.size());
        elementLength[e] = int(reach.size());
        elementAlive[e] = 1;
        pool.insert(pool.end(), reach.begin(), reach.end());
        elementOrder.push_back(e);
    }

    // External degrees of the variables on the boundaries of this pass's
    // elements; indistinguishable variables merge, outmatched ones wait.
    void updateDegrees(int &mdeg) {
        int windowDegree = mdeg + delta + 1;
        for (auto it = newElements.rbegin(); it != newElements.rend(); ++it) {
            int element = *it;
            int mtag = tag + windowDegree;
            if (mtag >= maxint) {
                resetMarkers();
                mtag = tag + windowDegree;
            }

            // The boundary's weight, and its variables waiting for an
            // update: those touching one other element or variable only
            // (q2) and the rest (qx).
            q2.clear();
            qx.clear();
            int deg0 = 0;
            const int *list = pool.data() + elementStart[element];
            for (int k = 0; k < elementLength[element]; k++) {
                int enode = list[k];
                if (qsize[enode] == 0)
                    continue;
                deg0 += qsize[enode];
                marker[enode] = mtag;
                if (state[enode] != Update)
                    continue;
                if (length[enode] == 2)
                    q2.push_back(enode);
                else
                    qx.push_back(enode);
            }

            for (auto q = q2.rbegin(); q != q2.rend(); ++q) {
                int enode = *q;
                if (state[enode] != Update)
                    continue;
                tag++;
                int deg = deg0;
                int start = xadj[enode];
                int other = adj[start] == element ? adj[start + 1] : adj[start];
                if (state[other] != Eliminated) {
                    deg += qsize[other];
                } else {
                    const int *otherList = pool.data() + elementStart[other];
                    for (int k = 0; k < elementLength[other]; k++) {
                        int node = otherList[k];
                        if (node == enode || qsize[node] == 0)
                            continue;
                        if (marker[node] < tag) {
                            marker[node] = tag;
                            deg += qsize[node];
                            continue;
                        }
                        // node lies on both elements.
                        if (state[node] != Update)
                            continue;
                        if (length[node] == 2) {
                            qsize[enode] += qsize[node];
                            qsize[node] = 0;
                            marker[node] = maxint;
                            state[node] = Merged;
                            mergedInto[node] = enode;
                        } else {
                            state[node] = Outmatched;
                        }
                    }
                }
                reinsert(enode, deg, mdeg);
            }

            for (auto q = qx.rbegin(); q != qx.rend(); ++q) {
                int enode = *q;
                if (state[enode] != Update)
                    continue;
                tag++;
                int deg = deg0;
                for (int p = xadj[enode], end = xadj[enode] + length[enode]; p < end; p++) {
                    int neighbour = adj[p];
                    if (marker[neighbour] >= tag)
                        continue;
                    marker[neighbour] = tag;
                    if (state[neighbour] != Eliminated) {
                        deg += qsize[neighbour];
                        continue;
                    }
                    const int *otherList = pool.data() + elementStart[neighbour];
                    for (int k = 0; k < elementLength[neighbour]; k++) {
                        int node = otherList[k];
                        if (marker[node] >= tag)
                            continue;
                        marker[node] = tag;
                        deg += qsize[node];
                    }
                }
                reinsert(enode, deg, mdeg);
            }
            tag = mtag;
        }
    }

    void reinsert(int enode, int deg, int &mdeg) {
        int external = deg - qsize[enode];
        insertInList(enode, external);
        if (external < mdeg)
            mdeg = external;
    }

    // Every merged equation takes a number after its supernode's
    // representative. Representatives never eliminated (only when the degree
    // lists ran dry, which a consistent quotient graph never lets happen)
    // are numbered last with room for their supernodes.
    void finalNumbering(int num, int *perm, int *inv) {
        for (int v = 0; v < n; v++) {
            if (state[v] != Merged && number[v] < 0) {
                number[v] = num;
                num += qsize[v];
            }
        }
        std::vector<int> nextFree(number);
        for (int v = 0; v < n; v++) {
            if (state[v] != Merged)
                continue;
            int root = v;
            while (state[root] == Merged)
                root = mergedInto[root];
            number[v] = ++nextFree[root];
            // Shorten the chain for the equations merged after v.
            for (int w = v; state[w] == Merged && mergedInto[w] != root;) {
                int up = mergedInto[w];
                mergedInto[w] = root;
                w = up;
            }
        }
        for (int v = 0; v < n; v++) {
            inv[v] = number[v];
            perm[number[v]] = v;
        }
    }

    int n;
    int delta;
    int maxint;
    int tag = 1;
    const int *xadj;
    std::vector<int> adj;    // variable lists, each in its own stretch
    std::vector<int> length; // used length of each stretch
    std::vector<int> head, next, prev, listDegree;
    std::vector<int> state, qsize, marker, number, mergedInto;
    std::vector<int> pool; // element boundaries
    std::vector<int> elementStart, elementLength, elementAlive, elementOrder;
    std::vector<int> reach, absorbed, q2, qx, newElements;
};

// One step of nested dissection from equation r: the separator of its piece,
// or the whole piece when it is too shallow to split, appended at out and
// masked. Returns the number appended.
int dissectionStep(int r, const int *xadj, const int *adjncy, int *mask, int *out, int *xls,
                   int *ls, int *work) {
    int lastLevel = 0;
    r = pseudoPeripheralRoot(r, xadj, adjncy, mask, lastLevel, xls, ls);
    int pieceSize = xls[lastLevel + 1];
    if (lastLevel < 6) {
        for (int k = 0; k < pieceSize; k++) {
            out[k] = ls[k];
            mask[ls[k]] = -1;
        }
        return pieceSize;
    }

    int half = xls[lastLevel] / 2;
    int level = lastLevel;
    for (int i = 1; i <= lastLevel; i++) {
        if (xls[i] >= half) {
            level = i;
            break;
        }
    }
    for (int k = xls[level]; k < xls[level + 1]; k++)
        work[ls[k]] = 1;
    int count = 0;
    for (int k = xls[level - 1]; k < xls[level]; k++) {
        int node = ls[k];
        for (int p = xadj[node]; p < xadj[node + 1]; p++) {
            if (work[adjncy[p]] == 1) {
                out[count++] = node;
                mask[node] = -1;
                break;
            }
        }
    }
    for (int k = xls[level]; k < xls[level + 1]; k++)
        work[ls[k]] = 0;
    return count;
}

// Numbers the unmasked piece of root r into out, from r outwards by levels
// with neighbours taken by increasing degree, then reversed.
int numberPiece(int r, const int *xadj, const int *adjncy, int *mask, int *out, int *degree,
                int *work) {
    int pieceSize = componentDegrees(r, xadj, adjncy, mask, degree, out, work);
    mask[r] = -1;
    out[0] = r;
    if (pieceSize <= 1)
        return pieceSize;

    int last = 0; // the last equation numbered so far
    for (int i = 0; i <= last; i++) {
        int node = out[i];
        int first = last + 1;
        for (int p = xadj[node]; p < xadj[node + 1]; p++) {
            int neighbour = adjncy[p];
            if (mask[neighbour] == 0) {
                mask[neighbour] = -1;
                out[++last] = neighbour;
            }
        }
        // Insertion sort of the new neighbours by increasing degree; equal
        // degrees keep the adjacency order.
        for (int k = first + 1; k <= last; k++) {
            int value = out[k];
            int l = k - 1;
            while (l >= first && degree[out[l]] > degree[value]) {
                out[l + 1] = out[l];
                l--;
            }
            out[l + 1] = value;
        }
    }
    std::reverse(out, out + pieceSize);
    return pieceSize;
}

} // namespace

void multipleMinimumDegree(int n, const int *xadj, const int *adjncy, int *perm, int *inv,
                           int delta, int maxint) {
    if (n <= 0)
        return;
    MinimumDegree ordering(n, xadj, adjncy, delta, maxint);
    ordering.order(perm, inv);
}

void nestedDissection(int n, const int *xadj, const int *adjncy, int *perm) {
    std::vector<int> mask(n, 0), xls(n + 1), ls(n), work(n, 0);
    int count = 0;
    for (int i = 0; i < n; i++) {
        while (mask[i] == 0)
            count += dissectionStep(i, xadj, adjncy, mask.data(), perm + count, xls.data(),
                                    ls.data(), work.data());
        if (count >= n) {
            *consoleStream << "breaking out at i " << i << " nums " << count << " neqns " << n
                           << "\n";
            break;
        }
    }
    std::reverse(perm, perm + n);
}

void reverseCuthillMcKee(int n, const int *xadj, const int *adjncy, int *perm) {
    std::vector<int> mask(n, 0), xls(n + 1), work(n, 0);
    int count = 0;
    for (int i = 0; i < n && count < n; i++) {
        if (mask[i] != 0)
            continue;
        int lastLevel = 0;
        int root =
            pseudoPeripheralRoot(i, xadj, adjncy, mask.data(), lastLevel, xls.data(), perm + count);
        count +=
            numberPiece(root, xadj, adjncy, mask.data(), perm + count, xls.data(), work.data());
    }
}

int rootedLevelStructure(int root, const int *xadj, const int *adjncy, int *mask, int *xls,
                         int *ls) {
    mask[root] = -1;
    ls[0] = root;
    xls[0] = 0;
    int reached = 1;
    int level = 0;
    while (true) {
        int begin = xls[level];
        int end = reached;
        for (int k = begin; k < end; k++) {
            int node = ls[k];
            for (int p = xadj[node]; p < xadj[node + 1]; p++) {
                int neighbour = adjncy[p];
                if (mask[neighbour] == 0) {
                    mask[neighbour] = -1;
                    ls[reached++] = neighbour;
                }
            }
        }
        if (reached == end)
            break;
        xls[++level] = end;
    }
    xls[level + 1] = reached;
    for (int k = 0; k < reached; k++)
        mask[ls[k]] = 0;
    return level;
}

int pseudoPeripheralRoot(int root, const int *xadj, const int *adjncy, int *mask, int &lastLevel,
                         int *xls, int *ls) {
    int level = rootedLevelStructure(root, xadj, adjncy, mask, xls, ls);
    int pieceSize = xls[level + 1];
    lastLevel = level;
    if (level == 0 || level == pieceSize - 1)
        return root;

    while (true) {
        // The equation of the last level with the fewest unmasked neighbours.
        int candidate = -1;
        int fewest = 0;
        for (int k = xls[level]; k < xls[level + 1]; k++) {
            int node = ls[k];
            int degree = 0;
            for (int p = xadj[node]; p < xadj[node + 1]; p++)
                if (mask[adjncy[p]] == 0)
                    degree++;
            if (candidate < 0 || degree < fewest) {
                candidate = node;
                fewest = degree;
            }
        }
        int newLevel = rootedLevelStructure(candidate, xadj, adjncy, mask, xls, ls);
        if (newLevel < level) {
            rootedLevelStructure(root, xadj, adjncy, mask, xls, ls);
            lastLevel = level;
            return root;
        }
        if (newLevel == level) {
            lastLevel = level;
            return candidate;
        }
        root = candidate;
        level = newLevel;
        lastLevel = level;
        if (level >= pieceSize - 1)
            return root;
    }
}

int componentDegrees(int root, const int *xadj, const int *adjncy, const int *mask, int *degree,
                     int *ls, int *work) {
    ls[0] = root;
    work[root] = 1;
    int size = 1;
    for (int k = 0; k < size; k++) {
        int node = ls[k];
        int count = 0;
        for (int p = xadj[node]; p < xadj[node + 1]; p++) {
            int neighbour = adjncy[p];
            if (mask[neighbour] != 0)
                continue;
            count++;
            if (work[neighbour] == 0) {
                work[neighbour] = 1;
                ls[size++] = neighbour;
            }
        }
        degree[node] = count;
    }
    for (int k = 0; k < size; k++)
        work[ls[k]] = 0;
    return size;
}

namespace {

// The leaf test of the column-count algorithm: whether j is a leaf of the
// row subtree of i (first and later leaves told apart in leafKind), and the
// node whose count the pair corrects: i itself for a first leaf, else the
// least common ancestor of j and the previous leaf, found through the
// ancestor forest with path compression.
int rowSubtreeLeaf(int i, int j, const int *first, int *maxFirst, int *previousLeaf, int *ancestor,
                   int &leafKind) {
    leafKind = 0;
    if (i <= j || first[j] <= maxFirst[i])
        return -1;
    maxFirst[i] = first[j];
    int previous = previousLeaf[i];
    previousLeaf[i] = j;
    leafKind = previous == -1 ? 1 : 2;
    if (leafKind == 1)
        return i;
    int q = previous;
    while (q != ancestor[q])
        q = ancestor[q];
    for (int s = previous; s != q;) {
        int up = ancestor[s];
        ancestor[s] = q;
        s = up;
    }
    return q;
}

} // namespace

long long factorEntries(int n, const int *xadj, const int *adjncy, const int *perm) {
    if (n <= 0)
        return 0;
    std::vector<int> inv(n);
    for (int i = 0; i < n; i++)
        inv[perm[i]] = i;

    // The elimination tree in the order's numbering; parents are always
    // numbered above their children.
    std::vector<int> parent(n, -1), ancestor(n, -1);
    for (int i = 0; i < n; i++) {
        int equation = perm[i];
        for (int p = xadj[equation]; p < xadj[equation + 1]; p++) {
            int k = inv[adjncy[p]];
            if (k >= i)
                continue;
            while (ancestor[k] != -1 && ancestor[k] != i) {
                int t = ancestor[k];
                ancestor[k] = i;
                k = t;
            }
            if (ancestor[k] == -1) {
                ancestor[k] = i;
                parent[k] = i;
            }
        }
    }

    // A post-order of the forest.
    std::vector<int> firstChild(n, -1), nextSibling(n, -1), post;
    post.reserve(n);
    for (int i = n - 1; i >= 0; i--) {
        if (parent[i] >= 0) {
            nextSibling[i] = firstChild[parent[i]];
            firstChild[parent[i]] = i;
        }
    }
    std::vector<int> stack;
    for (int root = 0; root < n; root++) {
        if (parent[root] != -1)
            continue;
        stack.push_back(root);
        while (!stack.empty()) {
            int v = stack.back();
            if (firstChild[v] >= 0) {
                // Descend, taking the child off the list so that v is
                // numbered once its children are.
                int child = firstChild[v];
                firstChild[v] = nextSibling[child];
                stack.push_back(child);
            } else {
                post.push_back(v);
                stack.pop_back();
            }
        }
    }

    // Column counts from the row subtrees (Gilbert, Ng and Peyton).
    std::vector<int> first(n, -1), maxFirst(n, -1), previousLeaf(n, -1), count(n, 0);
    for (int k = 0; k < n; k++) {
        int j = post[k];
        count[j] = first[j] == -1 ? 1 : 0;
        for (; j != -1 && first[j] == -1; j = parent[j])
            first[j] = k;
    }
    for (int i = 0; i < n; i++)
        ancestor[i] = i;
    for (int k = 0; k < n; k++) {
        int j = post[k];
        if (parent[j] != -1)
            count[parent[j]]--;
        int equation = perm[j];
        for (int p = xadj[equation]; p < xadj[equation + 1]; p++) {
            int leafKind;
            int q = rowSubtreeLeaf(inv[adjncy[p]], j, first.data(), maxFirst.data(),
                                   previousLeaf.data(), ancestor.data(), leafKind);
            if (leafKind >= 1)
                count[j]++;
            if (leafKind == 2)
                count[q]--;
        }
        if (parent[j] != -1)
            ancestor[j] = parent[j];
    }
    long long entries = 0;
    for (int j = 0; j < n; j++) {
        if (parent[j] != -1)
            count[parent[j]] += count[j];
        entries += count[j];
    }
    return entries;
}

bool approximateMinimumDegree(int n, const int *xadj, const int *adjncy, int *perm) {
    if (n <= 0)
        return false;
    double control[AMD_CONTROL], info[AMD_INFO];
    amd_defaults(control);
    std::vector<int> order;
    try {
        order.resize(n);
    } catch (const std::bad_alloc &) {
        return false;
    }
    int status = amd_order(n, xadj, adjncy, order.data(), control, info);
    if (status != AMD_OK && status != AMD_OK_BUT_JUMBLED)
        return false;
    std::copy(order.begin(), order.end(), perm);
    return true;
}

bool multilevelNestedDissection(int n, const int *xadj, const int *adjncy, int *perm) {
    if (n <= 0)
        return false;
    idx_t options[METIS_NOPTIONS];
    METIS_SetDefaultOptions(options);
    options[METIS_OPTION_NUMBERING] = 0;
    idx_t vertices = n;
    std::vector<idx_t> start, neighbours, order, inverse;
    try {
        start.assign(xadj, xadj + n + 1);
        neighbours.assign(adjncy, adjncy + xadj[n]);
        order.resize(n);
        inverse.resize(n);
    } catch (const std::bad_alloc &) {
        return false;
    }
    // METIS asks for a non-empty adjacency array even for a graph without
    // edges.
    if (neighbours.empty())
        neighbours.push_back(0);
    int status = METIS_NodeND(&vertices, start.data(), neighbours.data(), nullptr, options,
                              order.data(), inverse.data());
    if (status != METIS_OK)
        return false;
    std::copy(order.begin(), order.end(), perm);
    return true;
}
