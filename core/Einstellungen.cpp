#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Programme.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace kestrum {

einstellung_typ Einstellungen;
int Hilfszahl2 = 0;

namespace fs = std::filesystem;

namespace {

// Offsets of the record.
enum : size_t {
    oLetzterOrdner = 0x000,
    oEnergieFaktor = 0x051,
    oReserviert055 = 0x055,
    oAuswahl = 0x057,
    oListenname = 0x137,
    oListe = 0x256,
    oPlanDateien = 0x876,
    oSurveyDateien = 0xA5A,
    oTextprogrammArt = 0xC3E,
    oTextprogramm = 0xC41,
    oReferenzModus = 0xC92,
    oMitEinleitung = 0xC93,
    oMitPlan = 0xC94,
    oMitAnalyse = 0xC95,
    oMitNaehrstoffBeurteilung = 0xC96,
    oMitGewichtBeurteilung = 0xC97,
    oMitDefizitdeckung = 0xC98,
    oDiaetEnergie1 = 0xC99,
    oDiaetEnergie2 = 0xC9D,
    oReserviertD9D = 0xD9D,
    oEmpfehlungsDatei = 0xD9F,
    oReserviertDB4 = 0xDB4,
    oWordVorlage = 0xDE1,
    oGrafikDruck = 0xE32,
    oAusgabeOption = 0xE33,
    oDruckNaehrstoff1 = 0xE34,
    oDruckNaehrstoff2 = 0xE35,
    oLpDatei1 = 0xE36,
    oLpDatei2 = 0xE87,
    oPortionsSpalte = 0xED8,
    oKlientenDatenbank = 0xED9,
    oKlientenIndex = 0xF3E,
    oKlientenSeite = 0xF42,
    oReportMitPlaenen = 0xF46,
    oReportMitLebensmitteln = 0xF47,
    oSpaltenBreite = 0xF48,
    oDiaetMitAnalyse = 0x1114,
    oDiaetMitBeschreibung = 0x1115,
    oAutoId = 0x1116,
    oAutoHH = 0x1117,
    oAutoCluster = 0x1118,
    oAutoTeam = 0x1119,
    oAutoDatum = 0x111A,
    oOedemCodierung = 0x111B,
    oAltersEingabe = 0x111C,
    oAltersgruppen = 0x111D,
    oOedemKorrektur = 0x114D,
    oKleidungGramm = 0x114E,
    oZMin = 0x1152,
    oZMax = 0x1156,
    oPullDownEditoren = 0x115A,
    oReserviert115B = 0x115B,
    oAusschlussModus = 0x115C,
    oWachstumsReferenz = 0x115D,
    oAltersBeschraenkung = 0x115E,
    oAlterVon = 0x115F,
    oAlterBis = 0x1163,
};
static_assert(oAlterBis + 4 == einstellung_typ::Groesse);

using E = einstellung_typ;

std::vector<void (*)()>& Erweiterungen() {
    static std::vector<void (*)()> v;
    return v;
}

void StandardEnde(int code) { std::exit(code); }
ProgrammendeFunktion programmende = StandardEnde;

char zeichen(uint8_t b) { return static_cast<char>(b); }
uint8_t byte(char c) { return static_cast<uint8_t>(c); }

}  // namespace

StandardEinstellungenRegistrierung::StandardEinstellungenRegistrierung(void (*f)()) {
    Erweiterungen().push_back(f);
}

einstellung_typ einstellung_typ::AusBytes(const unsigned char* daten) {
    einstellung_typ e;
    e.roh.assign(daten, daten + Groesse);
    BinLeser r(e.roh);
    e.letzterOrdner = r.kurzString(oLetzterOrdner, KapLetzterOrdner);
    e.energieFaktor = r.f32(oEnergieFaktor);
    for (int k = 1; k <= 224; ++k) e.auswahl[k] = r.u8(oAuswahl + static_cast<size_t>(k - 1));
    for (int i = 1; i <= 7; ++i) {
        size_t n = static_cast<size_t>(i - 1);
        e.listenname[i] = r.kurzString(oListenname + n * 41, KapListenname);
        for (int k = 1; k <= 224; ++k) e.liste[i][k] = r.u8(oListe + n * 224 + static_cast<size_t>(k - 1));
    }
    for (int i = 1; i <= 4; ++i) {
        size_t n = static_cast<size_t>(i - 1);
        e.planDateien[i] = r.kurzString(oPlanDateien + n * 121, KapPlanDatei);
        e.surveyDateien[i] = r.kurzString(oSurveyDateien + n * 121, KapSurveyDatei);
    }
    e.textprogrammArt = r.kurzString(oTextprogrammArt, KapTextprogrammArt);
    e.textprogramm = r.kurzString(oTextprogramm, KapTextprogramm);
    e.referenzModus = zeichen(r.u8(oReferenzModus));
    e.mitEinleitung = r.u8(oMitEinleitung);
    e.mitPlan = r.u8(oMitPlan);
    e.mitAnalyse = r.u8(oMitAnalyse);
    e.mitNaehrstoffBeurteilung = r.u8(oMitNaehrstoffBeurteilung);
    e.mitGewichtBeurteilung = r.u8(oMitGewichtBeurteilung);
    e.mitDefizitdeckung = r.u8(oMitDefizitdeckung);
    e.diaetEnergie1 = r.i32(oDiaetEnergie1);
    e.diaetEnergie2 = r.i32(oDiaetEnergie2);
    e.empfehlungsDatei = r.kurzString(oEmpfehlungsDatei, KapEmpfehlungsDatei);
    e.wordVorlage = r.kurzString(oWordVorlage, KapWordVorlage);
    e.grafikDruck = zeichen(r.u8(oGrafikDruck));
    e.ausgabeOption = zeichen(r.u8(oAusgabeOption));
    e.druckNaehrstoff1 = r.u8(oDruckNaehrstoff1);
    e.druckNaehrstoff2 = r.u8(oDruckNaehrstoff2);
    e.lpDatei1 = r.kurzString(oLpDatei1, KapLpDatei);
    e.lpDatei2 = r.kurzString(oLpDatei2, KapLpDatei);
    e.portionsSpalte = r.u8(oPortionsSpalte);
    e.klientenDatenbank = r.kurzString(oKlientenDatenbank, KapKlientenDatenbank);
    e.klientenIndex = r.i32(oKlientenIndex);
    e.klientenSeite = r.kurzString(oKlientenSeite, KapKlientenSeite);
    e.reportMitPlaenen = r.u8(oReportMitPlaenen);
    e.reportMitLebensmitteln = r.u8(oReportMitLebensmitteln);
    for (int c = 0; c <= 229; ++c) e.spaltenBreite[c] = r.u16(oSpaltenBreite + 2 * static_cast<size_t>(c));
    e.diaetMitAnalyse = r.u8(oDiaetMitAnalyse);
    e.diaetMitBeschreibung = r.u8(oDiaetMitBeschreibung);
    e.autoId = r.u8(oAutoId);
    e.autoHH = r.u8(oAutoHH);
    e.autoCluster = r.u8(oAutoCluster);
    e.autoTeam = r.u8(oAutoTeam);
    e.autoDatum = r.u8(oAutoDatum);
    e.oedemCodierung = zeichen(r.u8(oOedemCodierung));
    e.altersEingabe = zeichen(r.u8(oAltersEingabe));
    for (int i = 1; i <= 10; ++i) e.altersgruppen[i] = r.i32(oAltersgruppen + 4 * static_cast<size_t>(i - 1));
    e.oedemKorrektur = zeichen(r.u8(oOedemKorrektur));
    e.kleidungGramm = r.i32(oKleidungGramm);
    e.zMin = r.f32(oZMin);
    e.zMax = r.f32(oZMax);
    e.pullDownEditoren = r.u8(oPullDownEditoren);
    e.ausschlussModus = zeichen(r.u8(oAusschlussModus));
    e.wachstumsReferenz = zeichen(r.u8(oWachstumsReferenz));
    e.altersBeschraenkung = r.u8(oAltersBeschraenkung);
    e.alterVon = r.f32(oAlterVon);
    e.alterBis = r.f32(oAlterBis);
    return e;
}

Bytes einstellung_typ::ZuBytes() const {
    Bytes basis = roh;
    basis.resize(Groesse, 0);
    BinSchreiber w(std::move(basis));
    w.kurzString(oLetzterOrdner, KapLetzterOrdner, letzterOrdner);
    w.f32(oEnergieFaktor, energieFaktor);
    for (int k = 1; k <= 224; ++k) w.u8(oAuswahl + static_cast<size_t>(k - 1), auswahl[k]);
    for (int i = 1; i <= 7; ++i) {
        size_t n = static_cast<size_t>(i - 1);
        w.kurzString(oListenname + n * 41, KapListenname, listenname[i]);
        for (int k = 1; k <= 224; ++k) w.u8(oListe + n * 224 + static_cast<size_t>(k - 1), liste[i][k]);
    }
    for (int i = 1; i <= 4; ++i) {
        size_t n = static_cast<size_t>(i - 1);
        w.kurzString(oPlanDateien + n * 121, KapPlanDatei, planDateien[i]);
        w.kurzString(oSurveyDateien + n * 121, KapSurveyDatei, surveyDateien[i]);
    }
    w.kurzString(oTextprogrammArt, KapTextprogrammArt, textprogrammArt);
    w.kurzString(oTextprogramm, KapTextprogramm, textprogramm);
    w.u8(oReferenzModus, byte(referenzModus));
    w.u8(oMitEinleitung, mitEinleitung);
    w.u8(oMitPlan, mitPlan);
    w.u8(oMitAnalyse, mitAnalyse);
    w.u8(oMitNaehrstoffBeurteilung, mitNaehrstoffBeurteilung);
    w.u8(oMitGewichtBeurteilung, mitGewichtBeurteilung);
    w.u8(oMitDefizitdeckung, mitDefizitdeckung);
    w.i32(oDiaetEnergie1, diaetEnergie1);
    w.i32(oDiaetEnergie2, diaetEnergie2);
    w.kurzString(oEmpfehlungsDatei, KapEmpfehlungsDatei, empfehlungsDatei);
    w.kurzString(oWordVorlage, KapWordVorlage, wordVorlage);
    w.u8(oGrafikDruck, byte(grafikDruck));
    w.u8(oAusgabeOption, byte(ausgabeOption));
    w.u8(oDruckNaehrstoff1, druckNaehrstoff1);
    w.u8(oDruckNaehrstoff2, druckNaehrstoff2);
    w.kurzString(oLpDatei1, KapLpDatei, lpDatei1);
    w.kurzString(oLpDatei2, KapLpDatei, lpDatei2);
    w.u8(oPortionsSpalte, portionsSpalte);
    w.kurzString(oKlientenDatenbank, KapKlientenDatenbank, klientenDatenbank);
    w.i32(oKlientenIndex, klientenIndex);
    w.kurzString(oKlientenSeite, KapKlientenSeite, klientenSeite);
    w.u8(oReportMitPlaenen, reportMitPlaenen);
    w.u8(oReportMitLebensmitteln, reportMitLebensmitteln);
    for (int c = 0; c <= 229; ++c) w.u16(oSpaltenBreite + 2 * static_cast<size_t>(c), spaltenBreite[c]);
    w.u8(oDiaetMitAnalyse, diaetMitAnalyse);
    w.u8(oDiaetMitBeschreibung, diaetMitBeschreibung);
    w.u8(oAutoId, autoId);
    w.u8(oAutoHH, autoHH);
    w.u8(oAutoCluster, autoCluster);
    w.u8(oAutoTeam, autoTeam);
    w.u8(oAutoDatum, autoDatum);
    w.u8(oOedemCodierung, byte(oedemCodierung));
    w.u8(oAltersEingabe, byte(altersEingabe));
    for (int i = 1; i <= 10; ++i) w.i32(oAltersgruppen + 4 * static_cast<size_t>(i - 1), altersgruppen[i]);
    w.u8(oOedemKorrektur, byte(oedemKorrektur));
    w.i32(oKleidungGramm, kleidungGramm);
    w.f32(oZMin, zMin);
    w.f32(oZMax, zMax);
    w.u8(oPullDownEditoren, pullDownEditoren);
    w.u8(oAusschlussModus, byte(ausschlussModus));
    w.u8(oWachstumsReferenz, byte(wachstumsReferenz));
    w.u8(oAltersBeschraenkung, altersBeschraenkung);
    w.f32(oAlterVon, alterVon);
    w.f32(oAlterBis, alterBis);
    return w.bytes();
}

Naehrstoffliste StandardListe(int n) {
    Naehrstoffliste l{};
    int pos = 0;
    auto dazu = [&](int nr) { l[++pos] = static_cast<uint8_t>(nr); };
    auto bereich = [&](int von, int bis) {
        for (int nr = von; nr <= bis; ++nr) dazu(nr);
    };
    switch (n) {
    case 1:
        for (int nr : {1, 2, 3, 4, 5, 6, 9, 127, 132, 10, 12, 14, 17, 18, 22, 25, 28, 29, 30, 31, 32, 33, 36, 37})
            dazu(nr);
        break;
    case 2:
        for (int nr : {1, 2, 3, 4, 5, 6, 9, 127, 132}) dazu(nr);
        break;
    case 3: dazu(1); dazu(4); bereich(89, 132); break;
    case 4: dazu(1); dazu(3); bereich(66, 88); break;
    case 5: dazu(1); bereich(10, 28); break;
    case 6: dazu(1); bereich(29, 41); break;
    case 7: bereich(1, 224); break;
    default: throw BereichsFehler("Range check error: nutrient list " + std::to_string(n));
    }
    return l;
}

namespace {

// A list is usable when it begins with energy and names only nutrients 1..224 before its end.
bool ListeBrauchbar(const Naehrstoffliste& l) {
    if (l[1] != 1) return false;
    for (int k = 1; k <= 224 && l[k] != 0; ++k)
        if (l[k] > MaxNaehrstoffe) return false;
    return true;
}

}  // namespace

bool PruefeEinstellungen(einstellung_typ& e) {
    bool geaendert = false;
    for (int i = 1; i <= 7; ++i) {
        if (!ListeBrauchbar(e.liste[i])) {
            e.liste[i] = StandardListe(i);
            geaendert = true;
        }
    }
    if (!ListeBrauchbar(e.auswahl)) {
        e.auswahl = e.liste[1];
        geaendert = true;
    }
    if (!std::isfinite(e.energieFaktor) || e.energieFaktor <= 0) {
        e.energieFaktor = 4.184f;
        geaendert = true;
    }
    if (e.druckNaehrstoff1 < 1 || e.druckNaehrstoff1 > 225) {
        e.druckNaehrstoff1 = 1;
        geaendert = true;
    }
    if (e.druckNaehrstoff2 < 1 || e.druckNaehrstoff2 > 225) {
        e.druckNaehrstoff2 = 5;
        geaendert = true;
    }
    return geaendert;
}

void LadeEinstellungen() {
    std::string pfad = Programmordner + Einstellungsdateiname;
    Bytes b;
    bool gelesen = false;
    try {
        if (DateiExistiert(pfad)) {
            b = LiesDateiBytes(pfad);
            gelesen = true;
        }
    } catch (const EinAusgabeFehler&) {
        gelesen = false;
    }
    if (gelesen && b.size() == 2 * einstellung_typ::Groesse) {
        Einstellungen = einstellung_typ::AusBytes(b.data());
        PruefeEinstellungen(Einstellungen);
    } else {
        StandardEinstellungen();
    }
    Einstellungen.auswahl = Einstellungen.liste[1];
}

void StandardEinstellungen() {
    einstellung_typ& e = Einstellungen;
    e.roh.resize(einstellung_typ::Groesse, 0);
    e.energieFaktor = 4.184f;
    e.roh[oReserviert055] = 0;
    e.auswahl = Naehrstoffliste{};
    for (int i = 1; i <= 6; ++i) e.liste[i] = Naehrstoffliste{};
    e.auswahl = StandardListe(1);
    for (int i = 1; i <= 7; ++i) {
        std::string n = Text(264 + i);
        if (n.size() > einstellung_typ::KapListenname) n.resize(einstellung_typ::KapListenname);
        e.listenname[i] = n;
    }
    for (int i = 1; i <= 7; ++i) e.liste[i] = StandardListe(i);
    for (int i = 1; i <= 4; ++i) e.planDateien[i].clear();
    e.textprogramm = SucheWinword();
    if (e.textprogramm.size() > einstellung_typ::KapTextprogramm) e.textprogramm.clear();
    // The search only finds the office suite, so its kind goes with it.
    e.textprogrammArt = e.textprogramm.empty() ? "ww" : "oo";
    e.referenzModus = 'B';
    e.mitEinleitung = 1;
    e.mitPlan = 1;
    e.mitAnalyse = 1;
    e.mitNaehrstoffBeurteilung = 1;
    e.mitGewichtBeurteilung = 1;
    e.mitDefizitdeckung = 1;
    e.diaetEnergie1 = 1000;
    e.diaetEnergie2 = 1500;
    e.roh[oReserviertD9D] = 0;
    e.roh[oReserviertD9D + 1] = 0;
    e.empfehlungsDatei = StandardEmpfehlungsdatei;
    static const int muster[15] = {0, 1, 1, 1, -1, -1, 1, 1, 1, 0, 0, 0, 1, 1, 0};
    for (size_t i = 0; i < 15; ++i)
        if (muster[i] >= 0) e.roh[oReserviertDB4 + i] = static_cast<unsigned char>(muster[i]);
    e.wordVorlage.clear();
    e.grafikDruck = 'n';
    e.ausgabeOption = ' ';
    e.druckNaehrstoff1 = 1;
    e.druckNaehrstoff2 = 5;
    e.lpDatei1 = "lp.lpf";
    e.lpDatei2 = "lp.lpr";
    e.portionsSpalte = 0;
    e.klientenDatenbank = "klinische_daten";
    e.klientenIndex = 0;
    e.klientenSeite = "tss";
    e.spaltenBreite[0] = 30;
    e.spaltenBreite[1] = 0;
    e.spaltenBreite[2] = 250;
    e.spaltenBreite[3] = 64;
    e.spaltenBreite[4] = 0;
    for (int c = 5; c <= 229; ++c) e.spaltenBreite[c] = 64;
    e.diaetMitAnalyse = 0;
    e.diaetMitBeschreibung = 1;
    e.autoId = e.autoHH = e.autoCluster = e.autoTeam = e.autoDatum = 1;
    e.oedemCodierung = 'y';
    e.altersEingabe = 'b';
    static const int32_t gruppen[10] = {6, 17, 18, 29, 30, 41, 42, 53, 54, 59};
    for (int i = 1; i <= 10; ++i) e.altersgruppen[i] = gruppen[i - 1];
    e.oedemKorrektur = 'n';
    e.kleidungGramm = 0;
    e.zMin = -3.0f;
    e.zMax = 3.0f;
    e.pullDownEditoren = 0;
    e.roh[oReserviert115B] = 0;
    e.ausschlussModus = 'n';
    e.wachstumsReferenz = 'N';
    e.altersBeschraenkung = 0;
    e.alterVon = 6.0f;
    e.alterBis = 59.99f;

    for (auto f : Erweiterungen()) f();

    SpeichereEinstellungen();
    if (WindowsVersion() != "Win32s") RegistriereEpl();
}

void SchreibeEinstellungsdatei() {
    Bytes eins = Einstellungen.ZuBytes();
    Bytes zwei;
    zwei.reserve(2 * eins.size());
    zwei.insert(zwei.end(), eins.begin(), eins.end());
    zwei.insert(zwei.end(), eins.begin(), eins.end());
    SchreibeDateiSicher(Programmordner + Einstellungsdateiname, zwei);
}

void SpeichereEinstellungen() {
    std::error_code ec;
    if (!Programmordner.empty()) fs::current_path(Programmordner, ec);
    SchreibeEinstellungsdatei();
}

void FatalMeldung(const std::string& text, int ioErgebnis) {
    if (ioErgebnis == 0) return;
    Dlg().Meldung(text, MeldungsArt::Fehler, Knoepfe::Ok);
    programmende(1);
}

void SetzeProgrammende(ProgrammendeFunktion f) { programmende = f ? f : StandardEnde; }

std::string WindowsVersionName(Plattform p, int major, int minor) {
    switch (p) {
    case Plattform::NT:
        if (major <= 4) return "Windows NT " + std::to_string(major);
        if (major == 5) return minor == 0 ? "Windows 2000" : "Windows XP";
        return "Win32s";
    case Plattform::Win95:
        if (major < 4 || (major == 4 && minor == 0)) return "Windows 95";
        return minor == 90 ? "Windows ME" : "Windows 98";
    case Plattform::Andere: break;
    }
    return "Win32s";
}

std::string WindowsVersion() { return WindowsVersionName(Plattform::Andere, 0, 0); }

void RegistriereEpl() {
    // This platform keeps no file-type registry of ours; shells learn the type from packaging.
}

std::string SucheWinword() { return SucheAufPfad({"lowriter", "soffice", "libreoffice"}); }

std::string SucheTabellenprogramm() { return SucheAufPfad({"localc", "soffice"}); }

namespace {
void Zuruecksetzen() {
    Einstellungen = einstellung_typ{};
    Hilfszahl2 = 0;
}
ResetRegistrierung reg(Zuruecksetzen);
}  // namespace

}  // namespace kestrum
