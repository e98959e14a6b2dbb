#pragma once

// What the program last saw of a file it writes over (the master file and the log beside it),
// read or written by itself: whether it was there, its size, times and the file it is on the disk,
// and a hash of its bytes. Another program, another window on the same folder or a hand may change
// the file meanwhile; a write first compares the file with this (files/FileIdentity), so that
// nothing put there by another writer is overwritten unseen, while a file that only moved (touched,
// or the same bytes put back in its place) is not taken for a changed one.

#include <string>

namespace zelkor {

struct FileStamp {
    bool present = false;  // false: no file stood at the path
    long long bytes = 0;
    long long mtimeSec = 0, mtimeNsec = 0;
    // The time of the last change of the file's status: every write, rename or touch sets it to
    // now, and no editor can set it back, so that an edit with its modification time put back
    // still moves it.
    long long ctimeSec = 0, ctimeNsec = 0;
    unsigned long long device = 0, inode = 0;
    // stampHash of the bytes read or written: where any of the above moved, the file's bytes are
    // compared with it, and only other bytes make a changed file.
    std::string hash;
};

}  // namespace zelkor
