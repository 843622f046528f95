/*
 * Checks, defaults and converts the survey options between three forms: the page's texts, the
 * settings record and the 16-line options section of a survey file. Each kind of number has one
 * rule, and each rule returns nothing when it refuses the text. PruefeOptionen applies these rules
 * in a fixed order, puts each refused text back to its default and collects one message per
 * refusal. The file section is written by OptionenZeilen and read back by LiesOptionenZeilen,
 * which ends in PruefeOptionen. OptionenInEinstellungen falls back to a default itself for any
 * value that is still refused.
 */
#include "survey/SurveyOptionen.h"
#include "core/Hilfen.h"

namespace kestrum {

namespace {

// Default bounds in months, indexed like altersgruppen: the lower and upper bound of each of the
// five groups in turn.
const int StandardAltersgruppen[10] = {6, 17, 18, 29, 30, 41, 42, 53, 54, 59};

std::string ZText(float z) { return ZahlToStr(z, 3, 1); }
std::string AlterText(float a) { return ZahlToStr(a, 4, 2); }

// The value as the user reads it: a default is kept padded (" 3.0"), the message shows "3.0".
std::string Zitat(const std::string& t) { return "\"" + OhneEndLeer(OhneAnfLeer(t)) + "\""; }
// A default as its field then shows it: "3,0" on a system that writes decimals with a comma.
std::string Vorgabe(const std::string& t) { return OhneEndLeer(OhneAnfLeer(t)); }

}  // namespace

// The first and last non-blank positions must coincide, so exactly one character with only blanks
// around it counts: " y " is oedema, "yy" is not. Only lowercase 'y' matches here.
bool IstOedem(const std::string& edema, Oedemcodierung c) {
    const size_t a = edema.find_first_not_of(' ');
    if (a == std::string::npos) return false;
    const size_t e = edema.find_last_not_of(' ');
    if (e != a) return false;
    const char z = edema[a];
    return z == 'y' || (c == Oedemcodierung::Grade && z >= '1' && z <= '3');
}

// An all-blank cell is defined here, although IstOedem reads it as no oedema. Under the graded
// coding "0" is defined but is not oedema.
bool OedemDefiniert(const std::string& edema, Oedemcodierung c) {
    const size_t a = edema.find_first_not_of(' ');
    if (a == std::string::npos) return true;
    if (edema.find_last_not_of(' ') != a) return false;
    const char z = edema[a];
    return z == 'y' || z == 'n' || z == 'Y' || z == 'N' || (c == Oedemcodierung::Grade && z >= '0' && z <= '3');
}

// Refuses the Ungueltig marker and anything outside the open interval (-10, 10); because the
// comparison is negated, NaN is refused too.
std::optional<float> GueltigeZGrenze(const std::string& text) {
    const float z = StrToZahl(text);
    if (z == Ungueltig || !(z > -ZGrenzeBetrag && z < ZGrenzeBetrag)) return std::nullopt;
    return z;
}

std::optional<float> GueltigesAlterVon(const std::string& text) {
    const float a = StrToZahl(text);
    if (a == Ungueltig || !(a > -10.0f && a < AlterHoechstens)) return std::nullopt;
    return a;
}

// Example: with alterVon 6, "6.01" through "72" pass, while "6" is refused.
std::optional<float> GueltigesAlterBis(const std::string& text, float alterVon) {
    const float a = StrToZahl(text);
    if (a == Ungueltig || !(a > alterVon && a <= AlterHoechstens)) return std::nullopt;
    return a;
}

std::optional<int> GueltigeGanzzahl(const std::string& text) {
    // Two different defaults tell an invalid text from a valid one.
    const int a = StrToIntVorgabe(text, 1), b = StrToIntVorgabe(text, 2);
    // For "12" both calls give 12; for a text that is no number they give 1 and 2, so it is
    // refused.
    if (a != b) return std::nullopt;
    return a;
}

std::optional<int> GueltigeKleidung(const std::string& text) {
    // A text that is empty once its leading blanks are removed counts as 0 grams before the
    // whole-number rule is asked.
    if (OhneAnfLeer(text).empty()) return 0;
    return GueltigeGanzzahl(text);
}

// For k = 0..3 this sets index 2k+1 to the value at 2k+2 minus one; with the defaults, index 3
// becomes 30 - 1 = 29. Index 9 keeps its typed value. PruefeOptionen calls this only after the
// lower bounds have been checked.
void AltersgruppenNachfuehren(SurveyOptionen& o) {
    for (int k = 0; k < 4; ++k)
        o.altersgruppen[static_cast<size_t>(2 * k + 1)] =
            std::to_string(StrToInt0(o.altersgruppen[static_cast<size_t>(2 * k + 2)]) - 1);
}

// The z bounds are checked one at a time first, so both dereferences in the range check below
// always hold a value.
std::vector<std::string> PruefeOptionen(SurveyOptionen& o) {
    std::vector<std::string> meldungen;
    if (!GueltigeZGrenze(o.zMin)) {
        meldungen.push_back("The lower z-score bound " + Zitat(o.zMin) + " is not a number between -10 and 10; " +
                            Vorgabe(ZText(-3)) + " is used.");
        o.zMin = ZText(-3);
    }
    if (!GueltigeZGrenze(o.zMax)) {
        meldungen.push_back("The upper z-score bound " + Zitat(o.zMax) + " is not a number between -10 and 10; " +
                            Vorgabe(ZText(3)) + " is used.");
        o.zMax = ZText(3);
    }
    // A range that holds nothing would exclude every z-score and flag every child.
    if (*GueltigeZGrenze(o.zMin) >= *GueltigeZGrenze(o.zMax)) {
        meldungen.push_back("The lower z-score bound " + Zitat(o.zMin) + " is not below the upper z-score bound " +
                            Zitat(o.zMax) + "; " + Vorgabe(ZText(-3)) + " and " + Vorgabe(ZText(3)) + " are used.");
        o.zMin = ZText(-3);
        o.zMax = ZText(3);
    }
    // Groups 1 to 4 take their upper bounds from the next lower bound; the typed ones are checked.
    static const int getippt[] = {0, 2, 4, 6, 8, 9};
    // The typed bounds are checked here. Indices 1, 3, 5 and 7 are recomputed by the next call, so
    // a value typed there is overwritten without a message.
    for (int i : getippt) {
        auto& t = o.altersgruppen[static_cast<size_t>(i)];
        if (!GueltigeGanzzahl(t)) {
            meldungen.push_back("The age group bound " + Zitat(t) + " is not a whole number of months; " +
                                std::to_string(StandardAltersgruppen[i]) + " is used.");
            t = std::to_string(StandardAltersgruppen[i]);
        }
    }
    AltersgruppenNachfuehren(o);
    if (!GueltigeKleidung(o.kleidung)) {
        meldungen.push_back("The clothes weight " + Zitat(o.kleidung) + " is not a whole number of grams; 0 is used.");
        o.kleidung = "0";
    }
    auto von = GueltigesAlterVon(o.alterVon);
    if (!von) {
        meldungen.push_back("The lowest age " + Zitat(o.alterVon) + " is not a number of months below 72; " +
                            Vorgabe(AlterText(6)) + " is used.");
        o.alterVon = AlterText(6);
        // alterBis is then checked against the default lowest age, not against the refused text.
        von = 6.0f;
    }
    if (!GueltigesAlterBis(o.alterBis, *von)) {
        // Example: alterVon "65" with a refused alterBis gives 72; alterVon "6" gives 59.99.
        const float vorgabe = *von < 59.99f ? 59.99f : AlterHoechstens;
        meldungen.push_back("The highest age " + Zitat(o.alterBis) +
                            " is not a number of months above the lowest age and at most 72; " +
                            Vorgabe(AlterText(vorgabe)) + " is used.");
        o.alterBis = AlterText(vorgabe);
    }
    // Any other exclusion mode becomes 'n' without a message.
    if (o.ausschluss != 'v' && o.ausschluss != 'p' && o.ausschluss != 'n') o.ausschluss = 'n';
    return meldungen;
}

// The texts are taken index by index as they stand; the upper bounds are not recomputed here.
std::array<int, 10> Altersgrenzen(const SurveyOptionen& o) {
    std::array<int, 10> a{};
    for (size_t i = 0; i < 10; ++i) a[i] = GueltigeGanzzahl(o.altersgruppen[i]).value_or(StandardAltersgruppen[i]);
    return a;
}

// The struct's initializers are kept, but the four number texts are rewritten through ZText and
// AlterText, in the same form OptionenAusEinstellungen produces.
SurveyOptionen StandardOptionen() {
    SurveyOptionen o;
    o.zMin = ZText(-3);
    o.zMax = ZText(3);
    o.alterVon = AlterText(6);
    o.alterBis = AlterText(59.99f);
    return o;
}

// A switch is on only when the record holds exactly 1. Age entry is "with months" for any value
// but 'b', and oedema correction is on for anything but 'n'. The record's age groups are read from
// its indices 1 to 10.
SurveyOptionen OptionenAusEinstellungen(const einstellung_typ& e) {
    SurveyOptionen o;
    o.autoId = e.autoId == 1;
    o.autoHH = e.autoHH == 1;
    o.autoCluster = e.autoCluster == 1;
    o.autoTeam = e.autoTeam == 1;
    o.autoDatum = e.autoDatum == 1;
    o.oedemJaNein = e.oedemCodierung == 'y';
    o.mitMonaten = e.altersEingabe != 'b';
    for (int i = 0; i < 10; ++i) o.altersgruppen[static_cast<size_t>(i)] = std::to_string(e.altersgruppen[i + 1]);
    o.oedemKorrektur = e.oedemKorrektur != 'n';
    o.kleidung = std::to_string(e.kleidungGramm);
    o.zMin = ZText(e.zMin);
    o.zMax = ZText(e.zMax);
    o.pullDown = e.pullDownEditoren == 1;
    if (e.ausschlussModus == 'v' || e.ausschlussModus == 'p' || e.ausschlussModus == 'n') o.ausschluss = e.ausschlussModus;
    o.altersBeschraenkung = e.altersBeschraenkung == 1;
    o.alterVon = AlterText(e.alterVon);
    o.alterBis = AlterText(e.alterBis);
    return o;
}

void OptionenInEinstellungen(const SurveyOptionen& o, einstellung_typ& e) {
    e.autoId = o.autoId ? 1 : 0;
    e.autoHH = o.autoHH ? 1 : 0;
    e.autoCluster = o.autoCluster ? 1 : 0;
    e.autoTeam = o.autoTeam ? 1 : 0;
    e.autoDatum = o.autoDatum ? 1 : 0;
    // A blank stands for the graded coding; since the reader takes anything but 'y' as graded, the
    // value survives the round trip.
    e.oedemCodierung = o.oedemJaNein ? 'y' : ' ';
    e.altersEingabe = o.mitMonaten ? ' ' : 'b';
    for (int i = 0; i < 10; ++i)
        e.altersgruppen[i + 1] = GueltigeGanzzahl(o.altersgruppen[static_cast<size_t>(i)]).value_or(StandardAltersgruppen[i]);
    e.oedemKorrektur = o.oedemKorrektur ? 'y' : 'n';
    e.kleidungGramm = GueltigeKleidung(o.kleidung).value_or(0);
    e.zMin = GueltigeZGrenze(o.zMin).value_or(-3.0f);
    e.zMax = GueltigeZGrenze(o.zMax).value_or(3.0f);
    e.pullDownEditoren = o.pullDown ? 1 : 0;
    // Written unchecked; PruefeOptionen has already limited it to 'v', 'p' or 'n'.
    e.ausschlussModus = o.ausschluss;
    e.altersBeschraenkung = o.altersBeschraenkung ? 1 : 0;
    e.alterVon = GueltigesAlterVon(o.alterVon).value_or(6.0f);
    // Checked against the stored lowest age, which has already fallen back to its default if it
    // was refused.
    e.alterBis = GueltigesAlterBis(o.alterBis, e.alterVon).value_or(59.99f);
}

// The upper bounds of groups 1 to 4 are not written, because the reader derives them.
// LiesOptionenZeilen expects exactly this order.
std::vector<std::string> OptionenZeilen(const SurveyOptionen& o) {
    auto jn = [](bool b) { return std::string(b ? "yes" : "no"); };
    const auto& g = o.altersgruppen;
    return {jn(o.autoId),    jn(o.autoHH),    jn(o.autoCluster), jn(o.autoTeam), jn(o.autoDatum),
            o.mitMonaten ? "months" : "birthdate", o.oedemJaNein ? "y/n" : "0,1,2,3",
            o.zMin,          o.zMax,          g[0],              g[9],           o.kleidung,
            g[2],            g[4],            g[6],              g[8]};
}

std::vector<std::string> LiesOptionenZeilen(const std::vector<std::string>& zeilen, SurveyOptionen& o) {
    // Line numbers start at 1. A line beyond the section gives an empty string, so its number
    // falls back to its default with a message.
    auto zeile = [&](size_t n) -> const std::string& {
        static const std::string leer;
        return n <= zeilen.size() ? zeilen[n - 1] : leer;
    };
    // A switch is on when "yes" appears anywhere in its line; any other text, an empty line
    // included, reads as off.
    auto ja = [&](size_t n) { return zeile(n).find("yes") != std::string::npos; };
    o.autoId = ja(1);
    o.autoHH = ja(2);
    o.autoCluster = ja(3);
    o.autoTeam = ja(4);
    o.autoDatum = ja(5);
    o.mitMonaten = zeile(6).find("months") != std::string::npos;
    o.oedemJaNein = zeile(7).find("y/n") != std::string::npos;
    // The z bounds as this system writes decimals, as the page shows them and its messages quote
    // them: the file may come from a system with the other mark.
    o.zMin = ZuDezimalZeichen(zeile(8));
    o.zMax = ZuDezimalZeichen(zeile(9));
    o.altersgruppen[0] = zeile(10);
    o.altersgruppen[9] = zeile(11);
    o.kleidung = zeile(12);
    o.altersgruppen[2] = zeile(13);
    o.altersgruppen[4] = zeile(14);
    o.altersgruppen[6] = zeile(15);
    o.altersgruppen[8] = zeile(16);
    // The file holds no age restriction; its bounds are the page's own and stay valid.
    std::vector<std::string> meldungen = PruefeOptionen(o);
    for (auto& m : meldungen) m = "Options of the survey file: " + m;
    return meldungen;
}

}  // namespace kestrum
