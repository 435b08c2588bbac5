#include "json/utf8_blocks.h"

#include <windows.h>

#include <climits>

namespace zv {

namespace {

// Large enough that a package of hundreds of megabytes needs few blocks, small
// enough that the unused end of the last one does not matter.
const size_t kBlockBytes = size_t(4) << 20;

// One UTF-16 code unit never takes more than three UTF-8 bytes.
const size_t kMaxBytesPerUnit = 3;

}  // namespace

bool Utf8Blocks::Append(const std::wstring& text) { return Append(text.data(), text.size()); }

bool Utf8Blocks::Append(const wchar_t* text, size_t length)
{
    if (length == 0)
        return true;
    if (length > INT_MAX / kMaxBytesPerUnit)
        return false;
    const int units = static_cast<int>(length);
    size_t room = length * kMaxBytesPerUnit;
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < room) {
        // A piece larger than a block gets a block of its exact size, measured first.
        if (room > kBlockBytes) {
            const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
            if (bytes <= 0)
                return false;
            room = static_cast<size_t>(bytes);
        }
        Block block;
        block.capacity = room > kBlockBytes ? room : kBlockBytes;
        block.bytes.reset(new char[block.capacity]);
        blocks_.push_back(std::move(block));
    }
    Block& last = blocks_.back();
    const int written = WideCharToMultiByte(CP_UTF8, 0, text, units, last.bytes.get() + last.used,
                                            static_cast<int>(last.capacity - last.used), nullptr, nullptr);
    if (written <= 0)
        return false;
    last.used += static_cast<size_t>(written);
    size_ += static_cast<size_t>(written);
    return true;
}

bool Utf8Blocks::WriteTo(std::ostream& out) const
{
    for (const Block& block : blocks_)
        out.write(block.bytes.get(), static_cast<std::streamsize>(block.used));
    return out.good();
}

std::string Utf8Blocks::ToString() const
{
    std::string text;
    text.reserve(size_);
    for (const Block& block : blocks_)
        text.append(block.bytes.get(), block.used);
    return text;
}

}  // namespace zv
