// The damage sweep's row for the plan file: a small plan of ten rows (a heading, foods, a portion
// text, and an empty row) with lines A, B and C, read as the plan window reads
// it and saved as its Save does (asking before it writes less).
#include "tests/Schadensprobe.h"

#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Start.h"
#include "plan/Plandatei.h"
#include "platform/Datei.h"

namespace kestrum::test::schaden {
namespace {

struct Lm {
    const char* code;
    const char* name;
    float energie;
};
constexpr Lm kTabelle[] = {
    {"B100001", "Apple, raw", 218}, {"C200001", "Bread, wholemeal", 1000}, {"G300001", "Milk, whole", 270},
    {"S400001", "Salt, iodised", 0}, {"X500001", "Soup, vegetable", 150},
};

void Tabelle(const Testordner&) {
    int i = 0;
    for (const Lm& l : kTabelle) {
        lebensmittel_typ& f = LebensmittelTabelle[++i];
        f = lebensmittel_typ{};
        f.code = l.code;
        f.name = l.name;
        f.wert.fuellen(Fehlwert);
        f.wert[1] = l.energie;
    }
    LebensmittelAnzahl = i;
}

std::string Plan() {
    person_typ p;
    p.Tage = 2;
    p.Empfehlungsgruppe = 1;
    p.Groesse = 168;
    p.Gewicht = 61;
    p.Alter = 44;
    p.Geschlecht = "w";
    p.Aktivitaeten[1] = {"Walking", 12, 45};
    p.Aktivitaeten[2] = {"Cycling", 20, 30};
    p.PalProzent = 140;
    p.PersonName = "Ann Lee";
    p.Koerperfett = 28;
    p.Taille = 82;
    p.Huefte = 99;
    AnthroFelder a;
    a.geburtTag = 3;
    a.geburtMonat = 5;
    a.geburtJahr = 2019;
    a.messTag = 1;
    a.messMonat = 9;
    a.messJahr = 2024;
    a.laenge = 104500;
    a.gewicht = 17200;
    a.geschlecht = "w";
    a.alterTage = 1948;
    const std::vector<std::string> z{
        "\t\tBreakfast",
        "150\tB100001\tApple, raw\t1 large",
        "60\tC200001\tBread, wholemeal\t2 slices",
        "250\tG300001\tMilk, whole\t1 glass",
        "\t\t",
        "\t\tLunch, caf\xE9",
        "300\tX500001\tSoup, vegetable\t1 bowl",
        "80\tB100001\tApple, raw\t",
        "2\tS400001\tSalt, iodised\t1 pinch",
        "12,5\tC200001\tBread, wholemeal\t",
        PersonZeile(p),
        AnthroZeile(a),
        "Week plan, cr\xE8me free",
    };
    return VerbindeZeilen(z);
}

// The plan window's Open (LiesPlan, the child data adopted or the new-plan child's) and Save
// (the question before writing less over the file read, then SchreibePlan).
Ergebnis LiesUndSpeichere(const Testordner& o) {
    Ergebnis e;
    const std::string pfad = o.Datei("plan.epl");
    Planinhalt g;
    LiesPlan(pfad, g);
    e.bericht = g.bericht;
    if (g.mitAnthro) UebernehmeAnthro(g.anthro);
    else StandardKind();
    if (!DarfWenigerSchreiben(g.bericht, "plan.epl")) {
        e.gespeichert = false;
        return e;
    }
    SchreibePlan(pfad, g.plan, g.person, AnthroZeilenFelder());
    return e;
}

const Registrierung r({
    .name = "plan file",
    .datei = "plan.epl",
    .vorlage = Plan,
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "heading"),     ZeileNr(b, 2, "first food"),
                                       Bei(b, "2 slices", "portion text"), Mitte(b),
                                       Bei(b, "\r\na ", "before line A"), ZeileNr(b, 11, "line A"),
                                       Bei(b, "#", "person section mark"), ZeileNr(b, 12, "line B"),
                                       LetzteZeile(b)};
        },
    .vorbereiten = Tabelle,
    .lesenUndSpeichern = LiesUndSpeichere,
    .saetze = Zeilen,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
