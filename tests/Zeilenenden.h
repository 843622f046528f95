#pragma once
// The forms a text file reaches the program in: CRLF as the program writes it, LF from Unix
// tools, CR alone from Macintosh tools, and each with the UTF-8 byte-order mark a spreadsheet
// puts before it. A reader must read the same data from every form.
#include "tests/Testordner.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrum::test {

struct Zeilenendform {
    const char* name;
    std::string text;
};

// The CRLF text in every form; the first one is the text itself.
inline std::vector<Zeilenendform> Zeilenendformen(const std::string& crlf) {
    auto mit = [&](const char* ende) {
        std::string s;
        for (size_t i = 0; i < crlf.size(); ++i) {
            if (crlf.compare(i, 2, "\r\n") == 0) {
                s += ende;
                ++i;
            } else {
                s += crlf[i];
            }
        }
        return s;
    };
    const std::string bom = "\xEF\xBB\xBF";
    return {{"CRLF", crlf},           {"LF", mit("\n")},           {"CR", mit("\r")},
            {"BOM CRLF", bom + crlf}, {"BOM LF", bom + mit("\n")}, {"BOM CR", bom + mit("\r")}};
}

// A reader of one file of the folder, given the file's path, and what it must read from it.
struct Zeilenendleser {
    const char* datei;
    std::string crlf;
    std::function<std::string(const std::string&)> lies;
    std::string erwartet;
};

// Each reader reads what it must from every form of its file.
inline void PruefeZeilenenden(const Testordner& ordner, const std::vector<Zeilenendleser>& leser) {
    for (const Zeilenendleser& l : leser) {
        for (const Zeilenendform& f : Zeilenendformen(l.crlf)) {
            SCOPED_TRACE(std::string(l.datei) + ", " + f.name);
            EXPECT_EQ(l.lies(ordner.Schreibe(l.datei, f.text)), l.erwartet);
        }
    }
}

}  // namespace kestrum::test
