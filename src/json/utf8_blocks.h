// Long UTF-8 texts built from wide pieces: each piece is converted as it is
// appended, into blocks that never move, so the text is held once, in its
// final form, and growing it copies nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zv {

class Utf8Blocks {
public:
    // Pieces are converted one by one: a piece must not end inside a surrogate
    // pair (JSON texts cut at their own punctuation never do). False when the
    // conversion fails; nothing is appended then.
    bool Append(const std::wstring& text);
    bool Append(const wchar_t* text, size_t length);
    size_t Size() const { return size_; }
    // The bytes in order; false when the stream is not good afterwards.
    bool WriteTo(std::ostream& out) const;
    std::string ToString() const;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t used = 0;
        size_t capacity = 0;
    };
    std::vector<Block> blocks_;
    size_t size_ = 0;
};

}  // namespace zv
