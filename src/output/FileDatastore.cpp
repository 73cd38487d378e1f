#include "output/FileDatastore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "output/RecorderFiles.h"

namespace {

// Database tags are handed out from one counter for the whole process, so
// that an object keeps a key of its own whichever database it is sent to
// next; the counter also steps over every tag found in a scanned file.
int lastDbTagInProcess = 0;

// More open files than this and the least recently used one is closed; its
// index stays, so reopening it costs no scan.
const int maxOpenFiles = 128;

// The bytes a file's writes gather, and a read brings, at most.
const std::size_t bufferBytes = 1 << 16;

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
    int fd = -1;
    bool writable = false; // opened for writing, not only for reading
    bool scanned = false;
    long long records = 0; // whole records in the file
    long long lastUse = 0;
    bool missing = false;  // a read found no such file
    bool unsynced = false; // written since it last reached the disk
    // Records written one after another wait here to go to the file in one
    // write, and a read brings the records that follow its own, as saves
    // and restores move through a file in order. Neither outlives a lock.
    std::vector<unsigned char> pending;
    long long pendingOffset = 0;
    std::vector<unsigned char> cache;
    long long cacheOffset = 0;
    // The file the index describes, and the lock in which it was last
    // brought up to date.
    dev_t device = 0;
    ino_t inode = 0;
    long long checkedIn = -1;
    std::unordered_map<std::uint64_t, long long> index;
    // The key of the last record: a file emptied and written again to as
    // many records or more has another record there.
    std::uint64_t lastKey = 0;
    // Why the first write of the present save that failed did.
    int firstError = 0;
};

namespace {

// 0 once every byte is written, else the reason of the write that failed.
int writeAll(int fd, const unsigned char *data, std::size_t length, long long offset) {
    while (length > 0) {
        const ssize_t n = pwrite(fd, data, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno != 0 ? errno : EIO;
        if (n == 0)
            return ENOSPC;
        data += n;
        length -= static_cast<std::size_t>(n);
        offset += n;
    }
    return 0;
}

// The bytes read, fewer only at the end of the file; -1 on an error.
long long readAll(int fd, unsigned char *data, std::size_t length, long long offset) {
    long long total = 0;
    while (length > 0) {
        const ssize_t n = pread(fd, data, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        data += n;
        length -= static_cast<std::size_t>(n);
        offset += n;
        total += n;
    }
    return total;
}

bool sameFile(const struct stat &a, dev_t device, ino_t inode) {
    return a.st_dev == device && a.st_ino == inode;
}

// The lock file holds the largest database tag handed out and, after it, the
// tag's complement, so that damage is told from a mark. Files of earlier
// versions hold the tag alone. A mark so high that fewer tags are left than
// a large model takes cannot have been handed out: no database has drawn
// two billion tags.
const int tagMarkBytes = 8;
const int tagMarkCeiling = std::numeric_limits<int>::max() - (1 << 24);

// How often a lock is taken again when its file keeps being replaced.
const int lockAttempts = 100;

} // namespace

FileDatastore::FileDatastore(const char *name, Domain &domain, FEM_ObjectBroker &broker)
    : FE_Datastore(domain, broker), baseName(name != nullptr ? name : ""),
      lockWait(defaultLockWait), lockEpoch(0), useCounter(0), openFiles(0),
      existingFilesScanned(false), writeFailed(false), filesLost(false), tagMarkStale(false),
      noTagLeftSaid(false), tagMarkFailureSaid(false) {
    mainLock.name = baseName + ".lock";
    gate.name = baseName + ".gate";
    RecorderFiles::openDatabase(baseName);
}

FileDatastore::~FileDatastore() {
    for (auto &kindFiles : files)
        for (auto &entry : kindFiles) {
            closeFile(*entry.second);
            delete entry.second;
        }
    unlockDatabase();
    for (LockFile *lock : {&mainLock, &gate})
        if (lock->fd >= 0)
            close(lock->fd);
    RecorderFiles::closeDatabase(baseName);
}

void FileDatastore::setLockWait(double seconds) {
    lockWait = seconds > 0.0 ? seconds : 0.0;
}

int FileDatastore::newDbTag() {
    if (!existingFilesScanned)
        scanExistingFiles();
    // A damaged record may carry the largest tag there is; no tag is left
    // after it, and a save that needs one cannot be keyed apart.
    if (lastDbTagInProcess == std::numeric_limits<int>::max()) {
        if (!noTagLeftSaid)
            *consoleStream
                << "FileDatastore::newDbTag() - no database tag is left after those stored in "
                << baseName << "\n";
        noTagLeftSaid = true;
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
    // A file opened only for reading is opened again to be written.
    if (file->fd >= 0 && forWriting && !file->writable)
        closeFile(*file);
    const bool opened = file->fd < 0;
    if (opened && !openFile(*file, forWriting))
        return nullptr;
    if (!file->scanned)
        scanFile(*file, 0);
    else if (!opened && file->checkedIn != lockEpoch)
        catchUp(*file, forWriting);
    // A file just opened was caught up by openFile.
    if (file->fd < 0)
        return nullptr;
    // What was read under an earlier lock may have been written since.
    if (file->checkedIn != lockEpoch)
        file->cache.clear();
    file->checkedIn = lockEpoch;
    return file;
}

bool FileDatastore::openFile(File &file, bool forWriting) {
    if (openFiles >= maxOpenFiles) {
        File *oldest = nullptr;
        for (auto &kindFiles : files)
            for (auto &entry : kindFiles)
                if (entry.second->fd >= 0 &&
                    (oldest == nullptr || entry.second->lastUse < oldest->lastUse))
                    oldest = entry.second;
        if (oldest != nullptr)
            closeFile(*oldest);
    }
    // An existing file is kept; a missing one is created when it is to be
    // written, and holds nothing to read otherwise. A file that may only
    // be read can still be restored from.
    file.missing = false;
    file.writable = true;
    errno = 0;
    file.fd = open(file.name.c_str(), O_RDWR | O_CLOEXEC);
    if (file.fd < 0 && errno == ENOENT && !forWriting) {
        file.missing = true;
        return false;
    }
    if (file.fd < 0 && errno == ENOENT)
        file.fd = open(file.name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file.fd < 0 && !forWriting && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        file.fd = open(file.name.c_str(), O_RDONLY | O_CLOEXEC);
        file.writable = false;
    }
    if (file.fd < 0) {
        const int error = errno;
        *consoleStream << "FATAL - FileDatastore::openFile() - could not open file " << file.name
                       << systemReason(error) << "\n";
        return false;
    }
    openFiles++;
    // The index of a file closed to make room stays when the file is the
    // same one; what another process appended meanwhile is added to it.
    struct stat status;
    if (fstat(file.fd, &status) != 0) {
        status.st_dev = 0;
        status.st_ino = 0;
    }
    if (!sameFile(status, file.device, file.inode)) {
        if (file.scanned && file.records > 0)
            filesLost = true;
        forgetRecords(file);
    }
    file.device = status.st_dev;
    file.inode = status.st_ino;
    if (file.scanned)
        catchUp(file, forWriting);
    return true;
}

void FileDatastore::catchUp(File &file, bool forWriting) {
    flushFile(file, "catchUp");
    switch (examine(file)) {
    case FileState::asIndexed:
        return;
    case FileState::grown:
        scanFile(file, file.records);
        return;
    case FileState::changed:
        forgetRecords(file);
        scanFile(file, 0);
        return;
    case FileState::replaced:
        // The name leads to another file by now, or to none.
        closeFile(file);
        forgetRecords(file);
        if (openFile(file, forWriting))
            scanFile(file, 0);
        return;
    }
}

FileDatastore::FileState FileDatastore::examine(File &file) {
    FileState state = FileState::asIndexed;
    struct stat status;
    if (stat(file.name.c_str(), &status) != 0 || !sameFile(status, file.device, file.inode)) {
        state = FileState::replaced;
    } else {
        const long long wholeRecords = status.st_size / file.recordLength;
        if (wholeRecords < file.records) {
            state = FileState::changed;
        } else if (file.records > 0) {
            // The last record indexed is still there: a file emptied and
            // written again has another there, or none.
            unsigned char header[headerBytes];
            int fd = file.fd;
            if (fd < 0)
                fd = open(file.name.c_str(), O_RDONLY | O_CLOEXEC);
            const bool read =
                fd >= 0 && readAll(fd, header, headerBytes,
                                   (file.records - 1) * file.recordLength) == headerBytes;
            if (fd >= 0 && fd != file.fd)
                close(fd);
            if (!read || keyOf(get32(header), get32(header + 4)) != file.lastKey)
                state = FileState::changed;
            else if (wholeRecords > file.records)
                state = FileState::grown;
        } else if (wholeRecords > 0) {
            state = FileState::grown;
        }
    }
    if ((state == FileState::changed || state == FileState::replaced) && file.records > 0)
        filesLost = true;
    return state;
}

void FileDatastore::forgetRecords(File &file) {
    file.index.clear();
    file.records = 0;
    file.lastKey = 0;
    file.cache.clear();
    file.scanned = false;
}

bool FileDatastore::filesLostSinceIndexed() {
    for (auto &kindFiles : files)
        for (auto &entry : kindFiles) {
            File &file = *entry.second;
            if (!file.scanned)
                continue;
            // Only what is gone is dealt with here; what was appended is
            // indexed when the file is used.
            if (file.fd >= 0)
                flushFile(file, "commitState");
            switch (examine(file)) {
            case FileState::asIndexed:
            case FileState::grown:
                break;
            case FileState::changed:
                forgetRecords(file);
                break;
            case FileState::replaced:
                // Opened again, and made again if it is to be written, on
                // its next use.
                closeFile(file);
                forgetRecords(file);
                break;
            }
        }
    const bool lost = filesLost;
    filesLost = false;
    return lost;
}

void FileDatastore::closeFile(File &file) {
    if (file.fd < 0)
        return;
    // A file closed in the middle of a save is brought to the disk first,
    // as the save cannot do it later.
    if (file.unsynced || !file.pending.empty())
        syncFile(file, "closeFile");
    file.cache.clear();
    if (close(file.fd) != 0 && file.writable)
        noteWriteFailure(file, "closeFile", errno);
    file.fd = -1;
    file.unsynced = false;
    openFiles--;
}

void FileDatastore::noteWriteFailure(File &file, const char *operation, int error) {
    // The index counts records that may not have reached the file: it is
    // made again from the file at its next use, so that the next append
    // leaves no gap that would read as records.
    file.scanned = false;
    writeFailed = true;
    if (file.firstError != 0)
        return;
    file.firstError = error != 0 ? error : EIO;
    *consoleStream << "FileDatastore::" << operation << "() - could not write file " << file.name
                   << systemReason(file.firstError) << "\n";
}

void FileDatastore::scanFile(File &file, long long firstRecord) {
    file.scanned = true;
    if (firstRecord == 0) {
        file.index.clear();
        file.records = 0;
        file.lastKey = 0;
    }
    // Only the records within the file's length are read: a device or a
    // pipe given as a database file has no end to read to.
    struct stat status;
    if (fstat(file.fd, &status) != 0 || status.st_size <= 0)
        return;
    // A partial record at the end (an interrupted write) is not a record:
    // the next append writes over it.
    const long long wholeRecords = static_cast<long long>(status.st_size) / file.recordLength;
    // Short records are read many at a time, long ones by their headers.
    const long long perRead =
        file.recordLength <= 4096 ? std::max(1LL, 65536 / file.recordLength) : 1;
    const std::size_t readLength =
        static_cast<std::size_t>(perRead == 1 ? headerBytes : perRead * file.recordLength);
    std::vector<unsigned char> buffer(readLength);
    int largestDbTag = 0;
    for (long long r = firstRecord; r < wholeRecords;) {
        const long long count = std::min(perRead, wholeRecords - r);
        const std::size_t want = perRead == 1 ? static_cast<std::size_t>(headerBytes)
                                              : static_cast<std::size_t>(count * file.recordLength);
        if (readAll(file.fd, buffer.data(), want, r * file.recordLength) !=
            static_cast<long long>(want))
            break;
        for (long long k = 0; k < count; k++, r++) {
            const unsigned char *header =
                buffer.data() + (perRead == 1 ? 0 : k * file.recordLength);
            const int dbTag = get32(header);
            const int commitTag = get32(header + 4);
            file.lastKey = keyOf(dbTag, commitTag);
            file.index[file.lastKey] = r;
            largestDbTag = std::max(largestDbTag, dbTag);
        }
        file.records = r;
    }
    lastDbTagInProcess = std::max(lastDbTagInProcess, largestDbTag);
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
    file->cache.clear();
    if (!file->pending.empty() &&
        (offset != file->pendingOffset + static_cast<long long>(file->pending.size()) ||
         file->pending.size() + length > bufferBytes) &&
        !flushFile(*file, operation))
        return -1;
    if (length >= bufferBytes) {
        if (const int error = writeAll(file->fd, record.data(), length, offset)) {
            noteWriteFailure(*file, operation, error);
            return -1;
        }
        file->unsynced = true;
    } else {
        if (file->pending.empty())
            file->pendingOffset = offset;
        file->pending.insert(file->pending.end(), record.data(), record.data() + length);
    }
    if (slot == file->records) {
        file->index[key] = slot;
        file->records++;
        file->lastKey = key;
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

int FileDatastore::readRecord(Kind kind, int size, int dbTag, int commitTag, const char *operation,
                              bool indexedAgain) {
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
    if (!flushFile(*file, operation))
        return -1;
    const long long cached = offset - file->cacheOffset;
    if (file->cache.empty() || cached < 0 ||
        cached + static_cast<long long>(length) > static_cast<long long>(file->cache.size())) {
        file->cache.resize(std::max(length, bufferBytes));
        const long long got = readAll(file->fd, file->cache.data(), file->cache.size(), offset);
        if (got < static_cast<long long>(length)) {
            const int error = got < 0 ? errno : 0;
            file->cache.clear();
            *consoleStream << "FileDatastore::" << operation << "() - could not read file "
                           << file->name << systemReason(error) << "\n";
            return -1;
        }
        file->cache.resize(static_cast<std::size_t>(got));
        file->cacheOffset = offset;
    }
    std::memcpy(record.data(), file->cache.data() + (offset - file->cacheOffset), length);
    unsigned char header[headerBytes];
    put32(header, dbTag);
    put32(header + 4, commitTag);
    if (std::memcmp(record.data(), header, headerBytes) == 0)
        return 0;
    // Another key where the index has this one: something else than a
    // process of this database wrote the file. It is indexed again, once.
    if (indexedAgain)
        return -1;
    filesLost = true;
    forgetRecords(*file);
    scanFile(*file, 0);
    return readRecord(kind, size, dbTag, commitTag, operation, true);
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

bool FileDatastore::flushFile(File &file, const char *operation) {
    if (file.pending.empty())
        return true;
    const int error =
        writeAll(file.fd, file.pending.data(), file.pending.size(), file.pendingOffset);
    file.pending.clear();
    file.unsynced = true;
    if (error != 0)
        noteWriteFailure(file, operation, error);
    return error == 0;
}

bool FileDatastore::flushAll(const char *operation) {
    bool flushed = true;
    for (auto &kindFiles : files)
        for (auto &entry : kindFiles)
            if (entry.second->fd >= 0 && !flushFile(*entry.second, operation))
                flushed = false;
    return flushed;
}

bool FileDatastore::syncFile(File &file, const char *operation) {
    if (!flushFile(file, operation))
        return false;
    if (fdatasync(file.fd) != 0) {
        noteWriteFailure(file, operation, errno);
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
            if (file.fd >= 0 && (file.unsynced || !file.pending.empty()) &&
                !syncFile(file, operation))
                synced = false;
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

bool FileDatastore::lockDatabase(bool exclusive, const char *operation) {
    lockEpoch++;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(lockWait));
    // Shared locks granted one after another keep an exclusive one waiting
    // as long as they come. So everyone passes the gate, one at a time: a
    // save keeps it until it holds the lock, and the restores that come
    // after it wait at the gate instead of joining those that read.
    if (lockFile(gate, true, true, deadline, operation) == Locking::failed)
        return false;
    const Locking locked = lockFile(mainLock, exclusive, false, deadline, operation);
    unlockFile(gate);
    return locked != Locking::failed;
}

FileDatastore::Locking FileDatastore::lockFile(LockFile &lock, bool exclusive, bool optional,
                                               std::chrono::steady_clock::time_point deadline,
                                               const char *operation) {
    // A save writes the tag mark: a lock file opened only for reading by a
    // restore is opened again.
    if (exclusive && !optional && lock.fd >= 0 && !lock.writable) {
        close(lock.fd);
        lock.fd = -1;
    }
    for (int attempt = 0; attempt < lockAttempts; attempt++) {
        if (lock.fd < 0) {
            errno = 0;
            lock.writable = true;
            lock.fd = open(lock.name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (lock.fd < 0 && (optional || !exclusive)) {
                lock.writable = false;
                lock.fd = open(lock.name.c_str(), O_RDONLY | O_CLOEXEC);
            }
            if (lock.fd < 0) {
                const int error = errno;
                // The gate only orders those who wait: without one they
                // still exclude each other through the lock.
                if (optional)
                    return Locking::without;
                if (!exclusive &&
                    (error == EACCES || error == EROFS || error == EPERM || error == ENOENT))
                    return Locking::without;
                *consoleStream << "FileDatastore::" << operation
                               << "() - could not open the lock file " << lock.name
                               << systemReason(error) << "\n";
                return Locking::failed;
            }
        }
        while (flock(lock.fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error != EWOULDBLOCK) {
                *consoleStream << "FileDatastore::" << operation << "() - could not lock "
                               << lock.name << systemReason(error) << "\n";
                return Locking::failed;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                *consoleStream << "FileDatastore::" << operation << "() - the database " << baseName
                               << " is in use by another process; gave up after " << lockWait
                               << " seconds of waiting\n";
                return Locking::failed;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Locked, then compared with the name: a file removed or replaced
        // after it was opened excludes nobody who opens the name now.
        if (stillNamed(lock)) {
            lock.held = true;
            return Locking::locked;
        }
        close(lock.fd);
        lock.fd = -1;
    }
    *consoleStream << "FileDatastore::" << operation << "() - the lock file " << lock.name
                   << " keeps being replaced\n";
    return Locking::failed;
}

void FileDatastore::unlockFile(LockFile &lock) {
    if (lock.held)
        flock(lock.fd, LOCK_UN);
    lock.held = false;
}

bool FileDatastore::stillNamed(const LockFile &lock) {
    struct stat held;
    struct stat named;
    return lock.fd >= 0 && fstat(lock.fd, &held) == 0 && stat(lock.name.c_str(), &named) == 0 &&
           sameFile(named, held.st_dev, held.st_ino);
}

void FileDatastore::unlockDatabase() {
    unlockFile(gate);
    unlockFile(mainLock);
}

bool FileDatastore::lockKept(int commitTag) {
    if (stillNamed(mainLock))
        return true;
    *consoleStream << "FileDatastore::commitState() - the lock file " << mainLock.name
                   << " was removed or replaced during the save of commit tag " << commitTag
                   << ": another process may have written the database meanwhile, so the save "
                      "is not trusted\n";
    return false;
}

FileDatastore::TagMark FileDatastore::readTagMark() {
    TagMark mark;
    if (mainLock.fd < 0)
        return mark;
    // One byte more than a mark has tells a longer file.
    unsigned char bytes[tagMarkBytes + 1];
    const long long got = readAll(mainLock.fd, bytes, sizeof bytes, 0);
    if (got == 0)
        return mark; // a new lock file: no tag handed out yet
    if (got == 4 || got == tagMarkBytes) {
        mark.tag = get32(bytes);
        const bool confirmed = got == 4 || get32(bytes + 4) == ~mark.tag;
        mark.usable = confirmed && mark.tag >= 0 && mark.tag <= tagMarkCeiling;
        mark.what = "the tag " + std::to_string(mark.tag) +
                    (confirmed ? "" : " with a check that does not match it");
        return mark;
    }
    mark.usable = false;
    struct stat status;
    if (got < 0 || fstat(mainLock.fd, &status) != 0)
        mark.what = "nothing that can be read";
    else
        mark.what =
            std::to_string(static_cast<long long>(status.st_size)) + " bytes that are no tag";
    return mark;
}

void FileDatastore::takeTagMark() {
    const TagMark mark = readTagMark();
    if (mark.usable) {
        lastDbTagInProcess = std::max(lastDbTagInProcess, mark.tag);
        return;
    }
    // The records hold every tag a save wrote: all of them are looked at
    // again, under this lock, and new tags follow the largest.
    existingFilesScanned = false;
    scanExistingFiles();
    tagMarkStale = true;
    *consoleStream << "FileDatastore::commitState() - the lock file " << mainLock.name << " holds "
                   << mark.what << ", which cannot be the largest database tag of " << baseName
                   << ": new tags follow the largest of its records, and the lock file is "
                      "written again\n";
}

bool FileDatastore::writeTagMark(int tag) {
    if (!tagMarkStale) {
        const TagMark mark = readTagMark();
        if (mark.usable && tag <= mark.tag)
            return true;
    }
    unsigned char bytes[tagMarkBytes];
    put32(bytes, tag);
    put32(bytes + 4, ~tag);
    int error = mainLock.fd >= 0 ? writeAll(mainLock.fd, bytes, tagMarkBytes, 0) : EBADF;
    if (error == 0 && tagMarkStale && ftruncate(mainLock.fd, tagMarkBytes) != 0)
        error = errno;
    if (error == 0) {
        tagMarkStale = false;
        return true;
    }
    if (!tagMarkFailureSaid)
        *consoleStream << "FileDatastore::commitState() - could not write the lock file "
                       << mainLock.name << systemReason(error) << "\n";
    tagMarkFailureSaid = true;
    return false;
}

int FileDatastore::commitState(int commitTag) {
    writeFailed = false;
    noTagLeftSaid = false;
    tagMarkFailureSaid = false;
    for (auto &kindFiles : files)
        for (auto &entry : kindFiles)
            entry.second->firstError = 0;
    if (commitTag < 0) {
        *consoleStream << "FileDatastore::commitState() - commit tag " << commitTag
                       << " cannot be saved: commit tags are 0 or more\n";
        return -1;
    }
    if (!lockDatabase(true, "commitState"))
        return -1;
    int result = save(commitTag);
    // Tags drawn by a save that failed part of the way are held by objects
    // of this process all the same: they stay taken. What it wrote goes to
    // the files before another process may look at them. What the objects
    // count as sent may not have reached the files: the next save sends
    // everything again.
    if (result < 0) {
        writeTagMark(lastDbTagInProcess);
        flushAll("commitState");
        renewSerial();
    }
    unlockDatabase();
    return result;
}

int FileDatastore::save(int commitTag) {
    // The lists of objects that earlier saves sent once may have gone with
    // a file: this save sends them again.
    if (filesLostSinceIndexed()) {
        *consoleStream << "FileDatastore::commitState() - files of the database " << baseName
                       << " were removed, emptied or rewritten since they were written: the "
                          "whole model is saved again\n";
        renewSerial();
    }
    takeTagMark();
    if (writeSaveMark(commitTag, SaveMark::begun) < 0) {
        *consoleStream << "FileDatastore::commitState() - could not begin the save of commit tag "
                       << commitTag << "\n";
        return -1;
    }
    int result = FE_Datastore::commitState(commitTag);
    if (result != commitTag)
        return result;
    // What has not reached the disk is not saved yet: a save that cannot
    // reach it is a failed save, and stays marked as begun.
    if (!syncAll("commitState") || writeFailed || !writeTagMark(lastDbTagInProcess)) {
        *consoleStream << "FileDatastore::commitState() - the save of commit tag " << commitTag
                       << " could not be written whole\n";
        return -1;
    }
    // A save whose lock file was removed held the database alone only
    // until then: another process may have locked a new one and written
    // meanwhile. It stays marked as begun, and a restore refuses it.
    if (!lockKept(commitTag))
        return -1;
    if (writeSaveMark(commitTag, SaveMark::complete) < 0) {
        *consoleStream << "FileDatastore::commitState() - the save of commit tag " << commitTag
                       << " could not be written whole\n";
        return -1;
    }
    if (!lockKept(commitTag))
        return -1;
    return result;
}

int FileDatastore::restoreState(int commitTag) {
    if (commitTag < 0) {
        *consoleStream << "FileDatastore::restoreState() - commit tag " << commitTag
                       << " holds no save: commit tags are 0 or more\n";
        return -1;
    }
    if (!lockDatabase(false, "restoreState"))
        return -1;
    const int result = restore(commitTag);
    unlockDatabase();
    return result;
}

int FileDatastore::restore(int commitTag) {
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
