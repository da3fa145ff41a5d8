/*
 * Runs a program as a child process, feeds its standard input and collects both outputs and the
 * exit status. The program to test comes from the environment; without one, the check for readable
 * file kinds answers yes at once, and otherwise it runs the program on a sample file. Three pipes
 * join parent and child, and each side has to close the ends it does not use, or the other never
 * sees the end of its data.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

extern char** environ;

// An empty variable counts as unset.
std::optional<std::string> TestedProgram() {
    const char* program = std::getenv("VUX_TEST_PROGRAM");
    if (program == nullptr || *program == '\0') {
        return std::nullopt;
    }
    return std::string(program);
}

bool ReadsKind(const std::string& extension, const std::vector<std::uint8_t>& file) {
    const std::optional<std::string> program = TestedProgram();
    if (!program) {
        return true;
    }
    // The first file given for an extension decides the answer for the rest of the process.
    static std::map<std::string, bool> known;
    if (const auto found = known.find(extension); found != known.end()) {
        return found->second;
    }
    // The process number keeps test processes running at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("vux-reads-" + std::to_string(::getpid()) + "." + extension);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const bool reads = RunProgram(*program, {"info", path.string()}).status == 0;
    std::filesystem::remove(path);
    return known[extension] = reads;
}

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        // Close-on-exec leaves the child only the copies made on 0, 1 and 2. If it inherited the
        // writing end of its own input, it would never see that input end.
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        read = ends[0];
        write = ends[1];
    }
};

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
    // A program that ends before reading all its input must not end the tests.
    std::signal(SIGPIPE, SIG_IGN);
    Pipe in;
    Pipe out;
    Pipe err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    // The pointers borrow from program and args, which outlive the spawn call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held the writing ends, its reads would never reach the end of the output.
    for (const int end : {in.read, out.write, err.write}) {
        ::close(end);
    }
    if (spawned != 0) {
        for (const int end : {in.write, out.read, err.read}) {
            ::close(end);
        }
        throw std::runtime_error("cannot start " + program);
    }
    // Feeds standard input and drains both outputs at once, so that no
    // pipe fills up while the program waits for another.
    ProgramResult result;
    std::size_t fed = 0;
    int stdinEnd = in.write;
    // Without input the pipe is closed at once, so the program reads an immediate end. Otherwise
    // writes must not block, or a full pipe would stop the draining of the outputs.
    if (input.empty()) {
        ::close(stdinEnd);
        stdinEnd = -1;
    } else {
        ::fcntl(stdinEnd, F_SETFL, O_NONBLOCK);
    }
    pollfd fds[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {stdinEnd, POLLOUT, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    // Runs until both outputs have ended, even if input is left over. poll skips negative
    // descriptors, so -1 marks a finished pipe.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (::poll(fds, 3, -1) < 0 && errno != EINTR) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP)) != 0) {
                char buffer[65536];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                }
            }
        }
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t n = ::write(fds[2].fd, input.data() + fed, input.size() - fed);
            fed += n > 0 ? static_cast<std::size_t>(n) : 0;
            // Closing after the last byte tells the program its input is over; a failed write, as
            // when it has stopped reading, ends the feeding too.
            if (n < 0 || fed == input.size()) {
                ::close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    if (fds[2].fd >= 0) {
        ::close(fds[2].fd);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal is reported as a shell does: signal 9 gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
