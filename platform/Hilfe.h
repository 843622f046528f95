#pragma once
// Help: HTML pages in the program folder's "help/" folder, shown in one small help window.
// A window's context help opens its page; the help files open at their index page.
#include <string>

class QWidget;

namespace kestrum {

// The folder that holds the pages (the start-up sets Programmordner + "help/").
void SetzeHilfeOrdner(const std::string& ordner);
// Shows the page ("plan.html"; "" or a missing page shows "index.html").
void ZeigeHilfe(const std::string& seite = {});
// Closes the help window (shutdown).
void SchliesseHilfe();
// The page shown last (tests).
std::string AktuelleHilfeseite();
// The help window while it is open, else nullptr (tests).
QWidget* OffeneHilfe();

}  // namespace kestrum
