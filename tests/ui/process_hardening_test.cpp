// Starts the real program and looks at it from outside, as a debugger or the
// kernel's core dumper would: it must refuse to be read and allow no core file.
// The test looks as a plain user does: run as root, it first gives up root's
// way past the refusal, so that it means the same for both.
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

// The program, or with no program a child that only waits: either runs until
// it is killed. The program starts on Qt's offscreen platform unless the test
// runs on a display of its own (tests/ui/on_x11.sh).
class RunningProcess {
public:
    enum class Platform { Offscreen, Display };

    explicit RunningProcess(const std::string& program, Platform platform = Platform::Offscreen) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (program.empty()) {
            for (;;) pause();
        }
        if (platform == Platform::Offscreen) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ~RunningProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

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

// Whether this process, the program's parent, may read the program's memory.
// Reading address 0 fails with EFAULT where reading is allowed and with EPERM
// where it is not.
Access ProbeMemory(pid_t pid) {
    char byte;
    iovec local{&byte, 1}, remote{nullptr, 1};
    if (process_vm_readv(pid, &local, 1, &remote, 1, 0) >= 0 || errno == EFAULT) return Access::Readable;
    return errno == EPERM ? Access::Refused : Access::Gone;
}

// Puts CAP_SYS_PTRACE, root's way past the kernel's "dumpable" flag, out of
// this process's effective set; a plain user has nothing to put out.
bool GiveUpTracingCapability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, capabilities) != 0) return false;
    capabilities[CAP_TO_INDEX(CAP_SYS_PTRACE)].effective &= ~CAP_TO_MASK(CAP_SYS_PTRACE);
    return syscall(SYS_capset, &header, capabilities) == 0;
}

// "Max core file size   <soft>   <hard>   bytes" from /proc/<pid>/limits,
// which any user may read.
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

// Where the system refuses a parent the memory of any child (Yama's
// ptrace_scope 2 or 3), a refusal says nothing about the program.
bool ProbeTellsReadableFromRefused() {
    RunningProcess ordinaryChild("");
    return ProbeMemory(ordinaryChild.Pid()) == Access::Readable;
}

// Between exec and the program's first line it is readable like any process;
// the wait ends when it hardens itself, and a program that never does fails
// at the deadline. The core limit is set before the flag, so it is read after.
void AwaitHardening(RunningProcess& program, std::chrono::steady_clock::time_point deadline) {
    Access access = Access::Readable;
    while (access == Access::Readable && !program.Exited() && std::chrono::steady_clock::now() < deadline) {
        access = ProbeMemory(program.Pid());
        if (access == Access::Readable) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(access, Access::Refused) << "the program stayed readable by its own user, or ended";
    EXPECT_EQ(CoreLimits(program.Pid()), "0 0");
}

TEST(ProcessHardening, TheStartedProgramRefusesTracingAndCoreFiles) {
    if (!ProbeTellsReadableFromRefused()) GTEST_SKIP() << "this system lets no process read its child's memory";
    RunningProcess program(programPath);
    ASSERT_GT(program.Pid(), 0);
    AwaitHardening(program, std::chrono::steady_clock::now() + std::chrono::seconds(60));
}

// Whether the program's window is mapped on the display: xdotool finds a
// window of that process among the viewable ones.
bool ShowsItsWindow(pid_t pid) {
    const std::string command = "xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2> /dev/null";
    FILE* found = popen(command.c_str(), "r");
    if (!found) return false;
    char line[64];
    const bool any = std::fgets(line, sizeof line, found) != nullptr;
    pclose(found);
    return any;
}

// And so it stays once Qt has connected to the display, loaded its plugins
// and shown the window, and the program waits for the user.
TEST(ProcessHardening, OnX11StaysUnreadableOnceItsWindowIsShown) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display of its own: tests/ui/on_x11.sh gives one";
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    if (!ProbeTellsReadableFromRefused()) GTEST_SKIP() << "this system lets no process read its child's memory";
    RunningProcess program(programPath, RunningProcess::Platform::Display);
    ASSERT_GT(program.Pid(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    AwaitHardening(program, deadline);

    bool shown = false;
    while (!(shown = ShowsItsWindow(program.Pid())) && !program.Exited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(shown) << "the program never showed its window";
    EXPECT_EQ(ProbeMemory(program.Pid()), Access::Refused) << "readable once the window is up";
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
    if (!GiveUpTracingCapability()) {
        std::fprintf(stderr, "the test could not put CAP_SYS_PTRACE out of its effective set\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
