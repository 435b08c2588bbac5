/*
 * Answers IParamBlock2 reads from per-block definitions and entry lists built with Block::Add.
 * Each definition takes the next ParamID from 0, and its entries sit at the same index in the
 * block's params, so the ID indexes both lists. Every typed GetValue goes through Lookup, which
 * logs the read and gives FALSE for a missing parameter, a type outside the overload's accepted
 * set, an index outside the table or a refused entry. The F, I, C, P, S, R and N helpers each
 * build an entry of one kind, and DefinitionEntries reaches a definition's entries by ID.
 */
#include "world.h"

#include <stdexcept>
#include <unordered_set>

using hostsim::DefsOf;
using hostsim::Entry;
using hostsim::StateOf;
using hostsim::TheWorld;

namespace {

// Masking off TYPE_TAB lets a table type match its element type; for example, a table of floats
// matches TYPE_FLOAT.
bool IsOneOf(ParamType2 type, std::initializer_list<ParamType2> types)
{
    for (ParamType2 t : types)
        if ((type & ~TYPE_TAB) == t)
            return true;
    return false;
}

ParamDef* FindDef(IParamBlock2& block, ParamID id)
{
    // Block::Add numbers a block's definitions from 0, so the id is mostly the index.
    std::vector<ParamDef>& defs = DefsOf(hostsim::DescOf(&block));
    // Fast path for a definition that sits at the index equal to its ID. Otherwise a linear search
    // finds it, and null means no definition has that ID.
    if (id >= 0 && static_cast<size_t>(id) < defs.size() && defs[static_cast<size_t>(id)].ID == id)
        return &defs[static_cast<size_t>(id)];
    for (ParamDef& def : defs)
        if (def.ID == id)
            return &def;
    return nullptr;
}

// Finds the entry a read asks for and records the read. A read the host refuses,
// of a missing parameter, of the wrong type or outside the table gives null.
Entry* Lookup(IParamBlock2& block, ParamID id, TimeValue t, const Interval& ivalid, int tabIndex,
              std::initializer_list<ParamType2> types)
{
    hostsim::MaybeThrow("GetValue");
    ParamDef* def = FindDef(block, id);
    std::vector<Entry>* param = hostsim::ParamOf(block, id);
    // A single value is read at tabIndex 0, so a parameter with no entries fails every read; three
    // entries accept 0 to 2.
    const bool inside = param && tabIndex >= 0 && tabIndex < static_cast<int>(param->size());
    // The out-of-range flag is set before the type and refusal checks, so a wrong-type or refused
    // read is still logged as inside.
    if (hostsim::RecordingCalls())
        TheWorld().reads.push_back({id, t, ivalid, tabIndex, !inside});
    if (!def || !inside || !IsOneOf(def->type, types))
        return nullptr;
    Entry& entry = (*param)[static_cast<size_t>(tabIndex)];
    return entry.refuse ? nullptr : &entry;
}

}  // namespace

// Clears the world's lastDesc if it points here and drops this descriptor's definitions, so later
// lookups cannot reach a freed descriptor.
ParamBlockDesc2::~ParamBlockDesc2()
{
    hostsim::World& w = TheWorld();
    if (w.lastDesc == this)
        w.lastDesc = nullptr;
    w.descDefs.erase(this);
}

int ParamBlockDesc2::Count() const { return static_cast<int>(DefsOf(this).size()); }
ParamDef& ParamBlockDesc2::GetParamDefByIndex(unsigned short i)
{
    if (hostsim::RecordingCalls())
        TheWorld().paramDefReads.push_back({this, i});
    return DefsOf(this)[i];
}

// Only the answer is hidden. DescOf still makes and uses the descriptor for the block's own
// lookups.
ParamBlockDesc2* IParamBlock2::GetDesc() { return StateOf(this).nullDesc ? nullptr : hostsim::DescOf(this); }

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, float& v, Interval& ivalid, int tabIndex)
{
    Entry* e = Lookup(*this, id, t, ivalid, tabIndex, {TYPE_FLOAT, TYPE_ANGLE, TYPE_PCNT_FRAC, TYPE_WORLD});
    if (!e)
        return FALSE;
    v = e->f;
    // With keys, the value comes from the last key at or before t, or from the first key when t is
    // earlier. For example, keys {0: 1.0, 100: 2.0} give 1.0 at t=50, 2.0 at t=100 and 1.0 at
    // t=-10.
    if (!e->floatKeys.empty()) {
        auto key = e->floatKeys.upper_bound(t);
        v = key == e->floatKeys.begin() ? key->second : std::prev(key)->second;
    }
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, int& v, Interval& ivalid, int tabIndex)
{
    Entry* e = Lookup(*this, id, t, ivalid, tabIndex, {TYPE_INT, TYPE_BOOL, TYPE_INDEX});
    if (!e)
        return FALSE;
    v = e->i;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, Color& v, Interval& ivalid, int tabIndex)
{
    Entry* e = Lookup(*this, id, t, ivalid, tabIndex, {TYPE_RGBA, TYPE_FRGBA});
    if (!e)
        return FALSE;
    // The entry's alpha is dropped.
    v = Color(e->c.r, e->c.g, e->c.b);
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, AColor& v, Interval& ivalid, int tabIndex)
{
    Entry* e = Lookup(*this, id, t, ivalid, tabIndex, {TYPE_RGBA, TYPE_FRGBA});
    if (!e)
        return FALSE;
    v = e->c;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, Point3& v, Interval& ivalid, int tabIndex)
{
    Entry* e = Lookup(*this, id, t, ivalid, tabIndex, {TYPE_POINT3});
    if (!e)
        return FALSE;
    v = e->p;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, const MCHAR*& v, Interval& ivalid, int tabIndex)
{
    Entry* e = Lookup(*this, id, t, ivalid, tabIndex, {TYPE_STRING, TYPE_FILENAME});
    if (!e)
        return FALSE;
    // A null text flag yields a null pointer, which stays distinct from an empty text. The pointer
    // points into the entry itself.
    v = e->nullText ? nullptr : e->text.c_str();
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& ivalid, int tabIndex)
{
    Entry* e = Lookup(*this, id, t, ivalid, tabIndex, {TYPE_MTL, TYPE_TEXMAP, TYPE_REFTARG});
    if (!e)
        return FALSE;
    v = e->ref;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, Mtl*& v, Interval& ivalid, int tabIndex)
{
    ReferenceTarget* ref = nullptr;
    // Reuses the reference read, so a Mtl, Texmap or reference-target definition is accepted. A
    // reference that is not a Mtl still gives TRUE, with v set to null; the Texmap overload
    // behaves the same way.
    if (!GetValue(id, t, ref, ivalid, tabIndex))
        return FALSE;
    v = dynamic_cast<Mtl*>(ref);
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, Texmap*& v, Interval& ivalid, int tabIndex)
{
    ReferenceTarget* ref = nullptr;
    if (!GetValue(id, t, ref, ivalid, tabIndex))
        return FALSE;
    v = dynamic_cast<Texmap*>(ref);
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue t, INode*& v, Interval& ivalid, int tabIndex)
{
    Entry* e = Lookup(*this, id, t, ivalid, tabIndex, {TYPE_INODE});
    if (!e)
        return FALSE;
    v = e->node;
    return TRUE;
}

// A missing ID gives 0. This count checks no type and logs nothing.
int IParamBlock2::Count(ParamID id)
{
    hostsim::MaybeThrow("Count");
    const std::vector<Entry>* param = hostsim::ParamOf(*this, id);
    return param ? static_cast<int>(param->size()) : 0;
}

namespace hostsim {

Entry F(float v)
{
    Entry e;
    e.f = v;
    return e;
}
Entry I(int v)
{
    Entry e;
    e.i = v;
    return e;
}
Entry C(float r, float g, float b, float a)
{
    Entry e;
    e.c = AColor(r, g, b, a);
    return e;
}
Entry P(float x, float y, float z)
{
    Entry e;
    e.p = Point3(x, y, z);
    return e;
}
Entry S(const wchar_t* text)
{
    Entry e;
    e.nullText = text == nullptr;
    e.text = text ? text : L"";
    return e;
}
Entry R(ReferenceTarget* ref)
{
    Entry e;
    e.ref = ref;
    return e;
}
Entry N(INode* node)
{
    Entry e;
    e.node = node;
    return e;
}
// An entry that exists but makes every read of it return FALSE.
Entry Refused()
{
    Entry e;
    e.refuse = true;
    return e;
}

namespace {

// The owner is checked before the block is made, so a null owner leaves nothing behind.
IParamBlock2* NewBlockOf(Animatable* owner)
{
    Require(owner, "Block");
    IParamBlock2* block = Make<IParamBlock2>();
    StateOf(owner).blocks.push_back(block);
    return block;
}

}  // namespace

Block::Block(Animatable* owner) : block_(NewBlockOf(owner)) {}

Block& Block::Add(const wchar_t* name, ParamType2 type, std::vector<Entry> entries)
{
    // Names live as long as the process, as a descriptor's static texts would,
    // and one text serves every block that uses it, as a class's one
    // descriptor serves all its instances.
    static std::unordered_set<std::wstring> names;
    // Names are kept in a static set, so the pointer stays valid and equal names share one text. A
    // null name stays null.
    const MCHAR* stored = name ? names.insert(name).first->c_str() : nullptr;
    ParamDef def;
    // The ID and the params index stay equal only because each Add pushes one definition and one
    // entry list together.
    def.ID = nextId_++;
    def.int_name = stored;
    def.type = type;
    DefsOf(DescOf(block_)).push_back(def);
    StateOf(block_).params.push_back(std::move(entries));
    return *this;
}

namespace {

std::vector<Entry>& EntriesOf(IParamBlock2* block, ParamID id)
{
    std::vector<Entry>* entries = block ? ParamOf(*block, id) : nullptr;
    // Unlike ParamOf, a null block or an unknown ID throws here instead of giving null.
    if (!entries)
        throw std::logic_error("hostsim::DefinitionEntries: the block has no such definition");
    return *entries;
}

}  // namespace

// at() throws std::out_of_range for an index past the entries.
Entry& DefinitionEntries::operator[](size_t i) const { return EntriesOf(block_, id_).at(i); }
void DefinitionEntries::push_back(const Entry& entry) const { EntriesOf(block_, id_).push_back(entry); }
size_t DefinitionEntries::size() const { return EntriesOf(block_, id_).size(); }

// The owner's block list gets a null slot.
void AddNullBlock(Animatable* owner) { StateOf(owner, "AddNullBlock").blocks.push_back(nullptr); }

void SetNullDesc(IParamBlock2* block) { StateOf(block, "SetNullDesc").nullDesc = true; }

std::vector<Entry>* ParamOf(IParamBlock2& block, ParamID id)
{
    auto& params = StateOf(&block).params;
    // A negative ID or one past the end gives null.
    return id >= 0 && static_cast<size_t>(id) < params.size() ? &params[static_cast<size_t>(id)] : nullptr;
}

ParamBlockDesc2* DescOf(IParamBlock2* block)
{
    auto& desc = StateOf(block).desc;
    // The descriptor is owned by the block's state and lives as long as it does.
    if (!desc)
        desc = std::make_unique<ParamBlockDesc2>();
    return desc.get();
}

std::vector<ReadRecord>& Reads() { return TheWorld().reads; }

std::vector<ParamDefRecord>& ParamDefReads() { return TheWorld().paramDefReads; }

}  // namespace hostsim
