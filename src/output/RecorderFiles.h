#ifndef TARVELIN_OUTPUT_RECORDERFILES_H
#define TARVELIN_OUTPUT_RECORDERFILES_H

// The files the live recorders write, and the databases open beside them.
// A recorder claims its file before it opens it, so that a second recorder
// on the same file (which would empty it, or rewrite it under the first
// one's lines) is refused instead, and so is a recorder on a file of an
// open database (its records, present or to come, and its lock file),
// which would overwrite a save that then could not be restored; a database
// is refused in turn while a recorder writes one of its files. A claim
// goes when its recorder or database does. Names that reach one file by
// different paths ("out.txt", "./out.txt", a symbolic or a hard link to it)
// are one file: names are compared once resolved, and files that exist by
// their device and inode.

#include <map>
#include <set>
#include <string>

class RecorderFiles {
public:
    // True, and the file taken, when no other recorder and no open
    // database has it.
    static bool claim(const std::string &fileName);
    // Gives the file back; a name never claimed is ignored.
    static void release(const std::string &fileName);
    // Who holds a file that could not be claimed: "another recorder" or
    // "the database <base name>".
    static std::string holderOf(const std::string &fileName);

    // A file that a recorder writes among those of a database of the base
    // name, or nothing.
    static std::string recorderFileOf(const std::string &databaseBase);
    // A database of the base name opens, and closes.
    static void openDatabase(const std::string &databaseBase);
    static void closeDatabase(const std::string &databaseBase);

private:
    static std::string key(const std::string &fileName);
    // The database (by its base name as given) one of whose files the key
    // names, or nothing.
    static std::string databaseOf(const std::string &fileKey);
    static bool isFileOf(const std::string &databaseKey, const std::string &fileKey);
    // The key names an existing file that is one of the database's files
    // under another name (a hard link).
    static bool isExistingFileOf(const std::string &databaseKey, const std::string &fileKey);
    // A recorder holds the file, under this name or another.
    static bool isClaimed(const std::string &fileKey);
    static std::set<std::string> &claimed();
    // The open databases: the key of each base name, with the name as given
    // and the number of datastores open on it.
    struct Database {
        std::string name;
        int count = 0;
    };
    static std::map<std::string, Database> &databases();
};

#endif
