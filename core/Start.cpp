/*
 * Brings the program up and resets a person to default values. Programmstart needs Programmordner,
 * which StarteSprachdatei sets by loading the description file, so that call must come first.
 * Programmstart then fixes the working folder, reads the locale's date form, loads settings, food
 * data, recommendations and the growth table, and ends with the default person and the
 * command-line arguments. StandardPerson resets the shared person, child and display globals. It
 * also runs every function registered through StandardPersonRegistrierung, which lets other files
 * add their own resets.
 */
#include "core/Start.h"
#include "core/Anthro.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Hilfen.h"
#include "core/Person.h"
#include "core/Lesebericht.h"
#include "core/Rezeptdatei.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/Locale.h"

#include <QDate>
#include <array>
#include <charconv>
#include <filesystem>

namespace kestrum {

std::string Startmodus;
std::string SurveyDatei;
float AngezeigteEnergie = 1;

namespace {

struct Form {
    const char* text;
    const char* format;
};
// Known renderings of 3 August 1994 as a system short date, each mapped to the order of day, month
// and year it shows.
constexpr std::array<Form, 17> kFormen = {{
    {"3.8.1994", "dmy"},   {"03.08.1994", "dmy"}, {"03.8.1994", "dmy"},  {"3.08.1994", "dmy"},
    {"03.08.94", "dmy"},   {"3/08/1994", "dmy"},  {"03/08/1994", "dmy"}, {"3/8/1994", "dmy"},
    {"03/08/94", "dmy"},   {"03-08-1994", "dmy"}, {"3-8-1994", "dmy"},   {"8/3/1994", "mdy"},
    {"08/03/1994", "mdy"}, {"1994.08.03", "ymd"}, {"94.08.03", "ymd"},   {"1994/08/03", "ymd"},
    {"1994-08-03", "ymd"},
}};

// Removes spaces only, not tabs; a string of spaces gives an empty string.
std::string Trimme(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

Startwerte startwerte(Startmodus, SurveyDatei, AngezeigteEnergie);

// A function-local static is built on first use, so registrations made from other files' static
// objects work whatever order the files are initialised in.
std::vector<void (*)()>& personResets() {
    static std::vector<void (*)()> liste;
    return liste;
}

}  // namespace

StandardPersonRegistrierung::StandardPersonRegistrierung(void (*f)()) { personResets().push_back(f); }

Datumsform ErkenneDatumsform(const std::string& kurzdatum) {
    Datumsform f;
    for (const auto& form : kFormen)
        if (kurzdatum == form.text) {
            f.format = form.format;
            break;
        }
    // When several separators occur, the last one in this list wins, so "/" beats "-" and "-"
    // beats ".".
    for (const char* t : {".", "-", "/"})
        if (kurzdatum.find(t) != std::string::npos) f.trenner = t;
    return f;
}

Datumsform BestimmeDatumsform(const std::string& kurzdatum) {
    Datumsform f = ErkenneDatumsform(kurzdatum);
    // With no exact match, e.g. "8.3.94" gives the groups 8, 3 and 94, read as "mdy", with "." as
    // separator.
    if (f.format.empty()) {
        // Read the order from the digit groups: 3 is the day, 8 the month, 94 or 1994 the year.
        std::string ordnung;
        size_t i = 0;
        while (i < kurzdatum.size()) {
            if (!IstAsciiZiffer(kurzdatum[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < kurzdatum.size() && IstAsciiZiffer(kurzdatum[j])) ++j;
            int wert = 0;
            // A group such as "03" reads as 3; a group too long for int leaves wert at 0 and
            // counts as '?'.
            std::from_chars(kurzdatum.data() + i, kurzdatum.data() + j, wert);
            if (wert == 3)
                ordnung += 'd';
            else if (wert == 8)
                ordnung += 'm';
            else if (wert == 94 || wert == 1994)
                ordnung += 'y';
            else
                ordnung += '?';
            i = j;
        }
        // Anything else, such as a date with a month name, which yields only "dy", falls back to
        // "dmy".
        if (ordnung == "dmy" || ordnung == "mdy" || ordnung == "ymd")
            f.format = ordnung;
        else
            f.format = "dmy";
    }
    if (f.trenner.empty()) f.trenner = ".";
    return f;
}

// Factors above 2 give "kcal"; others give "kJ" padded to the four characters of "kcal".
std::string EnergieEinheitText(float energieFaktor) { return energieFaktor > 2 ? "kcal" : "kJ  "; }

bool LiesAktivitaetText(const std::string& text, std::string& name, int& rate) {
    size_t auf = text.find('[');
    // A text with no '[' is an empty row: success with no name and rate 0.
    if (auf == std::string::npos) {
        name.clear();
        rate = 0;
        return true;
    }
    size_t zu = text.find(']', auf + 1);
    // Without ']' the number runs to the end of the text; only spaces around it are removed.
    std::string zahl = Trimme(text.substr(auf + 1, zu == std::string::npos ? std::string::npos : zu - auf - 1));
    int wert = 0;
    auto [p, ec] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    // Any text other than one whole number fails and leaves name and rate as they were; a leading
    // '-' is read by from_chars.
    if (zahl.empty() || ec != std::errc() || p != zahl.data() + zahl.size()) return false;
    // The name is the whole text, bracket included: "[ 5] Walking" gives that name and rate 5.
    name = text;
    rate = wert;
    return true;
}

void InitAktivitaeten() {
    // Rows 1 to 9 come from texts 573 to 581; minutes are cleared even in the row where reading
    // stops.
    for (int i = 1; i <= 9; ++i) {
        energie_typ& a = Personendaten.Aktivitaeten[i];
        a.minuten = 0;
        std::string name;
        int rate = 0;
        // An unreadable rate stops here; the rows below keep what they held.
        if (!LiesAktivitaetText(Text(572 + i), name, rate)) break;
        a.name = name;
        a.rate = rate;
    }
    // Rows 1 and 2 together take 1440 minutes, the minutes of one day.
    Personendaten.Aktivitaeten[1].minuten = 420;
    Personendaten.Aktivitaeten[2].minuten = 1020;
    Personendaten.PalProzent = 100;
}

// The child record of a new plan: measured today, born four years ago, 102 cm, 16 kg, a girl.
void StandardKind() {
    QDate heute = QDate::currentDate();
    AnthroDaten.messTag = static_cast<uint16_t>(heute.day());
    AnthroDaten.messMonat = static_cast<uint16_t>(heute.month());
    AnthroDaten.messJahr = static_cast<uint16_t>(heute.year());
    AnthroDaten.gebTag = AnthroDaten.messTag;
    AnthroDaten.gebMonat = AnthroDaten.messMonat;
    AnthroDaten.gebJahr = static_cast<uint16_t>(heute.year() - 4);
    // By the comment above, length is held in thousandths of a centimetre and weight in grams.
    AnthroDaten.laenge = 102000;
    AnthroDaten.gewicht = 16000;
    AnthroDaten.geschlecht = 'w';
}

void StandardPerson() {
    person_typ& p = Personendaten;
    p.Groesse = 170;
    p.Gewicht = 65;
    p.Koerperfett = 0;
    p.Taille = 0;
    p.Huefte = 0;
    // Derived from the height just set: 170 - 100 = 70.
    Wunschgewicht = p.Groesse - 100;
    p.Alter = 37;
    p.Geschlecht = "w";
    for (int i = 1; i <= 9; ++i) p.Aktivitaeten[i].minuten = 0;
    p.Aktivitaeten[1].minuten = 420;
    p.Aktivitaeten[2].minuten = 1020;
    // Reads the activity rows again from the texts and sets rows 1 and 2 to 420 and 1020 minutes,
    // so the description file must be loaded before any call.
    InitAktivitaeten();
    p.PersonName.clear();
    p.Tage = 1;
    p.Empfehlungsgruppe = 1;
    Anzeigemodus = "GA";
    AllesNeuBerechnen = "ja";
    DateiZumOeffnen.clear();
    GewaehltesLebensmittel = 0;
    AngezeigteEnergie = 1;
    GewaehlteMenge = 0;
    NeueUeberschrift.clear();
    StandardEnergiefaktoren();  // 17, 37, 17, 29 kJ per gram; 12.5 g per bread unit
    // Registered resets run after the energy factors and before the child record.
    for (auto f : personResets()) f();  // the nutrient selection back to its first list, ...
    StandardKind();
    SurveyDatei.clear();
    Einstellungen.ausgabeOption = ' ';
    Einstellungen.klientenSeite.clear();
}

void SetzeArgumente(const std::vector<std::string>& argumente, const std::string& startordner) {
    DateiZumOeffnen.clear();
    Startmodus.clear();
    // An empty first argument is ignored. A relative path is resolved against the folder the
    // program was started from, because Programmstart has already changed the current folder to
    // the program folder.
    if (!argumente.empty() && !argumente[0].empty()) {
        std::filesystem::path p(argumente[0]);
        if (p.is_relative()) p = std::filesystem::path(startordner) / p;
        // lexically_normal removes "." and ".." parts without looking at the disk.
        DateiZumOeffnen = p.lexically_normal().string();
    }
    if (argumente.size() > 1) Startmodus = argumente[1];
}

void StarteSprachdatei() {
    try {
        // Any Fehler from loading becomes a StartAbbruch whose message puts the loader's own text
        // below the fixed opening.
        LadeSprachdatei();
    } catch (const Fehler& e) {
        throw StartAbbruch(std::string("Kestrum cannot start: the description file \"sprache.dat\" "
                                       "is missing or damaged.\n\n") + e.what());
    }
    // A file cut short still starts the program, with blank captions where texts are missing.
    if (!SprachdateiWarnung.empty()) ZeigeFehler(SprachdateiWarnung);
}

void Programmstart(const std::vector<std::string>& argumente, const std::string& startordner) {
    namespace fs = std::filesystem;
    // 1. The program folder is the current folder: data files are opened by name.
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be entered is passed over
    // silently.
    fs::current_path(Programmordner, ec);
    SetzeHilfeOrdner(Programmordner + "help/");
    // Temporary files of a save that was killed mid-write (the old files are untouched).
    EntferneTempReste(Programmordner);

    // 2., 3. Locale facts.
    Dezimalzeichen = SystemDezimalzeichen();
    Datumsform d = BestimmeDatumsform(SystemKurzdatum3August1994());
    SystemDatumsformat = d.format;
    SystemDatumstrenner = d.trenner;

    // 4.
    bool blsDa = DateiExistiert(Programmordner + "bls.dat");

    // 5. - 7. Settings (defaults when missing or damaged), list 1 becomes the selection.
    try {
        LadeEinstellungen();
    } catch (const EinAusgabeFehler& e) {
        // A program folder that cannot be written: the defaults stay in memory for this run.
        ZeigeFehler(e.what());
        Einstellungen.auswahl = Einstellungen.liste[1];
    }
    // Each listed plan's own folder is cleaned of temporary leftovers as well; empty entries are
    // skipped.
    for (const std::string& plan : Einstellungen.planDateien)
        if (!plan.empty()) EntferneTempReste(fs::path(plan).parent_path().string());

    // 8.
    if (blsDa) {
        LadeBls(Programmordner + "bls.dat");
        SetzeBildmarken(Bilddateien(Programmordner + "bilder"));
        // Ends the program after its message when no recommendation file can be read.
        const std::string genannt = Einstellungen.empfehlungsDatei;
        LadeEmpfehlungenBeimStart();
        // Every per-cent figure now compares with another table: the user must know.
        if (Einstellungen.empfehlungsDatei != genannt)
            ZeigeMeldung(Ersetze(TextOder(255, "The recommendation file \"%1\" named in the settings cannot be "
                                               "opened. The delivered file \"%2\" is used instead, so the per-cent "
                                               "figures compare with its values. Another file can be chosen in the "
                                               "recommendation editor."),
                                 {genannt, Einstellungen.empfehlungsDatei}));
        if (Hilfszahl3 == 0)
            ZeigeFehler(Ersetze(TextOder(1133, "The recommendation file \"%1\" holds no person groups, so no reference "
                                               "values can be shown. Choose another file in the recommendation editor "
                                               "or install the program's data again."),
                                {Einstellungen.empfehlungsDatei}));
        // The report is passed on whenever the conversion returns normally.
        try {
            Lesebericht bericht;
            RezepteUmstellen(&bericht);
            ZeigeLesebericht(bericht);
        } catch (const Fehler& e) {
            // The old recipe file stays as it was; the program can work without converting it.
            ZeigeFehler(e.what());
        }
    }

    // 9. Growth reference table, when present.
    if (const WhoLadeergebnis who = LadeWhoTabelle(Programmordner + WhoDateiname);
        who == WhoLadeergebnis::FalscheGroesse || who == WhoLadeergebnis::Unplausibel)
        ZeigeLesebericht(WhoLesebericht(),
                         Text(1196).empty() ? std::string("The growth reference table is damaged.") : Text(1196));

    // 10. - 12.
    GruppennamenGeaendert = 'y';
    // Overwrites the unit of nutrient 1 read from the description file with the one matching the
    // energy factor from the settings, so it must follow LadeEinstellungen.
    NaehrstoffTabelle[1].einheit = EnergieEinheitText(Einstellungen.energieFaktor);
    InitAktivitaeten();
    // StandardPerson clears DateiZumOeffnen, so the arguments are set after it; setting them
    // earlier would lose the file named on the command line.
    StandardPerson();

    // 13.
    SetzeArgumente(argumente, startordner);
}

}  // namespace kestrum
