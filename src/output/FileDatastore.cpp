#include "output/FileDatastore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include <unistd.h>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"

namespace {

// Database tags are handed out from one counter for the whole process, so
// that an object keeps a key of its own whichever database it is sent to
// next; the counter also steps over every tag found in a scanned file.
int lastDbTagInProcess = 0;

// More open files than this and the least recently used one is closed; its
// index stays, so reopening it costs no scan.
const int maxOpenFiles = 128;

const char *const suffixes[3] = {".IDs.", ".Vects.", ".Mats."};
const int entryBytes[3] = {4, 8, 8};
const int headerBytes = 8;

// The save mark of a commit tag is an ID of two integers, the mark's word
// and the state of the save, under a database tag that no object is given.
const int saveMarkDbTag = -1;
const int saveMarkSize = 2;
const std::int32_t saveMarkWord = 0x53617665;
const std::int32_t saveBegun = 1;
const std::int32_t saveComplete = 2;

void put32(unsigned char *p, std::int32_t value) {
    std::uint32_t u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t get32(const unsigned char *p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; i++)
        u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void put64(unsigned char *p, double value) {
    static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559,
                  "records store IEEE doubles");
    std::uint64_t u;
    std::memcpy(&u, &value, 8);
    for (int i = 0; i < 8; i++)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

double get64(const unsigned char *p) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; i++)
        u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    double value;
    std::memcpy(&value, &u, 8);
    return value;
}

std::size_t recordBytes(int entrySize, int entries) {
    return static_cast<std::size_t>(headerBytes) +
           static_cast<std::size_t>(entrySize) * static_cast<std::size_t>(entries);
}

std::uint64_t keyOf(int dbTag, int commitTag) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(dbTag)) << 32) |
           static_cast<std::uint32_t>(commitTag);
}

} // namespace

// One file: a kind and a size. The index maps each stored key to its record.
struct FileDatastore::File {
    std::string name;
    long long recordLength = 0;
    std::FILE *fp = nullptr;
    bool scanned = false;
    long long records = 0;   // whole records in the file
    long long position = -1; // the stream's offset, -1 when unknown
    bool lastWasWrite = false;
    long long lastUse = 0;
    bool missing = false; // a read found no such file
    bool unsynced = false; // written since it last reached the disk
    std::unordered_map<std::uint64_t, long long> index;
};

FileDatastore::FileDatastore(const char *name, Domain &domain, FEM_ObjectBroker &broker)
    : FE_Datastore(domain, broker), baseName(name != nullptr ? name : ""), useCounter(0),
      openFiles(0), existingFilesScanned(false), writeFailed(false) {}

FileDatastore::~FileDatastore() {
    for (auto &kindFiles : files)
        for (auto &entry : kindFiles) {
            closeFile(*entry.second);
            delete entry.second;
        }
}

int FileDatastore::newDbTag() {
    if (!existingFilesScanned)
        scanExistingFiles();
    // A damaged record may carry the largest tag there is; no tag is left
    // after it, and a save that needs one cannot be keyed apart.
    if (lastDbTagInProcess == std::numeric_limits<int>::max()) {
        *consoleStream
            << "FileDatastore::newDbTag() - no database tag is left after those stored in "
            << baseName << "\n";
        writeFailed = true;
        return 0;
    }
    return ++lastDbTagInProcess;
}

void FileDatastore::scanExistingFiles() {
    existingFilesScanned = true;
    namespace fs = std::filesystem;
    fs::path base(baseName);
    fs::path directory = base.parent_path();
    if (directory.empty())
        directory = ".";
    const std::string prefix = base.filename().string();
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    if (error)
        return;
    for (const fs::directory_entry &entry : entries) {
        const std::string name = entry.path().filename().string();
        for (int kind = 0; kind < 3; kind++) {
            const std::string head = prefix + suffixes[kind];
            if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0)
                continue;
            const std::string digits = name.substr(head.size());
            if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            fileFor(static_cast<Kind>(kind), std::stoi(digits));
        }
    }
}

FileDatastore::File *FileDatastore::fileFor(Kind kind, int size, bool forWriting) {
    auto found = files[kind].find(size);
    File *file = nullptr;
    if (found != files[kind].end()) {
        file = found->second;
    } else {
        file = new File;
        file->name = baseName + suffixes[kind] + std::to_string(size);
        file->recordLength = headerBytes + static_cast<long long>(entryBytes[kind]) * size;
        files[kind][size] = file;
    }
    file->lastUse = ++useCounter;
    if (file->fp == nullptr && !openFile(*file, forWriting))
        return nullptr;
    if (!file->scanned)
        scanFile(*file);
    return file;
}

bool FileDatastore::openFile(File &file, bool forWriting) {
    if (openFiles >= maxOpenFiles) {
        File *oldest = nullptr;
        for (auto &kindFiles : files)
            for (auto &entry : kindFiles)
                if (entry.second->fp != nullptr &&
                    (oldest == nullptr || entry.second->lastUse < oldest->lastUse))
                    oldest = entry.second;
        if (oldest != nullptr)
            closeFile(*oldest);
    }
    // An existing file is kept; a missing one is created when it is to be
    // written, and holds nothing to read otherwise.
    file.missing = false;
    file.fp = std::fopen(file.name.c_str(), "r+b");
    if (file.fp == nullptr && !forWriting) {
        std::FILE *probe = std::fopen(file.name.c_str(), "rb");
        if (probe == nullptr) {
            file.missing = true;
            return false;
        }
        std::fclose(probe);
    }
    if (file.fp == nullptr && forWriting)
        file.fp = std::fopen(file.name.c_str(), "w+b");
    if (file.fp == nullptr) {
        *consoleStream << "FATAL - FileDatastore::openFile() - could not open file " << file.name
                       << "\n";
        return false;
    }
    std::setvbuf(file.fp, nullptr, _IOFBF, 1 << 16);
    openFiles++;
    file.position = -1;
    file.lastWasWrite = false;
    return true;
}

void FileDatastore::closeFile(File &file) {
    if (file.fp == nullptr)
        return;
    // Closing writes what is still buffered: that write can fail too. A
    // file closed in the middle of a save is brought to the disk first, as
    // the save cannot do it later.
    if (file.unsynced && !syncFile(file, "closeFile"))
        std::clearerr(file.fp);
    if (std::fclose(file.fp) != 0)
        noteWriteFailure(file, "closeFile");
    file.fp = nullptr;
    file.position = -1;
    openFiles--;
}

void FileDatastore::noteWriteFailure(File &file, const char *operation) {
    *consoleStream << "FileDatastore::" << operation << "() - could not write file " << file.name
                   << "\n";
    writeFailed = true;
}

void FileDatastore::scanFile(File &file) {
    file.scanned = true;
    file.index.clear();
    file.records = 0;
    // Only the records within the file's length are read: a device or a
    // pipe given as a database file has no end to read to.
    if (fseeko(file.fp, 0, SEEK_END) != 0)
        return;
    const long long length = static_cast<long long>(ftello(file.fp));
    if (length <= 0 || std::fseek(file.fp, 0, SEEK_SET) != 0) {
        std::clearerr(file.fp);
        file.position = -1;
        return;
    }
    // A partial record at the end (an interrupted write) is not a record:
    // the next append writes over it.
    const long long wholeRecords = length / file.recordLength;
    unsigned char header[headerBytes];
    const long long skip = file.recordLength - headerBytes;
    int largestDbTag = 0;
    for (long long r = 0; r < wholeRecords; r++) {
        if (std::fread(header, 1, headerBytes, file.fp) != static_cast<std::size_t>(headerBytes) ||
            (skip > 0 && fseeko(file.fp, static_cast<off_t>(skip), SEEK_CUR) != 0))
            break;
        int dbTag = get32(header);
        int commitTag = get32(header + 4);
        file.index[keyOf(dbTag, commitTag)] = file.records;
        file.records++;
        largestDbTag = std::max(largestDbTag, dbTag);
    }
    lastDbTagInProcess = std::max(lastDbTagInProcess, largestDbTag);
    std::clearerr(file.fp);
    file.position = -1;
}

bool FileDatastore::seekTo(File &file, long long offset, bool forWriting) {
    // A stream that switches between reading and writing must be positioned
    // in between, even where it already stands.
    if (file.position == offset && file.lastWasWrite == forWriting)
        return true;
    if (fseeko(file.fp, static_cast<off_t>(offset), SEEK_SET) != 0) {
        file.position = -1;
        return false;
    }
    file.position = offset;
    file.lastWasWrite = forWriting;
    return true;
}

int FileDatastore::writeRecord(Kind kind, int size, int dbTag, int commitTag,
                               const char *operation) {
    File *file = fileFor(kind, size);
    if (file == nullptr) {
        *consoleStream << "FileDatastore::" << operation << "() - could not open file\n";
        writeFailed = true;
        return -1;
    }
    put32(record.data(), dbTag);
    put32(record.data() + 4, commitTag);

    const std::uint64_t key = keyOf(dbTag, commitTag);
    auto found = file->index.find(key);
    const long long slot = found != file->index.end() ? found->second : file->records;
    const long long offset = slot * file->recordLength;
    const std::size_t length = static_cast<std::size_t>(file->recordLength);
    if (!seekTo(*file, offset, true) || std::fwrite(record.data(), 1, length, file->fp) != length) {
        noteWriteFailure(*file, operation);
        std::clearerr(file->fp);
        file->position = -1;
        return -1;
    }
    file->position = offset + file->recordLength;
    file->unsynced = true;
    if (slot == file->records) {
        file->index[key] = slot;
        file->records++;
    }
    return 0;
}

FileDatastore::File *FileDatastore::fileHolding(Kind kind, int size, int dbTag, int commitTag) {
    if (size < 0)
        return nullptr;
    File *file = fileFor(kind, size, false);
    if (file == nullptr || file->index.count(keyOf(dbTag, commitTag)) == 0)
        return nullptr;
    return file;
}

bool FileDatastore::holdsMessage(MessageKind kind, int size, int dbTag, int commitTag) {
    const Kind fileKind = kind == idMessage       ? idKind
                          : kind == vectorMessage ? vectorKind
                                                  : matrixKind;
    return fileHolding(fileKind, size, dbTag, commitTag) != nullptr;
}

int FileDatastore::readRecord(Kind kind, int size, int dbTag, int commitTag,
                              const char *operation) {
    File *file = fileFor(kind, size, false);
    if (file == nullptr) {
        // A file that is not there holds no record: not a failure to say.
        auto found = files[kind].find(size);
        if (found == files[kind].end() || !found->second->missing)
            *consoleStream << "FileDatastore::" << operation << "() - could not open file\n";
        return -1;
    }
    auto found = file->index.find(keyOf(dbTag, commitTag));
    if (found == file->index.end())
        return -1;
    // The buffer grows only for a record that is there, so a receiver that
    // asks for a vast message meets a missing record, not a vast buffer.
    record.resize(std::max(record.size(), recordBytes(entryBytes[kind], size)));
    const long long offset = found->second * file->recordLength;
    const std::size_t length = static_cast<std::size_t>(file->recordLength);
    if (!seekTo(*file, offset, false) || std::fread(record.data(), 1, length, file->fp) != length) {
        *consoleStream << "FileDatastore::" << operation << "() - could not read file "
                       << file->name << "\n";
        std::clearerr(file->fp);
        file->position = -1;
        return -1;
    }
    file->position = offset + file->recordLength;
    return 0;
}

int FileDatastore::sendID(int dbTag, int commitTag, const ID &id) {
    const int n = id.Size();
    record.resize(std::max(record.size(), recordBytes(4, n)));
    for (int i = 0; i < n; i++)
        put32(record.data() + headerBytes + 4 * i, id(i));
    return writeRecord(idKind, n, dbTag, commitTag, "sendID");
}

int FileDatastore::recvID(int dbTag, int commitTag, ID &id) {
    const int n = id.Size();
    if (readRecord(idKind, n, dbTag, commitTag, "recvID") < 0)
        return -1;
    for (int i = 0; i < n; i++)
        id(i) = get32(record.data() + headerBytes + 4 * i);
    return 0;
}

int FileDatastore::sendVector(int dbTag, int commitTag, const Vector &v) {
    const int n = v.Size();
    record.resize(std::max(record.size(), recordBytes(8, n)));
    for (int i = 0; i < n; i++)
        put64(record.data() + headerBytes + 8 * i, v(i));
    return writeRecord(vectorKind, n, dbTag, commitTag, "sendVector");
}

int FileDatastore::recvVector(int dbTag, int commitTag, Vector &v) {
    const int n = v.Size();
    if (readRecord(vectorKind, n, dbTag, commitTag, "recvVector") < 0)
        return -1;
    for (int i = 0; i < n; i++)
        v(i) = get64(record.data() + headerBytes + 8 * i);
    return 0;
}

namespace {

// The entries of a matrix message, or -1 when there are more than a
// message can have.
int matrixEntries(const Matrix &m) {
    const long long n = static_cast<long long>(m.noRows()) * m.noCols();
    return n > ObjectChannel::maxMessageSize ? -1 : static_cast<int>(n);
}

} // namespace

int FileDatastore::sendMatrix(int dbTag, int commitTag, const Matrix &m) {
    const int rows = m.noRows();
    const int n = matrixEntries(m);
    if (n < 0) {
        *consoleStream << "FileDatastore::sendMatrix() - the database does not deal with Matrixs "
                          "of this size "
                       << rows << " x " << m.noCols() << "\n";
        writeFailed = true;
        return -1;
    }
    record.resize(std::max(record.size(), recordBytes(8, n)));
    for (int k = 0; k < n; k++)
        put64(record.data() + headerBytes + 8 * k, m(k % rows, k / rows));
    return writeRecord(matrixKind, n, dbTag, commitTag, "sendMatrix");
}

int FileDatastore::recvMatrix(int dbTag, int commitTag, Matrix &m) {
    const int rows = m.noRows();
    const int n = matrixEntries(m);
    if (n < 0 || readRecord(matrixKind, n, dbTag, commitTag, "recvMatrix") < 0)
        return -1;
    for (int k = 0; k < n; k++)
        m(k % rows, k / rows) = get64(record.data() + headerBytes + 8 * k);
    return 0;
}

bool FileDatastore::syncFile(File &file, const char *operation) {
    if (std::fflush(file.fp) != 0 || fdatasync(fileno(file.fp)) != 0) {
        noteWriteFailure(file, operation);
        return false;
    }
    file.unsynced = false;
    return true;
}

bool FileDatastore::syncAll(const char *operation) {
    bool synced = true;
    for (auto &kindFiles : files)
        for (auto &entry : kindFiles) {
            File &file = *entry.second;
            if (file.fp != nullptr && file.unsynced && !syncFile(file, operation)) {
                std::clearerr(file.fp);
                file.position = -1;
                synced = false;
            }
        }
    return synced;
}

FileDatastore::SaveMark FileDatastore::readSaveMark(int commitTag) {
    if (fileHolding(idKind, saveMarkSize, saveMarkDbTag, commitTag) == nullptr)
        return SaveMark::none;
    if (readRecord(idKind, saveMarkSize, saveMarkDbTag, commitTag, "restoreState") < 0 ||
        get32(record.data() + headerBytes) != saveMarkWord)
        return SaveMark::unreadable;
    const std::int32_t state = get32(record.data() + headerBytes + 4);
    return state == saveComplete ? SaveMark::complete
           : state == saveBegun  ? SaveMark::begun
                                 : SaveMark::unreadable;
}

int FileDatastore::writeSaveMark(int commitTag, SaveMark mark) {
    record.resize(std::max(record.size(), recordBytes(4, saveMarkSize)));
    put32(record.data() + headerBytes, saveMarkWord);
    put32(record.data() + headerBytes + 4, mark == SaveMark::complete ? saveComplete : saveBegun);
    if (writeRecord(idKind, saveMarkSize, saveMarkDbTag, commitTag, "commitState") < 0)
        return -1;
    // The mark reaches the disk before anything that follows it, so that
    // neither a stopped program nor a lost machine leaves new records under
    // an old mark of completion.
    return syncAll("commitState") ? 0 : -1;
}

int FileDatastore::commitState(int commitTag) {
    writeFailed = false;
    if (writeSaveMark(commitTag, SaveMark::begun) < 0) {
        *consoleStream << "FileDatastore::commitState() - could not begin the save of commit tag "
                       << commitTag << "\n";
        return -1;
    }
    int result = FE_Datastore::commitState(commitTag);
    if (result != commitTag)
        return result;
    // What is still in a buffer is not saved yet: a save that cannot reach
    // the disk is a failed save, and stays marked as begun.
    if (!syncAll("commitState") || writeFailed ||
        writeSaveMark(commitTag, SaveMark::complete) < 0) {
        *consoleStream << "FileDatastore::commitState() - the save of commit tag " << commitTag
                       << " could not be written whole\n";
        return -1;
    }
    return result;
}

int FileDatastore::restoreState(int commitTag) {
    switch (readSaveMark(commitTag)) {
    case SaveMark::begun:
        *consoleStream << "FileDatastore::restoreState() - the save of commit tag " << commitTag
                       << " never finished: its records may mix two saves, and are not restored\n";
        return -1;
    case SaveMark::unreadable:
        *consoleStream << "FileDatastore::restoreState() - the save mark of commit tag "
                       << commitTag << " is damaged: its records are not restored\n";
        return -1;
    case SaveMark::none:
    case SaveMark::complete:
        break;
    }
    return FE_Datastore::restoreState(commitTag);
}
