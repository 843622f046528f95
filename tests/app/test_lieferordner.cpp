// The tests' delivered folder is the build's own copy of the delivered files, not the folder the
// program works in: what a user keeps or changes there (settings written at the first start,
// an edited table, saved plans) must not reach any test's fixture.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kestrum::test {
namespace {

namespace fs = std::filesystem;

std::string Inhalt(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Lieferordner, HoldsTheDeliveredFilesAsTheBuildLaysThemDown) {
    const fs::path geliefert = KESTRUM_BIN_DIR;
    const fs::path quellen = fs::path(KESTRUM_SOURCE_DIR) / "data" / "delivered";
    int gleich = 0;
    for (const auto& e : fs::recursive_directory_iterator(geliefert)) {
        if (!e.is_regular_file()) continue;
        const fs::path name = fs::relative(e.path(), geliefert);
        SCOPED_TRACE(name.string());
        // Written by the program as it runs, never delivered.
        EXPECT_NE(name, "winzelv.ini");
        EXPECT_NE(name, "fenster.ini");
        EXPECT_EQ(e.status().permissions() & fs::perms::owner_exec, fs::perms::none) << "a program";
        if (fs::exists(quellen / name)) {
            EXPECT_EQ(Inhalt(e.path()), Inhalt(quellen / name)) << "differs from the sources";
            ++gleich;
        }
    }
    EXPECT_GT(gleich, 10);
}

}  // namespace
}  // namespace kestrum::test
