// JPEG decoding: good pictures decode to their colours; broken, truncated and oversized ones
// give the input/output error, never a crash or a read past the buffer (ASan watches).
#include "platform/Fehler.h"
#include "platform/Jpeg.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestrum;

namespace {

// Builds four flat quadrants: red top-left, green bottom-left, blue top-right, near-white
// bottom-right. Large even areas survive lossy compression, so sample points can be checked
// loosely.
QImage Vierfarben(int b, int h) {
    QImage bild(b, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x) {
            QRgb c = x < b / 2 ? (y < h / 2 ? qRgb(220, 30, 30) : qRgb(30, 200, 40))
                               : (y < h / 2 ? qRgb(30, 40, 220) : qRgb(240, 240, 240));
            bild.setPixel(x, y, c);
        }
    return bild;
}

// Each channel may differ by at most 23, which allows for compression loss.
bool Nahe(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
           std::abs(qBlue(a) - qBlue(b)) < 24;
}

// Returns the offset of the first 0xFF byte followed by m, or npos. The loop stops one byte early
// so d[i + 1] stays in range.
size_t FindeMarker(const Bytes& d, unsigned char m) {
    for (size_t i = 0; i + 1 < d.size(); ++i)
        if (d[i] == 0xFF && d[i + 1] == m) return i;
    return std::string::npos;
}

}  // namespace

TEST(Jpeg, RoundTripKeepsSizeAndColours) {
    Bytes jpg = KodiereJpeg(Vierfarben(64, 48), 90);
    ASSERT_GT(jpg.size(), 100u);
    // A valid stream must begin with the start-of-image marker FF D8.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    QImage bild = DekodiereJpeg(jpg);
    ASSERT_EQ(bild.width(), 64);
    ASSERT_EQ(bild.height(), 48);
    // The 64x48 picture splits at x 32 and y 24, and each sample point lies well inside one
    // quadrant, away from blocks that straddle an edge.
    EXPECT_TRUE(Nahe(bild.pixel(10, 10), qRgb(220, 30, 30)));
    EXPECT_TRUE(Nahe(bild.pixel(10, 40), qRgb(30, 200, 40)));
    EXPECT_TRUE(Nahe(bild.pixel(50, 10), qRgb(30, 40, 220)));
    EXPECT_TRUE(Nahe(bild.pixel(50, 40), qRgb(240, 240, 240)));
}

TEST(Jpeg, GarbageIsRefusedWithAClearError) {
    const Bytes faelle[] = {
        {},
        {0xFF},
        {0xFF, 0xD8},
        {0xFF, 0xD8, 0xFF, 0xD9},
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13},
        Bytes(4096, 0xFF),
        Bytes(300, 0x00),
    };
    // Every case must raise EinAusgabeFehler whose text says "damaged"; any other exception
    // escapes the catch and fails the test.
    for (const Bytes& b : faelle) {
        try {
            DekodiereJpeg(b);
            ADD_FAILURE() << "accepted " << b.size() << " bytes";
        } catch (const EinAusgabeFehler& e) {
            EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
        }
    }
}

TEST(Jpeg, EveryTruncationIsAnError) {
    Bytes jpg = KodiereJpeg(Vierfarben(24, 16), 75);
    // Every prefix from zero bytes up to one byte short of the whole file must throw.
    for (size_t n = 0; n < jpg.size(); ++n) {
        // An exact-size copy, so that ASan catches any read beyond the given bytes.
        Bytes teil(jpg.begin(), jpg.begin() + static_cast<long>(n));
        EXPECT_THROW(DekodiereJpeg(teil.data(), teil.size()), EinAusgabeFehler) << "length " << n;
    }
}

TEST(Jpeg, DamagedPixelDataNeverCrashes) {
    Bytes jpg = KodiereJpeg(Vierfarben(32, 32), 75);
    size_t sos = FindeMarker(jpg, 0xDA);
    ASSERT_NE(sos, std::string::npos);
    // Starts past the scan header so that the flips land in the pixel data. It flips every fifth
    // byte with several bits, each in its own copy, and leaves the last two bytes untouched.
    // Either outcome passes: a 32x32 picture or the input/output error.
    for (size_t i = sos + 14; i + 2 < jpg.size(); i += 5) {
        Bytes kaputt = jpg;
        kaputt[i] ^= 0x5A;
        try {
            QImage b = DekodiereJpeg(kaputt);
            EXPECT_EQ(b.size(), QSize(32, 32));
        } catch (const EinAusgabeFehler&) {
        }
    }
}

TEST(Jpeg, OversizedHeaderIsRefusedBeforeAllocating) {
    Bytes jpg = KodiereJpeg(Vierfarben(16, 16), 75);
    size_t sof = FindeMarker(jpg, 0xC0);
    ASSERT_NE(sof, std::string::npos);
    // 65024 x 65024: within libjpeg's own limit, far beyond ours.
    jpg[sof + 5] = 0xFE; jpg[sof + 6] = 0x00;
    jpg[sof + 7] = 0xFE; jpg[sof + 8] = 0x00;
    try {
        DekodiereJpeg(jpg);
        FAIL() << "accepted a 65024 x 65024 picture";
    } catch (const EinAusgabeFehler& e) {
        // This refusal says "too large" rather than "damaged", so the size limit is checked as its
        // own case.
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

TEST(Jpeg, FileErrorsNameTheFile) {
    QTemporaryDir dir;
    std::string fehlt = dir.filePath("fehlt.jpg").toStdString();
    try {
        // For a missing file, the message contains the full path.
        LiesJpeg(fehlt);
        FAIL();
    } catch (const EinAusgabeFehler& e) {
        EXPECT_NE(std::string(e.what()).find(fehlt), std::string::npos);
    }
    std::string kaputt = dir.filePath("kaputt.jpg").toStdString();
    QFile f(QString::fromStdString(kaputt));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    try {
        // For content that is not a picture, the message names the file.
        LiesJpeg(kaputt);
        FAIL();
    } catch (const EinAusgabeFehler& e) {
        EXPECT_NE(std::string(e.what()).find("kaputt.jpg"), std::string::npos);
    }
    // Encoded with the default quality, a good file reads back at its own 8x8 size.
    Bytes gut = KodiereJpeg(Vierfarben(8, 8));
    std::string gutPfad = dir.filePath("gut.jpg").toStdString();
    QFile g(QString::fromStdString(gutPfad));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(reinterpret_cast<const char*>(gut.data()), static_cast<qint64>(gut.size()));
    g.close();
    EXPECT_EQ(LiesJpeg(gutPfad).size(), QSize(8, 8));
}
