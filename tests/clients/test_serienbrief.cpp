// Form letters: choice blocks, placeholders, joining letters, the names of a record, and the
// template lines joined as RTF reads them.
#include "KlientenFixture.h"

#include "clients/Serienbrief.h"
#include "core/Rtf.h"
#include "platform/Datei.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include "tests/Gerendert.h"
#include "tests/Rtfpruefung.h"

namespace kestrum::test {
namespace {

using kestrum::test::GanzesDokument;

using namespace std::string_literals;

// The fixture names columns and fields and fills the letter context once per test. Every case
// below merges against these names, so renaming one here changes the expectations of several
// tests.
class Serienbriefe : public KlientenTest {
protected:
    void SetUp() override {
        KlientenTest::SetUp();
        // Progress columns 1 to 3 line up with the three values of each progress row that Kunde
        // builds. As a result, [Date], [Weight] and [Street] read those values from the first row.
        Verlaufsspalten[1] = "Date";
        Verlaufsspalten[2] = "Weight";
        Verlaufsspalten[3] = "Street";  // also a general caption
        // In the cases below, [Children] and the Children choice blocks see the value the record
        // holds in spezifisch[0].
        Feldnamen[16] = "Children";
        // A record's geschlecht indexes this list: 0 is "female" and 1 is "male". The value -1
        // matches neither name, so every Sex block is chosen.
        ctx.geschlechter = {"female", "male"};
        ctx.auswahl = {1, 10};
        ctx.planKoepfe = {"Plan date", "Plan file", "Plan text", "Plan weight", "Plan height", "Plan age",
                          "Plan sex", "Energy requirement kcal", "Basal rate kcal", "Body fat", "Days",
                          "Energy", "Sodium"};
        ctx.notizenName = "Notes";
    }
    Briefkontext ctx;

    // The record has two progress rows, the second one shorter, plus two note lines. Its general
    // street differs from the progress street, so lookups by field number show which of the two
    // wins.
    klient_typ Kunde(const std::string& name, int sex) const {
        klient_typ k;
        k.name = name;
        k.vorname = "Jo";
        k.geschlecht = sex;
        k.weitere[Strasse] = "High Street 1";
        k.spezifisch[0] = "1";
        k.notizen = {"Line one", "line two"};
        k.verlauf = {{"01.02.2025", "80.5", "progress street"}, {"01.03.2025", "79"}};
        return k;
    }
    // The name table is built from the record and the fixture context, then the template is merged
    // against it in a single call.
    std::string Brief(const std::string& vorlage, const klient_typ& k) const {
        return Serienbrief(vorlage, BaueNamenstabelle(k, ctx));
    }
};

// Choice blocks are resolved alone here, without placeholders. Each case sets the sex and
// spezifisch[0] on a fresh record and names itself in the failure message.
TEST_F(Serienbriefe, ChoiceBlocks) {
    const std::string anrede = "Text: \\{Dear Ms [Sex=female]\\} and \\{Dear Mr [Sex=male]\\}. End";
    struct Fall {
        const char* was;
        std::string vorlage;
        int sex;
        std::string spezifisch;
        std::string erwartet;
    };
    // Worked case, sex 0: the first block is chosen and its text "Dear Ms " is placed where that
    // block stood, and the second block is removed. The result is "Text: Dear Ms  and . End", with
    // a double blank because the removed bracket left the block's own trailing blank in place.
    const Fall faelle[] = {
        {"first sex: its text at the first block's place", anrede, 0, "1", "Text: Dear Ms  and . End"},
        {"second sex", anrede, 1, "1", "Text: Dear Mr  and . End"},
        {"no sex: both texts, the second before the first", anrede, -1, "1", "Text: Dear Mr Dear Ms  and . End"},
        {"values are compared exactly", "\\{one [Children=1]\\}\\{ten [Children=10]\\}", 0, "10", "ten "},
        {"a value that only starts like another", "\\{one [Children=1]\\}\\{ten [Children=10]\\}", 0, "1", "one "},
        {"a block without brackets is consumed", "a\\{no bracket\\}b\\{x [Sex=female]\\}", 0, "", "abx "},
        {"a bracket without '=' removes its run", "\\{x [Sex]\\}\\{y [Sex]\\}z", 0, "", "z"},
        {"another key ends the run", "\\{F [Sex=female]\\}\\{M [Sex=male]\\}\\{kids [Children=1]\\}", 1, "1", "M kids "},
        {"an escaped backslash before a group is no block", "\\\\{\\b x [Sex=female]}", 0, "", "\\\\{\\b x [Sex=female]}"},
        {"a block with no end stays", "\\{open [Sex=female]", 0, "", "\\{open [Sex=female]"},
        {"an unknown field chooses every block", "\\{a [Nope=1]\\}\\{b [Nope=2]\\}", 0, "", "b a "},
        {"a hex-escaped value", "\\{Ja [Sex=f\\'e9male]\\}\\{Non [Sex=male]\\}", 0, "", ""},
        // Formatting across the blocks: the groups the blocks open or close stay where they stood.
        {"bold brackets, first sex", "\\{Dear Ms {\\b [Sex=female]\\}}\\{Dear Mr {\\b [Sex=male]\\}}", 0, "",
         "Dear Ms {\\b }{}{}"},
        {"bold brackets, second sex", "\\{Dear Ms {\\b [Sex=female]\\}}\\{Dear Mr {\\b [Sex=male]\\}}", 1, "",
         "Dear Mr {\\b }{}{}"},
        {"bold brackets, no sex", "\\{Dear Ms {\\b [Sex=female]\\}}\\{Dear Mr {\\b [Sex=male]\\}}", -1, "",
         "Dear Mr {\\b }Dear Ms {\\b }{}{}"},
        {"a block that closes a group it did not open", "{\\i \\{x}[Sex=female]\\}\\{y [Sex=male]\\}", 1, "",
         "{\\i y }"},
        // What follows a control word, chosen text or the text after a removed block, is set off.
        {"chosen text after a control word", "\\par\\{Dear Ms [Sex=female]\\}\\{Dear Mr [Sex=male]\\}", 0, "",
         "\\par Dear Ms "},
        {"text after a removed block", "\\b\\{x [Sex=male]\\}old", 0, "", "\\b old"},
    };
    // Each case starts from a fresh record, so no sex or Children value carries over between
    // cases.
    for (const Fall& f : faelle) {
        klient_typ k = Kunde("Smith", f.sex);
        k.spezifisch[0] = f.spezifisch;
        EXPECT_EQ(LoeseAuswahlbloeckeAuf(f.vorlage, BaueNamenstabelle(k, ctx)), f.erwartet) << f.was;
    }
    // The context is copied so the Latin-1 sex name does not reach the fixture. Here the escape
    // \'e9 in the bracket matches the byte 0xE9 in the name, whereas against the plain "female"
    // the same template gives "".
    Briefkontext c = ctx;
    c.geschlechter = {"f\xE9male", "male"};
    EXPECT_EQ(LoeseAuswahlbloeckeAuf("\\{Ja [Sex=f\\'e9male]\\}\\{Non [Sex=male]\\}", BaueNamenstabelle(Kunde("S", 0), c)),
              "Ja ");
}

// The depth of the RTF groups at the end, or -1 when a "}" closes a group that is not open.
int Gruppentiefe(const std::string& s) {
    // The scan reads one byte at a time and returns early on the first unmatched "}". For example,
    // "}{" gives -1 and "{\b x}" gives 0.
    int tiefe = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The byte after a backslash is skipped, so \{ and \} are text and do not count. In "\\{",
        // however, the first backslash only escapes the second one, so the brace counts and the
        // depth becomes 1.
        if (s[i] == '\\') ++i;
        else if (s[i] == '{') ++tiefe;
        else if (s[i] == '}' && --tiefe < 0) return -1;
    }
    return tiefe;
}


// This is a property test: random templates built from RTF fragments, placeholders and block
// markers, each wrapped as {\rtf1 ...}. Every balanced template, merged for no sex, the first sex
// and the second sex, must give a balanced letter. The fixed seed makes every run draw the same
// templates.
TEST_F(Serienbriefe, ABalancedTemplateGivesBalancedLettersWhateverItHolds) {
    const char* teile[] = {"\\{", "\\}", "{", "}", "{\\b ", "[Sex=female]", "[Sex=male]", "[Children=1]",
                           "[Name]", "Dear ", "\\\\", "[", "]", "\\'e9", "\\par ", "\\[", "\\]", "="};
    const Namenstabelle tabellen[] = {BaueNamenstabelle(Kunde("Smith", -1), ctx), BaueNamenstabelle(Kunde("Smith", 0), ctx),
                                      BaueNamenstabelle(Kunde("Smith", 1), ctx)};
    std::mt19937 zufall(32);
    int geprueft = 0;
    for (int lauf = 0; lauf < 20000 && geprueft < 3000; ++lauf) {
        std::string vorlage = "{\\rtf1 ";
        // Each template holds 0 to 13 fragments, so the empty body is among the drawn cases.
        const int n = static_cast<int>(zufall() % 14);
        for (int i = 0; i < n; ++i) vorlage += teile[zufall() % std::size(teile)];
        vorlage += "}";
        // Unbalanced templates are drawn and discarded without being counted, so only balanced
        // input is held to the rule.
        if (Gruppentiefe(vorlage) != 0) continue;
        ++geprueft;
        for (const Namenstabelle& t : tabellen) {
            const std::string brief = Serienbrief(vorlage, t);
            ASSERT_EQ(Gruppentiefe(brief), 0) << vorlage << " -> " << brief;
        }
    }
    // This check makes sure 20000 draws yielded the full 3000 balanced templates, so the test
    // cannot pass on too few cases.
    EXPECT_EQ(geprueft, 3000);
}

// An escaped bracket is text in the letter and never starts or ends a placeholder or a block
// condition.
TEST_F(Serienbriefe, AnEscapedBracketIsTextNotAPlaceholder) {
    const struct {
        const char* vorlage;
        const char* erwartet;
    } faelle[] = {
        {"{\\[]}", "{\\[]}"},
        {"{\\[Name\\]}", "{\\[Name\\]}"},
        {"\\[[Name]\\]", "\\[Smith\\]"},
        {"[Na\\]me]", "[Na\\]me]"},  // a backslash in the name: not a placeholder
        // No bracket that is not escaped: the block is consumed, its groups stay.
        {"\\{\\[{{=]}\\}}", "{}"},
        {"\\{Ms \\[x\\] [Sex=female]\\}\\{Mr [Sex=male]\\}", "Ms \\[x\\] "},
    };
    // Besides the exact text, each letter must keep the template's group depth, including the case
    // where a consumed block leaves its groups behind.
    for (const auto& f : faelle) {
        const std::string brief = Brief(f.vorlage, Kunde("Smith", 0));
        EXPECT_EQ(brief, f.erwartet) << f.vorlage;
        EXPECT_EQ(Gruppentiefe(brief), Gruppentiefe(f.vorlage)) << f.vorlage;
    }
}

// Merging is a single pass. Values are inserted RTF-escaped and are not scanned again, and braces
// in the template stay as they were.
TEST_F(Serienbriefe, PlaceholdersAreReplacedOnceAndRtfGroupsAreLeftAlone) {
    klient_typ k = Kunde("Smith", 0);
    // The notes hold placeholder text, to show that an inserted value is not expanded a second
    // time.
    k.notizen = {"[Notes] and [Name]"};
    // The first name holds braces and a backslash, which the letter must escape, giving \{Jo\}\\.
    k.vorname = "{Jo}\\";
    struct Fall {
        const char* was;
        std::string vorlage;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"a value holding placeholders is not expanded again", "N: [Notes]!", "N: [Notes] and [Name]!"},
        {"a value is RTF-escaped", "[First name]", "\\{Jo\\}\\\\"},
        {"an unknown name is removed", "a[Unknown]b", "ab"},
        {"a word processor's group inside brackets stays", "[{\\rtlch Name}] [Name]", "[{\\rtlch Name}] Smith"},
        {"a bracket inside brackets: the inner one is the placeholder", "[x [Name]", "[x Smith"},
        {"the highest number wins: the progress column", "[Street]", "progress street"},
        {"progress placeholders take the first row", "[Date] [Weight]", "01.02.2025 80.5"},
        {"a ']' without '[' stays", "a] [Name", "a] [Name"},
        {"a hex-escaped name", "[Stra\\'dfe]", ""},
        // A value right after a control word is set off from it, so it is not read as part of it.
        {"after a control word", "\\par[Name]\\par", "\\par Smith\\par"},
        {"after bold", "\\b[Name]\\b0", "\\b Smith\\b0"},
        {"a digit after a control word's number", "\\fs24[Children]", "\\fs24 1"},
        {"a digit after a control word", "\\b[Children]", "\\b 1"},
        {"a removed placeholder does not join a control word and the text", "\\par[Unknown]Hello", "\\par Hello"},
        {"a removed placeholder before a control word", "\\par[Unknown]\\par", "\\par\\par"},
        {"a blank already there", "\\par [Name]", "\\par Smith"},
        {"an escaped backslash is no control word", "\\\\par[Name]", "\\\\parSmith"},
        {"a hex escape is no control word", "\\'e9[Name]", "\\'e9Smith"},
        {"a control symbol", "\\~[Name]", "\\~Smith"},
    };
    // The table-driven cases above cover unknown names, nested brackets, hex-escaped names and how
    // values are set off from control words.
    for (const Fall& f : faelle) EXPECT_EQ(Brief(f.vorlage, k), f.erwartet) << f.was;
    // A choice block looks its field up from the lowest number: the general field.
    EXPECT_EQ(Brief("\\{home [Street=High Street 1]\\}\\{away [Street=progress street]\\}", k), "home ");
}

// A record with no progress rows and no plans keeps each placeholder's place but leaves it empty.
// The separators stay, as in "Without:::::".
TEST_F(Serienbriefe, RecordsWithoutProgressOrPlansGiveEmptyValues) {
    // The plan file written here is the one the first record's plan entry names. The plan
    // placeholders for that record are read from it.
    SchreibePlan("plan.epl", {"100\tB100001\tBread\t"}, 1);
    klient_typ mit = Kunde("With", 0);
    mit.plaene = {{"01.01.2025", "plan.epl", "first"}};
    klient_typ ohne = Kunde("Without", 1);
    ohne.verlauf.clear();
    const std::string vorlage = "[Name]:[Date]:[Plan date]:[Plan weight]:[Days]:[Sodium]";
    EXPECT_EQ(Brief(vorlage, mit), "With:01.02.2025:01.01.2025:70:1:100,0");
    EXPECT_EQ(Brief(vorlage, ohne), "Without:::::");
}

// Two letters are joined into one RTF document, and the join adds exactly one page break.
TEST_F(Serienbriefe, TwoLettersMakeOneDocumentWithOnePageBreak) {
    // Trailing blanks and line ends after the final brace, as word processors leave them.
    const std::string vorlage = "{\\rtf1{\\fonttbl{\\f0 Times;}}\\f0 \\{Dear Ms [Sex=female]\\}\\{Dear Mr [Sex=male]\\} [Name],\\par}  \r\n \0"s;
    std::vector<std::string> briefe{Brief(vorlage, Kunde("Smith", 0)), Brief(vorlage, Kunde("Jones", 1))};
    // Joining keeps the first letter's opening brace and drops each letter's final brace and
    // trailing blanks. The second letter's own brace is dropped too, and "\page" joins the two
    // letters. The result stays open, so the next line appends "}" before reading it back.
    const std::string d = VerbindeBriefe(briefe);
    EXPECT_EQ(d, "{\\rtf1{\\fonttbl{\\f0 Times;}}\\f0 Dear Ms  Smith,\\par \\page \\rtf1{\\fonttbl{\\f0 Times;}}\\f0 Dear Mr  Jones,\\par");
    RtfDokument dok = LiesRtf(d + "}");
    // Two paragraphs are expected, and the second one carries the page break that the join
    // inserted.
    ASSERT_EQ(dok.absaetze.size(), 2u);
    EXPECT_TRUE(dok.absaetze[1].seitenumbruch);
    EXPECT_EQ(dok.Klartext(), QStringLiteral("Dear Ms  Smith,\nDear Mr  Jones,"));
    // Joining no letters gives an empty string.
    EXPECT_EQ(VerbindeBriefe({}), "");
}

// The delivered client database with the delivered texts and field names, as the window has it.
Klientendatenbank GelieferteDatenbank(Briefkontext& ctx) {
    // The setup steps run in this order: language file, general field names, database load, then
    // the header's globals. The sex names are taken from the language texts only after the
    // language file has been read.
    LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    SetzeAllgemeineFeldnamen();
    Klientendatenbank db(std::string(KESTRUM_BIN_DIR) + "/klinische_daten.kdb");
    db.Laden();
    db.Kopf().InGlobale();
    ctx.geschlechter = {Text(358), Text(359)};
    return db;
}

TEST_F(Serienbriefe, DeliveredTemplatesMergeWithTheDeliveredDatabase) {
    Klientendatenbank db = GelieferteDatenbank(ctx);
    for (const char* name : {"appointment_letter.rtf", "progress_letter.rtf"}) {
        // Template lines are joined as RTF reads them before merging, so a line end between a
        // control word and text does not change the merge.
        const std::string vorlage = VerbindeVorlagenzeilen(LiesDateiText(std::string(KESTRUM_BIN_DIR) + "/" + name));
        std::vector<std::string> briefe;
        for (const std::string& s : db.Schluessel()) briefe.push_back(Serienbrief(vorlage, BaueNamenstabelle(*db.Lies(s), ctx)));
        const std::string d = VerbindeBriefe(briefe);
        // No "[" and no "\{" may remain, meaning every placeholder and every choice block was
        // resolved for every record.
        EXPECT_EQ(d.find('['), std::string::npos) << name;
        EXPECT_EQ(d.find("\\{"), std::string::npos) << name;
        const QString text = LiesRtf(d + "}").Klartext();
        EXPECT_TRUE(text.contains(QStringLiteral("Dear Ms Brennan,"))) << name;
        EXPECT_TRUE(text.contains(QStringLiteral("Dear Mr Okafor,"))) << name;
        EXPECT_TRUE(text.contains(QString::fromUtf8("Hauptstra\u00dfe 112"))) << name;
        // Exactly one more "{" than "}" is expected: the joined document is left open for the "}"
        // that the caller appends.
        EXPECT_EQ(std::count(d.begin(), d.end(), '{') - std::count(d.begin(), d.end(), '}'), 1) << name;
    }
}

// Every RTF of the program folder is offered as a template, the survey forms and the model report
// among them, which leave their document open for text to follow.
TEST_F(Serienbriefe, EveryTemplateTheListOffersGivesOneWholeDocument) {
    // Every ".rtf" in the program folder is tested, sorted by name so the failures come in a fixed
    // order.
    Klientendatenbank db = GelieferteDatenbank(ctx);
    std::vector<std::string> vorlagen;
    for (const auto& e : std::filesystem::directory_iterator(KESTRUM_BIN_DIR))
        if (e.path().extension() == ".rtf") vorlagen.push_back(e.path().filename().string());
    std::sort(vorlagen.begin(), vorlagen.end());
    ASSERT_GE(vorlagen.size(), 7u);
    for (const std::string& name : vorlagen) {
        SCOPED_TRACE(name);
        const std::string vorlage = VerbindeVorlagenzeilen(LiesDateiText(std::string(KESTRUM_BIN_DIR) + "/" + name));
        // The count of paragraphs that start a new page, used to compare letters alone with
        // letters joined.
        const auto umbrueche = [](const RtfDokument& d) {
            return std::count_if(d.absaetze.begin(), d.absaetze.end(), [](const RtfAbsatz& a) { return a.seitenumbruch; });
        };
        std::vector<std::string> briefe;
        for (const std::string& s : db.Schluessel()) briefe.push_back(Serienbrief(vorlage, BaueNamenstabelle(*db.Lies(s), ctx)));
        ASSERT_GE(briefe.size(), 2u);
        const std::string alle = VerbindeBriefe(briefe);
        ASSERT_TRUE(GanzesDokument(alle));
        const RtfDokument dok = LiesRtf(alle + "}");
        const QString text = dok.Klartext();
        long eigene = 0;
        for (const std::string& b : briefe) {
            // Each letter is joined alone to get its own page breaks and its own text, which the
            // joined document must then contain.
            const std::string einer = VerbindeBriefe({b});
            ASSERT_TRUE(GanzesDokument(einer));
            const RtfDokument e = LiesRtf(einer + "}");
            eigene += umbrueche(e);
            // Each letter whole, to its last line, in the joined document.
            EXPECT_TRUE(text.contains(e.Klartext().trimmed()));
        }
        // The joined document holds each letter's own breaks plus one per join. For example, three
        // letters with no breaks of their own give 0 + 3 - 1 = 2 breaks.
        EXPECT_EQ(umbrueche(dok), eigene + static_cast<long>(briefe.size()) - 1);
        EXPECT_EQ(alle.find('['), std::string::npos);
    }
}

// As the office suite lays them out: letters of every template the list offers take as many pages
// each as one letter alone, none starts with an empty page (a form that fills most of its page
// was followed by a blank one).
TEST_F(Serienbriefe, JoinedLettersTakeTheirOwnPagesInTheOfficeSuite) {
    // This test needs an office suite installed to render the documents, and it is skipped without
    // one.
    if (!test::BuerosuiteDa()) GTEST_SKIP() << "no office suite installed";
    Klientendatenbank db = GelieferteDatenbank(ctx);
    std::vector<std::string> vorlagen;
    for (const auto& e : std::filesystem::directory_iterator(KESTRUM_BIN_DIR))
        if (e.path().extension() == ".rtf") vorlagen.push_back(e.path().filename().string());
    std::sort(vorlagen.begin(), vorlagen.end());
    ASSERT_GE(vorlagen.size(), 7u);
    std::vector<std::string> schluessel = db.Schluessel();
    ASSERT_GE(schluessel.size(), 2u);
    std::vector<std::string> rtfs;
    for (const std::string& name : vorlagen) {
        const std::string vorlage = VerbindeVorlagenzeilen(LiesDateiText(std::string(KESTRUM_BIN_DIR) + "/" + name));
        std::vector<std::string> briefe;
        // The five letters cycle through the records. With two records they take records 0, 1, 0,
        // 1, 0.
        for (size_t i = 0; i < 5; ++i)
            briefe.push_back(Serienbrief(vorlage, BaueNamenstabelle(*db.Lies(schluessel[i % schluessel.size()]), ctx)));
        // Each template adds three documents in a fixed order: one letter, two letters and five
        // letters. The results below are found at 3 * v + 0, 1 and 2.
        rtfs.push_back(VerbindeBriefe({briefe[0]}) + "}");
        rtfs.push_back(VerbindeBriefe({briefe[0], briefe[1]}) + "}");
        rtfs.push_back(VerbindeBriefe(briefe) + "}");
    }
    const auto gerendert = test::Gerendert(rtfs);
    ASSERT_TRUE(gerendert) << "the office suite did not finish";
    for (size_t v = 0; v < vorlagen.size(); ++v) {
        SCOPED_TRACE(vorlagen[v]);
        // The page count of one letter alone is the unit. Two or five joined letters must take
        // exactly two or five times as many pages, so any blank page added by a join fails this
        // check.
        const size_t eine = (*gerendert)[3 * v].size();
        ASSERT_GE(eine, 1u);
        EXPECT_EQ((*gerendert)[3 * v + 1].size(), 2 * eine);
        EXPECT_EQ((*gerendert)[3 * v + 2].size(), 5 * eine);
        for (size_t d = 0; d < 3; ++d)
            for (size_t s = 0; s < (*gerendert)[3 * v + d].size(); ++s)
                EXPECT_FALSE((*gerendert)[3 * v + d][s].empty()) << "page " << s + 1 << " is empty";
    }
}

TEST_F(Serienbriefe, SkeletonListsEveryPlaceholder) {
    // A field name with braces checks that the skeleton escapes them inside its bracket.
    Feldnamen[17] = "Goal {main}";
    const std::string d = Briefgeruest(ctx);
    for (const char* p : {"[Name] \\par ", "[Comparison group] \\par ", "[Children] \\par ", "[Goal \\{main\\}] \\par ",
                          "[Notes] \\par ", "[Date] \\par ", "[Street] \\par ", "[Sodium] \\par "})
        EXPECT_NE(d.find(p), std::string::npos) << p;
    // The skeleton's plain text shows a choice block as an example, with its braces visible.
    EXPECT_NE(LiesRtf(d + "}").Klartext().indexOf(QStringLiteral("{Dear Ms [Sex=female]}")), -1);
    // Three paragraph marks come before the first placeholder line, "[Name]".
    EXPECT_NE(d.find("\\par\\par\\par [Name] \\par "), std::string::npos);

    // A letter from the skeleton holds every value, the first one included.
    klient_typ k = Kunde("Brennan", 0);
    // The value "3" gives the Children field a value that stands apart from the others in the
    // letter.
    k.spezifisch[0] = "3";
    // The skeleton is closed, its lines are joined, and it is merged for the record. The letter is
    // then joined alone and closed again so it can be read as plain text.
    const QString brief = LiesRtf(VerbindeBriefe({Brief(VerbindeVorlagenzeilen(d + "}"), k)}) + "}").Klartext();
    // Each value must be followed by a blank, because the skeleton puts " \par" after every
    // placeholder. The two note lines come out joined by a blank.
    for (const char* wert : {"Brennan", "Jo", "female", "progress street", "3", "Line one line two", "80.5"})
        EXPECT_TRUE(brief.contains(QString::fromLatin1(wert) + QLatin1Char(' '))) << wert << "\n" << brief.toStdString();
    EXPECT_TRUE(brief.contains(QStringLiteral("\nBrennan \n")));
}

// A line end after a control word becomes a blank, a line end inside plain text is dropped, and
// several line ends in a row count as one.
TEST_F(Serienbriefe, TemplateLinesAreJoinedAsRtfReadsThem) {
    struct Fall {
        std::string text, erwartet;
    };
    const Fall faelle[] = {
        {"\\par\r\nHello", "\\par Hello"},
        {"Hel\r\nlo", "Hello"},
        {"\\fs24\n\\b x", "\\fs24 \\b x"},
        {"\\li-120\r\n\r\nx", "\\li-120 x"},
        {"\\\\\r\nx", "\\\\x"},
        {"\\'e9\r\nx", "\\'e9x"},
        {"}\r\n", "}"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(VerbindeVorlagenzeilen(f.text), f.erwartet) << f.text;
    // The final "}" is removed along with the blanks and line ends after it. In this input only
    // one of the two closing braces goes.
    EXPECT_EQ(OhneSchlussklammer("{\\rtf1 x}} \r\n\t"), "{\\rtf1 x}");
    // Open for text to follow: the last brace closes an inner group and stays; inner groups left
    // open are closed.
    EXPECT_EQ(OhneSchlussklammer("{\\rtf1 {\\b x\\par}\r\n"), "{\\rtf1 {\\b x\\par}");
    // An inner group left open is closed, while the outer document is still left open.
    EXPECT_EQ(OhneSchlussklammer("{\\rtf1 {\\b x\\par"), "{\\rtf1 {\\b x\\par}");
}

}  // namespace
}  // namespace kestrum::test
