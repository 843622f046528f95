/*
 * Edits the current recommendation table as a grid window and switches between the program
 * folder's ".rcd" files. BaueGitter fills the grid from EmpfehlungsTabelle and remembers the file
 * and EmpfehlungenStand() it came from. stand_ keeps each row's stored values and shown texts, so
 * LiesZeile can give back untouched cells unrounded. A typed edit, cut or paste sets geaendert_,
 * which makes closing, OK and choosing another file ask about saving. Speichere writes the rows
 * back to the remembered file and warns when another window changed the table meanwhile.
 */
#include "plan/Empfehlungseditor.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"
#include "plan/Main.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace kestrum {

namespace {

// Index of the bottom group row, 31 with 32 rows; cut, paste and Enter all work up to it.
constexpr int LetzteZeile = TEmpfehlungen::Zeilen - 1;

}  // namespace

// stand_ gets one entry per grid row, fixed rows included, so a row number indexes it directly.
TEmpfehlungen::TEmpfehlungen() : Fenster("TEmpfehlungen", QSize(1240, 780)), stand_(Zeilen) {
    setWindowTitle(Beschriftung(227, "Recommended intakes per day (energy in kJ)"));

    StringGrid1 = new StringGrid(this);
    StringGrid1->SetColCount(Spalten);
    StringGrid1->SetRowCount(Zeilen);
    StringGrid1->SetFixedRows(2);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetEditierbar(true);
    StringGrid1->SetColWidth(0, 200);
    // Any typed change marks the grid as edited; whether a value really differs is decided only
    // later, in LiesZeile.
    StringGrid1->OnSetEditText = [this](int, int, const std::string&) { geaendert_ = true; };
    StringGrid1->OnKeyDown = [this](QKeyEvent* e, bool& handled) { Tastendruck(e->key(), handled); };

    Label1 = new QLabel(this);
    GroupBox1 = new QGroupBox(Beschriftung(34, "Recommendation files"), this);
    auto* dateien = new Auswahlliste(GroupBox1);
    FileListBox1 = dateien;
    auto* gl = new QVBoxLayout(GroupBox1);
    gl->addWidget(FileListBox1);
    FileListBox1->setMaximumHeight(110);
    Verbinde(FileListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        DateiGewaehlt(i->data(Qt::UserRole).toByteArray().toStdString());
    });
    // Auswahlliste's own choice signal reaches the same handler through the current item, as a
    // click does.
    Verbinde(dateien, &Auswahlliste::Gewaehlt, this, [this] {
        if (QListWidgetItem* i = FileListBox1->currentItem()) DateiGewaehlt(i->data(Qt::UserRole).toByteArray().toStdString());
    });

    Button1 = new QPushButton(Beschriftung(630, "&Freeze names"), this);
    Button2 = new QPushButton(QStringLiteral("Reset"), this);
    Cutrow = new QPushButton(Beschriftung(509, "Cu&t"), this);
    Copyrow = new QPushButton(Beschriftung(510, "&Copy"), this);
    Insertrow = new QPushButton(Beschriftung(511, "&Paste"), this);
    BitBtn3 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Help"), this);
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Verbinde(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Verbinde(Cutrow, &QPushButton::clicked, this, [this] { CutrowClick(); });
    Verbinde(Copyrow, &QPushButton::clicked, this, [this] { CopyrowClick(); });
    Verbinde(Insertrow, &QPushButton::clicked, this, [this] { InsertrowClick(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    auto* unten = new QHBoxLayout;
    unten->addWidget(GroupBox1, 2);
    auto* datei = new QVBoxLayout;
    datei->addWidget(Label1);
    datei->addWidget(Button1);
    datei->addWidget(Button2);
    datei->addStretch();
    auto* zeilen = new QVBoxLayout;
    zeilen->addWidget(Cutrow);
    zeilen->addWidget(Copyrow);
    zeilen->addWidget(Insertrow);
    zeilen->addStretch();
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(BitBtn3);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addStretch();
    unten->addLayout(datei, 1);
    unten->addLayout(zeilen, 1);
    unten->addLayout(knoepfe, 1);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(StringGrid1, 1);
    haupt->addLayout(unten);

    FuelleDateiliste();
    BaueGitter();
}

TEmpfehlungen::~TEmpfehlungen() {
    // An editor still open would outlive the grid's own destruction.
    StringGrid1->EndEdit();
}

void TEmpfehlungen::MarkiereDatei(const std::string& dateiname) {
    for (int i = 0; i < FileListBox1->count(); ++i) {
        if (FileListBox1->item(i)->data(Qt::UserRole).toByteArray().toStdString() == dateiname) {
            FileListBox1->setCurrentRow(i);
            return;
        }
    }
    FileListBox1->setCurrentRow(-1);
}

void TEmpfehlungen::FuelleDateiliste() {
    FileListBox1->clear();
    std::vector<std::string> namen;
    std::error_code ec;
    // With the error_code overload, a missing or unreadable folder leaves the list empty instead
    // of throwing.
    for (const auto& e : std::filesystem::directory_iterator(Programmordner, ec)) {
        std::string n = e.path().filename().string();
        // The name must be longer than ".rcd" itself, and the ending is compared case-sensitively.
        if (e.is_regular_file(ec) && n.size() > 4 && n.compare(n.size() - 4, 4, ".rcd") == 0) namen.push_back(n);
    }
    std::sort(namen.begin(), namen.end());
    for (const auto& n : namen) {
        auto* item = new QListWidgetItem(VonDateisystem(n), FileListBox1);
        // The item keeps the file system name as bytes; the shown text is only its conversion, and
        // both selection and MarkiereDatei compare these bytes.
        item->setData(Qt::UserRole, QByteArray::fromStdString(n));
    }
}

void TEmpfehlungen::SchreibeZeile(int row, const empfehlung_typ& g) {
    // Records what the row shows, so LiesZeile can tell an untouched cell from an edited one.
    Zeilenstand& s = stand_[static_cast<size_t>(row)];
    s.belegt = true;
    s.werte = g;
    s.texte[0] = g.name;
    StringGrid1->SetCell(0, row, g.name);
    for (int k = 1; k <= MaxNaehrstoffe; ++k) {
        s.texte[static_cast<size_t>(k)] = EmpfehlungswertText(g.wert[k], EmpfehlungsDezimalen(k));
        StringGrid1->SetCell(k, row, s.texte[static_cast<size_t>(k)]);
    }
}

void TEmpfehlungen::LeereZeile(int row) {
    for (int c = 0; c < Spalten; ++c) StringGrid1->SetCell(c, row, {});
    stand_[static_cast<size_t>(row)] = Zeilenstand{};
}

void TEmpfehlungen::Verschiebe(int von, int nach) {
    for (int c = 0; c < Spalten; ++c) StringGrid1->SetCell(c, nach, StringGrid1->Cell(c, von));
    stand_[static_cast<size_t>(nach)] = stand_[static_cast<size_t>(von)];
}

void TEmpfehlungen::BaueGitter() {
    // Clears group rows 2..31 and their states first, so a shorter table leaves no groups of the
    // earlier one below it.
    for (int r = ErsteGruppe; r < Zeilen; ++r) LeereZeile(r);
    StringGrid1->SetCell(0, 0, Text(200));
    StringGrid1->SetCell(1, 1, "kJ");
    for (int k = 1; k <= MaxNaehrstoffe; ++k) {
        StringGrid1->SetCell(k, 0, NaehrstoffTabelle[k].kurzname);
        if (k >= 2) StringGrid1->SetCell(k, 1, NaehrstoffTabelle[k].einheit);
        // A slot of the description file that holds no nutrient is no column to fill in; its
        // values are kept and written back as they are.
        const naehrstoff_typ& n = NaehrstoffTabelle[k];
        StringGrid1->SetColHidden(k, OhneEndLeer(OhneAnfLeer(n.kurzname)).empty() && OhneEndLeer(OhneAnfLeer(n.name)).empty());
    }
    int row = ErsteGruppe;
    for (int i = 1; i <= AngeboteneEmpfehlungsgruppen; ++i) {
        // Group 1 is always shown; after it, the first group without a name ends the rows, and
        // named groups behind it are not shown.
        if (i > 1 && EmpfehlungsTabelle[i].name.empty()) break;
        SchreibeZeile(row++, EmpfehlungsTabelle[i]);
    }
    Label1->setText(VonCp1252(" " + Einstellungen.empfehlungsDatei + " "));
    datei_ = Einstellungen.empfehlungsDatei;
    // Remembers the file and the table state as filled; Speichere and NimmStandAuf compare against
    // them.
    empfehlungenStand_ = EmpfehlungenStand();
    geaendert_ = false;
    StringGrid1->SetCurrent(1, ErsteGruppe);
}

empfehlung_typ TEmpfehlungen::LiesZeile(int row) const {
    const Zeilenstand& s = stand_[static_cast<size_t>(row)];
    empfehlung_typ g = empfehlung_typ::Leer();
    g.name = StringGrid1->Cell(0, row);
    // A name longer than the record holds is cut, not refused.
    if (g.name.size() > empfehlung_typ::KapName) g.name.resize(empfehlung_typ::KapName);
    for (int k = 1; k <= MaxNaehrstoffe; ++k) {
        const std::string& t = StringGrid1->Cell(k, row);
        // A cell still showing the text SchreibeZeile wrote keeps the stored value. For example, a
        // stored 12.345 shown with one decimal as "12.3" saves as 12.345, while typing "12.3" over
        // "12.4" saves the parsed 12.3. Rows that were never filled always parse.
        g.wert[k] = s.belegt && t == s.texte[static_cast<size_t>(k)] ? s.werte.wert[k] : LiesEmpfehlungswert(t);
    }
    return g;
}

void TEmpfehlungen::Tastendruck(int key, bool& handled) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    handled = true;
    StringGrid1->EndEdit();
    // Enter moves one column right. Past the last column it goes to column 1 of the next row, and
    // past the last row back to the first group row: column 249 of row 31 goes to column 1 of row
    // 2.
    int c = StringGrid1->Col() + 1, r = StringGrid1->Row();
    if (c >= Spalten) {
        c = 1;
        ++r;
    }
    if (r > LetzteZeile) r = ErsteGruppe;
    StringGrid1->SetCurrent(c, r);
}

void TEmpfehlungen::DateiGewaehlt(const std::string& dateiname) {
    // The settings hold at most 20 characters; a cut name would name another file. Refused
    // before it is offered.
    if (!EmpfehlungsDateinameGueltig(dateiname)) {
        ZeigeFehler(Text(1191));
        return;
    }
    // Whatever stops the change, the list shows the file the grid holds again.
    struct Markierung {
        TEmpfehlungen* f;
        ~Markierung() { f->MarkiereDatei(f->datei_); }
    } markierung{this};
    // A file that cannot be read is refused before it is offered.
    {
        bool alt = false;
        size_t rest = 0;
        LiesEmpfehlungsBytes(LiesDateiBytes(Programmordner + dateiname), alt, rest);
    }
    if (!FrageJaNein(Text(253) + " " + dateiname)) return;
    // The chosen file replaces the grid: its edits are saved, dropped or kept as at closing.
    StringGrid1->EndEdit();
    if (geaendert_) {
        const Knopf k = FrageJaNeinAbbrechen(Text(117));
        // Cancel, or Yes followed by a save the user turns down in Speichere, leaves grid and file
        // as they are.
        if (k == Knopf::Abbrechen || (k == Knopf::Ja && !Speichere())) return;
    }
    // A file that cannot be loaded is reported and the current table stays.
    const std::string hinweis = LadeEmpfehlungen(dateiname);
    if (!hinweis.empty()) ZeigeMeldung(hinweis);
    Einstellungen.empfehlungsDatei = dateiname;
    // Makes the plan window refill its group list, through hideEvent or its own activation.
    GruppennamenGeaendert = 'y';
    BaueGitter();
    SpeichereEinstellungen();
    // The plan window's groups and analysis follow now, not when it is activated again.
    Melde(ereignisse::EinstellungenGeaendert);
}

void TEmpfehlungen::BitBtn3Click() {
    StringGrid1->EndEdit();
    // Closes when nothing was edited, when the user declines saving, or after a save; only a save
    // turned down in Speichere keeps the window open.
    if (geaendert_ && FrageJaNein(Text(117)) && !Speichere()) return;
    Schliesse();
}

bool TEmpfehlungen::Speichere() {
    // The grid is a copy: another window may have taken recommendations over or made another
    // file the current one meanwhile. No keeps the edits in the window.
    const bool gleicheDatei = datei_ == Einstellungen.empfehlungsDatei;
    // Asks only when the table in memory has moved on since filling: another file became current,
    // or EmpfehlungenStand() changed.
    if ((!gleicheDatei || empfehlungenStand_ != EmpfehlungenStand()) &&
        !FrageJaNein(Meldungstext(1138, "The recommendations were changed in another window after this editor "
                                        "was filled (taken over from an earlier version, another file chosen or "
                                        "the settings reset). Saving the editor's groups now would undo those "
                                        "changes. Save them anyway?") +
                     " (" + datei_ + ")"))
        return false;
    std::vector<empfehlung_typ> gruppen;
    // Rows are taken from the first group row down to the last one before a row with an empty
    // name, and the first row is always taken. With names in rows 2 and 3 and row 4 empty, this
    // gives two groups.
    for (int r = ErsteGruppe; r <= LetzteZeile; ++r) {
        gruppen.push_back(LiesZeile(r));
        if (r == LetzteZeile || StringGrid1->Cell(0, r + 1).empty()) break;
    }
    // Groups beyond the grid are written back as they were.
    for (int i = AngeboteneEmpfehlungsgruppen + 1; i <= Hilfszahl3; ++i) gruppen.push_back(EmpfehlungsTabelle[i]);
    // The groups go back into the file they came from; the table in memory takes them only
    // when that file is still the current one.
    SpeichereEmpfehlungen(datei_, gruppen, true);
    if (gleicheDatei) {
        // The table is emptied first so no dropped group remains; at most MaxEmpfehlungsgruppen
        // are taken, and Hilfszahl3 becomes that count.
        EmpfehlungsTabelle.fuellen(empfehlung_typ::Leer());
        int n = std::min<int>(static_cast<int>(gruppen.size()), MaxEmpfehlungsgruppen);
        for (int i = 1; i <= n; ++i) EmpfehlungsTabelle[i] = gruppen[static_cast<size_t>(i - 1)];
        Hilfszahl3 = n;
        GruppennamenGeaendert = 'y';
    }
    // After saving, the grid matches the current state, so NimmStandAuf will not refill it.
    empfehlungenStand_ = EmpfehlungenStand();
    geaendert_ = false;
    return true;
}

void TEmpfehlungen::Schliesse() {
    // closeEvent sees the flag and closes without asking; resetting it afterwards makes a later
    // title-bar close ask again.
    schliessen_ = true;
    close();
    schliessen_ = false;
}

void TEmpfehlungen::closeEvent(QCloseEvent* e) {
    // Starts true, so a grid without edits, or a close through Schliesse, goes through without a
    // question.
    bool zu = true;
    if (!schliessen_) {
        Bewacht([&] {
            // A value still being typed counts as typed.
            StringGrid1->EndEdit();
            if (!geaendert_) return;
            const Knopf k = FrageJaNeinAbbrechen(Text(117));
            // Only No, or Yes with a completed save, lets the window close; Cancel or a refused
            // save ignores the event.
            zu = k == Knopf::Nein || (k == Knopf::Ja && Speichere());
        });
    }
    if (!zu) {
        e->ignore();
        return;
    }
    Fenster::closeEvent(e);
}

void TEmpfehlungen::BitBtn1Click() { Schliesse(); }

// Toggles between one fixed column (the names) and none.
void TEmpfehlungen::Button1Click() { StringGrid1->SetFixedCols(StringGrid1->FixedCols() == 0 ? 1 : 0); }

void TEmpfehlungen::Button2Click() {
    if (!FrageJaNein(Text(288))) return;
    // Restores the current file from its copy and loads it; a load hint is shown, but the grid is
    // rebuilt and others are notified either way.
    StelleEmpfehlungenWiederHer(Einstellungen.empfehlungsDatei);
    if (const std::string hinweis = LadeEmpfehlungen(Einstellungen.empfehlungsDatei); !hinweis.empty())
        ZeigeMeldung(hinweis);
    // The names may differ from the edited ones; the plan window refills its list.
    GruppennamenGeaendert = 'y';
    BaueGitter();
    SpeichereEinstellungen();
    Melde(ereignisse::EinstellungenGeaendert);
}

void TEmpfehlungen::CutrowClick() {
    int r = StringGrid1->Row();
    // The two fixed header rows are never cut, copied or pasted over.
    if (r < ErsteGruppe) return;
    StringGrid1->EndEdit();
    // The buffer holds the row as LiesZeile reads it, so a paste keeps the unrounded values.
    puffer_ = LiesZeile(r);
    // Rows below move up by one together with their states, and the last row is emptied.
    for (int i = r; i < LetzteZeile; ++i) Verschiebe(i + 1, i);
    LeereZeile(LetzteZeile);
    geaendert_ = true;
}

void TEmpfehlungen::CopyrowClick() {
    int r = StringGrid1->Row();
    if (r < ErsteGruppe) return;
    StringGrid1->EndEdit();
    puffer_ = LiesZeile(r);
}

void TEmpfehlungen::InsertrowClick() {
    int r = StringGrid1->Row();
    if (!puffer_ || r < ErsteGruppe) return;
    StringGrid1->EndEdit();
    // A filled cell anywhere in the last row, hidden columns included, blocks the paste.
    for (int c = 0; c < Spalten; ++c) {
        if (!StringGrid1->Cell(c, LetzteZeile).empty()) {
            // Moving the rows down would lose the last group.
            ZeigeMeldung(Text(1192));
            return;
        }
    }
    // Moves rows from the bottom up so each row is copied before it is overwritten; the current
    // row then takes the buffer.
    for (int i = LetzteZeile; i > r; --i) Verschiebe(i - 1, i);
    SchreibeZeile(r, *puffer_);
    geaendert_ = true;
}

void TEmpfehlungen::BitBtn2Click() { ZeigeHilfe("empfehlungen.html"); }

void TEmpfehlungen::BeimOeffnen() {
    // A row buffered in an earlier session is dropped.
    puffer_.reset();
    FuelleDateiliste();
    BaueGitter();
}

void TEmpfehlungen::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    // Each time the window becomes active, it checks for changes stored by other windows.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Bewacht([this] { NimmStandAuf(); });
}

void TEmpfehlungen::NimmStandAuf() {
    if (geaendert_) return;
    if (datei_ == Einstellungen.empfehlungsDatei && empfehlungenStand_ == EmpfehlungenStand()) return;
    // Finishing an open editor can fire OnSetEditText and mark the grid as edited, which is why
    // geaendert_ is checked again after this.
    StringGrid1->EndEdit();
    if (geaendert_) return;  // the save asks instead
    FuelleDateiliste();
    BaueGitter();
}

void TEmpfehlungen::hideEvent(QHideEvent* e) {
    Fenster::hideEvent(e);
    // The plan window refills its group list when names changed.
    if (Main && GruppennamenGeaendert == 'y') Main->FormActivate();
}

namespace {
// Registers the window under the editor command, which opens it.
FensterRegistrierung<TEmpfehlungen> registrierung(befehle::Empfehlungseditor);

// Another window made another file current or reset the settings: an open editor shows it.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] { GezeigtesFensterFolgt(&TEmpfehlungen::NimmStandAuf); });
}  // namespace

}  // namespace kestrum
