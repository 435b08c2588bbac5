/*
 * Writes one material or map as an indented JSON node holding its whole subtree, recursing through
 * WriteMtlNode for slot maps, layer sub-materials and MultiTexture items. WriteMtlNode cuts nodes
 * past the level limit, turns a node already visited in this tree into a reference, and otherwise
 * copies a kept text from the reuse store or writes the node in full under an MtlTreeKeeper.
 * WriteFullMtlNode takes an id and marks the node visited before its children, then gathers
 * children into an MtlNodeChildren whose key set keeps each child key unique. Assemble joins
 * members and children into one text reserved at its final size.
 */
#include "materials/mtl_node_tree.h"

#include "materials/class_dispatch.h"
#include "materials/internal/mtl_node_parts.h"
#include "materials/internal/mtl_tree_copies.h"
#include "materials/mtl_type_names.h"
#include "materials/texmap_output_block.h"

#include "hostparams/class_names.h"
#include "hostparams/map_slot_switches.h"
#include "hostparams/param_access.h"
#include "hostparams/param_name_index.h"
#include "hostparams/texture_files.h"
#include "json/text_utils.h"

#include <algorithm>
#include <iterator>

namespace zv {

namespace {

std::wstring RefText(const std::wstring& indent, int32_t id)
{
    // The exact text must match the reference marker the reuse store scans for; with indent "    "
    // and id 7 this gives `    { "ref": 7 }`.
    return indent + L"{ \"ref\": " + std::to_wstring(id) + L" }";
}

std::wstring QuotedMember(const wchar_t* key, const std::wstring& text)
{
    std::wstring member;
    // The 8 covers the quotes, colon and space; escaping can make the text longer, and the string
    // then grows past the reservation.
    member.reserve(std::char_traits<wchar_t>::length(key) + text.size() + 8);
    member += L'"';
    member += key;
    member += L"\": \"";
    AppendEscapedJsonString(member, text);
    member += L'"';
    return member;
}

// Slot children: a map in a switched-off slot is only named in "disabled_slots".
void AppendSlotChildren(MtlBase* object, int depth, int level, MtlNodeChildren& children,
                        std::vector<std::wstring>& disabled)
{
    const std::wstring m = MakeIndent(depth + 1);
    const int count = object->NumSubTexmaps();
    // Every slot takes a key: room for them at once, slot names being short.
    children.keys.Reserve(static_cast<size_t>(std::max(count, 0)), 16 * static_cast<size_t>(std::max(count, 0)));
    // Read once for all slots of this write, so a long map table is not
    // searched again for every child.
    TexmapParamIndex index;
    bool indexed = false;
    for (int i = 0; i < count; ++i) {
        const MSTR slotName = object->GetSubTexmapSlotName(i, false);
        // The view takes the length from the MSTR, not from a terminator search.
        const std::wstring_view hostName(slotName.data(), static_cast<size_t>(slotName.Length()));
        // Every slot reserves its key, also one without a map.
        const std::wstring_view key = hostName.empty() || children.HasKey(hostName)
                                          ? children.keys.Add(children.FreeNumberedKey(L"slot_", i + 1))
                                          : children.keys.Add(hostName);
        // The key above was taken first, so a later slot's numbered key still counts this slot.
        Texmap* map = object->GetSubTexmap(i);
        if (!map)
            continue;
        // The parameter index is built only when a slot holds a map, so an object with empty slots
        // never reads it.
        if (!indexed) {
            index = IndexTexmapParams(object);
            indexed = true;
        }
        // Copied before any further key is added, since adding can move the stored characters the
        // view points into.
        const std::wstring keyText(key);
        if (!IsTexmapEnabledForSlot(object, map, std::wstring(hostName), index)) {
            disabled.push_back(keyText);
            continue;
        }
        std::wstring head;
        head.reserve(m.size() + keyText.size() + 8);
        head += m;
        head += L"  \"";
        AppendEscapedJsonString(head, keyText);
        head += L"\": ";
        children.Add(head, WriteMtlNode(map, depth + 1, level + 1));
    }
}

std::wstring DisabledSlotsMember(const std::vector<std::wstring>& disabled)
{
    std::wstring member = L"\"disabled_slots\": [";
    for (size_t i = 0; i < disabled.size(); ++i)
        member += (i ? L", \"" : L"\"") + EscapeJsonString(disabled[i]) + L"\"";
    return member + L"]";
}

// A MultiTexture map lists its switched-on sub-maps in order, without keys.
void AppendMultiTextureMember(MtlBase* map, int depth, int level, JsonMemberList& members)
{
    const std::wstring m = MakeIndent(depth + 1);
    std::vector<std::wstring> items;
    const int count = map->NumSubTexmaps();
    for (int i = 0; i < count; ++i) {
        const ParamValue on = GetTabParamValueByName(map, L"submap_on", i);
        // Only an entry that reads as a Bool false skips a slot; a missing or non-Bool entry
        // counts as on.
        if (on.kind == ParamValueKind::Bool && !on.boolValue)
            continue;
        if (Texmap* sub = map->GetSubTexmap(i))
            items.push_back(WriteMtlNode(sub, depth + 1, level + 1));
    }
    if (items.empty())
        return;
    std::wstring member = m + L"\"textures\": [\n";
    for (size_t i = 0; i < items.size(); ++i)
        member += items[i] + (i + 1 < items.size() ? L",\n" : L"\n");
    members.push_back(member + m + L"]");
}

// The node's text is made in one piece of the size it will have: a node's
// text holds its whole subtree, and growing it step by step would copy that
// subtree again each time.
std::wstring Assemble(int depth, const JsonMemberList& members, const MtlNodeChildren* children)
{
    const std::wstring o = MakeIndent(depth);
    const std::wstring m = MakeIndent(depth + 1);
    const bool withChildren = children && !children->empty;
    const wchar_t childrenHead[] = L",\n";
    const wchar_t childrenKey[] = L"\"children\": {\n";
    // Each member line gets its indent plus ",\n"; the 4 covers the opening "{\n" and the closing
    // "\n}".
    size_t length = 2 * o.size() + 4 + members.TextLength() + members.size() * (m.size() + 2);  // "{\n", "\n}"
    if (withChildren)
        length += 2 * m.size() + children->joined.size() + std::size(childrenHead) + std::size(childrenKey) + 2;
    std::wstring text;
    text.reserve(length);
    text += o;
    text += L"{\n";
    AppendJsonLines(text, members, m);
    if (withChildren) {
        text += childrenHead;
        text += m;
        text += childrenKey;
        text += children->joined;
        text += L"\n";
        text += m;
        text += L"}";
    }
    text += L"\n";
    text += o;
    text += L"}";
    return text;
}

}  // namespace

// A negative depth gives no indent: depth 3 gives 6 blanks, depth -1 gives none.
std::wstring MakeIndent(int depth) { return std::wstring(static_cast<size_t>(std::max(depth, 0)) * 2, L' '); }

void MtlNodeChildren::Add(const std::wstring& text) { Add(std::wstring(), text); }

void MtlNodeChildren::Add(const std::wstring& head, const std::wstring& text)
{
    // Children are joined with ",\n", so the first one gets no separator.
    if (!empty)
        joined += L",\n";
    joined += head;
    joined += text;
    empty = false;
}

size_t MtlNodeKeys::SlotOf(std::wstring_view key) const
{
    // The table is a power of two in size, so the mask wraps the linear probe; each slot holds a
    // key's index plus one, 0 marking a free slot. Callers must make sure the table is not empty.
    const size_t mask = slots_.size() - 1;
    size_t at = std::hash<std::wstring_view>()(key) & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        const std::pair<size_t, size_t>& stored = keys_[slots_[at] - 1];
        // Stored keys are offset and length pairs into one shared character string.
        if (std::wstring_view(chars_).substr(stored.first, stored.second) == key)
            break;
    }
    return at;
}

bool MtlNodeKeys::Has(std::wstring_view key) const { return !slots_.empty() && slots_[SlotOf(key)] != 0; }

void MtlNodeKeys::Reserve(size_t keys, size_t characters)
{
    keys_.reserve(keys_.size() + keys);
    chars_.reserve(chars_.size() + characters);
}

std::wstring_view MtlNodeKeys::Add(std::wstring_view key)
{
    // The table grows before it is more than half full: with 64 slots the 33rd key doubles it to
    // 128 and every stored key is placed again.
    if ((keys_.size() + 1) * 2 > slots_.size()) {
        std::vector<size_t> old(slots_.empty() ? 64 : slots_.size() * 2, 0);
        old.swap(slots_);
        for (size_t k = 0; k < keys_.size(); ++k)
            slots_[SlotOf(std::wstring_view(chars_).substr(keys_[k].first, keys_[k].second))] = k + 1;
    }
    // No duplicate check here; a key already present would take over its slot, so callers test
    // HasKey first.
    const size_t at = SlotOf(key);
    keys_.emplace_back(chars_.size(), key.size());
    chars_.append(key.data(), key.size());
    slots_[at] = keys_.size();
    return std::wstring_view(chars_).substr(keys_.back().first, key.size());
}

std::wstring MtlNodeChildren::FreeNumberedKey(const wchar_t* prefix, int number) const
{
    // With prefix "slot_" and number 3, if slot_3 and slot_4 are taken this returns slot_5.
    std::wstring key = prefix + std::to_wstring(number);
    while (HasKey(key))
        key = prefix + std::to_wstring(++number);
    return key;
}

namespace {

// The node read from the host, with its children.
std::wstring WriteFullMtlNode(Animatable* object, AnimHandle handle, int depth, int level)
{
    // The class writer, the output block, the slot switches and the layers all
    // read this object by name: one walk of its blocks serves them all. The
    // children open their own.
    ParamNameIndexScope names(object);
    const std::wstring className = GetClassNameString(object);
    // The id must be taken and recorded before any child is written; the keeper counts this tree's
    // ids from here.
    const int32_t id = NextMtlNodeId();
    // Remembered before the children, so a child that leads back here becomes a reference.
    RecordVisitedMtlNode(handle, id);
    const SClass_ID superClass = object->SuperClassID();
    const bool isMaterial = superClass == MATERIAL_CLASS_ID;
    const bool isTexmap = superClass == TEXMAP_CLASS_ID;

    JsonMemberList members;
    // Room for a map's members at once; a material's grow from there.
    members.Reserve(32, 1024);
    // Written in the form the reuse store looks for when it renumbers a kept copy.
    members.push_back(L"\"node_id\": " + std::to_wstring(id));
    members.push_back(QuotedMember(L"type", CanonicalTypeName(className, isMaterial)));
    members.push_back(QuotedMember(L"name", GetMtlBaseName(object)));
    members.Append(CollectClassParams(object));
    AppendTexmapOutputJson(members, object);
    if (isTexmap && IsBitmapTexmap(object) && IsTextureFileMissing(object))
        members.push_back(L"\"missing\":true");

    // A MultiTexture node lists its switched-on sub-maps and gets no slot children or
    // disabled_slots member.
    if (isTexmap && EqualsNoCase(className, L"MultiTexture")) {
        AppendMultiTextureMember(static_cast<MtlBase*>(object), depth, level, members);
        return Assemble(depth, members, nullptr);
    }

    MtlNodeChildren children;
    std::vector<std::wstring> disabled;
    if (isMaterial || isTexmap)
        AppendSlotChildren(static_cast<MtlBase*>(object), depth, level, children, disabled);
    if (isMaterial) {
        Mtl* mtl = static_cast<Mtl*>(object);
        AppendLayerChildren(mtl, depth, level, children);
        // The output selector's source is added only when the slots and layers gave no child.
        if (EqualsNoCase(className, L"Material Output Selector") ||
            EqualsNoCase(className, L"Material_Output_Selector"))
            AppendOutputSelectorLayer(mtl, depth, level, children);
    }
    if (!disabled.empty())
        members.push_back(DisabledSlotsMember(disabled));
    return Assemble(depth, members, &children);
}

}  // namespace

std::wstring WriteMtlNode(Animatable* object, int depth, int level)
{
    if (!object)
        return L"null";
    if (level >= kMaxMtlNodeLevels) {
        // Counting the cut stops every enclosing tree from being kept, since a copy at a shallower
        // level would differ.
        NoteMtlNodeCut();
        return L"null";
    }
    NoteMtlNodeLevel(level);
    const AnimHandle handle = Animatable::GetHandleByAnim(object);
    // Checked before the kept copy, so a node met again in this tree is a reference, not a second
    // copy.
    if (const int32_t seen = FindVisitedMtlNode(handle)) {
        NoteMtlNodeRef();
        return RefText(MakeIndent(depth), seen);
    }
    std::wstring text;
    if (CopyKeptMtlTree(handle, depth, level, text))
        return text;
    // The keeper must be made before the full write so it notes the ids, visited nodes and
    // counters as they stood before this node.
    MtlTreeKeeper keeper(handle, depth, level);
    text = WriteFullMtlNode(object, handle, depth, level);
    keeper.Keep(text);
    return text;
}

std::wstring BuildMtlNodeJson(Animatable* object, int depth) { return WriteMtlNode(object, depth, 0); }

}  // namespace zv
