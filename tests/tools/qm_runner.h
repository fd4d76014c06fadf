// Runs the qm program as a person would, and captures what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm7::testing {

struct TQmRun {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
};

inline std::string ShellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs qm with the arguments and the given standard input.
inline TQmRun RunQm(const std::vector<std::string>& args, const std::string& input = "") {
    const auto folder =
        std::filesystem::temp_directory_path() / ("qm_run_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto in = folder / "stdin", err = folder / "stderr";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = ShellQuoted(QM_EXE);
    for (const std::string& arg : args)
        command += " " + ShellQuoted(arg);
    command += " < " + ShellQuoted(in.string()) + " 2> " + ShellQuoted(err.string());
    TQmRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ostringstream errors;
    errors << std::ifstream(err, std::ios::binary).rdbuf();
    run.err = errors.str();
    std::filesystem::remove_all(folder);
    return run;
}

// A fixture whose every test has a fresh folder of its own, root_, removed
// after it.
class TFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("qm_" + std::string(test->test_suite_name()) + "_" + std::to_string(::getpid()) +
                 "_" + test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Writes a file under root_ (its folders made as needed); its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path p = root_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    std::filesystem::path root_;
};

} // namespace qm7::testing
