/*
 * Maps the global settings record to and from a fixed-size byte block through one field table used
 * for both directions. Bytes that no field covers are kept, because writing starts from the raw
 * bytes that were read. The settings file holds two identical copies. Loading scores each copy and
 * takes the best. It rewrites a damaged or wrongly sized file and keeps the old file as ".bak", or
 * falls back to defaults when no copy is usable. Defaults come from this file and from registered
 * extensions and are saved at once; the program-end hook and the platform probes are kept here
 * too.
 */
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Programme.h"

#include <algorithm>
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
    // Byte offsets into the record. The reserved ones have no field; defaults write them through
    // roh.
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
    // 0x1114 - 0xF48 = 460 bytes, so 230 16-bit column widths with indices 0..229, as the defaults
    // fill them.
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
// Ties the record size to its last field, a 4-byte float at 0x1163.
static_assert(oAlterBis + 4 == einstellung_typ::Groesse);

std::vector<void (*)()>& Erweiterungen() {
    static std::vector<void (*)()> v;
    return v;
}

// The default ends the process; SetzeProgrammende can replace it so that a fatal message does not
// end a test run.
void StandardEnde(int code) { std::exit(code); }
ProgrammendeFunktion programmende = StandardEnde;

}  // namespace

// Extensions run in registration order at the end of StandardEinstellungen.
StandardEinstellungenRegistrierung::StandardEinstellungenRegistrierung(void (*f)()) {
    Erweiterungen().push_back(f);
}

namespace {

// The record's one field table: reading and writing both follow it.
template <typename F, typename R>
void Felder(F& f, R& e) {
    using E = einstellung_typ;
    f.kurz(oLetzterOrdner, e.letzterOrdner, E::KapLetzterOrdner);
    f.f32(oEnergieFaktor, e.energieFaktor);
    f.u8Reihe(oAuswahl, e.auswahl);
    f.kurzReihe(oListenname, e.listenname, E::KapListenname);
    for (int i = 1; i <= 7; ++i) f.u8Reihe(oListe + static_cast<size_t>(i - 1) * 224, e.liste[i]);
    f.kurzReihe(oPlanDateien, e.planDateien, E::KapPlanDatei);
    f.kurzReihe(oSurveyDateien, e.surveyDateien, E::KapSurveyDatei);
    f.kurz(oTextprogrammArt, e.textprogrammArt, E::KapTextprogrammArt);
    f.kurz(oTextprogramm, e.textprogramm, E::KapTextprogramm);
    f.zeichen(oReferenzModus, e.referenzModus);
    f.u8(oMitEinleitung, e.mitEinleitung);
    f.u8(oMitPlan, e.mitPlan);
    f.u8(oMitAnalyse, e.mitAnalyse);
    f.u8(oMitNaehrstoffBeurteilung, e.mitNaehrstoffBeurteilung);
    f.u8(oMitGewichtBeurteilung, e.mitGewichtBeurteilung);
    f.u8(oMitDefizitdeckung, e.mitDefizitdeckung);
    f.i32(oDiaetEnergie1, e.diaetEnergie1);
    f.i32(oDiaetEnergie2, e.diaetEnergie2);
    f.kurz(oEmpfehlungsDatei, e.empfehlungsDatei, E::KapEmpfehlungsDatei);
    f.kurz(oWordVorlage, e.wordVorlage, E::KapWordVorlage);
    f.zeichen(oGrafikDruck, e.grafikDruck);
    f.zeichen(oAusgabeOption, e.ausgabeOption);
    f.u8(oDruckNaehrstoff1, e.druckNaehrstoff1);
    f.u8(oDruckNaehrstoff2, e.druckNaehrstoff2);
    f.kurz(oLpDatei1, e.lpDatei1, E::KapLpDatei);
    f.kurz(oLpDatei2, e.lpDatei2, E::KapLpDatei);
    f.u8(oPortionsSpalte, e.portionsSpalte);
    f.kurz(oKlientenDatenbank, e.klientenDatenbank, E::KapKlientenDatenbank);
    f.i32(oKlientenIndex, e.klientenIndex);
    f.kurz(oKlientenSeite, e.klientenSeite, E::KapKlientenSeite);
    f.u8(oReportMitPlaenen, e.reportMitPlaenen);
    f.u8(oReportMitLebensmitteln, e.reportMitLebensmitteln);
    f.u16Reihe(oSpaltenBreite, e.spaltenBreite);
    f.u8(oDiaetMitAnalyse, e.diaetMitAnalyse);
    f.u8(oDiaetMitBeschreibung, e.diaetMitBeschreibung);
    f.u8(oAutoId, e.autoId);
    f.u8(oAutoHH, e.autoHH);
    f.u8(oAutoCluster, e.autoCluster);
    f.u8(oAutoTeam, e.autoTeam);
    f.u8(oAutoDatum, e.autoDatum);
    f.zeichen(oOedemCodierung, e.oedemCodierung);
    f.zeichen(oAltersEingabe, e.altersEingabe);
    f.i32Reihe(oAltersgruppen, e.altersgruppen);
    f.zeichen(oOedemKorrektur, e.oedemKorrektur);
    f.i32(oKleidungGramm, e.kleidungGramm);
    f.f32(oZMin, e.zMin);
    f.f32(oZMax, e.zMax);
    f.u8(oPullDownEditoren, e.pullDownEditoren);
    f.zeichen(oAusschlussModus, e.ausschlussModus);
    f.zeichen(oWachstumsReferenz, e.wachstumsReferenz);
    f.u8(oAltersBeschraenkung, e.altersBeschraenkung);
    f.f32(oAlterVon, e.alterVon);
    f.f32(oAlterBis, e.alterBis);
}

}  // namespace

einstellung_typ einstellung_typ::AusBytes(const unsigned char* daten) {
    einstellung_typ e;
    // Exactly Groesse bytes are read, so the caller must supply that many. Keeping them in roh
    // lets the unmapped bytes survive the round trip through ZuBytes.
    e.roh.assign(daten, daten + Groesse);
    BinLeser r(e.roh, Einstellungsdateiname);
    FeldLeser f(r);
    Felder(f, e);
    return e;
}

Bytes einstellung_typ::ZuBytes() const {
    Bytes basis = roh;
    // A default-constructed record has an empty roh, so it is padded with zeros before the fields
    // are written over it.
    basis.resize(Groesse, 0);
    BinSchreiber w(std::move(basis));
    FeldSchreiber f(w);
    Felder(f, *this);
    return w.bytes();
}

Naehrstoffliste StandardListe(int n) {
    Naehrstoffliste l{};
    int pos = 0;
    // Entries start at index 1, and the list ends at the first 0. Case 3 gives 1, 4 and 89..132,
    // which is 46 entries.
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
    // Any n outside 1..7 throws.
    default: throw BereichsFehler("Range check error: nutrient list " + std::to_string(n));
    }
    return NurBenannteNaehrstoffe(l);
}

Naehrstoffliste NurBenannteNaehrstoffe(const Naehrstoffliste& l) {
    auto benannt = [](int k) { return k >= 1 && k <= MaxNaehrstoffe && !NaehrstoffTabelle[k].name.empty(); };
    bool beschreibung = false;
    // When the description table names no nutrient, the list is returned unchanged.
    for (int k = 1; k <= MaxNaehrstoffe && !beschreibung; ++k) beschreibung = benannt(k);
    if (!beschreibung) return l;
    Naehrstoffliste n{};
    int pos = 0;
    for (int i = 1; i <= Naehrstoffliste::bis && l[i] != 0; ++i)
        if (i == 1 || benannt(l[i])) n[++pos] = l[i];
    return n;
}

namespace {

// A list is usable when it begins with energy and names only nutrients 1..224 before its end.
bool ListeBrauchbar(const Naehrstoffliste& l) {
    if (l[1] != 1) return false;
    // The scan stops at the first 0 or after 224 entries; only numbers above MaxNaehrstoffe make
    // the list unusable.
    for (int k = 1; k <= 224 && l[k] != 0; ++k)
        if (l[k] > MaxNaehrstoffe) return false;
    return true;
}

}  // namespace

bool PruefeEinstellungen(einstellung_typ& e) {
    bool geaendert = false;
    // The lists are repaired first, so auswahl can fall back to an already repaired liste[1].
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
    // Values from 1 to 225 are accepted; anything else is reset.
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

namespace {

// The string fields with their capacities, for the test of a copy.
struct Kurzfeld {
    // Each field has anzahl consecutive slots of kapazitaet+1 bytes, and the first byte of each
    // slot must not exceed kapazitaet.
    size_t off, kapazitaet, anzahl;
};
constexpr Kurzfeld kKurzfelder[] = {
    {oLetzterOrdner, einstellung_typ::KapLetzterOrdner, 1},
    {oListenname, einstellung_typ::KapListenname, 7},
    {oPlanDateien, einstellung_typ::KapPlanDatei, 4},
    {oSurveyDateien, einstellung_typ::KapSurveyDatei, 4},
    {oTextprogrammArt, einstellung_typ::KapTextprogrammArt, 1},
    {oTextprogramm, einstellung_typ::KapTextprogramm, 1},
    {oEmpfehlungsDatei, einstellung_typ::KapEmpfehlungsDatei, 1},
    {oWordVorlage, einstellung_typ::KapWordVorlage, 1},
    {oLpDatei1, einstellung_typ::KapLpDatei, 1},
    {oLpDatei2, einstellung_typ::KapLpDatei, 1},
    {oKlientenDatenbank, einstellung_typ::KapKlientenDatenbank, 1},
    {oKlientenSeite, einstellung_typ::KapKlientenSeite, 1},
};

}  // namespace

// The score is 0 for unusable, 1 when PruefeEinstellungen had to repair something, and 2 for
// clean. The cheap byte checks run before a record is decoded.
int EinstellungenGuete(const unsigned char* d) {
    for (const Kurzfeld& k : kKurzfelder)
        for (size_t i = 0; i < k.anzahl; ++i)
            if (d[k.off + i * (k.kapazitaet + 1)] > k.kapazitaet) return 0;
    // A block of zero bytes (a file cut and padded, a blank disk block) is no record.
    if (std::all_of(d, d + einstellung_typ::Groesse, [](unsigned char c) { return c == 0; })) return 0;
    einstellung_typ e = einstellung_typ::AusBytes(d);
    return PruefeEinstellungen(e) ? 1 : 2;
}

void LadeEinstellungen() {
    const std::string pfad = Programmordner + Einstellungsdateiname;
    const size_t g = einstellung_typ::Groesse;
    if (!DateiExistiert(pfad)) {
        StandardEinstellungen();  // the first start
        Einstellungen.auswahl = Einstellungen.liste[1];
        return;
    }
    Bytes b;
    try {
        b = LiesDateiBytes(pfad);
    } catch (const EinAusgabeFehler&) {
        b.clear();
    }
    // The first copy of the best kind: the spare copy stands in for a damaged first one.
    const unsigned char* kopie = nullptr;
    int beste = 0;
    for (size_t n = 0; n < 2; ++n) {
        // A file shorter than one record scores no copy. A file between one and two records scores
        // only the first copy.
        if (b.size() < (n + 1) * g) break;
        int guete = EinstellungenGuete(b.data() + n * g);
        // The comparison is strict, so the first copy wins a tie.
        if (guete > beste) {
            beste = guete;
            kopie = b.data() + n * g;
        }
    }
    // Example: the first copy scores 1 and the second scores 2, so the second is taken and the
    // file is rewritten. If both score 1, the first is taken and the file is left as it is.
    const bool heil = kopie == b.data() && b.size() == 2 * g;
    if (kopie) {
        Einstellungen = einstellung_typ::AusBytes(kopie);
        PruefeEinstellungen(Einstellungen);
        // Lists kept from another description file may name slots this one leaves empty.
        for (int i = 1; i <= 7; ++i) Einstellungen.liste[i] = NurBenannteNaehrstoffe(Einstellungen.liste[i]);
        // A file of the wrong size or with a damaged first copy is written anew from the copy
        // taken; the file as it was stays as the ".bak" copy.
        if (!heil) {
            Bytes zwei = Einstellungen.ZuBytes();
            zwei.insert(zwei.end(), zwei.begin(), zwei.end());
            SchreibeDateiMitBak(pfad, zwei);
        }
    } else {
        // Nothing usable: the damaged file is kept aside before the defaults replace it.
        const std::string bak = BakName(pfad);
        std::error_code ec;
        fs::remove(bak, ec);
        // Errors are ignored. If the rename fails, the defaults are written over the damaged file.
        fs::rename(pfad, bak, ec);
        StandardEinstellungen();
        ZeigeMeldung(Ersetze(TextOder(1130, "The settings file \"%1\" is damaged, so the program starts with the default "
                                             "settings (recent plans, last folder and nutrient lists are reset). "
                                             "The damaged file was kept as \"%2\"."),
                             {Einstellungsdateiname, fs::path(bak).filename().string()}));
    }
    // auswahl is always reset to the first list after loading, so the stored selection is not
    // carried over.
    Einstellungen.auswahl = Einstellungen.liste[1];
}

void StandardEinstellungen() {
    einstellung_typ& e = Einstellungen;
    // The resize makes roh large enough for the reserved writes below and keeps any bytes it
    // already held.
    e.roh.resize(einstellung_typ::Groesse, 0);
    e.energieFaktor = 4.184f;
    e.roh[oReserviert055] = 0;
    e.auswahl = Naehrstoffliste{};
    for (int i = 1; i <= 6; ++i) e.liste[i] = Naehrstoffliste{};
    e.auswahl = StandardListe(1);
    for (int i = 1; i <= 7; ++i) {
        // The list names come from text entries 265..271 and are cut to the field's capacity.
        std::string n = Text(264 + i);
        if (n.size() > einstellung_typ::KapListenname) n.resize(einstellung_typ::KapListenname);
        e.listenname[i] = n;
    }
    for (int i = 1; i <= 7; ++i) e.liste[i] = StandardListe(i);
    for (int i = 1; i <= 4; ++i) e.planDateien[i].clear();
    e.textprogramm = SucheWinword();
    // A path too long for its field is dropped rather than cut, so the kind then becomes "ww".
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
    // Entries of -1 leave those bytes of roh as they were.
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

    // Extensions run after the built-in defaults, so they can override them, and before the save,
    // so their values are stored.
    for (auto f : Erweiterungen()) f();

    SpeichereEinstellungen();
    if (WindowsVersion() != "Win32s") RegistriereEpl();
}

// Two identical copies are written back to back, which is the layout LadeEinstellungen scores.
void SchreibeEinstellungsdatei() {
    Bytes eins = Einstellungen.ZuBytes();
    Bytes zwei;
    zwei.reserve(2 * eins.size());
    zwei.insert(zwei.end(), eins.begin(), eins.end());
    zwei.insert(zwei.end(), eins.begin(), eins.end());
    SchreibeDateiSicher(Programmordner + Einstellungsdateiname, zwei);
}

void SpeichereEinstellungen() {
    SchreibeEinstellungsdatei();
}

void FatalMeldung(const std::string& text, int ioErgebnis) {
    // An ioErgebnis of 0 counts as success, so no message is shown.
    if (ioErgebnis == 0) return;
    // The last word before the program ends is never an empty box, whatever the language
    // table holds.
    Dlg().Meldung(text.empty() ? std::string("A data file the program needs (the recommendation file) cannot be "
                                             "opened, so the program ends. Install the program's data again.")
                               : text,
                  MeldungsArt::Fehler, Knoepfe::Ok);
    programmende(1);
}

// A null function restores the default ending.
void SetzeProgrammende(ProgrammendeFunktion f) { programmende = f ? f : StandardEnde; }

// Example: NT 5.1 gives "Windows XP", Win95 4.10 gives "Windows 98", Win95 4.90 gives "Windows
// ME", and NT 6 gives "Win32s".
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

// This always passes Plattform::Andere, so the result is "Win32s".
std::string WindowsVersion() { return WindowsVersionName(Plattform::Andere, 0, 0); }

void RegistriereEpl() {
    // This platform keeps no file-type registry of ours; shells learn the type from packaging.
}

// The candidates are passed in this order to the path search.
std::string SucheWinword() { return SucheAufPfad({"lowriter", "soffice", "libreoffice"}); }

std::string SucheTabellenprogramm() { return SucheAufPfad({"localc", "soffice"}); }

namespace {
// The reset empties the record, but the program-end hook set by SetzeProgrammende stays in place.
void Zuruecksetzen() {
    Einstellungen = einstellung_typ{};
    Hilfszahl2 = 0;
}
ResetRegistrierung reg(Zuruecksetzen);
}  // namespace

}  // namespace kestrum
