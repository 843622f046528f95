/*
 * Writes the text built in Dokument to a report or table file in the program folder, retrying
 * under numbered names when the write fails, and hands the file to an external program or to the
 * built-in window. Calls to the outside world (starting programs, showing the editor window,
 * reading the clipboard image) go through a replaceable Ausgabeumgebung that the reset clears; the
 * built-in editor hook is kept apart so it survives resets. For the "ww" kind with a template or
 * graphics printing, ZeigeRtf writes the hand-over file and runs Ausgabeprogramm. That step reads
 * the file back, merges the report into the template through the RTF reader and writer, and
 * appends the clipboard picture when the option is 'y'.
 */
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Rtf.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Programme.h"
#include <QClipboard>
#include <QGuiApplication>
#include <string_view>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>

namespace kestrum {

bool IstArbeitsdatei(const std::string& dateiname) {
    std::string n = dateiname;
    // Only ASCII capitals are lowered, so the match ignores case: "NONAME3.RTF" counts as a work
    // file.
    for (char& c : n)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // "noname.rtf", "noname1.rtf", ..., "excel.txt", "excel2.txt", ...
    auto mitNummer = [&n](std::string_view stamm, std::string_view endung) {
        // The length check keeps stem and ending from overlapping and keeps n.size() -
        // endung.size() from wrapping. "noname.rtf" passes with an empty run of digits, and
        // "noname12.rtf" checks positions 6 and 7.
        if (n.size() < stamm.size() + endung.size() || n.compare(0, stamm.size(), stamm) != 0 ||
            n.compare(n.size() - endung.size(), endung.size(), endung) != 0)
            return false;
        for (size_t k = stamm.size(); k < n.size() - endung.size(); ++k)
            if (n[k] < '0' || n[k] > '9') return false;
        return true;
    };
    if (mitNummer("noname", ".rtf") || mitNummer("excel", ".txt")) return true;
    // These names are compared after lowering, so they must stay lower case here.
    static const char* const feste[] = {"result.txt", "group.txt",     "lm.txt",        "lm1.txt",
                                        "meals.txt",  "rezfehler.txt", "vergleich.txt", "lebensmittel.txt"};
    for (const char* f : feste)
        if (n == f) return true;
    return false;
}

std::string AusgabeDatei;

namespace {

// The static is built on first use, so the reset registration and the setters can reach it at any
// point of static initialization.
Ausgabeumgebung& Umgebung() {
    static Ausgabeumgebung u;
    return u;
}

std::function<void(const std::string&)>& EingebauterEditor() {
    static std::function<void(const std::string&)> f;
    return f;
}

bool Starte(const std::string& programm, const std::vector<std::string>& argumente) {
    // An empty program name counts as "not started", so ZeigeTabelle falls through to its next
    // choice without trying a launch.
    if (programm.empty()) return false;
    if (Umgebung().starte) return Umgebung().starte(programm, argumente);
    return StarteProgramm(programm, argumente);
}

void Editor(const std::string& pfad) {
    // A test's hook takes precedence over the built-in window. When neither is set, nothing is
    // shown.
    if (Umgebung().zeigeEditor) {
        Umgebung().zeigeEditor(pfad);
        return;
    }
    if (EingebauterEditor()) EingebauterEditor()(pfad);
}

QImage Zwischenablage() {
    if (Umgebung().zwischenablageBild) return Umgebung().zwischenablageBild();
    // Without a QGuiApplication there is no clipboard. The empty image then makes RtfMitBild leave
    // the picture out.
    if (!QGuiApplication::instance()) return {};
    return QGuiApplication::clipboard()->image();
}

std::string Gross(std::string s) {
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values,
    // which would be undefined.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Writes the output file; when it cannot be written, tells the user once and tries fresh
// names beside it ("noname1.rtf" ...). Returns the path written; the last failure is thrown.
std::string SchreibeAusgabe(const std::string& name, const std::string& inhalt, int meldung) {
    // Example: writing "noname.rtf" fails, so the message is shown once and "noname1.rtf" through
    // "noname9.rtf" are tried. The tenth failure is rethrown, so the final return is reached on no
    // path.
    std::filesystem::path p(name);
    std::string stamm = p.stem().string(), endung = p.extension().string();
    for (int versuch = 0; versuch < 10; ++versuch) {
        std::string datei = versuch == 0 ? name : stamm + std::to_string(versuch) + endung;
        std::string pfad = Programmordner + datei;
        try {
            SchreibeDateiSicher(pfad, inhalt);
            return pfad;
        } catch (const EinAusgabeFehler&) {
            if (versuch == 0) ZeigeMeldung(Text(meldung));
            if (versuch == 9) throw;
        }
    }
    return {};
}

std::string Dateiname(const std::string& pfad) { return std::filesystem::path(pfad).filename().string(); }

Startwerte startwerte(AusgabeDatei);
// What a test put in place of the outside world goes with the reset.
ResetRegistrierung reset([] { Umgebung() = Ausgabeumgebung{}; });

}  // namespace

void SetzeAusgabeumgebung(Ausgabeumgebung u) { Umgebung() = std::move(u); }

void SetzeEingebautenEditor(std::function<void(const std::string& pfad)> zeige) {
    EingebauterEditor() = std::move(zeige);
}

std::string UebergabeInhalt(const std::string& ordner, char ausgabeOption, const std::string& vorlage) {
    std::string o = ordner;
    // Any option other than 'y' is written as a blank. For example, ("/opt/k", 'x', "a.rtf") gives
    // "/opt/k/\r\n \r\na.rtf\r\n", and an empty folder becomes "/".
    if (o.empty() || o.back() != '/') o += '/';
    return o + "\r\n" + std::string(1, ausgabeOption == 'y' ? 'y' : ' ') + "\r\n" + vorlage + "\r\n";
}

Programmaufruf TabellenprogrammZu(const std::string& textprogramm, const std::string& art) {
    Programmaufruf a;
    // Only the upper-case copy is searched; the prefix is cut from the original, so the folder
    // keeps its case. "C:\Office\WINWORD.EXE" gives "C:\Office\excel.exe". Every art other than
    // "ww" looks for SWRITER.EXE.
    std::string gross = Gross(textprogramm);
    const char* marke = art == "ww" ? "WINWORD.EXE" : "SWRITER.EXE";
    const char* ersatz = art == "ww" ? "excel.exe" : "scalc.exe";
    size_t pos = gross.find(marke);
    if (pos != std::string::npos) {
        a.programm = textprogramm.substr(0, pos) + ersatz;
        return a;
    }
    // The office suite's own launchers on this platform.
    std::filesystem::path p(textprogramm);
    std::string datei = p.filename().string();
    auto nebenan = [&](const std::string& n) { return (p.parent_path() / n).string(); };
    // The file name must match exactly. "/usr/bin/lowriter" gives "/usr/bin/localc", and any other
    // name leaves the program empty.
    if (datei == "lowriter") a.programm = nebenan("localc");
    else if (datei == "swriter") a.programm = nebenan("scalc");
    else if (datei == "soffice" || datei == "libreoffice") {
        a.programm = textprogramm;
        a.argumente = {"--calc"};
    }
    return a;
}

std::string RtfMitBild(const std::string& bericht, const QImage& bild) {
    RtfDokument d = LiesRtf(bericht);
    if (bild.isNull()) return SchreibeRtf(d);
    RtfAbsatz a;
    a.ausrichtung = RtfAusrichtung::Mitte;
    RtfLauf l;
    l.bild = bild;
    // At the screen's 15 twips per pixel, narrowed to the text width when wider.
    int breite = bild.width() * 15, hoehe = bild.height() * 15;
    int platz = d.papierBreite - d.randLinks - d.randRechts;
    if (platz > 0 && breite > platz) {
        hoehe = static_cast<int>(static_cast<long long>(hoehe) * platz / breite);
        breite = platz;
    }
    l.bildBreite = breite;
    l.bildHoehe = hoehe;
    a.laeufe.push_back(l);
    d.absaetze.push_back(std::move(a));
    return SchreibeRtf(d);
}

std::string RtfInVorlage(const std::string& vorlage, const std::string& bericht) {
    RtfDokument v = LiesRtf(vorlage);
    RtfDokument b = LiesRtf(bericht);
    // A plain-text template takes the report's fonts and page, and its runs lose their formatting
    // so they print in the report's default font.
    if (v.klartext) {
        // A template that is no RTF only lends its text.
        v.schriften = b.schriften;
        v.standardSchrift = b.standardSchrift;
        v.papierBreite = b.papierBreite;
        v.papierHoehe = b.papierHoehe;
        v.randLinks = b.randLinks;
        v.randRechts = b.randRechts;
        v.randOben = b.randOben;
        v.randUnten = b.randUnten;
        for (auto& a : v.absaetze) {
            a.ende = RtfZeichen{};
            for (auto& l : a.laeufe) l.format = RtfZeichen{};
        }
    }
    // Report fonts by name onto the template's table.
    std::map<int, int> umnummer;
    int naechste = 0;
    // New font numbers start above the template's highest number, so they never collide with its
    // entries.
    for (const auto& s : v.schriften) naechste = std::max(naechste, s.nummer + 1);
    auto nummerFuer = [&](int n) {
        // A negative number stands for the report's default font.
        int quelle = n < 0 ? b.standardSchrift : n;
        auto it = umnummer.find(quelle);
        if (it != umnummer.end()) return it->second;
        std::string name = Gross(b.SchriftName(quelle).toStdString());
        int ziel = -1;
        for (const auto& s : v.schriften)
            if (Gross(s.name) == name) ziel = s.nummer;
        if (ziel < 0) {
            RtfSchrift s;
            const RtfSchrift* alt = b.Schrift(quelle);
            // A report number with no table entry still gets a font, named "Times New Roman".
            if (alt) s = *alt;
            else s.name = "Times New Roman";
            s.nummer = ziel = naechste++;
            v.schriften.push_back(s);
        }
        // The cache maps each report font only once, so repeated runs add no duplicate entries.
        umnummer[quelle] = ziel;
        return ziel;
    };
    // Colours are appended after the template's.
    size_t farbVersatz = v.farben.empty() ? 1 : v.farben.size();
    if (!b.farben.empty()) {
        if (v.farben.empty()) v.farben.push_back(QColor());
        for (size_t i = 1; i < b.farben.size(); ++i) v.farben.push_back(b.farben[i]);
    }
    auto umfaerben = [&](int f) { return f > 0 ? static_cast<int>(f - 1 + farbVersatz) : 0; };
    for (auto a : b.absaetze) {
        a.ende.schrift = nummerFuer(a.ende.schrift);
        a.ende.farbe = umfaerben(a.ende.farbe);
        for (auto& l : a.laeufe) {
            l.format.schrift = nummerFuer(l.format.schrift);
            l.format.farbe = umfaerben(l.format.farbe);
        }
        v.absaetze.push_back(std::move(a));
    }
    // The result is always written as RTF, even when the template was plain text.
    v.klartext = false;
    return SchreibeRtf(v);
}

bool Ausgabeprogramm(const std::string& ordner, const std::string& bericht) {
    std::vector<std::string> z;
    try {
        // The hand-over file holds the lines folder, option and template, as UebergabeInhalt
        // writes them. Only the second and third are used here.
        z = LiesZeilen(ordner + Uebergabedateiname);
    } catch (const EinAusgabeFehler&) {
        return false;
    }
    if (z.size() < 2) return false;
    char option = z[1].empty() ? ' ' : z[1][0];
    std::string vorlage = z.size() >= 3 ? z[2] : std::string();
    std::string inhalt = LiesDateiText(bericht);
    if (!vorlage.empty()) {
        try {
            inhalt = RtfInVorlage(LiesDateiText(vorlage), inhalt);
        } catch (const EinAusgabeFehler&) {
            // The report is shown without its frame.
        }
    }
    // The picture depends on the option in the hand-over file, not on the settings read directly.
    if (option == 'y') inhalt = RtfMitBild(inhalt, Zwischenablage());
    SchreibeDateiSicher(bericht, inhalt);
    return true;
}

void ZeigeRtf() {
    // The closing brace is added here, so Dokument holds the RTF without its final brace.
    std::string pfad = SchreibeAusgabe(Berichtsdateiname, Dokument + "}\r\n", 23);
    AusgabeDatei = Dateiname(pfad);
    const auto& e = Einstellungen;
    const bool word = e.textprogrammArt == "ww";
    if (word && (!e.wordVorlage.empty() || e.grafikDruck != 'n')) {
        SchreibeDateiSicher(Programmordner + Uebergabedateiname,
                            UebergabeInhalt(Programmordner, e.ausgabeOption, e.wordVorlage));
        // The result is not checked: if the hand-over file cannot be read, the report stays as
        // written and is still shown.
        Ausgabeprogramm(Programmordner, pfad);
    }
    // No word processor configured or found: the built-in window is the output, not a failure.
    if (e.textprogramm.empty()) {
        Editor(pfad);
        return;
    }
    // "oo", and any other kind the settings may hold: the word processor with the file.
    if (!Starte(e.textprogramm, {pfad})) {
        ZeigeMeldung(Text(word ? 24 : 391));
        Editor(pfad);
    }
}

void ZeigeTabelle() {
    std::string pfad = SchreibeAusgabe(Tabellendateiname, Dokument + "\r\n", 306);
    const auto& e = Einstellungen;
    // The order of attempts is the derived spreadsheet, then the word processor itself, then the
    // built-in window.
    Programmaufruf tabelle = TabellenprogrammZu(e.textprogramm, e.textprogrammArt);
    std::vector<std::string> args = tabelle.argumente;
    args.push_back(pfad);
    if (Starte(tabelle.programm, args)) return;
    if (Starte(e.textprogramm, {pfad})) return;
    // The message only when a configured program failed; without one the window is the output.
    if (!tabelle.programm.empty() || !e.textprogramm.empty()) ZeigeMeldung(Text(410));
    // The built-in window shows the table under the report's name.
    std::string rtf = Programmordner + Berichtsdateiname;
    std::error_code fehler;
    // The old report file is removed first so the rename does not meet an existing target. With
    // error_code no exception is raised, and the rename clears fehler on success, so the check
    // sees only the rename's outcome. If it failed, the table is shown under its own name.
    std::filesystem::remove(rtf, fehler);
    std::filesystem::rename(pfad, rtf, fehler);
    if (fehler) rtf = pfad;
    AusgabeDatei = Dateiname(rtf);
    Editor(rtf);
}

}  // namespace kestrum
