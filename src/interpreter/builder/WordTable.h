#ifndef TARVELIN_INTERPRETER_BUILDER_WORDTABLE_H
#define TARVELIN_INTERPRETER_BUILDER_WORDTABLE_H

// How a command chooses what a type word does: a table of {word, handler}
// rows, looked up by exact, case-sensitive comparison of the whole word.
// Every dispatcher of the interpreter works this way, so that a new type is
// one row and its handler.
//
// A row whose handler is null names a word that is specified but not built
// yet: it answers as a word the table does not know, until its handler
// replaces the null.
//
// A parser file exports its table as a WordTable (a view of a constant
// array, so it is ready before any code runs); a command whose words are
// spread over several files, or that offers a word to several parsers in a
// fixed order, walks an ordered list of such tables and takes the first
// row that names the word.

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

template <typename Handler> struct WordRow {
    const char *word;
    Handler handler;
};

template <typename Row> class WordTable {
public:
    template <std::size_t N> constexpr WordTable(const Row (&rows)[N]) : first(rows), count(N) {}

    const Row *begin() const { return first; }
    const Row *end() const { return first + count; }
    std::size_t size() const { return count; }

private:
    const Row *first;
    std::size_t count;
};

namespace wordtable {

inline bool sameWord(const char *word, const char *expected) {
    return word != nullptr && expected != nullptr && std::strcmp(word, expected) == 0;
}

// The first row in [first, last) whose word is the given one, or null.
template <typename Row> const Row *find(const Row *first, const Row *last, const char *word) {
    for (const Row *row = first; row != last; ++row)
        if (sameWord(row->word, word))
            return row;
    return nullptr;
}

// Whether a row is built: a row of handlers is when its handler is set;
// rows of other kinds always are.
template <typename Row> bool isBuilt(const Row &) {
    return true;
}
template <typename Handler> bool isBuilt(const WordRow<Handler> &row) {
    if constexpr (std::is_pointer<Handler>::value)
        return row.handler != nullptr;
    else
        return true;
}

} // namespace wordtable

// The row of a table (a constant array or a WordTable) for the word, or null.
// Rows need only a `word` member, so tables whose rows carry more than one
// handler use the same lookup.
template <typename Row, std::size_t N>
const Row *findWord(const Row (&table)[N], const char *word) {
    return wordtable::find(table, table + N, word);
}

template <typename Row> const Row *findWord(const WordTable<Row> &table, const char *word) {
    return wordtable::find(table.begin(), table.end(), word);
}

// The first row for the word in an ordered list of tables.
template <typename Row, std::size_t N>
const Row *findWord(const WordTable<Row> *const (&tables)[N], const char *word) {
    for (const WordTable<Row> *table : tables)
        if (const Row *row = findWord(*table, word))
            return row;
    return nullptr;
}

// The handler of a row that is built, or null for a word that is unknown or
// still to come.
template <typename Row> auto handlerOf(const Row *row) -> decltype(row->handler) {
    return row != nullptr ? row->handler : nullptr;
}

// The words a table answers, in its order, without the rows still to come:
// what a user can write after the command, and so what the user's manual
// documents.
typedef std::vector<const char *> WordList;

template <typename Row> WordList builtWords(const Row *first, const Row *last) {
    WordList words;
    for (const Row *row = first; row != last; ++row)
        if (row->word != nullptr && wordtable::isBuilt(*row))
            words.push_back(row->word);
    return words;
}

template <typename Row, std::size_t N> WordList wordsOf(const Row (&table)[N]) {
    return builtWords(table, table + N);
}

template <typename Row> WordList wordsOf(const WordTable<Row> &table) {
    return builtWords(table.begin(), table.end());
}

#endif
