// The plan report and the counselling letter's plan part as the office suite lays them out: the
// analysis table never leaves rows on a page without their heads, nor heads without a row, and
// with the portion column on a food name wraps only where the rendered line leaves no room.
// KESTRUM_PLANLAENGEN ("1-40", or "3,9") chooses other plan lengths than the two default ones;
// tools/berichtseiten.sh runs the whole range; KESTRUM_SEITEN_ORDNER keeps the PDFs there.
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "plan/Ausdruck.h"
#include "core/Hilfen.h"
#include "plan/PlanModell.h"
#include "plan/Planbericht.h"
#include "platform/Cp1252.h"
#include "tests/Bueroseiten.h"
#include "tests/Gerendert.h"
#include "tests/Testordner.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace kestrum;
using namespace kestrum::test;

namespace {

std::vector<int> Laengen() {
    const char* wahl = std::getenv("KESTRUM_PLANLAENGEN");
    if (!wahl || !*wahl) return {8, 9};
    std::vector<int> l;
    std::stringstream ss(wahl);
    std::string teil;
    while (std::getline(ss, teil, ',')) {
        const size_t strich = teil.find('-');
        const int von = std::stoi(teil.substr(0, strich));
        const int bis = strich == std::string::npos ? von : std::stoi(teil.substr(strich + 1));
        for (int n = von; n <= bis; ++n) l.push_back(n);
    }
    return l;
}

// Where the analysis table's lines stand in the pages: every row must share its page with the
// heads of its part, and the title with the first heads. Empty when all is well.
std::string Seitenfehler(const std::vector<QStringList>& seiten, const std::vector<int>& auswahl) {
    const QString titel = VonCp1252(Text(25)).trimmed(), kopf = VonCp1252(Text(26)).trimmed();
    int titelSeite = -1, kopfSeite = -1;
    size_t r = 0;
    std::string fehler;
    for (size_t s = 0; s < seiten.size() && r < auswahl.size(); ++s) {
        for (const QString& zeile : seiten[s]) {
            const QString t = zeile.trimmed();
            if (titelSeite < 0) {
                if (t == titel) titelSeite = static_cast<int>(s);
                continue;
            }
            if (r % ZeilenJeTabellenteil == 0 && t.startsWith(kopf)) {
                kopfSeite = static_cast<int>(s);
                if (r == 0 && kopfSeite != titelSeite)
                    fehler += "title on page " + std::to_string(titelSeite + 1) + ", heads on " +
                              std::to_string(kopfSeite + 1) + "; ";
                continue;
            }
            const QString kurz = VonCp1252(NaehrstoffTabelle[auswahl[r]].kurzname).trimmed();
            if (kopfSeite < 0 || !t.startsWith(kurz) || (t.size() > kurz.size() && t[kurz.size()] != ' ')) continue;
            if (static_cast<int>(s) != kopfSeite)
                fehler += "row " + std::to_string(r + 1) + " (" + kurz.toStdString() + ") on page " +
                          std::to_string(s + 1) + ", its heads on " + std::to_string(kopfSeite + 1) + "; ";
            if (++r == auswahl.size()) break;
        }
    }
    if (titelSeite < 0) return "no analysis title";
    if (r < auswahl.size()) fehler += "found " + std::to_string(r) + " of " + std::to_string(auswahl.size()) + " rows";
    return fehler;
}

TEST(Berichtseiten, AnalysisTableKeepsItsHeadsInTheOfficeSuite) {
    Testordner ordner;
    ResetGlobalState();
    const std::string bin = KESTRUM_BIN_DIR;
    LiesSprachdatei(bin + "/sprache.dat");
    ASSERT_TRUE(LadeBls(bin + "/bls.dat"));
    std::filesystem::copy_file(bin + "/dge2000.rcd", ordner.Datei("dge2000.rcd"));
    LadeEmpfehlungen("dge2000.rcd");
    Dezimalzeichen = '.';
    Einstellungen.energieFaktor = 4.184f;
    Einstellungen.druckNaehrstoff1 = 1;
    Einstellungen.druckNaehrstoff2 = 3;
    Personendaten = person_typ{};
    Personendaten.Geschlecht = "w";
    Personendaten.Alter = 44;
    Personendaten.Groesse = 165;
    Personendaten.Gewicht = 78;
    Personendaten.Empfehlungsgruppe = 1;

    // The foods of the plans that split the table before, then others spread over the table.
    std::vector<std::string> codes{"B018075", "M001079", "M001080", "Q004610", "S019297",
                                   "K011367", "V005064", "G011091", "Q004053"};
    for (int i = 1; codes.size() < 40; i += LebensmittelAnzahl / 40) codes.push_back(LebensmittelTabelle[i].code);
    // The default list and the longest.
    auto laenge = [](int liste) {
        Einstellungen.auswahl = StandardListe(liste);
        return AktuelleAuswahl().size();
    };
    int laengste = 1;
    for (int n = 2; n <= 7; ++n)
        if (laenge(n) > laenge(laengste)) laengste = n;

    struct Fall {
        std::string name;
        std::vector<int> auswahl;
    };
    std::vector<Fall> faelle;
    std::vector<std::pair<std::string, std::string>> dateien;
    for (int liste : {1, laengste}) {
        Einstellungen.auswahl = StandardListe(liste);
        for (int n : Laengen()) {
            PlanModell plan;
            for (int r = 1; r <= n; ++r) {
                const int i = SucheCode(codes[static_cast<size_t>(r - 1) % codes.size()]);
                ASSERT_TRUE(CodeGefunden(i)) << codes[static_cast<size_t>(r - 1)];
                plan.SetzeLebensmittel(r, i);
                plan[r].menge = "100";
            }
            for (bool brief : {false, true}) {
                Dokument = brief ? Beratungskopf(Text(66)) : std::string();
                Gesamterstellen(plan, brief);
                const std::string name = std::string(brief ? "letter" : "report") + "-list" + std::to_string(liste) +
                                         "-" + std::to_string(n);
                dateien.emplace_back(name, Dokument + "}");
                faelle.push_back({name, AktuelleAuswahl()});
            }
        }
    }
    // With the portion column on, a name gets the room its line leaves: the number ends at the
    // stop and " g (...)" runs on to the right, so the bread's name needs no second line.
    Einstellungen.auswahl = StandardListe(1);
    Einstellungen.portionsSpalte = 100;
    {
        const std::pair<const char*, const char*> portionen[] = {{"B018075", "120"}, {"M001079", "250"},
                                                                 {"K011367", "250"}, {"Y021224", "200"},
                                                                 {"P014084", "150"}};
        const char* texte[] = {"2 slices of wholemeal bread", "1 glass", "2 potatoes", "1/2 pizza", "1 glass of wine"};
        PlanModell plan;
        for (int r = 1; r <= 5; ++r) {
            const int i = SucheCode(portionen[r - 1].first);
            ASSERT_TRUE(CodeGefunden(i)) << portionen[r - 1].first;
            plan.SetzeLebensmittel(r, i);
            plan[r].menge = portionen[r - 1].second;
            plan[r].portion = texte[r - 1];
        }
        Dokument.clear();
        Gesamterstellen(plan);
        dateien.emplace_back("portions", Dokument + "}");
    }
    Einstellungen.portionsSpalte = 0;
    const QString brot = VonCp1252(LebensmittelTabelle[SucheCode("B018075")].name).trimmed();

    const Bueroseiten seiten = AlsSeiten(QString::fromStdString(ordner.Pfad()), dateien);
    if (!seiten.fehlt.empty()) GTEST_SKIP() << seiten.fehlt;
    // To look at them: KESTRUM_SEITEN_ORDNER keeps the PDFs.
    if (const char* behalten = std::getenv("KESTRUM_SEITEN_ORDNER"))
        for (const auto& d : dateien)
            std::filesystem::copy_file(ordner.Datei(d.first + ".pdf"), std::string(behalten) + "/" + d.first + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(seiten.dokumente.size(), faelle.size() + 1);
    for (size_t i = 0; i < faelle.size(); ++i)
        EXPECT_EQ(Seitenfehler(seiten.dokumente[i], faelle[i].auswahl), "") << faelle[i].name;
    bool einzeilig = false;
    QString text;
    for (const QStringList& seite : seiten.dokumente.back())
        for (const QString& zeile : seite) {
            text += zeile + "\n";
            einzeilig = einzeilig || (zeile.startsWith(brot) && zeile.contains("120 g (2 slices"));
        }
    EXPECT_TRUE(einzeilig) << brot.toStdString() << "\n" << text.toStdString();
}

}  // namespace

// Plans of 1 to 45 foods in blocks of five under meal headings, in the plan report and in the
// counselling letter's plan part, portion column off and on, as the office suite lays them out:
// no page ends with a heading.
TEST(Berichtseiten, MealHeadingsStayWithTheirFirstFoodInTheOfficeSuite) {
    if (!BuerosuiteDa()) GTEST_SKIP() << "no office suite installed";
    Testordner ordner;
    ResetGlobalState();
    const std::string bin = KESTRUM_BIN_DIR;
    LiesSprachdatei(bin + "/sprache.dat");
    ASSERT_TRUE(LadeBls(bin + "/bls.dat"));
    std::filesystem::copy_file(bin + "/dge2000.rcd", ordner.Datei("dge2000.rcd"));
    LadeEmpfehlungen("dge2000.rcd");
    Dezimalzeichen = '.';
    Einstellungen.energieFaktor = 4.184f;
    Einstellungen.druckNaehrstoff1 = 1;
    Einstellungen.druckNaehrstoff2 = 3;
    Einstellungen.auswahl = StandardListe(1);
    Personendaten = person_typ{};
    Personendaten.Geschlecht = "w";
    Personendaten.Alter = 44;
    Personendaten.Groesse = 165;
    Personendaten.Gewicht = 78;
    Personendaten.Empfehlungsgruppe = 1;
    // Short names, so that many lines fit a page.
    std::vector<int> kurz;
    for (int i = 1; i < LebensmittelAnzahl && kurz.size() < 45; i += 3)
        if (OhneEndLeer(LebensmittelTabelle[i].name).size() <= 14) kurz.push_back(i);
    ASSERT_EQ(kurz.size(), 45u);

    std::vector<std::string> rtfs, namen;
    for (const bool portionen : {false, true}) {
        Einstellungen.portionsSpalte = portionen ? 100 : 0;
        for (int n = 1; n <= 45; ++n) {
            PlanModell plan;
            int r = 1;
            for (int f = 0; f < n; ++f) {
                if (f % 5 == 0) {
                    plan[r].name = "Meal " + std::to_string(f / 5 + 1);
                    ++r;
                }
                plan.SetzeLebensmittel(r, kurz[static_cast<size_t>(f)]);
                plan[r].menge = std::to_string(50 + 37 * (f % 12));
                if (portionen && f % 3 == 0) plan[r].portion = "1 cup";
                ++r;
            }
            for (const bool brief : {false, true}) {
                Dokument = brief ? Beratungskopf(Text(66)) : std::string();
                Gesamterstellen(plan, brief);
                rtfs.push_back(Dokument + "}");
                namen.push_back(std::string(brief ? "letter" : "report") + (portionen ? " portions " : " ") +
                                std::to_string(n) + " foods");
            }
        }
    }
    const auto gerendert = Gerendert(rtfs);
    ASSERT_TRUE(gerendert) << "the office suite did not finish";
    for (size_t d = 0; d < rtfs.size(); ++d) {
        SCOPED_TRACE(namen[d]);
        const GerenderteSeiten& seiten = (*gerendert)[d];
        ASSERT_FALSE(seiten.empty());
        EXPECT_EQ(SeitenMitKopfAmEnde(seiten, [](const std::string& z) { return z.rfind("Meal ", 0) == 0; }), "");
    }
}

