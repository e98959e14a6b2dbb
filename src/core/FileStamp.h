#pragma once

// What the program last saw of a file it writes over (the master file and the log beside it),
// read or written by itself: whether it was there, its size, modification time and the file it is
// on the disk. Another program, another window on the same folder or a hand may change the file
// meanwhile; a write first compares the file with this (files/FileIdentity), so that nothing put
// there by another writer is overwritten unseen.

#include <string>

namespace zelkor {

struct FileStamp {
    bool present = false;  // false: no file stood at the path
    long long bytes = 0;
    long long mtimeSec = 0, mtimeNsec = 0;
    unsigned long long device = 0, inode = 0;
    // contentHash of the bytes, kept where the times are too coarse to tell two writes of one
    // second apart (whole seconds, as many network and removable drives keep them); empty else.
    std::string hash;
};

}  // namespace zelkor
