/*
 * Checks DeduplicateMaterialNames and RestoreMaterialNames on a simulated host: tests attach
 * materials to nodes, rename, restore and compare names. The renaming rewrites names into a safe
 * form (a space becomes an underscore), numbers duplicates with two-digit suffixes that avoid
 * names other collected materials keep or receive, and yields one MtlRestoreEntry per changed
 * material with its handle, pointer and previous name. RestoreMaterialNames puts those names back
 * and returns how many it could not. Failure cases use hostsim::ThrowOn to make SetName throw
 * after a chosen number of successes.
 */
#include "scene/material_name_dedup.h"

#include <hostsim/hostsim.h>
#include <hostsim/lifetime.h>
#include <hostsim/scene.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv;

namespace {

using Names = std::vector<std::wstring>;

class MaterialNameDedup : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }

    // Creates a named Standardmaterial with the given sub-materials; null entries are empty slots.
    static Mtl* Material(const std::wstring& name, std::vector<Mtl*> subs = {})
    {
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"Standardmaterial");
        hostsim::SetName(mtl, name);
        hostsim::SetSubMtls(mtl, std::move(subs));
        return mtl;
    }
    // Gives the material a node whose object has the given superclass; geometry is the default
    // because only geometry nodes' materials are collected, as the light case shows.
    static INode* Node(Mtl* mtl, SClass_ID superClass = GEOMOBJECT_CLASS_ID)
    {
        INode* node = hostsim::MakeNode(L"Node");
        Object* object = hostsim::MakeObject(L"Thing", superClass);
        hostsim::SetObjectRef(node, object);
        hostsim::SetMtl(node, mtl);
        return node;
    }
    static Names NamesOf(const std::vector<Mtl*>& mtls)
    {
        Names names;
        for (Mtl* mtl : mtls)
            names.push_back(mtl->GetName().data());
        return names;
    }
};

TEST_F(MaterialNameDedup, NamesBecomeSafeAndUniqueAndComeBack)
{
    // Too long to keep as it is: it comes back as 49 characters plus a seven-character suffix, 56
    // in all.
    const std::wstring long57(57, L'a');
    const struct {
        const char* label;
        Names before;
        Names after;
        // How many materials were renamed, which is also the length of the restore list.
        size_t entries;
    } cases[] = {
        {"same name twice", {L"Brick", L"Brick"}, {L"Brick_01", L"Brick_02"}, 2},
        {"same key", {L"Brick", L"Brick!"}, {L"Brick_01", L"Brick_02"}, 2},
        {"lone unsafe name", {L"Old Wood #2"}, {L"Old_Wood_2"}, 1},
        {"lone safe name", {L"Wood"}, {L"Wood"}, 0},
        {"only replaced characters", {L"###"}, {L""}, 1},
        {"two of only replaced characters", {L"###", L"$$"}, {L"_01", L"_02"}, 2},
        {"long name", {long57}, {std::wstring(49, L'a') + L"_a865be"}, 1},
        {"ten members", Names(10, L"M"), {L"M_01", L"M_02", L"M_03", L"M_04", L"M_05", L"M_06", L"M_07", L"M_08", L"M_09", L"M_10"}, 10},
        // Numbered names step over the names other collected materials keep or get.
        {"kept name in the way", {L"Wood", L"Wood", L"Wood_01"}, {L"Wood_02", L"Wood_03", L"Wood_01"}, 2},
        {"new name in the way", {L"Wood_02", L"Wood", L"Wood", L"Wood 01"}, {L"Wood_02", L"Wood_03", L"Wood_04", L"Wood_01"}, 3},
        {"member already named as numbered", {L"Tile_01", L"Tile 01"}, {L"Tile_01_01", L"Tile_01_02"}, 2},
    };
    // In the later cases, Wood_01 keeps its name so two Woods take 02 and 03; Wood_02 stays and
    // Wood 01 becomes Wood_01, so the Woods take 03 and 04; Tile 01 makes the same key as Tile_01,
    // so both are numbered.
    for (const auto& c : cases) {
        // A reset per case restarts the numbering and drops the materials of the case before.
        hostsim::Reset();
        std::vector<Mtl*> mtls;
        for (const std::wstring& name : c.before) {
            mtls.push_back(Material(name));
            Node(mtls.back());
        }
        const std::vector<MtlRestoreEntry> entries = DeduplicateMaterialNames();
        EXPECT_EQ(NamesOf(mtls), c.after) << c.label;
        EXPECT_EQ(entries.size(), c.entries) << c.label;
        // 0 means every entry was put back.
        EXPECT_EQ(RestoreMaterialNames(entries), 0) << c.label;
        EXPECT_EQ(NamesOf(mtls), c.before) << c.label << ": restored";
    }
}

TEST_F(MaterialNameDedup, WalksGeometryMaterialsOnceInSceneOrder)
{
    Mtl* shared = Material(L"Shared");
    Mtl* underUnnamed = Material(L"Hidden Sub");
    // A material with an empty name is not walked into: its sub-material keeps Hidden Sub, which
    // would otherwise become Hidden_Sub.
    Mtl* unnamed = Material(L"", {underUnnamed});
    Mtl* sub = Material(L"Brick");
    // The null slot is skipped, and shared is met here and again on its own node but stays
    // unchanged as one material.
    Mtl* multi = Material(L"Multi", {sub, nullptr, shared});
    Mtl* onLight = Material(L"Brick");
    // Children come before their parent: the child's material is met first.
    INode* parent = Node(multi);
    INode* child = hostsim::MakeNode(L"Child", parent);
    hostsim::SetObjectRef(child, hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID));
    hostsim::SetMtl(child, Material(L"Brick"));
    Node(shared);
    Node(unnamed);
    // A light node's material is not collected, so this Brick keeps its name and does not join the
    // Brick duplicates.
    Node(onLight, LIGHT_CLASS_ID);

    const std::vector<MtlRestoreEntry> entries = DeduplicateMaterialNames();
    EXPECT_EQ(child->GetMtl()->GetName().data(), std::wstring(L"Brick_01")) << "child first";
    EXPECT_EQ(NamesOf({sub, multi, shared}), Names({L"Brick_02", L"Multi", L"Shared"})) << "sub-materials";
    EXPECT_EQ(NamesOf({unnamed, underUnnamed}), Names({L"", L"Hidden Sub"})) << "below an empty name";
    EXPECT_EQ(NamesOf({onLight}), Names({L"Brick"})) << "light material";
    ASSERT_EQ(entries.size(), 2u) << "entries";
    EXPECT_EQ(entries[0].handle, Animatable::GetHandleByAnim(child->GetMtl())) << "first entry handle";
    EXPECT_EQ(entries[0].mtl, child->GetMtl()) << "first entry material";
    EXPECT_EQ(entries[0].previousName, L"Brick") << "first entry name";
    EXPECT_EQ(entries[1].mtl, sub) << "second entry material";
}

TEST_F(MaterialNameDedup, WithoutTheHostNothingIsRenamed)
{
    Mtl* first = Material(L"Brick");
    Mtl* second = Material(L"Brick");
    Node(first);
    Node(second);
    // With the host reported unavailable, nothing is renamed and the list comes back empty.
    hostsim::Core().available = false;
    EXPECT_TRUE(DeduplicateMaterialNames().empty()) << "entries";
    EXPECT_EQ(NamesOf({first, second}), Names({L"Brick", L"Brick"})) << "names";
}

TEST_F(MaterialNameDedup, MaterialsGoneBeforeTheRestoreAreCounted)
{
    Mtl* kept = Material(L"A");
    Mtl* deleted = Material(L"A");
    Mtl* replaced = Material(L"A");
    Mtl* noHandle = Material(L"A");
    for (Mtl* mtl : {kept, deleted, replaced, noHandle})
        Node(mtl);
    // A zero handle still gives an entry, and that material's name is still put back below.
    hostsim::SetHandle(noHandle, 0);
    std::vector<MtlRestoreEntry> entries = DeduplicateMaterialNames();
    ASSERT_EQ(entries.size(), 4u) << "entries";
    EXPECT_EQ(entries[3].handle, 0u) << "no handle";

    // Deleted; and deleted with its handle taken by a map.
    const AnimHandle replacedHandle = entries[2].handle;
    // kept, deleted, replaced and noHandle became A_01 to A_04 in that order; the map takes
    // replaced's handle and name A_03.
    hostsim::Delete(deleted);
    hostsim::Delete(replaced);
    Texmap* map = hostsim::MakeClass<Texmap>(L"Noise");
    hostsim::SetHandle(map, replacedHandle);
    hostsim::SetName(map, L"A_03");

    // The two deleted materials are counted; the map under replaced's handle is not a material and
    // is left alone.
    EXPECT_EQ(RestoreMaterialNames(entries), 2) << "not restored";
    EXPECT_EQ(NamesOf({kept, noHandle}), Names({L"A", L"A"})) << "restored";
    EXPECT_EQ(map->GetName().data(), std::wstring(L"A_03")) << "the map keeps its name";

    // An entry with neither handle nor material cannot be restored and adds one to the count.
    entries.push_back({0, nullptr, L"B"});
    EXPECT_EQ(RestoreMaterialNames(entries), 3) << "no handle and no material";
}

// A host that fails part-way: every name renamed so far is in the caller's
// list, and the restore goes on past a name it cannot put back.
TEST_F(MaterialNameDedup, AFailurePartWayLosesNoName)
{
    const Names before = {L"Wall Paint", L"Dup", L"Dup", L"Floor Tile"};
    const Names renamed = {L"Wall_Paint", L"Dup_01", L"Dup_02", L"Floor_Tile"};
    const struct {
        const char* label;
        bool inRestore;       // the failures hit the restore, not the renaming
        int passing;          // host renamings that succeed first
        int failing;          // how many fail after them
        size_t entries;       // the list the caller holds
        int32_t notRestored;  // the restore's count
        Names after;          // the names after the restore
    } cases[] = {
        {"the renaming fails at its third name", false, 2, 1, 3, 0, before},
        {"the renaming fails at its first name", false, 0, 1, 1, 0, before},
        {"the restore fails at its first name", true, 0, 1, 4, 0, before},
        {"the restore fails at two names in the middle", true, 1, 2, 4, 0, before},
        {"every restore fails", true, 0, 8, 4, 4, renamed},
    };
    for (const auto& c : cases) {
        hostsim::Reset();
        std::vector<Mtl*> mtls;
        for (const std::wstring& name : before) {
            mtls.push_back(Material(name));
            Node(mtls.back());
        }
        if (!c.inRestore)
            hostsim::ThrowOn("MtlBase::SetName", c.failing, c.passing);
        std::vector<MtlRestoreEntry> entries;
        bool threw = false;
        try {
            // This overload fills the caller's list, so entries survive the throw; the name whose
            // SetName threw is already in it, giving three entries after two successes.
            DeduplicateMaterialNames(entries);
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_EQ(threw, !c.inRestore) << c.label << ": the renaming's failure passed on";
        EXPECT_EQ(entries.size(), c.entries) << c.label << ": entries held";
        if (c.inRestore) {
            EXPECT_EQ(NamesOf(mtls), renamed) << c.label << ": renamed";
            // Arming the failures only now lets the renaming finish with all four names changed.
            hostsim::ThrowOn("MtlBase::SetName", c.failing, c.passing);
        }
        // One or two throws still leave the count at 0 and every name back, so a name whose
        // SetName threw is put back all the same; eight throws leave all four renamed and counted.
        EXPECT_EQ(RestoreMaterialNames(entries), c.notRestored) << c.label << ": not restored";
        EXPECT_EQ(NamesOf(mtls), c.after) << c.label << ": names after the restore";
    }
}

TEST_F(MaterialNameDedup, TheListReturnedVersionPutsBackWhatItRenamedBeforeAFailure)
{
    std::vector<Mtl*> mtls = {Material(L"Dup"), Material(L"Dup"), Material(L"Dup")};
    for (Mtl* mtl : mtls)
        Node(mtl);
    // The first two renames succeed and the third throws once, so the put-back that follows the
    // failure meets no further throws.
    hostsim::ThrowOn("MtlBase::SetName", 1, 2);
    EXPECT_THROW(DeduplicateMaterialNames(), std::runtime_error) << "the failure passes on";
    EXPECT_EQ(NamesOf(mtls), Names({L"Dup", L"Dup", L"Dup"})) << "names put back";
}

} // namespace
