#pragma once
// Checks of a whole RTF document as the word processor reads it: one outer group that closes
// at the very end and nowhere before.
#include <gtest/gtest.h>
#include <string>

namespace kestrum::test {

// `rtf` is the whole document, its final brace included. Escaped braces and backslashes
// ("\{", "\}", "\\") are text, not groups.
inline ::testing::AssertionResult GanzesRtf(const std::string& rtf) {
    if (rtf.rfind("{\\rtf1", 0) != 0) return ::testing::AssertionFailure() << "no \"{\\rtf1\" at the start";
    int tiefe = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;  // the escaped character, or the first letter of a control word
            continue;
        }
        if (c == '{') ++tiefe;
        if (c != '}') continue;
        if (--tiefe == 0 && i + 1 < rtf.size() && rtf.find_first_not_of("\r\n", i + 1) != std::string::npos)
            return ::testing::AssertionFailure() << "the document closes at byte " << i << " of " << rtf.size()
                                                 << ", before: ..." << rtf.substr(i > 60 ? i - 60 : 0, 60);
        if (tiefe < 0) return ::testing::AssertionFailure() << "a brace closes nothing at byte " << i;
    }
    if (tiefe != 0) return ::testing::AssertionFailure() << tiefe << " group(s) left open";
    return ::testing::AssertionSuccess();
}

// The same for `Dokument` as the reports build it, without the brace the output adds.
inline ::testing::AssertionResult GanzesDokument(const std::string& dokument) { return GanzesRtf(dokument + "}"); }

// How often `teil` stands in `text`.
inline size_t Anzahl(const std::string& text, const std::string& teil) {
    size_t n = 0;
    for (size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + teil.size())) ++n;
    return n;
}

}  // namespace kestrum::test
