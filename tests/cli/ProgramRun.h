// Which vux the cli tests run: the library in this process, or a built
// program named by VUX_TEST_PROGRAM (vux.exe under Wine, through a wrapper),
// run as a separate process with the arguments, standard input and exit
// status a shell would give it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ProgramPath.h"

struct ProgramResult {
    int status = 0;
    std::string out;
    std::string err;
};

// The program VUX_TEST_PROGRAM names, when the tests run one.
std::optional<std::string> TestedProgram();

// Runs program with args, input on its standard input; waits for it.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {});

// Whether the vux under test reads files of this kind: always in process;
// a tested program only where its system has the decoder (vux.exe reads
// WebP where Windows has a WebP codec). file is a valid one, tried once.
bool ReadsKind(const std::string& extension, const std::vector<std::uint8_t>& file);

// The program a shell command runs: the tested one, or the Linux build's.
inline std::string ProgramForShell() {
    return TestedProgram().value_or(VUX_PROGRAM);
}

// Skips the test when a program is tested, saying why it cannot apply.
#define SKIP_FOR_PROGRAM(reason)                                                        \
    do {                                                                                \
        if (TestedProgram()) {                                                          \
            GTEST_SKIP() << "not run against " << *TestedProgram() << ": " << (reason); \
        }                                                                               \
    } while (false)
