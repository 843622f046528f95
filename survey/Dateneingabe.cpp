/*
 * Implements the typing rules of the survey grid on the table and its options alone. FilterTaste
 * decides per keystroke what enters a cell, and ZelleGetippt marks the corrections that the edit
 * calls for. EnterOderTab then runs those marked corrections and the date completion as their
 * cells are left, and chooses the next cell, growing the table or creating a row through NeueZeile
 * when the row is finished. The correction bits kept per row in the table are the shared state, so
 * each correction runs once per edit.
 */
#include "survey/Dateneingabe.h"
#include "core/Hilfen.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>

namespace kestrum {

namespace {

bool Ziffer(char c) { return c >= '0' && c <= '9'; }
char Klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// A strict whole number as the auto-fill needs it; blanks around it are allowed.
std::optional<int> Ganzzahl(const std::string& text) {
    // Reading the text with two different fallbacks separates a real number from a failed reading.
    // "12" reads 12 both times, while a text StrToIntVorgabe cannot read gives 1 and 2 and is
    // refused.
    const int a = StrToIntVorgabe(text, 1), b = StrToIntVorgabe(text, 2);
    // A blank text is refused even though both readings agree.
    if (a != b || Getrimmt(text).empty()) return std::nullopt;
    return a;
}

}  // namespace

Tastenfilter FilterTaste(int spalte, char taste, char dezimalzeichen, char datumstrenner, bool oedemJaNein) {
    Tastenfilter f;
    f.taste = taste;
    switch (spalte) {
    case spalte::CLUSTER:
        f.trimmen = true;
        if (!Ziffer(taste)) f = {' ', 800, true};
        break;
    case spalte::SEX:
        f.trimmen = true;
        f.taste = Klein(taste);
        if (f.taste == '1') f.taste = 'm';
        else if (f.taste == '2') f.taste = 'f';
        if (f.taste != 'm' && f.taste != 'f') f = {' ', 801, true};
        break;
    case spalte::EDEMA:
        f.trimmen = true;
        f.taste = Klein(taste);
        // Example: with oedemJaNein false a typed '2' passes as a grade; with it true the same '2'
        // becomes a blank with message 802.
        if (f.taste != 'n' && f.taste != 'y' && (oedemJaNein || f.taste < '0' || f.taste > '3'))
            f = {' ', 802, true};
        break;
    case spalte::MONTHS:
    case spalte::WEIGHT:
    case spalte::HEIGHT:
    case spalte::MUAC:
        if (taste == '.' || taste == ',') f.taste = dezimalzeichen;
        else if (!Ziffer(taste)) f = {' ', 1102, false};
        break;
    case spalte::SURVDATE:
    case spalte::BIRTHDAT:
        // Control characters, blanks and digits are left as typed.
        if (static_cast<unsigned char>(taste) > 32 && !Ziffer(taste)) f.taste = datumstrenner;
        break;
    default:
        break;
    }
    return f;
}

void ZelleGetippt(SurveyTabelle& t, int c, int r) {
    t.Bearbeitet(r);
    // A new weight also queues the oedema correction, because OedemKorrigiert works from the
    // weight cell.
    if (c == spalte::WEIGHT) t.MarkiereKorrektur(r, korrektur::Gewicht | korrektur::Oedem);
    else if (c == spalte::HEIGHT) t.MarkiereKorrektur(r, korrektur::Groesse);
    else if (c == spalte::EDEMA) t.MarkiereKorrektur(r, korrektur::Oedem);
    else if (c == spalte::SURVDATE) t.MarkiereKorrektur(r, korrektur::Erhebungsdatum);
    else if (c == spalte::BIRTHDAT) t.MarkiereKorrektur(r, korrektur::Geburtsdatum);
}

bool DatenVervollstaendigen(SurveyTabelle& t, int r, int offeneSpalte) {
    if (r < 1 || r >= t.Zeilen()) return false;
    bool geaendert = false;
    // The bit is cleared before the text is rewritten, so each date is completed at most once per
    // edit, even when GetipptesDatum leaves it as it was.
    for (auto [c, bit] : {std::pair{spalte::SURVDATE, korrektur::Erhebungsdatum}, {spalte::BIRTHDAT, korrektur::Geburtsdatum}}) {
        if (c == offeneSpalte || !(t.OffeneKorrekturen(r) & bit)) continue;
        t.ErledigeKorrektur(r, bit);
        const std::string neu = GetipptesDatum(c, t.Zelle(c, r));
        if (neu == t.Zelle(c, r)) continue;
        t.Setze(c, r, neu);
        geaendert = true;
    }
    return geaendert;
}

Weiterschritt EnterOderTab(Survey& s, int ankunft, int r, const std::function<bool(const std::string&)>& frageOedem) {
    SurveyTabelle& t = s.daten;
    const SurveyOptionen& o = s.optionen;
    Weiterschritt w;
    w.verlasseneZeile = r;
    // The cell left may hold a date typed as digits: completed before the row goes on (a new row
    // copies SURVDATE).
    w.geaendert = DatenVervollstaendigen(t, r, -1);
    int c = ankunft;
    // Only one of the two age columns is visited: with months the cursor goes past BIRTHDAT to
    // MONTHS, otherwise past MONTHS to WEIGHT.
    if (c == spalte::BIRTHDAT && o.mitMonaten) c = spalte::MONTHS;
    else if (c == spalte::MONTHS && !o.mitMonaten) c = spalte::WEIGHT;

    // Arriving at HEIGHT counts as leaving WEIGHT, so the clothing correction runs here.
    if (c == spalte::HEIGHT) {
        if (t.OffeneKorrekturen(r) & korrektur::Gewicht) {
            const std::string neu = GewichtKorrigiert(t.Zelle(spalte::WEIGHT, r), o.kleidung);
            // The flag is or-ed so that a change made earlier by the date completion is not lost.
            w.geaendert = w.geaendert || neu != t.Zelle(spalte::WEIGHT, r);
            t.Setze(spalte::WEIGHT, r, neu);
            t.ErledigeKorrektur(r, korrektur::Gewicht);
        }
    } else if (c == spalte::EDEMA) {
        if (t.OffeneKorrekturen(r) & korrektur::Groesse) {
            const std::string neu = GroesseKorrigiert(t.Zelle(spalte::HEIGHT, r));
            w.geaendert = w.geaendert || neu != t.Zelle(spalte::HEIGHT, r);
            t.Setze(spalte::HEIGHT, r, neu);
            t.ErledigeKorrektur(r, korrektur::Groesse);
        }
    } else if (c == spalte::MUAC) {
        if (t.OffeneKorrekturen(r) & korrektur::Oedem) {
            // The bit is cleared before the question is asked, so an answer of no is not asked
            // again on the next pass.
            t.ErledigeKorrektur(r, korrektur::Oedem);
            auto neu = OedemKorrigiert(t.Zelle(spalte::WEIGHT, r), t.Zelle(spalte::EDEMA, r), o.oedemKorrektur);
            if (neu && frageOedem && frageOedem(*neu)) {
                t.Setze(spalte::WEIGHT, r, *neu);
                w.geaendert = true;
            }
        }
    } else if (c == spalte::WAZ) {
        c = spalte::ErsteZusatz;
    }

    int zeile = r;
    // Past the last column, or at an unnamed column, the row is finished. The cursor moves to the
    // next row when that row has a SURVDATE, otherwise to a newly created auto-filled row.
    if (!(c < t.Spalten() - 1 && !t.Name(c).empty())) {
        if (!t.Zelle(spalte::SURVDATE, r + 1).empty()) {
            zeile = r + 1;
        } else {
            NeueZeileErgebnis n = NeueZeile(t, o);
            zeile = n.zeile;
            w.neueZeile = w.geaendert = true;
            w.fehler = n.fehler;
        }
        c = 1;
    }
    if (c == 1) {
        const int k = t.ErsteZeileOhne({spalte::SURVDATE});
        // Keeps at least 20 rows beyond the first row without SURVDATE. Example: with k = 50 and
        // 60 rows, the table grows to 70 rows.
        if (t.Zeilen() - k < 20) {
            t.SetzeZeilen(k + 20);
            t.Nummerieren();
        }
        // The jump to the first empty cell, scanning columns 1 to the last named one, happens only
        // when the row below has no SURVDATE.
        if (t.Zelle(spalte::SURVDATE, zeile + 1).empty()) {
            const int letzte = std::max(1, t.LetzteBenannteSpalte());
            for (int k2 = 1; k2 <= letzte; ++k2) {
                if (t.Zelle(k2, zeile).empty()) {
                    c = k2;
                    break;
                }
            }
        }
    }
    // SEX is trimmed in both the row that was left and the row arrived at; each index is
    // range-checked first.
    for (int z : {r, zeile}) {
        if (z < 1 || z >= t.Zeilen()) continue;
        const std::string sex = Getrimmt(t.Zelle(spalte::SEX, z));
        w.geaendert = w.geaendert || sex != t.Zelle(spalte::SEX, z);
        t.Setze(spalte::SEX, z, sex);
    }
    w.spalte = c;
    w.zeile = zeile;
    return w;
}

NeueZeileErgebnis NeueZeile(SurveyTabelle& t, const SurveyOptionen& o) {
    NeueZeileErgebnis e;
    // The new row is the first row with both ID and SEX empty, which need not be the end of the
    // table; the table still grows by one row.
    const int r = t.ErsteZeileOhne({spalte::ID, spalte::SEX});
    t.SetzeZeilen(t.Zeilen() + 1);
    t.Nummerieren();
    e.zeile = r;
    // Row 1 has no row above to fill from.
    if (r <= 1) return e;
    // Returns false only when the value above is not an integer. A switched-off fill or an empty
    // cell above lets the later fills go on. Example: ID "7" above gives "8".
    auto plusEins = [&](bool an, int c) {
        if (!an) return true;
        const std::string& vorher = t.Zelle(c, r - 1);
        if (vorher.empty()) return true;
        auto n = Ganzzahl(vorher);
        if (!n) {
            e.fehler = "'" + vorher + "' is not a valid integer value";
            return false;
        }
        t.Setze(c, r, std::to_string(*n + 1));
        return true;
    };
    // Only a row that held nothing before is the auto-fill's alone.
    const bool leer = t.ZeileLeer(r);
    // Short-circuit order: a bad ID skips the HH fill as well as the copies of CLUSTER, TEAM and
    // SURVDATE.
    if (plusEins(o.autoId, spalte::ID) && plusEins(o.autoHH, spalte::HH)) {
        if (o.autoCluster) t.Setze(spalte::CLUSTER, r, t.Zelle(spalte::CLUSTER, r - 1));
        if (o.autoTeam) t.Setze(spalte::TEAM, r, t.Zelle(spalte::TEAM, r - 1));
        if (o.autoDatum) t.Setze(spalte::SURVDATE, r, t.Zelle(spalte::SURVDATE, r - 1));
    }
    if (leer && !t.ZeileLeer(r)) t.MarkiereAutomatisch(r);
    return e;
}

void ZeileEinfuegen(SurveyTabelle& t, int r) {
    t.ZeileEinfuegen(r);
    t.Nummerieren();
}

void ZeilenLoeschen(SurveyTabelle& t, int von, int bis) {
    // The bounds may come in either order; 9..5 deletes rows 5 to 9.
    t.ZeilenLoeschen(std::min(von, bis), std::max(von, bis));
    t.Nummerieren();
}

int LetzteDatenzeile(const SurveyTabelle& t) {
    // Example: if that row is 12 the result is 11; if it is row 1 the max keeps the result at 1.
    return std::max(1, t.ErsteZeileOhne({spalte::SURVDATE, spalte::CLUSTER}) - 1);
}

std::optional<int> ZeileMitId(const SurveyTabelle& t, const std::string& id) {
    // The comparison is exact, with no trimming or case folding, so " 5" does not match "5".
    for (int r = 1; r < t.Zeilen(); ++r)
        if (t.Zelle(spalte::ID, r) == id) return r;
    return std::nullopt;
}

std::string SurveyTitel(const Survey& s, const std::string& text807, const std::string& text808,
                        const std::string& textFilter) {
    // Under a filter Save as proposes a file of its own; the caption still names the survey's.
    const std::string name = s.filterAktiv && !s.datei.empty() ? s.datei + " " + textFilter : SpeichernVorschlag(s);
    // The number is the index of the last row with SEX filled, so empty rows before it are counted
    // too.
    return text807 + " " + name + " (" + std::to_string(s.daten.LetzteZeileMit({spalte::SEX})) + " " + text808;
}

}  // namespace kestrum
