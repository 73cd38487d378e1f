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
// on <name>.lock beside the records, a restore a shared one. Under the lock
// the datastore looks again at every file it touches (another process may
// have appended to it, or replaced it) before it relies on its index, and
// its buffers of records written and read ahead live only as long as the
// lock: the records are in the files when it is given back, and nothing
// read under one lock is trusted under the next. The lock file also keeps
// the largest database tag handed out, so that two processes never key
// their objects alike.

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
    // was indexed, and indexes what another process appended.
    void catchUp(File &file, bool forWriting);

    // Writes the record in `record` (header and payload); reads one into
    // it, growing it only for a record that is stored. -1 after the
    // operation's message on failure, the read also when the key is not
    // stored (without a message: the caller reports it).
    int writeRecord(Kind kind, int size, int dbTag, int commitTag, const char *operation);
    int readRecord(Kind kind, int size, int dbTag, int commitTag, const char *operation);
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
    // failed (a closed file has no later flush to report it).
    void noteWriteFailure(File &file, const char *operation);

    // The directory's existing files of this database, all scanned, so that
    // new database tags stay clear of what earlier runs stored.
    void scanExistingFiles();

    // Takes the database's lock, waiting for another process's; false
    // after a message when it cannot. A restore that can neither open nor
    // create the lock file (a folder it may only read) goes on without it:
    // no process can save there through this datastore either.
    bool lockDatabase(bool exclusive, const char *operation);
    void unlockDatabase();
    // The save and the restore, under the lock.
    int save(int commitTag);
    int restore(int commitTag);
    // The largest database tag the database's processes handed out, kept
    // in the lock file.
    int readTagMark();
    // Raises the mark to the tag; false after a message when it cannot.
    bool writeTagMark(int tag);

    std::string baseName;
    std::string lockName;
    int lockFd;
    bool lockWritable;
    bool lockHeld;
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
    // One record of the message being moved; grows to the largest met.
    std::vector<unsigned char> record;
};

#endif
