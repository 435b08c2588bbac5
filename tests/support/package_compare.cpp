/*
 * Compares a package written under allocation failure with a reference package, as text. Each
 * object record is found by the fixed text that opens it. The reference is rewritten so that every
 * record the written package marks as failed holds the failure text in place of its errors and
 * material. Node ids are then renumbered on both sides, and the two strings are compared.
 */
#include "package_compare.h"

#include <algorithm>
#include <map>
#include <vector>

namespace packagecompare {

namespace {

// Records are matched by exact text, indentation and first key included, so a record laid out any
// other way is neither found nor paired.
const std::string kRecordStart = "  {\n    \"object_name\": \"";

// Where each object record starts.
std::vector<size_t> RecordStarts(const std::string& package)
{
    std::vector<size_t> starts;
    // Each new search starts one past the match just found, so every start is listed once, in
    // ascending order.
    for (size_t at = package.find(kRecordStart); at != std::string::npos; at = package.find(kRecordStart, at + 1))
        starts.push_back(at);
    return starts;
}

}  // namespace

const std::string kFailedMaterial = "    \"errors\": [\"buildMaterialJson exception\"],\n    \"material\": null";

std::string RenumberedIds(const std::string& text)
{
    const std::string node = "\"node_id\": ";
    const std::string ref = "{ \"ref\": ";
    std::map<std::string, std::string> renamed;
    std::string out;
    size_t at = 0;
    for (;;) {
        const size_t n = text.find(node, at);
        const size_t r = text.find(ref, at);
        // npos is the largest size_t, so min picks whichever site comes first and is npos only
        // when neither kind is left.
        const size_t next = std::min(n, r);
        if (next == std::string::npos)
            break;
        const size_t digits = next + (next == n ? node.size() : ref.size());
        size_t end = digits;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const std::string id = text.substr(digits, end - digits);
        // Only node_id sites give out new numbers. A ref to an id not yet seen as a node_id keeps
        // its digits behind a '?', so '{ "ref": 7' before any node 7 becomes '{ "ref": ?7'.
        if (next == n && !renamed.count(id))
            renamed[id] = std::to_string(renamed.size() + 1);
        // Copies everything since the last id up to the digits, so only the digits themselves are
        // replaced.
        out.append(text, at, digits - at);
        out += renamed.count(id) ? renamed[id] : "?" + id;
        at = end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

std::string WithFailedMaterials(const std::string& reference, const std::string& written)
{
    const std::vector<size_t> ours = RecordStarts(written);
    const std::vector<size_t> theirs = RecordStarts(reference);
    // Records are paired by position; with differing counts nothing is replaced, and the
    // comparison then fails on the difference.
    if (ours.size() != theirs.size())
        return reference;
    std::string expected = reference;
    // From the last record back, so that the earlier starts stay where they are.
    for (size_t i = ours.size(); i-- > 0;) {
        // The last record ends where the objects array closes, which is found by the text that
        // follows it.
        const size_t ourEnd = i + 1 < ours.size() ? ours[i + 1] : written.find("\n  ]", ours[i]);
        if (written.substr(ours[i], ourEnd - ours[i]).find(kFailedMaterial) == std::string::npos)
            continue;
        const size_t end = i + 1 < theirs.size() ? theirs[i + 1] : expected.find("\n  ]", theirs[i]);
        const size_t errors = expected.find("    \"errors\": [],\n", theirs[i]);
        const size_t close = expected.rfind("\n  }", end);
        // A reference record is left as is when it has no empty errors line, or when the line
        // found lies past its own closing brace and so belongs to a later record.
        if (errors == std::string::npos || errors > close)
            continue;
        // Replaces everything from the errors line up to the record's closing newline and brace.
        expected.replace(errors, close - errors, kFailedMaterial);
    }
    return expected;
}

bool SamePackage(const std::string& reference, const std::string& written)
{
    return RenumberedIds(written) == RenumberedIds(WithFailedMaterials(reference, written));
}

}  // namespace packagecompare
