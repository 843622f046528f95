// The safe writes: a rotation whose last step fails gives the old file its name back, and the
// leftovers of a save killed mid-write are removed at the next start.
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

class SichereDatei : public ::testing::Test {
protected:
    void SetUp() override {
        std::string vorlage = (fs::temp_directory_path() / "kestrum-datei-XXXXXX").string();
        ASSERT_NE(mkdtemp(vorlage.data()), nullptr);
        dir = vorlage;
    }
    void TearDown() override {
        SetzeUmbenennen(nullptr);
        fs::remove_all(dir);
    }
    std::string P(const std::string& n) const { return (dir / n).string(); }
    static void Schreibe(const std::string& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    std::vector<std::string> Namen() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    fs::path dir;
};

// Fails every rename of a temporary file onto its name; all other renames go through.
int TempNichtUmbenennen(const char* von, const char* nach) {
    if (std::string(von).find(".kestrum-") != std::string::npos) {
        errno = EACCES;
        return -1;
    }
    return std::rename(von, nach);
}

TEST_F(SichereDatei, FailedFinalRenameOfTheRotationPutsTheOldFileBack) {
    Schreibe(P("bls.dat"), "current");
    Schreibe(P("bls.bak"), "older");
    SetzeUmbenennen(TempNichtUmbenennen);
    EXPECT_THROW(SchreibeDateiMitBak(P("bls.dat"), std::string("new")), EinAusgabeFehler);
    EXPECT_THROW(SchreibeDateiSicher(P("bls.dat"), std::string("new")), EinAusgabeFehler);
    SetzeUmbenennen(nullptr);
    EXPECT_EQ(LiesDateiText(P("bls.dat")), "current");
    // Only the older copy is gone (the rotation had replaced it); no temporary file stays.
    EXPECT_EQ(Namen(), (std::vector<std::string>{"bls.dat"}));
}

TEST_F(SichereDatei, LeftoversOfAKilledSaveGoAtTheNextStart) {
    // A save killed while writing: a child process writes under the file-size limit and dies of it.
    pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        rlimit eng{16, 16};
        setrlimit(RLIMIT_FSIZE, &eng);
        try {
            SchreibeDateiMitBak(P("bls.dat"), std::string(4096, 'x'));
        } catch (...) {
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was expected to be killed by the size limit";
    const std::string rest = fs::path(TempName(P("bls.dat"))).filename().string();
    const std::string reste = "bls.dat.kestrum-" + std::to_string(kind) + ".tmp";
    ASSERT_EQ(Namen(), (std::vector<std::string>{reste})) << rest;

    // Files that only look alike, and the temporary file of a process that still runs, stay.
    Schreibe(P("notes.tmp123"), "user's");
    Schreibe(P("a.kestrum-12x.tmp"), "user's");
    Schreibe(P(rest), "own, still saving");
    EXPECT_EQ(EntferneTempReste(dir.string()), 1);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"a.kestrum-12x.tmp", rest, "notes.tmp123"}));
    EXPECT_EQ(EntferneTempReste((dir / "missing").string()), 0);
}

}  // namespace
