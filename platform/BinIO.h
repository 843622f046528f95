#pragma once
// Little-endian fields at fixed offsets of packed records. Short strings are a length byte
// followed by a fixed capacity; the length read is clamped to the capacity.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrum {

using Bytes = std::vector<unsigned char>;

class BinLeser {
public:
    BinLeser(const unsigned char* daten, size_t groesse) : d_(daten), n_(groesse) {}
    explicit BinLeser(const Bytes& b) : d_(b.data()), n_(b.size()) {}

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
    void pruefe(size_t off, size_t len) const {
        if (off > n_ || len > n_ - off) throw std::out_of_range("record field beyond the end of the data");
    }
    const unsigned char* d_;
    size_t n_;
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
    void pruefe(size_t off, size_t len) const {
        if (off > b_.size() || len > b_.size() - off) throw std::out_of_range("record field beyond the end of the buffer");
    }
    Bytes b_;
};

}  // namespace kestrum
