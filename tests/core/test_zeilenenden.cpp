// A plain text file opened as a document has the same paragraphs whatever line ends it was saved
// with, and with a byte-order mark before it.
#include "core/Rtf.h"
#include "tests/Zeilenenden.h"

#include <gtest/gtest.h>

namespace kestrum::test {
namespace {

TEST(Zeilenenden, APlainTextDocumentHasTheSameParagraphsWithEveryLineEnd) {
    for (const Zeilenendform& f : Zeilenendformen("Shopping list\r\n\r\nBread\t2\r\nMilk\t1\r\n")) {
        SCOPED_TRACE(f.name);
        const RtfDokument d = LiesRtf(f.text);
        EXPECT_TRUE(d.klartext);
        std::vector<std::string> absaetze;
        for (const RtfAbsatz& a : d.absaetze) {
            QString t;
            for (const RtfLauf& l : a.laeufe) t += l.text;
            absaetze.push_back(t.toStdString());
        }
        EXPECT_EQ(absaetze, (std::vector<std::string>{"Shopping list", "", "Bread\t2", "Milk\t1"}));
    }
}

}  // namespace
}  // namespace kestrum::test
