/*
 * Carries out the survey window's report commands. Each one puts the window's options into effect,
 * builds its document under an hourglass, stores it in the shared Dokument and hands it to the
 * rich-text or table display. The word report needs the template from the program folder and stops
 * with a message when it is missing. The spreadsheet report shows each script step in the window
 * caption and then sets the caption back through Caption_Anthro.
 */
#include "survey/BerichtFenster.h"
#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "fenster/Fenster.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "survey/Anthro_f.h"
#include "survey/Bericht.h"
#include "survey/ImportTabellen.h"
#include "survey/SurveyDatei.h"

#include <QCoreApplication>

namespace kestrum {

void ZeigeWortbericht(TAnthro_f& fenster) {
    const std::optional<std::string> vorlage = LiesVerbunden(Programmordner + Berichtsvorlage);
    if (!vorlage) {
        ZeigeMeldung(Meldungstext(892, "The report template model_nutrition_assessment_report.rtf cannot be found in the "
                                       "program folder, so the report cannot be made."));
        return;
    }
    // The options must take effect before the figures are computed, because
    // BerechneBerichtsergebnisse takes its age groups and analysis options from the survey's
    // options.
    fenster.OptionenInKraft();
    Berichtsergebnisse e;
    {
        Sanduhr sanduhr;
        e = BerechneBerichtsergebnisse(fenster.Daten());
    }
    if (e.standardwerte)
        ZeigeMeldung(Meldungstext(891, "Some rows had measurements but no cluster, or a cluster but no oedema value: "
                                       "they were counted as cluster 1 and oedema \"n\"."));
    Dokument = WortBericht(*vorlage, e);
    ZeigeRtf();
}

void ZeigeTabellenbericht(TAnthro_f& fenster) {
    fenster.OptionenInKraft();
    const Survey& s = fenster.Daten();
    std::string name = s.planung.name;
    if (name.empty()) name = SurveyName(s);
    {
        Sanduhr sanduhr;
        Dokument = TabelleFuerTabellenprogramm(TabellenBericht(s, name, [&fenster](const std::string& schritt) {
            fenster.setWindowTitle(VonCp1252(schritt));
            // Lets the new caption paint during the long computation while user input stays
            // unprocessed, so no edit reaches the survey while the report is being built.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }));
    }
    fenster.Caption_Anthro();
    ZeigeTabelle();
}

void ZeigeDatenformular(Datenformular formular) {
    const std::string name = FormularDatei(formular);
    const std::optional<std::string> text = LiesVerbunden(Programmordner + name);
    if (!text) {
        ZeigeMeldung(Meldungstext(890, "The blank data form cannot be found in the program folder:") + " " + name);
        return;
    }
    Dokument = *text;
    ZeigeRtf();
}

}  // namespace kestrum
