#pragma once
// The counselling printout: the command (Ctrl+K, "Beratungsbrief") starts the document with the
// title and the introduction of "comment.dat", appends the plan report with its analysis and opens
// the options window Tausdruck. There the user picks the sections to keep, corrects the person
// data, sets the two reduced diets and picks files to append; OK cuts the unwanted sections out
// of the window's own copy of the document and hands it to the counselling letter.
// While it stands open it follows the person of the plan (another plan, person data changed in
// another window) and the settings it shows, in every field its user has not changed; a field
// changed here writes only itself.
#include "plan/Analyse.h"
#include "plan/Beratungsbrief.h"
#include "plan/PlanModell.h"
#include <QPointer>
#include <QWidget>
#include <array>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kestrum {

// --- Trimming of the printout (plain functions; a mark that is not found changes nothing) ---

// The RTF head of the printout with the title (text 66) and the introduction.
std::string Beratungskopf(const std::string& einleitung);
// Without the introduction: text 66 and the introduction removed, then 9 characters at the first
// "\par\par" and 8 at the next.
std::string OhneEinleitung(std::string dok, const std::string& titel, const std::string& einleitung);
// The start of the analysis section: 69 "=", "\par \b\fs30\qc " and text 25.
std::string Analysemarke();
// Where the section whose mark stands at `pos` begins: the brace of the outermost group of the
// document's body around the mark, or the mark itself outside any group. npos stays npos.
size_t Abschnittsanfang(const std::string& dok, size_t pos);
// Without the plan: from the first line of 69 "=" up to the analysis section.
std::string OhnePlan(std::string dok);
// Without the analysis: from the analysis section to the end.
std::string OhneAnalyse(std::string dok);
// The name after the title (text 60 without its last four characters), when the document does
// not hold it yet and the title is there.
std::string MitName(std::string dok, const std::string& name);

// The two diet energies against the requirement `grenze` (display unit): a diet above it comes
// down in steps of 100 until it is no longer above; both are stored only while both lie below.
struct Diaetgrenze {
    int diaet1 = 0;
    int diaet2 = 0;
    bool speichern = false;
};
Diaetgrenze BegrenzeDiaeten(int diaet1, int diaet2, double grenze);

// The command: builds the head, the plan report and the analysis, then opens the window.
void Kommentar1Click(const PlanModell& plan);

class Tausdruck;
// The options window while it exists (instance "ausdruck").
extern QPointer<Tausdruck> ausdruck;

class Tausdruck : public QWidget {
    Q_OBJECT
public:
    // dokument: the printout built by the command; summe: the plan totals per day it shows.
    Tausdruck(std::string dokument, Kommentardatei kommentare, const Naehrstoffvektor& summe,
              std::string einleitung, QWidget* parent = nullptr);

    QCheckBox* c_einleitung;
    QCheckBox* c_plan;
    QCheckBox* c_analyse;
    QCheckBox* c_gewicht;
    QCheckBox* c_naehrstoffe;
    QCheckBox* c_defizit;
    QGroupBox* Grundumsatz;
    QLineEdit* Name;
    QSpinBox* Edit1;  // age
    QSpinBox* Edit2;  // height
    QSpinBox* Edit3;  // weight
    QSpinBox* Edit4;  // body fat
    QSpinBox* Edit5;  // waist
    QSpinBox* Edit6;  // hip
    QRadioButton* weiblich;
    QRadioButton* maennlich;
    QGroupBox* RadioGroup1;
    QRadioButton* sehrleicht;
    QRadioButton* leicht;
    QRadioButton* mittel;
    QRadioButton* schwer;
    QRadioButton* sehrschwer;
    QSpinBox* diet1;
    QSpinBox* diet2;
    QListWidget* FileListBox1;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Help

    void FormActivate();
    // The person of the plan changed elsewhere: the fields the user has not changed show it.
    // After another plan every person field shows that plan's person, and OK builds the letter
    // from the plan again.
    void NimmPersonAuf(bool neuerPlan);
    // The settings changed: the fields the user has not changed show them, and OK builds the
    // letter again (energy unit, selected nutrients).
    void NimmEinstellungenAuf();
    // The food table changed: OK builds the letter from the plan's recomputed rows.
    void NimmTabelleAuf() { neuBauen_ = true; }
    void PersonGeaendert();
    void DiaetGeaendert();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    const std::string& Dokumentkopie() const { return dokument_; }
    // The plan the document was built from, and the person it was built for: OK builds the
    // plan's part again when the person was changed here.
    void SetzePlan(const PlanModell* plan);
    // Full paths of the files selected in the list.
    std::vector<std::string> GewaehlteDateien() const;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // What the fields show of the person and the settings. A field whose value differs from what
    // the window last showed holds an edit of its user.
    struct Anzeige {
        QString name;
        std::array<int, 6> masse{};  // age, height, weight, body fat, waist, hip
        bool mann = false;
        int pal = 0;                 // of the checked work-level button; 0 for none
        std::array<int, 2> diaeten{};
        std::array<bool, 6> abschnitte{};
    };
    // Shows the person and the settings as they are now in the fields the user has not changed,
    // with allePersonenfelder in every person field.
    void Zeige(bool allePersonenfelder);
    Anzeige Ist() const;   // as the fields hold it now
    Anzeige Soll() const;  // as the fields would show the person and the settings now
    std::array<QSpinBox*, 6> Massfelder() const;
    std::array<QCheckBox*, 6> Abschnitte() const;
    void ZeigeArbeitsstufe(int pal);
    void MeldePerson();
    void FuelleDateiliste();
    // The work-level buttons with the PAL per cent each stands for.
    std::vector<std::pair<int, QRadioButton*>> Arbeitsstufen() const;

    std::string dokument_;
    Kommentardatei kommentare_;
    Naehrstoffvektor summe_;
    std::string einleitung_;
    const PlanModell* plan_ = nullptr;
    person_typ personDesDokuments_{};
    Anzeige gezeigt_;
    bool neuBauen_ = false;  // the document is another plan's or was built under other settings
    bool gefuellt_ = false;
    bool fuellt_ = false;  // change handlers wait until the fields are filled
};

}  // namespace kestrum
