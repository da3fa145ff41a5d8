// A batch of 1,000 pictures stopped by a signal at several points of its run,
// the real program with real signals: no temporary file is left beside the
// outputs, each output is either as it was or complete, and the exit status
// says which signal stopped it. Against vux.exe under Wine every signal sent
// is SIGINT, which Wine hands to the program as the console's Ctrl+C: Windows
// has no other of them, and the statuses and messages are the same.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "CliFixtures.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kInputs = 1000;
const std::vector<std::string> kOptions = {"--fit", "--dither", "atkinson"};
const Bytes kOld(576, 0x5A);  // what the outputs of even inputs held before

std::string Name(int i, const char* extension) {
    std::string number = std::to_string(i);
    number.insert(0, 4 - number.size(), '0');
    return "p" + number + extension;
}

// The files beside the outputs (p0000.bit ...): temporary ones, whatever
// their platform names them (.p0000.bit.XXXXXX, vux1A2B.tmp).
int StagedFiles(const fs::path& folder) {
    int staged = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        staged += name.size() == 9 && name.starts_with("p") && name.ends_with(".bit") ? 0 : 1;
    }
    return staged;
}

// The signal a test sends: SIGINT alone reaches a Windows program.
int Sent(int signal) {
    return TestedProgram() ? SIGINT : signal;
}

class Interrupted : public ::testing::Test {
  protected:
    void SetUp() override {
        const Bytes picture = Bmp24(200, 150, Gradient);
        fresh = VuxConvert(dir, dir.Write("one.bmp", picture), kOptions);
        ASSERT_NE(fresh, kOld);
        fs::create_directory(dir.File("in"));
        fs::create_directory(out);
        for (int i = 0; i < kInputs; ++i) {
            WriteBytes(dir.File("in/" + Name(i, ".bmp")), picture);
            if (i % 2 == 0) {
                WriteBytes(out / Name(i, ".bit"), kOld);
            }
        }
    }

    // Starts vux on every input, sends signal once ready() answers true (or
    // as the run ends), and answers the run's wait status.
    int RunAndStop(int signal, const std::function<bool()>& ready) {
        std::vector<std::string> args = {"convert"};
        if (TestedProgram()) {
            // vux.exe expands the pattern itself; the names would not fit
            // in a Windows command line.
            args.push_back(dir.File("in") + "/*.bmp");
        } else {
            for (int i = 0; i < kInputs; ++i) {
                args.push_back(dir.File("in/" + Name(i, ".bmp")));
            }
        }
        args.insert(args.end(), kOptions.begin(), kOptions.end());
        args.insert(args.end(), {"-d", out.string()});
        return RunAndStop(args, signal, ready);
    }

    // The same for vux with these arguments.
    int RunAndStop(std::vector<std::string> args, int signal, const std::function<bool()>& ready) {
        const std::string program = ProgramForShell();
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);

        // The child starts with the signals' default actions, whatever this
        // test inherited, and its messages go to a file.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
            sigaddset(&defaults, s);
        }
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, dir.File("err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return -1;
        }
        int status = 0;
        while (!ready() && waitpid(pid, &status, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(pid, Sent(signal));  // harmless when it has ended and not been waited for
        waitpid(pid, &status, 0);
        return status;
    }

    // Every output is complete or as it was, and nothing is left beside them.
    // Answers how many are new.
    int CheckOutputs() {
        EXPECT_EQ(StagedFiles(out), 0) << "temporary files left";
        int written = 0;
        for (int i = 0; i < kInputs; ++i) {
            const fs::path output = out / Name(i, ".bit");
            if (!fs::exists(output)) {
                EXPECT_EQ(i % 2, 1) << output << " was there before";
                continue;
            }
            const Bytes bytes = ReadBytes(output.string());
            if (bytes == fresh) {
                ++written;
            } else if (i % 2 == 1 || bytes != kOld) {
                ADD_FAILURE() << output << " is neither as it was nor complete: " << bytes.size()
                              << " bytes";
            }
        }
        return written;
    }

    std::string Messages() const {
        const Bytes bytes = ReadBytes(dir.File("err.txt"));
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir dir;
    const fs::path out = dir.Path() / "out";
    Bytes fresh;
};

TEST_F(Interrupted, WhileStagingLeavesEveryOutputAsItWas) {
    struct Point {
        int signal;
        int stagedFiles;  // sent once this many temporary files exist
    };
    for (const Point point : {Point{SIGINT, 1}, Point{SIGTERM, kInputs / 2}}) {
        const int status =
            RunAndStop(point.signal, [&] { return StagedFiles(out) >= point.stagedFiles; });
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + Sent(point.signal));
        // Nothing is put in place before every input is staged.
        EXPECT_EQ(CheckOutputs(), 0);
        EXPECT_EQ(Messages(),
                  "vux: interrupted; 0 outputs written, every other one left as it was\n");
    }
}

// Once the outputs are moving into place, a stop keeps those already moved
// and leaves the rest as they were; a signal that comes too late finds the
// run complete.
TEST_F(Interrupted, WhileMovingKeepsWhatIsInPlace) {
    const fs::path second = out / Name(1, ".bit");  // new: appears as the moves begin
    const int status = RunAndStop(SIGHUP, [&] { return fs::exists(second); });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    const int written = CheckOutputs();
    if (WEXITSTATUS(status) == 0) {
        EXPECT_EQ(written, kInputs);
        EXPECT_EQ(Messages(), "");
        return;
    }
    EXPECT_EQ(WEXITSTATUS(status), 128 + Sent(SIGHUP));
    EXPECT_GE(written, 2);
    EXPECT_EQ(Messages(), "vux: interrupted; " + std::to_string(written) +
                              " outputs written, every other one left as it was\n");
}

// vux build stops the same way: the outputs it has staged go, and none is
// put in place.
TEST_F(Interrupted, BuildLeavesEveryOutputAsItWas) {
    std::string manifest;
    for (int i = 0; i < kInputs; ++i) {
        manifest += "[[output]]\nfile = \"out/" + Name(i, ".bit") + "\"\ninputs = [\"in/" +
                    Name(i, ".bmp") + "\"]\nto = \"bit\"\nfit = true\ndither = \"atkinson\"\n";
    }
    const std::string path = dir.Write("vux.toml", Bytes(manifest.begin(), manifest.end()));
    const int status = RunAndStop({"build", path}, SIGINT, [&] { return StagedFiles(out) >= 1; });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + Sent(SIGINT)) << Messages();
    EXPECT_EQ(CheckOutputs(), 0);
    EXPECT_EQ(Messages(), "vux: interrupted; 0 outputs written, every other one left as it was\n");
}

}  // namespace
