#ifndef TARVELIN_OUTPUT_FILEDATASTORE_H
#define TARVELIN_OUTPUT_FILEDATASTORE_H

// The database of `database File <name>`: every message goes to a binary file
// of its kind and size, <name>.IDs.<n>, <name>.Vects.<n> or <name>.Mats.<r*c>,
// as a record of the database tag, the commit tag and the data. A record
// under a key already stored overwrites it in place; any other is appended.
//
// The records are portable: 32-bit integers and 64-bit IEEE doubles, all
// little-endian whatever the machine, so a file written on one machine reads
// on another. Any message size is taken. Each file is scanned once, when it
// is first used, into an index of its keys, so a save or restore costs one
// pass over what it writes or reads however large the files have grown.
//
// Several processes may share one database: a save holds an exclusive lock
// on <name>.lock beside the records, a restore a shared one. A save that
// waits closes <name>.gate behind it, which every later save and restore
// must pass, so restores that keep coming cannot hold a save off for ever.
// Under the lock the datastore looks again at every file it touches
// (another process may have appended to it, or replaced it) before it
// relies on its index, and its buffers of records written and read ahead
// live only as long as the lock: the records are in the files when it is
// given back, and nothing read under one lock is trusted under the next.
// The lock file also keeps the largest database tag handed out, so that two
// processes never key their objects alike.
//
// What a save sends only once (the Domain's and the load patterns' lists of
// their objects) is sent again when a file that held records is found
// removed, emptied, replaced or rewritten: every save can be restored.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "output/FE_Datastore.h"

class FileDatastore : public FE_Datastore {
public:
    FileDatastore(const char *baseName, Domain &theDomain, FEM_ObjectBroker &theBroker);
    ~FileDatastore() override;

    // A database tag that no object of this process and no record of this
    // database's files has: the first in a fresh process on an empty
    // database is 1.
    int newDbTag() override;

    int sendMatrix(int dbTag, int commitTag, const Matrix &m) override;
    int recvMatrix(int dbTag, int commitTag, Matrix &m) override;
    int sendVector(int dbTag, int commitTag, const Vector &v) override;
    int recvVector(int dbTag, int commitTag, Vector &v) override;
    int sendID(int dbTag, int commitTag, const ID &id) override;
    int recvID(int dbTag, int commitTag, ID &id) override;

    // A save is either whole or refused on restore. Before the first record
    // of a commit tag is written, a mark that its save has begun reaches
    // the disk; only when every record has been written and has reached the
    // disk is it marked complete. A restore of a tag whose save began and never
    // completed (the program was stopped, the disk filled) is refused, as
    // its records may mix two saves. Files written before the marks
    // existed carry none and restore as they always did. Every write is
    // checked: a save that could not write all of it fails.
    // A commit tag below 0 is refused before anything is written: the
    // Domain answers a whole save with its commit tag, which for such a tag
    // cannot be told from a failure, and no save of one can be restored.
    // A save or restore that finds the database locked by another process
    // waits for it, for the lock wait at most, and then fails.
    int commitState(int commitTag) override;
    int restoreState(int commitTag) override;

    // The seconds a save or restore waits for another process's lock.
    void setLockWait(double seconds);
    static constexpr double defaultLockWait = 60.0;

protected:
    bool holdsMessage(MessageKind kind, int size, int dbTag, int commitTag) override;

private:
    enum Kind { idKind = 0, vectorKind = 1, matrixKind = 2 };
    struct File;
    // What a file is now, beside what its index says of it.
    enum class FileState {
        asIndexed, // the records indexed, and no more
        grown,     // the records indexed, and more after them
        changed,   // the same file, but its records are not those indexed
        replaced   // no file under the name, or another one
    };
    // A lock file and the lock this datastore holds on it.
    struct LockFile {
        std::string name;
        int fd = -1;
        bool writable = false;
        bool held = false;
    };
    enum class Locking { locked, without, failed };

    // The file of a kind and size, opened (and scanned) on first use; null
    // after the open failure message. A receive only opens a file that
    // exists (null without a message otherwise): a restore leaves no empty
    // files behind for the records it does not find.
    File *fileFor(Kind kind, int size, bool forWriting = true);
    bool openFile(File &file, bool forWriting);
    void closeFile(File &file);
    // Indexes the records from the given one to the end of the file.
    void scanFile(File &file, long long firstRecord);
    // Under a new lock: reopens a file that was removed or replaced since it
    // was indexed, indexes again one whose records changed, and indexes what
    // another process appended.
    void catchUp(File &file, bool forWriting);
    // Compares the file under the name with the index (the file's device
    // and inode, its length, the key of its last record); a file whose
    // indexed records are gone is noted in filesLost.
    FileState examine(File &file);
    // Drops the index of a file whose records are no longer those indexed.
    void forgetRecords(File &file);
    // Before a save: looks at every file indexed; true when one that held
    // records was removed, emptied, replaced or rewritten since.
    bool filesLostSinceIndexed();

    // Writes the record in `record` (header and payload); reads one into
    // it, growing it only for a record that is stored. -1 after the
    // operation's message on failure, the read also when the key is not
    // stored (without a message: the caller reports it). A record read
    // under another key than the index says makes the file indexed again.
    int writeRecord(Kind kind, int size, int dbTag, int commitTag, const char *operation);
    int readRecord(Kind kind, int size, int dbTag, int commitTag, const char *operation,
                   bool indexedAgain = false);
    // The file of the kind and size when it holds the key, without a
    // message; null otherwise.
    File *fileHolding(Kind kind, int size, int dbTag, int commitTag);

    // The save mark of a commit tag: what the files say of its save.
    enum class SaveMark { none, begun, complete, unreadable };
    SaveMark readSaveMark(int commitTag);
    int writeSaveMark(int commitTag, SaveMark mark);
    // Brings a file, or every file written since it last did, to the disk;
    // false after a message for each that fails.
    bool syncFile(File &file, const char *operation);
    // Writes what waits in a file's buffer, or in every file's.
    bool flushFile(File &file, const char *operation);
    bool flushAll(const char *operation);
    bool syncAll(const char *operation);
    // Marks the present save failed when a write, flush or close of a file
    // failed (a closed file has no later flush to report it). Only a file's
    // first failure in a save is said, with its reason: what fails after it
    // (the sync of a device that took no data) says nothing new.
    void noteWriteFailure(File &file, const char *operation, int error);

    // The directory's existing files of this database, all scanned, so that
    // new database tags stay clear of what earlier runs stored.
    void scanExistingFiles();

    // Takes the database's lock, waiting for another process's; false
    // after a message when it cannot. A restore that can neither open nor
    // create the lock file (a folder it may only read) goes on without it:
    // no process can save there through this datastore either. Saves and
    // restores pass the gate first, one at a time, and a save holds it
    // while it waits for the lock, so that restores which come after it
    // wait behind it; without a gate file (none can be made) they go on
    // unordered.
    bool lockDatabase(bool exclusive, const char *operation);
    void unlockDatabase();
    // Locks the file under its name, waiting until the deadline; opens it
    // again when the name has come to lead to another file, as a lock on a
    // file no other process finds under the name excludes nobody.
    Locking lockFile(LockFile &lock, bool exclusive, bool optional,
                     std::chrono::steady_clock::time_point deadline, const char *operation);
    static void unlockFile(LockFile &lock);
    // The locked file is still the one under its name.
    static bool stillNamed(const LockFile &lock);
    // A save has held the database alone only when its lock file stayed
    // the file under the name; false after a message when it did not.
    bool lockKept(int commitTag);
    // The save and the restore, under the lock.
    int save(int commitTag);
    int restore(int commitTag);
    // The largest database tag the database's processes handed out, kept
    // in the lock file with a check; unusable when it cannot be right (no
    // mark, a negative one, one that leaves no tags, or damage), in which
    // case `what` says what the file holds.
    struct TagMark {
        bool usable = true;
        int tag = 0;
        std::string what;
    };
    TagMark readTagMark();
    // Takes the mark into the tags handed out, or, when it cannot be right,
    // the records' tags alone, and says so.
    void takeTagMark();
    // Raises the mark to the tag (writes it whole when the file's cannot be
    // right); false after a message when it cannot.
    bool writeTagMark(int tag);

    std::string baseName;
    LockFile mainLock;
    LockFile gate;
    double lockWait;
    // Counts the locks taken: a file's index is brought up to date once in
    // each.
    long long lockEpoch;
    std::map<int, File *> files[3];
    long long useCounter;
    int openFiles;
    bool existingFilesScanned;
    // A write of the present save has failed.
    bool writeFailed;
    // A file whose records were indexed was found removed, emptied,
    // replaced or rewritten; the next save sends everything again.
    bool filesLost;
    // The lock file's mark cannot be right: it is written whole again.
    bool tagMarkStale;
    // Said in the present save: no tag left, the lock file not written.
    bool noTagLeftSaid;
    bool tagMarkFailureSaid;
    // One record of the message being moved; grows to the largest met.
    std::vector<unsigned char> record;
};

#endif
