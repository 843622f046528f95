#pragma once
// The built-in rich-text window "Editor": shows a report or table when no word processor could
// be started, and edits, saves and prints it. It loads its file once, when it is created; edits
// are never replaced behind the user's back, and New, Open and closing ask before unsaved
// edits are dropped.
#include "core/Rtf.h"
#include <QMainWindow>
#include <QWidget>
#include <string>

class QAction;
class QFontComboBox;
class QSpinBox;
class QTextEdit;
class QTextCharFormat;
class QTextDocument;

namespace kestrum {

// Ruler with the first-line, left and right indent markers of the current paragraph, in the
// editor's pixels from a 6-pixel margin.
class Lineal : public QWidget {
    Q_OBJECT
public:
    explicit Lineal(QWidget* parent = nullptr);
    void SetzeEinzuege(double erste, double links, double rechts, double breite);
    double Erste() const { return erste_; }
    double Links() const { return links_; }
    double Rechts() const { return rechts_; }
    QSize sizeHint() const override;
    static constexpr int Rand = 6;

signals:
    // A marker was released: the new first-line (absolute), left and right indents.
    void EinzuegeGeaendert(double erste, double links, double rechts);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    enum class Marke { Keine, Erste, Links, Rechts };
    double erste_ = 0, links_ = 0, rechts_ = 0, breite_ = 600;
    Marke ziehe_ = Marke::Keine;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // pfad: the file to show (empty: an empty document).
    explicit TMainForm(const std::string& pfad = {}, QWidget* parent = nullptr);

    QTextEdit* RichEdit1 = nullptr;
    Lineal* Ruler = nullptr;
    QFontComboBox* FontName = nullptr;
    QSpinBox* FontSize = nullptr;
    QAction *FileNewItem = nullptr, *FileOpenItem = nullptr, *FileSaveItem = nullptr, *FileSaveAsItem = nullptr,
            *FilePrintItem = nullptr, *FileExitItem = nullptr;
    QAction *EditUndoItem = nullptr, *EditCutItem = nullptr, *EditCopyItem = nullptr, *EditPasteItem = nullptr,
            *miEditFont = nullptr;
    QAction *BoldButton = nullptr, *ItalicButton = nullptr, *UnderlineButton = nullptr;
    QAction *LeftAlign = nullptr, *CenterAlign = nullptr, *RightAlign = nullptr, *BulletsButton = nullptr;

    // The document's name: empty or "Untitled" until it is saved or opened under a name.
    const std::string& Dokumentname() const { return name_; }
    // Loads a file (RTF or plain text); false after showing the error, editor left empty.
    bool Laden(const std::string& pfad);
    // Writes the editor's text as RTF, or as plain text under a ".txt" name; throws
    // EinAusgabeFehler.
    void Speichern(const std::string& pfad);
    bool Geaendert() const;

    void FileNew();
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    void FilePrint();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Asks before unsaved edits are dropped; false when the user cancelled.
    bool DarfVerwerfen();
    void AuswahlAnzeigen();
    void ZeichenAnwenden(const QTextCharFormat& f);
    void Ausrichten(Qt::Alignment a);
    void Aufzaehlung(bool an);
    void EinzuegeAnwenden(double erste, double links, double rechts);
    void Titel();

    std::string name_;
    RtfDokument seite_;  // page size and margins of the loaded document
    bool aktualisiere_ = false;
};

// A new editor window for the file.
TMainForm* ZeigeEditor(const std::string& pfad);

// A TAB table (a text file such as "excel.txt"): one tab stop per column, each past the widest
// cell of its column in the font of that cell, so that headings never run together. Returns
// false, changing nothing, when no line holds a TAB.
bool SetzeTabellenTabs(QTextDocument& dokument);

}  // namespace kestrum
