#pragma once
// Every report and table leaves the program here. The caller builds the text in `Dokument`;
// ZeigeRtf writes it as "noname.rtf", ZeigeTabelle as "excel.txt" (program folder), and hands
// the file to the configured word processor or spreadsheet, falling back to the built-in
// rich-text window. Programs are started with an argument list, never through a shell.
//
// When the output file cannot be written (a program holds it), the report goes under a fresh
// name beside it ("noname1.rtf", ...); no running program is ended for it.
//
// With the word processor kind "ww" and a Word template or printing with graphics, the output
// step (Ausgabeprogramm) runs first: the report is put into the template's frame (its page,
// fonts and text, the report appended) and the chart waiting in the clipboard is placed at its
// end, then the word processor is started with the result.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace kestrum {

// The name of the file the last report was written to ("noname.rtf" unless it was held).
extern std::string AusgabeDatei;

inline constexpr const char* Berichtsdateiname = "noname.rtf";
inline constexpr const char* Tabellendateiname = "excel.txt";
inline constexpr const char* Uebergabedateiname = "zwischen.dat";

void ZeigeRtf();
void ZeigeTabelle();

// True for the files the program itself writes into its folder and rewrites at the next run
// (the report and table hand-over with the names beside them, the multi-plan analysis, the
// recipe calculation's log and comparison, the food table's text copy): no text for a client,
// so no list of texts or templates offers them. `dateiname` is a bare file name.
bool IstArbeitsdatei(const std::string& dateiname);

// What the output routines do with the outside world; tests replace it.
struct Ausgabeumgebung {
    // Starts a program with arguments; true when it started.
    std::function<bool(const std::string& programm, const std::vector<std::string>& argumente)> starte;
    // Shows the file in a new built-in rich-text window.
    std::function<void(const std::string& pfad)> zeigeEditor;
    // The picture the chart left for the report (the clipboard's image).
    std::function<QImage()> zwischenablageBild;
};
// Members left empty take the program's own behaviour.
void SetzeAusgabeumgebung(Ausgabeumgebung u);

// The built-in rich-text window lives in the window library, which sets this hook once from a
// static object; the reset of the global state leaves it in place.
void SetzeEingebautenEditor(std::function<void(const std::string& pfad)> zeige);

// The spreadsheet that belongs to a word processor: program and the arguments before the file
// name. Word's folder gives Excel, a writer module its calc module, an office launcher its calc
// switch. Empty program when none can be derived.
struct Programmaufruf {
    std::string programm;
    std::vector<std::string> argumente;
};
Programmaufruf TabellenprogrammZu(const std::string& textprogramm, const std::string& art);

// The hand-over file of the output step: program folder (with its trailing separator), the
// settings' ausgabeOption ("y" or a blank) and the Word template, three CRLF lines.
std::string UebergabeInhalt(const std::string& ordner, char ausgabeOption, const std::string& vorlage);

// The output step on the files ZeigeRtf left: reads the hand-over file in `ordner`, rewrites
// the report file `bericht` with the template frame and the chart. Returns false (report
// untouched) when the hand-over file cannot be read; a template that cannot be read is left out.
bool Ausgabeprogramm(const std::string& ordner, const std::string& bericht);

// A report body placed into a template: the template's page and text, then the report's
// paragraphs; fonts are merged by name. Picture: appended as its own paragraph, fitted to the
// text width. Plain functions on RTF bytes.
std::string RtfInVorlage(const std::string& vorlage, const std::string& bericht);
std::string RtfMitBild(const std::string& bericht, const QImage& bild);

}  // namespace kestrum
