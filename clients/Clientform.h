#pragma once
// The client window TClientform: the databases of the program folder, the sorted key list of the
// open database and the shown record on four pages (master data, progress data, nutrition plans,
// options). It saves the shown record when another one is chosen, a new one started, a chart or
// plan link made, or on Save and close; Cancel drops unsaved edits; the title bar's close asks first.
// Returning to the window reloads the database only when the file changed and no edit is
// pending. Linked plans are read into records of their own; "Go to plan" hands the file to the
// plan window through its save question and its pending plan file.
//
// Other windows of this folder read the window through its accessors (keys, sex entries,
// header), never through its widgets.
#include "clients/Klientendatei.h"
#include "fenster/Fenster.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kestrum {

class StringGrid;

class TClientform : public Fenster {
    Q_OBJECT
public:
    TClientform();
    // Each run of the command: captions and lists from the current state, then the database
    // from its file (unless the window is open with edits pending).
    void Oeffnen(const Befehlsargumente& argumente);

    // --- Controls (names as the program's own) ---
    QGroupBox* db_group;
    QListWidget* FileListBox_db;
    QPushButton *db_neu, *db_entfernen;
    QGroupBox* ds_group;
    QListWidget* ListBox_ds;
    QPushButton *ds_neu, *ds_entfernen;
    QTabWidget* PageControl1;
    QWidget *tss, *tsv, *tse, *tso;
    std::array<QLabel*, AllgemeineFelder> al{};
    std::array<QLineEdit*, AllgemeineFelder> ae{};  // ae[3] and ae[14] are the two lists below
    QComboBox* ae4;   // sex
    QComboBox* ae15;  // comparison group
    std::array<QLabel*, SpezifischeFelder> ls{};
    std::array<QLineEdit*, SpezifischeFelder> sc{};
    QLabel* Label16;
    QPlainTextEdit* Memo1;
    StringGrid* StringGrid1;  // progress rows
    QPushButton *sp_add, *sp_delete, *Grafik1;
    StringGrid* StringGrid2;  // linked plans
    QPushButton *Grafik2, *GeheZu, *Button7;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5;
    QCheckBox *CheckBox1, *CheckBox2;
    std::array<QLineEdit*, SpezifischeFelder> se{};
    std::array<StringGrid*, 4> Bausteine{};  // sgas, sgss, sga, sgv
    QPushButton *Report, *Serienbrief, *db_export, *Button1, *Speichern_Schliessen, *Abbrechen, *BitBtn2;

    // --- What other windows read ---
    std::vector<std::string> Schluesselliste() const;  // the keys in list order
    std::array<std::string, 2> Geschlechter() const;
    const Datenbankkopf& Kopf() const { return kopf_; }
    // The record as the controls show it.
    klient_typ Angezeigt() const;
    bool Geaendert() const { return satzGeaendert_ || kopfGeaendert_; }
    // The key the shown record was read under; empty for a new record.
    const std::optional<std::string>& GeladenerSchluessel() const { return geladen_; }

    // --- Handlers ---
    void FormActivate(bool erzwingen = false);
    void ListBox_dsClick();
    // Saves the shown record (and the header) when anything changed; false when the user
    // declined to replace another client's record under the same key (nothing written).
    bool DB_Speichern();
    void NeuClick();
    void ds_entfernenClick();
    void db_neuClick();
    void db_entfernenClick();
    void FileListBox_dbClick();
    void sp_addClick();
    void sp_deleteClick();
    void Grafik1Click(bool planRaster);
    void Eplaene_addClick();
    void GeheZuClick();
    void Speichern_SchliessenClick();
    void AbbrechenClick();
    void ReportClick();
    void ExportClick();
    void Button1Click();
    void SerienbriefClick();
    void Grid_eplaene();
    // The nutrient selection, energy unit or recommendation file changed: the plans grid's
    // headings and evaluation and the comparison groups follow; the record is not touched.
    void EinstellungenAufnehmen();
    // The food table changed: the linked plans shown are evaluated again.
    void LebensmittelAufnehmen();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BaueSeiten();
    void Beschriften();
    void ZeigeEinstellungen();
    void FuelleDatenbanken();
    void FuelleListe();
    void WaehleEintrag(const std::string& schluessel);
    int AktuellerIndex() const;
    void IniAnzeige();
    void Zeige(const klient_typ& k);
    void Leere();
    void SetzeTitel();
    void UebernimmOptionen();
    // The record under the key; record nr (file order) when that is still one under the key.
    void ZeigeSatzNach(const std::optional<std::string>& schluessel, int nr = -1);
    void Wechsle(const std::string& datenbank);
    void Geaendert(bool satz);
    void BausteinMenue(QWidget* feld, int liste, const QPoint& wo);
    void GridMenue(const QPoint& wo);

    Klientendatenbank db_;
    Datenbankkopf kopf_;
    std::optional<std::string> geladen_;
    int geladenNr_ = -1;  // the record geladen_ was read from, by number: saved over that one
    std::vector<std::string> liste_;  // keys in list order
    uint64_t listenStand_ = 0;        // the database's state the list was made from
    uint64_t kopfStand_ = 0;          // the database's state kopf_ was taken from or written at
    bool satzGeaendert_ = false;
    bool kopfGeaendert_ = false;
    int fuelle_ = 0;  // the program is filling the controls
    std::string letzterBericht_;  // the read report last shown
    std::vector<QWidget*> enterFolge_;
};

}  // namespace kestrum
