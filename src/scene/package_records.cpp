/*
 * Joins the records in one pass. It reserves each record's length plus two for its separator, so
 * "a", "b" reserves 6 for the five-character "a,\nb\n".
 */
#include "scene/package_records.h"

namespace zv {

std::wstring JoinPackageRecords(const std::vector<std::wstring>& records)
{
    size_t size = 0;
    for (const std::wstring& record : records)
        size += record.size() + 2;
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < records.size(); ++i) {
        text += records[i];
        text += i + 1 < records.size() ? L",\n" : L"\n";
    }
    return text;
}

}  // namespace zv
