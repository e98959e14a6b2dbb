#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "files/DirectoryListing.h"
#include "files/TextFile.h"
#include "support/TempDir.h"

using namespace zelkor;
using files::writeFileAtomic;
using test::TempDir;

namespace fs = std::filesystem;

// Every fsync of this test program passes through here, so that a test can see which files and
// folders were synced.
namespace {
std::vector<fs::path>* syncedPaths = nullptr;
}

extern "C" int fsync(int fd) {
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    if (syncedPaths) {
        std::error_code ec;
        const fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        if (!ec) syncedPaths->push_back(p);
    }
    return real(fd);
}

namespace {

std::vector<std::string> allEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(AtomicWrite, WriteProtectedTargetIsRefusedAndKept) {
    TempDir dir;
    const std::string path = dir.write("0_summary", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    EXPECT_FALSE(writeFileAtomic(path, "new"));
    EXPECT_EQ(test::fileBytes(path), "old");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(allEntries(dir.path()), std::vector<std::string>{"0_summary"});

    // Writable again, it is written as before and keeps its permissions.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(test::fileBytes(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST(AtomicWrite, SymbolicLinkIsWrittenThroughToItsTarget) {
    TempDir dir;
    fs::create_directory(dir.file("store"));
    const std::string target = dir.write("store/seq.mst", "old");
    // A relative link, and a link to that link.
    fs::create_symlink("store/seq.mst", dir.file("seq.mst"));
    fs::create_symlink(dir.file("seq.mst"), dir.file("again.mst"));

    ASSERT_TRUE(writeFileAtomic(dir.file("again.mst"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.file("seq.mst")));
    EXPECT_TRUE(fs::is_symlink(dir.file("again.mst")));
    EXPECT_EQ(test::fileBytes(target), "new");
    EXPECT_EQ(allEntries(dir.file("store")), std::vector<std::string>{"seq.mst"});
    EXPECT_EQ(files::temporaryPathFor(dir.file("again.mst")), dir.file("store/.seq.mst.tmp~"));

    // A link whose target does not exist yet creates it.
    fs::create_symlink("store/new.log", dir.file("new.log"));
    ASSERT_TRUE(writeFileAtomic(dir.file("new.log"), "log"));
    EXPECT_TRUE(fs::is_symlink(dir.file("new.log")));
    EXPECT_EQ(test::fileBytes(dir.file("store/new.log")), "log");
}

TEST(AtomicWrite, FolderIsSyncedAfterTheRename) {
    TempDir dir;
    std::vector<fs::path> synced;
    syncedPaths = &synced;
    const bool written = writeFileAtomic(dir.file("seq.mst"), "new");
    syncedPaths = nullptr;

    ASSERT_TRUE(written);
    // The file's content first, then the folder that now names it.
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_EQ(synced[1], fs::canonical(dir.path()));
}

// A write killed half-way (here by the file-size limit, whose signal ends the process) leaves its
// temporary file behind: no listing of the folder shows it, and the next write of the same target
// takes its place.
TEST(AtomicWrite, TemporaryFileOfAKilledWriteIsNeverListedAndGoesWithTheNextWrite) {
    TempDir dir;
    const std::string path = dir.write("0-run.mst", "old");
    dir.write("a.csv", "data");

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        rlimit small{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        writeFileAtomic(path, std::string(100000, 'x'));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(allEntries(dir.path()).size(), 3u);  // the temporary file is there

    EXPECT_EQ(files::listPlainFiles(dir.path()), (std::vector<std::string>{"0-run.mst", "a.csv"}));
    EXPECT_EQ(test::fileBytes(path), "old");

    ASSERT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(test::fileBytes(path), "new");
    EXPECT_EQ(allEntries(dir.path()), (std::vector<std::string>{"0-run.mst", "a.csv"}));
}

// A link planted where the temporary file goes is not followed: the write replaces it.
TEST(AtomicWrite, LinkInPlaceOfTheTemporaryFileIsNotWrittenThrough) {
    TempDir dir;
    const std::string elsewhere = dir.write("elsewhere", "keep");
    const std::string path = dir.file("seq.mst");
    fs::create_symlink(elsewhere, files::temporaryPathFor(path));

    ASSERT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(test::fileBytes(path), "new");
    EXPECT_EQ(test::fileBytes(elsewhere), "keep");
    EXPECT_EQ(allEntries(dir.path()), (std::vector<std::string>{"elsewhere", "seq.mst"}));
}
