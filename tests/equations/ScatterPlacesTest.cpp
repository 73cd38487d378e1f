#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/ID.h"
#include "equations/ScatterPlaces.h"

namespace {

ID makeID(const std::vector<int> &values) {
    ID id(static_cast<int>(values.size()));
    for (std::size_t k = 0; k < values.size(); k++)
        id(static_cast<int>(k)) = values[k];
    return id;
}

using Added = std::vector<std::tuple<int, int, int>>;

// A storage of 100 x 100 entries whose place of (row, column) is
// 100 row + column; the kinds of matrices an assembly meets: one that keeps
// every entry, one that keeps the lower triangle (a symmetric storage) and
// one that keeps a single entry.
struct Storage {
    enum Kind { every, lower, single };
    int located = 0;
    Added assemble(ScatterPlaces &places, const ID &id, Kind kind) {
        Added added;
        auto locate = [&](int i, int j) {
            located++;
            int row = id(j), column = id(i);
            bool kept = kind == every || (kind == lower && row >= column) ||
                        (kind == single && i == 1 && j == 2);
            return kept ? 100 * row + column : ScatterPlaces::dropped;
        };
        places.scatter(id, locate,
                       [&](int place, int i, int j) { added.emplace_back(place, i, j); });
        return added;
    }
};

TEST(ScatterPlaces, KeepsThePlacesFromTheSecondAssemblyOn) {
    const std::vector<std::pair<ID, Storage::Kind>> matrices = {
        {makeID({3, 7, 1, 9, 2, 5}), Storage::lower},
        {makeID({4, 8, 0}), Storage::every},
        {makeID({6, 2, 11, 13, 17, 19, 23, 29}), Storage::single},
        {makeID({40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}), Storage::lower},
    };
    ScatterPlaces places;
    places.clear(1000000);
    Storage storage;
    std::vector<Added> first;
    auto assembly = [&]() {
        places.restart();
        std::vector<Added> added;
        for (const auto &[id, kind] : matrices)
            added.push_back(storage.assemble(places, id, kind));
        return added;
    };
    int everyEntry = 36 + 9 + 64 + 121;

    first = assembly();
    EXPECT_EQ(storage.located, everyEntry);
    // The first assembly gives the entries as they are located, column
    // after column.
    EXPECT_EQ(first[1].size(), 9u);
    EXPECT_EQ(first[1][1], std::make_tuple(100 * 8 + 4, 0, 1));
    EXPECT_EQ(first[0].size(), 21u);
    EXPECT_EQ(first[2], Added({{100 * 11 + 2, 1, 2}}));

    EXPECT_EQ(assembly(), first);
    EXPECT_EQ(storage.located, 2 * everyEntry); // located again, and kept
    for (int round = 0; round < 3; round++)
        EXPECT_EQ(assembly(), first) << round;
    EXPECT_EQ(storage.located, 2 * everyEntry); // from the kept places

    // A matrix on other equations is located anew; the others are not.
    places.restart();
    EXPECT_EQ(storage.assemble(places, matrices[0].first, Storage::lower), first[0]);
    ID other = makeID({4, 8, 1});
    Added moved = storage.assemble(places, other, Storage::every);
    EXPECT_EQ(storage.located, 2 * everyEntry + 9);
    EXPECT_EQ(moved[2], std::make_tuple(100 * 1 + 4, 0, 2));
    EXPECT_EQ(storage.assemble(places, matrices[2].first, Storage::single), first[2]);
    EXPECT_EQ(storage.located, 2 * everyEntry + 9);

    // A new pattern: located twice again before its places are kept.
    places.clear(1000000);
    for (int round = 0; round < 4; round++)
        EXPECT_EQ(assembly(), first) << round;
    EXPECT_EQ(storage.located, 4 * everyEntry + 9);
}

TEST(ScatterPlaces, BeyondItsBudgetLocatesEveryTime) {
    ScatterPlaces places;
    places.clear(0);
    Storage storage;
    ID id = makeID({0, 1, 2});
    Added first;
    for (int round = 0; round < 4; round++) {
        places.restart();
        Added added = storage.assemble(places, id, Storage::every);
        if (round == 0)
            first = added;
        EXPECT_EQ(added, first);
    }
    EXPECT_EQ(storage.located, 4 * 9);
}

} // namespace
