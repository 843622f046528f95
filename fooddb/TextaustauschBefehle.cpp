// The plan window's commands that write the food table to "lebensmittel.txt" and read it back.
#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "fenster/Fenster.h"
#include "fooddb/ReferenzWechsel.h"
#include "fooddb/Textaustausch.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"

namespace kestrum {

namespace {

// Writes every food in LebensmittelTabelle; a negative LebensmittelAnzahl is taken as 0, so no
// food lines are written.
void LebensmittelAusgeben() {
    {
        // The hourglass lives only in this block, so it is gone before the message box appears.
        Sanduhr sanduhr;
        SchreibeDateiSicher(Programmordner + Textdateiname,
                            ExportText(LebensmittelTabelle.data(), static_cast<size_t>(std::max(LebensmittelAnzahl, 0))));
    }
    ZeigeMeldung(Meldungstext(107, "The food table was written to the file lebensmittel.txt in the program folder. "
                                   "Open it in a spreadsheet; to read changes back, save it there as tab-separated "
                                   "text under the same name."));
}

// Order: confirm, read the whole file, parse, ask again when it looks cut short, then replace. The
// table changes only at UebernimmTabelle; every earlier way out leaves it as it is.
void LebensmittelEinlesen() {
    if (!FrageJaNein(Meldungstext(274, "Replace the whole food table by the foods in lebensmittel.txt? The current "
                                       "table is kept as bls.bak."))) return;
    const std::string pfad = Programmordner + Textdateiname;
    std::string bytes;
    try {
        bytes = LiesGanzeDatei(pfad);
    } catch (const EinAusgabeFehler&) {
        // Any open or read failure is shown as a missing file, and the table stays unchanged.
        ZeigeMeldung("File not found");
        return;
    }
    TextImport t;
    {
        Sanduhr sanduhr;
        t = LiesLebensmittelText(bytes, ExportKopfzeile());
    }
    if (!t.fremderKopf && t.Abgeschnitten()) {
        // A file cut short would replace the table with the part read.
        const int zeile = t.kurzeZeile > 0 ? t.kurzeZeile : static_cast<int>(t.tabelle.size()) + 3;
        // When only the line end is missing, the full field count is shown as the count the line
        // holds.
        const std::string felder = std::to_string(t.kurzeZeile > 0 ? t.kurzeFelder : TextFelder);
        if (!FrageJaNein(Ersetze(
                Meldungstext(244, "The file \"%1\" looks cut short (line %2 holds %3 of the %4 fields of a food line, "
                                  "or the file ends without a line end). Read in, the food table would hold %5 foods "
                                  "instead of %6. Replace the food table anyway?"),
                {Textdateiname, std::to_string(zeile), felder, std::to_string(TextFelder),
                 std::to_string(t.tabelle.size()), std::to_string(std::max(LebensmittelAnzahl, 0))})))
            return;
    }
    // A foreign header means nothing was read, so the table is kept and only the message below is
    // shown.
    if (!t.fremderKopf) {
        Sanduhr sanduhr;
        UebernimmTabelle(std::move(t.tabelle), true);
    }
    if (t.fremderKopf) {
        ZeigeMeldung(Meldungstext(275, "The headings of lebensmittel.txt do not match this food table: its second "
                                       "line must be the heading line that the export wrote. The food table was not "
                                       "changed."));
        return;
    }
    ZeigeMeldung(Meldungstext(202, "The food table was read from lebensmittel.txt and saved; the previous table was "
                                   "kept as bls.bak."));
}

// Registers both commands under their names in befehle when this file's statics are initialised.
BefehlsRegistrierung ausgeben(befehle::LebensmittelAusgeben, std::function<void()>(LebensmittelAusgeben));
BefehlsRegistrierung einlesen(befehle::LebensmittelEinlesen, std::function<void()>(LebensmittelEinlesen));

}  // namespace

}  // namespace kestrum
