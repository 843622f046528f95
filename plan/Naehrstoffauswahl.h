#pragma once
// The nutrient selection TNaehrstoffwahl: seven named nutrient lists of the settings, one of
// them edited by dragging nutrients between the shown and the available box; OK makes it the
// current selection (the plan grid's nutrient columns). Opened through befehle::Naehrstoffauswahl.
#include "core/Einstellungen.h"
#include "fenster/Fenster.h"
#include <QListWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kestrum {

// The list chosen in the window (0..6 for radio buttons 1..7).
extern uint8_t AktuelleListe;

// The two boxes of the window without a screen. Items are nutrient numbers, so two nutrients
// of the same name stay apart. The first shown item is pinned: energy stays the first column.
class Naehrstoffwahlmodell {
public:
    // Shown: the list's named entries before its first 0; available: every other nutrient
    // 1..224 that has a name (an unnamed slot of the description file is no nutrient), in
    // number order.
    void Lade(const Naehrstoffliste& liste);
    const std::vector<int>& Angezeigt() const { return angezeigt_; }
    const std::vector<int>& Verfuegbar() const { return verfuegbar_; }

    // Row indices are 0-based box rows; a target row past the end means "after the last".
    // Each returns whether anything changed.
    bool Verschiebe(int von, int nach);        // within the shown box
    bool Hinzufuegen(int von, int nach);       // available row von into the shown box at nach
    bool Entfernen(int von);                   // shown row von back to the top of the available box
    void Sortiere();                           // both boxes into number order

    // The shown items as a list of the settings (0 after the last) and their count.
    Naehrstoffliste Auswahl() const;
    int Anzahl() const { return static_cast<int>(angezeigt_.size()); }

private:
    std::vector<int> angezeigt_;
    std::vector<int> verfuegbar_;
};

// A list box that takes nutrients dragged from either box of the window; the drop row is the
// item under the mouse (the count when below the last item).
class NaehrstoffBox : public QListWidget {
    Q_OBJECT
public:
    explicit NaehrstoffBox(QWidget* parent = nullptr);
    // Called on a drop: source box, its row, and the row under the mouse in this box.
    std::function<void(NaehrstoffBox* von, int zeile, int ziel)> OnDrop;
    static constexpr const char* MimeTyp = "application/x-kestrum-naehrstoffzeile";

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class TNaehrstoffwahl : public Fenster {
    Q_OBJECT
public:
    TNaehrstoffwahl();

    NaehrstoffBox* AngezNst;   // shown nutrients in column order
    NaehrstoffBox* VerfugbNst; // available nutrients
    QLabel* SrcLabel;
    QLabel* DstLabel;
    QLabel* Label1;
    QLabel* Label2;
    std::array<QRadioButton*, 7> RadioButton{};  // RadioButton1..7
    std::array<QLineEdit*, 7> Edit{};            // Edit1..7, the list names
    QPushButton* Button1;  // Reset
    QPushButton* Button2;  // Sort
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Help

    // Handlers.
    void ListeGewaehlt(int k);  // radio button k (1..7)
    // A drop: box and row the nutrient comes from, box and row it lands on.
    void DragDrop(NaehrstoffBox* von, int zeile, NaehrstoffBox* nach, int ziel);
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    const Naehrstoffwahlmodell& Modell() const { return modell_; }
    // The settings changed in another window (their reset): names and boxes the user has not
    // touched show them.
    void EinstellungenAufnehmen();

protected:
    // Every opening starts again from list 1 of the settings.
    void BeimOeffnen() override;

private:
    void ZeigeBoxen(NaehrstoffBox* fokus = nullptr, int zeile = -1);
    void ZeigeNamen();

    Naehrstoffwahlmodell modell_;
    // What the window showed of the settings, so that OK stores only what the user changed.
    std::array<std::string, 7> gezeigteNamen_{};
    std::vector<int> geladen_;
};

}  // namespace kestrum
