#include "output/RecorderFiles.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

// A file as the system knows it: names that reach it by different paths,
// hard links among them, are one file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity &other) const {
        return device == other.device && inode == other.inode;
    }
};

// False for a file that does not exist (yet).
bool identityOf(const std::string &name, FileIdentity &identity) {
    struct stat status;
    if (stat(name.c_str(), &status) != 0)
        return false;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    return true;
}

// The identity of an existing file that other names of the file system may
// reach: one with hard links. A file of one link has no name but its own,
// and the searches for it under other names are skipped: they cost a look
// at every claimed file, or at every entry of a database's folder, for
// each recorder a script makes again over the files of its last run.
bool linkedIdentityOf(const std::string &name, FileIdentity &identity) {
    struct stat status;
    if (stat(name.c_str(), &status) != 0 || status.st_nlink <= 1)
        return false;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    return true;
}

} // namespace

std::set<std::string> &RecorderFiles::claimed() {
    // Never destroyed: recorders held by the process-wide Domain give their
    // files back while statics are destroyed at exit, in whatever order.
    static std::set<std::string> *files = new std::set<std::string>();
    return *files;
}

std::map<std::string, RecorderFiles::Database> &RecorderFiles::databases() {
    // Never destroyed, for the same reason as the claims.
    static std::map<std::string, Database> *open = new std::map<std::string, Database>();
    return *open;
}

std::string RecorderFiles::key(const std::string &fileName) {
    // The file need not exist yet: the part of the path that does is
    // resolved, the rest normalised. The path is made absolute first, so
    // that a name keys the same before and after its file exists.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(fileName, error);
    if (error)
        return std::filesystem::path(fileName).lexically_normal().string();
    std::filesystem::path path = std::filesystem::weakly_canonical(absolute, error);
    if (error)
        return absolute.lexically_normal().string();
    return path.string();
}

bool RecorderFiles::isFileOf(const std::string &databaseKey, const std::string &fileKey) {
    // The database writes <base>.lock, <base>.gate and <base>.IDs.<n>,
    // <base>.Vects.<n>, <base>.Mats.<n> for any size n, written as the
    // datastore writes it.
    if (fileKey.compare(0, databaseKey.size(), databaseKey) != 0)
        return false;
    const std::string rest = fileKey.substr(databaseKey.size());
    if (rest == ".lock" || rest == ".gate")
        return true;
    for (const char *suffix : {".IDs.", ".Vects.", ".Mats."}) {
        const std::string head(suffix);
        if (rest.compare(0, head.size(), head) != 0)
            continue;
        const std::string digits = rest.substr(head.size());
        if (digits.empty() || digits.size() > 10 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        return digits == "0" || digits[0] != '0';
    }
    return false;
}

bool RecorderFiles::isExistingFileOf(const std::string &databaseKey, const std::string &fileKey) {
    FileIdentity identity;
    if (!linkedIdentityOf(fileKey, identity))
        return false;
    // The database's files are those of its folder whose names are its
    // own; any of them may be the file under another name.
    namespace fs = std::filesystem;
    const fs::path base(databaseKey);
    std::error_code error;
    fs::directory_iterator entries(base.parent_path(), error);
    if (error)
        return false;
    for (const fs::directory_entry &entry : entries) {
        const std::string name = entry.path().string();
        FileIdentity other;
        if (isFileOf(databaseKey, name) && identityOf(name, other) && other == identity)
            return true;
    }
    return false;
}

std::string RecorderFiles::databaseOf(const std::string &fileKey) {
    for (const auto &entry : databases())
        if (isFileOf(entry.first, fileKey))
            return entry.second.name;
    // A hard link to a file of a database has a name of its own.
    for (const auto &entry : databases())
        if (isExistingFileOf(entry.first, fileKey))
            return entry.second.name;
    return std::string();
}

bool RecorderFiles::isClaimed(const std::string &fileKey) {
    if (claimed().count(fileKey) != 0)
        return true;
    FileIdentity identity;
    if (!linkedIdentityOf(fileKey, identity))
        return false;
    for (const std::string &file : claimed()) {
        FileIdentity other;
        if (identityOf(file, other) && other == identity)
            return true;
    }
    return false;
}

bool RecorderFiles::claim(const std::string &fileName) {
    const std::string fileKey = key(fileName);
    if (!databaseOf(fileKey).empty() || isClaimed(fileKey))
        return false;
    claimed().insert(fileKey);
    return true;
}

void RecorderFiles::release(const std::string &fileName) {
    claimed().erase(key(fileName));
}

std::string RecorderFiles::holderOf(const std::string &fileName) {
    const std::string database = databaseOf(key(fileName));
    if (!database.empty())
        return "the database " + database;
    return "another recorder";
}

std::string RecorderFiles::recorderFileOf(const std::string &databaseBase) {
    const std::string databaseKey = key(databaseBase);
    for (const std::string &file : claimed())
        if (isFileOf(databaseKey, file) || isExistingFileOf(databaseKey, file))
            return file;
    return std::string();
}

void RecorderFiles::openDatabase(const std::string &databaseBase) {
    Database &database = databases()[key(databaseBase)];
    if (database.count++ == 0)
        database.name = databaseBase;
}

void RecorderFiles::closeDatabase(const std::string &databaseBase) {
    auto found = databases().find(key(databaseBase));
    if (found != databases().end() && --found->second.count <= 0)
        databases().erase(found);
}
