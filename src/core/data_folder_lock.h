#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One program per data folder: a second one would keep saving into a database that a restore in
// the first has moved away. The lock is a file in the data folder; one left by a program that
// crashed is taken over.
class DataFolderLock {
public:
    // Takes the lock of the data folder, making the folder when it is missing.
    DataFolderLock();
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // True when another program that is still running holds the folder. A folder that cannot be
    // found or made is no refusal: the start then meets that itself and says so.
    bool held_elsewhere() const { return held_elsewhere_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_elsewhere_ = false;
};

// The lock file of the data folder.
QString data_folder_lock_path();
