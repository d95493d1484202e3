/*
 * Checks the lock that keeps two processes out of one data folder, each test in a temporary folder
 * of its own. A forked child takes the lock and reports through a pipe; the parent then tries for
 * it, reads who holds it, kills the child and tries again. The other test puts things that aren't
 * regular files where the lock file belongs and expects a refusal.
 */
#include "desktop/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "verdanell-lock-XXXXXX").string();
        // mkdtemp writes the chosen name over the Xs, so it needs a writable buffer. The slash is
        // added because the tests append file names directly.
        dir_ = std::string(mkdtemp(pattern.data())) + "/";
    }
    void TearDown() override {
        // Still set only when a test stopped before it ended the child itself. The check matters:
        // kill with a pid of -1 would signal every process the user may signal.
        if (holder_ > 0) {
            kill(holder_, SIGKILL);
            waitpid(holder_, nullptr, 0);
        }
        fs::remove_all(dir_);
    }
    // A process that takes the lock and waits until it is killed. Locks of
    // one process never conflict with each other, so the holder is another.
    void holdInChild(bool windowed) {
        // The child sends one byte once it has tried for the lock. The parent's read blocks until
        // then, so the test never races the child.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        holder_ = fork();
        ASSERT_GE(holder_, 0);
        // The child must never return from here, or it would carry on running the tests as a
        // second copy. It leaves through _exit or waits for its kill.
        if (holder_ == 0) {
            DataFolderLock lock;
            DataFolderLock::Holder h;
            std::string problem;
            const char answer =
                lock.acquire(dir_, windowed, h, problem) == DataFolderLock::Result::Held ? 'y' : 'n';
            if (write(ready[1], &answer, 1) != 1) _exit(1);
            for (;;) pause();
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // return 0 instead of blocking for good.
        close(ready[1]);
        char answer = 0;
        ASSERT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        ASSERT_EQ(answer, 'y');
    }
    DataFolderLock::Result acquire(DataFolderLock& lock, DataFolderLock::Holder& holder) {
        std::string problem;
        return lock.acquire(dir_, false, holder, problem);
    }

    std::string dir_;
    pid_t holder_ = -1;
};

TEST_F(DataFolderLockTest, ASecondProcessFindsTheHolderAndTheLockGoesWithAKilledOne) {
    // Both values are tried, so the flag read back must come from the holder and can't be a
    // constant.
    for (bool windowed : {true, false}) {
        holdInChild(windowed);
        DataFolderLock second;
        DataFolderLock::Holder holder;
        EXPECT_EQ(acquire(second, holder), DataFolderLock::Result::Busy);
        EXPECT_EQ(holder.pid, holder_);
        EXPECT_EQ(holder.windowed, windowed);

        // Killed outright, the holder cannot let go itself: the system does.
        kill(holder_, SIGKILL);
        // Waits until the child has really ended; kill only sends the signal, and the next attempt
        // could otherwise come too early.
        waitpid(holder_, nullptr, 0);
        // The pid is reaped and may be reused, so TearDown must not signal it.
        holder_ = -1;
        DataFolderLock third;
        EXPECT_EQ(acquire(third, holder), DataFolderLock::Result::Held);
    }
}

TEST_F(DataFolderLockTest, OnlyARegularFileServesAsTheLock) {
    const std::string path = dir_ + DataFolderLock::kFileName;
    const std::string outside = dir_ + "outside";
    using Make = void (*)(const std::string&, const std::string&);
    const std::pair<const char*, Make> kinds[] = {
        {"a link", [](const std::string& p, const std::string& o) { fs::create_symlink(o, p); }},
        {"a dangling link",
         [](const std::string& p, const std::string&) { fs::create_symlink("/nonexistent/x", p); }},
        {"a FIFO", [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0644); }},
        {"a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
    };
    for (const auto& [what, make] : kinds) {
        make(path, outside);
        DataFolderLock lock;
        DataFolderLock::Holder holder;
        std::string problem;
        EXPECT_EQ(lock.acquire(dir_, true, holder, problem), DataFolderLock::Result::Failed) << what;
        EXPECT_NE(problem.find(path), std::string::npos) << what << ": " << problem;
        // The first link points at this path, which doesn't exist yet. Opening the link with
        // permission to create would make the file appear here.
        EXPECT_FALSE(fs::exists(outside)) << what << ": the link was followed";
        // Removes the link itself and not its target, which frees the name for the next kind.
        fs::remove(path);
    }
}

}  // namespace
