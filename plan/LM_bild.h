#pragma once
// The picture of a food: the first "bilder/*.jpg" (by name) whose file name, upper-cased, holds
// the food code of Uebergabetext2, upper-cased. No matching file gives an empty window.
#include <QDialog>
#include <string>

class QLabel;

namespace kestrum {

// The picture file for a code in the folder, or "" when none matches (an empty code matches none).
std::string FindeBilddatei(const std::string& ordner, const std::string& code);

class TLM_bild : public QDialog {
    Q_OBJECT
public:
    explicit TLM_bild(QWidget* parent = nullptr);
    QLabel* Image1;
    const std::string& Datei() const { return datei_; }

private:
    std::string datei_;
};

// Creates the picture window for the code in Uebergabetext2 and shows it (modeless).
TLM_bild* ZeigeLM_bild(QWidget* parent);

}  // namespace kestrum
