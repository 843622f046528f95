#pragma once
// The heading window TUberschriften: the heading texts of the description file to choose from;
// the choice waits in NeueUeberschrift until the plan window inserts it as a heading row.
// Opened through befehle::Ueberschriften.
#include "core/Feld.h"
#include "fenster/Fenster.h"
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace kestrum {

// The items of the list: the six built-in headings, replaced in order by the texts up to and
// including the first empty one; texts beyond the sixth are appended.
std::vector<std::string> Ueberschriftsliste(const Feld<std::string, 1, 30>& texte);

class TUberschriften : public Fenster {
    Q_OBJECT
public:
    TUberschriften();

    QListWidget* Uberschr;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void OKBtnClick();  // also the double click and Enter in the list
    void CancelBtnClick();

protected:
    // The heading texts may have been edited since.
    void BeimOeffnen() override;

private:
    void FuelleListe();
};

}  // namespace kestrum
