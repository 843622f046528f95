// The plan grid: key rules, row commands, portion and picture commands, the popup menu and the
// handlers of the analysis box's controls. The grid shows the plan model; every change goes
// to the model first and is then copied into the grid.
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Start.h"
#include "plan/Main.h"
#include "plan/Suche.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace kestrum {

void TMain::FuehrungWeg() {
    if (!fuehrung_) return;
    fuehrung_ = false;
    for (int r = 1; r <= 3; ++r) ZeigeZeile(r);
}

void TMain::ZeigeZeile(int r) {
    const PlanZeile& z = plan_[r];
    const bool ohneInhalt = z.code.empty() && z.name.empty() && z.menge.empty() && z.portion.empty();
    // Whatever reached the plan first was an edit: the guidance gives way to it.
    if (fuehrung_ && !ohneInhalt) FuehrungWeg();
    StringGrid1->SetCell(0, r, std::to_string(r));
    StringGrid1->SetCell(1, r, z.code);
    StringGrid1->SetCell(2, r, fuehrung_ && ohneInhalt && r <= 3 ? Text(427 + r) : z.name);
    StringGrid1->SetCell(3, r, z.menge);
    StringGrid1->SetCell(4, r, z.portion);
    static const std::string leer;
    for (int c = PlanFesteSpalten; c < plan_.Spalten(); ++c) {
        size_t i = static_cast<size_t>(c - PlanFesteSpalten);
        StringGrid1->SetCell(c, r, i < z.werte.size() ? z.werte[i] : leer);
    }
}

void TMain::ZeigePlan() {
    for (int r = 1; r <= PlanZeilen; ++r) ZeigeZeile(r);
}

// --- Keys ---

void TMain::GridTaste(QKeyEvent* e, bool& handled) {
    Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int k = e->key();
    // The left arrow would leave the name column while a search text is being typed.
    if (k == Qt::Key_Left && StringGrid1->Col() == 2) {
        handled = true;
        return;
    }
    if (mod) return;
    char taste = 0;
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        taste = '\r';
    else if (k == Qt::Key_Backspace)
        taste = '\b';
    else if (!e->text().isEmpty() && e->text()[0].unicode() >= 0x20 && e->text()[0].unicode() != 0x7F)
        taste = ZuCp1252(e->text().left(1))[0];
    if (taste == 0) return;
    handled = true;
    FormKeyPress(taste);
}

std::string TMain::ZeilenInhalt(int r) const {
    const PlanZeile& z = plan_[r];
    std::string name = z.name;
    if (r == getippt_ && name == getipptName_)
        if (const int lm = plan_.Lebensmittel(r); lm != 0) name = LebensmittelTabelle[lm].name;
    return z.code + '\t' + name + '\t' + z.menge + '\t' + z.portion;
}

std::vector<std::string> TMain::PlanInhalt() const {
    std::vector<std::string> v;
    v.reserve(PlanZeilen);
    for (int r = 1; r <= PlanZeilen; ++r) v.push_back(ZeilenInhalt(r));
    return v;
}

void TMain::FormKeyPress(char& key) {
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    FuehrungWeg();
    // Only a key that changed what the file stores marks the plan (Enter that only moves does
    // not), and a row typed back to what it held carries the mark it had then.
    const int zeile = r;
    const std::string vorher = ZeilenInhalt(r);
    auto beginne = [this](int zr) {
        if (tippbeginn_.zeile == zr && tippbeginn_.spalte == StringGrid1->Col()) return;
        tippbeginn_ = {zr, StringGrid1->Col(), ZeilenInhalt(zr), plan_.Zelle(3, zr), plan_.Zelle(4, zr), Geaendert()};
    };
    auto markiere = [&] {
        const std::string jetzt = ZeilenInhalt(zeile);
        if (jetzt == vorher) return;
        Sicherb->setEnabled(tippbeginn_.zeile == zeile && jetzt == tippbeginn_.inhalt ? tippbeginn_.geaendert : true);
    };
    beginne(r);
    if (StringGrid1->Col() == 2) {
        const bool tippt = key == '\b' || (key != '\r' && static_cast<unsigned char>(key) >= 0x20);
        std::string name = plan_.Zelle(2, r);
        if (key == '\b') {
            if (!name.empty()) name.pop_back();
            plan_.SetzeZelle(2, r, name);
            if (name.empty()) plan_.LeereZeile(r);
            ZeigeZeile(r);
        } else if (key == '\r') {
            // The search decides what the row shows now.
            getippt_ = 0;
            SucheLebensmittel(name);
            if (Trefferzahl <= 1) {
                ZeigeMeldung(Text(44));
                StringGrid1->setFocus();
                // A row that counts shows what it is: a food row keeps its food's name and the
                // typed text is refused; a code the table no longer knows takes its row with it.
                const int lm = plan_.Lebensmittel(r);
                if (lm != 0)
                    plan_.SetzeZelle(2, r, LebensmittelTabelle[lm].name);
                else if (!plan_.Zelle(1, r).empty())
                    plan_.LeereZeile(r);
                else
                    plan_.SetzeZelle(2, r, "");
                ZeigeZeile(r);
            } else if (Trefferzahl > 2) {
                AktuelleZeile = 1;
                OeffneLebensmittelwahl();
            } else {
                GewaehltesLebensmittel = Trefferliste[1];
                key = ' ';
                // Writes code and name and moves to the amount column.
                FormActivate();
            }
        } else if (static_cast<unsigned char>(key) >= 0x20) {
            plan_.SetzeZelle(2, r, name + key);
            ZeigeZeile(r);
        }
        if (tippt && !plan_.Zelle(1, r).empty()) {
            getippt_ = r;
            getipptName_ = plan_.Zelle(2, r);
        }
    }

    r = StringGrid1->Row();
    if (StringGrid1->Col() == 3 && r >= 1 && r <= PlanZeilen && !plan_.Zelle(1, r).empty()) {
        beginne(r);
        GewaehlteMenge = 0;
        const std::string alteMenge = plan_.Zelle(3, r);
        std::string menge = alteMenge;
        bool portionWahl = false;
        if ((key >= '0' && key <= '9') || key == ',' || key == '.') {
            bool zweitesKomma = (key == ',' || key == '.') && menge.find_first_of(",.") != std::string::npos;
            // A second decimal mark would make the amount unreadable.
            if (static_cast<int>(menge.size()) < MaxMengeZeichen && !zweitesKomma) menge += key;
            plan_.SetzeZelle(3, r, menge);
        } else if (key == '\b') {
            if (!menge.empty()) menge.pop_back();
            plan_.SetzeZelle(3, r, menge);
        } else if (key == '\r') {
            if (!menge.empty()) {
                if (r < PlanZeilen) StringGrid1->SetCurrent(2, r + 1);
            } else {
                portionWahl = true;
            }
        }
        // The portion text names the amount: it goes only with it (Enter, an ignored key or
        // the portion window left without a choice keep both), and comes back with it when the
        // amount it named is typed again in the same cell.
        if (plan_.Zelle(3, r) != alteMenge)
            plan_.SetzeZelle(4, r, tippbeginn_.zeile == r && plan_.Zelle(3, r) == tippbeginn_.menge ? tippbeginn_.portion
                                                                                                  : std::string());
        int rr = StringGrid1->Row();
        plan_.BerechneZeile(r);
        if (rr != r) plan_.BerechneZeile(rr);
        ZeigeZeile(r);
        if (rr != r) ZeigeZeile(rr);
        markiere();
        FormActivate();
        if (portionWahl || key == 'p' || key == 'P') PortionClick();
        return;
    }
    if (ZeilenInhalt(zeile) != vorher) {
        markiere();
        // A row emptied or renamed changes totals and block titles: the box follows at once.
        FormActivate();
    }
}

void TMain::NameDesLebensmittels(int r, const std::string& getippt) {
    if (r < 1 || r > PlanZeilen || plan_.Zelle(2, r) != getippt) return;
    const int lm = plan_.Lebensmittel(r);
    if (lm == 0 || plan_.Zelle(2, r) == LebensmittelTabelle[lm].name) return;
    plan_.SetzeZelle(2, r, LebensmittelTabelle[lm].name);
    ZeigeZeile(r);
}

void TMain::TippenBeenden() {
    const int r = getippt_;
    getippt_ = 0;
    tippbeginn_.zeile = 0;
    if (r != 0) NameDesLebensmittels(r, getipptName_);
}

std::vector<std::string> TMain::ZeilenBefehlBeginn() {
    TippenBeenden();
    return PlanInhalt();
}

// --- Portions, pictures, groups ---

void TMain::PortionClick() {
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    // The portion goes into the row as the file holds it; an amount being typed is done.
    TippenBeenden();
    // A code that is not in the food table offers no portions.
    int i = plan_.Lebensmittel(r);
    if (i == 0) return;
    GewaehlteMenge = 0;
    PortionsModus = 'd';
    OeffnePortionen();
}

void TMain::LMGruppen(char gruppe) {
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    TippenBeenden();
    const std::string vorher = ZeilenInhalt(r);
    // The letter is a search typed over the row, as any typed text is.
    plan_.SetzeZelle(2, r, std::string(1, gruppe));
    if (plan_.Lebensmittel(r) != 0) {
        getippt_ = r;
        getipptName_ = plan_.Zelle(2, r);
    }
    ZeigeZeile(r);
    StringGrid1->SetCurrent(2, r);
    char taste = '\r';
    FormKeyPress(taste);
    if (ZeilenInhalt(r) != vorher) SetzeGeaendert(true);
}

void TMain::PopupMenu1Popup() {
    int r = StringGrid1->Row();
    bool bild = false;
    if (r >= 1 && r <= PlanZeilen) {
        int i = plan_.Lebensmittel(r);
        bild = i != 0 && LebensmittelTabelle[i].bild == 1;
    }
    if (QAction* a = Aktion("Bild1")) a->setVisible(bild);
}

void TMain::StringGrid1DblClick() {
    int c = StringGrid1->Col();
    int r = StringGrid1->Row();
    if (c == 2) {
        PopupMenu1->popup(QPoint(30, 100));
    } else if (c == 3) {
        if (r >= 1 && r <= PlanZeilen && plan_.Lebensmittel(r) != 0) PortionClick();
    } else if (c > 3) {
        const std::vector<std::string> vorher = ZeilenBefehlBeginn();
        if (!FrageJaNein(Text(463))) return;
        plan_.SortiereNachSpalte(c);
        StringGrid1->SetCurrent(StringGrid1->Col(), 1);
        ZeilenBefehlEnde(vorher);
    }
}

void TMain::BitBtn1Click() {
    ListBox2->hide();
    BitBtn1->hide();
}

// --- Row commands ---

void TMain::ZeilenBefehlEnde(const std::vector<std::string>& vorher) {
    FuehrungWeg();
    ZeigePlan();
    if (PlanInhalt() != vorher) SetzeGeaendert(true);
    FormActivate();
}

void TMain::Ausschneiden1Click(bool ausschneiden) {
    if (!GridHatFokus()) return;
    GridAuswahl a = StringGrid1->Selection();
    int t = std::max(1, a.Top), b = std::min(PlanZeilen, a.Bottom);
    if (b < t) return;
    const std::vector<std::string> vorher = ZeilenBefehlBeginn();
    if (!ausschneiden) {
        plan_.Kopieren(t, b);
        return;
    }
    plan_.Ausschneiden(t, b);
    ZeilenBefehlEnde(vorher);
}

void TMain::Einfgen2Click() {
    if (!GridHatFokus()) return;
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    const std::vector<std::string> vorher = ZeilenBefehlBeginn();
    plan_.Einfuegen(r);
    ZeilenBefehlEnde(vorher);
}

void TMain::Leerzeile1Click() {
    if (!GridHatFokus()) return;
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    const std::vector<std::string> vorher = ZeilenBefehlBeginn();
    if (!plan_.ZeileEinfuegen(r)) return;
    FuehrungWeg();
    ZeigePlan();
    if (PlanInhalt() != vorher) SetzeGeaendert(true);
    // The cursor row is now empty and its block split: the box follows.
    FormActivate();
}

void TMain::Lschen1Click() {
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    const std::vector<std::string> vorher = ZeilenBefehlBeginn();
    plan_.LeereZeile(r);
    ZeilenBefehlEnde(vorher);
}

void TMain::LschenleererZeilen1Click(bool vomMenue) {
    TippenBeenden();
    // A row with a text of its own is the user's: it goes only when the user says so.
    bool mitBeschrifteten = true;
    if (vomMenue) {
        if (const int n = plan_.BeschrifteteOhneMenge(); n > 0) {
            const Knopf k = FrageJaNeinAbbrechen(
                n == 1 ? TextOder(754, "1 row has a name but no amount (a heading of your own or a food without an "
                                       "amount). Delete this row as well? No deletes only the empty rows.")
                       : Ersetze(TextOder(752, "%1 rows have a name but no amount (headings of your own or foods "
                                               "without an amount). Delete these rows as well? No deletes only the "
                                               "empty rows."),
                                 {std::to_string(n)}));
            if (k == Knopf::Abbrechen) return;
            mitBeschrifteten = k == Knopf::Ja;
        }
    }
    const std::vector<std::string> vorher = ZeilenBefehlBeginn();
    plan_.LeereZeilenLoeschen(vomMenue, mitBeschrifteten);
    StringGrid1->SetCurrent(StringGrid1->Col(), 1);
    ZeilenBefehlEnde(vorher);
}

void TMain::berschriften1Click() { Befehl(befehle::Ueberschriften); }

// --- Days, group, display mode ---

void TMain::Edit1Change() {
    const auto tage = static_cast<uint16_t>(std::clamp(StrToIntVorgabe(ZuCp1252(Edit1->text()), 1), 1, 99));
    const bool anders = Personendaten.Tage != tage;
    Personendaten.Tage = tage;
    if (anders) SetzeGeaendert(true);  // the file stores the days
    AngezeigteEnergie = -1;
    FormActivate();
    if (anders) MeldePerson();
}

void TMain::ComboBox1Change() {
    int i = ComboBox1->currentIndex();
    if (i < 0) return;
    const bool anders = Personendaten.Empfehlungsgruppe != i + 1;
    Personendaten.Empfehlungsgruppe = static_cast<uint8_t>(i + 1);
    if (anders) SetzeGeaendert(true);  // the file stores the group
    AngezeigteEnergie = -1;
    FormActivate();
    if (anders) MeldePerson();
}

void TMain::Druck1Click(const std::string& modus) {
    SpeichereEinstellungen();
    AngezeigteEnergie = -1;
    Anzeigemodus = modus;
    FormActivate();
}

void TMain::StringGrid1Click() {
    if (Anzeigemodus == "EA" || Anzeigemodus == "ZA") FormActivate();
}

}  // namespace kestrum
