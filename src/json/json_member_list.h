// The members of one JSON object as their complete texts ("key":value), in
// writing order; repeated keys are kept. They are held one after another in
// one text: a material node has a hundred members or more, and a string each
// cost an allocation each.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class JsonMemberList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::wstring_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::wstring_view*;
        using reference = std::wstring_view;

        const_iterator(const JsonMemberList* list, size_t at) : list_(list), at_(at) {}
        std::wstring_view operator*() const { return (*list_)[at_]; }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        const JsonMemberList* list_;
        size_t at_;
    };

    JsonMemberList() = default;
    JsonMemberList(std::initializer_list<std::wstring_view> members);

    // One complete member text.
    void push_back(std::wstring_view member);
    // "key":value; the key is written as given (callers pass fixed keys), the
    // value must be JSON.
    void Add(const wchar_t* key, std::wstring_view valueText);
    // "key": followed by what `writeValue(text)` appends to the list's text,
    // which must be one JSON value: values are written in place, without a
    // text of their own.
    template <class WriteValue> void AddWritten(const wchar_t* key, WriteValue writeValue)
    {
        AddMember([&] {
            AppendKey(key);
            writeValue(text_);
        });
    }
    // The members of `other` after these.
    void Append(const JsonMemberList& other);
    // Room for `members` more members of about `characters` characters in all.
    void Reserve(size_t members, size_t characters);

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::wstring_view operator[](size_t i) const
    {
        const size_t start = i ? ends_[i - 1] : 0;
        return std::wstring_view(text_).substr(start, ends_[i] - start);
    }
    std::wstring_view front() const { return (*this)[0]; }
    std::wstring_view back() const { return (*this)[ends_.size() - 1]; }
    // The characters of all members together.
    size_t TextLength() const { return text_.size(); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, ends_.size()); }

    bool operator==(const JsonMemberList& other) const { return ends_ == other.ends_ && text_ == other.text_; }
    bool operator!=(const JsonMemberList& other) const { return !(*this == other); }

private:
    void AppendKey(const wchar_t* key);
    // Appends one member's text by `write` and records its end. A failure
    // anywhere, the record of the end included, leaves no part of it behind.
    template <class Write> void AddMember(Write write)
    {
        const size_t start = text_.size();
        try {
            write();
            ends_.push_back(text_.size());
        } catch (...) {
            text_.resize(start);
            throw;
        }
    }

    std::wstring text_;         // the members one after another
    std::vector<size_t> ends_;  // where each member ends in text_
};

}  // namespace zv
