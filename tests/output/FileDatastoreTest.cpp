// The file database: one binary file per message kind and size, records of
// the database tag, the commit tag and the data, little-endian 32-bit
// integers and IEEE doubles whatever the machine; records overwritten in
// place under a key already stored and appended under a new one.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "RecorderTestSupport.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "output/FileDatastore.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

std::vector<unsigned char> bytesOf(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

long long sizeOf(const std::string &name) {
    return static_cast<long long>(bytesOf(name).size());
}

// A database under a fresh base name in the working directory, removed
// (every file of that name) when the test ends.
class FileDatastoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char *kind : {".IDs.", ".Vects.", ".Mats."})
            for (int n : {0, 1, 2, 3, 4, 6, 11, 1024, 5000})
                std::remove((base + kind + std::to_string(n)).c_str());
        std::remove((base + ".lock").c_str());
        std::remove((base + ".gate").c_str());
    }
    std::string file(const char *kind, int n) const { return base + kind + std::to_string(n); }

    const std::string base =
        "datastore-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Model domain;
    FEM_ObjectBroker broker;
};

ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// The bytes of every kind of record, as the format fixes them: 8 + 4n bytes
// for an ID, 8 + 8n for a Vector and a Matrix (column by column).
TEST_F(FileDatastoreTest, RecordsHaveTheirFixedPortableLayout) {
    {
        FileDatastore db(base.c_str(), domain, broker);
        ASSERT_EQ(db.sendID(3, 7, ids({1, -2, 3})), 0);
        Vector v(2);
        v(0) = 1.5;
        v(1) = -2.0;
        ASSERT_EQ(db.sendVector(3, 7, v), 0);
        Matrix m(2, 3);
        m(0, 0) = 1.0;
        m(1, 0) = 2.0;
        m(0, 2) = 5.0;
        ASSERT_EQ(db.sendMatrix(4, 1, m), 0);
        ASSERT_EQ(db.commitState(0), 0); // an empty model: flushes the files
    }
    const std::vector<unsigned char> id = bytesOf(file(".IDs.", 3));
    const std::vector<unsigned char> expectedId = {3, 0, 0,    0,    7,    0,    0, 0, 1, 0,
                                                   0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0};
    EXPECT_EQ(id, expectedId);

    const std::vector<unsigned char> vect = bytesOf(file(".Vects.", 2));
    ASSERT_EQ(vect.size(), 8u + 16u);
    // 1.5 = 0x3FF8000000000000 and -2 = 0xC000000000000000, low byte first.
    const std::vector<unsigned char> expectedVect = {3, 0, 0,    0,    7, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0};
    EXPECT_EQ(vect, expectedVect);

    const std::vector<unsigned char> mat = bytesOf(file(".Mats.", 6));
    ASSERT_EQ(mat.size(), 8u + 48u);
    EXPECT_EQ(mat[8 + 6], 0xF0); // 1.0 = 0x3FF0..., entry (0, 0) first
    EXPECT_EQ(mat[8 + 7], 0x3F);
    EXPECT_EQ(mat[8 + 8 + 7], 0x40);  // 2.0 = 0x4000..., entry (1, 0) next
    EXPECT_EQ(mat[8 + 32 + 6], 0x14); // 5.0 = 0x4014..., entry (0, 2) fifth
    EXPECT_EQ(mat[8 + 32 + 7], 0x40);
}

// A key already stored is overwritten where it is; a new one is appended.
// Each is read back, also by a new datastore over the same files (a new
// process): a file is scanned once into an index of its keys.
TEST_F(FileDatastoreTest, OverwritesInPlaceAppendsNewKeysAndReadsEarlierFiles) {
    Vector v(1);
    {
        FileDatastore db(base.c_str(), domain, broker);
        v(0) = 1.0;
        ASSERT_EQ(db.sendVector(5, 1, v), 0);
        v(0) = 2.0;
        ASSERT_EQ(db.sendVector(5, 2, v), 0);
        v(0) = 3.0;
        ASSERT_EQ(db.sendVector(6, 1, v), 0);
        v(0) = 3.5;
        ASSERT_EQ(db.sendVector(6, 1, v), 0);
    }
    EXPECT_EQ(sizeOf(file(".Vects.", 1)), 3 * 16);
    {
        FileDatastore db(base.c_str(), domain, broker);
        v(0) = 4.0;
        ASSERT_EQ(db.sendVector(5, 1, v), 0);
        Vector got(1);
        ASSERT_EQ(db.recvVector(5, 1, got), 0);
        EXPECT_EQ(got(0), 4.0);
    }
    EXPECT_EQ(sizeOf(file(".Vects.", 1)), 3 * 16);

    FileDatastore again(base.c_str(), domain, broker);
    Vector got(1);
    const double expected[3][3] = {{5, 1, 4.0}, {5, 2, 2.0}, {6, 1, 3.5}};
    for (const auto &e : expected) {
        ASSERT_EQ(again.recvVector(static_cast<int>(e[0]), static_cast<int>(e[1]), got), 0);
        EXPECT_EQ(got(0), e[2]);
    }
    // Tags handed out by the new datastore stay clear of those stored.
    EXPECT_GT(again.newDbTag(), 6);
}

// A message of any size is taken: the tables grow with the model.
TEST_F(FileDatastoreTest, TakesMessagesOfAnySize) {
    FileDatastore db(base.c_str(), domain, broker);
    ID big(1024);
    for (int i = 0; i < 1024; i++)
        big(i) = i * i;
    Vector longVector(5000);
    for (int i = 0; i < 5000; i++)
        longVector(i) = 0.5 * i;
    ASSERT_EQ(db.sendID(1, 1, big), 0);
    ASSERT_EQ(db.sendVector(1, 1, longVector), 0);
    ID id(1024);
    Vector vector(5000);
    ASSERT_EQ(db.recvID(1, 1, id), 0);
    ASSERT_EQ(db.recvVector(1, 1, vector), 0);
    EXPECT_EQ(id(1023), 1023 * 1023);
    EXPECT_EQ(vector(4999), 2499.5);
    EXPECT_EQ(sizeOf(file(".IDs.", 1024)), 8 + 4 * 1024);
}

// A record that was never stored is not found, quietly: the caller says
// what is missing. Looking does not leave an empty file behind.
TEST_F(FileDatastoreTest, AMissingRecordIsNotFound) {
    ConsoleRecorder console;
    FileDatastore db(base.c_str(), domain, broker);
    ID id(2);
    EXPECT_EQ(db.recvID(1, 1, id), -1);
    EXPECT_FALSE(fileExists(file(".IDs.", 2)));
    ASSERT_EQ(db.sendID(1, 1, id), 0);
    EXPECT_EQ(db.recvID(1, 2, id), -1);
    EXPECT_EQ(db.recvID(2, 1, id), -1);
    EXPECT_EQ(console.text(), "");
}

// A base name in a directory that does not exist: every send fails with the
// open message and the operation's, and the datastore stays usable.
TEST_F(FileDatastoreTest, AFileThatCannotBeOpenedFailsTheSend) {
    ConsoleRecorder console;
    FileDatastore db("no-such-directory/db", domain, broker);
    EXPECT_EQ(db.sendID(1, 1, ids({1})), -1);
    EXPECT_EQ(console.text(), "FATAL - FileDatastore::openFile() - could not open file "
                              "no-such-directory/db.IDs.1 (No such file or directory)\n"
                              "FileDatastore::sendID() - could not open file\n");
    console.clear();
    Vector v(1);
    EXPECT_EQ(db.sendVector(1, 1, v), -1);
    EXPECT_EQ(console.text(), "FATAL - FileDatastore::openFile() - could not open file "
                              "no-such-directory/db.Vects.1 (No such file or directory)\n"
                              "FileDatastore::sendVector() - could not open file\n");
}

// What a receiver asks before it sizes anything from a received count: a
// message of that kind and size under that key, and nothing else, neither
// a size no message can have nor a product of counts that overflows. Asking
// creates no file.
TEST_F(FileDatastoreTest, HoldsOnlyTheMessagesStored) {
    FileDatastore db(base.c_str(), domain, broker);
    ASSERT_EQ(db.sendID(4, 2, ids({1, 2, 3})), 0);
    ASSERT_EQ(db.sendVector(4, 2, Vector(6)), 0);
    ASSERT_EQ(db.sendMatrix(4, 2, Matrix(2, 3)), 0);
    struct Case {
        const char *what;
        bool held;
    };
    const long long huge = 2147483647LL;
    const Case cases[] = {
        {"the ID stored", db.holdsID(4, 2, 3)},
        {"the vector stored", db.holdsVector(4, 2, 6)},
        {"the matrix stored", db.holdsMatrix(4, 2, 2, 3)},
        {"the matrix's entries in another shape", db.holdsMatrix(4, 2, 3, 2)},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.held) << c.what;
    const Case absent[] = {
        {"another size", db.holdsID(4, 2, 4)},
        {"another commit tag", db.holdsID(4, 3, 3)},
        {"another database tag", db.holdsVector(5, 2, 6)},
        {"a negative size", db.holdsID(4, 2, -3)},
        {"a size no message has", db.holdsVector(4, 2, huge * 8)},
        {"a negative row count", db.holdsMatrix(4, 2, -2, -3)},
        {"counts whose product overflows an int", db.holdsMatrix(4, 2, huge, huge)},
        {"a size never stored", db.holdsVector(4, 2, 7)},
    };
    for (const Case &c : absent)
        EXPECT_FALSE(c.held) << c.what;
    EXPECT_FALSE(fileExists(file(".Vects.", 7)));
}

// A save takes the database alone and a restore shares it with other
// restores: while another process holds the lock file, the save (and, when
// that process saves, the restore) waits its lock wait and then fails with
// a message, writing nothing; once the lock is given back both go on. The
// other process is played by a second open of the lock file, which flock
// tells apart from the datastore's own.
TEST_F(FileDatastoreTest, ASaveWaitsForAnotherProcesssLockAndThenFails) {
    ConsoleRecorder console;
    FileDatastore db(base.c_str(), domain, broker);
    db.setLockWait(0.2);
    ASSERT_EQ(db.commitState(0), 0);
    const int other = open((base + ".lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);

    ASSERT_EQ(flock(other, LOCK_SH), 0);
    const long long marks = sizeOf(file(".IDs.", 2));
    EXPECT_EQ(db.restoreState(0), 0) << "restores share the lock";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(db.commitState(1), -1);
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.2);
    EXPECT_LT(waited, 5.0);
    EXPECT_NE(console.text().find("FileDatastore::commitState() - the database " + base +
                                  " is in use by another process"),
              std::string::npos)
        << console.text();
    EXPECT_EQ(sizeOf(file(".IDs.", 2)), marks) << "a save that waited in vain writes nothing";

    ASSERT_EQ(flock(other, LOCK_EX), 0);
    console.clear();
    EXPECT_EQ(db.restoreState(0), -1);
    EXPECT_NE(console.text().find("FileDatastore::restoreState() - the database " + base +
                                  " is in use by another process"),
              std::string::npos)
        << console.text();

    ASSERT_EQ(flock(other, LOCK_UN), 0);
    EXPECT_EQ(db.commitState(1), 1);
    EXPECT_EQ(db.restoreState(1), 0);
    close(other);
}

// Another process removes the lock file while a save writes, and locks a new
// one under the name: it may write the database at the same time, so the
// save must not report success, and its commit stays refused. Played by a
// datastore that, at the Domain's first message, removes the lock file and
// locks a new one through a second open, which flock tells apart from the
// datastore's own. A lock file replaced between two saves is met at the
// lock: the save waits for the new file's holder instead of locking the old.
class LockFileRemovedDuringSave : public FileDatastore {
public:
    using FileDatastore::FileDatastore;
    ~LockFileRemovedDuringSave() override {
        if (other >= 0)
            close(other);
    }
    int sendID(int dbTag, int commitTag, const ID &id) override {
        if (removeAtNextSave && dbTag == 0) {
            removeAtNextSave = false;
            replaceLockFile();
        }
        return FileDatastore::sendID(dbTag, commitTag, id);
    }
    void replaceLockFile() {
        if (other >= 0)
            close(other);
        std::remove(lockName.c_str());
        other = open(lockName.c_str(), O_RDWR | O_CREAT, 0666);
        ASSERT_GE(other, 0);
        ASSERT_EQ(flock(other, LOCK_EX), 0);
    }
    void releaseOther() { ASSERT_EQ(flock(other, LOCK_UN), 0); }
    std::string lockName;
    bool removeAtNextSave = false;
    int other = -1;
};

TEST_F(FileDatastoreTest, ASaveWhoseLockFileWasReplacedFails) {
    ConsoleRecorder console;
    LockFileRemovedDuringSave db(base.c_str(), domain, broker);
    db.lockName = base + ".lock";
    db.setLockWait(0.2);
    ASSERT_EQ(db.commitState(1), 1);

    db.removeAtNextSave = true;
    EXPECT_EQ(db.commitState(2), -1);
    EXPECT_NE(console.text().find("FileDatastore::commitState() - the lock file " + db.lockName +
                                  " was removed or replaced during the save of commit tag 2"),
              std::string::npos)
        << console.text();
    console.clear();
    EXPECT_EQ(db.restoreState(2), -1) << "the other process holds the new lock file";
    EXPECT_NE(console.text().find("is in use by another process"), std::string::npos)
        << console.text();
    db.releaseOther();
    console.clear();
    EXPECT_EQ(db.restoreState(2), -1) << "a save that failed is not restored";
    EXPECT_NE(console.text().find("the save of commit tag 2 never finished"), std::string::npos)
        << console.text();
    EXPECT_EQ(db.restoreState(1), 0);

    db.replaceLockFile();
    console.clear();
    EXPECT_EQ(db.commitState(3), -1) << "the lock is taken on the file under the name";
    EXPECT_NE(console.text().find("FileDatastore::commitState() - the database " + base +
                                  " is in use by another process"),
              std::string::npos)
        << console.text();
    db.releaseOther();
    EXPECT_EQ(db.commitState(3), 3);
    EXPECT_EQ(db.restoreState(3), 0);
}

// Two datastores on one base name stand for two processes: each indexed
// the files before the other wrote to them. Under the lock each looks at
// the files again, so neither writes over the other's records, and every
// commit restores, also in a third datastore that reads them afresh.
TEST_F(FileDatastoreTest, WritesOfAnotherDatastoreAreSeenUnderTheLock) {
    FileDatastore first(base.c_str(), domain, broker);
    FileDatastore second(base.c_str(), domain, broker);
    ASSERT_EQ(first.commitState(0), 0);
    ASSERT_EQ(second.restoreState(0), 0);
    ASSERT_EQ(first.commitState(1), 1);
    ASSERT_EQ(second.commitState(2), 2);
    ASSERT_EQ(first.commitState(3), 3);
    // An empty model saves its head ID of 11 and its time under each tag.
    EXPECT_EQ(sizeOf(file(".IDs.", 11)), 4 * (8 + 4 * 11));
    FileDatastore third(base.c_str(), domain, broker);
    for (int tag : {0, 1, 2, 3}) {
        EXPECT_EQ(first.restoreState(tag), 0) << tag;
        EXPECT_EQ(second.restoreState(tag), 0) << tag;
        EXPECT_EQ(third.restoreState(tag), 0) << tag;
    }
}

// Commit tags below 0 are refused before anything is written: the Domain
// answers a whole save with its commit tag, so a save of -1 would read as
// failed and yet leave a restorable commit behind.
TEST_F(FileDatastoreTest, RefusesNegativeCommitTagsBeforeWriting) {
    ConsoleRecorder console;
    FileDatastore db(base.c_str(), domain, broker);
    EXPECT_EQ(db.commitState(-1), -1);
    EXPECT_EQ(db.commitState(-7), -1);
    EXPECT_FALSE(fileExists(file(".IDs.", 2)));
    EXPECT_EQ(db.restoreState(-1), -1);
    EXPECT_EQ(console.text(),
              "FileDatastore::commitState() - commit tag -1 cannot be saved: commit tags are 0 "
              "or more\n"
              "FileDatastore::commitState() - commit tag -7 cannot be saved: commit tags are 0 "
              "or more\n"
              "FileDatastore::restoreState() - commit tag -1 holds no save: commit tags are 0 or "
              "more\n");
}

TEST_F(FileDatastoreTest, TheTableOperationsAreNotThere) {
    ConsoleRecorder console;
    FileDatastore db(base.c_str(), domain, broker);
    EXPECT_EQ(db.isDatastore(), 1);
    Vector v(1);
    EXPECT_EQ(db.createTable("t", 0, nullptr), -1);
    EXPECT_EQ(db.insertData("t", nullptr, 0, v), -1);
    EXPECT_EQ(db.getData("t", nullptr, 0, v), -1);
    EXPECT_EQ(console.text(), "FE_Datastore::createTable - not yet implemented\n"
                              "FE_Datastore::insertData - not yet implemented\n"
                              "FE_Datastore::getData - not yet implemented\n");
}

} // namespace
