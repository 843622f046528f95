#pragma once
// Little-endian fields at fixed offsets of packed records. Short strings are a length byte
// followed by a fixed capacity; the length read is clamped to the capacity.
//
// A record's layout is written down once, as a field table: a function template that names
// every field with its offset and type,
//     template <typename F, typename R> void Felder(F& f, R& r) { f.kurz(0x000, r.name, 80); ... }
// run with a FeldLeser (R non-const) to read and a FeldSchreiber (R const) to write, so reading
// and writing cannot drift apart.
#include "platform/Fehler.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrum {

using Bytes = std::vector<unsigned char>;

class BinLeser {
public:
    // name: the file the bytes come from, for the message when a field lies beyond their end.
    BinLeser(const unsigned char* daten, size_t groesse, std::string name = {})
        : d_(daten), n_(groesse), name_(std::move(name)) {}
    explicit BinLeser(const Bytes& b, std::string name = {}) : d_(b.data()), n_(b.size()), name_(std::move(name)) {}

    uint8_t u8(size_t off) const { pruefe(off, 1); return d_[off]; }
    uint16_t u16(size_t off) const { pruefe(off, 2); return static_cast<uint16_t>(d_[off] | (d_[off + 1] << 8)); }
    int16_t i16(size_t off) const { return static_cast<int16_t>(u16(off)); }
    uint32_t u32(size_t off) const {
        pruefe(off, 4);
        return static_cast<uint32_t>(d_[off]) | (static_cast<uint32_t>(d_[off + 1]) << 8) |
               (static_cast<uint32_t>(d_[off + 2]) << 16) | (static_cast<uint32_t>(d_[off + 3]) << 24);
    }
    int32_t i32(size_t off) const { return static_cast<int32_t>(u32(off)); }
    uint64_t u64(size_t off) const { return static_cast<uint64_t>(u32(off)) | (static_cast<uint64_t>(u32(off + 4)) << 32); }
    float f32(size_t off) const { uint32_t v = u32(off); float f; std::memcpy(&f, &v, 4); return f; }
    double f64(size_t off) const { uint64_t v = u64(off); double f; std::memcpy(&f, &v, 8); return f; }
    // Short string of the given capacity at off (off holds the length byte).
    std::string kurzString(size_t off, size_t kapazitaet) const {
        pruefe(off, 1 + kapazitaet);
        size_t len = d_[off];
        if (len > kapazitaet) len = kapazitaet;
        return std::string(reinterpret_cast<const char*>(d_ + off + 1), len);
    }
    size_t groesse() const { return n_; }

private:
    // Bytes too short for their record are a damaged file, reported as the input/output kind.
    void pruefe(size_t off, size_t len) const {
        if (off > n_ || len > n_ - off)
            throw EinAusgabeFehler((name_.empty() ? std::string("The data are") : "The file \"" + name_ + "\" is") +
                                   " damaged: a record ends at byte " + std::to_string(n_) + ", before its field at byte " +
                                   std::to_string(off) + ".");
    }
    const unsigned char* d_;
    size_t n_;
    std::string name_;
};

class BinSchreiber {
public:
    explicit BinSchreiber(size_t groesse) : b_(groesse, 0) {}
    explicit BinSchreiber(Bytes b) : b_(std::move(b)) {}

    void u8(size_t off, uint8_t v) { pruefe(off, 1); b_[off] = v; }
    void u16(size_t off, uint16_t v) { pruefe(off, 2); b_[off] = v & 0xFF; b_[off + 1] = v >> 8; }
    void i16(size_t off, int16_t v) { u16(off, static_cast<uint16_t>(v)); }
    void u32(size_t off, uint32_t v) {
        pruefe(off, 4);
        for (int i = 0; i < 4; ++i) b_[off + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    }
    void i32(size_t off, int32_t v) { u32(off, static_cast<uint32_t>(v)); }
    void u64(size_t off, uint64_t v) { u32(off, static_cast<uint32_t>(v)); u32(off + 4, static_cast<uint32_t>(v >> 32)); }
    void f32(size_t off, float f) { uint32_t v; std::memcpy(&v, &f, 4); u32(off, v); }
    void f64(size_t off, double f) { uint64_t v; std::memcpy(&v, &f, 8); u64(off, v); }
    // Writes length byte and text, cut to the capacity; the unused rest of the field stays as it is.
    void kurzString(size_t off, size_t kapazitaet, const std::string& s) {
        pruefe(off, 1 + kapazitaet);
        size_t len = s.size() < kapazitaet ? s.size() : kapazitaet;
        b_[off] = static_cast<unsigned char>(len);
        std::memcpy(b_.data() + off + 1, s.data(), len);
    }
    const Bytes& bytes() const { return b_; }
    Bytes& bytes() { return b_; }

private:
    // A field beyond the buffer is a fault of the writing code, not of a file.
    void pruefe(size_t off, size_t len) const {
        if (off > b_.size() || len > b_.size() - off) throw std::out_of_range("record field beyond the end of the buffer");
    }
    Bytes b_;
};

// The reading side of a field table: every call reads one field into the record.
class FeldLeser {
public:
    explicit FeldLeser(const BinLeser& r) : r_(r) {}
    void u8(size_t off, uint8_t& v) { v = r_.u8(off); }
    void zeichen(size_t off, char& v) { v = static_cast<char>(r_.u8(off)); }
    void u16(size_t off, uint16_t& v) { v = r_.u16(off); }
    void i32(size_t off, int32_t& v) { v = r_.i32(off); }
    void f32(size_t off, float& v) { v = r_.f32(off); }
    void kurz(size_t off, std::string& v, size_t kapazitaet) { v = r_.kurzString(off, kapazitaet); }
    // Consecutive fields of one kind, as many as the container holds.
    template <typename C> void u8Reihe(size_t off, C& c) { for (auto& v : c) u8(off++, v); }
    template <typename C> void u16Reihe(size_t off, C& c) { for (auto& v : c) { u16(off, v); off += 2; } }
    template <typename C> void i32Reihe(size_t off, C& c) { for (auto& v : c) { i32(off, v); off += 4; } }
    template <typename C> void kurzReihe(size_t off, C& c, size_t kapazitaet) {
        for (auto& v : c) { kurz(off, v, kapazitaet); off += kapazitaet + 1; }
    }

private:
    const BinLeser& r_;
};

// The writing side: every call writes one field of the record.
class FeldSchreiber {
public:
    explicit FeldSchreiber(BinSchreiber& w) : w_(w) {}
    void u8(size_t off, const uint8_t& v) { w_.u8(off, v); }
    void zeichen(size_t off, const char& v) { w_.u8(off, static_cast<uint8_t>(v)); }
    void u16(size_t off, const uint16_t& v) { w_.u16(off, v); }
    void i32(size_t off, const int32_t& v) { w_.i32(off, v); }
    void f32(size_t off, const float& v) { w_.f32(off, v); }
    void kurz(size_t off, const std::string& v, size_t kapazitaet) { w_.kurzString(off, kapazitaet, v); }
    template <typename C> void u8Reihe(size_t off, const C& c) { for (const auto& v : c) u8(off++, v); }
    template <typename C> void u16Reihe(size_t off, const C& c) { for (const auto& v : c) { u16(off, v); off += 2; } }
    template <typename C> void i32Reihe(size_t off, const C& c) { for (const auto& v : c) { i32(off, v); off += 4; } }
    template <typename C> void kurzReihe(size_t off, const C& c, size_t kapazitaet) {
        for (const auto& v : c) { kurz(off, v, kapazitaet); off += kapazitaet + 1; }
    }

private:
    BinSchreiber& w_;
};

}  // namespace kestrum
