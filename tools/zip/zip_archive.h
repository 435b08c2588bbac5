// Zip archives for the stand-ins: the tar.exe stand-in reads them, the service
// stand-in and the tests write them. Stored and deflated entries, no zip64, no
// encryption: what a service's job archive holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ziparchive {

struct Entry {
    std::string name;  // as stored: UTF-8, forward slashes; a folder ends in "/"
    std::string data;
};

// The archive's bytes; every entry deflated unless `store` is set.
std::string WriteZip(const std::vector<Entry>& entries, bool store = false);

struct Listing {
    bool ok = false;
    std::string error;
    std::vector<std::string> names;  // central directory order
};
Listing ListZip(const std::string& archive);

struct Extraction {
    bool ok = false;
    std::string error;
    std::vector<Entry> entries;  // data inflated and checked against the CRC
};
Extraction ReadZip(const std::string& archive);

// A name that would leave the destination folder: absolute, a drive, or a ".."
// part. Such an archive is refused whole.
bool IsUnsafeEntryName(const std::string& name);

}  // namespace ziparchive
