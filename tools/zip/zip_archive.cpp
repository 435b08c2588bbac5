/*
 * Reads and writes zip archives held in memory. WriteZip emits each entry as a local header
 * followed by its data, builds the matching central directory record in a second buffer, then
 * appends that directory and an end record pointing at it. Reading goes the other way: ReadCentral
 * finds the end record by scanning backwards and walks the central directory. ListZip returns only
 * the names, while ReadZip refuses the whole archive if any name is unsafe, then follows each
 * record's local offset to its data, inflates it and checks size and CRC. All multi-byte fields
 * are little-endian.
 */
#include "zip_archive.h"

#include <zlib.h>

#include <cstring>

namespace ziparchive {

namespace {

constexpr uint32_t kLocalSig = 0x04034b50;
constexpr uint32_t kCentralSig = 0x02014b50;
constexpr uint32_t kEndSig = 0x06054b50;
// Fixed parts of the end record, central record and local header, before their variable-length
// name, extra and comment fields.
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
// General-purpose flag bit 11: names are UTF-8.
constexpr uint16_t kUtf8Flag = 0x0800;

// Little-endian, low byte first: 0x0201 becomes the bytes 01 02.
void Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// No bounds check here; callers make sure both bytes lie inside `s` before reading.
uint16_t Get16(const std::string& s, size_t at)
{
    // Each byte goes through unsigned char so that values above 0x7f are not sign-extended before
    // the shift.
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

uint32_t Get32(const std::string& s, size_t at) { return Get16(s, at) | static_cast<uint32_t>(Get16(s, at + 2)) << 16; }

uint32_t Crc(const std::string& data)
{
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string Deflate(const std::string& data)
{
    z_stream z{};
    // A negative window size selects raw deflate with no zlib header or trailer, as zip stores it;
    // the CRC lives in the headers instead.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the worst-case output size, so the single Z_FINISH call below can finish
    // into this buffer, which is then cut to total_out.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Deflate packs at most about 1032:1: a size beyond that is a lie of the
// archive's header, refused before anything is allocated for it.
const size_t kMaxDeflateRatio = 1032;

bool Inflate(const std::string& packed, size_t size, std::string& out)
{
    // Example: a declared size of 2,064,000 with 1,000 packed bytes gives 2000 > 1000, so it is
    // refused.
    if (size / kMaxDeflateRatio > packed.size())
        return false;
    out.assign(size, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(size ? &out[0] : nullptr);
    z.avail_out = static_cast<uInt>(size);
    const int rc = inflate(&z, Z_FINISH);
    // Success needs the stream to end and to produce exactly the declared size; a stream that
    // stops early or has not ended once `size` bytes are written fails.
    const bool ok = rc == Z_STREAM_END && z.total_out == size;
    inflateEnd(&z);
    return ok;
}

// Fields of one central directory record; the local header is read again from localOffset at
// extraction.
struct CentralEntry {
    std::string name;
    uint16_t method;
    uint32_t crc, packedSize, size, localOffset;
};

bool ReadCentral(const std::string& a, std::vector<CentralEntry>& entries, std::string& error)
{
    if (a.size() < kEndSize) {
        error = "not a zip archive (too short)";
        return false;
    }
    // The end record sits at the end, before a comment of at most 65535 bytes.
    size_t end = std::string::npos;
    // The comment is at most 65535 bytes, so the record starts no earlier than this; for a
    // 100-byte archive lowest is 0.
    const size_t lowest = a.size() > kEndSize + 0xffff ? a.size() - kEndSize - 0xffff : 0;
    // The start is one past size - 22 and the decrement happens in the test, so size - 22 is tried
    // first and `lowest` last, with no unsigned wrap when lowest is 0.
    for (size_t at = a.size() - kEndSize + 1; at-- > lowest;) {
        if (Get32(a, at) == kEndSig) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos) {
        error = "not a zip archive (no end of central directory)";
        return false;
    }
    // Total entry count at +10, central directory offset at +16.
    const uint16_t count = Get16(a, end + 10);
    size_t at = Get32(a, end + 16);
    for (uint16_t i = 0; i < count; ++i) {
        // A count larger than the records present fails here, since each record is bounds- and
        // signature-checked before it is read.
        if (at + kCentralSize > a.size() || Get32(a, at) != kCentralSig) {
            error = "damaged central directory";
            return false;
        }
        CentralEntry e;
        e.method = Get16(a, at + 10);
        e.crc = Get32(a, at + 16);
        e.packedSize = Get32(a, at + 20);
        e.size = Get32(a, at + 24);
        // Extra and comment lengths only advance `at`; the next iteration's bounds check catches
        // an overrun.
        const size_t nameLen = Get16(a, at + 28), extraLen = Get16(a, at + 30), commentLen = Get16(a, at + 32);
        e.localOffset = Get32(a, at + 42);
        if (at + kCentralSize + nameLen > a.size()) {
            error = "damaged central directory";
            return false;
        }
        e.name = a.substr(at + kCentralSize, nameLen);
        entries.push_back(e);
        at += kCentralSize + nameLen + extraLen + commentLen;
    }
    return true;
}

}  // namespace

std::string WriteZip(const std::vector<Entry>& entries, bool store)
{
    std::string out, central;
    for (const Entry& e : entries) {
        const bool folder = !e.name.empty() && e.name.back() == '/';
        const uint16_t method = (store || folder) ? 0 : 8;
        const std::string packed = method ? Deflate(e.data) : e.data;
        // The local header's offset, taken before it is written, is copied into the central
        // record.
        const uint32_t crc = Crc(e.data), offset = static_cast<uint32_t>(out.size());
        // One writer for both headers keeps their shared fields identical; the central form adds
        // the made-by version first and comment, disk, attributes and offset after.
        auto header = [&](std::string& to, bool isCentral) {
            Put32(to, isCentral ? kCentralSig : kLocalSig);
            if (isCentral)
                Put16(to, 20);  // made by
            Put16(to, 20);      // needed
            Put16(to, kUtf8Flag);
            Put16(to, method);
            Put16(to, 0);     // time
            Put16(to, 0x21);  // date: 1980-01-01
            Put32(to, crc);
            Put32(to, static_cast<uint32_t>(packed.size()));
            Put32(to, static_cast<uint32_t>(e.data.size()));
            Put16(to, static_cast<uint16_t>(e.name.size()));
            Put16(to, 0);  // extra
            if (isCentral) {
                Put16(to, 0);  // comment
                Put16(to, 0);  // disk
                Put16(to, 0);  // internal attributes
                Put32(to, folder ? 0x10 : 0);
                Put32(to, offset);
            }
            to += e.name;
        };
        header(out, false);
        out += packed;
        header(central, true);
    }
    // The end record: disk numbers 0, entry counts for this disk and in total (16 bits each),
    // directory size and offset, no comment.
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, kEndSig);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint16_t>(entries.size()));
    Put16(out, static_cast<uint16_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

// Reads only the central directory: names are not checked for safety and no data is read.
Listing ListZip(const std::string& archive)
{
    Listing listing;
    std::vector<CentralEntry> entries;
    if (!ReadCentral(archive, entries, listing.error))
        return listing;
    for (const CentralEntry& e : entries)
        listing.names.push_back(e.name);
    listing.ok = true;
    return listing;
}

Extraction ReadZip(const std::string& a)
{
    Extraction result;
    std::vector<CentralEntry> entries;
    if (!ReadCentral(a, entries, result.error))
        return result;
    for (const CentralEntry& e : entries) {
        // Every name is checked before any data is read, so one unsafe name refuses the whole
        // archive.
        if (IsUnsafeEntryName(e.name)) {
            result.error = "refusing unsafe entry name: " + e.name;
            return result;
        }
    }
    for (const CentralEntry& e : entries) {
        const size_t at = e.localOffset;
        if (at + kLocalSize > a.size() || Get32(a, at) != kLocalSig) {
            result.error = "damaged local header: " + e.name;
            return result;
        }
        // The data follows the local header's own name and extra fields, at +26 and +28, whose
        // lengths may differ from the central record's.
        const size_t dataAt = at + kLocalSize + Get16(a, at + 26) + Get16(a, at + 28);
        if (dataAt + e.packedSize > a.size()) {
            result.error = "truncated entry: " + e.name;
            return result;
        }
        const std::string packed = a.substr(dataAt, e.packedSize);
        Entry out{e.name, {}};
        // Method 0 is copied as stored, 8 is inflated, any other is refused.
        if (e.method == 0) {
            out.data = packed;
        } else if (e.method != 8 || !Inflate(packed, e.size, out.data)) {
            result.error = "cannot inflate entry: " + e.name;
            return result;
        }
        // Stored entries are checked too, against the central record's size and CRC.
        if (out.data.size() != e.size || Crc(out.data) != e.crc) {
            result.error = "CRC mismatch: " + e.name;
            return result;
        }
        result.entries.push_back(std::move(out));
    }
    result.ok = true;
    return result;
}

bool IsUnsafeEntryName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return true;
    size_t start = 0;
    // `<=` lets the part after the last separator be checked as well: "a/.." yields "a" then "..".
    // A part must be exactly "..", so "..a" passes.
    while (start <= name.size()) {
        size_t stop = name.find_first_of("/\\", start);
        if (stop == std::string::npos)
            stop = name.size();
        if (name.compare(start, stop - start, "..") == 0)
            return true;
        start = stop + 1;
    }
    return false;
}

}  // namespace ziparchive
