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

    // True when another program that is still running on this computer holds the folder. A folder
    // that cannot be found or made is no refusal: the start then meets that itself and says so.
    bool held_elsewhere() const { return held_elsewhere_; }
    // The name of the computer whose program holds the folder, when that is another computer (by
    // its host name or, under the same name, its machine id); empty otherwise. Whether that
    // program still runs cannot be told from here: a folder moved from a computer where the
    // program crashed keeps its lock for ever.
    QString other_computer() const { return other_computer_; }
    // Takes over the lock of the other computer; false when the folder could not be taken.
    bool take_over();

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_elsewhere_ = false;
    QString other_computer_;
};

// The lock file of the data folder.
QString data_folder_lock_path();
