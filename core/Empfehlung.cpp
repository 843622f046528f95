/*
 * Reads, converts and writes recommendation files, and keeps the loaded groups in
 * EmpfehlungsTabelle. LiesEmpfehlungsBytes picks the record layout from the byte count and decodes
 * each record. EmpfehlungsBytes turns groups back into current-layout records. LadeEmpfehlungen
 * fills the table and remembers, for that one file name, the bytes the table could not hold;
 * SpeichereEmpfehlungen can append them again. Each load and save raises a counter, so windows
 * working on copies can notice changes.
 */
#include "core/Empfehlung.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"

namespace kestrum {

Feld<empfehlung_typ, 1, MaxEmpfehlungsgruppen> EmpfehlungsTabelle;
empfehlung_typ AktuelleEmpfehlung;
int Hilfszahl3 = 0;

empfehlung_typ empfehlung_typ::Leer() {
    empfehlung_typ e;
    // A negative value is the mark for no recommendation, so every nutrient starts without one.
    e.wert.fuellen(-1.0f);
    return e;
}

empfehlung_typ empfehlung_typ::AusBytes(const unsigned char* daten) {
    BinLeser r(daten, Groesse);
    empfehlung_typ e;
    e.name = r.kurzString(0, KapName);
    // Value k is read from 57 + 4k, so nutrient 1 lies at 61 and nutrient 224 at 953, ending
    // exactly at byte 957.
    for (int k = 1; k <= 224; ++k) e.wert[k] = r.f32(57 + 4 * static_cast<size_t>(k));
    return e;
}

empfehlung_typ empfehlung_typ::AusAltBytes(const unsigned char* daten) {
    BinLeser r(daten, AltGroesse);
    empfehlung_typ e = Leer();
    e.name = r.kurzString(0, KapName);
    // The offsets match the current layout, but only nutrients 1..139 are read (the last at 613,
    // ending at 617). The rest keep -1 from Leer.
    for (int k = 1; k <= AltWerte; ++k) e.wert[k] = r.f32(57 + 4 * static_cast<size_t>(k));
    return e;
}

Bytes empfehlung_typ::ZuBytes() const {
    BinSchreiber w(Groesse);
    w.kurzString(0, KapName, name);
    for (int k = 1; k <= 224; ++k) w.f32(57 + 4 * static_cast<size_t>(k), wert[k]);
    return w.bytes();
}

std::vector<empfehlung_typ> LiesEmpfehlungsBytes(const Bytes& b, bool& alt) {
    size_t rest = 0;
    std::vector<empfehlung_typ> g = LiesEmpfehlungsBytes(b, alt, rest);
    // This overload refuses a file cut inside its last record, which the three-argument form
    // accepts with a nonzero rest.
    if (rest != 0)
        throw EinAusgabeFehler("Not a recommendation file: its size (" + std::to_string(b.size()) +
                               " bytes) fits no record layout.");
    return g;
}

std::vector<empfehlung_typ> LiesEmpfehlungsBytes(const Bytes& b, bool& alt, size_t& rest) {
    const size_t n = b.size();
    const size_t neu = empfehlung_typ::Groesse, altG = empfehlung_typ::AltGroesse;
    // An empty file fits both layouts, skips the check below and is read as an empty
    // current-layout file.
    bool passtNeu = n % neu == 0, passtAlt = n % altG == 0;
    rest = 0;
    if (passtNeu && passtAlt && n > 0) {
        // Both fit only from 617 records on; the second record's name length then decides.
        passtNeu = b[neu] <= empfehlung_typ::KapName;
        passtAlt = !passtNeu;
    }
    // Whole current records and a few bytes more: a file cut inside (or grown after) its last
    // record. Its whole records are read; the caller keeps the rest.
    if (!passtNeu && !passtAlt && n >= 2 * neu && b[0] <= empfehlung_typ::KapName && b[neu] <= empfehlung_typ::KapName) {
        passtNeu = true;
        // Example: 2000 bytes are two whole records (1914 bytes) and a rest of 86. This is taken
        // only when the length bytes at 0 and 957 both fit a name.
        rest = n % neu;
    }
    if (!passtNeu && !passtAlt)
        throw EinAusgabeFehler("Not a recommendation file: its size (" + std::to_string(n) +
                               " bytes) fits no record layout.");
    alt = !passtNeu;
    size_t groesse = alt ? altG : neu;
    std::vector<empfehlung_typ> gruppen;
    gruppen.reserve(n / groesse);
    for (size_t off = 0; off + groesse <= n; off += groesse)
        gruppen.push_back(alt ? empfehlung_typ::AusAltBytes(b.data() + off) : empfehlung_typ::AusBytes(b.data() + off));
    return gruppen;
}

Bytes EmpfehlungsBytes(const std::vector<empfehlung_typ>& gruppen) {
    Bytes b;
    b.reserve(gruppen.size() * empfehlung_typ::Groesse);
    for (const auto& g : gruppen) {
        Bytes r = g.ZuBytes();
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

namespace {
unsigned empfehlungenStand = 0;
// What of the file loaded last the table does not hold: the records beyond the 50 used and an
// incomplete last record, as they stood. The editor writes them back after its groups.
std::string restDatei;
Bytes restBytes;
}

void RestLeeren() {
    restDatei.clear();
    restBytes.clear();
}
ResetRegistrierung restReset(RestLeeren);

const Bytes& EmpfehlungsRest(const std::string& dateiname) {
    static const Bytes leer;
    // The rest belongs only to the file it was loaded from, so saving under another name never
    // appends bytes of a different file.
    return dateiname == restDatei ? restBytes : leer;
}

unsigned EmpfehlungenStand() { return empfehlungenStand; }

std::string LadeEmpfehlungen(const std::string& dateiname) {
    std::string pfad = Programmordner + dateiname;
    // Parsing comes before any global is touched, so a read or layout error leaves the table, the
    // counter and the remembered rest as they were.
    Bytes b = LiesDateiBytes(pfad);
    bool alt = false;
    size_t teil = 0;
    std::vector<empfehlung_typ> gruppen = LiesEmpfehlungsBytes(b, alt, teil);
    // Converted at once, every record of the file, so a second load takes the current layout.
    if (alt) SchreibeDateiSicher(pfad, EmpfehlungsBytes(gruppen));
    EmpfehlungsTabelle.fuellen(empfehlung_typ::Leer());
    int anzahl = static_cast<int>(std::min<size_t>(gruppen.size(), MaxEmpfehlungsgruppen));
    for (int i = 1; i <= anzahl; ++i) EmpfehlungsTabelle[i] = gruppen[static_cast<size_t>(i - 1)];
    Hilfszahl3 = anzahl;
    ++empfehlungenStand;
    restDatei = dateiname;
    restBytes.clear();
    if (gruppen.size() <= static_cast<size_t>(MaxEmpfehlungsgruppen) && teil == 0) return {};
    // Example: 53 whole records and 100 bytes give 50 groups and a rest from byte 47850 on, that
    // is 3 records and the 100 bytes. An older-layout file was just rewritten whole, so it keeps
    // no rest, though the message is still returned.
    const size_t ab = alt ? b.size() : static_cast<size_t>(anzahl) * empfehlung_typ::Groesse;
    if (!alt) restBytes.assign(b.begin() + static_cast<std::ptrdiff_t>(ab), b.end());
    return Ersetze(TextOder(250, "The recommendation file \"%1\" holds %2 whole person groups and %3 bytes more; the "
                                 "program uses the first %4 groups, and saving writes the rest of the file back as it "
                                 "is."),
                   {dateiname, std::to_string(gruppen.size()), std::to_string(teil), std::to_string(anzahl)});
}

void LadeEmpfehlungenBeimStart() {
    try {
        if (const std::string hinweis = LadeEmpfehlungen(Einstellungen.empfehlungsDatei); !hinweis.empty())
            ZeigeMeldung(hinweis);
        return;
    } catch (const EinAusgabeFehler&) {
    }
    // A saved name of a file that is gone must not keep the program from starting for good.
    if (Einstellungen.empfehlungsDatei != StandardEmpfehlungsdatei) {
        try {
            const std::string hinweis = LadeEmpfehlungen(StandardEmpfehlungsdatei);
            // Only the in-memory setting is switched here.
            Einstellungen.empfehlungsDatei = StandardEmpfehlungsdatei;
            if (!hinweis.empty()) ZeigeMeldung(hinweis);
            return;
        } catch (const EinAusgabeFehler&) {
        }
    }
    // A nonzero I/O result makes FatalMeldung end the program.
    Hilfszahl2 = 1;
    FatalMeldung(Text(35), Hilfszahl2);
}

void SpeichereEmpfehlungen(const std::string& dateiname, const std::vector<empfehlung_typ>& gruppen, bool restBehalten) {
    Bytes b = EmpfehlungsBytes(gruppen);
    if (restBehalten) {
        const Bytes& rest = EmpfehlungsRest(dateiname);
        b.insert(b.end(), rest.begin(), rest.end());
    }
    SchreibeDateiSicher(Programmordner + dateiname, b);
    // If the write throws, this line is never reached and the counter stays unchanged.
    ++empfehlungenStand;
}

std::string EmpfehlungsOrgName(const std::string& dateiname) {
    std::string s = dateiname;
    // For example "dge2000.rcd" becomes "dge2000.org"; a name shorter than three characters
    // becomes just "org".
    s.resize(s.size() >= 3 ? s.size() - 3 : 0);
    return s + "org";
}

void StelleEmpfehlungenWiederHer(const std::string& dateiname) {
    // The bytes are copied unchecked; the table is not reloaded and the counter is not raised.
    Bytes b = LiesDateiBytes(Programmordner + EmpfehlungsOrgName(dateiname));
    SchreibeDateiSicher(Programmordner + dateiname, b);
}

bool EmpfehlungsDateinameGueltig(const std::string& dateiname) {
    // Separators, "." and ".." are refused so the name stays inside the program folder. The length
    // limit matches the settings field.
    return !dateiname.empty() && dateiname.size() <= einstellung_typ::KapEmpfehlungsDatei &&
           dateiname.find('/') == std::string::npos && dateiname.find('\\') == std::string::npos &&
           dateiname != "." && dateiname != "..";
}

std::string EmpfehlungswertText(float wert, int dezimalen) {
    // Written as !(wert >= 0) so NaN shows as "-" as well as negatives.
    if (!(wert >= 0)) return "-";
    return OhneAnfLeer(ZahlToStr(wert, 15, dezimalen));
}

int EmpfehlungsDezimalen(int nr) {
    // Energy always gets one decimal. Numbers outside the nutrient range get 0 instead of a table
    // access.
    if (nr == 1) return 1;
    if (nr < 1 || nr > MaxNaehrstoffe) return 0;
    return NaehrstoffTabelle[nr].dezimalen;
}

float LiesEmpfehlungswert(const std::string& text) {
    float f = StrToZahl(text);
    // The parser's Ungueltig mark and negative or NaN values all map to -1, the same none mark
    // Leer uses.
    if (f == Ungueltig || !(f >= 0)) return -1.0f;
    return f;
}

namespace {
Startwerte startwerte(EmpfehlungsTabelle, AktuelleEmpfehlung, Hilfszahl3);
}  // namespace

}  // namespace kestrum
