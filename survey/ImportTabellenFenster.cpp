// The survey window's commands for TAB tables: paste from the clipboard, copy to the spreadsheet.
#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "survey/Anthro_f.h"
#include "survey/ImportTabellen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>

namespace kestrum {

std::optional<std::string> TAnthro_f::EinfuegeText() {
    if (!FrageJaNein(Meldungstext(933, "Paste the data from the clipboard into the survey, starting at the current cell?")))
        return std::nullopt;
    const QClipboard* ablage = QGuiApplication::clipboard();
    QString roh = ablage ? ablage->text() : QString();
    // A spreadsheet's UTF-8 text may start with a byte-order mark, which is no part of a cell.
    if (roh.startsWith(QChar(0xFEFF))) roh.remove(0, 1);
    std::string text = ZuCp1252(roh);
    if (text.empty()) {
        ZeigeMeldung(Meldungstext(0, "The clipboard holds no text to paste."));
        return std::nullopt;
    }
    return text;
}

void TAnthro_f::EinfuegenAbgeschnitten(const Einfuegeergebnis& e) {
    if (e.abgeschnitten)
        ZeigeMeldung(Meldungstext(0, "The clipboard held more rows or columns than the survey holds; the rest was not pasted."));
}

void TAnthro_f::ApasteClick() {
    PageControl1->setCurrentWidget(General);
    PageControl2->setCurrentIndex(0);
    const std::optional<std::string> text = EinfuegeText();
    if (!text) return;
    PG->EndEdit();
    Einfuegeergebnis e;
    {
        Sanduhr sanduhr;
        e = FuegeInSurveyEin(survey_, *text, std::max(1, PG->Col()), std::max(1, PG->Row()));
        Ereignis(SurveyEreignis::Einfuegen);
        Aktualisieren();
    }
    EinfuegenAbgeschnitten(e);
}

void TAnthro_f::CopytoExcel1Click() {
    // The spreadsheet gets the survey as it is saved.
    if (!SaveClick()) return;
    const std::string inhalt = LiesDateiText(survey_.datei);
    Dokument = TabelleFuerTabellenprogramm(
        SurveyFuerTabellenprogramm(inhalt, survey_.variablen, survey_.referenz, Codierung(survey_.optionen)));
    ZeigeTabelle();
}

}  // namespace kestrum
