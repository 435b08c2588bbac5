#include "json/json_member_list.h"

#include <algorithm>

namespace zv {

JsonMemberList::JsonMemberList(std::initializer_list<std::wstring_view> members)
{
    for (std::wstring_view member : members)
        push_back(member);
}

void JsonMemberList::push_back(std::wstring_view member)
{
    AddMember([&] { text_ += member; });
}

void JsonMemberList::AppendKey(const wchar_t* key)
{
    text_ += L'"';
    text_ += key;
    text_ += L"\":";
}

void JsonMemberList::Add(const wchar_t* key, std::wstring_view valueText)
{
    AddMember([&] {
        AppendKey(key);
        text_ += valueText;
    });
}

void JsonMemberList::Append(const JsonMemberList& other)
{
    // Room for the ends first: once the text is in, nothing can fail.
    ends_.reserve(ends_.size() + other.ends_.size());
    const size_t offset = text_.size();
    text_ += other.text_;
    for (size_t end : other.ends_)
        ends_.push_back(offset + end);
}

void JsonMemberList::Reserve(size_t members, size_t characters)
{
    // Grown by at least half again: writers reserve segment by segment, and
    // growing to each exact size would move the whole list every time.
    if (ends_.capacity() < ends_.size() + members)
        ends_.reserve(std::max(ends_.size() + members, ends_.capacity() + ends_.capacity() / 2));
    if (text_.capacity() < text_.size() + characters)
        text_.reserve(std::max(text_.size() + characters, text_.capacity() + text_.capacity() / 2));
}

}  // namespace zv
