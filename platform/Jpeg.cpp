/*
 * Decodes and encodes JPEG pictures through libjpeg and turns its fatal errors into
 * EinAusgabeFehler. Each libjpeg phase runs inside a small function that arms setjmp on the shared
 * Fehlerverwalter. A longjmp from FehlerAusgang therefore only leaves that function, which reports
 * false, and the caller throws with the message libjpeg formatted. Dekodiere creates the decoder,
 * reads the header, checks the size and decodes row by row into a QImage, converting CMYK on the
 * way. KodiereJpeg compresses an RGB copy into a buffer that libjpeg fills.
 */
#include "platform/Jpeg.h"
#include "platform/Fehler.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace kestrum {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back
// into the phase function that armed the jump; those functions hold only trivially
// destructible locals, so no C++ object is skipped by the jump.
struct Fehlerverwalter {
    // pub must stay the first member, because libjpeg hands back only c->err and FehlerAusgang
    // casts that pointer to the whole Fehlerverwalter.
    jpeg_error_mgr pub;
    std::jmp_buf sprung;
    // Filled by format_message just before the jump; the callers put it into the exception text.
    char meldung[JMSG_LENGTH_MAX];
};

[[noreturn]] void FehlerAusgang(j_common_ptr c) {
    auto* f = reinterpret_cast<Fehlerverwalter*>(c->err);
    (*c->err->format_message)(c, f->meldung);
    std::longjmp(f->sprung, 1);
}

void Meldungsausgabe(j_common_ptr c, int stufe) {
    // A file that ends early would otherwise be filled with grey and shown as if whole.
    if (stufe < 0 && c->err->msg_code == JWRN_JPEG_EOF) FehlerAusgang(c);
    // Every other warning is only counted, and messages with a non-negative level are dropped.
    if (stufe < 0) c->err->num_warnings++;
}

void RichteFehlerEin(Fehlerverwalter& f) {
    jpeg_std_error(&f.pub);
    f.pub.error_exit = FehlerAusgang;
    f.pub.emit_message = Meldungsausgabe;
    // An empty message lets Dekodiere tell a jump that left a text apart from a plain false
    // return.
    f.meldung[0] = '\0';
}

struct Kopf {
    JDIMENSION breite = 0;
    JDIMENSION hoehe = 0;
    bool cmyk = false;
    bool adobe = false;
};

bool LiesKopf(jpeg_decompress_struct* c, Fehlerverwalter* f, const unsigned char* p, size_t n,
              Kopf* kopf) {
    // A longjmp lands here with a nonzero value, so any libjpeg failure during the header phase
    // makes this function return false.
    if (setjmp(f->sprung)) return false;
    jpeg_mem_src(c, p, static_cast<unsigned long>(n));
    jpeg_read_header(c, TRUE);
    // YCCK files are decoded to CMYK as well, so both take the CMYK conversion path later.
    kopf->cmyk = c->jpeg_color_space == JCS_CMYK || c->jpeg_color_space == JCS_YCCK;
    kopf->adobe = c->saw_Adobe_marker;
    c->out_color_space = kopf->cmyk ? JCS_CMYK : JCS_RGB;
    // The output size is computed after the colour space is chosen, so it matches what the
    // scanline reads deliver.
    jpeg_calc_output_dimensions(c);
    kopf->breite = c->output_width;
    kopf->hoehe = c->output_height;
    return true;
}

bool LiesPixel(jpeg_decompress_struct* c, Fehlerverwalter* f, unsigned char* bits, size_t zeilenlaenge,
               unsigned char* cmykZeile, bool adobe) {
    if (setjmp(f->sprung)) return false;
    jpeg_start_decompress(c);
    while (c->output_scanline < c->output_height) {
        // Each row's place comes from output_scanline times the image's bytesPerLine, so any row
        // padding in the QImage is respected.
        unsigned char* ziel = bits + static_cast<size_t>(c->output_scanline) * zeilenlaenge;
        // CMYK rows are read into the scratch row at 4 bytes per pixel and converted into the
        // 3-byte RGB row; RGB rows go straight into the image.
        JSAMPROW zeile = cmykZeile ? cmykZeile : ziel;
        // A short read without a jump returns false with no message, which Dekodiere reports as
        // "it ends too early".
        if (jpeg_read_scanlines(c, &zeile, 1) != 1) return false;
        if (cmykZeile) {
            for (JDIMENSION x = 0; x < c->output_width; ++x) {
                // Worked values: in an Adobe file v = k = 255 means no ink and gives 255 * 255 /
                // 255 = 255, white. Otherwise v = k = 0 gives (255 * 255) / 255 = 255, white, and
                // v = 255 gives 0.
                unsigned k = cmykZeile[4 * x + 3];
                for (int i = 0; i < 3; ++i) {
                    unsigned v = cmykZeile[4 * x + static_cast<unsigned>(i)];
                    // Adobe writes CMYK inverted: the stored value is already 255 - ink.
                    ziel[3 * x + static_cast<unsigned>(i)] =
                        static_cast<unsigned char>(adobe ? v * k / 255 : (255 - v) * (255 - k) / 255);
                }
            }
        }
    }
    jpeg_finish_decompress(c);
    return true;
}

bool ErzeugeDekoder(jpeg_decompress_struct* c, Fehlerverwalter* f) {
    // Creating the decoder runs under its own jump, so a failure there also comes back as false.
    if (setjmp(f->sprung)) return false;
    jpeg_create_decompress(c);
    return true;
}

[[noreturn]] void Wirf(const std::string& wo, const char* warum) {
    // wo is either empty or a quoted path with a trailing space, giving "The picture is damaged
    // ..." or "The picture "a.jpg" is damaged ...".
    throw EinAusgabeFehler("The picture " + wo + "is damaged or is not a JPEG picture (" + warum + ").");
}

QImage Dekodiere(const unsigned char* daten, size_t groesse, const std::string& wo) {
    // A null or zero-length buffer is refused before libjpeg sees it.
    if (daten == nullptr || groesse == 0) Wirf(wo, "the file is empty");
    Fehlerverwalter f;
    RichteFehlerEin(f);
    jpeg_decompress_struct c;
    // The decoder is zeroed so the cleanup below starts from a known state even if creation never
    // ran.
    std::memset(&c, 0, sizeof c);
    c.err = &f.pub;
    // Safe on a zeroed or half-made decoder as well.
    struct Aufraeumen {
        // The destructor destroys the decoder on every way out, including each throw from Wirf
        // below.
        jpeg_decompress_struct* c;
        ~Aufraeumen() { jpeg_destroy_decompress(c); }
    } aufraeumen{&c};
    // c.err is set before creation because libjpeg reports errors through it from the first call
    // on.
    if (!ErzeugeDekoder(&c, &f)) Wirf(wo, f.meldung);

    Kopf kopf;
    if (!LiesKopf(&c, &f, daten, groesse, &kopf)) Wirf(wo, f.meldung);
    if (kopf.breite == 0 || kopf.hoehe == 0) Wirf(wo, "it has no pixels");
    // The product is formed in long long so two large dimensions cannot wrap. 8192 x 8192 equals
    // the limit and passes; 8193 x 8192 is refused.
    if (static_cast<long long>(kopf.breite) * kopf.hoehe > MaxJpegPixel) Wirf(wo, "it is too large to show");

    QImage bild(static_cast<int>(kopf.breite), static_cast<int>(kopf.hoehe), QImage::Format_RGB888);
    // A null QImage here means the pixel memory could not be had.
    if (bild.isNull()) Wirf(wo, "not enough memory");
    // The scratch row exists only for CMYK, at width x 4 bytes; otherwise it stays empty and
    // nullptr is passed.
    std::vector<unsigned char> cmykZeile(kopf.cmyk ? static_cast<size_t>(kopf.breite) * 4 : 0);
    if (!LiesPixel(&c, &f, bild.bits(), static_cast<size_t>(bild.bytesPerLine()),
                   kopf.cmyk ? cmykZeile.data() : nullptr, kopf.adobe))
        Wirf(wo, f.meldung[0] ? f.meldung : "it ends too early");
    return bild;
}

struct Ziel {
    unsigned char* puffer = nullptr;
    unsigned long groesse = 0;
};

bool Komprimiere(jpeg_compress_struct* c, Fehlerverwalter* f, const QImage* bild, int qualitaet, Ziel* ziel) {
    if (setjmp(f->sprung)) return false;
    jpeg_create_compress(c);
    jpeg_mem_dest(c, &ziel->puffer, &ziel->groesse);
    c->image_width = static_cast<JDIMENSION>(bild->width());
    c->image_height = static_cast<JDIMENSION>(bild->height());
    c->input_components = 3;
    c->in_color_space = JCS_RGB;
    jpeg_set_defaults(c);
    jpeg_set_quality(c, qualitaet, TRUE);
    jpeg_start_compress(c, TRUE);
    while (c->next_scanline < c->image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW zeile = const_cast<unsigned char*>(bild->constScanLine(static_cast<int>(c->next_scanline)));
        jpeg_write_scanlines(c, &zeile, 1);
    }
    jpeg_finish_compress(c);
    return true;
}

}  // namespace

// Without a path, the error message names no file.
QImage DekodiereJpeg(const unsigned char* daten, size_t groesse) { return Dekodiere(daten, groesse, ""); }

QImage DekodiereJpeg(const Bytes& daten) { return Dekodiere(daten.data(), daten.size(), ""); }

QImage LiesJpeg(const std::string& pfad) {
    QFile datei(QString::fromLocal8Bit(pfad.c_str()));
    if (!datei.open(QIODevice::ReadOnly)) throw EinAusgabeFehler("Cannot open the picture \"" + pfad + "\".");
    QByteArray b = datei.readAll();
    return Dekodiere(reinterpret_cast<const unsigned char*>(b.constData()), static_cast<size_t>(b.size()),
                     "\"" + pfad + "\" ");
}

Bytes KodiereJpeg(const QImage& bild, int qualitaet) {
    if (bild.isNull() || bild.width() <= 0 || bild.height() <= 0)
        throw EinAusgabeFehler("There is no picture to write.");
    QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    // The quality is clamped into libjpeg's range: 0 becomes 1 and 150 becomes 100.
    if (qualitaet < 1) qualitaet = 1;
    if (qualitaet > 100) qualitaet = 100;
    Fehlerverwalter f;
    RichteFehlerEin(f);
    jpeg_compress_struct c;
    std::memset(&c, 0, sizeof c);
    c.err = &f.pub;
    Ziel ziel;
    // Komprimiere also creates the compressor, so a failure at any step returns false.
    bool gut = Komprimiere(&c, &f, &rgb, qualitaet, &ziel);
    // The compressor is destroyed on both outcomes, before the result is looked at.
    jpeg_destroy_compress(&c);
    Bytes ergebnis;
    // The bytes are copied out of libjpeg's buffer, which is then released with std::free. After a
    // failure nothing partial is returned.
    if (gut && ziel.puffer) ergebnis.assign(ziel.puffer, ziel.puffer + ziel.groesse);
    std::free(ziel.puffer);
    if (!gut) throw EinAusgabeFehler(std::string("The picture could not be written (") + f.meldung + ").");
    return ergebnis;
}

}  // namespace kestrum
