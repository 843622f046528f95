/*
 * Finds a food's picture file by its code and shows it in a fixed-size dialog without margins.
 * FindeBilddatei compares upper-cased file names against the upper-cased code; the dialog reads
 * the first match as JPEG, shrinks it to fit the screen and takes the picture's size, or 200 by
 * 150 when there is none.
 */
#include "plan/LM_bild.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Jpeg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrum {

namespace {

// Only ASCII a..z are upper-cased; other bytes, such as CP1252 letters, stay as they are.
std::string Gross(std::string s) {
    for (char& z : s)
        if (z >= 'a' && z <= 'z') z = static_cast<char>(z - 'a' + 'A');
    return s;
}

}  // namespace

std::string FindeBilddatei(const std::string& ordner, const std::string& code) {
    std::string gesucht = Gross(code);
    if (gesucht.empty()) return {};
    // Sorted, so that the same picture is chosen whatever order the folder lists its files in;
    // only the file name is compared, never the folders above it.
    std::vector<std::string> namen = Bilddateien(ordner);
    std::sort(namen.begin(), namen.end());
    for (const std::string& n : namen)
        if (Gross(n).find(gesucht) != std::string::npos) return ordner + "/" + n;
    return {};
}

TLM_bild::TLM_bild(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LM_bild"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);

    datei_ = FindeBilddatei(Programmordner + "bilder", Uebergabetext2);
    QImage bild;
    if (!datei_.empty()) {
        try {
            bild = LiesJpeg(datei_);
        } catch (const Fehler& e) {
            ZeigeFehler(e.what());
        }
    }
    if (!bild.isNull()) {
        // A photograph larger than the screen is shown smaller, whole.
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            // 90 % of the screen's free area; scaling keeps the aspect ratio.
            QSize platz = s->availableSize() * 0.9;
            if (bild.width() > platz.width() || bild.height() > platz.height())
                bild = bild.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        Image1->setPixmap(QPixmap::fromImage(bild));
        setFixedSize(bild.size());
    } else {
        setFixedSize(200, 150);
    }
}

TLM_bild* ZeigeLM_bild(QWidget* parent) {
    auto* w = new TLM_bild(parent);
    // The window deletes itself when closed, so the caller need not keep the pointer.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // Centred after show, once it has its fixed size and a screen.
    if (QScreen* s = w->screen()) w->move(s->availableGeometry().center() - w->rect().center());
    return w;
}

}  // namespace kestrum
