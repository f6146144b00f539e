// Starts the real program and looks at it from outside, as a debugger or the
// kernel's core dumper would: it must refuse to be read and allow no core file.
#include <sys/uio.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string programPath;

// Started on Qt's offscreen platform; it runs until it is killed.
class RunningProgram {
public:
    RunningProgram() {
        pid_ = fork();
        if (pid_ == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(programPath.c_str(), programPath.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t Pid() const { return pid_; }
    bool Exited() {
        int status;
        return waitpid(pid_, &status, WNOHANG) == pid_ ? (pid_ = -1, true) : false;
    }

private:
    pid_t pid_;
};

enum class Access { Readable, Refused, Gone };

void PrintTo(Access access, std::ostream* out) {
    *out << (access == Access::Readable ? "readable" : access == Access::Refused ? "refused" : "gone");
}

// Whether a process of the same user may read the program's memory, asked
// from a child that puts CAP_SYS_PTRACE, root's way past the kernel's
// "dumpable" flag, out of its effective set. Reading address 0 fails with
// EFAULT where reading is allowed and with EPERM where it is not.
Access ProbeFromAnUnprivilegedChild(pid_t pid) {
    const pid_t child = fork();
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &header, capabilities) != 0) _exit(3);
        capabilities[CAP_TO_INDEX(CAP_SYS_PTRACE)].effective &= ~CAP_TO_MASK(CAP_SYS_PTRACE);
        if (syscall(SYS_capset, &header, capabilities) != 0) _exit(3);
        char byte;
        iovec local{&byte, 1}, remote{nullptr, 1};
        if (process_vm_readv(pid, &local, 1, &remote, 1, 0) >= 0 || errno == EFAULT) _exit(0);
        _exit(errno == EPERM ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 3) ADD_FAILURE() << "the probe could not set its capabilities";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0   ? Access::Readable
           : WIFEXITED(status) && WEXITSTATUS(status) == 1 ? Access::Refused
                                                            : Access::Gone;
}

// "Max core file size   <soft>   <hard>   bytes" from /proc/<pid>/limits.
std::string CoreLimits(pid_t pid) {
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);) {
        if (line.rfind("Max core file size", 0) != 0) continue;
        std::istringstream fields(line.substr(sizeof "Max core file size" - 1));
        std::string soft, hard;
        fields >> soft >> hard;
        return soft + " " + hard;
    }
    return "not found";
}

// Whether the program's main thread waits in the event loop, its window
// shown: blocked in one of the calls an event loop waits in. Read as root,
// which may look at a process that is not dumpable.
bool WaitsInItsEventLoop(pid_t pid) {
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    if (!(syscall >> number)) return false;
    for (const long waiting : {
#ifdef SYS_poll
             long{SYS_poll},
#endif
#ifdef SYS_select
             long{SYS_select},
#endif
#ifdef SYS_epoll_wait
             long{SYS_epoll_wait},
#endif
             long{SYS_ppoll}, long{SYS_pselect6}, long{SYS_epoll_pwait}})
        if (number == waiting) return true;
    return false;
}

// Between exec and the program's first line it is readable like any process;
// the wait ends when it hardens itself, and a program that never does fails
// at the deadline. The core limit is set before the flag, so it is read after.
TEST(ProcessHardening, TheStartedProgramRefusesTracingAndCoreFiles) {
    RunningProgram program;
    ASSERT_GT(program.Pid(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Access access = Access::Readable;
    while (access == Access::Readable && !program.Exited() && std::chrono::steady_clock::now() < deadline) {
        access = ProbeFromAnUnprivilegedChild(program.Pid());
        if (access == Access::Readable) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(access, Access::Refused) << "the program stayed readable by its own user, or ended";
    EXPECT_EQ(CoreLimits(program.Pid()), "0 0");

    // And so it stays once the window is shown and the program waits for the user.
    bool waiting = false;
    while (!(waiting = WaitsInItsEventLoop(program.Pid())) && !program.Exited() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(waiting) << "the program never came to wait in its event loop";
    EXPECT_EQ(ProbeFromAnUnprivilegedChild(program.Pid()), Access::Refused) << "readable once the window is up";
    EXPECT_EQ(CoreLimits(program.Pid()), "0 0");
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    programPath = argv[1];
    return RUN_ALL_TESTS();
}
