#pragma once
// The pick list: the hits of the last food search (Trefferliste) with code, number, names and the
// selected nutrients per 100 g. The food chosen is left in GewaehltesLebensmittel for the window
// that opened the list, which applies it when the list closes (the closing callback) or when it
// is activated again.
#include "plan/Auswahlfenster.h"
#include <QTableView>
#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;

namespace kestrum {

class LebensmittelwahlModell;

// A table view whose first columns stay in view while the others scroll: a second view over
// the same model and selection lies over the left edge.
class FixierteTabelle : public QTableView {
    Q_OBJECT
public:
    explicit FixierteTabelle(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    void SetFixierteSpalten(int n);
    int FixierteSpalten() const { return fixiert_; }
    QTableView* Fixiert() const { return fixiertSicht_; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Off: a letter would move the highlight to a food whose code starts with it, and Enter
    // would then take that food.
    void keyboardSearch(const QString&) override {}

protected:
    void resizeEvent(QResizeEvent* e) override;
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers mod) override;

private:
    void Ausrichten();
    void BreiteGeaendert(int spalte, int alt, int neu);
    QTableView* fixiertSicht_;
    int fixiert_ = 2;
};

class TLebensmittelwahl : public Auswahlfenster {
    Q_OBJECT
public:
    explicit TLebensmittelwahl(QWidget* opener = nullptr);
    ~TLebensmittelwahl() override;

    FixierteTabelle* LM_Wahl;
    QPushButton* Button1;  // "&Sort": the whole table at the current food
    QPushButton* Button2;  // frozen columns 2 <-> 3
    QPushButton* BitBtn1;  // the food's picture

    void FormActivate();
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void LM_WahlClick();
    // Chooses the hit of the current row (a row without a hit chooses nothing) and closes.
    void Waehle();
    // The selection or energy unit changed: the columns follow, the hits and the row stay.
    void EinstellungenAufnehmen();
    // The food table changed: the hits are found again by their codes, the row stays on its food.
    void TabelleAufnehmen();

    // 1-based grid row of the current cell (0 when none); the food index shown there, or 0.
    int AktuelleReihe() const;
    int LebensmittelInReihe(int reihe) const;
    int Treffer() const;  // rows that hold a hit
    LebensmittelwahlModell* Modell() const { return modell_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void BaueListe();
    void Spaltenbreiten();
    void ZeigeReihe(int zeile);  // 0-based
    LebensmittelwahlModell* modell_;
    bool gebaut_ = false;
};

// Creates the pick list over the current hits and shows it (modeless). beimSchliessen runs when
// it closes, chosen or not, after GewaehltesLebensmittel is set. An open earlier list is closed.
TLebensmittelwahl* ZeigeLebensmittelwahl(QWidget* opener, std::function<void()> beimSchliessen = {});

// Asks for a food by name, beginning of the name or code (titel, frage: the input box's texts)
// and runs `gewaehlt` with GewaehltesLebensmittel set: at once for a single hit, else when the
// pick list over the hits closes (0 when nothing was chosen; not at all when `fenster` is gone
// by then). No hit is said in a message.
void FrageNachLebensmittel(QWidget* fenster, const std::string& titel, const std::string& frage,
                           std::function<void()> gewaehlt);

}  // namespace kestrum
